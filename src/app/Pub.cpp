/*
 * Builds the shared 16-pixel command pictures and gives the application one handler for errors
 * that escape event handling. The constructor registers the module as PubFrm and installs that
 * handler on the TApplication; the destructor undoes both. The handler records the error scene,
 * asks Yes or No, and opens the bug report dialog only on Yes.
 */
#include "app/Pub.h"
#include "platform/Modal.h"
#include "support/Bugger.h"
#include "ui/Application.h"
#include <QApplication>

// Set by the constructor. It is cleared only by the instance it points to, so destroying an older
// module cannot clear a newer one.
TPubFrm *PubFrm = nullptr;

namespace {
// The 16-pixel pictures by number; numbers no command uses stay blank.
QList<TGlyph> CommandGlyphs()
{
    // Starts with 29 blank entries so every index from 0 to 28 is valid, including the numbers
    // left unassigned below.
    QList<TGlyph> glyphs(29, TGlyph{"", QColor()});
    const QColor blue(0x1f, 0x6f, 0xb2), green(0x2e, 0x7d, 0x32), red(0xc6, 0x28, 0x28), grey(0x60, 0x7d, 0x8b),
        orange(0xef, 0x6c, 0x00);
    glyphs[6] = {"设", grey};
    glyphs[10] = {"导", green};
    glyphs[12] = {"存", blue};
    glyphs[14] = {"查", blue};
    glyphs[18] = {"刷", green};
    glyphs[20] = {"印", grey};
    glyphs[21] = {"改", orange};
    glyphs[22] = {"删", red};
    glyphs[23] = {"新", green};
    glyphs[25] = {"退", red};
    glyphs[26] = {"→", blue};
    glyphs[27] = {"←", blue};
    glyphs[28] = {"弃", orange};
    return glyphs;
}

TApplication *App()
{
    // Null when no application object exists or it is not a TApplication; then no handler is
    // installed or removed.
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}
} // namespace

QString ErrorBoxText(const QString &message)
{
    return QStringLiteral("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n") + message +
           QStringLiteral("\r\n\r\n您可以点击\"是\"将此问题作为Bug发送到我们的网站上!\r\n") + SupportContactLine();
}

TPubFrm::TPubFrm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("PubFrm"));
    ImageList16 = GlyphPictures(16, CommandGlyphs());
    PubFrm = this;
    // The handler captures this, so the destructor must remove it before the module is gone.
    if (TApplication *app = App())
        app->SetErrorHandler([this](const std::exception &error, QObject *receiver) {
            ApplicationEvents1Exception(receiver, error);
        });
}

TPubFrm::~TPubFrm()
{
    if (PubFrm == this)
        PubFrm = nullptr;
    if (TApplication *app = App())
        app->SetErrorHandler({});
}

void TPubFrm::ApplicationEvents1Exception(QObject *sender, const std::exception &error)
{
    // The report names the form and control of the moment the error arrived, not those
    // active after the box below has come and gone.
    const TErrorScene scene = CurrentErrorScene();
    const QString message = ExceptionMessage(error);
    // Yes is the default button. Any other answer, including closing the box, ends the handling
    // with no report.
    if (Modal::Message(nullptr, Modal::Icon::Critical, QString(), ErrorBoxText(message),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // Empty when the error arrived without a receiving object.
    const QString senderClass = sender ? QString::fromLatin1(sender->metaObject()->className()) : QString();
    // The report's parent is whichever window is active after the box has closed.
    TBuggerFrm report(QApplication::activeWindow(), message, senderClass, scene);
    Modal::Exec(&report);
}
