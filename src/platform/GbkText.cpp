#include "platform/GbkText.h"
#include <QList>
#include <iconv.h>
#include <cerrno>
#include <vector>

namespace {
// Runs iconv over the whole input; on an unconvertible unit writes `bad` and skips
// `skip` input bytes, so no input ever stops the conversion.
QByteArray Convert(const char *to, const char *from, const QByteArray &in,
                   const QByteArray &bad, size_t skip)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    std::vector<char> buf(4096);
    char *src = const_cast<char *>(in.constData());
    size_t left = size_t(in.size());
    while (left > 0) {
        char *dst = buf.data();
        size_t room = buf.size();
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf.data(), int(dst - buf.data()));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated sequence at the end)
            out.append(bad);
            size_t n = std::min(skip, left);
            src += n;
            left -= n;
        }
    }
    iconv_close(cd);
    return out;
}
} // namespace

QByteArray ToGbk(const QString &text)
{
    if (text.isEmpty())
        return {};
    // From UTF-32 so that one unconvertible unit is one whole character.
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray utf32(reinterpret_cast<const char *>(ucs4.constData()), ucs4.size() * 4);
    return Convert("GBK", "UTF-32LE", utf32, QByteArray("?"), 4);
}

QString FromGbk(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(Convert("UTF-8", "GBK", bytes, QByteArray("\xEF\xBF\xBD"), 1));
}
