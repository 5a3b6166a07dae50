/*
 * Lists the operators as icons and edits them through one TOperatorEditorFrm that it owns as a
 * child. The TOperatorSet loaded in the constructor supplies the rows. Each item's text is a login
 * id, which LocateSelected uses to move the set to that row before Properties or Delete read or
 * change it. The editor must get its rights before the list is shown: ShowOperators appends the
 * business rights, then ShowModal appends the rest and runs the dialog. EditUntilSaved shows the
 * editor again after a failed save, keeping what was typed.
 */
#include "admin/OperatorList.h"
#include "admin/OperatorEditor.h"
#include "app/Pictures.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/Operator.h"
#include "services/Rights.h"
#include "ui/Application.h"
#include "ui/Guard.h"
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {
// Shows the editor until it is cancelled or save succeeds; a failed save shows its message
// and the editor again with everything typed.
void EditUntilSaved(TOperatorEditorFrm *editor, const std::function<void()> &save)
{
    // The editor's fields are not cleared between passes, so after an error the user corrects the
    // input instead of retyping it.
    for (;;) {
        if (Modal::Exec(editor) != QDialog::Accepted)
            return;
        try {
            save();
            return;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            ShowInfo(ExceptionMessage(e));
        }
    }
}
} // namespace

TOperatorsFrm::TOperatorsFrm(QWidget *parent) : TAInfoDlgFrm(parent)
{
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    auto *grid = new QGridLayout(Client);
    grid->setContentsMargins(16, 12, 16, 8);
    Image1 = new QLabel(Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(GlyphPicture(32, {"户", QColor(0x2e, 0x7d, 0x32)}));
    Label1 = new QLabel(QStringLiteral("用户列表"), Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Label1);
    top->addStretch(1);
    auto button = [this, top](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, Client);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
        top->addWidget(b);
    };
    button(Button2, "Button2", QStringLiteral("添加"));
    button(btnProp1, "btnProp1", QStringLiteral("属性"));
    button(btnDelete1, "btnDelete1", QStringLiteral("删除"));
    grid->addLayout(top, 0, 0);
    ListView1 = new QListWidget(Client);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setGridSize(QSize(96, 64));
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setWordWrap(true);
    ListView1->setMinimumSize(537, 326);
    grid->addWidget(ListView1, 1, 0);
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { Button2Click(); }));
    connect(btnProp1, &QPushButton::clicked, this, Guard(this, [this] { btnProp1Click(); }));
    connect(btnDelete1, &QPushButton::clicked, this, Guard(this, [this] { btnDelete1Click(); }));
    connect(ListView1, &QListWidget::itemDoubleClicked, this, Guard(this, [this] { btnProp1Click(); }));
    connect(ListView1, &QListWidget::itemSelectionChanged, this, Guard(this, [this] { ListView1SelectItem(); }));

    // FormCreate: the editor, the operator list and one item per operator.
    EditorFrm = new TOperatorEditorFrm(this);
    m_operators = std::make_unique<TOperatorSet>();
    TDataSet *ds = m_operators->DataSet();
    const QPixmap icon = GlyphPicture(32, {"人", QColor(0x1f, 0x6f, 0xb2)});
    for (ds->First(); !ds->Eof(); ds->Next())
        new QListWidgetItem(QIcon(icon), m_operators->UserIdField()->AsString(), ListView1);
    // Sets the Properties and Delete buttons for the starting selection.
    ListView1SelectItem();
    resize(620, 431 + 48);
}

TOperatorsFrm::~TOperatorsFrm() = default;

int TOperatorsFrm::ShowModal()
{
    // Skips the first BusinessRightCount rights, so the editor's list has the business rights
    // first and the system rights after them.
    for (const TRight &r : AllRights().mid(BusinessRightCount))
        EditorFrm->AddRight(r.Caption, r.Code);
    return Modal::Exec(this);
}

void TOperatorsFrm::Button2Click()
{
    // Cleared once before the first showing; showings after a failed save keep the input.
    EditorFrm->ClearFields();
    EditUntilSaved(EditorFrm, [this] {
        const QString loginId = EditorFrm->UserId();
        // The item is added only after Add returns, so a failed add leaves the list unchanged.
        // Note that the arguments after the rights come in the order note, contact, name.
        m_operators->Add(loginId, EditorFrm->Passwd(), EditorFrm->Rights(), EditorFrm->EmpNote(), EditorFrm->EmpTel(),
                         EditorFrm->EmpName());
        auto *item = new QListWidgetItem(QIcon(GlyphPicture(32, {"人", QColor(0x1f, 0x6f, 0xb2)})), loginId, ListView1);
        // The new operator becomes current and selected.
        ListView1->setCurrentItem(item);
    });
}

bool TOperatorsFrm::LocateSelected()
{
    const QListWidgetItem *item = ListView1->currentItem();
    if (!item || !item->isSelected())
        return false;
    // False when no row has that login id.
    return m_operators->DataSet()->Locate(QStringLiteral("LoginId"), item->text());
}

void TOperatorsFrm::btnProp1Click()
{
    if (!LocateSelected())
        return;
    EditorFrm->ClearFields();
    EditorFrm->SetUserId(m_operators->UserIdField()->AsString());
    EditorFrm->ShowStoredPassword();
    EditorFrm->SetEmpName(m_operators->NameField()->AsString());
    EditorFrm->SetEmpTel(m_operators->ContactField()->AsString());
    EditorFrm->SetEmpNote(m_operators->NoteField()->AsString());
    EditorFrm->SetRights(m_operators->RightsField()->AsString());
    // Read before editing so that it can be written back unchanged when no new password is typed.
    const QString stored = m_operators->PasswdField()->AsString();
    EditUntilSaved(EditorFrm, [this, stored] {
        const QString loginId = EditorFrm->UserId();
        // One statement: the stored password is written back as it is unless a new one was typed.
        m_operators->Update(loginId, EditorFrm->PasswordChanged() ? EditorFrm->Passwd() : stored,
                            EditorFrm->Rights(), EditorFrm->EmpNote(), EditorFrm->EmpTel(), EditorFrm->EmpName());
    });
}

void TOperatorsFrm::btnDelete1Click()
{
    if (!LocateSelected())
        return;
    const QString loginId = ListView1->currentItem()->text();
    if (!ConfirmDelete(loginId))
        return;
    // If Delete throws, the item stays.
    m_operators->Delete(loginId);
    delete ListView1->currentItem();
    // Recomputes the buttons for whatever is selected once the item is gone.
    ListView1SelectItem();
}

void TOperatorsFrm::ListView1SelectItem()
{
    const bool selected = !ListView1->selectedItems().isEmpty();
    btnProp1->setEnabled(selected);
    btnDelete1->setEnabled(selected);
}

void ShowOperators(QWidget *owner)
{
    TOperatorsFrm list(owner);
    // The business rights go first; ShowModal appends the others.
    for (const TRight &r : BusinessRights())
        list.EditorFrm->AddRight(r.Caption, r.Code);
    list.ShowModal();
}
