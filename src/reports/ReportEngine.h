#pragma once
// Lays a template over linked data sets into pages, and draws or exports those pages.
// Knows nothing of widgets or SQL: the caller links data sets by name ("d0", "d1") and
// gives the report variables ("u_Company", ...).
#include "reports/ReportTemplate.h"
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class TDataSet;

// The report variables: names with text values, looked up without regard to case, the
// first of equal names winning. An empty value is kept as one blank; an empty name is
// not added. A name that is not there reads as the name itself.
class TReportVariables {
public:
    void Add(const QString &name, const QString &value);
    std::optional<QString> Find(const QString &name) const;
    QString Value(const QString &name) const;
    const QStringList &Names() const { return m_names; }
    const QStringList &Values() const { return m_values; }
    void Clear();

private:
    QStringList m_names;
    QStringList m_values;
};

// What a report runs over. The data sets stay the caller's; rows are read without
// moving their cursors. A data set that no master band walks is read at its current row.
struct TReportData {
    QHash<QString, TDataSet *> dataSets; // by name ("d0"); templates may spell it in any case
    TReportVariables variables;
    QDateTime printTime;                 // [Date] and [Time]; invalid: now
};

// One object as placed on a prepared page: where, what it reads, and which template
// object it takes its looks from.
struct TPreparedItem {
    int band = -1;   // index of the band in the template page
    int object = -1; // index of the object in the band
    QRectF rect;     // mm from the paper's top-left corner
    QString text;    // expanded text with its line breaks (text and barcode)
    QVariant value;  // the value when the text is one expression giving a number or date
    // The width of a one-line text that is centred or set right, measured once when the
    // page is laid out rather than each time it is drawn; -1 otherwise.
    float lineWidth = -1; // drawing units
};

// One printed band: the template band and where it landed.
struct TPreparedBand {
    int band = -1;     // index in the template page
    double top = 0;    // mm from the paper's top
    double height = 0; // mm, after stretching
    int row = -1;      // the data row of a master band (0-based), else -1
    QList<TPreparedItem> items;
};

struct TPreparedPage {
    int templatePage = 0;  // index into the template's pages
    QList<TPreparedBand> bands;
};

class TPreparedReport {
public:
    TPreparedReport();
    ~TPreparedReport();
    TPreparedReport(const TPreparedReport &) = delete;
    TPreparedReport &operator=(const TPreparedReport &) = delete;
    TPreparedReport(TPreparedReport &&) noexcept;
    TPreparedReport &operator=(TPreparedReport &&) noexcept;

    int PageCount() const;
    // Paper size (after orientation) and page layout of a page, for printers and writers.
    QSizeF PageSize(int index) const;
    QPageLayout PageLayout(int index) const;
    const TPreparedPage &Page(int index) const;
    const TReportTemplate &Template() const;
    const TRptBand &BandOf(int pageIndex, const TPreparedBand &band) const;
    const TRptObject &ObjectOf(int pageIndex, const TPreparedItem &item) const;

    // Draws the page into target (painter coordinates), the paper scaled to fill it
    // (keep target's shape the paper's to avoid distortion). Any painter: widget,
    // printer, PDF writer, image.
    void DrawPage(int index, QPainter &painter, const QRectF &target) const;
    // The page's texts in reading order, one line per text; for search.
    QString PageText(int index) const;

private:
    friend class TReportEngine;
    struct Impl;
    std::unique_ptr<Impl> d;
};

class TReportEngine {
public:
    // Lays the template out over the data. An empty template gives no pages. Raises
    // Exception for faults in the template that make it unprintable.
    static TPreparedReport Prepare(const TReportTemplate &tpl, const TReportData &data);
};

// Exports. Each writes the whole file or raises Exception with the file name and reason;
// nothing half-written is left under the target name.
namespace ReportExport {
void ToPdf(const TPreparedReport &report, const QString &path);
void ToXlsx(const TPreparedReport &report, const QString &path);
void ToRtf(const TPreparedReport &report, const QString &path);
// One JPEG per page at dpi; a one-page report writes path itself, longer ones
// "<name>_1.jpg", "<name>_2.jpg", ... beside it. Gives the files written.
QStringList ToJpeg(const TPreparedReport &report, const QString &path, int dpi = 150);
// Prints the printer's page range (all pages when none is set) at the paper of each page.
void Print(const TPreparedReport &report, QPrinter &printer);
} // namespace ReportExport
