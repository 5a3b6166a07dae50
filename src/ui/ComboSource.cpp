/*
 * Loads a combo box's items lazily. An ItemSource is attached to the box as a child QObject and
 * filters the box's events. The first press, wheel turn or stepping key calls Load, which runs the
 * source once, installs a string list model and restores the shown text without emitting signals.
 * After a successful load the ItemSource drops the source and stops filtering, so later events
 * reach the box untouched. SetItemSource replaces any earlier ItemSource, and LoadItems forces the
 * load.
 */
#include "ui/ComboSource.h"
#include "ui/Guard.h"
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>

namespace {

class ItemSource : public QObject {
public:
    ItemSource(QComboBox *combo, std::function<QStringList()> source)
        : QObject(combo), m_combo(combo), m_source(std::move(source))
    {
        combo->installEventFilter(this);
    }

    void Load()
    {
        if (!m_source)
            return;
        // If the source throws, nothing below has run: the source and the event filter both stay,
        // so the next qualifying event tries again.
        const QStringList items = m_source(); // may throw: the source stays for a retry
        m_source = nullptr;
        m_combo->removeEventFilter(this);
        // Blocks signals so that the model swap and the index changes below reach no listener.
        const QSignalBlocker quiet(m_combo);
        // Read before setModel, which resets the current item.
        const QString shown = m_combo->currentText();
        // A plain list model: tens of thousands of items fill in a few milliseconds. The
        // combo box deletes the model it made itself.
        m_combo->setModel(new QStringListModel(items, m_combo));
        if (auto *view = qobject_cast<QListView *>(m_combo->view()))
            view->setUniformItemSizes(true);
        // Clears the current item first. An editable box then gets its old text back even when
        // that text is not in the list. A plain box selects the matching item, or none when
        // findText gives -1.
        m_combo->setCurrentIndex(-1);
        if (m_combo->isEditable())
            m_combo->setEditText(shown);
        else
            m_combo->setCurrentIndex(m_combo->findText(shown));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_combo && Needs(event))
            Guarded(m_combo, [this] { Load(); });
        // Returns false, so the event that triggered the load still reaches the box: for example,
        // the press that opens the drop-down opens it with the new items in place.
        return false;
    }

private:
    bool Needs(QEvent *event) const
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // What is typed into an editable box is only text (it has no completion).
            if (m_combo->isEditable())
                return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                       key == Qt::Key_PageDown || key == Qt::Key_F4;
            // In a plain box any other key can step to an item (a letter jumps to a matching one),
            // so the items must be there first.
            return key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab &&
                   key != Qt::Key_Backtab && key != Qt::Key_Escape;
        }
        default: return false;
        }
    }

    QComboBox *m_combo;
    std::function<QStringList()> m_source;
};

// Returns the first ItemSource child; SetItemSource keeps at most one per box.
ItemSource *SourceOf(QComboBox *combo)
{
    for (QObject *child : combo->children())
        if (auto *s = dynamic_cast<ItemSource *>(child))
            return s;
    return nullptr;
}

} // namespace

void SetItemSource(QComboBox *combo, std::function<QStringList()> source)
{
    // Deleting null does nothing, so the first call simply adds an ItemSource.
    delete SourceOf(combo);
    // Parented to the combo box, which owns it and deletes it with itself.
    new ItemSource(combo, std::move(source));
}

void LoadItems(QComboBox *combo)
{
    if (ItemSource *s = SourceOf(combo))
        s->Load();
}
