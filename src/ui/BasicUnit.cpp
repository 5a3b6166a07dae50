/*
 * Runs the MDI screens. Each TBasicFrm puts itself in a frame of the main MDI area, shows
 * maximized once constructed, and moves the navigation list's selection to itself when its frame
 * is activated. ShowMdiChild reuses an open screen of a class or creates one, and the destructor
 * removes the screen's list entry and its frame.
 */
#include "ui/BasicUnit.h"
#include "ui/Guard.h"
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

// Null means there is no list; each function here checks it before use.
TNavList *MainNavList = nullptr;

int TNavList::IndexOfObject(const QObject *object) const
{
    for (int i = 0; i < Count(); ++i)
        if (Object(i) == object)
            return i;
    return -1;
}

TBasicFrm::TBasicFrm(QWidget *parent) : TaForm<QWidget>(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(696, 480);
    if (QMdiArea *area = MainMdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The connection lasts as long as the screen; activation of another frame, or of none
        // (null), is ignored.
        connect(area, &QMdiArea::subWindowActivated, this, Guard(this, [this](QMdiSubWindow *w) {
            if (w && w == SubWindow())
                Activated();
        }));
    }
    // Shown once the descendant's constructor is done, so that activation sees the
    // screen's real class and caption.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs on a later event-loop turn; without a frame the screen is shown maximized by
            // itself.
            if (QMdiSubWindow *sub = SubWindow())
                sub->showMaximized();
            else
                showMaximized();
        },
        Qt::QueuedConnection);
}

TBasicFrm::~TBasicFrm()
{
    if (MainNavList) {
        const int i = MainNavList->IndexOfObject(this);
        if (i >= 0)
            MainNavList->Delete(i);
    }
    // A screen destroyed on its own (a failed constructor) leaves no empty frame behind.
    if (QMdiSubWindow *sub = SubWindow())
        sub->deleteLater();
}

QMdiSubWindow *TBasicFrm::SubWindow() const
{
    // Null unless the parent is a frame that holds this very screen.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sub && sub->widget() == this ? sub : nullptr;
}

void TBasicFrm::SetNavCaption(const QString &text)
{
    if (!NavList)
        return;
    const int i = NavList->IndexOfObject(this);
    if (i >= 0)
        NavList->SetText(i, text);
}

void TBasicFrm::Close()
{
    if (QMdiSubWindow *sub = SubWindow())
        sub->close();
    else
        close();
}

void TBasicFrm::Activated()
{
    // A registered screen is found by its own entry; otherwise MainNavList is searched for an
    // entry of its class.
    if (TNavList *list = NavList ? NavList : MainNavList)
        list->SetItemIndex(ActivationIndex(*list, this, NavList != nullptr));
}

void TBasicFrm::closeEvent(QCloseEvent *event)
{
    // Closing a screen always frees it (WA_DeleteOnClose on the screen and its frame).
    event->accept();
}

int ActivationIndex(const TNavList &list, const TBasicFrm *form, bool registered)
{
    if (registered)
        return list.IndexOfObject(form);
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Object(i) == form)
            return i;
        // Entries are tried in order, and the first one that is the form or whose class the form
        // belongs to wins.
        if (const TFormClass *cls = list.FormClass(i); cls && cls->IsInstance(form))
            return i;
    }
    return -1;
}

TBasicFrm *ShowMdiChild(const TFormClass *formClass)
{
    if (QMdiArea *area = MainMdiArea()) {
        const QList<QMdiSubWindow *> subs = area->subWindowList(QMdiArea::CreationOrder);
        // Newest first, so among several open screens of the class the latest created is activated
        // and returned; without an MDI area a new screen is always created.
        for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
            auto *form = qobject_cast<TBasicFrm *>((*it)->widget());
            if (form && formClass->IsInstance(form)) {
                area->setActiveSubWindow(*it);
                (*it)->raise();
                return form;
            }
        }
    }
    return formClass->Create();
}

void AddToNavList(TBasicFrm *form)
{
    // Registers a screen at most once; the new entry becomes the selected one.
    if (form->NavList || !MainNavList)
        return;
    form->NavList = MainNavList;
    form->NavList->SetItemIndex(form->NavList->AddForm(form));
}
