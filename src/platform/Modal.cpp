/*
 * Sends every modal interaction (message boxes, text input, file and folder choice, dialogs)
 * through one Handler pointer. By default that pointer is a WidgetHandler, which shows Qt dialogs,
 * or prints the message to stderr when there is no widget application. A Script takes over as the
 * handler while it lives: it records each request in shown and answers from its queued answer
 * lists in order. Script's constructor saves the handler before it and its destructor puts that
 * one back, so scripts nest and must end in reverse order of creation.
 */
#include "platform/Modal.h"
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <cstdio>

namespace Modal {
namespace {

class WidgetHandler : public Handler {
public:
    Button Message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                   Buttons buttons, Button def) override
    {
        QMessageBox::Icon i = QMessageBox::NoIcon;
        switch (icon) {
        case Icon::Information: i = QMessageBox::Information; break;
        case Icon::Warning: i = QMessageBox::Warning; break;
        case Icon::Critical: i = QMessageBox::Critical; break;
        case Icon::Question: i = QMessageBox::Question; break;
        case Icon::NoIcon: break;
        }
        // The program's texts carry Windows line breaks and tabs for spacing; a Qt label
        // wants plain line feeds.
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').replace(u'\t', QLatin1String("    "));
        // Without a QApplication (no instance, or only a QCoreApplication), this cast gives null.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // A program without windows (the database tool) prints the message instead.
            std::fprintf(stderr, "%s\n", qPrintable(shown.trimmed()));
            // Nobody can answer, so the caller gets its default button, or Ok when it gave none.
            return def != QMessageBox::NoButton ? def : QMessageBox::Ok;
        }
        // Without a parent, the box is owned by the active window, if there is one.
        QMessageBox box(i, title, shown.trimmed(), buttons, parent ? parent : QApplication::activeWindow());
        if (def != QMessageBox::NoButton)
            box.setDefaultButton(def);
        // exec returns the standard button value that was pressed, which maps straight back to
        // Button.
        return Button(box.exec());
    }
    bool Input(QWidget *parent, const QString &title, const QString &prompt, QString &value,
               bool password) override
    {
        bool ok = false;
        QString v = QInputDialog::getText(parent, title, prompt,
                                          password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
        // On cancel, value keeps what the caller put in.
        if (ok)
            value = v;
        return ok;
    }
    QString FileName(QWidget *parent, FileMode mode, const QString &caption, const QString &dir,
                     const QString &filter) override
    {
        switch (mode) {
        case FileMode::Open: return QFileDialog::getOpenFileName(parent, caption, dir, filter);
        case FileMode::Save: return QFileDialog::getSaveFileName(parent, caption, dir, filter);
        case FileMode::Directory: return QFileDialog::getExistingDirectory(parent, caption, dir);
        }
        return {};
    }
    int Exec(QDialog *dialog) override { return dialog->exec(); }
};

WidgetHandler g_widgets;
Handler *g_handler = &g_widgets;

} // namespace

QString g_appTitle;

QString AppTitle()
{
    // If no title was set, the display name from QGuiApplication is used.
    return g_appTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : g_appTitle;
}

void SetAppTitle(const QString &title)
{
    g_appTitle = title;
}

Button Message(QWidget *parent, Icon icon, const QString &title, const QString &text, Buttons buttons,
               Button defaultButton)
{
    // Only a null title is replaced: QString() gets the application title, while an empty but
    // non-null title stays empty.
    return g_handler->Message(parent, icon, title.isNull() ? AppTitle() : title, text, buttons, defaultButton);
}

bool InputQuery(QWidget *parent, const QString &title, const QString &prompt, QString &value, bool password)
{
    return g_handler->Input(parent, title, prompt, value, password);
}

QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return g_handler->FileName(parent, FileMode::Open, caption, dir, filter);
}

QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return g_handler->FileName(parent, FileMode::Save, caption, dir, filter);
}

QString DirectoryName(QWidget *parent, const QString &caption, const QString &dir)
{
    return g_handler->FileName(parent, FileMode::Directory, caption, dir, QString());
}

int Exec(QDialog *dialog)
{
    return g_handler->Exec(dialog);
}

// Installs this script at once, so every Modal call made while it exists lands here.
Script::Script() : m_previous(g_handler) { g_handler = this; }
Script::~Script() { g_handler = m_previous; }

QStringList Script::Messages() const
{
    QStringList r;
    for (const Shown &s : shown)
        if (s.kind == QLatin1String("message"))
            r << s.text;
    return r;
}

Button Script::Message(QWidget *, Icon icon, const QString &title, const QString &text, Buttons buttons,
                       Button def)
{
    shown.append({QStringLiteral("message"), icon, title, text, buttons, {}});
    // Queued answers are used first, one per message, in the order the messages come.
    if (!messageAnswers.isEmpty())
        return messageAnswers.takeFirst();
    if (def != QMessageBox::NoButton)
        return def;
    // Walks the button flags from the lowest value upward, so Yes|No with no default gives Yes.
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
        if (buttons & b)
            return Button(b);
    return QMessageBox::Ok;
}

bool Script::Input(QWidget *, const QString &title, const QString &prompt, QString &value, bool)
{
    shown.append({QStringLiteral("input"), Icon::NoIcon, title, prompt, {}, {}});
    if (inputAnswers.isEmpty())
        return false;
    QVariant a = inputAnswers.takeFirst();
    // An invalid QVariant in the queue stands for the user cancelling this input.
    if (!a.isValid())
        return false;
    value = a.toString();
    return true;
}

QString Script::FileName(QWidget *, FileMode, const QString &caption, const QString &, const QString &filter)
{
    shown.append({QStringLiteral("file"), Icon::NoIcon, caption, filter, {}, {}});
    // An empty name is what a cancelled file dialog returns.
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

int Script::Exec(QDialog *dialog)
{
    shown.append({QStringLiteral("dialog"), Icon::NoIcon, dialog->windowTitle(), {}, {},
                  QString::fromLatin1(dialog->metaObject()->className())});
    if (dialogHandlers.isEmpty())
        return QDialog::Rejected;
    return dialogHandlers.takeFirst()(dialog);
}

} // namespace Modal
