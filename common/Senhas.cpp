/*
 * Holds the password rule and the message for a refused password.
 */
#include "common/Senhas.h"

#include <QRegularExpression>

bool ValidarSenha(const QString &Senha)
{
    // Each lookahead starts at the beginning, so the order of digits and letters is free.
    static const QRegularExpression regra(QStringLiteral("^(?=.{8,})(?=.*[0-9])(?=.*[a-zA-Z])"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return regra.match(Senha).hasMatch();
}

QString SenhaFracaMensagem()
{
    return QStringLiteral("Atenção, sua senha foi caracterizada como uma senha fraca.\n\r"
                          "A senha deve ter no mínimo 8 caracteres, e conter letras e números.");
}
