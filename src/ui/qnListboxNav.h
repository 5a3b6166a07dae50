#pragma once
// The main window's navigation list: launch entries (a screen class to open) and window
// entries (an open screen), each drawn as a 32-pixel row with its picture and text.
#include "ui/BasicUnit.h"
#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

// What a launch entry carries. FormClass is null while the screen is not part of the
// program yet: clicking such an entry does nothing.
struct TqnListboxNavItem {
    const TFormClass *FormClass = nullptr;
    int ImageIndex = 0;
};

class TqnListboxNav : public QListWidget, public TNavList {
    Q_OBJECT
public:
    explicit TqnListboxNav(QWidget *parent = nullptr);
    ~TqnListboxNav() override;

    // The pictures drawn for the entries (not owned).
    const QList<QPixmap> *Images = nullptr;
    static constexpr int ItemHeight = 32;

    void AddLaunch(const QString &caption, int imageIndex, const TFormClass *formClass);
    int AddForm(QWidget *form) override;
    // The launch item of an entry; null for a window entry.
    const TqnListboxNavItem *LaunchItem(int index) const;
    // The picture an entry is drawn with: its launch item's, 0 for window entries.
    int ImageIndexOf(int index) const;
    // Removes every entry.
    void Clear();

    int Count() const override;
    QObject *Object(int index) const override;
    const TFormClass *FormClass(int index) const override;
    void SetText(int index, const QString &text) override;
    void Delete(int index) override;
    void SetItemIndex(int index) override;
    int ItemIndex() const override;

    // Opens or activates the selected entry; nothing when none is selected.
    void Click();

private:
    std::vector<std::unique_ptr<TqnListboxNavItem>> m_launchItems;
};

// Draws an entry: the background (selection colour when selected), the picture at the
// top left and the text 6 pixels right of it, 12 pixels below the top.
class TqnListboxNavDelegate : public QStyledItemDelegate {
public:
    explicit TqnListboxNavDelegate(TqnListboxNav *list);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TqnListboxNav *m_list;
};
