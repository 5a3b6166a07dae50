// The base forms: placement near the cursor, borderless hit testing, help topics and
// F1, the dialog buttons and Esc, and the life of business screens in a real MDI area
// against a navigation list.
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "ui/BasicUnit.h"
#include "ui/aDlg.h"
#include "ui/aInfoDlg.h"
#include "ui/qnCtrls.h"
#include <QVBoxLayout>
#include <memory>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUuid>
#include <QtTest>

namespace {

// The navigation list as the main window will keep it: launch entries then windows.
class TestNavList : public TNavList {
public:
    // Launch entries have a form class and no object; entries for open windows have the object and
    // no class.
    struct Entry {
        QString text;
        QObject *object;
        const TFormClass *cls;
    };
    QList<Entry> entries;
    // -1 means no entry is selected.
    int selected = -1;

    void AddLaunch(const QString &text, const TFormClass *cls) { entries.append({text, nullptr, cls}); }
    int AddForm(QWidget *form) override
    {
        entries.append({form->windowTitle(), form, nullptr});
        // Returns the new entry's index; after the three launch entries of init() that is 3, then
        // 4.
        return int(entries.size()) - 1;
    }
    int Count() const override { return int(entries.size()); }
    QObject *Object(int index) const override { return entries[index].object; }
    const TFormClass *FormClass(int index) const override { return entries[index].cls; }
    void SetText(int index, const QString &text) override { entries[index].text = text; }
    void Delete(int index) override
    {
        entries.removeAt(index);
        // A selection past the new end falls back to -1.
        if (selected >= int(entries.size()))
            selected = -1;
    }
    void SetItemIndex(int index) override { selected = index; }
    int ItemIndex() const override { return selected; }
    // Captions in list order, so the whole list can be compared at once.
    QStringList Texts() const
    {
        QStringList r;
        for (const Entry &e : entries)
            r << e.text;
        return r;
    }
};

} // namespace

// Its title matches launch entry 1, which init() ties to this class through
// FormClassOf<TRouteList>().
class TRouteList : public TBasicFrm {
    Q_OBJECT
public:
    TRouteList() { setWindowTitle(QStringLiteral("旅游线路")); }
};

// Derived class with no launch entry of its own, for the lookup by class and derived class.
class TSpecialRouteList : public TRouteList {
    Q_OBJECT
};

class TGroupList : public TBasicFrm {
    Q_OBJECT
public:
    TGroupList() { setWindowTitle(QStringLiteral("团队查询")); }
};

// Caption set per instance; this class has no launch entry.
class TRouteEditor : public TBasicFrm {
    Q_OBJECT
public:
    explicit TRouteEditor(const QString &caption) { setWindowTitle(caption); }
};

class TestBaseForms : public QObject {
    Q_OBJECT

    QMdiArea *m_area = nullptr;
    // Recreated by init() and deleted by cleanup() around each test.
    TestNavList *m_nav = nullptr;

    // Lets queued shows and deferred deletions run.
    static void Settle()
    {
        // Several rounds, so events and deletions posted while earlier ones are handled also run.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private Q_SLOTS:
    void nearCursorPos_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QSize>("form");
        QTest::addColumn<QPoint>("expected");
        const QSize small(200, 100);
        // expected is the top-left corner, cursor minus half the form size: (500, 400) - (100, 50)
        // = (400, 350). It is then moved back inside a 1024x768 screen.
        QTest::newRow("centred on the cursor") << QPoint(500, 400) << small << QPoint(400, 350);
        // 201 / 2 and 101 / 2 truncate to 100 and 50.
        QTest::newRow("odd size halves towards zero") << QPoint(500, 400) << QSize(201, 101) << QPoint(400, 350);
        // 50 - 100 = -50 becomes 20, while 100 - 100 = 0 stays 0: a negative x is replaced by a
        // 20-pixel margin.
        QTest::newRow("off the left edge") << QPoint(50, 400) << small << QPoint(20, 350);
        QTest::newRow("exactly at the left edge") << QPoint(100, 400) << small << QPoint(0, 350);
        // Right limit 1024 - 200 - 20 = 804; 1000 - 100 = 900 is pulled back to it, and 904 - 100
        // = 804 already equals it.
        QTest::newRow("past the right margin") << QPoint(1000, 400) << small << QPoint(804, 350);
        QTest::newRow("at the right margin") << QPoint(904, 400) << small << QPoint(804, 350);
        // The top works like the left: 10 - 50 = -40 becomes 20, and 50 - 50 = 0 stays.
        QTest::newRow("off the top edge") << QPoint(500, 10) << small << QPoint(400, 20);
        QTest::newRow("exactly at the top edge") << QPoint(500, 50) << small << QPoint(400, 0);
        // Bottom limit 768 - 100 - 50 = 618: 700 - 50 = 650 is pulled back to it, and 668 - 50 =
        // 618 already equals it.
        QTest::newRow("into the task bar") << QPoint(500, 700) << small << QPoint(400, 618);
        QTest::newRow("bottom margin reached exactly") << QPoint(500, 668) << small << QPoint(400, 618);
        // Both corrections apply at once: x = -100 becomes 20 and y = 718 becomes 618.
        QTest::newRow("corner: left and bottom") << QPoint(0, 768) << small << QPoint(20, 618);
    }
    void nearCursorPos()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QSize, form);
        QFETCH(QPoint, expected);
        QCOMPARE(NearCursorPos(cursor, form, QSize(1024, 768)), expected);
    }

    void borderlessHitTest_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("edges");
        const int L = Qt::LeftEdge, T = Qt::TopEdge, R = Qt::RightEdge, B = Qt::BottomEdge;
        // In a 400x300 form a corner needs both coordinates within 10 pixels of two sides, e.g. 9
        // or 391, while a single edge needs 5 pixels, e.g. 4 or 396. So (7, 100) hits nothing, and
        // in (10, 5) x misses the corner band and y misses the edge band.
        QTest::newRow("top-left corner") << QPoint(9, 9) << (T | L);
        QTest::newRow("top-right corner") << QPoint(391, 9) << (T | R);
        QTest::newRow("bottom-right corner") << QPoint(391, 291) << (B | R);
        QTest::newRow("bottom-left corner") << QPoint(9, 291) << (B | L);
        QTest::newRow("left edge below the corner") << QPoint(4, 10) << L;
        QTest::newRow("corner depth is not edge depth") << QPoint(7, 100) << 0;
        QTest::newRow("top edge") << QPoint(100, 4) << T;
        QTest::newRow("right edge") << QPoint(396, 100) << R;
        QTest::newRow("bottom edge") << QPoint(100, 296) << B;
        QTest::newRow("client area") << QPoint(200, 150) << 0;
        QTest::newRow("x = 10 is no corner") << QPoint(10, 5) << 0;
    }
    void borderlessHitTest()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, edges);
        QCOMPARE(int(BorderlessHitTest(pos, QSize(400, 300))), edges);
    }

    void helpTopic_data()
    {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("expected");
        // Without an explicit topic the trailing Frm is dropped and the rest kept as is,
        // underscore included; a two-character name gives empty text.
        QTest::newRow("Frm suffix") << "XianluEditFrm" << QString() << "XianluEdit";
        QTest::newRow("_Frm keeps the underscore") << "XianluList_Frm" << QString() << "XianluList_";
        QTest::newRow("explicit topic") << "mainFrm" << "faq" << "faq";
        QTest::newRow("short name") << "ab" << QString() << "";
    }
    void helpTopic()
    {
        QFETCH(QString, formName);
        QFETCH(QString, topic);
        QFETCH(QString, expected);
        QCOMPARE(HelpTopic(formName, topic), expected);
    }

    void f1OpensTheFormsHelpPage()
    {
        // Unique folder under the executable's directory, so runs do not see each other's pages.
        const QString helpDir = QStringLiteral("help-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir exe(QCoreApplication::applicationDirPath());
        QVERIFY(exe.mkpath(helpDir));
        // Records open requests instead of launching a viewer; opened() turns their targets into
        // URLs.
        Shell::Script shell;
        const auto opened = [&shell] {
            QList<QUrl> urls;
            for (const Shell::Request &r : shell.requests)
                urls << QUrl(r.target);
            return urls;
        };
        SetApplicationHelpFile(helpDir);
        // Only the XianluEdit page is created, empty, so that one page exists.
        const QString page = HelpPagePath(exe.path(), helpDir, QStringLiteral("XianluEdit"));
        {
            QFile f(page);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        TADlgFrm form;
        // This name maps to topic XianluEdit, the page created above.
        form.setObjectName(QStringLiteral("XianluEditFrm"));
        auto *edit = new QLineEdit(form.Client);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        // F1 on a child control makes the form open its page as a local-file URL.
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(opened(), QList<QUrl>{QUrl::fromLocalFile(page)});

        // The help button asks for the same topic; a missing page shows nothing.
        form.HelpBtn1->click();
        QCOMPARE(opened().size(), 2);
        // This name maps to a page that does not exist, so the request count stays at 2.
        form.setObjectName(QStringLiteral("NoSuchPageFrm"));
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(opened().size(), 2);

        // Restores the help setting for the tests that follow.
        SetApplicationHelpFile(QStringLiteral("help"));
        QDir(exe.filePath(helpDir)).removeRecursively();
    }

    void dialogButtons()
    {
        TADlgFrm dlg;
        const QList<QPair<QPushButton *, QString>> buttons = {
            {dlg.OkBtn1, QStringLiteral("确定(&O)")}, {dlg.CancelBtn1, QStringLiteral("取消")}, {dlg.HelpBtn1, QStringLiteral("帮助")}};
        for (const auto &[button, caption] : buttons) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->size(), QSize(75, 25));
        }
        // The frame behind the button row is 48 pixels high.
        QCOMPARE(dlg.findChild<QFrame *>(QStringLiteral("BgBevel1"))->height(), 48);
        dlg.OkBtn1->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        dlg.CancelBtn1->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));

        TAInfoDlgFrm info;
        QCOMPARE(info.CloseBtn1->text(), QStringLiteral("关闭"));
        QCOMPARE(info.HelpBtn1->text(), QStringLiteral("帮助"));
    }

    void escCancels()
    {
        TADlgFrm dlg;
        auto *edit = new QLineEdit(dlg.Client);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Preset to Accepted so that Rejected afterwards proves Esc set it.
        dlg.setResult(QDialog::Accepted);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());

        TAInfoDlgFrm info;
        info.show();
        QApplication::setActiveWindow(&info);
        QVERIFY(QTest::qWaitForWindowActive(&info));
        info.setResult(QDialog::Accepted);
        // Esc sent to the window itself, with no child focused, also rejects.
        QTest::keyClick(&info, Qt::Key_Escape);
        QCOMPARE(info.result(), int(QDialog::Rejected));
    }

    void dialogKeys_data()
    {
        // The dialog kind, the control that has the focus, the key; then whether the dialog
        // closed and how (-1: still open with its result untouched).
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result");
        // The test stores open (-1) as the result before the key, so a row expecting -1 checks
        // that the key changed nothing.
        const int ctrl = int(Qt::ControlModifier), none = 0, open = -1;
        const int ok = int(QDialog::Accepted), cancel = int(QDialog::Rejected);
        QTest::newRow("Ctrl+Enter in an edit") << false << "edit" << int(Qt::Key_Return) << ctrl << ok;
        QTest::newRow("Ctrl+keypad Enter in an edit")
            << false << "edit" << int(Qt::Key_Enter) << (ctrl | int(Qt::KeypadModifier)) << ok;
        QTest::newRow("Ctrl+Enter in a memo") << false << "memo" << int(Qt::Key_Return) << ctrl << ok;
        QTest::newRow("Ctrl+Enter on Help") << false << "HelpBtn1" << int(Qt::Key_Return) << ctrl << ok;
        // Only Ctrl with Enter accepts; Alt+Enter leaves the dialog open.
        QTest::newRow("Alt+Enter in an edit") << false << "edit" << int(Qt::Key_Return) << int(Qt::AltModifier) << open;
        // An information window has no OK button, so Ctrl+Enter does nothing there, though Esc
        // still closes it.
        QTest::newRow("Ctrl+Enter without OK button") << true << "edit" << int(Qt::Key_Return) << ctrl << open;
        QTest::newRow("Esc in a memo") << false << "memo" << int(Qt::Key_Escape) << none << cancel;
        QTest::newRow("Esc in a number edit") << false << "number" << int(Qt::Key_Escape) << none << cancel;
        QTest::newRow("Esc in a combo box") << false << "combo" << int(Qt::Key_Escape) << none << cancel;
        QTest::newRow("Esc in a date picker") << false << "date" << int(Qt::Key_Escape) << none << cancel;
        QTest::newRow("Esc in an information window") << true << "memo" << int(Qt::Key_Escape) << none << cancel;
    }
    void dialogKeys()
    {
        QFETCH(bool, info);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        // Holds either dialog kind through the common base TaFrm, so both are destroyed at the end
        // of the row.
        std::unique_ptr<TaFrm> dlg;
        QWidget *client;
        if (info) {
            auto *d = new TAInfoDlgFrm;
            client = d->Client;
            dlg.reset(d);
        } else {
            auto *d = new TADlgFrm;
            client = d->Client;
            dlg.reset(d);
        }
        auto *column = new QVBoxLayout(client);
        auto *edit = new TqnEdit(client);
        edit->setObjectName(QStringLiteral("edit"));
        auto *number = new TqnEdit(client);
        number->setObjectName(QStringLiteral("number"));
        number->EditType = TEditType::etNumber;
        auto *memo = new TqnMemo(client);
        memo->setObjectName(QStringLiteral("memo"));
        auto *combo = new TqnComboBox(client);
        combo->setObjectName(QStringLiteral("combo"));
        auto *date = new TqnDateTimePicker(client);
        date->setObjectName(QStringLiteral("date"));
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(number), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(combo), static_cast<QWidget *>(date)})
            column->addWidget(w);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        // Looked up by object name; HelpBtn1 belongs to TADlgFrm itself, and the other names were
        // set above.
        QWidget *target = dlg->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        // The key goes to the widget that actually took the focus rather than to target itself.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        dlg->setResult(-1);
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dlg->result(), result);
        QCOMPARE(dlg->isVisible(), result == -1);
        if (result == -1)
            QCOMPARE(QApplication::focusWidget(), focused); // no focus move either
        // Neither Ctrl+Enter nor Esc may put a line break or text into the memo.
        QCOMPARE(memo->toPlainText(), QString());
    }

    void shownNearTheCursor()
    {
        // A cursor near the left edge makes the NearCursorPos correction apply on a real screen.
        QCursor::setPos(60, 500);
        TaFrm near;
        near.resize(300, 200);
        near.show();
        QVERIFY(QTest::qWaitForWindowExposed(&near));
        const QSize screen = near.screen()->geometry().size();
        QCOMPARE(near.frameGeometry().topLeft(), NearCursorPos(QPoint(60, 500), near.frameGeometry().size(), screen));

        // Declared as centred on the owner: centred, wherever the cursor is.
        TaFrm owner;
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        TADlgFrm dlg(&owner);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // A dialog with an owner is centred on it instead.
        QCOMPARE(dlg.frameGeometry().center(), owner.frameGeometry().center());
    }

    void takingDownAFormSilencesItsControls()
    {
        // A control that reports while QWidget's destructor takes the form down (as a
        // combo box losing the focus does) finds the form's own members already gone.
        static int reports = 0;
        // Static so the capture-free lambda can reach it; reset so a rerun starts from 0.
        reports = 0;
        struct Form : TaFrm {
            Form()
            {
                auto *control = new QObject(this);
                // The form is the slot's context object; reports staying 0 shows the slot never
                // ran while the form was being deleted.
                connect(control, &QObject::destroyed, this, [] { ++reports; });
            }
        };
        delete new Form;
        QCOMPARE(reports, 0);
    }

    // ---------------------------------------------------------------- MDI screens

    void init()
    {
        // A fresh shown MDI area per test, set as the main area that screens open in.
        m_area = new QMdiArea;
        m_area->resize(800, 600);
        m_area->show();
        SetMainMdiArea(m_area);
        m_nav = new TestNavList;
        // Launch entries at indices 0-2: a desktop entry without a class, then the two screen
        // classes; registered windows follow from index 3.
        m_nav->AddLaunch(QStringLiteral("桌面"), nullptr);
        m_nav->AddLaunch(QStringLiteral("旅游线路"), FormClassOf<TRouteList>());
        m_nav->AddLaunch(QStringLiteral("团队查询"), FormClassOf<TGroupList>());
        MainNavList = m_nav;
    }
    void cleanup()
    {
        // Deleting the area takes its sub-windows and screens with it; Settle runs their deferred
        // deletions before MainNavList is reset and the list deleted.
        delete m_area;
        Settle();
        MainNavList = nullptr;
        delete m_nav;
        m_nav = nullptr;
    }

    void showMdiChildOpensOncePerClass()
    {
        TRouteList *routes = ShowMdiChild<TRouteList>();
        Settle();
        QVERIFY(routes->isVisible());
        // Screens open maximized in the area.
        QVERIFY(routes->SubWindow()->isMaximized());
        TGroupList *groups = ShowMdiChild<TGroupList>();
        Settle();
        QCOMPARE(m_area->activeSubWindow(), groups->SubWindow());

        // A second request returns the open screen and activates it instead of opening another.
        QCOMPARE(ShowMdiChild<TRouteList>(), routes);
        QCOMPARE(m_area->activeSubWindow(), routes->SubWindow());
        QCOMPARE(m_area->subWindowList().size(), 2);
    }

    void showMdiChildFindsDerivedClassesNewestFirst()
    {
        auto *plain = new TRouteList;
        auto *special = new TSpecialRouteList;
        // Constructing a screen is enough to place it in the area; both are open before
        // ShowMdiChild is called.
        Settle();
        // The newest instance of the class or of a class derived from it.
        QCOMPARE(ShowMdiChild<TRouteList>(), special);
        // A request for the derived class does not take the base class's screen.
        special->Close();
        Settle();
        // With special closed, this request must create a new TSpecialRouteList, not return plain,
        // which leaves two sub-windows.
        TSpecialRouteList *again = ShowMdiChild<TSpecialRouteList>();
        QVERIFY(again != plain);
        Settle();
        QCOMPARE(m_area->subWindowList().size(), 2);
    }

    void activationSelectsTheLaunchEntryOfUnregisteredScreens()
    {
        ShowMdiChild<TGroupList>();
        Settle();
        // Selection follows the active screen's class: TGroupList is launch entry 2 and TRouteList
        // entry 1.
        QCOMPARE(m_nav->selected, 2);
        ShowMdiChild<TRouteList>();
        Settle();
        QCOMPARE(m_nav->selected, 1);
        // A screen of a class without a launch entry selects none.
        new TRouteEditor(QStringLiteral("线路 A"));
        Settle();
        // TRouteEditor has no launch entry, so activating it clears the selection.
        QCOMPARE(m_nav->selected, -1);
    }

    void navEntriesFollowRegistrationCaptionAndDestruction()
    {
        auto *a = new TRouteEditor(QStringLiteral("线路 A"));
        // Registering appends an entry with the window title and selects it: index 3, after the
        // launch entries.
        AddToNavList(a);
        QCOMPARE(m_nav->Texts().last(), QStringLiteral("线路 A"));
        QCOMPARE(m_nav->selected, 3);
        AddToNavList(a); // once only
        // A second registration of the same form adds nothing.
        QCOMPARE(m_nav->Count(), 4);

        auto *b = new TRouteEditor(QStringLiteral("线路 B"));
        AddToNavList(b);
        Settle();
        QCOMPARE(m_nav->selected, 4);

        // Activation of a registered screen selects its own entry.
        m_area->setActiveSubWindow(a->SubWindow());
        // Activation selects a's own entry 3, not a launch entry.
        QCOMPARE(m_nav->selected, 3);

        b->SetNavCaption(QStringLiteral("线路 B (修改)"));
        // The registered entry's text is replaced in place.
        QCOMPARE(m_nav->Texts()[4], QStringLiteral("线路 B (修改)"));

        a->Close();
        Settle();
        // Closing a removes its entry and its sub-window, and b's entry moves up to index 3.
        QCOMPARE(m_nav->Texts(), (QStringList{QStringLiteral("桌面"), QStringLiteral("旅游线路"), QStringLiteral("团队查询"),
                                              QStringLiteral("线路 B (修改)")}));
        QCOMPARE(m_area->subWindowList().size(), 1);

        // A screen closed through its frame goes the same way.
        b->SubWindow()->close();
        Settle();
        // Only the three launch entries remain.
        QCOMPARE(m_nav->Count(), 3);
        QVERIFY(m_area->subWindowList().isEmpty());
    }

    void unregisteredScreenRemovesNothing()
    {
        auto *a = new TRouteEditor(QStringLiteral("线路 A"));
        a->SetNavCaption(QStringLiteral("ignored"));
        Settle();
        a->Close();
        Settle();
        // Renaming and closing an unregistered screen leave the count and the launch captions
        // untouched.
        QCOMPARE(m_nav->Count(), 3);
        QCOMPARE(m_nav->Texts()[1], QStringLiteral("旅游线路"));
    }
};

// Creates the application object that the widgets and the MDI area need.
QTEST_MAIN(TestBaseForms)
#include "test_baseforms.moc"
