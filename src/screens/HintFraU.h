#pragma once
// The birthday reminders of the desktop: reminder objects that tell whether there is
// something to remind of this month, and the strip that lists them and opens the
// matching screen on a double-click.
#include <QDate>
#include <QFrame>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;

// Today's date for the reminders; tests set a fixed one (an empty function restores the clock).
void SetHintClock(std::function<QDate()> clock);
QDate HintToday();

class THintObject {
public:
    virtual ~THintObject() = default;
    // The line to show.
    QString HintText;
    // Whether there is something to remind of; sets HintText.
    virtual bool IsDue() { return false; }
    virtual void ShowDetails() {}
};

class TYuangongBirthdayHint : public THintObject {
public:
    bool IsDue() override;
    void ShowDetails() override;
};

class TGerenKehuBirthdayHint : public THintObject {
public:
    bool IsDue() override;
    void ShowDetails() override;
};

class THintFra : public QFrame {
    Q_OBJECT
public:
    explicit THintFra(QWidget *parent = nullptr);
    ~THintFra() override;

    QLabel *Image1;
    QListWidget *ListBox1;

    // Lists the reminders that are due: employees first, then customers.
    void RefreshHints();
    bool HasHints() const;
    // The reminder of a line (owned by the strip).
    THintObject *Hint(int row) const;

    void ListBox1DblClick();
    void FrameExit();

private:
    std::vector<std::unique_ptr<THintObject>> m_hints;
};
