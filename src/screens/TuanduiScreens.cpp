/*
 * Builds the tour group editor and list classes. The editor's route combo is filled lazily from
 * every route. Region texts are kept in the same order, so a choice from the list copies that
 * route's region into the region combo.
 */
#include "screens/TuanduiScreens.h"
#include "ui/ComboSource.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QLineEdit>
#include <QPushButton>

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
    // The list opens with a search run with its empty criteria.
    Button1->click();
}

TTuanduiEditFrm::TTuanduiEditFrm(QWidget *parent) : TEditFrm(TuanduiEdit, parent)
{
    setObjectName(QStringLiteral("TuanduiEditFrm"));
    auto *route = Form.Get<TqnComboBox>("XianluMingCheng");
    // The route list is read only when the combo first needs its items.
    SetItemSource(route, [this] { return RouteNames(); });
    // Only a choice from the list fills the region; typing does not.
    connect(route, &QComboBox::activated, this, Guard(this, [this](int index) { RouteChosen(index); }));
}

const std::vector<QString> &TTuanduiEditFrm::RouteRegions()
{
    // Makes sure the lazy list has been read, so the regions match the combo's items.
    LoadItems(Form.Get<TqnComboBox>("XianluMingCheng"));
    return m_regions;
}

QStringList TTuanduiEditFrm::RouteNames()
{
    // Every route (a search without criteria), by name, keeping its region.
    TXianLuWhere where;
    TXianLuSet routes;
    routes.Search(where);
    TDataSet *ds = routes.Query();
    QStringList names;
    // Names and regions are pushed in the same loop, so combo index i pairs with m_regions[i].
    // Clearing first keeps a reload from appending to old regions.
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
    return names;
}

void TTuanduiEditFrm::RouteChosen(int index)
{
    // An index outside the loaded list, such as -1, changes nothing. Index 2 copies the third
    // route's region.
    if (index < 0 || size_t(index) >= m_regions.size())
        return;
    auto *region = Form.Get<TqnComboBox>("XianluQvyv");
    region->setEditText(m_regions[size_t(index)]);
}
