#pragma once
// The shared resources module: the 16-pixel command pictures of the business screens
// and the application-wide handler of errors that no command handled.
#include "app/Pictures.h"
#include <QObject>
#include <exception>

class TPubFrm : public QObject {
    Q_OBJECT
public:
    // Installs the error handler on the application object.
    explicit TPubFrm(QObject *parent = nullptr);
    ~TPubFrm() override;

    // 29 pictures; the numbers the screens use: 6 设置, 10 导出, 12 保存, 14 查找, 18 刷新,
    // 20 打印, 21 修改, 22 删除, 23 新建, 25 退出, 26 后一个, 27 前一个, 28 放弃.
    TImageList ImageList16;

    // Shows the error and offers the error report.
    void ApplicationEvents1Exception(QObject *sender, const std::exception &error);
};

// The module while it exists.
extern TPubFrm *PubFrm;

// The text of the error box for an error's message.
QString ErrorBoxText(const QString &message);
