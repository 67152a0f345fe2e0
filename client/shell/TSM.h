#pragma once

#include "platform/dataset/ProviderConnection.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class ClientDataSet;
class HttpCliente;
class ProxyBase;

#define PROXY_CLASSE(Servidor, Propriedade) class Servidor##Client;
#define PROXY_METODO(Resultado, Nome, ...)
#define PROXY_FIM
#include "client/shell/ProxyTabela.inc"
#undef PROXY_CLASSE

// The client's connection module: where the server is, the one remote connection every call and
// every provider-bound data set travels over, the provider connections to the server's modules,
// one proxy per server class created on first use, and the REST routines of the pollers.
class TSM {
public:
    struct Parametros {
        bool nuvem = false;
        RemoteConnection::Options conexao;
        // The REST session of the pollers: where it is asked for and which host answers the cloud's
        // paths; basic authentication with the transport user and the login's REST token.
        QString restSessaoLocal;  // local: the local service's HTTP bridge
        QString restHost;         // cloud: "host:port" of the server's HTTPS bridge
        QList<QSslCertificate> confiaveis;
    };

    // The parameters of the INI file (local: "localhost" and the rotated port; cloud: [Tavrel]
    // ServidorCaminho, "host" or "host:port" (443 by default), else the status service's answer,
    // over TLS with the certificate checked against the system's authorities or [Tavrel]
    // Certificado). The transport user is [Banco de Dados] Conta + "|" + [Último usuário logado]
    // Usuário + "|PRINCIPAL"; the password [Servidor] SenhaTransporte or the programs' own.
    static Parametros ParametrosObter(const QString &arquivoIni, const QString &portaServidorLocal,
                                      const std::function<QString()> &servidorObterEndereco);
    // The cloud server's host from the status service ([Tavrel] ServicoStatus, over HTTPS): the
    // first element of the "result" array of its JSON answer. AppError with the "no internet"
    // message when it cannot be reached, another when the answer has another shape.
    static QString ServidorObterEndereco(const QString &arquivoIni);

    explicit TSM(Parametros parametros);
    ~TSM();
    TSM(const TSM &) = delete;
    TSM &operator=(const TSM &) = delete;

    // Opens the connection; AppError (ConnectionError) when it cannot.
    void Conectar();
    RemoteConnection &Conexao() { return m_conexao; }
    const Parametros &parametros() const { return m_parametros; }

    // The provider connections of the server's modules, by their names.
    ProviderConnection &dpcDM() { return provedor(QStringLiteral("TDM")); }
    ProviderConnection &dpcDMA() { return provedor(QStringLiteral("TDMA")); }
    ProviderConnection &dpcDMC() { return provedor(QStringLiteral("TDMC")); }
    ProviderConnection &dpcDMF() { return provedor(QStringLiteral("TDMF")); }
    ProviderConnection &dpcDMO() { return provedor(QStringLiteral("TDMO")); }
    ProviderConnection &dpcDMR() { return provedor(QStringLiteral("TDMR")); }
    ProviderConnection &dpcDMRedes() { return provedor(QStringLiteral("TDMRedes")); }

    // The proxies, one per class of the proxy table under its property (Utils(), Locacao() ...): each
    // created on its first use, the same object afterwards, freed with the module.
#define PROXY_CLASSE(Servidor, Propriedade) Servidor##Client &Propriedade();
#include "client/shell/ProxyTabela.inc"
#undef PROXY_CLASSE
#undef PROXY_METODO
#undef PROXY_FIM

    // REST for the pollers, each on its own HttpCliente and thread. GetSession prepares the client
    // (authentication, JSON) and answers a new session id; SetSession adds "Pragma: dssession=<id>".
    // UrlPost never raises: it answers "" for {"result":[]}, "DataSet lido" when the table result
    // went into dataSet, the value result, or the error's text; an expired session is renewed for
    // the next call (this one answers the expiry text). CloseSession's errors reach the caller.
    QString GetSession(HttpCliente &http) const;
    // The same with the login's REST token and cloud account given (a poller's own copy).
    QString GetSession(HttpCliente &http, const QString &tokenRest, const QString &contaNuvem) const;
    static void SetSession(HttpCliente &http, const QString &sessao);
    QString UrlPost(HttpCliente &http, const QString &url, const QString &parametro, ClientDataSet *dataSet = nullptr) const;
    // The same, telling an error's text (the expiry's too) from a value.
    struct RespostaRest {
        QString texto;
        bool erro = false;
    };
    RespostaRest UrlPostResposta(HttpCliente &http, const QString &url, const QString &parametro,
                                 ClientDataSet *dataSet = nullptr) const;
    void CloseSession(HttpCliente &http) const;
    // The value result of a REST answer (element 0 of the first pair's array, as text).
    static QString ParseJsonResult(const QString &json);
    // The table result of a REST answer, into the data set (which takes its fields), when it has fields.
    static void ParseDBXJsonResult(const QString &json, ClientDataSet &dataSet);

    static inline const QString SessaoExpirada =
        QStringLiteral("The specified session has expired due to inactivity or was an invalid Session ID");

private:
    ProviderConnection &provedor(const QString &modulo);
    template <class Proxy>
    Proxy &proxy(const QString &servidor);

    Parametros m_parametros;
    RemoteConnection m_conexao;
    QHash<QString, std::shared_ptr<RemoteProviderConnection>> m_provedores;
    QHash<QString, std::shared_ptr<ProxyBase>> m_proxies;
};

// Runs the work inside a server transaction of the module's connection (TTransacao Iniciar, then
// Finalizar); on any error it cancels and ends the caller's action silently (SilentAbort). Nested
// calls join the outermost.
void ExecutarEmTransacao(TSM &sm, const std::function<void()> &procedimento);
