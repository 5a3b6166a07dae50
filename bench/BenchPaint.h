#pragma once
// Paints seen by the benchmarks: a step counts as done once its widget has painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

// Counts the paints of the widgets it filters.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the counter has seen a paint beyond `before`, or the time is up.
inline void WaitPaint(const PaintCounter &counter, int before, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (counter.paints == before && t.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}
