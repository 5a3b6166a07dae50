#pragma once
// The company information dialog: a plain form whose properties the company record
// fills and reads back; it checks nothing itself.
#include "ui/aDlg.h"

class TqnEdit;
class TqnMemo;

class TCompanyInfoFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TCompanyInfoFrm(QWidget *parent = nullptr);

    TqnEdit *EdtCompany1;
    TqnEdit *EdtLawMan1;
    TqnEdit *EdtTel1;
    TqnEdit *EdtFax1;
    TqnEdit *EdtAddress1;
    TqnEdit *edtZip1;
    TqnMemo *MemIntrol1;

    QString CompanyName() const;
    void SetCompanyName(const QString &value);
    QString Lawman() const;
    void SetLawman(const QString &value);
    QString Tel() const;
    void SetTel(const QString &value);
    QString Fax() const;
    void SetFax(const QString &value);
    QString Address() const;
    void SetAddress(const QString &value);
    QString Zip() const;
    void SetZip(const QString &value);
    QString Profile() const;
    void SetProfile(const QString &value);

private:
    bool m_crlf = false;
};
