#pragma once
// The business screens' fixture: three routes, three tour groups and three sign-ups
// (sign-up 3 belongs to group 9, which does not exist), written fresh before each case.
#include "data/Database.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "ui/BasicUnit.h"
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <functional>

namespace ScreenFixture {

inline void Load()
{
    for (const char *table : {"xianlu", "tuandui", "baoming", "syscols"})
        Db.ExecSQL(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    Db.ExecSQL(QStringLiteral(
        "insert into xianlu(Id, Quyv, ShiFaDi, MuDiDi, MingCheng, JiaoTong, TianShu, ShiShu, DenJi, LieXin, ChengRenJia, "
        "ErTongJia, RiCheng, ShuoMing) values "
        "(1, '华东', '上海', '杭州', '杭州西湖三日游', '火车', 3, '标准', '三星', '观光', 1200, 600, '第一天西湖', '经典线路'),"
        "(2, '华南', '广州', '三亚', '三亚五日游', '飞机', 5, '豪华', '五星', '度假', 4500, 2000, '海边', '含机票'),"
        "(3, '华东', '南京', '黄山', '黄山四日游', '汽车', 4, '标准', '四星', '登山', 2000, 900, '登山日程', NULL)"));
    Db.ExecSQL(QStringLiteral(
        "insert into tuandui(Id, XianluMingCheng, XianluQvyv, TuanDuiBianHao, TuanDuiDenJi, ShiShuBiaoZhun, ChuTuanShiJian, "
        "HuiTuanShiJian, DaoYouRenShu, DaoYouDenJi, ZhuiDaRenShu, YeWuYuan, TuanDuiShuoMing) values "
        "(1, '杭州西湖三日游', '华东', 'HZ-001', 'A', '标准', '2013-01-19 00:00:00', '2013-01-21 18:00:00', 1, '高级', 30, "
        "'张三', '春节团'),"
        "(2, '三亚五日游', '华南', 'SY-002', 'B', '豪华', '2013-02-01 08:00:00', NULL, 2, '中级', 40, '李四', NULL),"
        "(3, '黄山四日游', '华东', 'HS-003', 'A', '标准', '2013-03-01 00:00:00', NULL, 3, '高级', 20, '王五', NULL)"));
    Db.ExecSQL(QStringLiteral(
        "insert into baoming(Id, TuanduiId, BaomingRiqi, YoukeXinming, LianxiFangsi, YoukeXinbei, ZhenJian, ZhenjianHao, "
        "YoukeLiexin, ChushengRiqi, GongzuoDanwei, ZhuZhi, YewuYuan, YoukeLaiyuan, YingjiaoKuan, YifuKuan, BeiZhu) values "
        "(1, 1, '2013-01-05 00:00:00', '赵一', '138', '男', '身份证', '3301', '成人', '1980-05-20 00:00:00', NULL, NULL, "
        "'王五', '网络', 1200, 600, NULL),"
        "(2, 2, '2013-01-10 00:00:00', '钱三', '139', '女', '护照', 'E123', '儿童', NULL, NULL, NULL, '张三', '朋友', "
        "2000.5, 2000, NULL),"
        "(3, 9, '2013-01-12 00:00:00', '孙四', '137', '男', '身份证', '3302', '成人', NULL, NULL, NULL, '李四', '网络', "
        "0, 0, NULL)"));
}

// The logged-in operator: "sa" holds every right; others hold the codes given.
inline void LogIn(const QString &loginId, const QList<int> &rights = {})
{
    CurrentOperator = TOperator();
    CurrentOperator.LoginId = loginId;
    for (int code : rights)
        CurrentOperator.Rights += u',' + QString::number(code) + u',';
}

// Lets queued showing and deferred deletion of screens happen.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline int Count(const QString &sql)
{
    DbRecordSet.Open(sql);
    const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return n;
}

// The items a combo box offers when the user drops it down (F4).
inline QStringList DroppedItems(QComboBox *c)
{
    QTest::keyClick(c, Qt::Key_F4);
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    c->hidePopup();
    return items;
}

// Types into a line edit as the user would (the key filters apply).
inline void Type(QWidget *w, const QString &text)
{
    w->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        // Chinese text arrives as key events that carry it (an input method's commit).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The modal handler of a dialog of class Frm: runs a step on it and returns its result.
template <class Frm>
std::function<int(QDialog *)> OnDialog(std::function<void(Frm &)> step)
{
    return [step](QDialog *d) {
        auto *frm = qobject_cast<Frm *>(d);
        if (!frm)
            return int(QDialog::Rejected);
        step(*frm);
        return d->result();
    };
}

} // namespace ScreenFixture
