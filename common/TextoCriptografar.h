#pragma once

#include "common/Encryp.h"

#include <QString>

class IniFile;

// The key of the stored texts comes from the installation's settings, [Criptografia] Chave of
// Tavrel.ini in the program folder, as 32 hexadecimal digits; without that setting both programs use
// the built-in key. Client and server of one installation must hold the same key.
Encryp::Chave CriptografiaChavePadrao();
// The key an INI file sets, or the built-in key when it sets none. A value that is not 32 hexadecimal
// digits raises an error naming the setting.
Encryp::Chave CriptografiaChaveLer(const IniFile &ini);
// The key in force for this process, read from Tavrel.ini on first use.
Encryp::Chave CriptografiaChaveObter();

// Enciphers (Criptografar true) or deciphers a stored text with the key in force.
QString TextoCriptografar(const QString &Texto, bool Criptografar);
