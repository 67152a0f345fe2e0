/*
 * Checks a text cipher on AES-128: the text becomes Windows-1252 bytes, is enciphered in 16-byte
 * blocks and is written as Base64. The final block holds the leftover bytes, zeros and, in its
 * last byte, the leftover count. Two helpers call OpenSSL directly to open or build blocks, so the
 * layout is checked independently of the routine's own inverse. The last tests cover where the key
 * comes from: the settings, or a built-in one when they give none.
 */
#include "common/Encryp.h"
#include "common/TextoCriptografar.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

// Sixteen bytes, the AES-128 key size. The settings test expects this same key from its
// hexadecimal text.
const Encryp::Chave ChaveFips = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};

QByteArray Hex(const char *texto)
{
    return QByteArray::fromHex(texto);
}

// Deciphers raw blocks with the block cipher alone, to look at the layout the routine wrote.
QByteArray AesDecifrarBlocos(const QByteArray &cifrado, const Encryp::Chave &chave)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, chave.data(), nullptr);
    // With padding on, OpenSSL would hold back the last block until a final call. With it off, the
    // update call delivers everything, provided the input is a multiple of 16 bytes.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray simples(cifrado.size(), '\0');
    int n = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(simples.data()), &n,
                      reinterpret_cast<const unsigned char *>(cifrado.constData()), int(cifrado.size()));
    EVP_CIPHER_CTX_free(ctx);
    return simples;
}

QByteArray AesCifrarBloco(const QByteArray &simples, const Encryp::Chave &chave)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, chave.data(), nullptr);
    // Without padding the output is as long as the input, so no final call is needed; the input
    // must be whole blocks.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray cifrado(simples.size(), '\0');
    int n = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(cifrado.data()), &n,
                      reinterpret_cast<const unsigned char *>(simples.constData()), int(simples.size()));
    EVP_CIPHER_CTX_free(ctx);
    return cifrado;
}

// Only AppError becomes text. The fallback text differs from every expected message, so a call
// that does not throw fails the comparison.
QString Erro(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const AppError &e) {
        return e.message();
    }
    return QStringLiteral("(nenhum erro)");
}

} // namespace

// The plain bytes are passed as Windows-1252 text because the routine takes a string and encodes
// it back to those same bytes.
TEST(Encryp, FirstBlockIsTheStandardAesKnownAnswer)
{
    // Plain block 00112233..ff with key 00010203..0f enciphers to 69c4e0d8..c55a.
    const QString texto = Windows1252::decode(Hex("00112233445566778899aabbccddeeff"));
    const QByteArray cifrado = QByteArray::fromBase64(Encryp::TextoCifrar(texto, ChaveFips).toLatin1());
    // Sixteen bytes fill one block and leave nothing over, so a second block with count 0 follows.
    ASSERT_EQ(cifrado.size(), 32);
    EXPECT_EQ(cifrado.first(16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

TEST(Encryp, FinalBlockHoldsTheRemainingBytesZerosAndTheirCount)
{
    const QByteArray cifrado = QByteArray::fromBase64(Encryp::TextoCifrar(u"Açúcar", ChaveFips).toLatin1());
    ASSERT_EQ(cifrado.size(), 16);
    // Six text bytes, nine zeros and the count 06 make up the 16.
    EXPECT_EQ(AesDecifrarBlocos(cifrado, ChaveFips).toHex(), QByteArray("41e7fa6361720000000000000000" "0006"));
}

TEST(Encryp, LengthGrowsByOneBlockForEveryWholeBlock)
{
    struct Caso { int caracteres; int bytes; int base64; };
    // The size is (n / 16 + 1) * 16 bytes: 15 gives 16, 16 gives 32. Base64 then writes 4
    // characters for every 3 bytes begun, so 32 bytes give 44.
    const Caso casos[] = {{0, 16, 24}, {1, 16, 24}, {15, 16, 24}, {16, 32, 44}, {31, 32, 44}, {32, 48, 64}};
    for (const Caso &c : casos) {
        const QString cifrado = Encryp::TextoCifrar(QString(c.caracteres, u'x'), ChaveFips);
        EXPECT_EQ(cifrado.size(), c.base64) << c.caracteres;
        EXPECT_EQ(QByteArray::fromBase64(cifrado.toLatin1()).size(), c.bytes) << c.caracteres;
        EXPECT_EQ(Encryp::TextoDecifrar(cifrado, ChaveFips), QString(c.caracteres, u'x')) << c.caracteres;
    }
}

TEST(Encryp, EveryWindows1252CharacterComesBack)
{
    // Includes byte 0 and the five codes Windows-1252 leaves unassigned; these must survive the
    // round trip too.
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString texto = Windows1252::decode(todos);
    EXPECT_EQ(Encryp::TextoDecifrar(Encryp::TextoCifrar(texto, ChaveFips), ChaveFips), texto);
    // Each length up to two blocks, so every count byte 0..15 is written and read.
    for (int n = 0; n <= 33; ++n) {
        // Starting at 200, even 33 characters end before 256, so no part is cut short.
        const QString parte = texto.mid(200, n);
        EXPECT_EQ(Encryp::TextoDecifrar(Encryp::TextoCifrar(parte, ChaveFips), ChaveFips), parte) << n;
    }
}

TEST(Encryp, EqualTextsAndKeysGiveEqualTexts)
{
    // Client and server read each other's stored values: no random part may enter.
    EXPECT_EQ(Encryp::TextoCifrar(u"senha123", ChaveFips), Encryp::TextoCifrar(u"senha123", ChaveFips));
    Encryp::Chave outra = ChaveFips;
    // Flips a single bit of the key, which must already change the result.
    outra[15] ^= 1;
    EXPECT_NE(Encryp::TextoCifrar(u"senha123", ChaveFips), Encryp::TextoCifrar(u"senha123", outra));
}

TEST(Encryp, RefusesWhatIsNotBase64)
{
    const QString valido = Encryp::TextoCifrar(u"segredo", ChaveFips);
    // The valid text has 24 characters, and only the added line break alters that length, so the
    // refusal is due to the character itself. "-" and "_" belong to the URL-safe alphabet, and "="
    // is refused at the start or before a further character.
    const QString casos[] = {
        valido.left(10) + u' ' + valido.mid(11), valido + u'\n', valido.left(4) + u'-' + valido.mid(5),
        valido.left(4) + u'_' + valido.mid(5), QStringLiteral("=AAA") + valido.mid(4), valido.left(22) + QStringLiteral("=A"),
        valido.left(4) + QChar(0x00e9) + valido.mid(5),
    };
    for (const QString &c : casos)
        EXPECT_EQ(Erro([&] { Encryp::TextoDecifrar(c, ChaveFips); }), u"Invalid Base64 Character") << c.toStdString();
}

TEST(Encryp, RefusesWhatHoldsNoValidFinalBlock)
{
    QByteArray contagemAlta(16, '\0');
    // The final block holds at most 15 text bytes, so a count of 16 is impossible. The routine
    // does not write such a block, hence the direct cipher call below.
    contagemAlta[15] = 16;
    // The first three decode to 0, 3 and 15 bytes, less than one block.
    const QString casos[] = {
        QString(), QStringLiteral("AAAA"), QString::fromLatin1(QByteArray(15, 'x').toBase64()),
        QString::fromLatin1(AesCifrarBloco(contagemAlta, ChaveFips).toBase64()),
    };
    for (const QString &c : casos)
        EXPECT_EQ(Erro([&] { Encryp::TextoDecifrar(c, ChaveFips); }), u"Invalid file format") << c.toStdString();
}

TEST(Encryp, IgnoresBytesBeyondTheLastWholeBlock)
{
    // One block plus three extra bytes gives 19; the three do not form a block and are dropped.
    const QByteArray cifrado = QByteArray::fromBase64(Encryp::TextoCifrar(u"abc", ChaveFips).toLatin1());
    EXPECT_EQ(Encryp::TextoDecifrar(QString::fromLatin1((cifrado + "xyz").toBase64()), ChaveFips), u"abc");
}

TEST(Encryp, RefusesCharactersTheCodePageCannotHold)
{
    // "?" in their place would let two different passwords encipher alike.
    EXPECT_EQ(Erro([] { Encryp::TextoCifrar(u"senha\u4e2d", ChaveFips); }),
              u"O texto contém caracteres que não podem ser criptografados.");
}

TEST(TextoCriptografar, KeyComesFromTheInstallationSettings)
{
    const auto ini = [](const char *texto) { return IniFile::fromBytes(QByteArray(texto)); };
    // Settings without a key select the built-in one.
    EXPECT_EQ(CriptografiaChaveLer(ini("[Tavrel]\r\nRemoto=Sim\r\n")), CriptografiaChavePadrao());
    // Hexadecimal digits are accepted in either case.
    EXPECT_EQ(CriptografiaChaveLer(ini("[Criptografia]\r\nChave=000102030405060708090a0b0C0D0E0F\r\n")), ChaveFips);
    // Too short, a non-hexadecimal "g", and too long. A malformed key is an error rather than a
    // silent fall back to the built-in key, which would encipher with a key the installation did
    // not choose.
    for (const char *ruim : {"[Criptografia]\nChave=0001", "[Criptografia]\nChave=000102030405060708090a0b0c0d0e0g",
                             "[Criptografia]\nChave=000102030405060708090a0b0c0d0e0f00"})
        EXPECT_EQ(Erro([&] { CriptografiaChaveLer(ini(ruim)); }),
                  u"A chave de criptografia de Tavrel.ini ([Criptografia] Chave) deve ter 32 dígitos hexadecimais.")
            << ruim;
}

TEST(TextoCriptografar, WithoutSettingsUsesTheBuiltInKeyBothWays)
{
    // The flag picks the direction: true enciphers, false deciphers. No key is passed, so the
    // result is compared with one made explicitly with the built-in key.
    const QString cifrado = TextoCriptografar(QStringLiteral("masterkey"), true);
    EXPECT_EQ(cifrado, Encryp::TextoCifrar(u"masterkey", CriptografiaChavePadrao()));
    EXPECT_EQ(TextoCriptografar(cifrado, false), u"masterkey");
}
