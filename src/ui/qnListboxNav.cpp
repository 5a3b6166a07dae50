/*
 * Keeps the navigation entries as list-widget items tagged by one of two roles. Launch entries
 * carry a pointer to a TqnListboxNavItem owned by m_launchItems; window entries carry the form's
 * QObject pointer. The TNavList accessors read these roles back by row, and LaunchItem returning
 * null is what marks a window entry. Click turns the selected row into an action: a launch entry
 * activates an open screen of its class or creates one, and a window entry brings its form
 * forward. The delegate draws each row at the fixed ItemHeight, using ImageIndexOf and the shared
 * Images list.
 */
#include "ui/qnListboxNav.h"
#include "ui/Guard.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

namespace {
// Each role is set on only one kind of item, so reading the other role from an item yields a null
// pointer.
constexpr int kLaunchRole = Qt::UserRole + 1;
constexpr int kFormRole = Qt::UserRole + 2;
} // namespace

TqnListboxNav::TqnListboxNav(QWidget *parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new TqnListboxNavDelegate(this));
    // Both signals lead to Click, which reads the current selection and ignores the index the
    // signal carries.
    connect(this, &QListWidget::clicked, this, Guard(this, [this] { Click(); }));
    connect(this, &QListWidget::activated, this, Guard(this, [this] { Click(); }));
}

TqnListboxNav::~TqnListboxNav() = default;

void TqnListboxNav::AddLaunch(const QString &caption, int imageIndex, const TFormClass *formClass)
{
    // The descriptor lives in m_launchItems, so the raw pointer stored in the item stays valid for
    // the list's lifetime, even after Clear or Delete removes the item; a repeated caption adds a
    // second entry.
    m_launchItems.push_back(std::make_unique<TqnListboxNavItem>(TqnListboxNavItem{formClass, imageIndex}));
    auto *item = new QListWidgetItem(caption, this);
    item->setData(kLaunchRole, QVariant::fromValue(static_cast<void *>(m_launchItems.back().get())));
}

int TqnListboxNav::AddForm(QWidget *form)
{
    auto *item = new QListWidgetItem(form->windowTitle(), this);
    // Stored as a QObject pointer so that Object reads it back with value<QObject *>().
    item->setData(kFormRole, QVariant::fromValue(static_cast<QObject *>(form)));
    // Forms that do not take their entry out themselves leave no dangling entry.
    connect(form, &QObject::destroyed, this, [this, form] {
        // The form is looked up again when destroyed, not by the row returned below, because rows
        // shift as earlier entries are deleted.
        const int i = IndexOfObject(form);
        if (i >= 0)
            Delete(i);
    });
    // The item was appended, so its row is the last one.
    return count() - 1;
}

const TqnListboxNavItem *TqnListboxNav::LaunchItem(int index) const
{
    const QListWidgetItem *it = item(index);
    // Casts back the pointer stored by AddLaunch; a window entry has no launch role and gives
    // null.
    return it ? static_cast<const TqnListboxNavItem *>(it->data(kLaunchRole).value<void *>()) : nullptr;
}

int TqnListboxNav::ImageIndexOf(int index) const
{
    const TqnListboxNavItem *launch = LaunchItem(index);
    // Window entries fall back to picture 0, so they get the first picture whenever Images has
    // one.
    return launch ? launch->ImageIndex : 0;
}

void TqnListboxNav::Clear()
{
    // Deletes the items only; the launch descriptors stay in m_launchItems.
    clear();
}

int TqnListboxNav::Count() const
{
    return count();
}

QObject *TqnListboxNav::Object(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->data(kFormRole).value<QObject *>() : nullptr;
}

const TFormClass *TqnListboxNav::FormClass(int index) const
{
    const TqnListboxNavItem *launch = LaunchItem(index);
    return launch ? launch->FormClass : nullptr;
}

void TqnListboxNav::SetText(int index, const QString &text)
{
    if (QListWidgetItem *it = item(index))
        it->setText(text);
}

void TqnListboxNav::Delete(int index)
{
    // takeItem detaches the row and returns null for a row that does not exist, so deleting its
    // result is harmless then.
    delete takeItem(index);
}

void TqnListboxNav::SetItemIndex(int index)
{
    // Any index outside 0..count()-1, such as -1, leaves no current item and no selection, so
    // ItemIndex then returns -1.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentItem(nullptr, QItemSelectionModel::Clear);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

int TqnListboxNav::ItemIndex() const
{
    // Reads the selection, not currentRow, so a current row that is not selected counts as none.
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TqnListboxNav::Click()
{
    const int index = ItemIndex();
    if (index < 0)
        return;
    QMdiArea *area = MainMdiArea();
    // Launch entries are checked first; a row without a launch descriptor is handled as a window
    // entry below.
    if (const TqnListboxNavItem *launch = LaunchItem(index)) {
        if (!launch->FormClass)
            return;
        // Searching in creation order means the oldest open screen of the class is activated
        // instead of a new one being created.
        if (area)
            for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
                if (launch->FormClass->IsInstance(sub->widget())) {
                    area->setActiveSubWindow(sub);
                    return;
                }
        // Reached when no screen of the class is open, or when there is no MDI area to search.
        launch->FormClass->Create();
        return;
    }
    auto *form = qobject_cast<QWidget *>(Object(index));
    if (!form)
        return;
    // A form inside the MDI area has a QMdiSubWindow as parent; it is brought back from minimized
    // before activation so it shows at normal size.
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (area && sub && area->subWindowList().contains(sub)) {
        if (sub->isMinimized())
            sub->showNormal();
        area->setActiveSubWindow(sub);
    } else {
        // Otherwise the form is a window of its own, so it is raised and given focus.
        form->raise();
        form->activateWindow();
    }
}

TqnListboxNavDelegate::TqnListboxNavDelegate(TqnListboxNav *list) : QStyledItemDelegate(list), m_list(list) {}

void TqnListboxNavDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    int pictureWidth = 0;
    const int picture = m_list->ImageIndexOf(index.row());
    // The range check means an empty or missing picture list draws no picture, and the text then
    // starts 6 pixels from the left.
    if (m_list->Images && picture >= 0 && picture < m_list->Images->size()) {
        const QPixmap &pixmap = m_list->Images->at(picture);
        painter->drawPixmap(r.topLeft(), pixmap);
        pictureWidth = pixmap.width();
    }
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // For example, a 200×32 row with a 32-pixel-wide picture gives a text box at x+38, y+12, 162
    // wide and 20 high.
    const QRect textRect(r.left() + pictureWidth + 6, r.top() + 12, r.width() - pictureWidth - 6, r.height() - 12);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize TqnListboxNavDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every row is ItemHeight tall, whatever its contents.
    return {option.rect.width(), TqnListboxNav::ItemHeight};
}
