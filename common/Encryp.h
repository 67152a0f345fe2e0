#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The stored-text cipher shared by client and server: AES-128 on each 16-byte block on its own,
// a final block carrying the 0 to 15 remaining bytes and their count in its last byte, and the
// result as standard Base64. Both programs must write and read exactly these texts.
namespace Encryp {

using Chave = std::array<std::uint8_t, 16>;

// Plain text (Windows-1252) to Base64. A character the code page cannot hold is refused rather
// than turned into "?", which would make different passwords encipher alike.
QString TextoCifrar(QStringView texto, const Chave &chave);

// Base64 back to plain text. Raises "Invalid Base64 Character" for a character that is not part
// of the Base64 alphabet and "Invalid file format" when no complete block arrives or the final
// block's count is above 15.
QString TextoDecifrar(QStringView base64, const Chave &chave);

} // namespace Encryp
