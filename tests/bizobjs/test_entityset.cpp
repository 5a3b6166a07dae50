// The operations of the query sets on both engines: saving (insert and update, Id
// allocation, the route's transaction), deleting, stepping, seeking and distinct lists.
#include "Fixture.h"
#include "TestDb.h"
#include "bizobjs/bizobjs.h"
#include "bizobjs/KindSql.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include <QtTest>
#include <functional>

namespace {

// Builds a date-time value through MakeDateTime; hour and minute default to 0, so At(2013, 2, 6)
// is midnight of that day.
QVariant At(int y, int m, int d, int h = 0, int mi = 0)
{
    return MakeDateTime(QDate(y, m, d), QTime(h, mi));
}

// A record as text, member by member, for readable comparisons.
template <class R>
QString Text(const KindDef &k, const R &r)
{
    // Walks the kind's record description and reads each member through its address function,
    // casting by the declared member type, so two records compare as "Id=5 MingCheng=… TianShu=2"
    // strings and a failure shows which member differs. The const_cast is needed only because
    // address takes a non-const pointer; the member is only read.
    QStringList parts;
    for (const RecordMember &m : k.record) {
        const void *p = m.address(const_cast<R *>(&r));
        QString v;
        // Every Var member is shown as a full date-time or "(null)", so this printing suits only
        // Var members that hold dates; a type not listed here leaves the value empty but still
        // prints "name=".
        switch (m.type) {
        case MemberType::Int: v = QString::number(*static_cast<const int *>(p)); break;
        case MemberType::Str: v = *static_cast<const QString *>(p); break;
        case MemberType::Float: v = QString::number(*static_cast<const double *>(p)); break;
        case MemberType::Var: {
            const QVariant &x = *static_cast<const QVariant *>(p);
            v = x.isNull() ? QStringLiteral("(null)") : FullDateTimeToStr(x.toDateTime());
        }
        }
        parts << QLatin1String(m.name) + u'=' + v;
    }
    return parts.join(u' ');
}

// The record with that Id as a new search reads it from the table.
template <class TSet, class TWhere, class R>
R Stored(int id)
{
    // A fresh criteria and a fresh set are used so the read ignores any result the caller holds
    // open; when no row has that Id the default-constructed R comes back, and comparisons then
    // fail against the defaults.
    TWhere where;
    where.IdFld()->SetValue(id);
    TSet set;
    set.Search(where);
    R r;
    if (!set.Query()->IsEmpty())
        set.GetCurrent(r);
    return r;
}

// Inserts r through an open result of the whole table, then updates it with change:
// the new Id is the largest plus 1, and the table and the result hold what R holds.
template <class TSet, class TWhere, class R>
void InsertThenUpdate(R r, std::type_identity_t<void (*)(R &)> change)
{
    // The expected Id is the row count plus 1, which equals the largest Id plus 1 only while the
    // table's Ids run 1..n without gaps, as the fixture tables must for this check to hold.
    const KindDef &k = TSet().Kind();
    const int next = Fixture::Count(QLatin1String(k.table)) + 1;
    TWhere where;
    TSet set;
    set.Search(where);
    const int rows = set.Query()->RecordCount();
    // Id 0 makes SaveRecord insert; a positive Id, as in the second save below, makes it update
    // the row with that Id.
    r.Id = 0;
    QVERIFY(set.SaveRecord(r));
    QCOMPARE(r.Id, next);
    QCOMPARE(set.Query()->RecordCount(), rows + 1);
    // The text comparison gives a readable difference on failure; the == check then uses the
    // record's own equality. The extra parentheses keep the template's commas from splitting the
    // macro arguments.
    QCOMPARE(Text(k, (Stored<TSet, TWhere, R>(r.Id))), Text(k, r));
    QVERIFY((Stored<TSet, TWhere, R>(r.Id)) == r);

    // The copy taken before saving shows the update leaves r's values as they were, and the
    // unchanged row count shows it was an update, not a second insert.
    change(r);
    const R changed = r;
    QVERIFY(set.SaveRecord(r));
    QCOMPARE(Text(k, r), Text(k, changed));
    QCOMPARE(set.Query()->RecordCount(), rows + 1);
    QCOMPARE(Text(k, (Stored<TSet, TWhere, R>(r.Id))), Text(k, r));
    // The open result's current row must hold the updated values too, not only the table.
    R current;
    set.GetCurrent(current);
    QCOMPARE(Text(k, current), Text(k, r));
}

// Reads the first column of the first row through the shared DbRecordSet and closes it again, so
// the next call can open a new statement; it bypasses the record-to-column mapping the sets use.
QString Column(const QString &sql)
{
    DbRecordSet.Open(sql);
    const QString v = DbRecordSet.DataSet()->Field(0)->AsString();
    DbRecordSet.Close();
    return v;
}

// Returns the message of an Exception thrown by f; other exception types pass through. "(no
// error)" on a normal return makes a comparison with an expected message fail with readable text.
QString Message(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// The Id is left at its default for the caller to set; the schedule holds a CRLF line break so a
// save and load round trip shows line breaks survive.
RXianLu Route(const QString &name)
{
    RXianLu r;
    r.Quyv = QStringLiteral("华北");
    r.ShiFaDi = QStringLiteral("天津");
    r.MingCheng = name;
    r.TianShu = 2;
    r.ChengRenJia = 800;
    r.RiCheng = QStringLiteral("第一天\r\n第二天");
    return r;
}

// The Id Seek finds, 0 when it finds none; a record not found stays as it was.
template <class TSet, class R>
int SeekId(int id, int direction)
{
    // -7 is a sentinel no stored row has: a successful Seek returns the found Id, a failed one
    // that left r alone returns 0, and a failed one that wrote r returns -1, which no seek_data
    // row expects, so such a Seek fails the test.
    R r;
    r.Id = -7;
    if (TSet::Seek(id, direction, r))
        return r.Id;
    return r.Id == -7 ? 0 : -1;
}

QStringList Entries(const QString &list)
{
    // The lists are CRLF-terminated entries, so splitting leaves one empty trailing piece to drop;
    // sorting removes the database's order from the comparison. An empty string does not end in
    // CRLF and becomes "(unterminated)", which is why the empty-table case below compares the raw
    // string instead.
    QStringList e = list.split(QStringLiteral("\r\n"));
    if (!list.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("(unterminated)")};
    e.removeLast();
    e.sort();
    return e;
}

} // namespace

// Qt runs init before every test function, so each test starts from a freshly built database
// loaded with the fixture rows and never sees another test's writes.
class TestEntitySet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TestDb::Fresh(false);
        Fixture::Load();
    }

    void insertThenUpdate()
    {
        // The update clears a text member and changes another, so an empty string must be written
        // back and read back as empty.
        InsertThenUpdate<TCanYinSet, TCanYinWhere>(RCanYin{0, "楼外楼", "杭州", "孤山路30号", "王经理", "0571-1", "杭帮菜"},
                                                   [](RCanYin &r) { r.ShuoMing.clear(); r.DianHua = "0571-2"; });
        // Dates, empty ones stored as NULL.
        InsertThenUpdate<TTuanDuiSet, TTuanDuiWhere>(
            RTuanDui{0, "三亚五日游", "华南", "SY-009", "B", "豪华", At(2013, 2, 1, 7, 30), QVariant(), 2, "中级", 30, "李四", ""},
            [](RTuanDui &r) { r.ChuTuanShiJian = QVariant(); r.HuiTuanShiJian = At(2013, 2, 6); r.ZhuiDaRenShu = 0; });
        // Sign-ups carry the group's values, and amounts as doubles.
        InsertThenUpdate<TBaomingSet, TBaomingWhere>(
            RBaoming{0, 2, "SY-002", "三亚五日游", At(2013, 1, 19, 8), At(2013, 1, 15), "郑六", "139", "女", "护照",
                     "E7", "成人", QVariant(), "", "", "张三", "网络", 1999.5, 0.25, "备注"},
            [](RBaoming &r) { r.ChushengRiqi = At(1999, 9, 9); r.YingJiaoKuan = 0; });
        // The birthday set on insert is cleared on update, so the update must write NULL over a
        // stored date.
        InsertThenUpdate<TGeRenKeHuSet, TGeRenKeHuWhere>(
            RGeRenKeHu{0, "周敏", "苏州", "", "女", "", "", At(1988, 8, 8), "", "", "本科", "", "", "", "", "长备注"},
            [](RGeRenKeHu &r) { r.ShengRi = QVariant(); });
        // The record holds the company size and the contact details the other way round.
        InsertThenUpdate<TDanWeiKeHuSet, TDanWeiKeHuWhere>(
            RDanWeiKeHu{0, "新公司", "宁波", "", "", "规模50人", "电话123", "", "", "", "", "", ""},
            [](RDanWeiKeHu &r) { std::swap(r.QiYeGuiMo, r.LianXiFangShi); });
        // Row 4 is the one just inserted and swapped; reading the column directly checks which
        // column the record member lands in, which the record round trip alone could not show.
        QCOMPARE(Column(QStringLiteral("select QiYeGuiMo from danweikehu where Id=4")), QStringLiteral("电话123"));
        // The cabin class travels in the column the statements spell Denji.
        InsertThenUpdate<TLunChuanSet, TLunChuanWhere>(
            RLunChuan{0, "江汉号", "武汉", "九江", At(1899, 12, 30, 6), QVariant(), "一等舱", ""},
            [](RLunChuan &r) { r.DenJi = "特等舱"; r.DiDaShiJian = At(1899, 12, 30, 18, 45); });
        // As above, the raw column read checks the cabin class after the update reached the table.
        QCOMPARE(Column(QStringLiteral("select Denji from lunchuan where Id=4")), QStringLiteral("特等舱"));
        // The update sets a count to 0, which must be stored as 0 and not dropped.
        InsertThenUpdate<THuoCheSet, THuoCheWhere>(
            RHuoChe{0, "Z1", "北京", "上海", "1400公里", 1, At(1899, 12, 30, 19), At(1899, 12, 30, 7), "有", ""},
            [](RHuoChe &r) { r.GuoYeShu = 0; });
    }

    void firstIdAndIdReuse()
    {
        // Emptying the table makes the row count 0, so the first insert must take Id 1.
        Db.ExecSQL(QStringLiteral("delete from qianzheng"));
        TQianZhengWhere where;
        TQianZhengSet set;
        set.Search(where);
        RQianZheng r{0, "签证中心"};
        QVERIFY(set.SaveRecord(r));
        QCOMPARE(r.Id, 1);
        r = {0, "第二"};
        QVERIFY(set.SaveRecord(r));
        QCOMPARE(r.Id, 2);
        // Deleting the highest row frees its Id for the next insert.
        QVERIFY(set.Query()->Locate(QStringLiteral("Id"), 2));
        QVERIFY(set.DeleteCurrentRecord());
        r = {0, "第三"};
        QVERIFY(set.SaveRecord(r));
        QCOMPARE(r.Id, 2);
        // The open result holds the reinserted row under Id 2, next to row 1.
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2"));
    }

    // The timetables' edit panel writes the row it edits; the row then holds its new Id.
    void saveCurrent()
    {
        // Append opens a new row in the result, SetCurrent fills it from the record, and
        // SaveCurrent writes it to the table and puts the new Id, 4 after three fixture rows, into
        // the row; PostEdit then posts that row so the result lists it.
        TQiCheWhere where;
        TQiCheSet set;
        set.Search(where);
        set.Query()->Append();
        set.SetCurrent(RQiChe{0, "宁波", "舟山"});
        QVERIFY(set.SaveCurrent());
        QCOMPARE(set.Query()->FieldByName(QStringLiteral("Id"))->AsInteger(), 4);
        set.PostEdit();
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2,3,4"));
        QCOMPARE(Column(QStringLiteral("select DiDaZhan from qiche where Id=4")), QStringLiteral("舟山"));
        // Nothing to write without a current row.
        where.IdFld()->SetValue(99);
        set.Search(where);
        QVERIFY(!set.SaveCurrent());
        QCOMPARE(Fixture::Count(QStringLiteral("qiche")), 4);
    }

    void saveOfRecordOutsideTheResult()
    {
        // The result holds only the Shanghai hotels, Id 2, while record 1 is read straight from
        // the table, so its Id is not in the result.
        TJiuDianWhere where;
        where.ChengShiFld()->SetValue(QStringLiteral("上海"));
        TJiuDianSet set;
        set.Search(where);
        Modal::Script script;
        RJiuDian r = Stored<TJiuDianSet, TJiuDianWhere, RJiuDian>(1);
        const RJiuDian before = r;
        r.DenJi = QStringLiteral("五星");
        // The save is refused with one message naming the Id it could not locate; neither the
        // table row nor the result changes, and the result is left browsing, not editing.
        QVERIFY(!set.SaveRecord(r));
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n没有定位到1\t")});
        QVERIFY((Stored<TJiuDianSet, TJiuDianWhere, RJiuDian>(1)) == before);
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("2"));
        QCOMPARE(set.Query()->State(), DataSetState::dsBrowse);
    }

    void saveWithNegativeId()
    {
        TGuoWuWhere where;
        TGuoWuSet set;
        set.Search(where);
        Modal::Script script;
        // A negative Id is refused without any message, and neither the table nor the result gains
        // a row.
        RGuoWu r{-5, "负数"};
        QVERIFY(!set.SaveRecord(r));
        QCOMPARE(script.Messages(), QStringList());
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2,3"));
        QCOMPARE(Fixture::Count(QStringLiteral("guowu")), 3);
    }

    void saveWithoutSearchFails()
    {
        TTouSuSet set;
        RTouSu r{0, "无结果"};
        // A set never searched has no open result; SaveRecord throws the closed data set message
        // instead of returning false, and nothing reaches the table.
        QCOMPARE(Message([&] { set.SaveRecord(r); }), ClosedDataSetMessage());
        QCOMPARE(Fixture::Count(QStringLiteral("tousu")), 3);
    }

    // A failed statement leaves the result as it was: no half-edited row that the next
    // move would post.
    void failedSaveLeavesTheResult()
    {
        TDaoYouWhere where;
        TDaoYouSet set;
        set.Search(where);
        // The column is dropped after the search, so the open result still has it while the insert
        // statement fails; the error message ends with that statement's text.
        Db.ExecSQL(QStringLiteral("alter table daoyou drop column ShuoMing"));
        RDaoYou r{0, "导游公司"};
        QVERIFY(Message([&] { set.SaveRecord(r); }).endsWith(QStringLiteral("\r\n") + KindSql::Insert(DaoYouKind)));
        QCOMPARE(set.Query()->State(), DataSetState::dsBrowse);
        set.Query()->First();
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2,3"));
        // Id stays 0, so an Id taken for the failed insert does not reach the record.
        QCOMPARE(r.Id, 0);
    }

    void routeSave()
    {
        RXianLu r = Route(QStringLiteral("天津二日游"));
        // Save is static and needs no open result; 5 follows from the four fixture routes counted
        // below.
        QVERIFY(TXianLuSet::Save(r));
        QCOMPARE(r.Id, 5);
        RXianLu back;
        QVERIFY(TXianLuSet::Load(5, back));
        QCOMPARE(Text(XianLuKind, back), Text(XianLuKind, r));
        r.MingCheng = QStringLiteral("天津三日游");
        // An emptied text member must load back equal, checked with the record's == below.
        r.ShiShu.clear();
        QVERIFY(TXianLuSet::Save(r));
        QCOMPARE(r.Id, 5);
        QVERIFY(TXianLuSet::Load(5, back));
        QVERIFY(back == r);
        // A successful Save leaves no transaction open.
        QVERIFY(!Db.InTransaction());
        // A route deleted meanwhile: nothing is updated, nothing is shown.
        Modal::Script script;
        // No route has Id 99, so Save updates nothing, returns false and shows no message.
        r.Id = 99;
        QVERIFY(!TXianLuSet::Save(r));
        QCOMPARE(script.Messages(), QStringList());
        QVERIFY(!Db.InTransaction());
        // With the table emptied the next insert again starts at Id 1.
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        r.Id = 0;
        QVERIFY(TXianLuSet::Save(r));
        QCOMPARE(r.Id, 1);
    }

    void routeSaveRollsBack_data()
    {
        // One row inserts (Id 0) and one updates route 2; both must fail the same way.
        QTest::addColumn<int>("id");
        QTest::newRow("insert") << 0;
        QTest::newRow("update") << 2;
    }

    void routeSaveRollsBack()
    {
        QFETCH(int, id);
        Db.ExecSQL(QStringLiteral("alter table xianlu drop column ShuoMing"));
        RXianLu r = Route(QStringLiteral("失败"));
        r.Id = id;
        const QString message = Message([&] { TXianLuSet::Save(r); });
        // The message ends with the statement that failed: the update statement for a nonzero Id,
        // the insert statement for 0.
        QVERIFY2(message.endsWith(QStringLiteral("\r\n") + (id ? KindSql::Update(XianLuKind) : KindSql::Insert(XianLuKind))),
                 qPrintable(message));
        // After the failure the record keeps the Id it had, and no transaction stays open.
        QCOMPARE(r.Id, id);
        QVERIFY(!Db.InTransaction());
        // The session works on: PostgreSQL would refuse every statement of an aborted transaction.
        QCOMPARE(Fixture::Count(QStringLiteral("xianlu")), 4);
        // Reading a distinct list after the failure shows the session still accepts statements.
        QVERIFY(TXianLuSet::GetMuDiDiList().contains(QStringLiteral("杭州")));
    }

    // Routes are saved by Save, then mirrored into the result, held there or not; the
    // record is not read back.
    void routeSaveRecordMirrorsTheResult()
    {
        // The result holds only the region's routes, Id 2, so the new route 5 and route 1 both
        // start outside it.
        TXianLuWhere where;
        where.QuyvFld()->SetValue(QStringLiteral("华南"));
        TXianLuSet set;
        set.Search(where);
        Modal::Script script;
        RXianLu r = Route(QStringLiteral("新线路"));
        QVERIFY(set.SaveRecord(r));
        QCOMPARE(r.Id, 5);
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("2,5"));
        // Route 1, read straight from the table and not held by the result, is still saved and
        // then added to the result, unlike the hotel in saveOfRecordOutsideTheResult.
        QVERIFY(TXianLuSet::Load(1, r));
        r.TianShu = 9;
        QVERIFY(set.SaveRecord(r));
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2,5"));
        QVERIFY(set.Query()->Locate(QStringLiteral("Id"), 1));
        QCOMPARE(set.Query()->FieldByName(QStringLiteral("TianShu"))->AsInteger(), 9);
        QCOMPARE(script.Messages(), QStringList());
        // Mirroring into a result needs an open one: an unsearched route set throws the closed
        // data set message.
        TXianLuSet closed;
        QCOMPARE(Message([&] { closed.SaveRecord(r); }), ClosedDataSetMessage());
    }

    // A route is always read from the table, whatever the result holds.
    void routeReadsTheTable()
    {
        TXianLuWhere where;
        TXianLuSet set;
        set.Search(where);
        // Sorting by Id makes First land on route 1 and MoveNext on route 2.
        set.Query()->SetSort(QStringLiteral("Id"));
        Db.ExecSQL(QStringLiteral("update xianlu set MingCheng='改名' where Id=1"));
        Db.ExecSQL(QStringLiteral("delete from xianlu where Id=2"));
        set.Query()->First();
        RXianLu r;
        set.GetCurrent(r);
        QCOMPARE(r.MingCheng, QStringLiteral("改名"));
        // The result's own field still holds the old name; only the record was read from the
        // table.
        QCOMPARE(set.Query()->FieldByName(QStringLiteral("MingCheng"))->AsString(), QStringLiteral("杭州西湖三日游"));
        // Route 2 is gone from the table, so the move succeeds on the result but the record comes
        // back as a default route.
        QVERIFY(set.MoveNext(r));
        QVERIFY(r == RXianLu());
        QVERIFY(!TXianLuSet::Load(2, r));
        QVERIFY(TXianLuSet::Seek(1, 0, r));
        QCOMPARE(r.MingCheng, QStringLiteral("改名"));
    }

    void deletes()
    {
        TTuanDuiWhere where;
        TTuanDuiSet set;
        set.Search(where);
        // A group with sign-ups stays, whichever way it is deleted, and says how many
        // it has: its sign-ups would be found by no search any more.
        QCOMPARE(Message([&] { set.DeleteById(1); }),
                 QStringLiteral("该团队还有 2 个游客报名, 不能删除.\r\n请先把这些报名转到其他团队或删除它们."));
        // The static delete by kind and Id refuses the same way, here for group 2 with its one
        // sign-up.
        QVERIFY(Message([&] { TEntitySet::DeleteRecord(TuanDuiKind, 2); }).startsWith(QStringLiteral("该团队还有 1 个游客报名")));
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2,3"));
        QCOMPARE(Fixture::Count(QStringLiteral("tuandui")), 3);
        // Group 3 has no sign-ups, so it goes from the table and the result while the five
        // sign-ups stay.
        QVERIFY(set.DeleteById(3));
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2"));
        QCOMPARE(Fixture::Count(QStringLiteral("tuandui")), 2);
        QCOMPARE(Fixture::Count(QStringLiteral("baoming")), 5);

        // A row another station deleted: false, and the row stays in the result.
        Db.ExecSQL(QStringLiteral("delete from tuandui where Id=2"));
        QVERIFY(!set.DeleteById(2));
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1,2"));
        // An Id the result does not hold runs no statement, even when the table has it.
        where.IdFld()->SetValue(2);
        set.Search(where);
        QVERIFY(!set.DeleteById(1));
        QCOMPARE(Fixture::Count(QStringLiteral("tuandui")), 1);
        // With an empty result there is no current row, so nothing is deleted.
        QVERIFY(!set.DeleteCurrentRecord());
        TTuanDuiSet closed;
        // An unsearched set throws rather than returning false.
        QCOMPARE(Message([&] { closed.DeleteCurrentRecord(); }), ClosedDataSetMessage());
    }

    void signUpsNameAStoredGroup()
    {
        TBaomingWhere where;
        TBaomingSet set;
        set.Search(where);
        RBaoming r;
        // The result's first sign-up, whose stored group is 1 as the column checks below show.
        set.GetCurrent(r);
        const int id = r.Id;
        // Moved to a group that is not there (gone, or none): refused, nothing written.
        for (int group : {9, 0}) {
            r.TuanduiId = group;
            r.YoukeXinming = QStringLiteral("改名");
            QCOMPARE(Message([&] { set.SaveRecord(r); }), QStringLiteral("参加团队不存在, 可能已被删除. 请选择参加团队."));
            // After each refusal the stored sign-up still names group 1, so neither the group nor
            // the name change was written.
            QCOMPARE(Column(QStringLiteral("select TuanduiId from baoming where Id=%1").arg(id)), QStringLiteral("1"));
        }
        // A new record (default Id) naming a missing group is refused as well, and no row is
        // inserted.
        RBaoming fresh;
        fresh.TuanduiId = 9;
        fresh.YoukeXinming = QStringLiteral("新人");
        QCOMPARE(Message([&] { set.SaveRecord(fresh); }), QStringLiteral("参加团队不存在, 可能已被删除. 请选择参加团队."));
        QCOMPARE(Fixture::Count(QStringLiteral("baoming")), 5);
        // To a stored group it goes.
        fresh.TuanduiId = 3;
        QVERIFY(set.SaveRecord(fresh));
        QCOMPARE(Column(QStringLiteral("select TuanduiId from baoming where YoukeXinming='新人'")), QStringLiteral("3"));
    }

    void deleteRecord()
    {
        // A second delete of the same Id returns false because the row is gone; a missing Id such
        // as 99 also returns false and changes nothing.
        QVERIFY(TBaomingSet::DeleteRecord(2));
        QVERIFY(!TBaomingSet::DeleteRecord(2));
        QVERIFY(TYouKeZiXunSet::DeleteRecord(4));
        QVERIFY(!TTouSuSet::DeleteRecord(99));
        QCOMPARE(Fixture::Count(QStringLiteral("baoming")), 4);
        QCOMPARE(Fixture::Count(QStringLiteral("youkezixun")), 3);
        QCOMPARE(Fixture::Count(QStringLiteral("tousu")), 3);
    }

    void moves()
    {
        TYuangongWhere where;
        TYuangongSet set;
        RYuangong r;
        r.XinMing = QStringLiteral("未动");
        // Before any search there is no result: both moves return false and leave the record as it
        // was, as does the empty result for Id 99 below.
        QVERIFY(!set.MoveNext(r));
        QVERIFY(!set.MovePrior(r));
        QCOMPARE(r.XinMing, QStringLiteral("未动"));
        where.IdFld()->SetValue(99);
        set.Search(where);
        QVERIFY(!set.MoveNext(r));
        QCOMPARE(r.XinMing, QStringLiteral("未动"));

        where.Clear();
        set.Search(where);
        set.Query()->SetSort(QStringLiteral("Id"));
        set.Query()->First();
        // At the first row MovePrior still returns true and reads that row, Id 1; likewise
        // MoveNext at the last row reads Id 4.
        QVERIFY(set.MovePrior(r));
        QCOMPARE(r.Id, 1);
        QVERIFY(set.MoveNext(r));
        QCOMPARE(r.Id, 2);
        QCOMPARE(r.ShengRi, At(1990, 3, 15));
        set.Query()->Last();
        QVERIFY(set.MoveNext(r));
        QCOMPARE(r.Id, 4);
        // Employee 4's empty birthday comes back as a null value, not a default date.
        QVERIFY(r.ShengRi.isNull());
        QVERIFY(set.MovePrior(r));
        QCOMPARE(r.Id, 3);
    }

    void seek_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("direction");
        // Direction 0 seeks that exact Id, 1 the next higher Id, and any other value the next
        // lower one; an Id missing from the table still has neighbours, as 99 with -1 finds 4.
        QTest::addColumn<int>("found"); // 0: not found
        const auto row = [](const char *tag, const char *kind, int id, int direction, int found) {
            QTest::newRow(tag) << QString::fromLatin1(kind) << id << direction << found;
        };
        row("same", "GeRenKeHu", 2, 0, 2);
        row("next", "GeRenKeHu", 2, 1, 3);
        row("previous", "GeRenKeHu", 2, -1, 1);
        row("any other direction is previous", "GeRenKeHu", 2, 7, 1);
        row("past the highest", "GeRenKeHu", 4, 1, 0);
        row("before the lowest", "GeRenKeHu", 1, -1, 0);
        row("missing", "GeRenKeHu", 99, 0, 0);
        row("below a missing Id", "GeRenKeHu", 99, -1, 4);
        row("from zero", "GeRenKeHu", 0, 1, 1);
        // Sign-ups without a group are stepped over.
        row("sign-up next", "Baoming", 1, 1, 3);
        row("sign-up previous", "Baoming", 3, -1, 1);
        row("sign-up past the highest with a group", "Baoming", 4, 1, 0);
        row("orphaned sign-up", "Baoming", 2, 0, 0);
        row("route", "XianLu", 3, 1, 4);
        row("group", "TuanDui", 3, -1, 2);
        row("consultation", "YouKeZiXun", 4, 0, 4);
        row("complaint", "TouSu", 3, 1, 0);
        row("employee", "Yuangong", 1, 1, 2);
        row("partner", "LvXingShe", 2, 1, 3);
        row("franchisee", "JiaMeng", 3, -1, 2);
        row("company", "DanWeiKeHu", 1, 0, 1);
    }

    void seek()
    {
        QFETCH(QString, kind);
        QFETCH(int, id);
        QFETCH(int, direction);
        QFETCH(int, found);
        // The table of lambdas lets one data table drive every kind's static Seek; a kind missing
        // here makes value() return an empty std::function, whose call throws.
        const QHash<QString, std::function<int()>> seekers = {
            {"GeRenKeHu", [&] { return SeekId<TGeRenKeHuSet, RGeRenKeHu>(id, direction); }},
            {"Baoming", [&] { return SeekId<TBaomingSet, RBaoming>(id, direction); }},
            {"XianLu", [&] { return SeekId<TXianLuSet, RXianLu>(id, direction); }},
            {"TuanDui", [&] { return SeekId<TTuanDuiSet, RTuanDui>(id, direction); }},
            {"YouKeZiXun", [&] { return SeekId<TYouKeZiXunSet, RYouKeZiXun>(id, direction); }},
            {"TouSu", [&] { return SeekId<TTouSuSet, RTouSu>(id, direction); }},
            {"Yuangong", [&] { return SeekId<TYuangongSet, RYuangong>(id, direction); }},
            {"LvXingShe", [&] { return SeekId<TLvXingSheSet, RLvXingShe>(id, direction); }},
            {"JiaMeng", [&] { return SeekId<TJiaMengSet, RJiaMeng>(id, direction); }},
            {"DanWeiKeHu", [&] { return SeekId<TDanWeiKeHuSet, RDanWeiKeHu>(id, direction); }},
        };
        QCOMPARE(seekers.value(kind)(), found);
    }

    void seekReadsTheGroupValues()
    {
        RBaoming r;
        // Seeking a sign-up also fills the group's number, route and departure from the group row,
        // and the amounts as doubles.
        QVERIFY(TBaomingSet::Seek(3, 0, r));
        QCOMPARE(r.TuanduiHao, QStringLiteral("SY-002"));
        QCOMPARE(r.TuanduiXianlu, QStringLiteral("三亚五日游"));
        QCOMPARE(r.TuanduiChufa, At(2013, 1, 19, 8));
        QCOMPARE(r.YingJiaoKuan, 2000.5);
        QCOMPARE(r.ChushengRiqi, At(2005, 12, 31));
        QVERIFY(r.GongzuoDanwei.isEmpty());
    }

    void distinctLists()
    {
        // A null region gives one empty entry.
        QCOMPARE(Entries(TXianLuSet::GetQuyvList()), (QStringList{"", "华东", "华南"}));
        QCOMPARE(Entries(TXianLuSet::GetJiaoTongList()), (QStringList{"", "汽车", "火车", "飞机"}));
        QCOMPARE(Entries(TXianLuSet::GetShiShuList()), (QStringList{"", "标准", "豪华"}));
        QCOMPARE(Entries(TXianLuSet::GetShiFaDiList()).size(), 4);
        QCOMPARE(Entries(TXianLuSet::GetMuDiDiList()).size(), 4);
        QCOMPARE(Entries(TXianLuSet::GetDenJiList()).size(), 4);
        QCOMPARE(Entries(TXianLuSet::GetLieXinList()).size(), 4);
        // The groups' own regions, not the routes'.
        QCOMPARE(Entries(TTuanDuiSet::GetXianluQvyvList()), (QStringList{"华东", "华南", "西南"}));
        QCOMPARE(Entries(TTuanDuiSet::GetTuanduiDenjiList()), (QStringList{"A", "B"}));
        QCOMPARE(Entries(TTuanDuiSet::GetShiShuBiaoZhunList()), (QStringList{"标准", "豪华"}));
        QCOMPARE(Entries(TTuanDuiSet::GetDaoyouDenjiList()), (QStringList{"中级", "高级"}));
        Db.ExecSQL(QStringLiteral("delete from tuandui"));
        // With no groups left the list is an empty string, not one terminated empty entry.
        QCOMPARE(TTuanDuiSet::GetDaoyouDenjiList(), QString());
    }

    void registry()
    {
        // Every kind must be reachable by its id, its table name and its upper-cased name, and
        // list Id first in both its fields and its criteria; an unknown name gives a null kind.
        QCOMPARE(Kinds::All().size(), size_t(22));
        for (const KindDef *k : Kinds::All()) {
            QCOMPARE(&Kinds::Get(k->id), k);
            QCOMPARE(Kinds::Find(QLatin1String(k->table)), k);
            QCOMPARE(Kinds::Find(QString::fromLatin1(k->name).toUpper()), k);
            QCOMPARE(QLatin1String(k->fields[0].name), QLatin1String("Id"));
            QCOMPARE(QLatin1String(k->criteria[0].name), QLatin1String("Id"));
        }
        QVERIFY(!Kinds::Find(QStringLiteral("operator")));
        const QList<QPair<const char *, int>> groups = {{"xianlu", 3}, {"tuandui", 5}, {"gerenkehu", 8},
                                                         {"danweikehu", 6}, {"lvxingshe", 10}, {"jiameng", 28},
                                                         {"baoming", 33}, {"yuangong", 32}, {"youkezixun", 30},
                                                         {"tousu", 31}, {"chedui", 0}};
        // Each table maps to its report group number; chedui has 0.
        for (const auto &[table, group] : groups)
            QCOMPARE(Kinds::Find(QLatin1String(table))->reportGroup, group);
        // Screens build a kind's objects from its description alone.
        const KindDef &k = *Kinds::Find(QStringLiteral("baoming"));
        // Built from the description alone, the set's query gets its field count, hidden fields,
        // display labels and widths from that description.
        TEntitySet set(k);
        QCOMPARE(set.Query()->FieldCount(), 20);
        QVERIFY(!set.Query()->FieldByName(QStringLiteral("TuanduiId"))->Visible());
        QCOMPARE(set.Query()->FieldByName(QStringLiteral("TuanduiChufa"))->DisplayLabel(), QStringLiteral("发团时间"));
        QCOMPARE(set.Query()->Field(0)->DisplayWidth(), 75);
    }
};

// QTEST_GUILESS_MAIN runs the test functions without a GUI application; the moc include is needed
// because the Q_OBJECT class sits in this source file.
QTEST_GUILESS_MAIN(TestEntitySet)
#include "test_entityset.moc"
