#pragma once
// The common helpers every part of the program uses: the standard message boxes and
// the scrambling of the secret values of cfg.ini.
#include <QByteArray>
#include <QString>

// The information box: its text is a line break, the message and a tab.
void ShowInfo(const QString &message);
// The delete question; an empty what asks about "当前记录". True exactly on OK.
bool ConfirmDelete(const QString &what = QString());

// Symmetric scrambling of bytes with the fixed key "brindowelk": the byte at position p
// (from 1) is XORed with the code of key character (p mod 10) + 1, modulo 10.
QByteArray ScrambleBytes(const QByteArray &bytes);
// The same over the text's GBK bytes. The result is meant for storing as bytes; use
// ScrambleBytes where the scrambled form is kept (a scrambled byte need not be valid GBK).
QByteArray ScrambleText(const QString &text);
QString UnscrambleText(const QByteArray &scrambled);
