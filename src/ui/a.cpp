/*
 * Holds the shared machinery of the program's forms: process-wide state (the main MDI area and the
 * help folder name), an application-wide key filter installed on first use, and the helpers TaForm
 * calls for font, help, placement and borderless resizing. Screens and dialogs register their OK
 * command, or their OK and Cancel buttons, as dynamic properties on a widget. The filter walks
 * from the focused widget up through its parents to find them. TaFrm adds the standard button
 * band, whose OK and Esc buttons are registered the same way, and an optional fixed size applied
 * on a non-spontaneous show.
 */
#include "ui/a.h"
#include "platform/AppPaths.h"
#include "platform/Shell.h"
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

// A guarded pointer reads null once the MDI area is destroyed, so MainMdiArea never hands out a
// dangling pointer.
QPointer<QMdiArea> g_mdiArea;
// The help folder name used until SetApplicationHelpFile replaces it.
QString g_helpFile = QStringLiteral("help");

// Names of the dynamic properties that SetDialogButtons and SetOkCommand write and the key filter
// reads back; both sides depend on the same names.
constexpr const char *kOkButton = "qnOkButton";
constexpr const char *kCancelButton = "qnCancelButton";
constexpr const char *kOkCommand = "qnOkCommand";

// Runs the OK command of the innermost screen or panel around a widget that has one,
// when it can run now (a visible, enabled button; an enabled action). True when there
// is such a command, run or not: the key is the command's either way.
bool RunOkCommand(QWidget *widget)
{
    // Walks outward from the focused widget, so a panel's command inside an edit screen wins over
    // the screen's own.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        QObject *command = w->property(kOkCommand).value<QObject *>();
        if (!command)
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(command)) {
            if (button->isVisible() && button->isEnabled())
                button->click();
        } else if (auto *action = qobject_cast<QAction *>(command)) {
            if (action->isEnabled())
                action->trigger();
        }
        // Returning true even for a disabled command ends the search, so a greyed command of an
        // inner panel never lets an outer screen's command or a dialog's OK button run instead.
        return true;
    }
    return false;
}

// Returns the button registered under role only if it can be pressed now; null when it is hidden,
// disabled, or was never registered.
QAbstractButton *DialogButton(const QWidget *window, const char *role)
{
    auto *button = qobject_cast<QAbstractButton *>(window->property(role).value<QObject *>());
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

// Keypad Enter carries KeypadModifier, so masking it out lets Ctrl+Enter on the keypad count,
// while Ctrl+Shift+Enter does not.
bool WithCtrlOnly(const QKeyEvent *key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The keys every form shares, seen before the focused control sees them: F1 opens the
// innermost own form's help, Ctrl+Enter runs the OK command of the screen or panel the
// focus is in (an edit screen's "保存") or presses a dialog's OK button, and Esc its cancel
// button. Popups (a combo box's list, a calendar) are windows of their own, so their
// keys stay theirs.
class FormKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on qApp, the filter sees every object's events, and only key presses aimed at
        // widgets concern it; returning true consumes the key before the focused control gets it.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        // F1 goes to the nearest enclosing widget that implements IHelpForm; with none, the key
        // passes on unchanged.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            for (QWidget *w = widget; w; w = w->parentWidget())
                if (auto *form = dynamic_cast<IHelpForm *>(w)) {
                    form->ShowHelp();
                    return true;
                }
            return false;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && WithCtrlOnly(key)) {
            if (RunOkCommand(widget))
                return true;
            // With no registered command in the chain, Ctrl+Enter falls back to the window's OK
            // button; a window with neither leaves the key to the control.
            if (QAbstractButton *ok = DialogButton(widget->window(), kOkButton)) {
                ok->click();
                return true;
            }
            return false;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            if (QAbstractButton *cancel = DialogButton(widget->window(), kCancelButton)) {
                cancel->click();
                return true;
            }
        }
        return false;
    }
};

void InstallFormKeys()
{
    // There is one filter for the whole process. While qApp does not exist the call does nothing
    // and leaves filter null, so a later call still installs it.
    static FormKeyFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new FormKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

QRect ScreenRectAt(QPoint pos)
{
    // Takes the screen under the point, else the primary one; with no screen at all it falls back
    // to a 1024 x 768 rectangle at the origin.
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void CentreOn(QWidget *form, const QRect &area)
{
    // Uses the frame size, title bar included, so the whole window is centred. Example: a 400-wide
    // form on a 1920-wide area at x 0 gets x 760; a form wider than the area gets a negative
    // offset and overhangs both sides equally.
    const QSize size = form->frameGeometry().size();
    form->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace

QMdiArea *MainMdiArea()
{
    return g_mdiArea.data();
}

void SetMainMdiArea(QMdiArea *area)
{
    g_mdiArea = area;
}

QPoint NearCursorPos(QPoint cursor, QSize form, QSize screen)
{
    // Example: cursor (100, 300), form 400 x 200, screen 1920 x 1080. x = 100 - 200 = -100, which
    // is below 0 and becomes 20. y = 300 - 100 = 200, and 200 + 200 stays under 1030, so the
    // result is (20, 200).
    const int w = form.width(), h = form.height();
    int x = cursor.x() - w / 2;
    if (x < 0)
        x = 20;
    else if (x > screen.width() - w - 20)
        x = screen.width() - w - 20;
    int y = cursor.y() - h / 2;
    if (y < 0)
        y = 20;
    else if (y + h > screen.height() - 50)
        y = screen.height() - h - 50;
    return {x, y};
}

Qt::Edges BorderlessHitTest(QPoint pos, QSize size)
{
    // Corners are tested first with their 10-pixel zone so they win over the 5-pixel edges.
    // Example, size 300 x 200: (3, 100) gives LeftEdge, (295, 195) gives BottomEdge and RightEdge,
    // and (150, 7) gives no edge.
    const int x = pos.x(), y = pos.y(), w = size.width(), h = size.height();
    if (x < 10 && y < 10)
        return Qt::TopEdge | Qt::LeftEdge;
    if (x > w - 10 && y < 10)
        return Qt::TopEdge | Qt::RightEdge;
    if (x > w - 10 && y > h - 10)
        return Qt::BottomEdge | Qt::RightEdge;
    if (x < 10 && y > h - 10)
        return Qt::BottomEdge | Qt::LeftEdge;
    if (x < 5)
        return Qt::LeftEdge;
    if (y < 5)
        return Qt::TopEdge;
    if (x > w - 5)
        return Qt::RightEdge;
    if (y > h - 5)
        return Qt::BottomEdge;
    return {};
}

QString HelpTopic(const QString &formName, const QString &topic)
{
    // The count is clamped at zero, so a name of fewer than three characters yields an empty topic
    // rather than a negative length.
    return topic.isEmpty() ? formName.left(qMax(0, formName.size() - 3)) : topic;
}

QString HelpPagePath(const QString &exeDir, const QString &helpFile, const QString &topic)
{
    return exeDir + u'/' + helpFile + u'/' + topic + QStringLiteral(".htm");
}

QString ApplicationHelpFile()
{
    return g_helpFile;
}

void SetApplicationHelpFile(const QString &name)
{
    g_helpFile = name;
}

void SetOkCommand(QWidget *area, QObject *command)
{
    // Registering installs the key filter itself, so Ctrl+Enter works for an area even when no
    // TaForm has been built.
    InstallFormKeys();
    area->setProperty(kOkCommand, QVariant::fromValue(command));
}

void SetDialogButtons(QDialog *dialog, QAbstractButton *ok, QAbstractButton *cancel)
{
    InstallFormKeys();
    // A null button is stored as a null QObject, which DialogButton reads back as no button.
    dialog->setProperty(kOkButton, QVariant::fromValue(static_cast<QObject *>(ok)));
    dialog->setProperty(kCancelButton, QVariant::fromValue(static_cast<QObject *>(cancel)));
}

namespace FormDetail {

void Setup(QWidget *form)
{
    // Setup runs from TaForm's constructor, before a form builds its controls, so the children
    // created afterwards take on this font.
    InstallFormKeys();
    // 宋体 9 pt where it exists; a CJK face of the desktop otherwise.
    QFont font = form->font();
    // setFamilies gives an ordered list, and the first family present on the system is used.
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(9);
    form->setFont(font);
}

void ShowHelp(QWidget *form, const QString &topic)
{
    // Like the help viewer it stands in for: started without waiting, nothing reported.
    // A form without a name is named after its class, without the leading T.
    QString name = form->objectName();
    // Example: an unnamed form of class TFooFrm is named FooFrm, and HelpTopic then trims it to
    // the topic Foo.
    if (name.isEmpty()) {
        name = QString::fromLatin1(form->metaObject()->className());
        if (name.startsWith(u'T'))
            name.remove(0, 1);
    }
    const QString page = HelpPagePath(AppPaths::ResourceDir(), g_helpFile, HelpTopic(name, topic));
    // A missing page is skipped without any message; only an existing file is opened through the
    // platform shell.
    if (!QFileInfo::exists(page))
        return;
    const QUrl url = QUrl::fromLocalFile(page);
    Shell::OpenUrl(url);
}

void PlaceNearCursor(QWidget *form)
{
    const QPoint cursor = QCursor::pos();
    const QRect screen = ScreenRectAt(cursor);
    // NearCursorPos works in screen-local coordinates, so the cursor is shifted by the screen's
    // origin and the result shifted back; this keeps the margins right on a monitor whose origin
    // is not (0, 0).
    const QPoint p = NearCursorPos(cursor - screen.topLeft(), form->frameGeometry().size(), screen.size());
    form->move(p + screen.topLeft());
}

void ApplyPosition(QWidget *form, TPosition position)
{
    // MDI children and the MDI frame keep the place their frame gives them.
    if (!form->isWindow() || qobject_cast<QMainWindow *>(form))
        return;
    // Every top-level form is first put near the cursor. The centring cases then move it again,
    // while poDesigned and poDefault keep that spot.
    PlaceNearCursor(form);
    switch (position) {
    case TPosition::poDesigned:
    case TPosition::poDefault:
        break;
    case TPosition::poScreenCenter:
        // The screen is the one under the form's centre as just placed near the cursor.
        CentreOn(form, ScreenRectAt(form->frameGeometry().center()));
        break;
    case TPosition::poOwnerFormCenter:
        if (QWidget *owner = form->parentWidget())
            CentreOn(form, owner->window()->frameGeometry());
        else
            CentreOn(form, ScreenRectAt(form->frameGeometry().center()));
        break;
    case TPosition::poMainFormCenter:
        // The main window is found through the registered MDI area; without one, owner centring
        // and then screen centring follow, as in the case above.
        if (QMdiArea *area = MainMdiArea())
            CentreOn(form, area->window()->frameGeometry());
        else if (QWidget *owner = form->parentWidget())
            CentreOn(form, owner->window()->frameGeometry());
        else
            CentreOn(form, ScreenRectAt(form->frameGeometry().center()));
        break;
    }
}

void CutChildConnections(QWidget *form)
{
    // Disconnects every descendant's signals aimed at the form, including lambdas with the form as
    // context, while the form is still whole inside TaForm's destructor.
    for (QObject *child : form->findChildren<QObject *>())
        child->disconnect(form);
}

void BorderlessMousePress(QWidget *form, QMouseEvent *event)
{
    // The event starts ignored so that TaForm passes it on to the widget's own handler unless a
    // system resize begins.
    event->ignore();
    if (!form->isWindow() || !(form->windowFlags() & Qt::FramelessWindowHint) || event->button() != Qt::LeftButton)
        return;
    const Qt::Edges edges = BorderlessHitTest(event->position().toPoint(), form->frameGeometry().size());
    // startSystemResize hands the drag to the window system; when it refuses, the press stays
    // ignored and the normal handler runs.
    if (edges && form->windowHandle() && form->windowHandle()->startSystemResize(edges))
        event->accept();
}

} // namespace FormDetail

TaFrm::TaFrm(QWidget *parent, Qt::WindowFlags flags) : TaForm<QDialog>(parent, flags) {}

TaFrm::ButtonBand TaFrm::BuildButtonBand(const QList<QPair<QString, QString>> &buttons, const QString &escButton)
{
    ButtonBand band;
    // The dialog takes this as its top-level layout: the client widget gets all the stretch and
    // the band keeps its fixed height.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    band.Client = new QWidget(this);
    band.Client->setObjectName(QStringLiteral("ClientPanel"));
    outer->addWidget(band.Client, 1);

    band.Bevel = new QFrame(this);
    band.Bevel->setObjectName(QStringLiteral("BgBevel1"));
    band.Bevel->setFixedHeight(48);
    auto *bandLayout = new QVBoxLayout(band.Bevel);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame(band.Bevel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    bandLayout->addWidget(line);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    row->addStretch(1);
    // A stretch precedes the buttons, so they sit at the right in the given order. The returned
    // list keeps that same order, which callers index into.
    for (const auto &[name, caption] : buttons) {
        auto *b = new QPushButton(caption, band.Bevel);
        b->setObjectName(name);
        b->setFixedSize(75, 25);
        // No button takes Enter by default: Enter belongs to the edit boxes.
        b->setAutoDefault(false);
        row->addWidget(b);
        band.Buttons << b;
        // The Esc button is matched by object name; with no match, Esc is left to QDialog's
        // default handling.
        if (name == escButton)
            m_escButton = b;
    }
    bandLayout->addLayout(row, 1);
    outer->addWidget(band.Bevel);
    QPushButton *ok = nullptr;
    // OK is found by the fixed name OkBtn1. A band without that name registers no OK button, so
    // there Ctrl+Enter depends only on a registered command.
    for (QPushButton *b : band.Buttons)
        if (b->objectName() == QLatin1String("OkBtn1"))
            ok = b;
    SetDialogButtons(this, ok, m_escButton);
    return band;
}

void TaFrm::showEvent(QShowEvent *event)
{
    // Only a show the program triggers fixes the size, at no less than the layout's minimum.
    // Spontaneous shows from the window system, such as restoring from minimised, leave it alone.
    if (m_fixedFrame && !event->spontaneous())
        setFixedSize(size().expandedTo(minimumSizeHint()));
    TaForm<QDialog>::showEvent(event);
}

void TaFrm::keyPressEvent(QKeyEvent *event)
{
    // Esc reaching the dialog clicks the registered Esc button rather than QDialog's default
    // reject, so the subclass's own cancel handler runs.
    if (m_escButton && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_escButton->click();
        return;
    }
    TaForm<QDialog>::keyPressEvent(event);
}
