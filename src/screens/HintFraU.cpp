/*
 * Works out this month's birthday reminders and shows them in a strip. Each reminder object counts
 * the rows of a search whose only criterion is the birthday month, and it keeps a line of text
 * when the count is not zero. On request it opens the birthday screen with that same criterion.
 * THintFra builds the due reminders, keeps them in the same order as its list lines, and opens the
 * one on the current line when a line is double-clicked. HintToday supplies the month, from
 * g_clock when one is set.
 */
#include "screens/HintFraU.h"
#include "app/Pictures.h"
#include "bizobjs/Customers.h"
#include "bizobjs/Yuangong.h"
#include "platform/SysUtils.h"
#include "screens/BirthdayScreens.h"
#include "ui/Guard.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace {
// This stays empty until SetHintClock is called; until then HintToday uses the system date.
std::function<QDate()> g_clock;

// Counts the rows of a search with only the birthday month set.
template <class Where, class Set>
int BirthdaysThisMonth(TField *(Where::*monthField)() const)
{
    Where where;
    (where.*monthField)()->SetAsInteger(HintToday().month());
    Set set;
    set.Search(where);
    return set.Query()->RecordCount();
}
} // namespace

void SetHintClock(std::function<QDate()> clock)
{
    g_clock = std::move(clock);
}

QDate HintToday()
{
    return g_clock ? g_clock() : Today();
}

bool TYuangongBirthdayHint::IsDue()
{
    const int n = BirthdaysThisMonth<TYuangongWhere, TYuangongSet>(&TYuangongWhere::ShengRiYueFld);
    // A zero count returns false and leaves HintText unchanged, so RefreshHints leaves this
    // reminder out.
    if (n == 0)
        return false;
    HintText = QStringLiteral("本月员工生日有 %1 人").arg(n);
    return true;
}

void TYuangongBirthdayHint::ShowDetails()
{
    TYuangongWhere where;
    where.ShengRiYueFld()->SetAsInteger(HintToday().month());
    ShowYuangongBirthdays(where);
}

bool TGerenKehuBirthdayHint::IsDue()
{
    const int n = BirthdaysThisMonth<TGeRenKeHuWhere, TGeRenKeHuSet>(&TGeRenKeHuWhere::ShengRiMonthFld);
    if (n == 0)
        return false;
    HintText = QStringLiteral("本月客户生日有 %1 人").arg(n);
    return true;
}

void TGerenKehuBirthdayHint::ShowDetails()
{
    TGeRenKeHuWhere where;
    where.ShengRiMonthFld()->SetAsInteger(HintToday().month());
    ShowGerenKeHuBirthdays(where);
}

THintFra::THintFra(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HintFra"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Window and Base get the same colour so the borderless list blends into the frame.
    pal.setColor(QPalette::Window, QColor(0xff, 0xf8, 0xe1));
    pal.setColor(QPalette::Base, QColor(0xff, 0xf8, 0xe1));
    setPalette(pal);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedWidth(65);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(GlyphPicture(40, {"寿", QColor(0xe6, 0x51, 0x00)}));
    row->addWidget(Image1);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 22px; color: #b71c1c; }"));
    row->addWidget(ListBox1, 1);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, Guard(this, [this] { ListBox1DblClick(); }));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // When focus moves outside the strip while a line is current, the line is deselected.
        if (!isAncestorOf(now) && ListBox1->currentRow() >= 0)
            FrameExit();
    });
}

THintFra::~THintFra() = default;

void THintFra::RefreshHints()
{
    ListBox1->clear();
    m_hints.clear();
    // Fresh objects are made on each refresh and only the due ones are kept, so an index into
    // m_hints equals a list row. Example: no employee birthdays but three customer birthdays gives
    // one line, row 0, holding the customer reminder.
    std::unique_ptr<THintObject> hints[] = {std::make_unique<TYuangongBirthdayHint>(),
                                            std::make_unique<TGerenKehuBirthdayHint>()};
    for (auto &hint : hints)
        if (hint->IsDue()) {
            ListBox1->addItem(QStringLiteral("★ ") + hint->HintText);
            m_hints.push_back(std::move(hint));
        }
}

bool THintFra::HasHints() const
{
    return ListBox1->count() > 0;
}

THintObject *THintFra::Hint(int row) const
{
    // Rows out of range, including -1 when no line is current, give null, and the double-click
    // handler ignores null.
    return row >= 0 && row < int(m_hints.size()) ? m_hints[size_t(row)].get() : nullptr;
}

void THintFra::ListBox1DblClick()
{
    if (THintObject *hint = Hint(ListBox1->currentRow()))
        hint->ShowDetails();
}

void THintFra::FrameExit()
{
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}
