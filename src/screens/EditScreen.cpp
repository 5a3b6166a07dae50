/*
 * Implements the generic record edit screen: a toolbar of commands, a form built from the
 * definition's rows, and optional memo pages in a tab widget, all filled from and read back into
 * EditRecord. EditRecord is the last record loaded or saved; typed values live only in the
 * controls until a save succeeds. Change signals from the input controls pass through
 * ControlChanged, which compares them with the text captured when the record was shown, and
 * SetModified turns that state into enabled commands. Saving, stepping and deleting go through the
 * OnSave, OnPrior, OnNext and OnDelete callbacks, which UseOwnOperations can point at direct set
 * operations.
 */
#include "screens/EditScreen.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include "reports/ProjRep.h"
#include "screens/ScreenToolBar.h"
#include "services/Operator.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString Utf8(const char *s)
{
    // A null pointer gives an empty string, so definition texts such as todayFields or titlePrefix
    // may be null.
    return QString::fromUtf8(s ? s : "");
}

// The screen's toolbar: flat, buttons 43 x 35 with captions under their pictures.
QToolBar *MakeToolBar(QWidget *parent, int height)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(16, 16));
    bar->setFixedHeight(height);
    bar->setStyleSheet(QStringLiteral("QToolBar { border-bottom: 1px solid palette(mid); }"));
    return bar;
}
} // namespace

// EditRecord is built from the definition's kind and record type before the body runs. m_def is a
// reference, so the definition must outlive the screen.
TEditFrm::TEditFrm(const EditScreenDef &def, QWidget *parent)
    : TBasicFrm(parent), EditRecord(def.kind, def.record), m_def(def)
{
    setWindowTitle(Utf8(def.caption));
    resize(def.size);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ToolBar1 = MakeToolBar(this, 41);
    column->addWidget(ToolBar1);
    NewAction1 = AddAction("NewAction1", " 新建 ", 23, &TEditFrm::NewAction1Execute);
    PrintAction1 = AddAction("PrintAction1", "打印", 20, &TEditFrm::PrintAction1Execute);
    ToolBar1->addSeparator();
    DeleteAction1 = AddAction("DeleteAction1", "删除", 22, &TEditFrm::DeleteAction1Execute);
    ToolBar1->addSeparator();
    SaveAction1 = AddAction("SaveAction1", "保存", 12, &TEditFrm::SaveAction1Execute);
    CancelAction1 = AddAction("CancelAction1", "放弃", 28, &TEditFrm::CancelAction1Execute);
    ToolBar1->addSeparator();
    FindAction1 = AddAction("FindAction1", "查找", 14, &TEditFrm::FindAction1Execute);
    PrevAction1 = AddAction("PrevAction1", "前一个", 27, &TEditFrm::PrevAction1Execute);
    NextAction1 = AddAction("NextAction1", "后一个", 26, &TEditFrm::NextAction1Execute);
    RefreshAction1 = AddAction("RefreshAction1", "刷新", 18, &TEditFrm::RefreshAction1Execute);
    ToolBar1->addSeparator();
    ExitAction1 = AddAction("ExitAction1", "退出", 25, &TEditFrm::ExitAction1Execute);
    // Not on the toolbar; neither has a function.
    EditAction1 = AddAction("EditAction1", "修改", 21, nullptr);
    OptionAction1 = AddAction("OptionAction1", "选项", 10, nullptr);
    // Both are created through AddAction like the others and then taken off the toolbar, so the
    // QActions exist without showing buttons.
    ToolBar1->removeAction(EditAction1);
    ToolBar1->removeAction(OptionAction1);
    // Ctrl+Enter saves, from whichever field, as it confirms a dialog.
    SetOkCommand(this, SaveAction1);

    FieldPanel1 = new QWidget(this);
    FieldPanel1->setObjectName(QStringLiteral("FieldPanel1"));
    Form = BuildForm(FieldPanel1, def.rows, &def.kind);
    column->addWidget(FieldPanel1);
    BuildPages();
    if (!PageControl1)
        column->addStretch(1);

    // Each input widget reports changes to ControlChanged. A combo box is connected twice, once
    // for a picked item and once for typed text. Widgets of other types are not connected and
    // never mark the screen modified.
    for (const TBuiltForm::Item &item : Form.Items + m_pageItems) {
        QWidget *w = item.Widget;
        auto changed = [this, w] { ControlChanged(w); };
        if (auto *e = qobject_cast<TqnEdit *>(w))
            connect(e, &QLineEdit::textChanged, this, changed);
        else if (auto *c = qobject_cast<TqnComboBox *>(w)) {
            connect(c, &TqnComboBox::Change, this, changed);
            connect(c, &QComboBox::editTextChanged, this, changed);
        } else if (auto *m = qobject_cast<TqnMemo *>(w))
            connect(m, &QPlainTextEdit::textChanged, this, changed);
        else if (auto *p = qobject_cast<TqnDateTimePicker *>(w))
            connect(p, &TqnDateTimePicker::Change, this, changed);
    }
    ClearToEmpty();
}

QAction *TEditFrm::AddAction(const char *name, const char *caption, int image, void (TEditFrm::*handler)())
{
    QAction *a = AddScreenCommand(ToolBar1, this, name, caption, image);
    // A null handler leaves the action unconnected; a set handler runs through Guard.
    if (handler)
        connect(a, &QAction::triggered, this, Guard(this, [this, handler] { (this->*handler)(); }));
    return a;
}

void TEditFrm::BuildPages()
{
    if (m_def.pages.empty())
        return;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { height: 25px; }"));
    for (const MemoPage &page : m_def.pages) {
        auto *memo = new TqnMemo(PageControl1);
        memo->setObjectName(QLatin1String(page.field));
        memo->setAccessibleName(Utf8(page.caption));
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        PageControl1->addTab(memo, Utf8(page.caption));
        // Each memo is recorded as a Memo item with its field. The loops over Form.Items +
        // m_pageItems then fill, read and watch it like any form control.
        m_pageItems.push_back({FormCtl{CtlKind::Memo, page.field}, memo});
    }
    PageControl1->setCurrentIndex(0);
    layout()->addWidget(PageControl1);
    if (!Form.TabOrder.isEmpty())
        setTabOrder(Form.TabOrder.last(), PageControl1);
}

QWidget *TEditFrm::Control(const QString &field) const
{
    if (QWidget *w = Form.Control(field))
        return w;
    for (const TBuiltForm::Item &item : m_pageItems)
        if (field.compare(QLatin1String(item.Def.field), Qt::CaseInsensitive) == 0)
            return item.Widget;
    return nullptr;
}

TRecord TEditFrm::NewRecord() const
{
    TRecord r(m_def.kind, m_def.record);
    InitRecord(r);
    return r;
}

void TEditFrm::InitRecord(TRecord &r) const
{
    r.Clear();
    // todayFields is a space-separated list of field names, each set to today's date; "A B" dates
    // two fields, and a null or blank list dates none.
    const QStringList today = Utf8(m_def.todayFields).split(u' ', Qt::SkipEmptyParts);
    for (const QString &f : today)
        r.Set(f, MakeDateTime(Today()));
}

void TEditFrm::PutField(const char *field, const QVariant &value)
{
    // Every item whose field matches, ignoring case, receives the value. Text items and items
    // without a field are skipped.
    for (const TBuiltForm::Item &item : Form.Items + m_pageItems)
        if (item.Def.field && item.Def.kind != CtlKind::Text && qstricmp(item.Def.field, field) == 0)
            PutValue(item, value);
}

void TEditFrm::ShowRecord(const TRecord &r)
{
    // Loaded clears Loading on scope exit, even when FillControls throws. Change signals raised
    // while the controls are filled are therefore ignored, and the flag never stays set.
    struct Loaded {
        bool &flag;
        ~Loaded() { flag = false; }
    } loaded{Loading};
    Loading = true;
    FillControls(r);
    SetModified(false);
    SetInputLocked(false);
}

void TEditFrm::FillControls(const TRecord &r)
{
    // EditRecord is replaced first, and each item's shown text is captured only after all items
    // are filled. Later edits are then compared with what the record itself put there.
    EditRecord = r;
    for (const TBuiltForm::Item &item : Form.Items + m_pageItems)
        if (item.Def.IsInput())
            PutValue(item, r.Get(QLatin1String(item.Def.field)));
    for (const TBuiltForm::Item &item : Form.Items + m_pageItems)
        m_shown[item.Widget] = Shown(item.Widget);
    const QString title = Utf8(m_def.titlePrefix) + r.Text(QLatin1String(m_def.titleField));
    setWindowTitle(title);
    SetNavCaption(title);
}

void TEditFrm::ReadControls(TRecord &r)
{
    // Starting from EditRecord keeps the values of fields that have no control. TakeValue may
    // throw EConvertError, which SaveAction1Execute catches.
    r = EditRecord;
    for (const TBuiltForm::Item &item : Form.Items + m_pageItems)
        if (item.Def.IsInput())
            r.Set(QLatin1String(item.Def.field), TakeValue(item));
}

void TEditFrm::SetModified(bool modified)
{
    // With Id 1 and no edits, Delete, Print, New, Next, Find and Refresh are on, and Prev is off
    // because it needs an Id above 1. While the record is modified, only Save, Cancel and Exit are
    // on.
    const int id = EditRecord.Id();
    SaveAction1->setEnabled(modified);
    CancelAction1->setEnabled(modified);
    NewAction1->setEnabled(!modified);
    DeleteAction1->setEnabled(!modified && id > 0);
    PrintAction1->setEnabled(!modified && id > 0);
    PrevAction1->setEnabled(!modified && id > 1);
    NextAction1->setEnabled(!modified);
    FindAction1->setEnabled(!modified);
    RefreshAction1->setEnabled(!modified);
    ExitAction1->setEnabled(true);
}

void TEditFrm::SetInputLocked(bool locked)
{
    // Only the controls in the form's tab order and the memo pages are locked; other widgets keep
    // their state.
    for (QWidget *w : Form.TabOrder)
        w->setEnabled(!locked);
    for (const TBuiltForm::Item &item : m_pageItems)
        item.Widget->setEnabled(!locked);
}

void TEditFrm::ClearToEmpty()
{
    TRecord r = NewRecord();
    FillControls(r);
    SetInputLocked(true);
    SetModified(false);
}

QString TEditFrm::Shown(QWidget *w)
{
    // An editable combo's line edit is a separate child widget, so the combo itself falls through
    // to currentText(). Any other widget type gives an empty string.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *p = qobject_cast<TqnDateTimePicker *>(w))
        return p->ShownText();
    return {};
}

void TEditFrm::ControlChanged(QWidget *control)
{
    // Qt also reports changes nobody made (a memo laid out again in the screen's font,
    // a combo box taking the focus): only a value other than the one shown is an edit.
    if (!Loading && Shown(control) != m_shown.value(control))
        DataChange();
}

void TEditFrm::DataChange()
{
    if (!Loading)
        SetModified(true);
}

void TEditFrm::UseOwnOperations()
{
    const KindDef &kind = m_def.kind;
    // The save opens a set searched for Id -1 and saves through it. kind refers to m_def.kind,
    // which lives as long as the definition.
    OnSave = [&kind](TRecord &r) {
        TEntityWhere where(kind);
        where.Fld("Id")->SetValue(-1);
        TScreenSet set(kind);
        set.Search(where);
        return set.SaveRecord(r);
    };
    // Seek steps from the record's Id with -1 for OnPrior and 1 for OnNext; RefreshAction1Execute
    // passes 0 to read the same Id again.
    OnPrior = [](TRecord &r) { return TScreenSet::Seek(r.Id(), -1, r); };
    OnNext = [](TRecord &r) { return TScreenSet::Seek(r.Id(), 1, r); };
    OnDelete = [&kind](TRecord &r) { return TEntitySet::DeleteRecord(kind, r.Id()); };
}

void TEditFrm::NewAction1Execute()
{
    // The new record is unlocked and marked modified at once, so Save and Cancel are on before
    // anything is typed; ReadyToSave then stops the save if a required field is empty.
    TRecord r = NewRecord();
    FillControls(r);
    SetInputLocked(false);
    SetModified(true);
}

void TEditFrm::Notify(const QString &text, bool error, QWidget *control)
{
    Modal::Message(this, error ? Modal::Icon::Critical : Modal::Icon::Information, QString(),
                   QStringLiteral("\r") + text + QStringLiteral("\t"));
    if (control)
        control->setFocus();
}

void TEditFrm::SaveAction1Execute()
{
    CurrentOperator.CheckRight(m_def.saveRight);
    // The typed values become the screen's record only once they are stored: a refused
    // or failed save leaves "放弃" the stored values to go back to.
    TRecord r(m_def.kind, m_def.record);
    try {
        ReadControls(r);
    } catch (const EConvertError &e) {
        // A number or a date that is none: a slip of the hand, not a fault of the
        // system. Nothing is saved; the field is there to mend.
        Notify(e.Message() + QStringLiteral("\r\n信息没有保存."), false, UnreadableInput(Form.Items + m_pageItems));
        return;
    }
    // The Id is taken before the save: 0 or less selects the 已保存 message, and a stored Id selects
    // 已修改.
    const int id = r.Id();
    if (!ReadyToSave(r))
        return;
    // The name for the message is read before the save, from nameControl's text if it is a line
    // edit or its current text if it is a combo; any other control leaves the name empty.
    QString name;
    if (auto *e = qobject_cast<QLineEdit *>(Control(QLatin1String(m_def.nameControl))))
        name = e->text();
    else if (auto *c = qobject_cast<QComboBox *>(Control(QLatin1String(m_def.nameControl))))
        name = c->currentText();
    bool ok = false;
    try {
        ok = OnSave && OnSave(r);
    } catch (const ERefused &e) {
        // Another station changed or removed the row, or the record names a row that is
        // gone: nothing was written, the typed values stay on the screen.
        Notify(e.Message(), false);
        return;
    }
    if (!ok) {
        Notify(QStringLiteral("保存失败, 记录不存在或被删除"), true);
        return;
    }
    EditRecord = r;
    Notify((id <= 0 ? QStringLiteral("保存成功, %1信息已保存.") : QStringLiteral("保存成功, %1信息已修改.")).arg(name), false);
    // Showing the saved record clears the modified state, which closeEvent uses to tell that the
    // save succeeded.
    ShowRecord(EditRecord);
}

bool TEditFrm::ReadyToSave(const TRecord &r)
{
    // Required fields in their order, each with its message.
    const QStringList required = Utf8(m_def.requiredField).split(u' ', Qt::SkipEmptyParts);
    // Messages pair with required fields by position. With fields "A B" and messages "m1|m2", an
    // empty B shows m2 and focuses B's control; a field without a message shows an empty one.
    const QStringList messages = Utf8(m_def.requiredMessage).split(u'|');
    for (int i = 0; i < required.size(); ++i)
        if (r.Text(required[i]).isEmpty()) {
            Notify(messages.value(i), false, Control(required[i]));
            return false;
        }
    return true;
}

void TEditFrm::CancelAction1Execute()
{
    if (Modal::Message(this, Modal::Icon::Warning, QString(), QStringLiteral("\r确定需要取消所做的修改吗?\t"),
                       QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // Returns to the last loaded or saved record; a record never saved (Id below 1) is locked
    // again.
    ShowRecord(EditRecord);
    if (EditRecord.Id() < 1)
        SetInputLocked(true);
}

void TEditFrm::DeleteAction1Execute()
{
    CurrentOperator.CheckRight(m_def.deleteRight);
    if (Modal::Message(this, Modal::Icon::Question, QString(), QStringLiteral("确定要撤消该记录吗?"),
                       QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    bool ok = false;
    try {
        ok = OnDelete && OnDelete(EditRecord);
    } catch (const ERefused &e) {
        Notify(e.Message(), false);
        return;
    }
    if (ok)
        ClearToEmpty();
    else
        Modal::Message(this, Modal::Icon::NoIcon, QString(), QStringLiteral("没有成功撤消该记录"));
}

void TEditFrm::PrevAction1Execute()
{
    // The step works on a copy, so a failed step leaves EditRecord and the controls unchanged.
    TRecord r = EditRecord;
    if (OnPrior && OnPrior(r))
        ShowRecord(r);
}

void TEditFrm::NextAction1Execute()
{
    TRecord r = EditRecord;
    if (OnNext && OnNext(r))
        ShowRecord(r);
}

void TEditFrm::RefreshAction1Execute()
{
    TRecord r(m_def.kind, m_def.record);
    if (TScreenSet::Seek(EditRecord.Id(), 0, r))
        ShowRecord(r);
}

void TEditFrm::PrintAction1Execute()
{
    // Only the kind and the Id are passed, so unsaved edits cannot reach the printout.
    if (m_def.prints)
        TProjRep::PrintRecord(m_def.kind, EditRecord.Id());
}

void TEditFrm::FindAction1Execute()
{
    if (m_def.findList)
        ShowMdiChild(m_def.findList());
}

void TEditFrm::ExitAction1Execute()
{
    Close();
}

void TEditFrm::closeEvent(QCloseEvent *event)
{
    // No question is asked when an answer was already given or nothing is modified (Save is off).
    if (CloseAnswered || !SaveAction1->isEnabled()) {
        TBasicFrm::closeEvent(event);
        return;
    }
    // The screen is activated and raised first, so the question belongs to a visible window.
    if (QMdiSubWindow *sub = SubWindow())
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    raise();
    const auto answer = Modal::Message(this, Modal::Icon::Question, QString(), QStringLiteral("\r信息已修改, 是否保存?\t\t"),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Cancel, or closing the box, keeps the screen open. Yes closes only if the save turned Save
    // off, so a refused or failed save keeps the screen and its typed values.
    bool close = answer == QMessageBox::No;
    if (answer == QMessageBox::Yes) {
        Guarded(this, [this] { SaveAction1Execute(); });
        close = !SaveAction1->isEnabled();
    }
    if (!close) {
        event->ignore();
        return;
    }
    // Records the answer so a repeated close event does not ask again.
    CloseAnswered = true;
    TBasicFrm::closeEvent(event);
}
