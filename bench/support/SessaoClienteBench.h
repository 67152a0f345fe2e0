#pragma once

#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/rpc/client/TransportPassword.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/support/TestServer.h"

// A desktop session over TCP on a benchmark's agency server, logged in as the login window does it:
// user MARIA, password "certa-123" (the benchmark creates her as an administrator).
struct SessaoClienteBench {
    TSM sm;
    ModulosCliente modulos;

    static TSM::Parametros parametros(ServidorAgenciaTeste &servidor)
    {
        TSM::Parametros p;
        p.conexao = clientOptions(servidor.container().portaTcp(), QStringLiteral("acme|MARIA|PRINCIPAL"),
                                  QString::fromLatin1(TransportPassword::Default));
        return p;
    }

    explicit SessaoClienteBench(ServidorAgenciaTeste &servidor) : sm(parametros(servidor)), modulos((sm.Conectar(), sm.Conexao()))
    {
        sm.Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), servidor.destino());
        const TLogin::Acesso acesso = TLogin::VerificarSenha(sm.Conexao(), QStringLiteral("MARIA"), QStringLiteral("certa-123"), 0);
        LoginPassos::Concluir(sm, modulos, acesso, QStringLiteral("MARIA"), false, 0);
    }
};
