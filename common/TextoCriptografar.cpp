/*
 * Finds the key for stored texts and applies it in either direction. The key is read from the
 * settings on first use, checked, and then kept for the life of the process, so an edited setting
 * counts only after a restart. A malformed setting raises an error instead of falling back to the
 * built-in key.
 */
#include "common/TextoCriptografar.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The key both programs use unless the installation sets its own.
constexpr Encryp::Chave ChavePadrao = {0x21, 0xDE, 0x6E, 0xF5, 0x4E, 0xD3, 0x4C, 0x71,
                                       0x4B, 0x05, 0x3F, 0x7D, 0xB8, 0x0C, 0x35, 0xBF};

bool Hexadecimal(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

Encryp::Chave CriptografiaChavePadrao()
{
    return ChavePadrao;
}

Encryp::Chave CriptografiaChaveLer(const IniFile &ini)
{
    const QString texto = ini.value(QStringLiteral("Criptografia"), QStringLiteral("Chave"));
    if (texto.isEmpty())
        return ChavePadrao;
    // Checked before decoding because fromHex skips invalid characters silently. Exactly 32 digits
    // give the 16 bytes that the unchecked copy below writes into the key.
    if (texto.size() != 32 || !std::all_of(texto.begin(), texto.end(), Hexadecimal))
        throw AppError(QStringLiteral("A chave de criptografia de Tavrel.ini ([Criptografia] Chave) deve ter "
                                      "32 dígitos hexadecimais."));
    const QByteArray bytes = QByteArray::fromHex(texto.toLatin1());
    Encryp::Chave chave;
    std::copy(bytes.begin(), bytes.end(), chave.begin());
    return chave;
}

Encryp::Chave CriptografiaChaveObter()
{
    // The first successful call settles the key: one made before the application object exists
    // fixes the built-in key for good.
    static const Encryp::Chave chave = [] {
        // Without an application object there is no program folder, hence no settings (tools, tests).
        if (!QCoreApplication::instance())
            return ChavePadrao;
        const QString ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tavrel.ini"));
        return CriptografiaChaveLer(IniFile::load(ini));
    }();
    return chave;
}

QString TextoCriptografar(const QString &Texto, bool Criptografar)
{
    const Encryp::Chave chave = CriptografiaChaveObter();
    return Criptografar ? Encryp::TextoCifrar(Texto, chave) : Encryp::TextoDecifrar(Texto, chave);
}
