/*
 * A company information dialog of six captioned edits and a profile memo, built in a loop over a
 * row table. Each property reads or writes one control. The profile's line endings depend on
 * shared state: SetProfile records in m_crlf whether the value held CR LF, and Profile() restores
 * that style. SetProfile must therefore run before Profile() for CR LF to come back.
 */
#include "admin/CompanyInfo.h"
#include "ui/qnCtrls.h"
#include <QGridLayout>
#include <QLabel>

TCompanyInfoFrm::TCompanyInfoFrm(QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("CompanyInfoFrm"));
    setWindowTitle(QStringLiteral("公司信息"));
    auto *grid = new QGridLayout(Client);
    // The rows and the profile fit the dialog's client area of 602 x 432.
    grid->setContentsMargins(40, 14, 40, 6);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(2, 1);
    // Top to bottom in tab order: caption, control, width, whether the label focuses it.
    struct Row {
        // A reference to the member pointer, so the loop's assignment fills the member itself.
        TqnEdit *&edit;
        const char *name;
        QString caption;
        int width;
        bool buddy;
    };
    const Row rows[] = {
        {EdtCompany1, "EdtCompany1", QStringLiteral("企业名称"), 257, true},
        {EdtLawMan1, "EdtLawMan1", QStringLiteral("负责人"), 169, false},
        {EdtTel1, "EdtTel1", QStringLiteral("联系电话"), 273, true},
        {EdtFax1, "EdtFax1", QStringLiteral("传真号码"), 172, false},
        {EdtAddress1, "EdtAddress1", QStringLiteral("地址"), 337, true},
        {edtZip1, "edtZip1", QStringLiteral("邮编"), 121, false},
    };
    for (const Row &r : rows) {
        r.edit = new TqnEdit(Client);
        r.edit->setObjectName(QLatin1String(r.name));
        AddFieldRow(grid, r.caption, r.edit, r.width, r.buddy);
    }
    MemIntrol1 = new TqnMemo(Client);
    MemIntrol1->setObjectName(QStringLiteral("MemIntrol1"));
    MemIntrol1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemIntrol1->setFixedSize(449, 179);
    QLabel *profileLabel = AddFieldRow(grid, QStringLiteral("公司简介"), MemIntrol1);
    grid->setAlignment(profileLabel, Qt::AlignRight | Qt::AlignTop);
    // The grid's qnNextRow property gives a row index, and that row takes the spare height.
    grid->setRowStretch(grid->property("qnNextRow").toInt(), 1);
    // The edits keep their creation order; the chain continues from the last edit through the memo
    // to the buttons.
    QWidget::setTabOrder(edtZip1, MemIntrol1);
    QWidget::setTabOrder(MemIntrol1, OkBtn1);
    QWidget::setTabOrder(OkBtn1, CancelBtn1);
    QWidget::setTabOrder(CancelBtn1, HelpBtn1);
    resize(602, 432);
}

QString TCompanyInfoFrm::CompanyName() const { return EdtCompany1->text(); }
void TCompanyInfoFrm::SetCompanyName(const QString &value) { EdtCompany1->setText(value); }
QString TCompanyInfoFrm::Lawman() const { return EdtLawMan1->text(); }
void TCompanyInfoFrm::SetLawman(const QString &value) { EdtLawMan1->setText(value); }
QString TCompanyInfoFrm::Tel() const { return EdtTel1->text(); }
void TCompanyInfoFrm::SetTel(const QString &value) { EdtTel1->setText(value); }
QString TCompanyInfoFrm::Fax() const { return EdtFax1->text(); }
void TCompanyInfoFrm::SetFax(const QString &value) { EdtFax1->setText(value); }
QString TCompanyInfoFrm::Address() const { return EdtAddress1->text(); }
void TCompanyInfoFrm::SetAddress(const QString &value) { EdtAddress1->setText(value); }
QString TCompanyInfoFrm::Zip() const { return edtZip1->text(); }
void TCompanyInfoFrm::SetZip(const QString &value) { edtZip1->setText(value); }
// The memo works with line feeds; a profile written with CR LF (as databases shared with
// Windows stations hold it) is given back with CR LF.
QString TCompanyInfoFrm::Profile() const
{
    QString text = MemIntrol1->toPlainText();
    // With m_crlf set, "a\nb" comes back as "a\r\nb". Every line feed is converted, including
    // lines typed in the memo.
    return m_crlf ? text.replace(u'\n', QStringLiteral("\r\n")) : text;
}

void TCompanyInfoFrm::SetProfile(const QString &value)
{
    // A single CR LF anywhere is enough to set CR LF for the whole text.
    m_crlf = value.contains(QStringLiteral("\r\n"));
    MemIntrol1->setPlainText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
