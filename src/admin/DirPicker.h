#pragma once
// The folder picker of the backup settings: a drive box (on this system the root and the
// user's home) over a folder tree; Label2 keeps showing the chosen folder.
#include "ui/aDlg.h"
#include <QPersistentModelIndex>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

class TDirPickerFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TDirPickerFrm(QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *DriveComboBox1;
    QTreeView *DirectoryListBox1;
    QLabel *Label2;

    // The tree's top: "/" or the home folder.
    void SetDrive(const QString &drive);
    // Selects a folder under the current drive; false when there is no such folder.
    bool SetDirectory(const QString &path);
    // The full path of the selected folder.
    QString Directory() const;

private:
    QFileSystemModel *m_model;
    QString m_drive;
    QPersistentModelIndex m_reveal; // the folder the picker opened on
};

// The drive part of a folder: the home folder for a path inside it, else the root.
QString DriveOf(const QString &path);
// The folder picker: the chosen folder, or initialDir when it is cancelled.
QString SelectFolder(const QString &initialDir);
