/*
 * A folder picker: a box with "/" and the home folder above a tree that shows only directories
 * from a QFileSystemModel. SetDrive roots the tree and clears the selection. SetDirectory expands
 * to a folder, selects it and remembers it in m_reveal. Because the model loads folders
 * asynchronously, directoryLoaded scrolls back to m_reveal while it is still the current item.
 * SelectFolder calls SetDrive and then SetDirectory, and returns Directory() only on OK.
 */
#include "admin/DirPicker.h"
#include "platform/Modal.h"
#include "ui/Guard.h"
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

TDirPickerFrm::TDirPickerFrm(QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("DirPickerFrm"));
    setWindowTitle(QStringLiteral("选择目录"));
    auto *box = new QVBoxLayout(Client);
    box->setContentsMargins(16, 12, 16, 8);
    Label1 = new QLabel(QStringLiteral("请选择备份目录"), Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    DriveComboBox1 = new QComboBox(Client);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // Each item's data equals its text, so SetDrive can find the drive with findData.
    DriveComboBox1->addItem(QStringLiteral("/"), QStringLiteral("/"));
    DriveComboBox1->addItem(QDir::homePath(), QDir::homePath());
    m_model = new QFileSystemModel(this);
    // Lists directories only, without "." and "..".
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    DirectoryListBox1 = new QTreeView(Client);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_model);
    DirectoryListBox1->setHeaderHidden(true);
    // Only the name column stays visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setFixedSize(337, 201);
    Label2 = new QLabel(Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2->setFixedWidth(337);
    box->addWidget(Label1);
    box->addWidget(DriveComboBox1);
    box->addWidget(DirectoryListBox1);
    box->addWidget(Label2);
    box->addStretch(1);
    DriveComboBox1->setFixedWidth(337);
    connect(DriveComboBox1, &QComboBox::activated, this,
            Guard(this, [this](int index) { SetDrive(DriveComboBox1->itemData(index).toString()); }));
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Guard(this, [this] { Label2->setText(Directory()); }));
    connect(m_model, &QFileSystemModel::directoryLoaded, this, Guard(this, [this] {
                // Once the user selects another folder, later loads no longer pull the view back.
                if (m_reveal.isValid() && DirectoryListBox1->currentIndex() == QModelIndex(m_reveal))
                    DirectoryListBox1->scrollTo(m_reveal, QAbstractItemView::PositionAtCenter);
            }));
    SetDrive(QStringLiteral("/"));
    resize(385, 330);
}

void TDirPickerFrm::SetDrive(const QString &drive)
{
    const int at = DriveComboBox1->findData(drive);
    // A drive not in the box leaves the box as it was, but the tree is still rooted there.
    if (at >= 0)
        DriveComboBox1->setCurrentIndex(at);
    const QModelIndex top = m_model->index(drive);
    DirectoryListBox1->setRootIndex(top);
    // With no current item, Directory() gives the drive itself.
    DirectoryListBox1->setCurrentIndex(QModelIndex());
    Label2->setText(drive);
    m_drive = drive;
}

bool TDirPickerFrm::SetDirectory(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // An empty path or a missing folder returns false and changes nothing.
    if (clean.isEmpty() || !QDir(clean).exists())
        return false;
    const QModelIndex index = m_model->index(clean);
    if (!index.isValid())
        return false;
    // The folder shows opened down to it; the model reads folders as they are needed, so
    // the view goes back to it as each level arrives.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        DirectoryListBox1->expand(up);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_reveal = QPersistentModelIndex(index);
    Label2->setText(clean);
    return true;
}

QString TDirPickerFrm::Directory() const
{
    const QModelIndex index = DirectoryListBox1->currentIndex();
    // This equals the drive until a folder is selected.
    return index.isValid() ? m_model->filePath(index) : m_drive;
}

QString DriveOf(const QString &path)
{
    const QString home = QDir::homePath();
    const QString clean = QDir::cleanPath(path);
    // With home "/home/u", "/home/u/bak" gives "/home/u", but "/home/ux" gives "/" because of the
    // slash check.
    return clean == home || clean.startsWith(home + u'/') ? home : QStringLiteral("/");
}

QString SelectFolder(const QString &initialDir)
{
    TDirPickerFrm picker;
    // A folder that does not exist leaves the picker at the top of its drive.
    picker.SetDrive(DriveOf(initialDir));
    picker.SetDirectory(initialDir);
    // On cancel the caller gets back the path it passed, unchanged.
    if (Modal::Exec(&picker) != QDialog::Accepted)
        return initialDir;
    return picker.Directory();
}
