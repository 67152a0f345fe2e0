/*
 * Checks which passwords ValidarSenha accepts and how the message for a weak one ends.
 */
#include "common/Senhas.h"

#include <gtest/gtest.h>

TEST(Senhas, EightCharactersWithADigitAndALetter)
{
    // Accented letters count towards the length but not as letters: "çãõéíóú1" fails, and
    // "áéíóúçã1x" passes by its x.
    const std::pair<const char *, bool> casos[] = {
        {"abcdefg1", true},   {"1234567a", true},    {"a1b2c3d4e5", true}, {"Sen ha-1", true},
        {"abcdef1", false},   {"abcdefgh", false},   {"12345678", false},  {"", false},
        {"çãõéíóú1", false},  {"áéíóúçã1x", true},   {"\n\n\n\n\n\n1a", true},
    };
    for (const auto &[senha, valida] : casos)
        EXPECT_EQ(ValidarSenha(QString::fromUtf8(senha)), valida) << senha;
    EXPECT_TRUE(SenhaFracaMensagem().endsWith(QStringLiteral("mínimo 8 caracteres, e conter letras e números.")));
}
