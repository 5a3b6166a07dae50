/*
 * Shows the program's standard message boxes through Modal and scrambles bytes for storage.
 * ScrambleBytes is its own inverse, so ScrambleText and UnscrambleText pair it with GBK encoding
 * and decoding.
 */
#include "platform/qnLib.h"
#include "platform/GbkText.h"
#include "platform/Modal.h"

void ShowInfo(const QString &message)
{
    Modal::Message(nullptr, Modal::Icon::Information, Modal::AppTitle(),
                   QStringLiteral("\r\n") + message + QStringLiteral("\t"), QMessageBox::Ok);
}

bool ConfirmDelete(const QString &what)
{
    const QString subject = what.isEmpty() ? QStringLiteral("当前记录") : what;
    return Modal::Message(nullptr, Modal::Icon::Warning, Modal::AppTitle(),
                          QStringLiteral("\r您确定要删除 %1 吗?\t\t").arg(subject),
                          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

QByteArray ScrambleBytes(const QByteArray &bytes)
{
    static const char key[] = "brindowelk";
    QByteArray out = bytes;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype p = i + 1;
        // Each byte is XORed with a key code taken modulo 10; the pattern repeats every 10 bytes,
        // and a second pass with the same values restores the input.
        const int digit = static_cast<unsigned char>(key[p % 10]) % 10;
        out[i] = char(static_cast<unsigned char>(out[i]) ^ digit);
    }
    return out;
}

QByteArray ScrambleText(const QString &text)
{
    return ScrambleBytes(ToGbk(text));
}

QString UnscrambleText(const QByteArray &scrambled)
{
    return FromGbk(ScrambleBytes(scrambled));
}
