#pragma once

#include "platform/data/Connection.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class SessaoConexoes;
class TscServerContainer;

// A real TavrelServidor with every class of the areas, over TCP on loopback, whose sessions work on
// one fresh agency database of the kind under test; the client is logged in as MARIA (user 1).
class ServicoTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    ServicoTeste();
    ~ServicoTeste() override;
    void SetUp() override;
    void TearDown() override;

    DatabaseKind tipo() const { return GetParam(); }
    // The agency database, directly.
    Connection &banco() { return *m_banco; }
    RemoteConnection &cliente();

    template <class... In>
    QCborArray chamar(const QString &metodo, const In &...entradas)
    {
        return cliente().callWith(metodo, entradas...);
    }
    // The method's result (its last output).
    template <class R, class... In>
    R resultado(const QString &metodo, const In &...entradas)
    {
        return ValueCodec<R>::fromCbor(chamar(metodo, entradas...).last());
    }
    // The server's message of the error the call raises; empty when it does not raise.
    template <class... In>
    QString erro(const QString &metodo, const In &...entradas)
    {
        try {
            chamar(metodo, entradas...);
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return {};
    }

    // One row into the table, straight into the database.
    void inserir(const QString &tabela, const QVariantMap &valores);
    // A property with the required columns filled (code = id, "Rua das Flores, 10", Centro,
    // Curitiba, PR); the values given replace those.
    void imovelCriar(qint32 id, const QVariantMap &valores = {});

    // From now on every statement of that kind ("UPDATE", "DELETE" or "INSERT") on the table fails.
    void falhaProvocar(const QString &tabela, const QString &evento);

private:
    void noServidor(const std::function<void()> &trabalho);

    QTemporaryDir m_logs;
    QThread m_thread;
    std::unique_ptr<AgencyTestDatabase> m_agencia;
    std::unique_ptr<Connection> m_banco;
    std::unique_ptr<TscServerContainer> m_container;
    std::unique_ptr<SessaoConexoes> m_conexoes;
    std::unique_ptr<RemoteConnection> m_cliente;
    int m_falhas = 0;
};

// The packet's column (by name without regard to case, or by position) of every row, as text.
QStringList coluna(const DataPacket &leitor, const QString &nome);
QStringList coluna(const DataPacket &leitor, int indice);

#define TAVREL_SERVICO_NOS_DOIS_BANCOS(Suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(Databases, Suite, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), \
                             databaseKindTestName)
