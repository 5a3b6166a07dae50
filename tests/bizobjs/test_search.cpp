// Searches of every kind: the criteria set, the exact statement Search opens and the
// rows it returns from the fixture; the insert and update statements of every kind;
// criteria texts that try to break out of their quotes.
#include "Fixture.h"
#include "TestDb.h"
#include "bizobjs/bizobjs.h"
#include "bizobjs/KindSql.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include <QRegularExpression>
#include <QtTest>

namespace {

// Fills criteria given as "Field=value|Field=value"; dates are yyyy-mm-dd.
void SetCriteria(TEntityWhere &where, const QString &criteria)
{
    // Criteria come as items split on '|', and empty parts are skipped, so an empty criteria text
    // sets nothing and Search opens the bare prefix, as the "none" rows expect. For example,
    // "TianShu1=0|TianShu2=-2" yields two items, each set in turn on the same record.
    for (const QString &item : criteria.split(u'|', Qt::SkipEmptyParts)) {
        // Only the first '=' splits the item, so a value may itself hold '='. For example, "Quyv='
        // or '1'='1" gives the field Quyv and the value "' or '1'='1", which is the breakout row
        // below.
        const qsizetype eq = item.indexOf(u'=');
        // The name must be spelled exactly as the criteria record spells its field, including
        // names such as ZhejianHao and ShiFazhan that differ from their columns. The returned
        // pointer is used directly.
        TField *f = where.Fld(item.left(eq).toLatin1().constData());
        const QString value = item.mid(eq + 1);
        // Date criteria are parsed as year-month-day and set through MakeDateTime. Every other
        // criterion takes the raw text through SetValue, so the field converts it itself, for
        // example "4" for TianShu1 or "-1" for Id.
        if (f->Class() == FieldClass::TDateTimeField)
            f->SetAsDateTime(MakeDateTime(QDate::fromString(value, QStringLiteral("yyyy-MM-dd"))));
        else
            f->SetValue(value);
    }
}

// Writes each {yyyy-mm-dd} as the connected provider's date literal.
QString WithDateLiterals(QString sql)
{
    // Expected statements mark each date as {yyyy-mm-dd} because the literal's spelling depends on
    // the connected provider. Only the braced date is captured, so the braces go away with the
    // replacement.
    static const QRegularExpression date(QStringLiteral("\\{(\\d{4}-\\d{2}-\\d{2})\\}"));
    QRegularExpressionMatch m;
    // Each pass matches again from the start, because the replacement changes the text's length
    // and earlier offsets would no longer hold. The loop ends only when no braced date is left.
    while ((m = date.match(sql)).hasMatch())
        sql.replace(m.capturedStart(), m.capturedLength(),
                    Db.DateLiteral(QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"))));
    return sql;
}

// Adds one search row named "kind criteria". The kind and ids are read as Latin-1, while the
// criteria and statement are read as UTF-8 because they carry Chinese text. ids is the expected
// comma-joined Id list, and empty means no row.
void Case(const char *kind, const char *criteria, const char *sql, const char *ids)
{
    QTest::addRow("%s %s", kind, criteria) << QString::fromLatin1(kind) << QString::fromUtf8(criteria)
                                           << QString::fromUtf8(sql) << QString::fromLatin1(ids);
}

} // namespace

// All rows read one shared database loaded once, so a slot that changed a row would change what
// later rows find. awkwardCriteria checks the route count for that reason.
class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first slot, so every data row below sees the same fixture rows.
    void initTestCase()
    {
        TestDb::Fresh(false);
        Fixture::Load();
    }

    void search_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("ids");

        // Every kind: no criterion, the key, and integer values of 0 or below set nothing.
        for (const KindDef *k : Kinds::All()) {
            // prefix is the statement Search opens when no criterion is set, and all is every
            // fixture Id of that kind. Both come from the code under test, so these three rows
            // check how criteria are combined, not the prefix text.
            const QString prefix = KindSql::SearchPrefix(*k), all = Fixture::AllIds(*k);
            // A prefix that already carries a where clause (the joined sign-up search) takes the
            // key as an "and" condition qualified by its table. Every other prefix ends in a space
            // and takes "where Id=3".
            const QString key = k->prefixHasWhere ? QStringLiteral(" and baoming.Id=3") : QStringLiteral("where Id=3");
            // With no criterion the statement is the prefix alone and returns every row.
            QTest::addRow("%s none", k->name) << QString::fromLatin1(k->name) << QString() << prefix << all;
            QTest::addRow("%s Id", k->name) << QString::fromLatin1(k->name) << QStringLiteral("Id=3") << prefix + key << QStringLiteral("3");
            // An integer criterion of 0 or below counts as unset, so Id=-1 gives the same
            // statement and rows as no criterion at all.
            QTest::addRow("%s Id<=0", k->name) << QString::fromLatin1(k->name) << QStringLiteral("Id=-1") << prefix << all;
        }

        // Some text criteria compare exactly with '=', others test containment with like '%…%'.
        // Which one applies is fixed per criterion, so both forms are pinned down here.
        Case("XianLu", "Quyv=华东", "select * from xianlu where Quyv='华东'", "1,3");
        Case("XianLu", "ShiFaDi=海", "select * from xianlu where ShiFaDi like '%海%'", "1");
        Case("XianLu", "MuDiDi=山", "select * from xianlu where MuDiDi like '%山%'", "3");
        Case("XianLu", "MingCheng=日游", "select * from xianlu where MingCheng like '%日游%'", "1,2,3");
        Case("XianLu", "JiaoTong=火车", "select * from xianlu where JiaoTong='火车'", "1");
        // The 1 and 2 suffixes are inclusive lower and upper bounds. TianShu1=4 becomes TianShu >=
        // 4 and finds routes 2 and 3.
        Case("XianLu", "TianShu1=4", "select * from xianlu where TianShu >= 4", "2,3");
        Case("XianLu", "TianShu2=4", "select * from xianlu where TianShu <= 4", "1,3");
        // Both bounds are 0 or below, so neither is written. The statement keeps the prefix's
        // trailing space and nothing more, and all four routes come back.
        Case("XianLu", "TianShu1=0|TianShu2=-2", "select * from xianlu ", "1,2,3,4");
        // The spacing around '=' differs from criterion to criterion ("Quyv='…'" here versus
        // "ShiShu = '…'"). The statement is compared character by character, so the spacing is
        // part of what is checked.
        Case("XianLu", "ShiShu=标准", "select * from xianlu where ShiShu = '标准'", "1,3");
        Case("XianLu", "DenJi=五星", "select * from xianlu where DenJi = '五星'", "2");
        Case("XianLu", "LieXin=登山", "select * from xianlu where LieXin = '登山'", "3");
        Case("XianLu", "ChengRenJia1=2000", "select * from xianlu where ChengRenJia >= 2000", "2,3");
        Case("XianLu", "ChengRenJia2=1200", "select * from xianlu where ChengRenJia <= 1200", "1");
        Case("XianLu", "ErTongJia1=900", "select * from xianlu where ErTongJia >= 900", "2,3");
        Case("XianLu", "ErTongJia2=600", "select * from xianlu where ErTongJia <= 600", "1");
        Case("XianLu", "RiCheng=西湖", "select * from xianlu where RiCheng like '%西湖%'", "1");
        Case("XianLu", "ShuoMing=机票", "select * from xianlu where ShuoMing like '%机票%'", "2");
        // Only the first joiner becomes the where keyword.
        Case("XianLu", "Quyv=华东|TianShu1=3", "select * from xianlu where Quyv='华东' and TianShu >= 3", "1,3");
        // ShiFaDi is given first but Quyv comes first in the statement. Conditions follow the
        // order the criteria are defined in, not the order they were set.
        Case("XianLu", "ShiFaDi=京|Quyv=华东", "select * from xianlu where Quyv='华东' and ShiFaDi like '%京%'", "3");
        Case("XianLu", "TianShu1=3|TianShu2=4|ShiShu=标准",
             "select * from xianlu where TianShu >= 3 and TianShu <= 4 and ShiShu = '标准'", "1,3");

        Case("TuanDui", "XianluMingCheng=三亚五日游", "select * from tuandui where XianluMingCheng='三亚五日游'", "2");
        // An exact criterion does not match part of a value, so "三亚" finds nothing even though
        // group 2's route name begins with it.
        Case("TuanDui", "XianluMingCheng=三亚", "select * from tuandui where XianluMingCheng='三亚'", "");
        Case("TuanDui", "XianluQvyv=华东", "select * from tuandui where XianluQvyv='华东'", "1");
        // Containment on the group number finds all three groups.
        Case("TuanDui", "TuanDuiBianHao=00", "select * from tuandui where TuanDuiBianHao like '%00%'", "1,2,3");
        Case("TuanDui", "TuanDuiDenJi=A", "select * from tuandui where TuanDuiDenJi='A'", "1,3");
        Case("TuanDui", "ShiShuBiaoZhun=豪华", "select * from tuandui where ShiShuBiaoZhun='豪华'", "2");
        // Date bounds compare with midnight: an upper bound excludes the day's later departures.
        Case("TuanDui", "ChuTuanShiJian1=2013-01-19", "select * from tuandui where ChuTuanShiJian >= {2013-01-19}", "1,2");
        Case("TuanDui", "ChuTuanShiJian2=2013-01-19", "select * from tuandui where ChuTuanShiJian <= {2013-01-19}", "1");
        Case("TuanDui", "HuiTuanShiJian1=2013-01-22", "select * from tuandui where HuiTuanShiJian >= {2013-01-22}", "2");
        Case("TuanDui", "HuiTuanShiJian2=2013-01-22", "select * from tuandui where HuiTuanShiJian <= {2013-01-22}", "1");
        // Integer bounds work as they do for routes: two or more guides finds groups 2 and 3.
        Case("TuanDui", "DaoYouRenShu1=2", "select * from tuandui where DaoYouRenShu >= 2", "2,3");
        Case("TuanDui", "DaoYouRenShu2=1", "select * from tuandui where DaoYouRenShu <= 1", "1");
        Case("TuanDui", "DaoYouDenJi=中级", "select * from tuandui where DaoYouDenJi = '中级'", "2");
        Case("TuanDui", "ZhuiDaRenShu1=30", "select * from tuandui where ZhuiDaRenShu >= 30", "1,2");
        Case("TuanDui", "ZhuiDaRenShu2=20", "select * from tuandui where ZhuiDaRenShu <= 20", "3");
        Case("TuanDui", "YeWuYuan=李四", "select * from tuandui where YeWuYuan='李四'", "2");
        Case("TuanDui", "TuanDuiShuoMing=海岛", "select * from tuandui where TuanDuiShuoMing like '%海岛%'", "2");
        Case("TuanDui", "TuanDuiDenJi=A|ChuTuanShiJian1=2013-01-01",
             "select * from tuandui where TuanDuiDenJi='A' and ChuTuanShiJian >= {2013-01-01}", "1");

        // Sign-ups: the prefix ends in the join, so every condition keeps its and.
#define QN_BAOMING_PREFIX                                                                                     \
    "select baoming.*, t.TuanduiBianhao as TuanduiHao, t.XianluMingcheng as TuanduiXianlu, t.ChuTuanShiJian " \
    "as TuanduiChufa from baoming, tuandui t where baoming.TuanduiId=t.Id "
        // The prefix ends in its join condition and a space, and each condition starts with "
        // and". That leaves two spaces before the first "and", which the expected text keeps.
        Case("Baoming", "TuanduiId=1", QN_BAOMING_PREFIX " and TuanduiId=1", "1,4");
        // The criterion TuanduiHao searches the joined group's number column t.TuanDuiBianHao, not
        // a column of the sign-up table.
        Case("Baoming", "TuanduiHao=SY", QN_BAOMING_PREFIX " and t.TuanDuiBianHao like '%SY%'", "3");
        Case("Baoming", "TuanduiXianlu=西湖", QN_BAOMING_PREFIX " and t.XianLuMingCheng like '%西湖%'", "1,4");
        Case("Baoming", "BaomingRiqi1=2013-01-10", QN_BAOMING_PREFIX " and BaomingRiqi >= {2013-01-10}", "3,4");
        Case("Baoming", "BaomingRiqi2=2013-01-10", QN_BAOMING_PREFIX " and BaomingRiqi <= {2013-01-10}", "1,3");
        Case("Baoming", "YoukeXinming=钱", QN_BAOMING_PREFIX " and YoukeXinming like '%钱%'", "3");
        Case("Baoming", "YoukeXinbei=男", QN_BAOMING_PREFIX " and YoukeXinbei = '男'", "1,4");
        // The criterion is spelled ZhejianHao while the column it searches is ZhenjianHao.
        Case("Baoming", "ZhejianHao=3301", QN_BAOMING_PREFIX " and ZhenjianHao like '%3301%'", "1,4");
        Case("Baoming", "YoukeLiexin=儿童", QN_BAOMING_PREFIX " and YoukeLiexin = '儿童'", "3");
        // Month and day criteria become Month(...) and Day(...) comparisons on the birth date,
        // with no spaces around '='.
        Case("Baoming", "ChushengYue=5", QN_BAOMING_PREFIX " and Month(ChushengRiqi)=5", "1,4");
        Case("Baoming", "ChushengRi=31", QN_BAOMING_PREFIX " and Day(ChushengRiqi)=31", "3");
        // Month 5 together with day 1 narrows sign-ups 1 and 4 down to sign-up 4.
        Case("Baoming", "ChushengYue=5|ChushengRi=1", QN_BAOMING_PREFIX " and Month(ChushengRiqi)=5 and Day(ChushengRiqi)=1", "4");
        // The sign-up's own salesperson, not the group's (group 1 is led by 张三).
        Case("Baoming", "YewuYuan=张三", QN_BAOMING_PREFIX " and baoming.YewuYuan='张三'", "3");
        // An exact match on the sign-up's source finds sign-ups 1 and 4.
        Case("Baoming", "YoukeLaiyuan=网络", QN_BAOMING_PREFIX " and YoukeLaiyuan='网络'", "1,4");
        Case("Baoming", "TuanduiHao=HZ|ChushengYue=5",
             QN_BAOMING_PREFIX " and t.TuanDuiBianHao like '%HZ%' and Month(ChushengRiqi)=5", "1,4");

        Case("GeRenKeHu", "XinMing=王", "select * from gerenkehu where XinMing like '%王%'", "2");
        Case("GeRenKeHu", "ChenShi=杭州", "select * from gerenkehu where ChenShi like '%杭州%'", "1,3");
        Case("GeRenKeHu", "DiZhi=文三", "select * from gerenkehu where DiZhi like '%文三%'", "1");
        Case("GeRenKeHu", "XinBei=女", "select * from gerenkehu where XinBei = '女'", "2,3");
        Case("GeRenKeHu", "ZhenJian=3301", "select * from gerenkehu where ZhenJian like '%3301%'", "1,3");
        Case("GeRenKeHu", "DanWei=银行", "select * from gerenkehu where DanWei like '%银行%'", "2");
        Case("GeRenKeHu", "ShengRi1=1980-01-01", "select * from gerenkehu where ShengRi >= {1980-01-01}", "1,2");
        Case("GeRenKeHu", "ShengRi2=1980-12-25", "select * from gerenkehu where ShengRi <= {1980-12-25}", "1,3");
        // Only customer 1 has a birthday in December.
        Case("GeRenKeHu", "ShengRiMonth=12", "select * from gerenkehu where Month(ShengRi)=12", "1");
        // Month 2 and day 29 find customer 2 only.
        Case("GeRenKeHu", "ShengRiMonth=2|ShengRiDay=29", "select * from gerenkehu where Month(ShengRi)=2 and Day(ShengRi)=29", "2");
        Case("GeRenKeHu", "ShengRiDay=28", "select * from gerenkehu where Day(ShengRi)=28", "3");
        // As with the integer bounds, a month of 0 and a day of -1 set nothing and return all four
        // customers.
        Case("GeRenKeHu", "ShengRiMonth=0|ShengRiDay=-1", "select * from gerenkehu ", "1,2,3,4");
        Case("GeRenKeHu", "DianHua=0571", "select * from gerenkehu where DianHua like '%0571%'", "1,3");
        Case("GeRenKeHu", "ShouJi=0002", "select * from gerenkehu where ShouJi like '%0002%'", "2");
        Case("GeRenKeHu", "XueLi=本科", "select * from gerenkehu where XueLi = '本科'", "1,3");
        // XueLi compares exactly, so "本" does not find "本科".
        Case("GeRenKeHu", "XueLi=本", "select * from gerenkehu where XueLi = '本'", "");
        Case("GeRenKeHu", "LaiYuan=网络", "select * from gerenkehu where LaiYuan = '网络'", "1,3");
        Case("GeRenKeHu", "AiHao=登山", "select * from gerenkehu where AiHao like '%登山%'", "1");
        Case("GeRenKeHu", "ZhiYe=教师", "select * from gerenkehu where ZhiYe = '教师'", "3");
        // The monthly income criterion is quoted and compared as text, not as a number.
        Case("GeRenKeHu", "YueShouLu=8000", "select * from gerenkehu where YueShouLu = '8000'", "1");
        Case("GeRenKeHu", "BeiZhu=客户", "select * from gerenkehu where BeiZhu like '%客户%'", "1,4");

        // Company criteria all test containment. "公司" finds companies 1 and 2.
        Case("DanWeiKeHu", "MingCheng=公司", "select * from danweikehu where MingCheng like '%公司%'", "1,2");
        Case("DanWeiKeHu", "ChenShi=杭", "select * from danweikehu where ChenShi like '%杭%'", "1");
        Case("DanWeiKeHu", "DiZhi=路", "select * from danweikehu where DiZhi like '%路%'", "1,2");
        Case("DanWeiKeHu", "LianXiRen=刘", "select * from danweikehu where LianXiRen like '%刘%'", "2");
        Case("DanWeiKeHu", "LianXiFangShi=0755", "select * from danweikehu where LianXiFangShi like '%0755%'", "3");
        Case("DanWeiKeHu", "QiYeGuiMo=2000", "select * from danweikehu where QiYeGuiMo like '%2000%'", "3");
        Case("DanWeiKeHu", "ChuanZhen=1112", "select * from danweikehu where ChuanZhen like '%1112%'", "1");
        Case("DanWeiKeHu", "KaiHuHang=建设", "select * from danweikehu where KaiHuHang like '%建设%'", "2");
        Case("DanWeiKeHu", "ZhangHao=003", "select * from danweikehu where ZhangHao like '%003%'", "3");
        Case("DanWeiKeHu", "Email=east", "select * from danweikehu where Email like '%east%'", "2");
        Case("DanWeiKeHu", "HangYe=软件", "select * from danweikehu where HangYe like '%软件%'", "1");
        Case("DanWeiKeHu", "BeiZhu=合作", "select * from danweikehu where BeiZhu like '%合作%'", "1");

        // Travel agency criteria use the column spelling MingChen.
        Case("LvXingShe", "MingChen=青", "select * from lvxingshe where MingChen like '%青%'", "3");
        Case("LvXingShe", "ChenShi=北京", "select * from lvxingshe where ChenShi like '%北京%'", "2,3");
        Case("LvXingShe", "DiZhi=东", "select * from lvxingshe where DiZhi like '%东%'", "2,3");
        Case("LvXingShe", "FuZheRen=王", "select * from lvxingshe where FuZheRen like '%王%'", "1");
        Case("LvXingShe", "LianXiFangShi=010", "select * from lvxingshe where LianXiFangShi like '%010%'", "2,3");
        Case("LvXingShe", "ChuanZhen=2001", "select * from lvxingshe where ChuanZhen like '%2001%'", "2");
        Case("LvXingShe", "KaiHuHang=农业", "select * from lvxingshe where KaiHuHang like '%农业%'", "3");
        Case("LvXingShe", "ZhangHao=1234", "select * from lvxingshe where ZhangHao like '%1234%'", "1,3");
        Case("LvXingShe", "Email=.com", "select * from lvxingshe where Email like '%.com%'", "1,3");
        Case("LvXingShe", "BeiZhu=包机", "select * from lvxingshe where BeiZhu like '%包机%'", "3");

        // Only the name and city criteria are checked for this kind.
        Case("JiaMeng", "MingChen=西湖", "select * from jiameng where MingChen like '%西湖%'", "1");
        Case("JiaMeng", "ChenShi=杭州", "select * from jiameng where ChenShi like '%杭州%'", "1,2");

        // The keyword looks in content, intention and remarks, never in name or contact.
        Case("YouKeZiXun", "Keyword=海",
             "select * from youkezixun where (ZiXun like '%海%' or YiXiang like '%海%' or BeiZhu like '%海%')", "1,2,3");
        // The date bound comes before the bracketed keyword group, following the criteria's
        // defined order. The parentheses keep the three or-tests inside the "and".
        Case("YouKeZiXun", "Keyword=海|RiQi1=2013-01-19",
             "select * from youkezixun where RiQi >= {2013-01-19} and (ZiXun like '%海%' or YiXiang like '%海%' or "
             "BeiZhu like '%海%')", "1,2");
        // Consultations up to and including that day are 1 and 3.
        Case("YouKeZiXun", "RiQi2=2013-01-19", "select * from youkezixun where RiQi <= {2013-01-19}", "1,3");
        Case("YouKeZiXun", "ChenHu=先生", "select * from youkezixun where ChenHu like '%先生%'", "1,3,4");
        Case("YouKeZiXun", "LianXi=0002", "select * from youkezixun where LianXi like '%0002%'", "2");

        Case("TouSu", "XinMing=孙", "select * from tousu where XinMing like '%孙%'", "2");
        // This kind writes its date bounds without spaces. Using the same day for both bounds
        // keeps only complaint 1.
        Case("TouSu", "RiQi1=2013-01-19|RiQi2=2013-01-19",
             "select * from tousu where RiQi>={2013-01-19} and RiQi<={2013-01-19}", "1");
        // Complaints from that day on leave only complaint 3.
        Case("TouSu", "RiQi1=2013-01-20", "select * from tousu where RiQi>={2013-01-20}", "3");
        Case("TouSu", "XianLu=三亚", "select * from tousu where XianLu like '%三亚%'", "2");
        Case("TouSu", "LeiRong=酒店", "select * from tousu where LeiRong like '%酒店%'", "2");

        // Staff number containment: "003" finds employee 3.
        Case("Yuangong", "GongHao=003", "select * from yuangong where GongHao like '%003%'", "3");
        Case("Yuangong", "XinMing=李", "select * from yuangong where XinMing like '%李%'", "2");
        Case("Yuangong", "XinBei=女", "select * from yuangong where XinBei='女'", "2,4");
        Case("Yuangong", "XueLi=本科", "select * from yuangong where XueLi='本科'", "1,3");
        Case("Yuangong", "ShengRiYue=3", "select * from yuangong where Month(ShengRi)=3", "1,2");
        Case("Yuangong", "ShengRiRi=31", "select * from yuangong where Day(ShengRi)=31", "1,3");
        Case("Yuangong", "JiGuan=浙江", "select * from yuangong where JiGuan like '%浙江%'", "1,3");
        Case("Yuangong", "ZhiWu=导游", "select * from yuangong where ZhiWu='导游'", "1,4");
        // Like ZhiWu=导游 above but with part of the value: the exact compare finds nothing.
        Case("Yuangong", "ZhiWu=导", "select * from yuangong where ZhiWu='导'", "");
        Case("Yuangong", "ZhenJian=身份证", "select * from yuangong where ZhenJian='身份证'", "1,3");
        Case("Yuangong", "ZhenJianHao=3302", "select * from yuangong where ZhenJianHao like '%3302%'", "3");
        Case("Yuangong", "DianHua=0002", "select * from yuangong where DianHua like '%0002%'", "2");

        // Ticket directories test containment on each of their columns.
        Case("HuoChe", "CheChi=D", "select * from huoche where CheChi like '%D%'", "2");
        Case("HuoChe", "ShiFaZhan=杭州", "select * from huoche where ShiFaZhan like '%杭州%'", "1");
        Case("HuoChe", "DiDaZhan=杭州", "select * from huoche where DiDaZhan like '%杭州%'", "2,3");
        Case("QiChe", "ShiFaZhan=杭州", "select * from qiche where ShiFaZhan like '%杭州%'", "1,2");
        Case("QiChe", "DiDaZhan=上海", "select * from qiche where DiDaZhan like '%上海%'", "1");
        Case("LunChuan", "ChuanChi=长江", "select * from lunchuan where ChuanChi like '%长江%'", "1,3");
        // The criterion is spelled ShiFazhan with a lower-case z, while the column is ShiFaZhan.
        Case("LunChuan", "ShiFazhan=宜昌", "select * from lunchuan where ShiFaZhan like '%宜昌%'", "3");
        Case("LunChuan", "DiDaZhan=宜昌", "select * from lunchuan where DiDaZhan like '%宜昌%'", "1");
        Case("FeiJi", "HangBanHao=MU", "select * from feiji where HangBanHao like '%MU%'", "1,3");
        Case("FeiJi", "ShiFaZhan=北京", "select * from feiji where ShiFaZhan like '%北京%'", "2");
        Case("FeiJi", "DiDaZhan=上海", "select * from feiji where DiDaZhan like '%上海%'", "2");

        // Every directory: its name and its city, by containment.
        for (const KindDef *k : Kinds::All()) {
            // Fixture decides which kinds count as directories. Other kinds were covered by the
            // explicit rows above.
            if (!Fixture::IsDirectory(*k))
                continue;
            // The name column differs from one directory to the next, so it is asked of Fixture,
            // while the city column is ChengShi in every directory.
            const QString name = Fixture::DirectoryNameColumn(*k), prefix = KindSql::SearchPrefix(*k);
            // Each directory's fixture rows must be alike: rows 1 and 3 have 西 in the name, and
            // only row 2 has 上海 in the city.
            QTest::addRow("%s name", k->name) << QString::fromLatin1(k->name) << name + QStringLiteral("=西")
                                              << prefix + QStringLiteral("where %1 like '%西%'").arg(name) << QStringLiteral("1,3");
            QTest::addRow("%s city", k->name) << QString::fromLatin1(k->name) << QStringLiteral("ChengShi=上海")
                                              << prefix + QStringLiteral("where ChengShi like '%上海%'") << QStringLiteral("2");
            // The city is set first, yet the name condition is written first, again following
            // definition order. Only row 3 satisfies both.
            QTest::addRow("%s both", k->name)
                << QString::fromLatin1(k->name) << QStringLiteral("ChengShi=市|%1=西").arg(name)
                << prefix + QStringLiteral("where %1 like '%西%' and ChengShi like '%市%'").arg(name) << QStringLiteral("3");
        }
    }

    // Each data row is checked three ways: the exact statement Search opened (with dates written
    // for the provider), the Ids it returns, and that no message was recorded.
    void search()
    {
        QFETCH(QString, kind);
        QFETCH(QString, criteria);
        QFETCH(QString, sql);
        QFETCH(QString, ids);
        const KindDef *k = Kinds::Find(kind);
        // An unknown kind name fails here and does not crash further down.
        QVERIFY(k);
        // Messages of this script object must stay empty; a search that hit an error would be
        // expected to leave one.
        Modal::Script script;
        TEntityWhere where(*k);
        SetCriteria(where, criteria);
        TEntitySet set(*k);
        set.Search(where);
        // SqlText is the statement Search actually opened, so spacing, keyword case and condition
        // order all count.
        QCOMPARE(set.SqlText(), WithDateLiterals(sql));
        // Ids are joined with commas in the order the query returns them.
        QCOMPARE(Fixture::Ids(set.Query()), ids);
        QCOMPARE(script.Messages(), QStringList());
    }

    // Quotes are doubled, % and _ stay wildcards; nothing breaks the statement or matches
    // what it should not, and no table changes.
    void awkwardCriteria_data()
    {
        // These rows all search routes through the typed criteria record, and their statements
        // carry no dates, so they need no date substitution.
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("ids");
        const QString prefix = QStringLiteral("select * from xianlu where ");
        // The quote is doubled inside the literal and the search still finds route 4.
        QTest::newRow("quote") << QStringLiteral("MingCheng=O'Brien") << prefix + "MingCheng like '%O''Brien%'" << QStringLiteral("4");
        // The doubled quote also holds for an exact criterion; no region matches, so nothing is
        // returned.
        QTest::newRow("quote exact") << QStringLiteral("Quyv=华'东") << prefix + "Quyv='华''东'" << QStringLiteral("");
        // Every quote is doubled, so the whole text stays one literal and the "or" never becomes
        // part of the statement.
        QTest::newRow("breakout") << QStringLiteral("Quyv=' or '1'='1") << prefix + "Quyv=''' or ''1''=''1'" << QStringLiteral("");
        // The statement text stays inside the like literal. The route count checked at the end
        // shows the delete never ran.
        QTest::newRow("statement") << QStringLiteral("MingCheng='; delete from xianlu; --")
                                   << prefix + "MingCheng like '%''; delete from xianlu; --%'" << QStringLiteral("");
        // '%' is passed unchanged and still acts as a wildcard, so "100%纯" matches route 4.
        QTest::newRow("percent") << QStringLiteral("MingCheng=100%纯") << prefix + "MingCheng like '%100%纯%'" << QStringLiteral("4");
        // '_' stays a single-character wildcard and finds route 2.
        QTest::newRow("underscore") << QStringLiteral("MingCheng=三_五") << prefix + "MingCheng like '%三_五%'" << QStringLiteral("2");
        // A backslash is written as is and doubled by nothing; this search finds no route.
        QTest::newRow("backslash") << QStringLiteral("MingCheng=\\纯") << prefix + "MingCheng like '%\\纯%'" << QStringLiteral("");
        // A lone '%' becomes '%%%', which matches every route name.
        QTest::newRow("wildcard") << QStringLiteral("MingCheng=%") << prefix + "MingCheng like '%%%'" << QStringLiteral("1,2,3,4");
        // Sixty characters go in, and the statement holds only the first 50, the size of the
        // criteria field.
        const QString longText = QString(60, QChar(u'长'));
        QTest::newRow("long (cut to the field size)") << QStringLiteral("ShuoMing=") + longText
                              << prefix + QStringLiteral("ShuoMing like '%%1%'").arg(longText.left(50)) << QStringLiteral("");
        // A character outside the Basic Multilingual Plane takes two UTF-16 units and passes
        // through whole. Route 4 contains it.
        QTest::newRow("outside BMP") << QStringLiteral("MuDiDi=𠀀") << prefix + "MuDiDi like '%𠀀%'" << QStringLiteral("4");
        // Text that looks like a parameter marker, a bracketed date or a bracketed name stays
        // plain literal text.
        QTest::newRow("marker-like") << QStringLiteral("MingCheng=:Id #2013-01-01# [x]")
                                     << prefix + "MingCheng like '%:Id #2013-01-01# [x]%'" << QStringLiteral("");
    }

    // Unlike search(), this compares the statement without date substitution. It also ends by
    // checking that the route table still has four rows.
    void awkwardCriteria()
    {
        QFETCH(QString, criteria);
        QFETCH(QString, sql);
        QFETCH(QString, ids);
        Modal::Script script;
        TXianLuWhere where;
        SetCriteria(where, criteria);
        TXianLuSet set;
        set.Search(where);
        QCOMPARE(set.SqlText(), sql);
        QCOMPARE(Fixture::Ids(set.Query()), ids);
        QCOMPARE(script.Messages(), QStringList());
        // Four routes before and after show that no criterion text changed the table.
        QCOMPARE(Fixture::Count(QStringLiteral("xianlu")), 4);
    }

    // The typed criteria records publish each field as ...Fld, under the field names the
    // screens bind to, misspellings included.
    void fieldAccessors()
    {
        // The accessor ZhenjianHaoFld returns the field named ZhejianHao, the spelling the screens
        // bind to.
        TBaomingWhere baoming;
        QCOMPARE(baoming.ZhenjianHaoFld()->FieldName(), QStringLiteral("ZhejianHao"));
        // Id is the record's first field.
        QCOMPARE(baoming.IdFld()->Index(), 0);
        TLunChuanWhere ships;
        QCOMPARE(ships.ShiFaZhanFld()->FieldName(), QStringLiteral("ShiFazhan"));
        TXianLuWhere routes;
        QCOMPARE(routes.TianShu2Fld()->FieldName(), QStringLiteral("TianShu2"));
        // Fields carry a display label and a size. The size of 50 is what cuts long criteria.
        QCOMPARE(routes.QuyvFld()->DisplayLabel(), QStringLiteral("线路区域"));
        QCOMPARE(routes.QuyvFld()->Size(), 50);
        // A fresh record sets no criterion; Clear drops what was typed.
        routes.QuyvFld()->SetValue(QStringLiteral("华东"));
        // Values set just before Clear must leave no trace: after it, the statement is the bare
        // prefix.
        routes.TianShu1Fld()->SetValue(3);
        routes.Clear();
        QCOMPARE(TEntitySet::SearchSql(routes), QStringLiteral("select * from xianlu "));
        TTuanDuiWhere groups;
        // Date criteria are date-time fields and start out null, which Search treats as unset.
        QCOMPARE(groups.ChuTuanShiJian1Fld()->Class(), FieldClass::TDateTimeField);
        QVERIFY(groups.ChuTuanShiJian1Fld()->IsNull());
    }

    // A set of one kind throws when given criteria of another kind, rather than building a
    // statement from mismatched fields.
    void searchOfAnotherKindIsRefused()
    {
        TEntitySet set(XianLuKind);
        TTuanDuiWhere where;
        QVERIFY_THROWS_EXCEPTION(Exception, set.Search(where));
    }

    void statements_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("update");
        // The row name and the kind column are the same text, so statements() finds each kind by
        // that name.
        const auto add = [](const char *kind, const char *insert, const char *update) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << QString::fromLatin1(insert) << QString::fromLatin1(update);
        };
        // Insert lists every column with a leading space and puts Id last. Update sets every
        // column except Id, which appears only in the where clause.
        add("XianLu",
            "insert into xianlu( Quyv, ShiFaDi, MuDiDi, MingCheng, JiaoTong, TianShu, ShiShu, DenJi, LieXin, ChengRenJia, ErTongJia, RiCheng, ShuoMing, Id)values(:Quyv,:ShiFaDi,:MuDiDi,:MingCheng,:JiaoTong,:TianShu,:ShiShu,:DenJi,:LieXin,:ChengRenJia,:ErTongJia,:RiCheng,:ShuoMing,:Id)",
            "update xianlu set Quyv=:Quyv,ShiFaDi=:ShiFaDi,MuDiDi=:MuDiDi,MingCheng=:MingCheng,JiaoTong=:JiaoTong,TianShu=:TianShu,ShiShu=:ShiShu,DenJi=:DenJi,LieXin=:LieXin,ChengRenJia=:ChengRenJia,ErTongJia=:ErTongJia,RiCheng=:RiCheng,ShuoMing=:ShuoMing where Id=:Id");
        add("TuanDui",
            "insert into tuandui( XianluMingCheng, XianluQvyv, TuanDuiBianHao, TuanDuiDenJi, ShiShuBiaoZhun, ChuTuanShiJian, HuiTuanShiJian, DaoYouRenShu, DaoYouDenJi, ZhuiDaRenShu, YeWuYuan, TuanDuiShuoMing, Id)values(:XianluMingCheng,:XianluQvyv,:TuanDuiBianHao,:TuanDuiDenJi,:ShiShuBiaoZhun,:ChuTuanShiJian,:HuiTuanShiJian,:DaoYouRenShu,:DaoYouDenJi,:ZhuiDaRenShu,:YeWuYuan,:TuanDuiShuoMing,:Id)",
            "update tuandui set XianluMingCheng=:XianluMingCheng,XianluQvyv=:XianluQvyv,TuanDuiBianHao=:TuanDuiBianHao,TuanDuiDenJi=:TuanDuiDenJi,ShiShuBiaoZhun=:ShiShuBiaoZhun,ChuTuanShiJian=:ChuTuanShiJian,HuiTuanShiJian=:HuiTuanShiJian,DaoYouRenShu=:DaoYouRenShu,DaoYouDenJi=:DaoYouDenJi,ZhuiDaRenShu=:ZhuiDaRenShu,YeWuYuan=:YeWuYuan,TuanDuiShuoMing=:TuanDuiShuoMing where Id=:Id");
        add("Baoming",
            "insert into baoming( TuanduiId, BaomingRiqi, YoukeXinming, LianxiFangsi, YoukeXinbei, ZhenJian, ZhenjianHao, YoukeLiexin, ChushengRiqi, GongzuoDanwei, ZhuZhi, YewuYuan, YoukeLaiyuan, YingjiaoKuan, YifuKuan, BeiZhu, Id)values(:TuanduiId,:BaomingRiqi,:YoukeXinming,:LianxiFangsi,:YoukeXinbei,:ZhenJian,:ZhenjianHao,:YoukeLiexin,:ChushengRiqi,:GongzuoDanwei,:ZhuZhi,:YewuYuan,:YoukeLaiyuan,:YingjiaoKuan,:YifuKuan,:BeiZhu,:Id)",
            "update baoming set TuanduiId=:TuanduiId,BaomingRiqi=:BaomingRiqi,YoukeXinming=:YoukeXinming,LianxiFangsi=:LianxiFangsi,YoukeXinbei=:YoukeXinbei,ZhenJian=:ZhenJian,ZhenjianHao=:ZhenjianHao,YoukeLiexin=:YoukeLiexin,ChushengRiqi=:ChushengRiqi,GongzuoDanwei=:GongzuoDanwei,ZhuZhi=:ZhuZhi,YewuYuan=:YewuYuan,YoukeLaiyuan=:YoukeLaiyuan,YingjiaoKuan=:YingjiaoKuan,YifuKuan=:YifuKuan,BeiZhu=:BeiZhu where Id=:Id");
        // Some kinds separate the update's assignments with ", " and others with ","; the exact
        // compare pins each one down.
        add("GeRenKeHu",
            "insert into gerenkehu( XinMing, ChenShi, DiZhi, XinBei, ZhenJian, DanWei, ShengRi, DianHua, ShouJi, XueLi, LaiYuan, AiHao, ZhiYe, YueShouLu, BeiZhu, Id)values(:XinMing,:ChenShi,:DiZhi,:XinBei,:ZhenJian,:DanWei,:ShengRi,:DianHua,:ShouJi,:XueLi,:LaiYuan,:AiHao,:ZhiYe,:YueShouLu,:BeiZhu,:Id)",
            "update gerenkehu set XinMing=:XinMing, ChenShi=:ChenShi, DiZhi=:DiZhi, XinBei=:XinBei, ZhenJian=:ZhenJian, DanWei=:DanWei, ShengRi=:ShengRi, DianHua=:DianHua, ShouJi=:ShouJi, XueLi=:XueLi, LaiYuan=:LaiYuan, AiHao=:AiHao, ZhiYe=:ZhiYe, YueShouLu=:YueShouLu, BeiZhu=:BeiZhu where Id=:Id");
        add("DanWeiKeHu",
            "insert into danweikehu( MingCheng, ChenShi, DiZhi, LianXiRen, LianXiFangShi, QiYeGuiMo, ChuanZhen, KaiHuHang, ZhangHao, Email, HangYe, BeiZhu, Id)values(:MingCheng,:ChenShi,:DiZhi,:LianXiRen,:LianXiFangShi,:QiYeGuiMo,:ChuanZhen,:KaiHuHang,:ZhangHao,:Email,:HangYe,:BeiZhu,:Id)",
            "update danweikehu set MingCheng=:MingCheng,ChenShi=:ChenShi,DiZhi=:DiZhi,LianXiRen=:LianXiRen,LianXiFangShi=:LianXiFangShi,QiYeGuiMo=:QiYeGuiMo,ChuanZhen=:ChuanZhen,KaiHuHang=:KaiHuHang,ZhangHao=:ZhangHao,Email=:Email,HangYe=:HangYe,BeiZhu=:BeiZhu where Id=:Id");
        add("LvXingShe",
            "insert into lvxingshe( MingChen, ChenShi, DiZhi, FuZheRen, LianXiFangShi, ChuanZhen, KaiHuHang, ZhangHao, Email, BeiZhu, Id)values(:MingChen,:ChenShi,:DiZhi,:FuZheRen,:LianXiFangShi,:ChuanZhen,:KaiHuHang,:ZhangHao,:Email,:BeiZhu,:Id)",
            "update lvxingshe set MingChen=:MingChen, ChenShi=:ChenShi, DiZhi=:DiZhi, FuZheRen=:FuZheRen, LianXiFangShi=:LianXiFangShi, ChuanZhen=:ChuanZhen, KaiHuHang=:KaiHuHang, ZhangHao=:ZhangHao, Email=:Email, BeiZhu=:BeiZhu where Id=:Id");
        add("JiaMeng",
            "insert into jiameng( MingChen, ChenShi, DiZhi, FuZheRen, LianXiRen, LianXiFangShi, ChuanZhen, Email, BeiZhu, Id)values(:MingChen,:ChenShi,:DiZhi,:FuZheRen,:LianXiRen,:LianXiFangShi,:ChuanZhen,:Email,:BeiZhu,:Id)",
            "update jiameng set MingChen=:MingChen, ChenShi=:ChenShi, DiZhi=:DiZhi, FuZheRen=:FuZheRen, LianXiRen=:LianXiRen, LianXiFangShi=:LianXiFangShi, ChuanZhen=:ChuanZhen, Email=:Email, BeiZhu=:BeiZhu where Id=:Id");
        add("YouKeZiXun",
            "insert into youkezixun( RiQi, ChenHu, LianXi, ZiXun, YiXiang, BeiZhu, Id)values(:RiQi,:ChenHu,:LianXi,:ZiXun,:YiXiang,:BeiZhu,:Id)",
            "update youkezixun set RiQi=:RiQi,ChenHu=:ChenHu,LianXi=:LianXi,ZiXun=:ZiXun,YiXiang=:YiXiang,BeiZhu=:BeiZhu where Id=:Id");
        add("TouSu",
            "insert into tousu( XinMing, RiQi, XianLu, LeiRong, BeiZhu, Id)values(:XinMing,:RiQi,:XianLu,:LeiRong,:BeiZhu,:Id)",
            "update tousu set XinMing=:XinMing, RiQi=:RiQi, XianLu=:XianLu, LeiRong=:LeiRong, BeiZhu=:BeiZhu where Id=:Id");
        add("Yuangong",
            "insert into yuangong( GongHao, XinMing, XinBei, XueLi, ShengRi, JiGuan, ZhiWu, ZhenJian, ZhenJianHao, DianHua, DiZhi, BeiZhu, Id)values(:GongHao,:XinMing,:XinBei,:XueLi,:ShengRi,:JiGuan,:ZhiWu,:ZhenJian,:ZhenJianHao,:DianHua,:DiZhi,:BeiZhu,:Id)",
            "update yuangong set GongHao=:GongHao,XinMing=:XinMing,XinBei=:XinBei,XueLi=:XueLi,ShengRi=:ShengRi,JiGuan=:JiGuan,ZhiWu=:ZhiWu,ZhenJian=:ZhenJian,ZhenJianHao=:ZhenJianHao,DianHua=:DianHua,DiZhi=:DiZhi,BeiZhu=:BeiZhu where Id=:Id");
        add("HuoChe",
            "insert into huoche( CheChi, ShiFaZhan, DiDaZhan, JuLi, GuoYeShu, ShiFaShiJian, DiDaShiJian, KongTiao, ShuoMing, Id)values(:CheChi,:ShiFaZhan,:DiDaZhan,:JuLi,:GuoYeShu,:ShiFaShiJian,:DiDaShiJian,:KongTiao,:ShuoMing,:Id)",
            "update huoche set CheChi=:CheChi, ShiFaZhan=:ShiFaZhan, DiDaZhan=:DiDaZhan, JuLi=:JuLi, GuoYeShu=:GuoYeShu, ShiFaShiJian=:ShiFaShiJian, DiDaShiJian=:DiDaShiJian, KongTiao=:KongTiao, ShuoMing=:ShuoMing where Id=:Id");
        add("QiChe",
            "insert into qiche( ShiFaZhan, DiDaZhan, JuLi, ShiFaShiJian, DiDaShiJian, KongTiao, ShuoMing, Id)values(:ShiFaZhan,:DiDaZhan,:JuLi,:ShiFaShiJian,:DiDaShiJian,:KongTiao,:ShuoMing,:Id)",
            "update qiche set ShiFaZhan=:ShiFaZhan,DiDaZhan=:DiDaZhan,JuLi=:JuLi,ShiFaShiJian=:ShiFaShiJian,DiDaShiJian=:DiDaShiJian,KongTiao=:KongTiao,ShuoMing=:ShuoMing where Id=:Id");
        add("LunChuan",
            "insert into lunchuan( ChuanChi, ShiFaZhan, DiDaZhan, ShiFaShiJian, DiDaShiJian, Denji, ShuoMing, Id)values(:ChuanChi,:ShiFaZhan,:DiDaZhan,:ShiFaShiJian,:DiDaShiJian,:Denji,:ShuoMing,:Id)",
            "update lunchuan set ChuanChi=:ChuanChi,ShiFaZhan=:ShiFaZhan,DiDaZhan=:DiDaZhan,ShiFaShiJian=:ShiFaShiJian,DiDaShiJian=:DiDaShiJian,Denji=:Denji,ShuoMing=:ShuoMing where Id=:Id");
        add("FeiJi",
            "insert into feiji( HangBanHao, ShiFaZhan, DiDaZhan, ShiFaShiJian, DiDaShiJian, JiXing, HangKongGongSi, BanQi, ShuoMing, Id)values(:HangBanHao,:ShiFaZhan,:DiDaZhan,:ShiFaShiJian,:DiDaShiJian,:JiXing,:HangKongGongSi,:BanQi,:ShuoMing,:Id)",
            "update feiji set HangBanHao=:HangBanHao,ShiFaZhan=:ShiFaZhan,DiDaZhan=:DiDaZhan,ShiFaShiJian=:ShiFaShiJian,DiDaShiJian=:DiDaShiJian,JiXing=:JiXing,HangKongGongSi=:HangKongGongSi,BanQi=:BanQi,ShuoMing=:ShuoMing where Id=:Id");
        add("JingDian",
            "insert into jingdian( JingDianMingChen, ChengShi, LianXiRen, LianXiDianHua, ShuoMing, Id)values(:JingDianMingChen,:ChengShi,:LianXiRen,:LianXiDianHua,:ShuoMing,:Id)",
            "update jingdian set JingDianMingChen=:JingDianMingChen,ChengShi=:ChengShi,LianXiRen=:LianXiRen,LianXiDianHua=:LianXiDianHua,ShuoMing=:ShuoMing where Id=:Id");
        add("JiuDian",
            "insert into jiudian( JiuDianMingChen, ChengShi, LianXiRen, LianXiDianHua, DenJi, DiZhi, ShuoMing, Id)values(:JiuDianMingChen,:ChengShi,:LianXiRen,:LianXiDianHua,:DenJi,:DiZhi,:ShuoMing,:Id)",
            "update jiudian set JiuDianMingChen=:JiuDianMingChen,ChengShi=:ChengShi,LianXiRen=:LianXiRen,LianXiDianHua=:LianXiDianHua,DenJi=:DenJi,DiZhi=:DiZhi,ShuoMing=:ShuoMing where Id=:Id");
        // These two tables share one column layout, so one template serves both with the table
        // name filled in.
        for (const char *t : {"canyin", "guowu"}) {
            const KindDef *k = Kinds::Find(QLatin1String(t));
            // The row takes the kind's own name, so the kind is found again in statements() under
            // the same text.
            QTest::newRow(t) << QString::fromLatin1(k->name)
                             << QStringLiteral("insert into %1( MingChen, ChengShi, DiZhi, LianXiRen, DianHua, ShuoMing, Id)values(:MingChen,:ChengShi,:DiZhi,:LianXiRen,:DianHua,:ShuoMing,:Id)").arg(QLatin1String(t))
                             << QStringLiteral("update %1 set MingChen=:MingChen,ChengShi=:ChengShi,DiZhi=:DiZhi,LianXiRen=:LianXiRen,DianHua=:DianHua,ShuoMing=:ShuoMing where Id=:Id").arg(QLatin1String(t));
        }
        // These four tables share a wider layout that adds Email and ChuanZhen.
        for (const char *t : {"dingpiao", "qianzheng", "daoyou", "chedui"}) {
            const KindDef *k = Kinds::Find(QLatin1String(t));
            QTest::newRow(t) << QString::fromLatin1(k->name)
                             << QStringLiteral("insert into %1( MingChen, ChengShi, DiZhi, LianXiRen, DianHua, Email, ChuanZhen, ShuoMing, Id)values(:MingChen,:ChengShi,:DiZhi,:LianXiRen,:DianHua,:Email,:ChuanZhen,:ShuoMing,:Id)").arg(QLatin1String(t))
                             << QStringLiteral("update %1 set MingChen=:MingChen,ChengShi=:ChengShi,DiZhi=:DiZhi,LianXiRen=:LianXiRen,DianHua=:DianHua,Email=:Email,ChuanZhen=:ChuanZhen,ShuoMing=:ShuoMing where Id=:Id").arg(QLatin1String(t));
        }
    }

    void statements()
    {
        QFETCH(QString, kind);
        QFETCH(QString, insert);
        QFETCH(QString, update);
        // The kind is dereferenced directly, so every row's kind must be known.
        const KindDef &k = *Kinds::Find(kind);
        QCOMPARE(KindSql::Insert(k), insert);
        QCOMPARE(KindSql::Update(k), update);
        const QString t = QLatin1String(k.table);
        // Delete and next-key take one form for every kind, differing only in the table.
        QCOMPARE(KindSql::Delete(k), QStringLiteral("delete from %1 where Id=:Id").arg(t));
        QCOMPARE(KindSql::NextKey(k), QStringLiteral("select max(Id) from %1").arg(t));
        // Seek with a negative direction fetches the previous record: the first row below the Id
        // in descending order. Sign-ups are left out because their seek also joins the group
        // table.
        if (k.id != KindId::Baoming)
            QCOMPARE(KindSql::Seek(k, -1), QStringLiteral("select top 1 v.* from %1 v where v.Id<:Id order by v.Id desc").arg(t));
    }

    void routeLoadAndJoinedSeekStatements()
    {
        // Load lists the route's columns without Id, which is only a parameter here.
        QCOMPARE(KindSql::Load(XianLuKind),
                 QStringLiteral("select Quyv, ShiFaDi, MuDiDi, MingCheng, JiaoTong, TianShu, ShiShu, DenJi, LieXin, "
                                "ChengRenJia, ErTongJia, RiCheng, ShuoMing from xianlu where Id=:Id"));
        // Seek with a positive direction fetches the next sign-up above the Id in ascending order,
        // joined to its group under the same aliases the search prefix uses.
        QCOMPARE(KindSql::Seek(BaomingKind, 1),
                 QStringLiteral("select top 1 v.*, t.TuanduiBianhao as TuanduiHao, t.XianluMingcheng as TuanduiXianlu, "
                                "t.ChuTuanShiJian as TuanduiChufa from baoming v, tuandui t where v.TuanduiId=t.Id and "
                                "v.Id>:Id order by v.Id"));
        // Distinct keeps the column text exactly as given, lower case included, and groups by it.
        QCOMPARE(KindSql::Distinct(TuanDuiKind, QStringLiteral("xianluqvyv")),
                 QStringLiteral("select xianluqvyv from tuandui group by xianluqvyv"));
    }
};

// Runs without a GUI application object, since these tests only build statements and query the
// database.
QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
