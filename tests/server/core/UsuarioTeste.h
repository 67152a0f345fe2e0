#pragma once

#include "platform/data/Connection.h"
#include "server/core/SenhaHash.h"

// A staff user whose password is stored as the server stores it.
inline void UsuarioTesteCriar(Connection &banco, qint32 id, const QString &login, const QString &senha,
                              const QString &mensagemPadrao = QStringLiteral("Não"))
{
    banco.execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, inativo, mensagempadrao) "
                                 "VALUES (:id, :login, :senha, 'Não', :padrao)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("login"), login},
                   {QStringLiteral("senha"), SenhaHash::Gerar(senha)}, {QStringLiteral("padrao"), mensagemPadrao}});
}
