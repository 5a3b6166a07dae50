#include "screens/TuanduiScreens.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

TEditFrm *NewTuanduiEditor(QWidget *)
{
    return new TTuanduiEditFrm();
}

const TFormClass *TuanduiListClass()
{
    return FormClassOf<TTuanduiListFrm>();
}

TTuanduiListFrm::TTuanduiListFrm(QWidget *parent) : TTuanduiList_Frm(parent)
{
    setObjectName(QStringLiteral("TuanduiListFrm"));
    Button1->click();
}

TTuanduiEditFrm::TTuanduiEditFrm(QWidget *parent) : TEditFrm(TuanduiEdit, parent)
{
    setObjectName(QStringLiteral("TuanduiEditFrm"));
    auto *route = Form.Get<TqnComboBox>("XianluMingCheng");
    route->installEventFilter(this);
    route->lineEdit()->installEventFilter(this);
    // Only a choice from the list fills the region; typing does not.
    connect(route, &QComboBox::activated, this, Guard(this, [this](int index) { RouteChosen(index); }));
}

bool TTuanduiEditFrm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (!m_routesFilled && (t == QEvent::FocusIn || t == QEvent::MouseButtonPress || t == QEvent::KeyPress))
        Guarded(this, [this] { FillRoutes(); });
    return TEditFrm::eventFilter(watched, event);
}

const std::vector<QString> &TTuanduiEditFrm::RouteRegions()
{
    FillRoutes();
    return m_regions;
}

void TTuanduiEditFrm::FillRoutes()
{
    if (m_routesFilled)
        return;
    m_routesFilled = true;
    // Every route (a search without criteria), by name, keeping its region.
    TXianLuWhere where;
    TXianLuSet routes;
    routes.Search(where);
    TDataSet *ds = routes.Query();
    QStringList names;
    m_regions.clear();
    if (ds->Active()) {
        const TField *name = ds->FieldByName(QStringLiteral("MingCheng"));
        const TField *region = ds->FieldByName(QStringLiteral("Quyv"));
        names.reserve(ds->RecordCount());
        m_regions.reserve(size_t(ds->RecordCount()));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            names << name->AsString();
            m_regions.push_back(region->AsString());
        }
    }
    auto *route = Form.Get<TqnComboBox>("XianluMingCheng");
    // Filling the list must neither change the text shown nor count as an edit.
    const QString shown = route->currentText();
    const bool loading = Loading;
    Loading = true;
    route->setModel(new QStringListModel(names, route));
    if (auto *view = qobject_cast<QListView *>(route->view()))
        view->setUniformItemSizes(true);
    route->setCurrentIndex(-1);
    route->setEditText(shown);
    Loading = loading;
}

void TTuanduiEditFrm::RouteChosen(int index)
{
    if (index < 0 || size_t(index) >= m_regions.size())
        return;
    auto *region = Form.Get<TqnComboBox>("XianluQvyv");
    region->setEditText(m_regions[size_t(index)]);
}
