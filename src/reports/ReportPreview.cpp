/*
 * A modal print preview. The constructor builds a toolbar of commands and a scroll area around a
 * page view, then Prepare lays the template and data out into m_prepared. The form's state is the
 * prepared report, the current page, the zoom mode and percentage, and the text last found. Every
 * command changes one of these and calls Refresh, which syncs the toolbar controls with their
 * signals blocked and resizes the view; the view then redraws through DrawPage. Printing and the
 * exporters hand m_prepared to ReportExport, while page setup edits the template and prepares it
 * again.
 */
#include "reports/ReportPreview.h"
#include "app/Pictures.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "reports/ReportObject.h"
#include "reports/ReportWindow.h"
#include "reports/qnRep.h"
#include "ui/Guard.h"
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// Builds QStrings from UTF-8 literals.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }
constexpr int kGap = 12; // pixels of grey round the page

// Fixed zoom steps, stored as item data in the zoom box after its two fit entries.
const QList<int> Percents{25, 50, 75, 100, 150, 200, 300};
} // namespace

// Draws the current page at the form's zoom, with the texts of the last search marked.
class TPreviewPageView : public QWidget {
public:
    explicit TPreviewPageView(TPreviewFrm *form) : QWidget(form), m_form(form)
    {
        setObjectName(QStringLiteral("PageView1"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        setPalette(p);
    }
    // The paper in widget pixels at the current scale, inset by kGap; with no pages the blank
    // paper is 210 × 297 mm.
    QRectF PaperRect() const
    {
        if (m_form->PageCount() == 0)
            return QRectF(kGap, kGap, 210 * m_form->Scale(), 297 * m_form->Scale());
        const QSizeF mm = m_form->m_prepared.PageSize(m_form->m_page);
        return QRectF(kGap, kGap, mm.width() * m_form->Scale(), mm.height() * m_form->Scale());
    }
    void UpdateSize()
    {
        const QRectF r = PaperRect();
        // The scroll area follows the widget's size, so this sets the scroll range.
        resize(int(r.width()) + 2 * kGap, int(r.height()) + 2 * kGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRectF paper = PaperRect();
        // A darker copy offset by 3 px is the shadow.
        p.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(paper, Qt::white);
        if (m_form->PageCount() == 0)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        m_form->m_prepared.DrawPage(m_form->m_page, p, paper);
        // Every item on the page whose text contains the found text, in any case, is outlined,
        // whatever its kind. Find's page search, by contrast, reads only text objects through
        // PageText.
        const QString &found = m_form->m_found;
        if (found.isEmpty())
            return;
        const double s = m_form->Scale();
        for (const TPreparedBand &band : m_form->m_prepared.Page(m_form->m_page).bands)
            for (const TPreparedItem &item : band.items)
                if (item.text.contains(found, Qt::CaseInsensitive)) {
                    // Item rects are in millimetres, and s is pixels per millimetre.
                    const QRectF r(paper.left() + item.rect.left() * s, paper.top() + item.rect.top() * s,
                                   item.rect.width() * s, item.rect.height() * s);
                    p.fillRect(r, QColor(255, 200, 0, 90));
                    p.setPen(QPen(QColor(230, 120, 0), 1));
                    p.drawRect(r);
                }
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // Without Ctrl the event passes on, so the scroll area scrolls as usual.
        if (!(event->modifiers() & Qt::ControlModifier)) {
            event->ignore();
            return;
        }
        // The current scale as a percentage of real size, so zooming carries on from what a fit
        // mode shows. At 96 dpi real size is 3.78 px/mm, a scale of 4.5 reads as 119 %, and one
        // notch up sets 144 %.
        const int current = qRound(m_form->Scale() / (logicalDpiX() / 25.4) * 100);
        const int step = event->angleDelta().y() > 0 ? 25 : -25;
        m_form->SetZoom(TPreviewFrm::Zoom::Percent, std::clamp(current + step, 10, 400));
    }

private:
    TPreviewFrm *m_form;
};

TPreviewFrm::TPreviewFrm(const TReportTemplate &tpl, const TReportData &data, QWidget *parent)
    : TaFrm(parent), m_tpl(tpl), m_data(data)
{
    setObjectName(QStringLiteral("PreviewFrm"));
    setWindowTitle(S("预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = ReportWindow::MakeToolBar(this);
    layout->addWidget(ToolBar1);

    using namespace ReportWindow;
    actPrint1 = Command(this, "actPrint1", S("打印"), {"印", Blue}, QKeySequence::Print, [this] { PrintReport(); });
    actPageSetup1 = Command(this, "actPageSetup1", S("页面设置"), {"页", Grey}, {}, [this] { PageSetup(); });
    actExportPdf1 = Command(this, "actExportPdf1", S("PDF 文件..."), {"P", Red}, {}, [this] { ExportPdf(); });
    actExportXlsx1 = Command(this, "actExportXlsx1", S("Excel 表格 (XLSX)..."), {"X", Green}, {},
                             [this] { ExportXlsx(); });
    actExportRtf1 = Command(this, "actExportRtf1", S("RTF 文档..."), {"R", Blue}, {}, [this] { ExportRtf(); });
    actExportJpeg1 = Command(this, "actExportJpeg1", S("JPEG 图片..."), {"J", Grey}, {}, [this] { ExportJpeg(); });
    actFirst1 = Command(this, "actFirst1", S("首页"), {"⇤", Blue}, QKeySequence(Qt::CTRL | Qt::Key_Home),
                        [this] { GoToPage(0); });
    actPrior1 = Command(this, "actPrior1", S("上页"), {"←", Blue}, {}, [this] { GoToPage(m_page - 1); });
    actNext1 = Command(this, "actNext1", S("下页"), {"→", Blue}, {}, [this] { GoToPage(m_page + 1); });
    actLast1 = Command(this, "actLast1", S("末页"), {"⇥", Blue}, QKeySequence(Qt::CTRL | Qt::Key_End),
                       [this] { GoToPage(PageCount() - 1); });
    actFind1 = Command(this, "actFind1", S("查找"), {"查", Blue}, QKeySequence::FindNext,
                       [this] { Find(edtFind1->text()); });
    actClose1 = Command(this, "actClose1", S("关闭"), {"退", Red}, {}, [this] { reject(); });

    ToolBar1->addAction(actPrint1);
    ToolBar1->addAction(actPageSetup1);
    DropDown(ToolBar1, "tbExport1", S("导出"), {"导", Green}, &tbExport1)
        ->addActions({actExportPdf1, actExportXlsx1, actExportRtf1, actExportJpeg1});
    ToolBar1->addSeparator();

    cbZoom1 = new QComboBox(ToolBar1);
    cbZoom1->setObjectName(QStringLiteral("cbZoom1"));
    cbZoom1->addItem(S("页宽"));
    cbZoom1->addItem(S("整页"));
    for (int p : Percents)
        cbZoom1->addItem(QStringLiteral("%1%").arg(p), p);
    cbZoom1->setToolTip(S("缩放"));
    // Indexes 0 and 1 are the fit modes; later entries carry their percent as item data.
    connect(cbZoom1, &QComboBox::activated, this, Guard(this, [this](int index) {
                if (index == 0)
                    SetZoom(Zoom::FitWidth);
                else if (index == 1)
                    SetZoom(Zoom::WholePage);
                else
                    SetZoom(Zoom::Percent, cbZoom1->itemData(index).toInt());
            }));
    ToolBar1->addWidget(cbZoom1);
    ToolBar1->addSeparator();
    ToolBar1->addAction(actFirst1);
    ToolBar1->addAction(actPrior1);
    edtPage1 = new QSpinBox(ToolBar1);
    edtPage1->setObjectName(QStringLiteral("edtPage1"));
    // Without keyboard tracking, valueChanged comes only when the typed number is committed, not
    // on each keystroke.
    edtPage1->setKeyboardTracking(false);
    // The box counts pages from 1.
    connect(edtPage1, &QSpinBox::valueChanged, this, Guard(this, [this](int v) { GoToPage(v - 1); }));
    ToolBar1->addWidget(edtPage1);
    lblPages1 = new QLabel(ToolBar1);
    lblPages1->setObjectName(QStringLiteral("lblPages1"));
    lblPages1->setContentsMargins(4, 0, 4, 0);
    ToolBar1->addWidget(lblPages1);
    ToolBar1->addAction(actNext1);
    ToolBar1->addAction(actLast1);
    ToolBar1->addSeparator();
    edtFind1 = new QLineEdit(ToolBar1);
    edtFind1->setObjectName(QStringLiteral("edtFind1"));
    edtFind1->setPlaceholderText(S("查找文字"));
    edtFind1->setMaximumWidth(160);
    connect(edtFind1, &QLineEdit::returnPressed, this, Guard(this, [this] { Find(edtFind1->text()); }));
    ToolBar1->addWidget(edtFind1);
    ToolBar1->addAction(actFind1);
    ToolBar1->addSeparator();
    ToolBar1->addAction(actClose1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    m_view = new TPreviewPageView(this);
    ScrollBox1->setWidget(m_view);
    layout->addWidget(ScrollBox1, 1);

    // Prepare runs last, since its Refresh reads the widgets created above.
    ReportWindow::FitScreen(this, 1000, 90, QSize(1000, 700));
    Prepare();
}

TPreviewFrm::~TPreviewFrm() = default;

void TPreviewFrm::Prepare()
{
    m_prepared = TReportEngine::Prepare(m_tpl, m_data);
    // A new layout may have fewer pages, as after page setup, so the page is clamped, to 0 when
    // there are none.
    m_page = std::clamp(m_page, 0, std::max(0, PageCount() - 1));
    Refresh();
}

void TPreviewFrm::Refresh()
{
    const int count = PageCount();
    {
        // Blocking the spin box keeps setValue from firing valueChanged and calling GoToPage back.
        const QSignalBlocker block(edtPage1);
        // With no pages, the range and the value are both 0.
        edtPage1->setRange(count == 0 ? 0 : 1, std::max(count, 0));
        edtPage1->setValue(count == 0 ? 0 : m_page + 1);
    }
    lblPages1->setText(QStringLiteral("/ %1").arg(count));
    actFirst1->setEnabled(m_page > 0);
    actPrior1->setEnabled(m_page > 0);
    actNext1->setEnabled(m_page < count - 1);
    actLast1->setEnabled(m_page < count - 1);
    for (QAction *a : {actPrint1, actExportPdf1, actExportXlsx1, actExportRtf1, actExportJpeg1})
        a->setEnabled(count > 0);
    {
        const QSignalBlocker block(cbZoom1);
        if (m_zoomMode == Zoom::FitWidth)
            cbZoom1->setCurrentIndex(0);
        else if (m_zoomMode == Zoom::WholePage)
            cbZoom1->setCurrentIndex(1);
        else {
            // A wheel zoom between the listed steps shows its percentage as the placeholder.
            cbZoom1->setPlaceholderText(QStringLiteral("%1%").arg(m_percent));
            // A percent not in the list finds -1, which leaves the box with no current item, so
            // the placeholder text shows.
            cbZoom1->setCurrentIndex(cbZoom1->findData(m_percent));
        }
    }
    m_view->UpdateSize();
}

double TPreviewFrm::Scale() const
{
    const double real = logicalDpiX() / 25.4;
    const QSizeF mm = PageCount() > 0 ? m_prepared.PageSize(m_page) : QSizeF(210, 297);
    // The room for the page is the viewport less the grey gap on both sides and, across, a
    // vertical scroll bar's width whether one shows or not.
    const QSize room = ScrollBox1->maximumViewportSize() - QSize(2 * kGap + ScrollBox1->verticalScrollBar()->sizeHint().width(), 2 * kGap);
    switch (m_zoomMode) {
    // Fit modes give pixels per millimetre directly, at least 0.5: 800 px of room across 210 mm
    // gives about 3.81.
    case Zoom::FitWidth: return std::max(0.5, room.width() / mm.width());
    case Zoom::WholePage: return std::max(0.5, std::min(room.width() / mm.width(), (room.height() + 0.0) / mm.height()));
    case Zoom::Percent: break;
    }
    // Percent zoom is relative to real size at the screen's logical DPI.
    return real * m_percent / 100.0;
}

void TPreviewFrm::SetZoom(Zoom mode, int percent)
{
    m_zoomMode = mode;
    m_percent = percent;
    Refresh();
}

void TPreviewFrm::GoToPage(int index)
{
    if (PageCount() == 0)
        return;
    // Out-of-range requests from the prior and next commands stop at the first or last page.
    m_page = std::clamp(index, 0, PageCount() - 1);
    Refresh();
    // A new page shows from its top.
    ScrollBox1->verticalScrollBar()->setValue(0);
}

bool TPreviewFrm::Find(const QString &text)
{
    if (text.isEmpty())
        return false;
    const int count = PageCount();
    // Searching again for the same text starts on the next page, and a new text starts on the
    // current one. n runs up to count, so the search wraps round: on page 1 of 3, a repeat checks
    // pages 2, 0 and 1.
    const bool repeat = text.compare(m_found, Qt::CaseInsensitive) == 0;
    for (int n = repeat ? 1 : 0; n <= count; ++n) {
        const int page = count == 0 ? 0 : (m_page + n) % count;
        if (count > 0 && m_prepared.PageText(page).contains(text, Qt::CaseInsensitive)) {
            m_found = text;
            GoToPage(page);
            return true;
        }
    }
    // Clearing the found text and repainting removes the old highlights.
    m_found.clear();
    m_view->update();
    ShowInfo(S("没有找到\"%1\".").arg(text));
    return false;
}

void TPreviewFrm::PrintReport()
{
    if (PageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The printer starts with the first page's layout.
    printer.setPageLayout(m_prepared.PageLayout(0));
    printer.setDocName(m_tpl.title.isEmpty() ? S("报表") : m_tpl.title);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setMinMax(1, PageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (Modal::Exec(&dialog) != QDialog::Accepted)
        return;
    // A current-page print becomes a one-page range, converted to 1-based numbering.
    if (printer.printRange() == QPrinter::CurrentPage)
        printer.setFromTo(m_page + 1, m_page + 1);
    ReportExport::Print(m_prepared, printer);
}

void TPreviewFrm::PageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_tpl.pages.isEmpty() ? QPageLayout() : m_tpl.pages.first().Layout());
    QPageSetupDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog1"));
    if (Modal::Exec(&dialog) != QDialog::Accepted)
        return;
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The chosen paper, orientation and margins go to every template page; a custom paper is kept
    // as its size in millimetres.
    for (TRptPage &page : m_tpl.pages) {
        const QPageSize size = layout.pageSize();
        if (size.id() == QPageSize::Custom) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            page.paper = QPageSize::Custom;
            page.width = mm.width();
            page.height = mm.height();
        } else {
            page.SetPaper(size.id());
        }
        page.orientation = layout.orientation();
        page.margins = margins;
    }
    // The template has changed, so the layout is rebuilt.
    Prepare();
}

QString TPreviewFrm::AskExportFile(const QString &caption, const QString &filter, const QString &suffix)
{
    if (PageCount() == 0)
        return {};
    const QString base = m_tpl.title.isEmpty() ? S("报表") : m_tpl.title;
    QString file = Modal::SaveFileName(this, caption, base + u'.' + suffix, filter);
    // A name typed without an extension gets the default one; a name with any extension is kept as
    // it is.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += u'.' + suffix;
    return file;
}

void TPreviewFrm::ExportPdf()
{
    const QString file = AskExportFile(S("导出为 PDF"), S("PDF 文件 (*.pdf)"), QStringLiteral("pdf"));
    // Nothing is written when there are no pages or the dialog is cancelled.
    if (!file.isEmpty())
        ReportExport::ToPdf(m_prepared, file);
}

void TPreviewFrm::ExportXlsx()
{
    const QString file = AskExportFile(S("导出为 Excel 表格"), S("Excel 表格 (*.xlsx)"), QStringLiteral("xlsx"));
    if (!file.isEmpty())
        ReportExport::ToXlsx(m_prepared, file);
}

void TPreviewFrm::ExportRtf()
{
    const QString file = AskExportFile(S("导出为 RTF 文档"), S("RTF 文档 (*.rtf)"), QStringLiteral("rtf"));
    if (!file.isEmpty())
        ReportExport::ToRtf(m_prepared, file);
}

void TPreviewFrm::ExportJpeg()
{
    const QString file = AskExportFile(S("导出为 JPEG 图片"), S("JPEG 图片 (*.jpg *.jpeg)"), QStringLiteral("jpg"));
    if (!file.isEmpty())
        ReportExport::ToJpeg(m_prepared, file);
}

void TPreviewFrm::resizeEvent(QResizeEvent *event)
{
    TaFrm::resizeEvent(event);
    // Fit zooms depend on the viewport's size, so only they need resizing here.
    if (m_zoomMode != Zoom::Percent)
        m_view->UpdateSize();
}

void TPreviewFrm::keyPressEvent(QKeyEvent *event)
{
    // Page Up and Page Down turn pages unless the find box or the page box has focus, where those
    // keys keep their own use.
    if (!edtFind1->hasFocus() && !edtPage1->hasFocus()) {
        switch (event->key()) {
        case Qt::Key_PageDown: Guarded(this, [this] { GoToPage(m_page + 1); }); return;
        case Qt::Key_PageUp: Guarded(this, [this] { GoToPage(m_page - 1); }); return;
        default: break;
        }
    }
    TaFrm::keyPressEvent(event);
}

void ShowReportPreview(TRep &rep)
{
    TReportData data;
    // Data sets go in by name; variable names are paired with their values by index.
    for (const auto &[name, dataSet] : rep.DataSets())
        data.dataSets.insert(name, dataSet);
    for (qsizetype i = 0; i < rep.VariableNames().size(); ++i)
        data.variables.Add(rep.VariableNames()[i], rep.VariableValues()[i]);
    // The form is shown modally and lives on the stack until it is closed.
    TPreviewFrm form(rep.Report().Template, data);
    Modal::Exec(&form);
}
