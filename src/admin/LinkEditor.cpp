/*
 * Edits one Tools menu entry in a dialog. The constructor lays out the edits and the two radio
 * buttons, and when given an Id it fills them from the stored row. RadioButton1Click keeps the
 * edits in step with the chosen kind. OkBtn1Click runs Complaints, then copies the edits into
 * m_link and inserts or updates it. A web entry stores WebLinkFile as its file and the address as
 * its parameters, so both kinds use the same TLink columns.
 */
#include "admin/LinkEditor.h"
#include "platform/Modal.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

TToolEditorFrm::TToolEditorFrm(int id, QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("ToolEditorFrm"));
    setWindowTitle(QStringLiteral("工具属性"));
    auto *grid = new QGridLayout(Client);
    grid->setContentsMargins(20, 16, 20, 8);
    grid->setVerticalSpacing(6);
    grid->setColumnMinimumWidth(0, 20);
    // Sets the member through the reference and returns it, so that creating and placing an edit
    // is one call.
    auto edit = [this](TqnEdit *&e, const char *name) {
        e = new TqnEdit(Client);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto hint = [this](const QString &text) {
        auto *l = new QLabel(text, Client);
        l->setStyleSheet(QStringLiteral("color: gray;"));
        return l;
    };
    grid->addWidget(new QLabel(QStringLiteral("标题"), Client), 0, 0, 1, 2);
    grid->addWidget(edit(edtTitle, "edtTitle"), 1, 0, 1, 2);
    grid->addWidget(hint(QStringLiteral("(必填)")), 1, 2);
    RadioButton1 = new QRadioButton(QStringLiteral("网页链接"), Client);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    grid->addWidget(RadioButton1, 2, 0, 1, 2);
    grid->addWidget(edit(edtUrl, "edtUrl"), 3, 1);
    grid->addWidget(hint(QStringLiteral("(网址)")), 3, 2);
    RadioButton2 = new QRadioButton(QStringLiteral("文档或应用程序"), Client);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    grid->addWidget(RadioButton2, 4, 0, 1, 2);
    grid->addWidget(edit(edtFile, "edtFile"), 5, 1);
    Button1 = new QPushButton(QStringLiteral("浏览(&D)..."), Client);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    grid->addWidget(Button1, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("描述"), Client), 6, 0, 1, 2);
    grid->addWidget(edit(edtNote, "edtNote"), 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
    edtTitle->setMinimumWidth(300);
    // Both buttons run the same handler, which decides from whichever one is checked.
    connect(RadioButton1, &QRadioButton::clicked, this, Guard(this, [this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::clicked, this, Guard(this, [this] { RadioButton1Click(); }));
    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));

    if (id < 0) {
        RadioButton1->setChecked(true);
        edtUrl->setText(QStringLiteral("http://"));
    } else {
        // The web button is chosen below only for an exact, case-sensitive WebLinkFile, unlike the
        // case-insensitive test in TLink::Execute.
        m_link.Load(id);
        edtTitle->setText(m_link.Title);
        edtUrl->setText(m_link.lpParameters);
        edtFile->setText(m_link.lpFile);
        edtNote->setText(m_link.Note);
        (m_link.lpFile == WebLinkFile ? RadioButton1 : RadioButton2)->setChecked(true);
    }
    // Run once so that the enabled state and backgrounds match the checked button; for a web entry
    // it also sets edtFile to WebLinkFile.
    RadioButton1Click();
    resize(440, 300);
}

void TToolEditorFrm::RadioButton1Click()
{
    // Choosing web overwrites edtFile, so a file typed before switching is lost. Choosing a file
    // leaves edtUrl's text, and OkBtn1Click saves that text as lpParameters, the program's
    // arguments.
    const bool web = RadioButton1->isChecked();
    edtUrl->setEnabled(web);
    edtFile->setEnabled(!web);
    Button1->setEnabled(!web);
    if (web)
        edtFile->setText(WebLinkFile);
    // The edit not in use is painted as the buttons are.
    edtFile->setBackgroundRole(web ? QPalette::Button : QPalette::Base);
    edtUrl->setBackgroundRole(web ? QPalette::Base : QPalette::Button);
}

void TToolEditorFrm::Button1Click()
{
    // An empty result means the pick was cancelled, and the current file stays.
    const QString file = Modal::OpenFileName(this, QStringLiteral("浏览"), edtFile->text());
    if (!file.isEmpty())
        edtFile->setText(file);
}

QStringList TToolEditorFrm::Complaints() const
{
    QStringList complaints;
    // Checks run in display order and add at most one complaint per topic; for a web entry only an
    // empty address is refused.
    if (edtTitle->text().isEmpty())
        complaints << QStringLiteral("\"标题\" 不能为空");
    if (RadioButton1->isChecked()) {
        if (edtUrl->text().isEmpty())
            complaints << QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
    } else if (edtFile->text().isEmpty()) {
        complaints << QStringLiteral("\"文件地址\" 不能为空");
    } else if (!QFileInfo::exists(edtFile->text())) {
        complaints << QStringLiteral("文件 %1 不存在").arg(edtFile->text());
    }
    return complaints;
}

QString ComplaintsText(const QStringList &complaints)
{
    // For example, the complaints "a" and "b" give the heading, then "\ra\rb", then a final
    // period.
    QString text = QStringLiteral("请按以下提示完成各项内容:\t\r");
    for (const QString &c : complaints)
        text += u'\r' + c;
    return text + u'.';
}

void TToolEditorFrm::OkBtn1Click()
{
    Guarded(this, [this] {
        const QStringList complaints = Complaints();
        if (!complaints.isEmpty()) {
            Modal::Message(this, Modal::Icon::Information, QStringLiteral("提示"), ComplaintsText(complaints));
            return;
        }
        m_link.Title = edtTitle->text();
        m_link.lpFile = edtFile->text();
        m_link.lpParameters = edtUrl->text();
        m_link.Note = edtNote->text();
        // Id -1 marks an entry the constructor did not load, so it is inserted; otherwise the
        // loaded row is updated.
        if (m_link.Id == -1)
            m_link.Insert();
        else
            m_link.Update();
        done(QDialog::Accepted);
    });
}
