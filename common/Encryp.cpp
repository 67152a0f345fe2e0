/*
 * Enciphers text by encoding it as Windows-1252 bytes, filling these up to whole 16-byte blocks,
 * running AES-128 over them and writing Base64; deciphering takes the same steps backwards. Both
 * directions share one AES routine that neither adds nor removes padding, so the block layout is
 * made and checked in the two public functions alone. Failures detected here leave as AppError.
 */
#include "common/Encryp.h"

#include "platform/core/Errors.h"
#include "platform/core/Windows1252.h"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int Bloco = 16;

// English as both programs have always shown them; the error translator may match them.
[[noreturn]] void Base64Invalido() { throw AppError(QStringLiteral("Invalid Base64 Character")); }
[[noreturn]] void FormatoInvalido() { throw AppError(QStringLiteral("Invalid file format")); }

// AES-128 over whole blocks, each block on its own (no chaining, no padding of its own).
QByteArray AesBlocos(const QByteArray &entrada, const Encryp::Chave &chave, bool cifrar)
{
    // The smart pointer frees the context on the throwing paths too.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, chave.data(), nullptr, cifrar ? 1 : 0) != 1)
        throw AppError(QStringLiteral("Falha ao iniciar a criptografia."));
    // With OpenSSL's own padding on, enciphering would append another block and deciphering would
    // expect one. With it off, the final call fails unless the input is a multiple of 16 bytes.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One block more than the input, as room for what the cipher calls may write; truncate then
    // cuts it to the bytes really produced.
    QByteArray saida(entrada.size() + Bloco, '\0');
    int escritos = 0;
    int finais = 0;
    auto *destino = reinterpret_cast<unsigned char *>(saida.data());
    if (EVP_CipherUpdate(ctx.get(), destino, &escritos, reinterpret_cast<const unsigned char *>(entrada.constData()),
                         int(entrada.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), destino + escritos, &finais) != 1)
        throw AppError(QStringLiteral("Falha ao executar a criptografia."));
    saida.truncate(escritos + finais);
    return saida;
}

int ValorBase64(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Groups of four characters; "=" in the third or fourth place ends the group early. Characters after
// the last whole group are ignored, but they must still be Base64 characters.
QByteArray Base64Decodificar(QStringView texto)
{
    // The code unit is compared before it is narrowed to char: U+0141 would otherwise be cut to
    // 0x41 and pass as "A".
    for (const QChar c : texto)
        if (c != u'=' && (c.unicode() >= 0x80 || ValorBase64(char(c.unicode())) < 0))
            Base64Invalido();
    QByteArray bytes;
    bytes.reserve(texto.size() / 4 * 3);
    for (qsizetype inicio = 0; inicio + 4 <= texto.size(); inicio += 4) {
        quint32 triplo = 0;
        int usados = 4;
        for (int i = 0; i < 4; ++i) {
            const bool igual = texto[inicio + i] == u'=';
            if (igual && i < 2)
                Base64Invalido();
            // usados keeps the place of the first "=": "QQ==" leaves 2 and gives one byte, "QUI="
            // leaves 3 and gives two, while "QQ=A" is refused.
            if (igual)
                usados = qMin(usados, i);
            else if (usados < 4)
                Base64Invalido(); // a letter after the padding
            // Four values of 6 bits make 24 bits, taken out below as three bytes from the top:
            // "QUJD" becomes 0x414243, "ABC".
            triplo = triplo << 6 | quint32(igual ? 0 : ValorBase64(char(texto[inicio + i].unicode())));
        }
        bytes.append(char(triplo >> 16));
        if (usados >= 3)
            bytes.append(char(triplo >> 8));
        if (usados == 4)
            bytes.append(char(triplo));
    }
    return bytes;
}

} // namespace

namespace Encryp {

QString TextoCifrar(QStringView texto, const Chave &chave)
{
    if (!Windows1252::canEncode(texto))
        throw AppError(QStringLiteral("O texto contém caracteres que não podem ser criptografados."));
    QByteArray simples = Windows1252::encode(texto);
    // Five bytes get 10 zeros and the count 5. Sixteen bytes leave 0 over and get a whole extra
    // block with count 0, so the last byte is a count for every length, the empty text included.
    const int restantes = int(simples.size() % Bloco);
    simples.append(QByteArray(Bloco - 1 - restantes, '\0'));
    simples.append(char(restantes));
    return QString::fromLatin1(AesBlocos(simples, chave, true).toBase64());
}

QString TextoDecifrar(QStringView base64, const Chave &chave)
{
    QByteArray cifrado = Base64Decodificar(base64);
    // An incomplete block at the end is dropped, because AesBlocos fails on it.
    cifrado.truncate(cifrado.size() / Bloco * Bloco);
    if (cifrado.isEmpty())
        FormatoInvalido();
    QByteArray simples = AesBlocos(cifrado, chave, false);
    // Read as unsigned, so that a byte of 0x80 or more cannot turn negative and slip past the
    // check below.
    const int restantes = static_cast<unsigned char>(simples.back());
    if (restantes >= Bloco)
        FormatoInvalido();
    // Keeps the counted bytes of the final block: 32 bytes with count 5 become 21.
    simples.truncate(simples.size() - Bloco + restantes);
    return Windows1252::decode(simples);
}

} // namespace Encryp
