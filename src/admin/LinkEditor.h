#pragma once
// The editor of one Tools menu entry: a title, then either a web address or a document or
// program, and a description.
#include "admin/Link.h"
#include "ui/aDlg.h"

class QLabel;
class QRadioButton;
class TqnEdit;

class TToolEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    // id -1 makes a new entry.
    explicit TToolEditorFrm(int id, QWidget *parent = nullptr);

    TqnEdit *edtTitle;
    QRadioButton *RadioButton1;
    TqnEdit *edtUrl;
    QRadioButton *RadioButton2;
    TqnEdit *edtFile;
    QPushButton *Button1;
    TqnEdit *edtNote;

    const TLink &Link() const { return m_link; }
    // The input's complaints, in order (empty when it can be saved).
    QStringList Complaints() const;

    // Saves and closes when there is nothing to complain about.
    void OkBtn1Click() override;
    void RadioButton1Click();
    void Button1Click();

private:
    TLink m_link;
};

// The box of complaints shown by the editor's close check.
QString ComplaintsText(const QStringList &complaints);
