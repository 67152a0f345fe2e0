#pragma once

#include "platform/rpc/client/RemoteConnection.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QCborArray>
#include <QCborValue>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

class SessaoConexoes;
class TscServerContainer;

// An agency database of the kind the test is run for, with a direct connection for the fixture rows
// and the checks.
class BancoFinanceiroTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    Connection &banco() { return *m_banco; }
    const ConnectionSettings &bancoLocal() const { return m_bancoDados->settings(); }

    // Inserts one row of the columns given.
    void inserir(const QString &tabela, const QVariantMap &campos);
    // Fixture rows with the columns a table requires filled in; campos add or replace.
    void contaCorrenteCriar(qint32 id, const QVariantMap &campos = {});
    void documentoCriar(const QString &tabela, qint32 id, const QVariantMap &campos = {});
    void parcelaCriar(const QString &tabelaDetalhe, qint32 id, qint32 documento, const QVariantMap &campos = {});
    void lancamentoCriar(qint32 id, qint32 conta, const QVariantMap &campos = {});

    // One value of the first row; an invalid QVariant without a row.
    QVariant valor(const QString &sql, const QVariantMap &parametros = {});
    // The first row's first column as money.
    Currency dinheiro(const QString &sql);

private:
    std::unique_ptr<AgencyTestDatabase> m_bancoDados;
    std::unique_ptr<Connection> m_banco;
};

// A real server on loopback with every area's classes; its sessions work on the test's database.
// Clients log in as MARIA.
class ServidorFinanceiroTeste : public BancoFinanceiroTeste {
protected:
    ServidorFinanceiroTeste();
    ~ServidorFinanceiroTeste() override;
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<RemoteConnection> cliente();

    // The result of the server method (its last output).
    template <class... In>
    static QCborValue chamar(RemoteConnection &c, const QString &metodo, const In &...entradas)
    {
        const QCborArray saidas = c.callWith(metodo, entradas...);
        return saidas.last();
    }
    // The message of the server's refusal; empty when the call succeeded.
    template <class... In>
    static QString recusa(RemoteConnection &c, const QString &metodo, const In &...entradas)
    {
        return recusaDe([&] { c.callWith(metodo, entradas...); });
    }
    static QString recusaDe(const std::function<void()> &chamada);

private:
    void noServidor(const std::function<void()> &trabalho);

    QTemporaryDir m_logs;
    QThread m_thread;
    std::unique_ptr<TscServerContainer> m_container;
    std::unique_ptr<SessaoConexoes> m_conexoes;
};
