#pragma once
// Operator passwords are stored as salted Argon2id hashes (libsodium's crypto_pwhash_str).
// A database from before may still hold a password as plain text; it is compared as
// such until the operator's next login replaces it with its hash.
#include <QString>

namespace PasswordHash {

// A new salted hash of the password; raises Exception when it cannot be computed.
QString Make(const QString &password);
// Whether a stored value is such a hash rather than a plain-text password.
bool IsHash(const QString &stored);
// Whether the password is the one stored (hash or plain text; exact, case-sensitive).
bool Matches(const QString &stored, const QString &password);

} // namespace PasswordHash
