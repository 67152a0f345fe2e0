/*
 * Sends each request through enviar, which waits in a local event loop and either returns the body
 * or throws AppError. get and post decode the returned bytes, while baixar has them written to a
 * device as they arrive. Headers, credentials and the time limit stay set between calls and go
 * with every request. A request also leaves its origin behind for later addresses given as a path,
 * so the first one needs a full address.
 */
#include "client/shell/HttpCliente.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <optional>

namespace {

// The text of a {"error": ...} body.
std::optional<QString> erroDoCorpo(const QByteArray &corpo)
{
    // A body that does not parse, such as an HTML error page, counts as having no error text, so
    // the caller can still report the HTTP status.
    try {
        const Json::Value valor = Json::parse(QString::fromUtf8(corpo));
        if (valor.is_object() && valor.contains("error"))
            return Json::toQString(valor["error"]);
    } catch (const AppError &) {
    }
    return std::nullopt;
}

} // namespace

HttpCliente::HttpCliente(QList<QSslCertificate> confiaveis)
    : m_rede(std::make_unique<QNetworkAccessManager>()), m_confiaveis(std::move(confiaveis))
{
}

HttpCliente::~HttpCliente() = default;

void HttpCliente::autenticacaoDefinir(const QString &usuario, const QString &senha)
{
    m_usuario = usuario;
    m_senha = senha;
    m_autenticar = true;
}

void HttpCliente::cabecalhoAdicionar(const QByteArray &nome, const QByteArray &valor)
{
    m_cabecalhos.append({nome, valor});
}

void HttpCliente::cabecalhoSubstituir(const QByteArray &nome, const QByteArray &valor)
{
    cabecalhoRemover(nome);
    cabecalhoAdicionar(nome, valor);
}

void HttpCliente::cabecalhoRemover(const QByteArray &nome)
{
    m_cabecalhos.removeIf([&](const auto &c) { return c.first.compare(nome, Qt::CaseInsensitive) == 0; });
}

QList<QByteArray> HttpCliente::cabecalho(const QByteArray &nome) const
{
    QList<QByteArray> valores;
    for (const auto &[n, v] : m_cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            valores.append(v);
    return valores;
}

QUrl HttpCliente::resolver(const QString &url) const
{
    const QUrl pedido(url);
    // After a request to port 8443 of a host, "/c?x=1" goes to the same scheme, host and port with
    // that path and query. Before any request there is no origin: the relative address comes back
    // unchanged, and enviar refuses it for lack of a scheme.
    if (!pedido.isRelative() || !m_origem.isValid())
        return pedido;
    QUrl completo = m_origem;
    completo.setPath(pedido.path());
    completo.setQuery(pedido.query());
    return completo;
}

QString HttpCliente::get(const QString &url)
{
    return QString::fromUtf8(enviar("GET", url, {}, nullptr, {}));
}

QString HttpCliente::post(const QString &url, const QByteArray &corpo)
{
    return QString::fromUtf8(enviar("POST", url, corpo, nullptr, {}));
}

void HttpCliente::baixar(const QString &url, QIODevice &destino, const std::function<void(qint64, qint64)> &progresso)
{
    enviar("GET", url, {}, &destino, progresso);
}

QByteArray HttpCliente::enviar(const QByteArray &metodo, const QString &url, const QByteArray &corpo, QIODevice *destino,
                               const std::function<void(qint64, qint64)> &progresso)
{
    const QUrl endereco = resolver(url);
    if (!endereco.isValid() || (endereco.scheme() != u"http" && endereco.scheme() != u"https"))
        throw AppError(QStringLiteral("Endereço inválido: %1").arg(url));
    QNetworkRequest pedido(endereco);
    pedido.setTransferTimeout(m_tempoLimiteMs);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
    pedido.setRawHeader("Accept-Charset", "utf-8");
    if (m_autenticar)
        pedido.setRawHeader("Authorization", "Basic " + (m_usuario + QLatin1Char(':') + m_senha).toUtf8().toBase64());
    QHash<QByteArray, QList<QByteArray>> juntos;
    for (const auto &[nome, valor] : m_cabecalhos)
        juntos[nome].append(valor);
    for (auto it = juntos.cbegin(); it != juntos.cend(); ++it)
        pedido.setRawHeader(it.key(), it.value().join(", ")); // repeated lines, as HTTP reads them
    if (endereco.scheme() == u"https" && !m_confiaveis.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // This replaces the default authorities rather than adding to them: with a list given,
        // only certificates that lead to it are accepted. An empty list keeps the system's
        // defaults.
        tls.setCaCertificates(m_confiaveis);
        pedido.setSslConfiguration(tls);
    }

    QNetworkReply *resposta = m_rede->sendCustomRequest(pedido, metodo, corpo);
    // The caller owns the reply. Being declared before laco, it is destroyed after it, so the
    // handlers tied to laco are already disconnected when the reply goes.
    std::unique_ptr<QNetworkReply> dono(resposta);
    QByteArray lido;
    bool falhaGravacao = false;
    QEventLoop laco;
    QObject::connect(resposta, &QNetworkReply::readyRead, &laco, [&] {
        const QByteArray pedaco = resposta->readAll();
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The body of an error status is kept in memory even during a download, so it never lands
        // in destino and erroDoCorpo can read it.
        if (destino && status < 400) {
            if (destino->write(pedaco) != pedaco.size()) {
                falhaGravacao = true;
                // Aborting makes the reply finish, which ends the loop; the flag lets the code
                // below tell this from a timeout.
                resposta->abort();
            }
        } else {
            lido += pedaco;
        }
    });
    if (progresso)
        QObject::connect(resposta, &QNetworkReply::downloadProgress, &laco, progresso);
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // If finished was already emitted, quit would never come and exec would wait forever.
    if (!resposta->isFinished())
        laco.exec();
    lido += resposta->readAll();
    // Stored before the checks below, so a request that fails still sets the origin. It is the
    // address asked for, not one reached by a redirect.
    m_origem = endereco.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);

    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order of these checks matters. A failed write also ends as a cancelled operation and
    // would read as a timeout, and Qt reports an error status as a network error too, which would
    // hide the server's own text.
    if (falhaGravacao)
        throw AppError(QStringLiteral("Não foi possível gravar o que veio de %1: %2").arg(endereco.toDisplayString(), destino->errorString()));
    if (status >= 400)
        throw AppError(erroDoCorpo(lido).value_or(
            QStringLiteral("HTTP %1 %2").arg(status).arg(resposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())));
    if (resposta->error() == QNetworkReply::OperationCanceledError)
        throw AppError(QStringLiteral("Sem resposta de %1 em %2 ms.").arg(endereco.toDisplayString()).arg(m_tempoLimiteMs));
    if (resposta->error() != QNetworkReply::NoError)
        throw AppError(resposta->errorString());
    return lido;
}
