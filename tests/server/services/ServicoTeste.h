#pragma once

#include "platform/data/Connection.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/support/HttpTestClient.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class SessaoConexoes;
struct ConfiguracaoServidor;
class TscServerContainer;

// A real TavrelServidor with every class of the areas, over TCP on loopback, whose sessions work on
// one fresh agency database of the kind under test; the client is logged in as MARIA (user 1), an
// administrator.
class ServicoTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    ServicoTeste();
    ~ServicoTeste() override;
    void SetUp() override;
    void TearDown() override;

    // Settings of the server under test beyond the defaults (before it starts).
    virtual void configurar(ConfiguracaoServidor &) {}

    // The web customer area backend's credential of the server under test.
    static inline const QString CredencialBackend = QStringLiteral("credencial-do-backend-de-teste");

    DatabaseKind tipo() const { return GetParam(); }
    // Where the server listens, and MARIA's password, for clients of their own (the desktop's).
    quint16 porta() const;
    quint16 portaHttp() const;
    static QString senhaUsuario();
    // The agency database, directly.
    Connection &banco() { return *m_banco; }
    RemoteConnection &cliente();
    // Ends the client's session: the next call logs in on a new one.
    void novaSessao();
    // A further client logged in as MARIA, with a session of its own.
    std::unique_ptr<RemoteConnection> clienteNovo();
    const ConnectionSettings &bancoLocal() const;
    // A REST session opened as the desktop's pollers open it, with the REST token of a further
    // MARIA login (kept open while the test runs).
    HttpTestClient rest();
    // The sessions the server holds, and how many of them hold a main database connection.
    int sessoesAbertas() const;
    int conexoesPrincipais() const;
    // GET "/datasnap/rest/<Classe>/<Metodo>/<parametros>..."; the reply's body.
    static QByteArray obter(HttpTestClient &cliente, const QString &caminho);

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

    // The same on another client: the method's result (its last output), the server's message.
    template <class... In>
    static QCborValue chamar(RemoteConnection &c, const QString &metodo, const In &...entradas)
    {
        const QCborArray saidas = c.callWith(metodo, entradas...);
        return saidas.last();
    }
    template <class... In>
    static QString erro(RemoteConnection &c, const QString &metodo, const In &...entradas)
    {
        try {
            c.callWith(metodo, entradas...);
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return {};
    }

    // The first row's first column, straight from the database; an invalid QVariant without a row.
    QVariant valor(const QString &sql, const QVariantMap &parametros = {});
    // The first column of every row, as texts, straight from the database.
    QStringList valores(const QString &sql, const QVariantMap &parametros = {});
    // The same as money; a failed expectation without a row.
    Currency dinheiro(const QString &sql, const QVariantMap &parametros = {});

    // One row into the table, straight into the database.
    void inserir(const QString &tabela, const QVariantMap &valores);
    // A fixture's row `base` with the values of `campos` put in (added or replacing).
    static QVariantMap com(QVariantMap base, const QVariantMap &campos);
    // A property with the required columns filled (code = id, "Rua das Flores, 10", Centro,
    // Curitiba, PR); the values given replace those.
    void imovelCriar(qint32 id, const QVariantMap &valores = {});

    // From now on every statement of that kind ("UPDATE", "DELETE" or "INSERT") on the table fails;
    // with a condition on the row ("NEW.proprietario_id = 2"), only for the rows meeting it.
    void falhaProvocar(const QString &tabela, const QString &evento, const QString &condicao = {});

    // Holds every INSERT into a table from now on: each waits on a row that the hold keeps locked
    // in a transaction of its own, until `liberar` (or the hold's end) lets the writers go on.
    class InsercaoRetida {
    public:
        explicit InsercaoRetida(std::unique_ptr<Connection> trava);
        ~InsercaoRetida();
        void liberar();

    private:
        std::unique_ptr<Connection> m_trava;
    };
    std::unique_ptr<InsercaoRetida> insercaoReter(const QString &tabela);

private:
    void noServidor(const std::function<void()> &trabalho);

    QTemporaryDir m_logs;
    QThread m_thread;
    std::unique_ptr<AgencyTestDatabase> m_agencia;
    std::unique_ptr<Connection> m_banco;
    std::unique_ptr<TscServerContainer> m_container;
    std::unique_ptr<SessaoConexoes> m_conexoes;
    std::unique_ptr<RemoteConnection> m_cliente;
    std::vector<std::unique_ptr<RemoteConnection>> m_loginsRest;
    int m_falhas = 0;
};

// The packet's column (by name without regard to case, or by position) of every row, as text.
QStringList coluna(const DataPacket &leitor, const QString &nome);
QStringList coluna(const DataPacket &leitor, int indice);

#define TAVREL_SERVICO_NOS_DOIS_BANCOS(Suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(Databases, Suite, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), \
                             databaseKindTestName)
