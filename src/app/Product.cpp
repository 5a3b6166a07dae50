/*
 * Sets the fixed product texts and reads the build text from cfg.ini's [publish] section.
 */
#include "app/Product.h"
#include "services/Configer.h"
#include <QFileInfo>

QString ProductTitle;
QString ProductVersion;
QString ProductCode;
QString ProductBuild;

void SetProductTexts()
{
    ProductTitle = QStringLiteral("澜岳旅行社管理系统");
    ProductVersion = QStringLiteral("网络版 1.01.130119");
    ProductCode = QStringLiteral("QNLXGL101");
}

void LoadProductBuild()
{
    // Cleared first, so a call with no config file leaves the build text empty even if an earlier
    // call had set it.
    ProductBuild.clear();
    if (!QFileInfo::exists(ConfigFileName()))
        return;
    const QString b = OpenConfigFile()->ReadString(QStringLiteral("publish"), QStringLiteral("b"), QString());
    // A value of "7" gives "(Build1206047)". An absent key reads as empty and still gives
    // "(Build120604)".
    ProductBuild = QStringLiteral("(Build120604%1)").arg(b);
}
