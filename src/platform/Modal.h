#pragma once
// Every modal interaction of the program (message boxes, confirmations, input boxes,
// file and folder dialogs, modal forms) goes through this seam. The program uses the
// real Qt dialogs; a test installs a Modal::Script that records what was shown and
// answers from a queue, so every flow runs headless.
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;

namespace Modal {

enum class Icon { NoIcon, Information, Warning, Critical, Question };
enum class FileMode { Open, Save, Directory };
using Buttons = QMessageBox::StandardButtons;
using Button = QMessageBox::StandardButton;

class Handler {
public:
    virtual ~Handler() = default;
    virtual Button Message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                           Buttons buttons, Button defaultButton) = 0;
    virtual bool Input(QWidget *parent, const QString &title, const QString &prompt, QString &value,
                       bool password) = 0;
    virtual QString FileName(QWidget *parent, FileMode mode, const QString &caption,
                             const QString &dir, const QString &filter) = 0;
    virtual int Exec(QDialog *dialog) = 0;
};

// The application's title, used by boxes that have no title of their own. It is kept
// here rather than as Qt's application display name, which the window system's plugin
// would append to every title bar.
QString AppTitle();
void SetAppTitle(const QString &title);

Button Message(QWidget *parent, Icon icon, const QString &title, const QString &text,
               Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
// An input box; false when cancelled (value unchanged then).
bool InputQuery(QWidget *parent, const QString &title, const QString &prompt, QString &value,
                bool password = false);
// Empty text when cancelled.
QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir = {},
                     const QString &filter = {});
QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir = {},
                     const QString &filter = {});
QString DirectoryName(QWidget *parent, const QString &caption, const QString &dir = {});
// Shows a modal form and returns its result (QDialog::Accepted / Rejected).
int Exec(QDialog *dialog);

// One interaction as a Script saw it.
struct Shown {
    QString kind; // "message", "input", "file", "dialog"
    Icon icon = Icon::NoIcon;
    QString title;
    QString text;
    Buttons buttons;
    QString dialogClass; // for "dialog": the form's class name
};

// Scripted answers for tests; active while it exists (the previous handler comes back after).
// Answers are taken in order; without a queued answer a message box gets its default
// button (or its first), an input or file dialog is cancelled and a modal form is rejected.
class Script : public Handler {
public:
    Script();
    ~Script() override;

    QList<Shown> shown;
    QList<Button> messageAnswers;
    QList<QVariant> inputAnswers;   // QString answers; an invalid QVariant cancels
    QList<QString> fileAnswers;     // empty text cancels
    QList<std::function<int(QDialog *)>> dialogHandlers;

    // Texts of the message boxes shown so far.
    QStringList Messages() const;

    Button Message(QWidget *, Icon, const QString &, const QString &, Buttons, Button) override;
    bool Input(QWidget *, const QString &, const QString &, QString &, bool) override;
    QString FileName(QWidget *, FileMode, const QString &, const QString &, const QString &) override;
    int Exec(QDialog *dialog) override;

private:
    Handler *m_previous;
};

} // namespace Modal
