#pragma once
// The user-defined entries of the Tools menu, kept in the table link: web pages opened in
// the desktop's browser, documents opened with their application, programs started.
#include "data/RecordSets.h"
#include <QString>

class QWidget;

// lpFile of a web link; its address is lpParameters.
inline const QString WebLinkFile = QStringLiteral("IEXPLORE.EXE");

class TLink {
public:
    int Id = -1; // -1: not stored yet
    int GroupId = 0;
    QString Title;
    QString lpFile;
    QString lpParameters;
    QString Note;

    // Each is true exactly when one row was read, inserted, updated or deleted.
    bool Load(int id);
    bool Insert();
    bool Update();
    bool Delete();
    // Opens the entry; a failure of the desktop (no such program, no browser) is not reported.
    void Execute(QWidget *parent) const;
};

// Every entry in Id order, the order of the menu and of the tools list.
class TLinkSet : public TRecordSet {
public:
    TLinkSet();
    TField *IdField() const { return m_id; }
    TField *TitleField() const { return m_title; }
    TField *NoteField() const { return m_note; }

private:
    TField *m_id;
    TField *m_title;
    TField *m_note;
};
