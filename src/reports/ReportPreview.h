#pragma once
// The modal preview: the pages of a report laid over its data, with zoom, page
// navigation, text search, printing through the system's print dialog, page set-up and
// the exports (PDF, XLSX, RTF, JPEG). It holds its own copy of the template, so page
// set-up changes only what is previewed and printed now, never the stored template.
#include "reports/ReportEngine.h"
#include "ui/a.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;
class TRep;
class TPreviewPageView;

class TPreviewFrm : public TaFrm {
    Q_OBJECT
public:
    enum class Zoom { FitWidth, WholePage, Percent };

    TPreviewFrm(const TReportTemplate &tpl, const TReportData &data, QWidget *parent = nullptr);
    ~TPreviewFrm() override;

    const TPreparedReport &Prepared() const { return m_prepared; }
    const TReportTemplate &Template() const { return m_tpl; }
    int PageCount() const { return m_prepared.PageCount(); }
    int PageIndex() const { return m_page; }
    void GoToPage(int index);

    // Zoom: fit width, whole page or a percentage of the real size.
    void SetZoom(Zoom mode, int percent = 100);
    Zoom ZoomMode() const { return m_zoomMode; }
    // Pixels per millimetre at the current zoom.
    double Scale() const;

    // Finds the text from the current page on (from the next one when repeating the last
    // search), going round to the first page; false, after saying so, when no page has it.
    bool Find(const QString &text);
    const QString &FoundText() const { return m_found; }

    void PrintReport();
    void PageSetup();
    // The exports ask for a file through the modal seam.
    void ExportPdf();
    void ExportXlsx();
    void ExportRtf();
    void ExportJpeg();

    QToolBar *ToolBar1;
    QAction *actPrint1;
    QAction *actPageSetup1;
    QToolButton *tbExport1;
    QAction *actExportPdf1;
    QAction *actExportXlsx1;
    QAction *actExportRtf1;
    QAction *actExportJpeg1;
    QComboBox *cbZoom1;
    QAction *actFirst1;
    QAction *actPrior1;
    QAction *actNext1;
    QAction *actLast1;
    QSpinBox *edtPage1;
    QLabel *lblPages1;
    QLineEdit *edtFind1;
    QAction *actFind1;
    QAction *actClose1;
    QScrollArea *ScrollBox1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Prepare();
    void Refresh();
    // Asks for the export's file name; empty when cancelled.
    QString AskExportFile(const QString &caption, const QString &filter, const QString &suffix);

    TReportTemplate m_tpl;
    TReportData m_data;
    TPreparedReport m_prepared;
    TPreviewPageView *m_view;
    int m_page = 0;
    Zoom m_zoomMode = Zoom::FitWidth;
    int m_percent = 100;
    QString m_found;
    friend class TPreviewPageView;
};

// The preview of the wrapper's loaded template over its links and variables.
void ShowReportPreview(TRep &rep);
