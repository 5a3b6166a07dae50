/*
 * Holds the rights table as one static list built on first use. The list is in editor order rather
 * than by code, so the business rights are exactly its first BusinessRightCount rows. RightItem
 * builds the delimited item for a code.
 */
#include "services/Rights.h"

const QList<TRight> &AllRights()
{
    // A row's position says nothing about its code: the business codes are not sorted, and the
    // system block starts at 10000 and runs out of order, so a right is found by its Code and not
    // by its index.
    static const QList<TRight> rights = {
        {24, QStringLiteral("游客咨询记录添加\\修改")},
        {23, QStringLiteral("游客咨询记录删除")},
        {26, QStringLiteral("报名添加和修改")},
        {25, QStringLiteral("报名记录删除")},
        {2, QStringLiteral("线路添加\\修改")},
        {1, QStringLiteral("线路删除")},
        {4, QStringLiteral("团队添加\\修改")},
        {3, QStringLiteral("团队删除")},
        {34, QStringLiteral("单位客户查看")},
        {6, QStringLiteral("单位客户添加\\修改")},
        {5, QStringLiteral("单位客户删除")},
        {35, QStringLiteral("个人客户查看")},
        {7, QStringLiteral("个人客户添加\\修改")},
        {8, QStringLiteral("个人客户删除")},
        {9, QStringLiteral("其他旅行社添加\\修改")},
        {10, QStringLiteral("其他旅行社删除")},
        {31, QStringLiteral("加盟客户添加和修改")},
        {32, QStringLiteral("加盟客户删除")},
        {11, QStringLiteral("火车时刻表删除")},
        {12, QStringLiteral("汽车时刻表删除")},
        {13, QStringLiteral("轮船时刻表删除")},
        {14, QStringLiteral("飞机航班表删除")},
        {15, QStringLiteral("景点资料删除")},
        {16, QStringLiteral("酒店资料删除")},
        {17, QStringLiteral("餐饮资料删除")},
        {18, QStringLiteral("购物场所资料删除")},
        {19, QStringLiteral("订票点资料删除")},
        {20, QStringLiteral("签证公司资料删除")},
        {21, QStringLiteral("导游公司资料删除")},
        {22, QStringLiteral("车队资料删除")},
        {28, QStringLiteral("员工资料添加\\修改")},
        {27, QStringLiteral("员工资料删除")},
        {30, QStringLiteral("投诉添加及修改")},
        {29, QStringLiteral("投诉记录删除")},
        {33, QStringLiteral("清除数据")},
        // System rights. Operator management is 100001, not 10001.
        {10000, QStringLiteral("公司信息设置")},
        {100001, QStringLiteral("操作员及权限管理")},
        {10002, QStringLiteral("打印")},
        {10003, QStringLiteral("打印设计")},
        {10004, QStringLiteral("数据导出")},
        {10008, QStringLiteral("列选择")},
        {10006, QStringLiteral("列样式保存")},
        {10005, QStringLiteral("备份设置")},
        {10007, QStringLiteral("工具菜单设置")},
    };
    return rights;
}

QList<TRight> BusinessRights()
{
    // The 35th row is code 33, the last business right; mid copies those rows into a new list.
    return AllRights().mid(0, BusinessRightCount);
}

QString RightItem(int code)
{
    // For 1 this gives ",1,", which does not occur inside ",10,", so the commas keep one code from
    // matching another code's digits.
    return QStringLiteral(",%1,").arg(code);
}
