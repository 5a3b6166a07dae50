#pragma once
// The files the result grid exports: a spreadsheet (.xlsx) and an HTML table. Both take
// the captions of the visible columns once and then the display texts of each row, and
// leave no file behind when they fail half-way.
#include "platform/Exceptions.h"
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

// A file that could not be written; the message names the file and the system's reason.
class EExportError : public Exception {
public:
    EExportError(const QString &path, const QString &reason);
};

class TGridExport {
public:
    virtual ~TGridExport() = default;
    virtual void Header(const QStringList &captions) = 0;
    virtual void Row(const QStringList &texts) = 0;
    // Completes the file; raises EExportError when it could not be written.
    virtual void Finish() = 0;
};

// An .xlsx workbook of one sheet: the header in row 1, the data from row 2, every cell
// (and every empty cell of the sheet) in the text format "@".
std::unique_ptr<TGridExport> NewXlsxExport(const QString &path, const QList<int> &pixelWidths);
// An HTML table, one element per line, texts escaped, UTF-8 with its charset declared.
std::unique_ptr<TGridExport> NewHtmlExport(const QString &path);

// Opens an exported file with the desktop's application for it; false when none could.
bool OpenExportedFile(const QString &path);
// Tests replace the desktop's opener (an empty function restores it).
void SetExportOpener(std::function<bool(const QUrl &)> opener);

// A cell's text for an .xlsx sheet: cut to what Excel keeps in a cell, as UTF-8.
QByteArray XlsxCellText(const QString &text);
// Puts a file written beside its target (".part") in the target's place in one step, so a
// failure leaves the old file as it was; a read-only target is the user's and stays.
// Raises EExportError.
void ReplaceExportedFile(const QString &part, const QString &path);

// The name as given, with the extension added when it has none (a save dialog's
// default extension).
QString WithDefaultSuffix(const QString &path, const QString &suffix);
