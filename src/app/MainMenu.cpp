/*
 * Holds the main window's command tables as static data, each built on its first call and shared
 * by every later caller. The tables are the launch entries, the navigation pictures, the four
 * menus and the daily tips. A launch entry names a row of the shell screen table through a pointer
 * to member. Each menu item's command reaches the window only through TMainCommands. Its
 * availability check reads ShellScreens() when called, so an item is enabled or disabled by
 * whatever that row holds at that moment.
 */
#include "app/MainMenu.h"
#include "admin/PasswordChanger.h"
#include "app/Project.h"
#include "services/Operator.h"

namespace {
// Called inside every lambda rather than captured, so a row that is replaced later in the table is
// the one the command and the availability check see.
TShellScreens &S()
{
    return ShellScreens();
}

// The desktop's own text editor and calculator stand in for Notepad and calc.exe.
const QStringList kEditors{"gnome-text-editor", "gedit", "mousepad", "kate", "kwrite", "pluma", "xed", "featherpad", "leafpad"};
// StartProgram tries these in list order and runs the first one found on the PATH. For example,
// with both gedit and kate installed, gedit starts.
const QStringList kCalculators{"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
} // namespace

const QList<TLaunchDef> &LaunchDefs()
{
    // Picture is an index into NavGlyphs, whose entry 0 is the window-entry picture, so these
    // numbers must match that list's order. Screen is resolved against ShellScreens() when the
    // action fires, not when this list is built.
    static const QList<TLaunchDef> defs{
        {"DesktopAction1", "桌面", 1, &TShellScreens::Desktop},
        {"YoukeZixunListAction1", "游客咨询", 2, &TShellScreens::YoukeZixunList},
        {"BaomingListAction1", "游客报名", 3, &TShellScreens::BaomingList},
        {"XianluListAction1", "旅游线路", 4, &TShellScreens::XianluList},
        {"TuanduiListAction1", "团队查询", 5, &TShellScreens::TuanduiList},
        {"TousuListAction1", "游客投诉", 6, &TShellScreens::TousuList},
    };
    return defs;
}

const QList<TGlyph> &NavGlyphs()
{
    // The position in this list is the picture number. Index 0 "窗" marks window entries, and
    // indexes 1 to 6 follow LaunchDefs in the same order; for example, "报" at 3 belongs to
    // BaomingListAction1.
    static const QList<TGlyph> glyphs{
        {"窗", QColor(0x60, 0x7d, 0x8b)}, {"桌", QColor(0x1f, 0x6f, 0xb2)}, {"询", QColor(0x00, 0x89, 0x7b)},
        {"报", QColor(0xef, 0x6c, 0x00)}, {"线", QColor(0x2e, 0x7d, 0x32)}, {"团", QColor(0x6a, 0x1b, 0x9a)},
        {"诉", QColor(0xc6, 0x28, 0x28)},
    };
    return glyphs;
}

const QList<TMenuDef> &MainMenuDefs()
{
    // Rows left empty are separators. ShowCompanyInfo has Right 0 here because it checks its own
    // right. FeedbackItem has no command and an availability that returns false, so it is always
    // shown disabled.
    static const QList<TMenuDef> menus{
        {"FileMenu1", "文件(&F)", {
            {"CompanyInfoItem1", "公司信息", nullptr, 0, [](TMainCommands &) { TProject::ShowCompanyInfo(); }, nullptr},
            {},
            {"OperatorsItem1", "操作员及权限", nullptr, 100001, [](TMainCommands &m) { S().Operators(m.CommandOwner()); },
             [] { return bool(S().Operators); }},
            {},
            {"ClearDataItem1", "初始化数据...", nullptr, 33, [](TMainCommands &m) { S().ClearData(m.CommandOwner()); },
             [] { return bool(S().ClearData); }},
            {"BackupItem1", "备份设置与恢复", nullptr, 10005, [](TMainCommands &) { S().BackupSettings(); },
             [] { return bool(S().BackupSettings); }},
            {},
            {"ReloginItem1", "重新登陆", nullptr, 0, [](TMainCommands &m) { m.Login(); }, nullptr},
            {"ChangePasswordItem1", "更改我的登陆密码", nullptr, 0, [](TMainCommands &) { ChangePasswordCommand(CurrentOperator); }, nullptr},
            {},
            {"ExitItem1", "退出系统", nullptr, 0, [](TMainCommands &m) { m.Quit(); }, nullptr},
        }},
        {"ToolsMenu1", "工具(&T)", {
            {"NotepadItem1", "记事本", nullptr, 0, [](TMainCommands &) { StartProgram(kEditors); }, nullptr},
            {"CalculatorItem1", "计算器", nullptr, 0, [](TMainCommands &) { StartProgram(kCalculators); }, nullptr},
            {},
            {"ToolsConfigItem1", "配置...", nullptr, 10007, [](TMainCommands &m) {
                 // The tools list dialog is modal, so this returns only after the user has
                 // finished editing the list.
                 S().ToolsConfig(m.CommandOwner());
                 // The rebuild must follow the dialog so the menu shows the tools as they were
                 // just saved; rebuilding first would show the old rows.
                 m.RebuildToolsMenu();
             }, [] { return bool(S().ToolsConfig); }},
            {},
        }},
        {"WindowMenu1", "窗口(&W)", {
            {"CascadeItem1", "重叠", nullptr, 0, [](TMainCommands &m) { m.CascadeChildren(); }, nullptr},
            {},
            {"TileHorzItem1", "横向并排", nullptr, 0, [](TMainCommands &m) { m.TileHorizontally(); }, nullptr},
            {"TileVertItem1", "竖向并排", nullptr, 0, [](TMainCommands &m) { m.TileVertically(); }, nullptr},
            {},
            {"MinimizeAllItem1", "全部最小化", nullptr, 0, [](TMainCommands &m) { m.MinimizeAll(); }, nullptr},
            {"MaximizeAllItem1", "全部最大化", nullptr, 0, [](TMainCommands &m) { m.MaximizeAll(); }, nullptr},
            {"RestoreAllItem1", "全部还原", nullptr, 0, [](TMainCommands &m) { m.RestoreAll(); }, nullptr},
            {},
            {"CloseAllItem1", "全部关闭", nullptr, 0, [](TMainCommands &m) { m.CloseAllButDesktop(); }, nullptr},
        }},
        {"HelpMenu1", "帮助(&H)", {
            {"HelpFileItem1", "帮助文件", "Ctrl+F1", 0, [](TMainCommands &m) { m.ShowHelpTopic({}); }, nullptr},
            {"TipsItem1", "每日一贴", nullptr, 0, [](TMainCommands &m) { S().Tips(m.CommandOwner(), DailyTips()); },
             [] { return bool(S().Tips); }},
            {"FaqItem1", "常见问题", nullptr, 0, [](TMainCommands &m) { m.ShowHelpTopic(QStringLiteral("faq")); }, nullptr},
            {},
            {"ReadmeItem1", "自述文件", nullptr, 0, [](TMainCommands &) { TProject::ShowReadme(); }, nullptr},
            {"WhatsNewItem1", "最新功能", nullptr, 0, [](TMainCommands &) { TProject::ShowWhatsNew(); }, nullptr},
            {},
            {"FeedbackItem1", "在线反馈", nullptr, 0, nullptr, [] { return false; }},
            {"WebSiteItem1", "浏览官方网站", nullptr, 0, [](TMainCommands &) { TProject::VisitWebSite(); }, nullptr},
            {"MailItem1", "发送电子邮件给作者", nullptr, 0, [](TMainCommands &) { TProject::MailSupport(); }, nullptr},
            {},
            {"AboutItem1", "关于...", nullptr, 0, [](TMainCommands &) { TProject::ShowAbout(); },
             [] { return bool(S().About); }},
        }},
    };
    return menus;
}

const QStringList &DailyTips()
{
    // ShowTips picks tips at random, so this order does not decide which tip appears first.
    static const QStringList tips{
        QStringLiteral("在所有录入和编辑界面中,敲回车可将焦点移到下一个框内"),
        QStringLiteral("在所有录入和编辑界面中,“Ctrl+回车”相当于按“确定”按纽"),
        QStringLiteral("在所有模式窗体中,按ESC键相当于按“取消”按纽退出该窗体"),
        QStringLiteral("双击列表中的某记录可自动弹出相应的编辑界面或其详情界面"),
        QStringLiteral("所有打印都是可以自定义的，请点开“打印设计”来操作"),
        QStringLiteral("数据都可以选择特定列来导出到文本文件、Excel、网页和CSV文件格式"),
        QStringLiteral("在所有窗体上按F1键可打开相应的帮助"),
    };
    return tips;
}
