#pragma once

#include <QString>

// Staff passwords are stored as salted PBKDF2-HMAC-SHA256 hashes:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// Rows written before hold the enciphered password instead; the login accepts that once and
// rewrites it as a hash.
namespace SenhaHash {

QString Gerar(const QString &senha);
bool EhHash(const QString &armazenado);
// Compares in constant time; a malformed stored hash never matches.
bool Confere(const QString &senha, const QString &armazenado);

} // namespace SenhaHash
