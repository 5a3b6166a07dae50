// The designer's open, save and save-as commands through the modal seam (the opened file
// goes into the row the designer was opened for), its editing with undo and redo, and
// the preview's pages, zoom, search and exports; on both engines.
#include "TestDb.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/DataSet.h"
#include "platform/Modal.h"
#include "reports/ProjRep.h"
#include "reports/ReportDesigner.h"
#include "reports/ReportPreview.h"
#include "reports/Reporter.h"
#include "services/Operator.h"
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {
// Wraps every non-ASCII literal in this file, so expected texts and search strings are built from
// UTF-8 bytes.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Templates made with different texts compare unequal, which lets a test tell from the stored
// bytes which template reached which row. This relies on NewBlank giving a first page with a first
// band.
TReportTemplate WithText(const QString &text)
{
    TReportTemplate t = TReportTemplate::NewBlank();
    TRptObject o;
    o.text = text;
    o.rect = QRectF(0, 0, 60, 6);
    t.pages[0].bands[0].objects.append(o);
    return t;
}

void InsertRow(int id, int group, const QString &title, const QByteArray &fr3)
{
    // The bytes are copied because QBuffer needs a non-const array. The buffer lives until
    // ExecCommand returns, and the file goes in through the stream list rather than as a scalar
    // parameter.
    QByteArray bytes = fr3;
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    Db.ExecCommand(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:G,:T,:Fr3File)"),
                   {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("G"), group),
                    DBParam(QStringLiteral("T"), title)},
                   {{QStringLiteral("Fr3File"), &b}});
}

// A missing row yields the text <no row> instead of empty bytes, so an absent row is not mistaken
// for a row holding an empty file.
QByteArray Stored(int id)
{
    DbRecordSet.Open(QStringLiteral("select Fr3File from report where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    const QByteArray b = DbRecordSet.DataSet()->IsEmpty() ? QByteArray("<no row>") : DbRecordSet.DataSet()->Field(0)->AsBytes();
    DbRecordSet.Close();
    return b;
}

// Counts every row, so a save that inserted instead of updating would show up as an extra row.
int RowCount()
{
    DbRecordSet.Open(QStringLiteral("select count(*) from report"));
    const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return n;
}

// Opens the chooser of group 2, selects the entry with that title and designs it; the
// designer is handed to run.
void DesignRow(Modal::Script &script, const QString &title, const std::function<void(TDesignerFrm *)> &run)
{
    // The first dialog shown is taken to be the chooser. If no entry carries the title, the
    // chooser is rejected and Print ends without a designer opening, so run is never called.
    script.dialogHandlers << [&script, title, run](QDialog *d) {
        auto *f = static_cast<TReporterFrm *>(d);
        const auto items = f->ListBox1->findItems(title, Qt::MatchExactly);
        if (items.isEmpty())
            return int(QDialog::Rejected);
        f->ListBox1->setCurrentItem(items.first());
        // Queued at the front so that the designer, which the click below opens, meets run rather
        // than any handler queued later. The designer is then rejected so that its modal loop
        // returns.
        script.dialogHandlers.prepend([run](QDialog *designer) {
            run(qobject_cast<TDesignerFrm *>(designer));
            return int(QDialog::Rejected);
        });
        // The click runs the designer's modal loop inside this handler, so run has finished before
        // the chooser itself is rejected.
        f->tbDesign1->click();
        return int(QDialog::Rejected);
    };
    // Everything above happens while Print is on the stack. The group 2 here matches the GrpId
    // that every row in these tests is inserted with.
    TProjRep::Print({}, 2);
}

// Three rows of sign-ups to lay out.
struct Rows {
    TDataSet ds;
    // Row i, counted from 0, gets the name 游客 followed by i+1 and the amount 100*(i+1). With 200
    // rows the last is 游客200 at 20000.
    Rows(int count)
    {
        ds.AddField(FieldClass::TWideStringField, QStringLiteral("YoukeXinming"));
        ds.AddField(FieldClass::TFloatField, QStringLiteral("YingJiaoKuan"));
        ds.CreateDataSet();
        for (int i = 0; i < count; ++i) {
            ds.Append();
            ds.Field(0)->SetAsString(S("游客%1").arg(i + 1));
            ds.Field(1)->SetAsFloat(100 * (i + 1));
            ds.Post();
        }
        // Leaves the cursor on the first row.
        ds.First();
    }
};

// Only the master-data and page-header bands receive a text. Every other band of the blank
// template stays empty, so the preview's pages hold just the list and its heading.
TReportTemplate NameList()
{
    TReportTemplate t = TReportTemplate::NewBlank();
    for (TRptBand &b : t.pages[0].bands) {
        TRptObject o;
        o.rect = QRectF(0, 0, 80, 6);
        if (b.kind == TRptBandKind::MasterData)
            o.text = QStringLiteral("[d0.YoukeXinming] [d0.YingJiaoKuan]");
        else if (b.kind == TRptBandKind::PageHeader)
            o.text = S("名单 [u_Company]");
        else
            continue;
        b.objects.append(o);
    }
    return t;
}
} // namespace

class TestReportDesign : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Each slot starts from a fresh database and an operator logged in as sa, so rows inserted
        // by one test cannot reach the next.
        TestDb::Fresh();
        CurrentOperator = TOperator();
        CurrentOperator.LoginId = QStringLiteral("sa");
    }

    void openThenSaveStoresTheFileInTheDesignedRow()
    {
        // Two rows share a group, so the save must land in row 5 only. The untouched row 6 and the
        // count of two prove it.
        InsertRow(5, 2, QStringLiteral("a"), WithText(QStringLiteral("old")).ToBytes());
        InsertRow(6, 2, QStringLiteral("b"), WithText(QStringLiteral("other")).ToBytes());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("imported.fr3"));
        const TReportTemplate imported = WithText(S("导入的模板"));
        imported.SaveToFile(file);

        Modal::Script script;
        // Taken by the open command's file dialog.
        script.fileAnswers << file;
        QString filter;
        bool opened = false;
        DesignRow(script, QStringLiteral("a"), [&](TDesignerFrm *d) {
            d->actOpen1->trigger();
            // The last dialog recorded is the open dialog, and its text carries the filter.
            filter = script.shown.last().text;
            // A template loaded from a file counts as a change, since the table still holds the
            // old one; the save that follows therefore writes it.
            opened = d->Template() == imported && d->IsModified();
            d->actSave1->trigger();
        });
        QVERIFY(opened);
        QVERIFY(filter.contains(QStringLiteral("*.Fr3")));
        QCOMPARE(TReportTemplate::FromBytes(Stored(5)), imported);
        QCOMPARE(TReportTemplate::FromBytes(Stored(6)), WithText(QStringLiteral("other")));
        QCOMPARE(RowCount(), 2);
    }

    void openCancelledAndSaveAs()
    {
        const QByteArray original = WithText(QStringLiteral("old")).ToBytes();
        InsertRow(5, 2, QStringLiteral("a"), original);
        QTemporaryDir dir;
        const QString named = dir.filePath(QStringLiteral("copy"));
        Modal::Script script;
        script.fileAnswers << QString() << QString() << named; // open cancelled, save-as cancelled, save-as
        bool unchanged = false;
        DesignRow(script, QStringLiteral("a"), [&](TDesignerFrm *d) {
            d->actOpen1->trigger();
            // An empty file answer leaves the template and its modified flag as they were.
            unchanged = d->Template() == WithText(QStringLiteral("old")) && !d->IsModified();
            d->actSaveAs1->trigger();
            // Invoked at once so that a failing QCOMPARE returns only from this small lambda. The
            // first save-as was cancelled, so no file may exist yet.
            [&] { QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList()); }();
            d->actSaveAs1->trigger();
        });
        QVERIFY(unchanged);
        // The default extension is added; the table is untouched by save-as.
        QCOMPARE(TReportTemplate::LoadFromFile(named + QStringLiteral(".fr3")), WithText(QStringLiteral("old")));
        QCOMPARE(Stored(5), original);
    }

    void saveForADeletedRowInsertsItWithoutGroup()
    {
        // The row starts with an empty file.
        InsertRow(7, 2, QStringLiteral("a"), {});
        Modal::Script script;
        DesignRow(script, QStringLiteral("a"), [&](TDesignerFrm *d) {
            // An empty template opens with its first page.
            [&] { QVERIFY(!d->Template().IsEmpty()); }();
            // The row vanishes while the designer is open, so the save cannot update it and must
            // insert under the same Id.
            Db.ExecCommand(QStringLiteral("delete from report where Id=7"));
            d->actSave1->trigger();
        });
        QVERIFY(!Stored(7).isEmpty());
        // The inserted row carries only Id and file; group and title stay null.
        DbRecordSet.Open(QStringLiteral("select GrpId, Title from report where Id=7"));
        QVERIFY(DbRecordSet.DataSet()->Field(0)->IsNull());
        QVERIFY(DbRecordSet.DataSet()->Field(1)->IsNull());
        DbRecordSet.Close();
    }

    void closingWithChangesAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("closed");
        // Each row gives the answer to the save prompt, whether the file is then stored, and
        // whether the designer closes.
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("no drops") << int(QMessageBox::No) << false << true;
        QTest::newRow("cancel stays") << int(QMessageBox::Cancel) << false << false;
    }
    void closingWithChangesAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, closed);
        const QByteArray original = WithText(QStringLiteral("old")).ToBytes();
        InsertRow(5, 2, QStringLiteral("a"), original);
        Modal::Script script;
        // Only one message answer is queued, so only the single prompt checked below can be
        // answered.
        script.messageAnswers << Modal::Button(answer);
        bool visibleAfter = false;
        DesignRow(script, QStringLiteral("a"), [&](TDesignerFrm *d) {
            // Shown so that isVisible after the close tells whether the close went through.
            d->show();
            // Adding a rectangle marks the template modified, which is what makes the close ask.
            d->AddObject(TRptObjectKind::Rect);
            d->actClose1->trigger();
            visibleAfter = d->isVisible();
        });
        QCOMPARE(script.Messages(), QStringList{S("报表已修改,是否保存?")});
        // Saved exactly when the stored bytes differ from those inserted.
        QCOMPARE(Stored(5) != original, saved);
        QCOMPARE(!visibleAfter, closed);
    }

    void editingWithUndoRedo()
    {
        TReportTemplate tpl = TReportTemplate::NewBlank();
        TDesignerSource source;
        source.dataSets = {{QStringLiteral("d0"), {{QStringLiteral("YoukeXinming"), S("游客姓名")}}}};
        source.variables = {QStringLiteral("u_Company")};
        // The designer edits tpl in place: every check below reads tpl, not a copy taken from the
        // designer.
        TDesignerFrm d(tpl, source);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Snapshot before any edit, for the undo-to-the-start check.
        const TReportTemplate blank = tpl;
        int master = -1;
        // Finds the index of the master-data band; the check below requires the blank template to
        // have one.
        for (int i = 0; i < tpl.pages[0].bands.size(); ++i)
            if (tpl.pages[0].bands[i].kind == TRptBandKind::MasterData)
                master = i;
        QVERIFY(master >= 0);

        // A dropped field becomes a text on that band.
        d.InsertField(master, QPointF(12, 1), QStringLiteral("[d0.YoukeXinming]"));
        QCOMPARE(tpl.pages[0].bands[master].objects.size(), 1);
        QCOMPARE(tpl.pages[0].bands[master].objects[0].text, QStringLiteral("[d0.YoukeXinming]"));
        // The new object is selected, addressed by band index and object index 0.
        QCOMPARE(d.Selection(), (TDesignSelection{master, 0}));

        // Typing into the text box is one undo step.
        d.memText1->setFocus();
        d.memText1->moveCursor(QTextCursor::End);
        // Two key clicks make a single step, so together with the inserted field the stack holds
        // two entries.
        QTest::keyClicks(d.memText1, QStringLiteral("ab"));
        QCOMPARE(tpl.pages[0].bands[master].objects[0].text, QStringLiteral("[d0.YoukeXinming]ab"));
        QCOMPARE(d.UndoStack()->count(), 2);

        // Keys move by one grid step, Shift resizes.
        const QRectF before = tpl.pages[0].bands[master].objects[0].rect;
        d.PageView1->setFocus();
        // Right adds 1 to x. Shift+Down adds 1 to the height and leaves y alone.
        QTest::keyClick(d.PageView1, Qt::Key_Right);
        QTest::keyClick(d.PageView1, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(tpl.pages[0].bands[master].objects[0].rect,
                 QRectF(before.x() + 1, before.y(), before.width(), before.height() + 1));

        // A mouse drag moves the object on the grid.
        const QPointF start = d.PageView1->ObjectRect(master, 0).center();
        // Scale converts template units to view pixels, so 10.4*s pixels is a 10.4-unit drag.
        // Snapped to the grid it becomes 10, on top of the earlier +1 from the arrow key.
        const double s = d.PageView1->Scale();
        QTest::mousePress(d.PageView1, Qt::LeftButton, {}, start.toPoint());
        QTest::mouseMove(d.PageView1, (start + QPointF(10.4 * s, 0)).toPoint());
        QTest::mouseRelease(d.PageView1, Qt::LeftButton, {}, (start + QPointF(10.4 * s, 0)).toPoint());
        const QRectF moved = tpl.pages[0].bands[master].objects[0].rect;
        QCOMPARE(moved.x(), before.x() + 1 + 10);
        // The snapped position is a whole number.
        QCOMPARE(moved.x(), std::round(moved.x()));

        // Delete removes it; undo all the way gives the blank template, redo all the way back.
        QTest::keyClick(d.PageView1, Qt::Key_Delete);
        QVERIFY(tpl.pages[0].bands[master].objects.isEmpty());
        // Kept to check that redo restores exactly the state from before the undoing.
        const TReportTemplate last = tpl;
        while (d.UndoStack()->canUndo())
            d.actUndo1->trigger();
        QCOMPARE(tpl, blank);
        while (d.UndoStack()->canRedo())
            d.actRedo1->trigger();
        QCOMPARE(tpl, last);

        // Bands: a group header goes before the master band; removing it is undoable.
        d.Select({master, -1});
        // The header takes the master band's index and pushes the master band one slot down.
        d.AddBand(TRptBandKind::GroupHeader);
        QCOMPARE(tpl.pages[0].bands[master].kind, TRptBandKind::GroupHeader);
        d.Select({master, -1});
        // Deleting the header brings the master band back to its old index; undo then puts the
        // header back.
        d.DeleteBand();
        QCOMPARE(tpl.pages[0].bands[master].kind, TRptBandKind::MasterData);
        d.actUndo1->trigger();
        QCOMPARE(tpl.pages[0].bands[master].kind, TRptBandKind::GroupHeader);
    }

    void previewPagesZoomSearchAndExports()
    {
        // 200 rows, enough for more than two pages.
        Rows rows(200);
        TReportData data;
        data.dataSets.insert(QStringLiteral("d0"), &rows.ds);
        data.variables.Add(QStringLiteral("u_Company"), S("澜岳旅行社"));
        // The cursor is moved off the first row to show that the preview leaves it where the
        // caller put it.
        rows.ds.SetRecNo(5);
        TPreviewFrm f(NameList(), data);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.PageCount() > 2);
        QCOMPARE(rows.ds.RecNo(), 5); // the caller's cursor stays

        f.actLast1->trigger();
        QCOMPARE(f.PageIndex(), f.PageCount() - 1);
        // On the last page Next is disabled.
        QVERIFY(!f.actNext1->isEnabled());
        f.actFirst1->trigger();
        QCOMPARE(f.PageIndex(), 0);

        f.SetZoom(TPreviewFrm::Zoom::Percent, 200);
        const double at200 = f.Scale();
        f.SetZoom(TPreviewFrm::Zoom::Percent, 100);
        // Percent zoom is linear: 200 gives exactly twice the scale of 100.
        QCOMPARE(at200, 2 * f.Scale());
        f.SetZoom(TPreviewFrm::Zoom::WholePage);
        const double whole = f.Scale();
        f.SetZoom(TPreviewFrm::Zoom::FitWidth);
        // The page is taller than it is wide, so fitting the width scales at least as much as
        // fitting the whole page.
        QVERIFY(f.Scale() >= whole);

        // Created before the search so that the failed search's message is recorded in it.
        Modal::Script script;
        // The last visitor is on the last page; an unknown text says so.
        QVERIFY(f.Find(S("游客200")));
        // Rows are laid out in order, so the last one falls on the last page, and Find moves
        // there.
        QCOMPARE(f.PageIndex(), f.PageCount() - 1);
        QVERIFY(!f.Find(S("没有的人")));
        QCOMPARE(script.Messages().size(), 1);

        QTemporaryDir dir;
        // The answers are used in order. The PDF name without an extension gets .pdf added. The
        // JPEG name gets a page number per page, giving p_1.jpg for page one. The empty answer
        // cancels the RTF export.
        script.fileAnswers << dir.filePath(QStringLiteral("list")) << dir.filePath(QStringLiteral("p.jpg")) << QString();
        f.actExportPdf1->trigger();
        f.actExportJpeg1->trigger();
        f.actExportRtf1->trigger(); // cancelled
        QFile pdf(dir.filePath(QStringLiteral("list.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with %PDF.
        QVERIFY(pdf.read(5).startsWith("%PDF"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("p_1.jpg"))));
        QCOMPARE(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.rtf")}, QDir::Files), QStringList());

        // Print and page set-up go through the seam; a cancelled print prints nothing,
        // an accepted page set-up lays the pages out again.
        const int portraitPages = f.PageCount();
        // The first handler rejects the print dialog; the second turns the page set-up to
        // landscape and accepts it.
        script.dialogHandlers << [](QDialog *) { return int(QDialog::Rejected); };
        script.dialogHandlers << [](QDialog *d) {
            auto *setup = static_cast<QPageSetupDialog *>(d);
            setup->printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        };
        f.actPrint1->trigger();
        f.actPageSetup1->trigger();
        // The print dialog is the second-to-last dialog shown, and the page set-up is the last.
        QCOMPARE(script.shown[script.shown.size() - 2].dialogClass, QStringLiteral("QPrintDialog"));
        QCOMPARE(f.Template().pages[0].orientation, QPageLayout::Landscape);
        // Landscape pages are shorter, so the same rows need more of them.
        QVERIFY(f.PageCount() > portraitPages);
    }

    void previewOfAnEmptyTemplate()
    {
        // A template with no pages leaves nothing to print or export, and Next cannot leave index
        // 0.
        TPreviewFrm f(TReportTemplate{}, TReportData{});
        QCOMPARE(f.PageCount(), 0);
        QVERIFY(!f.actPrint1->isEnabled());
        QVERIFY(!f.actExportPdf1->isEnabled());
        f.actNext1->trigger();
        QCOMPARE(f.PageIndex(), 0);
    }
};

QTEST_MAIN(TestReportDesign)
#include "test_reportdesign.moc"
