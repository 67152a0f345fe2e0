/*
 * Works out how to reach the server and then keeps the one remote connection with everything built
 * on it. ParametrosObter runs first and needs no TSM; its result goes to the constructor, which
 * only stores it, and Conectar opens the connection. Provider connections and proxies are created
 * on first request, kept by name and share m_conexao, so they must not outlive the module.
 */
#include "client/shell/TSM.h"

#include "client/shell/HttpCliente.h"
#include "client/shell/ServidorProxy.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Json.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/shared/TLogin.h"
#include "server/shared/TransacaoServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString Secao = QStringLiteral("Tavrel");
// Applies when neither the INI file nor the status service's answer carries a port.
constexpr quint16 PortaNuvem = 443;
constexpr quint16 PortaRestNuvem = 8081;

QString versaoCliente()
{
    return QStringLiteral("Tavrel ") + QCoreApplication::applicationVersion();
}

// "host" or "host:port".
std::pair<QString, quint16> hostPorta(const QString &texto, quint16 padrao)
{
    // "servidor:8443" gives host "servidor" and port 8443, while "servidor" alone gets the
    // default. The text is split only when a number from 1 to 65535 follows the last colon;
    // otherwise all of it is returned as the host.
    const qsizetype doisPontos = texto.lastIndexOf(QLatin1Char(':'));
    if (doisPontos > 0) {
        bool ok = false;
        const uint porta = texto.mid(doisPontos + 1).toUInt(&ok);
        if (ok && porta > 0 && porta <= 65535)
            return {texto.left(doisPontos), quint16(porta)};
    }
    return {texto, padrao};
}

// An empty list means that the INI file names no certificate. A named one that yields nothing
// raises an error instead, so a wrong path is not mistaken for that case.
QList<QSslCertificate> certificados(const IniFile &ini, const QString &arquivoIni)
{
    const QString arquivo = ini.value(Secao, QStringLiteral("Certificado"));
    if (arquivo.isEmpty())
        return {};
    // A relative name is resolved against the INI file's folder, not the process's working
    // directory; an absolute path stays as it is.
    const QString caminho = QFileInfo(arquivoIni).absoluteDir().absoluteFilePath(arquivo);
    const QList<QSslCertificate> lidos = QSslCertificate::fromPath(caminho, QSsl::Pem);
    if (lidos.isEmpty())
        throw AppError(QStringLiteral("O certificado de [Tavrel] Certificado não pôde ser lido: %1").arg(caminho));
    return lidos;
}

} // namespace

TSM::Parametros TSM::ParametrosObter(const QString &arquivoIni, const QString &portaServidorLocal,
                                     const std::function<QString()> &servidorObterEndereco)
{
    const IniFile ini = IniFile::load(arquivoIni);
    TLogin login = TLogin::ComArquivo(arquivoIni);
    login.LocalizaConfiguracoes();

    Parametros p;
    p.nuvem = login.SoftwareNuvem();
    p.conexao.userName = login.Conta() + QLatin1Char('|') + login.UltimoUsuarioLogado() + QStringLiteral("|PRINCIPAL");
    p.conexao.password = ini.value(QStringLiteral("Servidor"), QStringLiteral("SenhaTransporte"),
                                   QString::fromLatin1(TransportPassword::Default));
    p.conexao.clientName = versaoCliente();
    p.conexao.connectTimeoutMs = 5000;
    // Local mode returns from this block, so restHost and confiaveis stay empty and the address
    // callback is not called.
    if (!p.nuvem) {
        p.conexao.host = QStringLiteral("localhost");
        p.conexao.port = quint16(portaServidorLocal.toUInt());
        // The local service's HTTP bridge: [Servidor] PortaHttp of the INI file both programs read.
        const int portaHttp = ini.intValue(QStringLiteral("Servidor"), QStringLiteral("PortaHttp"), 1212);
        p.restSessaoLocal = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServidorUtils/SessaoId/TavrelDesktop").arg(portaHttp);
        return p;
    }
    QString caminho = ini.value(Secao, QStringLiteral("ServidorCaminho"));
    // The callback runs only when no server is configured, so a fixed ServidorCaminho saves the
    // status request. Its answer goes through hostPorta too and may therefore carry a port.
    if (caminho.isEmpty())
        caminho = servidorObterEndereco();
    // The port found here serves the remote calls alone: with "servidor:9000" the default REST
    // host is still "servidor:8081".
    const auto [host, porta] = hostPorta(caminho, PortaNuvem);
    p.conexao.host = host;
    p.conexao.port = porta;
    p.conexao.tls = true;
    p.confiaveis = certificados(ini, arquivoIni);
    p.conexao.trustedCertificates = p.confiaveis;
    // The pollers' REST: the server's HTTPS bridge, [Tavrel] ServidorRest ("host:port"), by default
    // on the server's host at 8081 (443 carries the remote calls).
    p.restHost = ini.value(Secao, QStringLiteral("ServidorRest"), QStringLiteral("%1:%2").arg(host).arg(PortaRestNuvem));
    return p;
}

QString TSM::ServidorObterEndereco(const QString &arquivoIni)
{
    const QString semInternet = QStringLiteral("Não foi possível efetuar conexão com o banco de dados do Tavrel Nuvem, pois, "
                                               "aparentemente não há conexão com a internet.\r\n\r\nVerifique sua conexão e tente "
                                               "novamente...");
    const IniFile ini = IniFile::load(arquivoIni);
    const QString servico = ini.value(Secao, QStringLiteral("ServicoStatus"));
    if (servico.isEmpty())
        throw AppError(QStringLiteral("O endereço do servidor não está configurado: informe [Tavrel] ServidorCaminho ou "
                                      "ServicoStatus em %1.").arg(arquivoIni));
    // Created outside the try, so an unreadable certificate keeps its own message instead of being
    // reported as missing internet.
    HttpCliente http(certificados(ini, arquivoIni));
    QString resposta;
    try {
        resposta = http.get(QStringLiteral("https://") + servico + QStringLiteral("/tavrelstatus"));
    } catch (const AppError &) {
        throw AppError(semInternet);
    }
    // {"result":["servidor"]} gives "servidor"; an empty array, a first element that is no string
    // and an empty string are all refused. The tests run in this order because each one makes the
    // next lookup valid.
    const Json::Value valor = Json::parse(resposta);
    if (!valor.is_object() || !valor.contains("result") || !valor["result"].is_array() || valor["result"].empty()
        || !valor["result"][0].is_string() || valor["result"][0].get<std::string>().empty())
        throw AppError(QStringLiteral("O serviço de status respondeu de forma inesperada: %1").arg(resposta.left(200)));
    return Json::toQString(valor["result"][0]);
}

TSM::TSM(Parametros parametros) : m_parametros(std::move(parametros)) {}

// Proxies and provider connections were built on m_conexao, so they go while it is still open.
// References handed out earlier end here as well.
TSM::~TSM()
{
    m_proxies.clear();
    m_provedores.clear();
    m_conexao.close();
}

void TSM::Conectar()
{
    m_conexao.open(m_parametros.conexao);
}

ProviderConnection &TSM::provedor(const QString &modulo)
{
    // The lookup inserts an empty entry for a new name, which is filled at once. Callers get a
    // reference to the shared object, not to the hash's slot, so it stays valid when the hash
    // grows.
    auto &conexao = m_provedores[modulo];
    if (!conexao)
        conexao = std::make_shared<RemoteProviderConnection>(m_conexao, modulo);
    return *conexao;
}

// The cast is sound only while a name always goes with the same Proxy type. The macro below
// ensures this by forming both the key and the type from one table entry.
template <class Proxy>
Proxy &TSM::proxy(const QString &servidor)
{
    auto &criado = m_proxies[servidor];
    if (!criado)
        criado = std::make_shared<Proxy>(m_conexao);
    return static_cast<Proxy &>(*criado);
}

// An entry with Servidor X and Propriedade Y becomes XClient &TSM::Y(), which returns
// proxy<XClient>("X").
#define PROXY_CLASSE(Servidor, Propriedade)                                                                            \
    Servidor##Client &TSM::Propriedade() { return proxy<Servidor##Client>(QStringLiteral(#Servidor)); }
// The table's method and end entries expand to nothing, since one accessor per class is all that
// is generated here.
#define PROXY_METODO(Resultado, Nome, ...)
#define PROXY_FIM
#include "client/shell/ProxyTabela.inc"
#undef PROXY_CLASSE
#undef PROXY_METODO
#undef PROXY_FIM

void ExecutarEmTransacao(TSM &sm, const std::function<void()> &procedimento)
{
    TransacaoServidorExecutar(sm.Conexao(), procedimento);
}
