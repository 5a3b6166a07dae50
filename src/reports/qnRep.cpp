/*
 * Carries out the report wrapper's work on the table report. Each load, add, delete, rename and
 * save is one parameterised statement through DbRecordSet or Db, and preview and design both begin
 * by loading the row into the report object. The row's Id travels in the report object's Tag from
 * LoadReport to the designer's open and save commands. Variables are kept as two parallel lists
 * searched by name without regard to case. A scoped helper lowers stay-on-top windows while a
 * design session runs.
 */
#include "reports/qnRep.h"
#include "data/Database.h"
#include "platform/DataSet.h"
#include "platform/Modal.h"
#include "reports/ReportDesigner.h"
#include "reports/ReportObject.h"
#include "reports/ReportPreview.h"
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {
// Turns this file's UTF-8 literals, such as the Chinese captions and the file filter, into
// QString.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Stay-on-top windows would hide the modal designer: they are made normal while it runs
// and restored afterwards, also when it ends with an error.
class TopMostNormaliser {
public:
    // Collects each visible top-level window that carries the stay-on-top flag and clears the
    // flag. show() is called again because changing a widget's window flags hides it in Qt.
    TopMostNormaliser()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
                m_windows << w;
                w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
                w->show();
            }
    }
    // QPointer skips any collected window that was deleted while the designer ran.
    ~TopMostNormaliser()
    {
        for (const QPointer<QWidget> &w : m_windows)
            if (w) {
                w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                w->show();
            }
    }

private:
    QList<QPointer<QWidget>> m_windows;
};
} // namespace

// Declares the two columns that OpenGroup selects, in the same order.
TRepSet::TRepSet()
{
    m_id = AddField(FieldClass::TIntegerField, QStringLiteral("Id"), QStringLiteral("Id"), true, -1);
    m_title = AddField(FieldClass::TWideStringField, QStringLiteral("Title"), S("标题"), true, -1);
}

void TRepSet::OpenGroup(int groupId)
{
    // Only Id and Title are fetched; the template itself stays in the table until LoadReport reads
    // it.
    Open(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
         {DBParam(QStringLiteral("GroupId"), groupId)});
}

QString Fr3FileFilter() { return S("Fr3文件 (*.Fr3 *.fr3);;所有文件 (*)"); }

TRep::TRep() : m_report(std::make_unique<TReportObject>()) {}

TRep::~TRep() { ClearDataSets(); }

int TRep::Tag() const { return m_report->Tag; }

void TRep::AddVariable(const QString &name, const QString &value)
{
    // Names and values are appended in step, so index i of one list belongs to index i of the
    // other. A duplicate name is appended again, and only its first entry is ever found.
    if (name.isEmpty())
        return;
    m_names << name;
    m_values << (value.isEmpty() ? QStringLiteral(" ") : value);
}

bool TRep::ReportGetValue(const QString &varName, QVariant &value) const
{
    // Scans in the order the variables were added. For example, after adding "Name"="A" and then
    // "name"="B", a look-up of "NAME" gives "A".
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(varName, Qt::CaseInsensitive) == 0) {
            value = m_values[i];
            return true;
        }
    return false;
}

QString TRep::UserDataGetValue(const QString &varName) const
{
    QVariant v;
    // An unknown variable "X" yields the text "X".
    return ReportGetValue(varName, v) ? v.toString() : varName;
}

void TRep::AddDataSet(const QString &name, TDataSet *dataSet) { m_links.append({name, dataSet}); }

void TRep::AddDataSets(const QList<TDataSet *> &dataSets)
{
    // Names follow list positions: three data sets become d0, d1 and d2, appended after any links
    // already present. A second call starts again at d0.
    for (qsizetype i = 0; i < dataSets.size(); ++i)
        AddDataSet(QStringLiteral("d%1").arg(i), dataSets[i]);
}

void TRep::ClearDataSets() { m_links.clear(); }

void TRep::LoadReport(int id)
{
    // Clearing first leaves the report object empty, rather than holding the previous template,
    // when the row has no template or does not exist.
    m_report->Clear();
    DbRecordSet.Open(QStringLiteral("select * from report where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    const QByteArray bytes = DbRecordSet.DataSet()->FieldByName(QStringLiteral("Fr3File"))->AsBytes();
    DbRecordSet.Close();
    if (!bytes.isEmpty())
        m_report->LoadFromBytes(bytes);
    // Tag is set even when nothing was loaded, so a later save from the designer writes to this Id
    // and inserts the row if needed.
    m_report->Tag = id;
}

void TRep::AddReport(const QString &title, int groupId)
{
    // The new Id is the current largest plus one; for example, a largest Id of 41 gives 42. The
    // new row has no Fr3File until the designer saves one.
    DbRecordSet.Open(QStringLiteral("select top 1 Id from report order by Id desc"));
    const int id = DbRecordSet.DataSet()->Field(0)->AsInteger() + 1;
    DbRecordSet.Close();
    Db.ExecCommand(QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"),
                   {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("GroupId"), groupId),
                    DBParam(QStringLiteral("Title"), title)});
}

void TRep::DeleteReport(int id)
{
    Db.ExecCommand(QStringLiteral("delete from report where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
}

void TRep::RenameReport(int id, const QString &title)
{
    Db.ExecCommand(QStringLiteral("update report set Title=:Title where Id=:Id"),
                   {DBParam(QStringLiteral("Title"), title), DBParam(QStringLiteral("Id"), id)});
}

void TRep::Preview(int id)
{
    // Preview and Design reload the row on every call, so they show what the table holds now, not
    // an earlier load.
    LoadReport(id);
    ShowReportPreview(*this);
}

void TRep::Design(int id)
{
    LoadReport(id);
    // Declared before the designer call so that the flags stay lowered for the whole modal run and
    // come back when the function returns.
    TopMostNormaliser normal;
    RunReportDesigner(*this);
}

bool TRep::DesignerLoadReport(QWidget *parent)
{
    const int tag = m_report->Tag;
    const QString file = Modal::OpenFileName(parent, S("打开"), QString(), Fr3FileFilter());
    // A cancelled dialog leaves both the report object and Tag untouched.
    if (file.isEmpty())
        return false;
    m_report->LoadFromFile(file);
    m_report->Tag = tag;
    return true;
}

bool TRep::DesignerSaveReport(QWidget *parent, bool saveAs)
{
    // A plain save goes into the table row of Tag. Save-as only writes a file and leaves the table
    // as it was.
    if (!saveAs) {
        SaveReportToDatabase();
        return true;
    }
    QString file = Modal::SaveFileName(parent, S("另存为"), QString(), Fr3FileFilter());
    if (!file.isEmpty()) {
        // A name typed without a suffix gets ".fr3", so "monthly" becomes "monthly.fr3"; a name
        // with any suffix keeps it. A cancelled dialog still answers true.
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".fr3");
        m_report->SaveToFile(file);
    }
    return true;
}

void TRep::SaveReportToDatabase()
{
    QByteArray bytes = m_report->SaveToBytes();
    // The bytes are passed to the command as a read-only stream bound to Fr3File. Both the bytes
    // and the stream live until the function returns, so they outlast either command.
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    const int id = m_report->Tag;
    const QList<TDBParameter> idParam{DBParam(QStringLiteral("Id"), id)};
    // When Open reports no row, the insert writes only Fr3File and Id, so the recreated row has no
    // GrpId and no Title.
    const bool exists = DbRecordSet.Open(QStringLiteral("select 1 from report where Id=:Id"), idParam) > 0;
    DbRecordSet.Close();
    const TxDBParameters blob{{QStringLiteral("Fr3File"), &stream}};
    if (exists)
        Db.ExecCommand(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"), idParam, blob);
    else
        Db.ExecCommand(QStringLiteral("insert into report (Fr3File,Id)values(:Fr3File,:Id)"), idParam, blob);
}
