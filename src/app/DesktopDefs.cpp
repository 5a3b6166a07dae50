/*
 * Holds the desktop as static tables, plus the code that paints its pictures. DesktopButtons lists
 * every picture button with its page, geometry, hint, right and target, and DesktopMenus refers to
 * those buttons by code. DesktopPictureDefs turns each button into a normal and a hot picture
 * definition and adds three title pictures. DrawDesktopPicture renders one definition as a title,
 * a tall tile or a wide tile.
 */
#include "app/DesktopDefs.h"
#include "app/DesktopTargets.h"
#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr auto Q = TDesktopPage::QianTai;
constexpr auto H = TDesktopPage::HangYe;
constexpr auto D = TDesktopPage::Desktop;

// Reference page: three columns, four rows.
QRect Ref(int col, int row)
{
    static const int xs[] = {72, 240, 408};
    static const int ys[] = {40, 93, 146, 200};
    return {xs[col - 1], ys[row - 1], 144, 42};
}

// Tile colours for the buttons; the three band colours below become backgrounds of the pictures
// that sit on the bands.
const QColor kTeal(0x00, 0x7c, 0x89), kBlue(0x1f, 0x6f, 0xb2), kGreen(0x2e, 0x7d, 0x32), kOrange(0xe0, 0x6c, 0x00),
    kPurple(0x6a, 0x1b, 0x9a), kRed(0xc6, 0x28, 0x28), kBrown(0x79, 0x55, 0x48), kSlate(0x45, 0x5a, 0x64);
// The mid colours of the desktop's three bands.
const QColor kTopBandColour(0xe6, 0xf5, 0xf7), kPageBandColour(0x27, 0x8b, 0x97), kBottomBandColour(0xd4, 0xeb, 0xee);
} // namespace

// Built once on first call and kept for the life of the program, so DesktopButton can return
// pointers into it; the order is the order in which the desktop creates its buttons.
const QList<TDesktopButtonDef> &DesktopButtons()
{
    namespace T = DesktopTarget;
    // Fields follow the struct order: Code, Name, Page, Geometry, Hint, Caption, Glyph, Colour,
    // Right, Register, Target. The desktop-level entries stop at Colour, so they have no right, no
    // registration and no target, and ButtonClick handles them by code.
    static const QList<TDesktopButtonDef> defs{
        {"301", "imgBtnHYHouChe1", H, Ref(1, 1), nullptr, "火车时刻表", "火", kBlue, 0, true, T::HuoCheList},
        {"302", "imgBtnHYQiChe1", H, Ref(1, 2), nullptr, "汽车时刻表", "汽", kBlue, 0, true, T::QiCheList},
        {"303", "imgBtnHYLunChuan1", H, Ref(1, 3), nullptr, "轮船时刻表", "船", kBlue, 0, true, T::LunChuanList},
        {"304", "imgBtnHYFeiJi1", H, Ref(1, 4), nullptr, "飞机航班表", "飞", kBlue, 0, true, T::FeijiList},
        {"305", "imgBtnHYJingDian1", H, Ref(2, 1), nullptr, "景点资料", "景", kGreen, 0, true, T::JingdianList},
        {"306", "imgBtnHYJiuDian1", H, Ref(2, 2), nullptr, "酒店资料", "酒", kGreen, 0, true, T::JiudianList},
        {"307", "imgBtnHYCanYin1", H, Ref(2, 3), nullptr, "特色餐饮", "餐", kGreen, 0, true, T::CanyinList},
        {"308", "imgBtnHYGuoWu1", H, Ref(2, 4), nullptr, "购物场所", "购", kGreen, 0, true, T::GuowuList},
        {"309", "imgBtnHYDingPiao1", H, Ref(3, 1), nullptr, "各订票点", "票", kOrange, 0, true, T::DingpiaoList},
        {"310", "imgBtnHYQianZhen1", H, Ref(3, 2), nullptr, "签证公司", "签", kOrange, 0, true, T::QianzhengList},
        {"311", "imgBtnHYDaoYou1", H, Ref(3, 3), nullptr, "导游公司", "导", kOrange, 0, true, T::DaoyouList},
        {"312", "imgBtnHYCheDui1", H, Ref(3, 4), nullptr, "旅游车队", "车", kOrange, 0, true, T::CheduiList},
        {"001", "imgBtnExit1", D, QRect(0, 0, 61, 100), nullptr, "退出", "退", kRed},
        {"002", "imgBtnLog1", D, QRect(0, 0, 150, 57), nullptr, "访问官方网站", "网", kTeal},
        {"003", "imgBtnQT1", D, QRect(56, 0, 122, 50), nullptr, "前台业务", "前", kTeal},
        {"005", "imgBtnHY1", D, QRect(184, 0, 122, 50), nullptr, "行业资料", "资", kTeal},
        {"101", "imgBtnQTZixun1", Q, QRect(64, 24, 75, 84), "咨询\r\n\r\n录入和查询游客咨询信息", "咨询", "询", kTeal, 0,
         true, T::YoukeZixunAdd},
        {"102", "imgBtnQTBaoMing1", Q, QRect(158, 24, 75, 84), "报名\r\n\r\n录入和查询游客报名记录", "报名", "报",
         kOrange, 0, true, T::BaomingAdd},
        {"103", "imgBtnQTXianLu1", Q, QRect(251, 24, 75, 84), "线路\r\n\r\n旅游线路录入和查询等", "线路", "线", kGreen,
         0, false, T::XianluList},
        {"104", "imgBtnQTTuandui1", Q, QRect(344, 24, 75, 84), "团队\r\n\r\n团队信息录入和查询", "团队", "团", kPurple,
         0, false, T::TuanduiList},
        {"105", "imgBtnDanWeiKeHu1", Q, QRect(64, 120, 144, 42), "单位客户\r\n\r\n单位客户信息的输入与查询", "单位客户",
         "单", kBlue, 34, true, T::DanWeiKeHuList},
        {"106", "imgBtnGerenKehu1", Q, QRect(224, 120, 144, 42), "个人客户\r\n\r\n个人客户资料录入与查询,打印",
         "个人客户", "个", kBlue, 35, true, T::GerenKeHuList},
        {"107", "imgBtnLvXingShe1", Q, QRect(384, 120, 144, 42), "其他旅行社\r\n\r\n同行其他旅行社信息的录入和查询",
         "其他旅行社", "社", kBrown, 0, true, T::LvXingSheList},
        {"108", "imgBtnQTTouSu1", Q, QRect(432, 24, 75, 84), "投诉\r\n\r\n客户投诉信息输入和查询", "投诉", "诉", kRed, 0,
         true, T::TousuAdd},
        {"109", "imgBtnJiaMeng1", Q, QRect(64, 176, 144, 42), "加盟客户\r\n\r\n加盟商客户信息的录入和查询", "加盟客户",
         "盟", kBrown, 0, true, T::JiaMengList},
        {"110", "imgBtnYuanGong1", Q, QRect(224, 176, 145, 42), "员工资料\r\n\r\n员工资料的录入和查询", "员工资料", "员",
         kSlate, 0, true, T::YuangongList},
    };
    return defs;
}

const TDesktopButtonDef *DesktopButton(const QString &code)
{
    // A linear search that returns the first match, or null when no entry has the code.
    for (const TDesktopButtonDef &def : DesktopButtons())
        if (QLatin1String(def.Code) == code)
            return &def;
    return nullptr;
}

const QList<TDesktopMenuDef> &DesktopMenus()
{
    // An item names a button code, so each item opens the same screen as its button; the menu
    // order differs from the grid, with 302 listed before 301.
    static const QList<TDesktopMenuDef> menus{
        {"BizMenu1", "业务(&R)", {
            {"咨询", "101"}, {"报名", "102"}, {nullptr, nullptr}, {"线路", "103"}, {"团队", "104"}, {"投诉", "108"},
            {nullptr, nullptr}, {"单位客户", "105"}, {"个人客户", "106"}, {"其他旅行社", "107"}, {"加盟客户", "109"},
            {nullptr, nullptr}, {"员工资料", "110"},
        }},
        {"RefMenu1", "资料(&G)", {
            {"汽车时刻表", "302"}, {"火车时刻表", "301"}, {"轮船时刻表", "303"}, {"飞机航班表", "304"},
            {nullptr, nullptr}, {"景点资料", "305"}, {"酒店资料", "306"}, {"特色餐饮", "307"}, {"购物场所", "308"},
            {nullptr, nullptr}, {"各订票点", "309"}, {"签证公司", "310"}, {"旅游车队", "312"}, {"导游公司", "311"},
        }},
    };
    return menus;
}

QList<TDesktopPictureDef> DesktopPictureDefs()
{
    QList<TDesktopPictureDef> defs;
    // The bands the exit, web-site and page buttons stand on.
    const QMap<QString, QColor> bands{{QStringLiteral("001"), kTopBandColour}, {QStringLiteral("002"), kBottomBandColour},
                                      {QStringLiteral("003"), kPageBandColour}, {QStringLiteral("005"), kPageBandColour}};
    // Two definitions per button, sized to its geometry: for example, "101A" and "101B" are 75×84.
    for (const TDesktopButtonDef &b : DesktopButtons())
        for (bool hot : {false, true}) {
            TDesktopPictureDef def{QString::fromLatin1(b.Code) + (hot ? u'B' : u'A'), b.Geometry.size(),
                                   QString::fromUtf8(b.Caption), QString::fromUtf8(b.Glyph), b.Colour, hot};
            // Buttons that are not on a band get a white background, the colour of the pages.
            def.Background = bands.value(QString::fromLatin1(b.Code), Qt::white);
            defs << def;
        }
    // The arguments set Title and give the top-band background; 900 has a glyph and so gets a
    // badge, while 901 and 902 have none and get their caption centred.
    defs << TDesktopPictureDef{QStringLiteral("900"), QSize(330, 100), QStringLiteral("澜岳旅行社管理系统"),
                               QStringLiteral("澜"), kTeal, false, true, kTopBandColour};
    defs << TDesktopPictureDef{QStringLiteral("901"), QSize(105, 100), QStringLiteral("前台业务"), QString(), kTeal,
                               false, true, kTopBandColour};
    defs << TDesktopPictureDef{QStringLiteral("902"), QSize(105, 100), QStringLiteral("行业资料"), QString(), kTeal,
                               false, true, kTopBandColour};
    return defs;
}

namespace {
QFont CaptionFont(int pixels, bool bold)
{
    // A list of font families is tried in order, and a pixel size keeps the text size the same on
    // any screen.
    QFont font({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimSun")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QColor Lighter(const QColor &c, bool hot)
{
    // The hot variant is drawn 35% lighter.
    return hot ? c.lighter(135) : c;
}
} // namespace

QImage DrawDesktopPicture(const TDesktopPictureDef &def)
{
    const int w = def.Size.width(), h = def.Size.height();
    // RGB32 has no alpha, so the background fill shows in the rounded corners; that is why
    // Background matches what the picture stands on.
    QImage image(def.Size, QImage::Format_RGB32);
    image.fill(def.Background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor colour = Lighter(def.Colour, def.Hot);

    if (def.Title) {
        // A title on white: the glyph in a round badge, then the caption.
        int x = 8;
        if (!def.Glyph.isEmpty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            // A 56-pixel badge centred vertically: with h 100 it spans y 22–78, and the caption
            // starts at x 74.
            p.drawEllipse(QRectF(x, h / 2 - 28, 56, 56));
            p.setPen(Qt::white);
            p.setFont(CaptionFont(34, true));
            p.drawText(QRectF(x, h / 2 - 28, 56, 56), Qt::AlignCenter, def.Glyph);
            x += 66;
        }
        p.setPen(colour.darker(115));
        // 24 pixels beside a badge, 20 when the caption stands alone and centred.
        p.setFont(CaptionFont(def.Glyph.isEmpty() ? 20 : 24, true));
        p.drawText(QRect(x, 0, w - x - 4, h), Qt::AlignVCenter | (def.Glyph.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft),
                   def.Caption);
        return image;
    }

    // A rounded tile; the mouse-over variant is lighter and has a white rim inside.
    const QRectF tile(1.5, 1.5, w - 3, h - 3);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, colour.lighter(118));
    fill.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(120), 1));
    p.setBrush(fill);
    // For example, 75×84 gives 12.5 and 144×42 gives 7.
    const qreal radius = qMin(w, h) / 6.0;
    p.drawRoundedRect(tile, radius, radius);
    if (def.Hot) {
        p.setPen(QPen(QColor(255, 255, 255, 170), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
    }
    p.setPen(Qt::white);
    // Tall tiles here are 101–104 (75×84) and 001 (61×100); the glyph font is half the width, 37
    // pixels for a 75-wide tile.
    if (h > w) {
        // A tall tile: the glyph above, the caption below.
        p.setFont(CaptionFont(w * 5 / 10, true));
        p.drawText(QRectF(0, 4, w, h * 0.62), Qt::AlignCenter, def.Glyph);
        p.setFont(CaptionFont(14, true));
        p.drawText(QRectF(0, h * 0.62, w, h * 0.34), Qt::AlignCenter, def.Caption);
    } else {
        // A wide tile: a glyph badge at the left, the caption beside it.
        const qreal d = h - 14;
        const QRectF badge(8, 7, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(badge);
        p.setPen(Qt::white);
        p.setFont(CaptionFont(int(d * 0.62), true));
        p.drawText(badge, Qt::AlignCenter, def.Glyph);
        // For a 144×42 tile the room starts at x 42 and is 98 wide.
        const QRectF room(badge.right() + 6, 0, w - badge.right() - 10, h);
        // Starts at 17 pixels for tiles at least 50 high and 15 otherwise, shrinking one pixel at
        // a time until the caption fits; at 9 it is drawn even if it overflows.
        int pixels = h >= 50 ? 17 : 15;
        while (pixels > 9 && QFontMetricsF(CaptionFont(pixels, true)).horizontalAdvance(def.Caption) > room.width())
            --pixels;
        p.setFont(CaptionFont(pixels, true));
        p.drawText(room, Qt::AlignVCenter | Qt::AlignHCenter, def.Caption);
    }
    return image;
}
