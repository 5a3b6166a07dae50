/*
 * Wraps libsodium password hashing: Make produces a hash string, and Matches compares a stored
 * value that is either a hash or plain text, telling them apart by prefix through IsHash. Both
 * pass through Init first.
 */
#include "services/PasswordHash.h"
#include "platform/Exceptions.h"
#include <sodium.h>

namespace PasswordHash {
namespace {
void Init()
{
    // Runs on the first call only; a failed init is remembered, so every later call raises again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Exception(QStringLiteral("无法初始化密码运算库"));
}
} // namespace

QString Make(const QString &password)
{
    Init();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("内存不足,无法计算密码摘要"));
    return QString::fromLatin1(hash);
}

bool IsHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool Matches(const QString &stored, const QString &password)
{
    if (!IsHash(stored))
        return stored == password;
    Init();
    const QByteArray hash = stored.toLatin1(), plain = password.toUtf8();
    // The salt and the cost parameters are read from the stored string itself.
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}

} // namespace PasswordHash
