/*
 * Sends one checked message through libcurl and reports the outcome as data: the server's replies
 * in status, and a Portuguese text in erro when something failed. SmtpEnviar first checks the host
 * and the sender, then sets up the connection, the envelope's recipients, the headers and the MIME
 * parts, and only then runs the transfer, which blocks the calling thread. Recursos owns what curl
 * allocates, because curl keeps bare pointers to the lists until the transfer ends. SmtpEndereco
 * builds the URL, and its scheme also decides how strict the encryption setting is.
 */
#include "server/services/email/SmtpEnvio.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

constexpr int PortaPadrao = 25;
constexpr int PortaSmtps = 465;

// The curl handles of one send, freed in any case.
struct Recursos {
    CURL *curl = curl_easy_init();
    curl_mime *mime = nullptr;
    curl_slist *cabecalhos = nullptr;
    curl_slist *destinatarios = nullptr;
    // One list per attachment, kept here because the MIME parts are told not to own them.
    QList<curl_slist *> cabecalhosPartes;
    ~Recursos()
    {
        // An early return leaves the lists null, which curl_slist_free_all accepts.
        curl_slist_free_all(cabecalhos);
        curl_slist_free_all(destinatarios);
        for (curl_slist *lista : std::as_const(cabecalhosPartes))
            curl_slist_free_all(lista);
        if (mime)
            curl_mime_free(mime);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

void iniciarCurl()
{
    // curl's global setup must run once per process, and sends may start on several threads; later
    // callers wait until the first has finished it.
    static std::once_flag vez;
    std::call_once(vez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The server's replies only: the lines the client sends may carry the credentials.
int depurar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *destino)
{
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto *status = static_cast<QStringList *>(destino);
    // One call may bring several lines; trimming removes the carriage return left by the split,
    // and blank lines are dropped.
    for (const QByteArray &linha : QByteArray(dados, qsizetype(tamanho)).split('\n')) {
        const QString texto = QString::fromUtf8(linha).trimmed();
        if (!texto.isEmpty())
            status->append(texto);
    }
    return 0;
}

QByteArray dataCabecalho()
{
    // The offset is written as sign, hours and minutes: -10800 seconds are -180 minutes, which
    // give "-0300". The sign is taken apart from the absolute value so that the divisions work on
    // positive numbers.
    const QDateTime agora = QDateTime::currentDateTime();
    const int minutos = agora.offsetFromUtc() / 60;
    const QString fuso = QStringLiteral("%1%2%3")
                             .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(minutos) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(minutos) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English, as mail headers require, whatever the
    // server's language.
    return (QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + fuso).toLatin1();
}

// A file name as the attachment's header carries it: a plain name quoted, and any name also in
// UTF-8 percent-encoding for the readers that take it.
QByteArray disposicao(const QString &nome)
{
    QString simples;
    for (const QChar c : nome)
        simples += (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\\')) ? c : QChar(u'_');
    // "relação.pdf" goes out as filename="rela__o.pdf" and as
    // filename*=UTF-8''rela%C3%A7%C3%A3o.pdf. Quotes, backslashes and control characters become
    // "_" in the first form, so a name cannot end the quoted text or start a new header.
    return "Content-Disposition: attachment; filename=\"" + simples.toLatin1() + "\"; filename*=UTF-8''"
           + nome.toUtf8().toPercentEncoding();
}

QString mensagemErro(CURLcode codigo, const char *detalhe, const QString &host)
{
    switch (codigo) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor SMTP recusou o usuário ou a senha.");
    // Comes up when encryption was demanded, as it is with a login, and the server did not offer
    // it.
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("O servidor SMTP não oferece conexão segura (STARTTLS): a senha não é enviada sem criptografia.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor SMTP %1.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("O certificado do servidor SMTP %1 não é confiável.").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("O servidor SMTP não respondeu a tempo.");
    default:
        // The error buffer usually says more than the code does, so curl's general text is used
        // only when the buffer is empty.
        return QStringLiteral("Erro no envio do e-mail: %1")
            .arg(detalhe && *detalhe ? QString::fromUtf8(detalhe).trimmed() : QString::fromUtf8(curl_easy_strerror(codigo)));
    }
}

} // namespace

QString SmtpEndereco(const QString &host, const QString &porta)
{
    bool ok = false;
    int numero = porta.trimmed().toInt(&ok);
    // A port above 65535 falls back to 25 too, like an empty or non-numeric one.
    if (!ok || numero < 1 || numero > 65535)
        numero = PortaPadrao;
    QString nome = host.trimmed();
    // A colon in the host is taken as an IPv6 address, which a URL needs in brackets to tell it
    // from the port: "::1" becomes "[::1]".
    if (nome.contains(QLatin1Char(':')) && !nome.startsWith(QLatin1Char('[')))
        nome = QLatin1Char('[') + nome + QLatin1Char(']');
    return QStringLiteral("%1://%2:%3").arg(numero == PortaSmtps ? QStringLiteral("smtps") : QStringLiteral("smtp"), nome).arg(numero);
}

EnvioSmtp SmtpEnviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem)
{
    // Declared before the curl handle and so destroyed after it: the debug callback holds a
    // pointer to its status list.
    EnvioSmtp envio;
    const QString host = servidor.host.trimmed();
    // The host goes into a URL, where these characters would change its meaning: in "a@b", curl
    // would read "a" as a user and "b" as the host.
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char(' ')) || host.contains(QLatin1Char('@'))) {
        envio.erro = host.isEmpty() ? QStringLiteral("O servidor SMTP não está nas configurações.")
                                    : QStringLiteral("Servidor SMTP inválido nas configurações: %1").arg(host);
        return envio;
    }
    if (servidor.remetente.endereco.isEmpty()) {
        envio.erro = QStringLiteral("O e-mail do remetente (e-mail de exibição) não está nas configurações.");
        return envio;
    }
    iniciarCurl();
    Recursos r;
    if (!r.curl) {
        envio.erro = QStringLiteral("Erro no envio do e-mail: a biblioteca de e-mail não iniciou.");
        return envio;
    }
    CURL *c = r.curl;
    const QByteArray url = SmtpEndereco(host, servidor.porta).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    const bool comLogin = !servidor.usuario.isEmpty();
    // With a login, or on the TLS port, the transfer fails rather than go on unencrypted. Without
    // a login STARTTLS is used when offered and the message goes in clear when not. The cast
    // matters: curl_easy_setopt is variadic and reads a long.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(comLogin || url.startsWith("smtps") ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray senha = servidor.senha.toUtf8();
    if (comLogin) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray certificados = servidor.certificadosConfiaveis.toUtf8();
    // Replaces curl's default authorities rather than adding to them; left unset, the defaults
    // stay.
    if (!certificados.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, certificados.constData());
    // Keeps curl from using signals for its timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // Together with the next option, gives up after 60 seconds below 1 byte per second. There is
    // no limit on the total time, so a large attachment on a slow but moving link still goes
    // through.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // The debug callback, and with it the list of server replies, works only while verbose is on.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &depurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &envio.status);
    char detalhe[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);

    const QByteArray de = "<" + servidor.remetente.endereco.toLatin1() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    QList<QString> vistos;
    for (const QList<EnderecoEmail> *lista : {&mensagem.para, &mensagem.comCopia, &mensagem.comCopiaOculta})
        for (const EnderecoEmail &e : *lista) {
            if (vistos.contains(e.endereco.toLower()))
                continue;
            vistos.append(e.endereco.toLower());
            r.destinatarios = curl_slist_append(r.destinatarios, ("<" + e.endereco.toLatin1() + ">").constData());
        }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, r.destinatarios);

    const QString dominio = servidor.remetente.endereco.section(QLatin1Char('@'), 1);
    QList<QByteArray> cabecalhos{"Date: " + dataCabecalho(), "From: " + CabecalhoEndereco(servidor.remetente)};
    // Headers without addresses are left out, and blind copies get none, so the other recipients
    // do not see them.
    if (!mensagem.para.isEmpty())
        cabecalhos.append("To: " + CabecalhoEnderecos(mensagem.para));
    if (!mensagem.comCopia.isEmpty())
        cabecalhos.append("Cc: " + CabecalhoEnderecos(mensagem.comCopia));
    if (!mensagem.responderPara.isEmpty())
        cabecalhos.append("Reply-To: " + CabecalhoEnderecos(mensagem.responderPara));
    cabecalhos.append("Subject: " + CabecalhoTexto(mensagem.assunto));
    // A fresh UUID at the sender's domain makes each message's identifier unique.
    cabecalhos.append("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + dominio.toLatin1() + ">");
    // curl_slist_append copies the text, so the local byte arrays need not outlive the list.
    for (const QByteArray &cabecalho : std::as_const(cabecalhos))
        r.cabecalhos = curl_slist_append(r.cabecalhos, cabecalho.constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, r.cabecalhos);

    r.mime = curl_mime_init(c);
    curl_mimepart *corpo = curl_mime_addpart(r.mime);
    // The body is added before the attachments, so it is the first part of the message.
    const QByteArray html = mensagem.html.toUtf8();
    curl_mime_data(corpo, html.constData(), size_t(html.size()));
    curl_mime_type(corpo, "text/html; charset=UTF-8");
    curl_mime_encoder(corpo, "quoted-printable");
    for (const AnexoEmail &anexo : mensagem.anexos) {
        curl_mimepart *parte = curl_mime_addpart(r.mime);
        // curl copies the content, given with its size, so zero bytes inside a file do not cut it
        // short.
        curl_mime_data(parte, anexo.conteudo.constData(), size_t(anexo.conteudo.size()));
        curl_mime_type(parte, anexo.tipo.toLatin1().constData());
        curl_mime_encoder(parte, "base64");
        curl_slist *extras = curl_slist_append(nullptr, disposicao(anexo.nome).constData());
        r.cabecalhosPartes.append(extras);
        // The final 0 leaves the list's ownership with Recursos; with 1 it would be freed twice.
        curl_mime_headers(parte, extras, 0);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, r.mime);

    const CURLcode codigo = curl_easy_perform(c);
    // The replies gathered before a failure stay in status next to the error text.
    if (codigo != CURLE_OK)
        envio.erro = mensagemErro(codigo, detalhe, host);
    return envio;
}
