/*
 * Seeds the business-object tests with a few rows per table and gives helpers that read results
 * back. Load runs the multi-row inserts of kRows and then three rows in every directory kind, all
 * in one transaction. AllIds gives the Ids a criterion-free search should return, Ids turns a
 * result set into a sorted comma list to compare with it, and Count counts a table's rows. AllIds
 * and kRows must change together, because each table's expected Id list is the rows inserted here
 * minus the sign-ups whose groups do not exist.
 */
#pragma once
// The one fixture of the business-object tests: a few rows per table, chosen so that
// each criterion selects its own subset. Sign-ups 2 and 5 have no group (9 and 0), so
// no search and no seek finds them.
#include "bizobjs/Kinds.h"
#include "data/Database.h"
#include <algorithm>

namespace Fixture {

// Each entry is one multi-row insert for one table, run in this order by Load. Row 4 of xianlu has
// NULL in most columns, an apostrophe written as '' in the SQL, a percent sign and a character
// outside the Basic Multilingual Plane. Several dated rows fall on 2013-01-19, some at midnight
// and some later that day. The train, bus, ship and flight times are times of day on the date
// 1899-12-30, and sign-up 3 owes the fractional amount 2000.5.
inline const char *const kRows[] = {
    "insert into xianlu(Id, Quyv, ShiFaDi, MuDiDi, MingCheng, JiaoTong, TianShu, ShiShu, DenJi, LieXin, ChengRenJia, "
    "ErTongJia, RiCheng, ShuoMing) values "
    "(1, '华东', '上海', '杭州', '杭州西湖三日游', '火车', 3, '标准', '三星', '观光', 1200, 600, '第一天西湖', '经典线路'),"
    "(2, '华南', '广州', '三亚', '三亚五日游', '飞机', 5, '豪华', '五星', '度假', 4500, 2000, '海边', '含机票'),"
    "(3, '华东', '南京', '黄山', '黄山四日游', '汽车', 4, '标准', '四星', '登山', 2000, 900, '登山日程', NULL),"
    "(4, NULL, '北京', '𠀀城', 'O''Brien 100%纯玩', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",

    "insert into tuandui(Id, XianluMingCheng, XianluQvyv, TuanDuiBianHao, TuanDuiDenJi, ShiShuBiaoZhun, ChuTuanShiJian, "
    "HuiTuanShiJian, DaoYouRenShu, DaoYouDenJi, ZhuiDaRenShu, YeWuYuan, TuanDuiShuoMing) values "
    "(1, '杭州西湖三日游', '华东', 'HZ-001', 'A', '标准', '2013-01-19 00:00:00', '2013-01-21 18:00:00', 1, '高级', 30, "
    "'张三', '春节团'),"
    "(2, '三亚五日游', '华南', 'SY-002', 'B', '豪华', '2013-01-19 08:00:00', '2013-01-24 20:00:00', 2, '中级', 40, "
    "'李四', '海岛度假'),"
    "(3, '黄山四日游', '西南', 'HS-003', 'A', '标准', NULL, NULL, 3, '高级', 20, '王五', NULL)",

    "insert into baoming(Id, TuanduiId, BaomingRiqi, YoukeXinming, LianxiFangsi, YoukeXinbei, ZhenJian, ZhenjianHao, "
    "YoukeLiexin, ChushengRiqi, GongzuoDanwei, ZhuZhi, YewuYuan, YoukeLaiyuan, YingjiaoKuan, YifuKuan, BeiZhu) values "
    "(1, 1, '2013-01-05 10:00:00', '赵一', '13800000001', '男', '身份证', '330100198005200011', '成人', "
    "'1980-05-20 00:00:00', '西湖公司', '杭州', '王五', '网络', 1200, 600, '素食'),"
    "(2, 9, '2013-01-06 00:00:00', '周二', '13800000002', '男', '身份证', '330100199001010022', '成人', "
    "'1990-01-01 00:00:00', NULL, NULL, '王五', '网络', 1000, 0, NULL),"
    "(3, 2, '2013-01-10 00:00:00', '钱三', '13800000003', '女', '护照', 'E12345678', '儿童', '2005-12-31 00:00:00', "
    "NULL, '广州', '张三', '朋友介绍', 2000.5, 2000, NULL),"
    "(4, 1, '2013-01-12 09:00:00', '孙四', '13800000004', '男', '身份证', '330100197505010033', '成人', "
    "'1975-05-01 00:00:00', '黄山公司', '南京', '李四', '网络', 1200, 0, '靠窗'),"
    "(5, 0, '2013-01-13 00:00:00', '吴五', '13800000005', '男', '身份证', '330100198505050055', '成人', "
    "'1985-05-05 00:00:00', NULL, NULL, '王五', '网络', 0, 0, NULL)",

    "insert into gerenkehu(Id, XinMing, ChenShi, DiZhi, XinBei, ZhenJian, DanWei, ShengRi, DianHua, ShouJi, XueLi, "
    "LaiYuan, AiHao, ZhiYe, YueShouLu, BeiZhu) values "
    "(1, '张伟', '杭州市', '西湖区文三路', '男', '身份证330101', '阿里公司', '1980-12-25 00:00:00', '0571-8888', "
    "'13900000001', '本科', '网络', '摄影 登山', '工程师', '8000', '老客户'),"
    "(2, '王芳', '上海市', '浦东新区', '女', '护照E001', '银行', '1992-02-29 00:00:00', '021-6666', '13900000002', "
    "'硕士', '朋友', '旅游', '会计', '10000', 'VIP'),"
    "(3, '李娜', '杭州市', '滨江区', '女', '身份证330108', '学校', '1975-02-28 00:00:00', '0571-7777', '13900000003', "
    "'本科', '网络', '读书', '教师', '6000', NULL),"
    "(4, '赵强', '南京市', '鼓楼区', '男', '身份证320102', '医院', NULL, '025-5555', '13900000004', '大专', '广告', "
    "'游泳', '医生', '5000', '新客户')",

    "insert into danweikehu(Id, MingCheng, ChenShi, DiZhi, LianXiRen, LianXiFangShi, QiYeGuiMo, ChuanZhen, KaiHuHang, "
    "ZhangHao, Email, HangYe, BeiZhu) values "
    "(1, '西湖科技公司', '杭州', '文一路1号', '陈经理', '0571-1111', '500人', '0571-1112', '工商银行', '6222001', "
    "'chen@xihu.com', '软件', '长期合作'),"
    "(2, '东方贸易公司', '上海', '南京路2号', '刘主任', '021-2222', '100人', '021-2223', '建设银行', '6227002', "
    "'liu@east.cn', '贸易', '年会'),"
    "(3, '南山医院', '深圳', '南山大道3号', '黄院长', '0755-3333', '2000人', '0755-3334', '招商银行', '6225003', "
    "'huang@ns.org', '医疗', NULL)",

    "insert into lvxingshe(Id, MingChen, ChenShi, DiZhi, FuZheRen, LianXiFangShi, ChuanZhen, KaiHuHang, ZhangHao, "
    "Email, BeiZhu) values "
    "(1, '春秋旅行社', '上海', '空港一路', '王总', '021-1000', '021-1001', '工商银行', '95588001234', 'cq@cq.com', '合作'),"
    "(2, '国旅', '北京', '东长安街', '李总', '010-2000', '010-2001', '中国银行', '95566005678', 'cits@cits.cn', NULL),"
    "(3, '中青旅', '北京', '东直门', '张总', '010-3000', '010-3001', '农业银行', '95599001234', 'cyts@cyts.com', '包机')",

    "insert into jiameng(Id, MingChen, ChenShi, DiZhi, FuZheRen, LianXiRen, LianXiFangShi, ChuanZhen, Email, BeiZhu) "
    "values (1, '西湖加盟店', '杭州', '北山路', '甲', '乙', '0571-1', '0571-2', 'a@x.com', NULL),"
    "(2, '滨江加盟店', '杭州', '江南大道', '丙', '丁', '0571-3', '0571-4', 'b@x.com', NULL),"
    "(3, '鼓楼加盟店', '南京', '中山路', '戊', '己', '025-5', '025-6', 'c@x.com', '新店')",

    "insert into youkezixun(Id, RiQi, ChenHu, LianXi, ZiXun, YiXiang, BeiZhu) values "
    "(1, '2013-01-19 00:00:00', '王先生', '13700000001', '海南有什么线路', '冬季避寒', NULL),"
    "(2, '2013-01-19 15:00:00', '李女士', '13700000002', '价格咨询', '想去看海', NULL),"
    "(3, '2013-01-18 09:00:00', '赵先生', '13700000003', '签证', '欧洲', '上海客户'),"
    "(4, '2013-01-20 10:00:00', '海先生', '海口 13700000004', '报名', '国内', NULL)",

    "insert into tousu(Id, XinMing, RiQi, XianLu, LeiRong, BeiZhu) values "
    "(1, '钱七', '2013-01-19 00:00:00', '杭州西湖三日游', '导游迟到', NULL),"
    "(2, '孙八', '2013-01-19 14:30:00', '三亚五日游', '酒店不符', '已处理'),"
    "(3, '周九', '2013-01-21 00:00:00', '黄山四日游', '行程变更', NULL)",

    "insert into yuangong(Id, GongHao, XinMing, XinBei, XueLi, ShengRi, JiGuan, ZhiWu, ZhenJian, ZhenJianHao, DianHua, "
    "DiZhi, BeiZhu) values "
    "(1, 'E001', '张三', '男', '本科', '1985-03-31 00:00:00', '浙江杭州', '导游', '身份证', '330101198503310011', "
    "'13600000001', '杭州', NULL),"
    "(2, 'E002', '李四', '女', '大专', '1990-03-15 00:00:00', '江苏南京', '计调', '护照', 'G1234567', '13600000002', "
    "'南京', NULL),"
    "(3, 'E003', '王五', '男', '本科', '1978-10-31 00:00:00', '浙江宁波', '经理', '身份证', '330201197810310033', "
    "'13600000003', '宁波', '骨干'),"
    "(4, 'E004', '赵六', '女', '硕士', NULL, '四川成都', '导游', '导游证', 'D0004', '13600000004', '成都', NULL)",

    "insert into huoche(Id, CheChi, ShiFaZhan, DiDaZhan, JuLi, GuoYeShu, ShiFaShiJian, DiDaShiJian, KongTiao, ShuoMing) "
    "values (1, 'T31', '杭州', '北京西', '1600公里', 1, '1899-12-30 18:00:00', '1899-12-30 09:00:00', '有', NULL),"
    "(2, 'D3102', '上海虹桥', '杭州东', '200公里', 0, '1899-12-30 08:30:00', '1899-12-30 09:30:00', '有', '动车'),"
    "(3, 'K47', '北京', '杭州', '1600公里', 1, NULL, NULL, '无', NULL)",

    "insert into qiche(Id, ShiFaZhan, DiDaZhan, JuLi, ShiFaShiJian, DiDaShiJian, KongTiao, ShuoMing) values "
    "(1, '杭州汽车东站', '上海南站', '180公里', '1899-12-30 07:00:00', '1899-12-30 09:30:00', '有', NULL),"
    "(2, '杭州汽车西站', '黄山', '300公里', '1899-12-30 08:00:00', '1899-12-30 12:00:00', '有', NULL),"
    "(3, '上海南站', '杭州', '180公里', NULL, NULL, '无', NULL)",

    "insert into lunchuan(Id, ChuanChi, ShiFaZhan, DiDaZhan, ShiFaShiJian, DiDaShiJian, Denji, ShuoMing) values "
    "(1, '长江一号', '重庆', '宜昌', '1899-12-30 20:00:00', '1899-12-30 08:00:00', '一等舱', NULL),"
    "(2, '普陀号', '上海', '舟山', '1899-12-30 19:00:00', '1899-12-30 07:00:00', '二等舱', NULL),"
    "(3, '长江二号', '宜昌', '武汉', NULL, NULL, '三等舱', NULL)",

    "insert into feiji(Id, HangBanHao, ShiFaZhan, DiDaZhan, ShiFaShiJian, DiDaShiJian, JiXing, HangKongGongSi, BanQi, "
    "ShuoMing) values "
    "(1, 'MU5101', '上海', '北京', '1899-12-30 08:00:00', '1899-12-30 10:15:00', 'A330', '东航', '每日', NULL),"
    "(2, 'CA1501', '北京', '上海', '1899-12-30 09:00:00', '1899-12-30 11:10:00', 'B747', '国航', '每日', NULL),"
    "(3, 'MU2501', '上海', '三亚', NULL, NULL, 'A320', '东航', '1357', NULL)",
};

// The directories share one shape: three rows of a name and a city.
inline const char *const kDirectoryRows = "(1, '西湖', '杭州'), (2, '外滩', '上海'), (3, '西溪湿地', '杭州市')";

// Relies on the order of KindId: every kind from JingDian on counts as a directory.
inline bool IsDirectory(const KindDef &k)
{
    return k.id >= KindId::JingDian;
}

// The directory's name criterion (and column): JingDianMingChen, JiuDianMingChen or MingChen.
inline QString DirectoryNameColumn(const KindDef &k)
{
    // Takes criterion 1, so every directory kind needs at least two criteria, the second named
    // after the column that holds the name.
    return QLatin1String(k.criteria[1].name);
}

inline void Load()
{
    // One transaction: one disk sync instead of one per table.
    Db.BeginTrans();
    for (const char *sql : kRows)
        Db.ExecSQL(QString::fromUtf8(sql));
    // Each directory kind gets the same three rows, as insert into its table(Id, its name column,
    // ChengShi) values followed by kDirectoryRows.
    for (const KindDef *k : Kinds::All())
        if (IsDirectory(*k))
            Db.ExecSQL(QStringLiteral("insert into %1(Id, %2, ChengShi) values %3")
                           .arg(QLatin1String(k->table), DirectoryNameColumn(*k), QString::fromUtf8(kDirectoryRows)));
    Db.CommitTrans();
}

// The Ids a search without criteria returns.
inline QString AllIds(const KindDef &k)
{
    // Must match the row counts of kRows: four rows for xianlu, gerenkehu, youkezixun and
    // yuangong, and three elsewhere, every directory included.
    switch (k.id) {
    case KindId::XianLu:
    case KindId::GeRenKeHu:
    case KindId::YouKeZiXun:
    case KindId::Yuangong: return QStringLiteral("1,2,3,4");
    // Sign-ups 2 and 5 point at groups 9 and 0, which do not exist, so the expected list is 1,3,4.
    case KindId::Baoming: return QStringLiteral("1,3,4");
    default: return QStringLiteral("1,2,3");
    }
}

// The Ids of a result, ascending, comma separated.
inline QString Ids(TDataSet *ds)
{
    // Walks from First to Eof, leaving the cursor at the end; an empty result gives an empty
    // string.
    QList<int> ids;
    for (ds->First(); !ds->Eof(); ds->Next())
        ids << ds->FieldByName(QStringLiteral("Id"))->AsInteger();
    // Sorting numerically makes the result independent of the query's row order: Ids 4, 1, 3 read
    // back as 1,3,4.
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(u',');
}

inline int Count(const QString &table)
{
    // The table name is appended as it stands, and the query runs on the shared DbRecordSet, which
    // is left closed when Count returns.
    DbRecordSet.Open(QStringLiteral("select count(*) from ") + table);
    const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return n;
}

} // namespace Fixture
