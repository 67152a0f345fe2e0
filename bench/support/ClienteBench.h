#pragma once

#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/rpc/client/TransportPassword.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/support/TestServer.h"

// A desktop session on a bench's agency server over TCP, logged in as the login window does it, as
// MARIA with the password the bench gave her (UsuarioTesteCriar).
struct ClienteBench {
    TSM sm;
    ModulosCliente modulos;

    ClienteBench(ServidorAgenciaTeste &servidor, const QString &senha)
        : sm(parametros(servidor)), modulos((sm.Conectar(), sm.Conexao()))
    {
        sm.Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), servidor.destino());
        const TLogin::Acesso acesso = TLogin::VerificarSenha(sm.Conexao(), QStringLiteral("MARIA"), senha, 0);
        LoginPassos::Concluir(sm, modulos, acesso, QStringLiteral("MARIA"), false, 0);
    }

private:
    static TSM::Parametros parametros(ServidorAgenciaTeste &servidor)
    {
        TSM::Parametros p;
        p.conexao = clientOptions(servidor.container().portaTcp(), QStringLiteral("acme|MARIA|PRINCIPAL"),
                                  QString::fromLatin1(TransportPassword::Default));
        return p;
    }
};
