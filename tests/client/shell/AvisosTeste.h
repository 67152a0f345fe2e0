#pragma once

#include "client/shell/ModulosCliente.h"
#include "client/shell/PollerContexto.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "server/shared/TLogin.h"
#include "tests/server/core/ServidorAgenciaTeste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The desktop's users on a real server, on both databases: Firebird as a local service, MariaDB
// as the cloud (its bridge over TLS). MARIA (1, an administrator), JOSE (2) and ANA (3), password
// "segredo1", each logging in with a client of its own: a connection module, its data modules and
// a presence row, as the login leaves them.
class AvisosTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    struct Cliente {
        qint32 usuarioId = 0;
        QString login;
        std::unique_ptr<TSM> sm;
        std::unique_ptr<ModulosCliente> modulos;
        TLogin::Acesso acesso;
        qint32 presencaId = 0;
    };

    void SetUp() override;
    void TearDown() override;

    bool nuvem() const { return GetParam() == DatabaseKind::MySQL; }
    Connection &banco() { return servidor->banco(); }
    // A client logged in. The main one's login also fills the client's process-wide values, as the
    // login window does (one main client per test).
    std::unique_ptr<Cliente> logar(const QString &login, bool principal = false);
    // What that client's pollers start with.
    PollerContexto contexto(const Cliente &c) const;
    qint64 contar(const QString &sql, const QVariantMap &parametros = {});

    std::unique_ptr<ServidorAgenciaTeste> servidor;
    QTemporaryDir pasta;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
};

#define TAVREL_INSTANTIATE_AVISOS(Teste)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Bancos, Teste, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), \
                             [](const auto &info) { return databaseKindName(info.param).toStdString(); })
