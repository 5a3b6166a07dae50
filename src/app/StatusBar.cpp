/*
 * Places its panel labels by hand instead of with a layout. Each resize recomputes panel 0's
 * width, and LayOut then sets each label's geometry from left to right.
 */
#include "app/StatusBar.h"
#include <QLabel>
#include <QResizeEvent>

TStatusBar::TStatusBar(const QList<int> &widths, QWidget *parent) : QStatusBar(parent), m_widths(widths)
{
    setSizeGripEnabled(false);
    // One label is made per width, so the width list fixes the panel count. PanelText and
    // SetPanelText need an index from 0 to PanelCount() - 1.
    for (int i = 0; i < widths.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        m_panels << panel;
    }
    setMinimumHeight(fontMetrics().height() + 8);
    LayOut();
}

QString TStatusBar::PanelText(int index) const
{
    return m_panels.at(index)->text();
}

void TStatusBar::SetPanelText(int index, const QString &text)
{
    m_panels.at(index)->setText(text);
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    int others = 0;
    // With widths {0, 120, 80} on a 600-pixel bar, the others sum to 200. Panel 0 gets 400, and
    // the labels start at x 0, 400 and 520.
    for (int i = 1; i < m_widths.size(); ++i)
        others += m_widths[i];
    if (!m_widths.isEmpty())
        m_widths[0] = width() - others;
    LayOut();
}

void TStatusBar::LayOut()
{
    int x = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        // Each label is 1 px narrower than its slot and inset 1 px top and bottom. A negative
        // width, as when the bar is narrower than the other panels, counts as 0.
        m_panels[i]->setGeometry(x, 1, qMax(0, m_widths[i]) - 1, height() - 2);
        x += qMax(0, m_widths[i]);
    }
}
