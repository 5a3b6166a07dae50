#pragma once
// The one edit screen: a toolbar over the controls of one entity record, working on a
// plain record (EditRecord) through four record operations that its opener supplies
// (a list screen connects them to its query set; add screens use their own). Every
// edit screen of the system is this class with its EditScreenDef; named classes
// (TXianluEditFrm, ...) are thin descendants.
#include "screens/FormBuilder.h"
#include "screens/ScreenDefs.h"
#include "ui/BasicUnit.h"
#include <QHash>
#include <functional>

class QAction;
class QTabWidget;
class QToolBar;

class TEditFrm : public TBasicFrm {
    Q_OBJECT
public:
    using RecordOp = std::function<bool(TRecord &)>;

    TEditFrm(const EditScreenDef &def, QWidget *parent = nullptr);
    const EditScreenDef &Def() const { return m_def; }

    TRecord EditRecord;
    RecordOp OnSave, OnPrior, OnNext, OnDelete;
    bool Loading = false;
    bool CloseAnswered = false;

    QToolBar *ToolBar1;
    QAction *NewAction1, *PrintAction1, *DeleteAction1, *SaveAction1, *CancelAction1, *FindAction1,
        *PrevAction1, *NextAction1, *RefreshAction1, *ExitAction1, *EditAction1, *OptionAction1;
    QWidget *FieldPanel1;
    QTabWidget *PageControl1 = nullptr; // the memo pages, when the screen has them
    TBuiltForm Form;

    // The control of a record field (or a button by its name); null when none.
    QWidget *Control(const QString &field) const;
    // A fresh record of the screen's kind, as InitRecord leaves it.
    TRecord NewRecord() const;

    void ShowRecord(const TRecord &r);
    virtual void FillControls(const TRecord &r);
    virtual void ReadControls(TRecord &r);
    virtual void InitRecord(TRecord &r) const;
    void SetModified(bool modified);
    void SetInputLocked(bool locked);
    void ClearToEmpty();
    void DataChange();
    // The add screens' operations: save through a search of the whole table, step by
    // Seek, delete by DeleteRecord.
    void UseOwnOperations();

    virtual void NewAction1Execute();
    void SaveAction1Execute();
    void CancelAction1Execute();
    void DeleteAction1Execute();
    void PrevAction1Execute();
    void NextAction1Execute();
    void RefreshAction1Execute();
    virtual void PrintAction1Execute();
    void FindAction1Execute();
    void ExitAction1Execute();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Whether the record read from the controls may be saved; when not, the user has
    // been told why and the focus is in the control to mend. The screen's required
    // fields, in their order.
    virtual bool ReadyToSave(const TRecord &r);
    // A message of the save: framed by CR and tab, information or error, then the focus
    // to the control when one is given.
    void Notify(const QString &text, bool error, QWidget *control = nullptr);
    void PutField(const char *field, const QVariant &value);

private:
    QAction *AddAction(const char *name, const char *caption, int image, void (TEditFrm::*handler)());
    void BuildPages();
    // A field control reported a change.
    void ControlChanged(QWidget *control);
    // A control's value as text, to tell a real change from a repeated one.
    static QString Shown(QWidget *control);
    QHash<QWidget *, QString> m_shown;
    QList<TBuiltForm::Item> m_pageItems;
    const EditScreenDef &m_def;
};
