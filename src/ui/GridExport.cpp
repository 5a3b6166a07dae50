/*
 * Writes the grid exports and provides the file helpers they share. TXlsxExport streams rows
 * through libxlsxwriter in constant-memory mode into path plus ".part". Only Finish moves that
 * file over the target, through ReplaceExportedFile. Its destructor closes any open workbook and
 * removes the part, so an export abandoned or failed midway leaves no part behind. THtmlExport
 * writes through a QSaveFile, which replaces the target only on commit. Callers construct an
 * export, call Header, then Row for each row, then Finish; failures surface as EExportError
 * carrying the system's reason.
 */
#include "ui/GridExport.h"
#include "platform/Exceptions.h"
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace {

// Empty by default, which sends OpenExportedFile to QDesktopServices.
std::function<bool(const QUrl &)> g_opener;

// The system's text for an error number.
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class TXlsxExport : public TGridExport {
public:
    TXlsxExport(const QString &path, const QList<int> &pixelWidths)
        : m_path(path), m_part(path + QStringLiteral(".part"))
    {
        // Rows go out as they come, so a large result needs no more memory than one row.
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        // Cleared so that a stale errno is not reported. When creation fails without setting
        // errno, the fixed text is used instead.
        errno = 0;
        m_book = workbook_new_opt(QFile::encodeName(m_part).constData(), &options);
        if (!m_book)
            throw EExportError(path, errno ? SystemReason(errno) : QStringLiteral("无法创建工作簿"));
        m_sheet = workbook_add_worksheet(m_book, nullptr);
        m_text = workbook_add_format(m_book);
        format_set_num_format_index(m_text, 49); // Excel's own "@"
        const lxw_col_t used = lxw_col_t(pixelWidths.size());
        for (lxw_col_t c = 0; c < used; ++c)
            worksheet_set_column(m_sheet, c, c, std::max(1.0, (pixelWidths[c] - 5) / 7.0), m_text);
        // When the grid already fills every column, no columns are left to set.
        if (used < LXW_COL_MAX)
            worksheet_set_column(m_sheet, used, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, m_text);
    }
    ~TXlsxExport() override
    {
        if (m_book)
            workbook_close(m_book);
        // After a successful Finish the rename has already moved the part, so this finds nothing.
        // Finish sets m_book to null, so the workbook is never closed twice.
        QFile::remove(m_part);
    }

    void Header(const QStringList &captions) override { Row(captions); }
    void Row(const QStringList &texts) override
    {
        // m_row counts the header row too. The check comes before any cell is written, so a
        // rejected row leaves no partial row.
        if (m_row >= LXW_ROW_MAX)
            throw Exception(QStringLiteral("记录太多: Excel 工作表最多容纳 %1 行.").arg(LXW_ROW_MAX));
        for (int c = 0; c < texts.size(); ++c)
            if (const lxw_error e =
                    worksheet_write_string(m_sheet, m_row, lxw_col_t(c), XlsxCellText(texts[c]).constData(), m_text);
                e != LXW_NO_ERROR)
                throw EExportError(m_path, QString::fromUtf8(lxw_strerror(e)));
        ++m_row;
    }
    void Finish() override
    {
        errno = 0;
        const lxw_error closed = workbook_close(m_book);
        // Copied at once, before anything else can change errno. It is used only for a failure to
        // create the file; other errors use the library's own text.
        const int closeErrno = errno;
        // Cleared before any throw, so the destructor does not close the workbook a second time.
        m_book = nullptr;
        if (closed != LXW_NO_ERROR)
            throw EExportError(m_path, closeErrno && closed == LXW_ERROR_CREATING_XLSX_FILE
                                           ? SystemReason(closeErrno)
                                           : QString::fromUtf8(lxw_strerror(closed)));
        // The target is touched only here, after the workbook has been written completely.
        ReplaceExportedFile(m_part, m_path);
    }

private:
    QString m_path;
    QString m_part;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_text = nullptr;
    lxw_row_t m_row = 0;
};

class THtmlExport : public TGridExport {
public:
    explicit THtmlExport(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw EExportError(path, m_file.errorString());
        for (const char *line : {"<html>", "<head>", "<meta charset=\"utf-8\">", "<title></title>", "</head>",
                                 "<body>", "<table>"})
            Line(line);
    }

    void Header(const QStringList &captions) override { Row(captions); }
    void Row(const QStringList &texts) override
    {
        Line("<tr>");
        for (const QString &t : texts)
            Line("<td nowrap>" + t.toHtmlEscaped().toUtf8() + "&nbsp;</td>");
        Line("</tr>");
    }
    void Finish() override
    {
        for (const char *line : {"</table>", "</body>", "</html>"})
            Line(line);
        // Line ignores the results of write; QSaveFile records a failed write and commit then
        // returns false, so one check covers the whole file.
        if (!m_file.commit())
            throw EExportError(m_file.fileName(), m_file.errorString());
    }

private:
    void Line(const QByteArray &text)
    {
        m_file.write(text);
        m_file.write("\r\n", 2);
    }
    QSaveFile m_file;
};

} // namespace

QByteArray XlsxCellText(const QString &text)
{
    constexpr int kMaxCellChars = 32767; // what Excel keeps in a cell
    if (text.size() <= kMaxCellChars)
        return text.toUtf8();
    // Sizes count UTF-16 units. With a 40000-unit text whose unit at index 32766 is a high
    // surrogate, n becomes 32766, so the pair is not split.
    int n = kMaxCellChars;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n).toUtf8();
}

void ReplaceExportedFile(const QString &part, const QString &path)
{
    const QFileInfo target(path);
    // An existing target that is a directory or cannot be written is left alone. The part is
    // removed and EISDIR or EACCES is reported.
    if (target.exists() && (!target.isFile() || !target.isWritable())) {
        QFile::remove(part);
        throw EExportError(path, SystemReason(target.isDir() ? EISDIR : EACCES));
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        // errno is read right after the failed rename, before QFile::remove can change it.
        const int error = errno;
        QFile::remove(part);
        throw EExportError(path, SystemReason(error));
    }
}

EExportError::EExportError(const QString &path, const QString &reason)
    : Exception(QStringLiteral("无法写入文件 \"%1\": %2").arg(QDir::toNativeSeparators(path), reason))
{
}

std::unique_ptr<TGridExport> NewXlsxExport(const QString &path, const QList<int> &pixelWidths)
{
    return std::make_unique<TXlsxExport>(path, pixelWidths);
}

std::unique_ptr<TGridExport> NewHtmlExport(const QString &path)
{
    return std::make_unique<THtmlExport>(path);
}

bool OpenExportedFile(const QString &path)
{
    // Made absolute so that a relative name resolves against the current directory before it
    // becomes a URL.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return g_opener ? g_opener(url) : QDesktopServices::openUrl(url);
}

void SetExportOpener(std::function<bool(const QUrl &)> opener)
{
    g_opener = std::move(opener);
}

QString WithDefaultSuffix(const QString &path, const QString &suffix)
{
    // "report" with "xlsx" gives "report.xlsx"; "report.htm" and an empty name come back
    // unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + suffix;
}
