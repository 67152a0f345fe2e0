#pragma once

#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "server/core/ConfiguracaoServidor.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// A real server with the data modules registered, on loopback TCP, whose accounts ("acme", and the
// others a test names) each work on an agency database of their own; an unknown account gets one
// that cannot be opened. The user MARIA exists in every database and clients log in as her.
class ServidorModulosTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    static inline const QString Acme = QStringLiteral("acme|maria|PRINCIPAL");
    static inline const QString SenhaUsuario = QStringLiteral("segredo1");

    explicit ServidorModulosTeste(QStringList contas = {QStringLiteral("acme")}) : m_contas(std::move(contas)) {}
    void SetUp() override;
    void TearDown() override;

    void onServerThread(const std::function<void()> &work);
    // A session of that transport user name, logged in with the login and password given.
    std::unique_ptr<RemoteConnection> client(const QString &user = Acme, const QString &login = QStringLiteral("MARIA"),
                                             const QString &senha = SenhaUsuario);
    AgencyTestDatabase &banco(const QString &conta) { return *m_bancos.at(conta); }

    static OpenAnswer open(RemoteConnection &c, const QString &provider, const OpenRequest &request,
                           const QString &module = QStringLiteral("TDMC"));
    static ApplyAnswer apply(RemoteConnection &c, const QString &provider, const Delta &delta, int maxErrors = 0,
                             const QString &module = QStringLiteral("TDMC"));
    // An insert over the delta's fields with every cell unchanged but the ones given.
    static DeltaRecord insertOf(const Delta &delta, const QVariantMap &values);
    // A modify of the row leaving every cell unchanged but the ones given.
    static void modifyOf(Delta &delta, const QVariantList &row, const QVariantMap &values);

    QTemporaryDir logs;
    QThread thread;
    std::unique_ptr<TscServerContainer> container;
    std::unique_ptr<SessaoConexoes> conexoes;
    std::unique_ptr<Connection> direct; // on acme's database

private:
    QStringList m_contas;
    std::map<QString, std::unique_ptr<AgencyTestDatabase>> m_bancos;
};
