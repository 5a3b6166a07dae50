#pragma once
// Business screens: MDI children of the main window, each at most once per class when
// opened through ShowMdiChild, registered in the main window's navigation list.
#include "ui/a.h"
#include <QMetaObject>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class TBasicFrm;

// A screen class as a value: its meta-object (for "an instance of the class or of a
// class derived from it") and how to make one.
struct TFormClass {
    const QMetaObject *Meta;
    TBasicFrm *(*Create)();
    bool IsInstance(const QObject *object) const { return object && object->metaObject()->inherits(Meta); }
};

template <class T>
const TFormClass *FormClassOf()
{
    static const TFormClass cls{&T::staticMetaObject, []() -> TBasicFrm * { return new T(); }};
    return &cls;
}

// What the screens need of the main window's navigation list. An entry is either a
// launch entry (it carries a screen class) or a window entry (it carries an open screen).
class TNavList {
public:
    virtual ~TNavList() = default;
    // Appends a window entry with the form's caption as text; returns its index.
    virtual int AddForm(QWidget *form) = 0;
    virtual int Count() const = 0;
    // The screen of a window entry; null for a launch entry.
    virtual QObject *Object(int index) const = 0;
    // The class of a launch entry; null for a window entry.
    virtual const TFormClass *FormClass(int index) const = 0;
    virtual void SetText(int index, const QString &text) = 0;
    virtual void Delete(int index) = 0;
    // Selects an entry; -1 selects none.
    virtual void SetItemIndex(int index) = 0;
    virtual int ItemIndex() const = 0;

    // The first entry whose object is the given one; -1 when none.
    int IndexOfObject(const QObject *object) const;
};

// Set by the main window: its navigation list (and its MDI area, in ui/a.h). The main
// window clears both before its children are destroyed.
extern TNavList *MainNavList;

class TBasicFrm : public TaForm<QWidget> {
    Q_OBJECT
public:
    // Joins the main window's MDI area (a top-level window when there is none) and shows
    // itself maximised as soon as the creating code has returned to the event loop.
    explicit TBasicFrm(QWidget *parent = nullptr);
    ~TBasicFrm() override;

    // The navigation list in which the screen has its entry; null until AddToNavList.
    TNavList *NavList = nullptr;

    // Replaces the text of the screen's own entry, when it is registered.
    void SetNavCaption(const QString &text);
    // Closes the screen, which destroys it.
    void Close();
    QMdiSubWindow *SubWindow() const;

protected:
    // Runs when the screen becomes the active MDI child: selects its entry.
    virtual void Activated();
    void closeEvent(QCloseEvent *event) override;
};

// The entry a screen's activation selects: its own entry when registered; otherwise the
// first entry that is the screen or a launch entry of the screen's class; -1 when none.
int ActivationIndex(const TNavList &list, const TBasicFrm *form, bool registered);

// Brings the newest open screen of the class (or of a derived class) to the front and
// returns it, or creates one.
TBasicFrm *ShowMdiChild(const TFormClass *formClass);
template <class T>
T *ShowMdiChild()
{
    return static_cast<T *>(ShowMdiChild(FormClassOf<T>()));
}

// Registers a screen in MainNavList (once) and selects its entry.
void AddToNavList(TBasicFrm *form);
