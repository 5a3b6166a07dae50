#pragma once
// The system code page of the Windows installations is GBK (code page 936); files
// shared with them (cfg.ini) are GBK bytes. Inside the program all text is Unicode.
#include <QByteArray>
#include <QString>

// Unicode to GBK; a character GBK cannot express becomes '?'.
QByteArray ToGbk(const QString &text);
// GBK to Unicode; a byte sequence that is not GBK becomes U+FFFD, one per bad byte.
QString FromGbk(const QByteArray &bytes);
