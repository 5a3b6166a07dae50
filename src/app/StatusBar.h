#pragma once
// A status bar of text panels side by side. Panel 0 takes whatever width the others
// leave; the others keep their widths when the bar is resized.
#include <QList>
#include <QStatusBar>

class QLabel;

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(const QList<int> &widths, QWidget *parent = nullptr);

    int PanelCount() const { return int(m_panels.size()); }
    QLabel *Panel(int index) const { return m_panels.at(index); }
    int PanelWidth(int index) const { return m_widths.at(index); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOut();
    QList<QLabel *> m_panels;
    QList<int> m_widths;
};
