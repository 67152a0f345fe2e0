#pragma once

#include "platform/data/Connection.h"
#include "server/core/SenhaHash.h"
#include "server/core/TelasBanco.h"

#include <QStringList>

// A staff user whose password is stored as the server stores it.
inline void UsuarioTesteCriar(Connection &banco, qint32 id, const QString &login, const QString &senha,
                              const QString &mensagemPadrao = QStringLiteral("Não"))
{
    banco.execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, inativo, mensagempadrao) "
                                 "VALUES (:id, :login, :senha, 'Não', :padrao)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("login"), login},
                   {QStringLiteral("senha"), SenhaHash::Gerar(senha)}, {QStringLiteral("padrao"), mensagemPadrao}});
}

// The user may look at the records of these screens ("Consulta"): the rights a test of another
// rule needs before its user logs in.
inline void UsuarioConsultaConceder(Connection &banco, qint32 id, const QStringList &telas)
{
    TelasBanco::Completar(banco);
    for (const QString &tela : telas)
        banco.execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = 'Sim' WHERE usuario_id = :id"
                                     " AND usuario_tela_id = (SELECT id FROM usuario_telas WHERE nome = :tela)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("tela"), tela}});
}
