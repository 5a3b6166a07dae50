#pragma once
// The root of the program's own forms: the look (font), F1 help, placement near the
// mouse cursor and the resize edges of borderless windows.
//
// The behaviour lives in the template TaForm<W> so that a dialog (QDialog), an MDI
// child (QWidget) and the MDI frame (QMainWindow) share it; TaFrm is the form root for
// dialogs and other top-level forms.
#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QMouseEvent>
#include <QPoint>
#include <QShowEvent>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

class QMdiArea;
// The main window's MDI area, where business screens open and on which forms centre;
// null when there is none. Set by the main window.
QMdiArea *MainMdiArea();
void SetMainMdiArea(QMdiArea *area);

// Where a top-level form ends up when shown.
enum class TPosition {
    poDesigned,        // near the mouse cursor
    poDefault,         // near the mouse cursor
    poScreenCenter,
    poOwnerFormCenter, // centred on the owner (parent) window
    poMainFormCenter,  // centred on the main window
};

// Every own form answers F1 with its help topic.
class IHelpForm {
public:
    virtual ~IHelpForm() = default;
    virtual void ShowHelp(const QString &topic = QString()) = 0;
};

// The top-left corner that centres a form of the given outer size on the cursor, kept
// 20 pixels inside the left, top and right screen edges and 50 above the bottom.
QPoint NearCursorPos(QPoint cursor, QSize form, QSize screen);
// The resize edges of a borderless form at a point of its client area (corners 10
// pixels deep, edges 5); no edges means the ordinary client area.
Qt::Edges BorderlessHitTest(QPoint pos, QSize size);
// The help topic of a form: the topic when given, else the form's name without its
// last three characters ("XianluEditFrm" -> "XianluEdit").
QString HelpTopic(const QString &formName, const QString &topic);
// The help page of a topic: "<folder>/<help file>/<topic>.htm".
QString HelpPagePath(const QString &exeDir, const QString &helpFile, const QString &topic);

// The application's help-file setting (a folder of pages beside the executable).
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString &name);

// Ctrl+Enter anywhere inside area (an edit screen, an edit panel) runs command, a
// QAction or a button, when it can run (a button visible and enabled, an action enabled).
void SetOkCommand(QWidget *area, QObject *command);
// The keys of a dialog: Ctrl+Enter presses its OK button (when it has one) and Esc its
// cancel button, whatever control has the focus. Either button may be null.
void SetDialogButtons(QDialog *dialog, QAbstractButton *ok, QAbstractButton *cancel);

namespace FormDetail {
void Setup(QWidget *form);
void ShowHelp(QWidget *form, const QString &topic);
void PlaceNearCursor(QWidget *form);
void ApplyPosition(QWidget *form, TPosition position);
void BorderlessMousePress(QWidget *form, QMouseEvent *event);
// QWidget's destructor closes the window, after a form's own members are gone; what its
// controls report then (the focus leaving a combo box, say) must not reach the form.
void CutChildConnections(QWidget *form);
} // namespace FormDetail

template <class W>
class TaForm : public W, public IHelpForm {
public:
    explicit TaForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags()) : W(parent, flags)
    {
        FormDetail::Setup(this);
    }
    ~TaForm() override { FormDetail::CutChildConnections(this); }

    void ShowHelp(const QString &topic = QString()) override { FormDetail::ShowHelp(this, topic); }
    void PlaceNearCursor() { FormDetail::PlaceNearCursor(this); }

    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (!event->spontaneous())
            FormDetail::ApplyPosition(this, m_position);
        W::showEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        FormDetail::BorderlessMousePress(this, event);
        if (!event->isAccepted())
            W::mousePressEvent(event);
    }

private:
    TPosition m_position = TPosition::poDesigned;
};

class TaFrm : public TaForm<QDialog> {
    Q_OBJECT
public:
    explicit TaFrm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    // The standard dialog frame: a client area for the form's controls over a 48-pixel
    // band (BgBevel1, with a line on top) holding 75 x 25 buttons at its right, in the
    // order given (object name, caption). Esc clicks the button named escButton,
    // Ctrl+Enter the one named OkBtn1.
    struct ButtonBand {
        QWidget *Client = nullptr;
        QFrame *Bevel = nullptr;
        QList<QPushButton *> Buttons;
    };
    ButtonBand BuildButtonBand(const QList<QPair<QString, QString>> &buttons, const QString &escButton);
    // A dialog frame keeps the size it is shown with: the user cannot resize it.
    void SetFixedFrame(bool fixed) { m_fixedFrame = fixed; }
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_escButton = nullptr;
    bool m_fixedFrame = false;
};
