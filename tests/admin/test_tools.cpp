// The Tools menu on both engines: the entry object's statements, the editor's modes and
// its complaints, the tools list, running an entry, and the main window's menu.
#include "AdminFixture.h"
#include "TestDb.h"
#include "admin/Link.h"
#include "admin/LinkEditor.h"
#include "admin/Links.h"
#include "app/Screens.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "ui/qnCtrls.h"
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Inserts one tool entry and returns its new Id, read back as the largest Id in the link table, so
// it is right only while the newest row has the highest Id; a failed insert gives -1.
int AddLink(const QString &title, const QString &file, const QString &parameters, const QString &note = {})
{
    TLink l;
    l.Title = title;
    l.lpFile = file;
    l.lpParameters = parameters;
    l.Note = note;
    if (!l.Insert())
        return -1;
    TRecordSet set;
    set.Open(QStringLiteral("select max(Id) from link"));
    return set.DataSet()->Field(0)->AsInteger();
}

// Collects the item texts in display order, so whole list contents can be compared in one step.
QStringList Titles(QListWidget *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}
} // namespace

class TestTools : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each test starts from a freshly built database, so Ids and row counts begin from an empty
    // link table.
    void init() { TestDb::Fresh(false); }

    // Round trip of one entry: insert, load, update and delete, then shows that statements on a
    // deleted Id fail rather than succeed silently.
    void linkStatements()
    {
        const int id = AddLink(QStringLiteral("百度"), WebLinkFile, QStringLiteral("http://www.baidu.com"), QStringLiteral("搜索"));
        QVERIFY(id > 0);
        TLink l;
        QVERIFY(l.Load(id));
        QCOMPARE((QStringList{l.Title, l.lpFile, l.lpParameters, l.Note}),
                 (QStringList{"百度", "IEXPLORE.EXE", "http://www.baidu.com", "搜索"}));
        // GroupId was never set by AddLink, so a loaded entry carries 0.
        QCOMPARE(l.GroupId, 0);
        l.Title = QStringLiteral("百度一下");
        QVERIFY(l.Update());
        QVERIFY(l.Delete());
        // The row is already gone, so a second Delete reports failure, and so does the Update
        // after it.
        QVERIFY(!l.Delete());
        QVERIFY(!l.Update());
        QVERIFY(!TLink().Load(id));
    }

    void editorComplaints_data()
    {
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("complaints");
        const QString t = QStringLiteral("\"标题\" 不能为空");
        const QString u = QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
        const QString f = QStringLiteral("\"文件地址\" 不能为空");
        QTest::newRow("web, all good") << true << "t" << "http://x" << "" << QStringList{};
        QTest::newRow("web, address not http is accepted") << true << "t" << "ftp://x" << "" << QStringList{};
        QTest::newRow("web, nothing") << true << "" << "" << "" << QStringList{t, u};
        QTest::newRow("document, nothing") << false << "" << "" << "" << QStringList{t, f};
        QTest::newRow("document, missing file") << false << "" << "" << "/no/such/file"
                                                << QStringList{t, QStringLiteral("文件 /no/such/file 不存在")};
        QTest::newRow("document, existing file") << false << "t" << "" << "/bin/sh" << QStringList{};
        QTest::newRow("document, empty address is no complaint") << false << "t" << "" << "/bin/sh" << QStringList{};
    }
    void editorComplaints()
    {
        QFETCH(bool, web);
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(QString, file);
        QFETCH(QStringList, complaints);
        // Id -1 opens the editor for a new entry.
        TToolEditorFrm e(-1);
        (web ? e.RadioButton1 : e.RadioButton2)->click();
        e.edtTitle->setText(title);
        e.edtUrl->setText(url);
        // The file box is filled only in document mode because it is disabled while web link is
        // chosen.
        if (!web)
            e.edtFile->setText(file);
        QCOMPARE(e.Complaints(), complaints);
        QVERIFY(complaints.size() <= 2);
        Modal::Script script;
        // The result is preset to -1 so that an unchanged result after OK proves the dialog was
        // not accepted.
        e.setResult(-1);
        e.OkBtn1->click();
        if (complaints.isEmpty()) {
            QCOMPARE(e.result(), int(QDialog::Accepted));
            QVERIFY(script.shown.isEmpty());
        } else {
            QCOMPARE(e.result(), -1);
            QCOMPARE(script.shown.size(), 1);
            QCOMPARE(script.shown[0].title, QStringLiteral("提示"));
            // All complaints go into one box: a header, then the complaints joined by '\r' and a
            // final '.'; for "web, nothing" that is header + t + '\r' + u + ".".
            QCOMPARE(script.shown[0].text,
                     QStringLiteral("请按以下提示完成各项内容:\t\r\r") + complaints.join(u'\r') + u'.');
        }
    }

    void editorModes()
    {
        // New: web link with "http://", saved with IEXPLORE.EXE and the address.
        {
            TToolEditorFrm e(-1);
            QVERIFY(e.RadioButton1->isChecked());
            QCOMPARE(e.edtUrl->text(), QStringLiteral("http://"));
            QVERIFY(e.edtUrl->isEnabled() && !e.edtFile->isEnabled() && !e.Button1->isEnabled());
            e.edtTitle->setText(QStringLiteral("网站"));
            e.edtUrl->setText(QStringLiteral("http://example.com"));
            e.OkBtn1->click();
        }
        // Rows gives each row's fields joined by '|': GroupId 0, the title, the browser name, the
        // address and an empty note.
        const QStringList rows = AdminFixture::Rows(QStringLiteral("link"));
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows[0].endsWith(QStringLiteral("|0|网站|IEXPLORE.EXE|http://example.com|")), qPrintable(rows[0]));
        // Only the exact name means a web link; another letter case opens as a document.
        const int exact = AddLink(QStringLiteral("a"), QStringLiteral("IEXPLORE.EXE"), QStringLiteral("http://a"));
        // Same browser name in lower case, used to show that only the exact spelling counts as a
        // web link.
        const int lower = AddLink(QStringLiteral("b"), QStringLiteral("iexplore.exe"), QStringLiteral("http://b"));
        // A temporary editor for the exact-case entry is enough to check that it opens in web
        // mode.
        QVERIFY(TToolEditorFrm(exact).RadioButton1->isChecked());
        TToolEditorFrm e(lower);
        QVERIFY(e.RadioButton2->isChecked());
        QCOMPARE(e.edtFile->text(), QStringLiteral("iexplore.exe"));
        QVERIFY(e.edtFile->isEnabled() && !e.edtUrl->isEnabled());
        // Switching to web link puts the browser's name in.
        e.RadioButton1->click();
        // Switching a document entry to web link replaces its file with WebLinkFile.
        QCOMPARE(e.edtFile->text(), WebLinkFile);
        // Browse fills the file.
        e.RadioButton2->click();
        // The scripted file dialog answers the browse button with the queued path instead of
        // asking the user.
        Modal::Script script;
        script.fileAnswers << QStringLiteral("/bin/ls");
        e.Button1->click();
        QCOMPARE(e.edtFile->text(), QStringLiteral("/bin/ls"));
    }

    // Checks how Execute turns file and parameters into one shell request of kind "open" or
    // "start" for each case.
    void executeByKind()
    {
        QFile doc(m_dir.filePath(QStringLiteral("说明.txt")));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        struct Case {
            QString file, parameters, kind, target;
            QStringList arguments;
        };
        const QList<Case> cases{
            {WebLinkFile, QStringLiteral("http://www.example.com/a?b=1"), "open", "http://www.example.com/a?b=1", {}},
            {QStringLiteral("iexplore.exe"), QStringLiteral("www.example.com"), "open", "http://www.example.com", {}},
            {doc.fileName(), QStringLiteral("http://"), "open", QUrl::fromLocalFile(doc.fileName()).toString(), {}},
            {QStringLiteral("/bin/echo"), QStringLiteral("a \"b c\""), "start", "/bin/echo", {"a", "b c"}},
            {QStringLiteral("sh"), QString(), "start", QStandardPaths::findExecutable("sh"), {}},
        };
        for (const Case &c : cases) {
            Shell::Script shell;
            // The shell reports failure, and the empty shown list below proves Execute shows no
            // box for it.
            shell.result = false; // a failure is not reported
            Modal::Script script;
            TLink l;
            l.lpFile = c.file;
            l.lpParameters = c.parameters;
            l.Execute(nullptr);
            QCOMPARE(shell.requests.size(), 1);
            QCOMPARE(shell.requests[0].kind, c.kind);
            QCOMPARE(shell.requests[0].target, c.target);
            QCOMPARE(shell.requests[0].arguments, c.arguments);
            QVERIFY(script.shown.isEmpty());
        }
    }

    void toolsList()
    {
        AddLink(QStringLiteral("一"), WebLinkFile, QStringLiteral("http://one.example"));
        const int two = AddLink(QStringLiteral("二"), WebLinkFile, QStringLiteral("http://two.example"), QStringLiteral("第二"));
        TToolsFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("工具菜单设置"));
        QCOMPARE(Titles(f.ListBox1), (QStringList{"一", "二"}));
        Modal::Script script;
        // Nothing selected: the box, and the command ends.
        f.Button3->click();
        f.Button2->click();
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(script.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(script.shown[0].text, QStringLiteral("请先从列表中选中一个项目再操作."));
        // Create: the list is read again.
        script.dialogHandlers << [](QDialog *d) {
            auto *e = qobject_cast<TToolEditorFrm *>(d);
            e->edtTitle->setText(QStringLiteral("三"));
            e->OkBtn1->click();
            return e->result();
        };
        f.Button1->click();
        QCOMPARE(Titles(f.ListBox1), (QStringList{"一", "二", "三"}));
        // Properties: the new title replaces the entry's text.
        f.ListBox1->setCurrentRow(1);
        script.dialogHandlers << [](QDialog *d) {
            auto *e = qobject_cast<TToolEditorFrm *>(d);
            e->edtTitle->setText(QStringLiteral("贰"));
            e->OkBtn1->click();
            return e->result();
        };
        f.Button2->click();
        QCOMPARE(Titles(f.ListBox1), (QStringList{"一", "贰", "三"}));
        // The main window's menu reads the entries in Id order.
        const QList<TToolItem> items = ToolItems();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[1].Id, two);
        QCOMPARE(items[1].Caption, QStringLiteral("贰"));
        QCOMPARE(items[1].Hint, QStringLiteral("第二"));
        // Delete asks, then removes the row and the entry at once.
        script.messageAnswers << QMessageBox::Ok;
        f.Button3->click();
        QCOMPARE(script.Messages().last(), QStringLiteral("\r您确定要删除 贰 吗?\t\t"));
        QCOMPARE(Titles(f.ListBox1), (QStringList{"一", "三"}));
        QCOMPARE(AdminFixture::Count(QStringLiteral("link")), 2);
        // Running a menu entry by its Id.
        Shell::Script shell;
        // items was read before the delete, so two is an Id that no longer exists.
        RunTool(items[0].Id, nullptr);
        RunTool(two, nullptr); // gone: nothing
        // Only the first RunTool reached the shell; the removed Id produced no request.
        QCOMPARE(shell.requests.size(), 1);
        QCOMPARE(shell.requests[0].target, QStringLiteral("http://one.example"));
    }
};

QTEST_MAIN(TestTools)
#include "test_tools.moc"
