/*
 * Tests that a password hash differs from call to call and matches only its own password, and that
 * damaged stored values are answered with false.
 */
#include "server/core/SenhaHash.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(SenhaHashTest, HashesAreSaltedAndCheckOnlyTheirPassword)
{
    const QString a = SenhaHash::Gerar(QStringLiteral("Senha#123"));
    const QString b = SenhaHash::Gerar(QStringLiteral("Senha#123"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(SenhaHash::EhHash(a));
    EXPECT_TRUE(SenhaHash::Confere(QStringLiteral("Senha#123"), a));
    EXPECT_TRUE(SenhaHash::Confere(QStringLiteral("Senha#123"), b));
    // One small letter in place of a capital is a mismatch, and so is a null password.
    EXPECT_FALSE(SenhaHash::Confere(QStringLiteral("senha#123"), a));
    EXPECT_FALSE(SenhaHash::Confere(QString(), a));
    EXPECT_TRUE(SenhaHash::Confere(QStringLiteral("ação"), SenhaHash::Gerar(QStringLiteral("ação"))));
}

TEST(SenhaHashTest, MalformedStoredValuesNeverMatch)
{
    const QString bom = SenhaHash::Gerar(QStringLiteral("x"));
    // A stored value has four parts joined by '$': the scheme, a number and two more. The list
    // below spoils them in turn: nothing between the signs, 0 or "abc" as the number, a foreign
    // last part, another scheme.
    const QStringList partes = bom.split(QLatin1Char('$'));
    for (const QString &ruim : {QString(), QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$$$"),
                                QStringLiteral("pbkdf2-sha256$0$%1$%2").arg(partes[2], partes[3]),
                                QStringLiteral("pbkdf2-sha256$abc$%1$%2").arg(partes[2], partes[3]),
                                QStringLiteral("pbkdf2-sha256$%1$%2$AAAA").arg(partes[1], partes[2]),
                                QStringLiteral("pbkdf2-sha1$%1$%2$%3").arg(partes[1], partes[2], partes[3])})
        EXPECT_FALSE(SenhaHash::Confere(QStringLiteral("x"), ruim)) << ruim.toStdString();
    EXPECT_FALSE(SenhaHash::EhHash(QStringLiteral("AB12CD")));
}

} // namespace
