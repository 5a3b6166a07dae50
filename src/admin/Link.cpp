/*
 * Reads, writes and opens the Tools menu entries stored in the table link. TLink moves one row
 * between its fields and the table through named parameters. RowParams gives the columns that
 * insert and update share. Execute hands the entry to the desktop, either as a web address or as a
 * program or document. TLinkSet opens every row in Id order as soon as it is built and keeps the
 * fields that lists read.
 */
#include "admin/Link.h"
#include "platform/Shell.h"
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// The five columns other than Id, in the insert's order; Update appends Id itself.
QList<TDBParameter> RowParams(const TLink &l)
{
    return {DBParam(QStringLiteral("GroupId"), l.GroupId), DBParam(QStringLiteral("Title"), l.Title),
            DBParam(QStringLiteral("lpFile"), l.lpFile), DBParam(QStringLiteral("lpParameters"), l.lpParameters),
            DBParam(QStringLiteral("Note"), l.Note)};
}

} // namespace

bool TLink::Load(int id)
{
    ScratchCloser closer;
    // Anything but exactly one row, including no row for the Id, returns false and leaves every
    // field as it was.
    if (DbRecordSet.Open(QStringLiteral("select * from link where Id=:Id"), {DBParam(QStringLiteral("Id"), id)}) != 1)
        return false;
    TDataSet *ds = DbRecordSet.DataSet();
    ds->First();
    Id = ds->FieldByName(QStringLiteral("Id"))->AsInteger();
    GroupId = ds->FieldByName(QStringLiteral("GroupId"))->AsInteger();
    Title = ds->FieldByName(QStringLiteral("Title"))->AsString();
    lpFile = ds->FieldByName(QStringLiteral("lpFile"))->AsString();
    lpParameters = ds->FieldByName(QStringLiteral("lpParameters"))->AsString();
    Note = ds->FieldByName(QStringLiteral("Note"))->AsString();
    return true;
}

bool TLink::Insert()
{
    // Id is not among the parameters and is not read back, so this object's Id keeps its value
    // after inserting.
    return Db.ExecSQL(QStringLiteral("insert into link(GroupId,Title,lpFile,lpParameters,[Note])"
                                     "values(:GroupId,:Title,:lpFile,:lpParameters,:Note)"),
                      RowParams(*this)) == 1;
}

bool TLink::Update()
{
    QList<TDBParameter> params = RowParams(*this);
    params << DBParam(QStringLiteral("Id"), Id);
    return Db.ExecSQL(QStringLiteral("update link set GroupId=:GroupId,Title=:Title,lpFile=:lpFile,"
                                     "lpParameters=:lpParameters,[Note]=:Note where Id=:Id"),
                      params) == 1;
}

bool TLink::Delete()
{
    // Only Id picks the row; the other fields need not match what is stored.
    return Db.ExecSQL(QStringLiteral("delete from link where Id=:Id"), {DBParam(QStringLiteral("Id"), Id)}) == 1;
}

void TLink::Execute(QWidget *) const
{
    // The browser's name in any letter case means the desktop's browser, as it did on a
    // system whose file names ignore case.
    if (lpFile.compare(WebLinkFile, Qt::CaseInsensitive) == 0) {
        Shell::OpenUrl(QUrl::fromUserInput(lpParameters.trimmed()));
        return;
    }
    const QFileInfo file(lpFile);
    // An existing file is started only when it is executable. A name that is no file is looked up
    // on PATH: "notepad", for example, is found there even though there is no file of that name in
    // the working directory.
    const QString program = file.isFile() ? (file.isExecutable() ? file.absoluteFilePath() : QString())
                                          : QStandardPaths::findExecutable(lpFile);
    // With no program found, the file is opened with the desktop's handler for it, and
    // lpParameters is not used.
    if (!program.isEmpty())
        Shell::StartDetached(program, QProcess::splitCommand(lpParameters));
    else
        Shell::OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

TLinkSet::TLinkSet()
{
    // Only the Id, title and note fields are kept, for the accessors; lpFile and lpParameters are
    // declared but not kept.
    m_id = AddField(FieldClass::TIntegerField, QStringLiteral("Id"), QStringLiteral("Id"), false, -1);
    m_title = AddField(FieldClass::TWideStringField, QStringLiteral("Title"), QStringLiteral("标题"), true, -1);
    AddField(FieldClass::TWideStringField, QStringLiteral("lpFile"), QStringLiteral("文件"), true, -1);
    AddField(FieldClass::TWideStringField, QStringLiteral("lpParameters"), QStringLiteral("参数"), true, -1);
    m_note = AddField(FieldClass::TWideStringField, QStringLiteral("Note"), QStringLiteral("说明"), true, -1);
    // Opened in the constructor, so a new TLinkSet can be read at once.
    Open(QStringLiteral("select Id,GroupId,Title,lpFile,lpParameters,Note from link order by Id"));
}
