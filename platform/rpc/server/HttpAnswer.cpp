/*
 * Builds the REST answers in two steps: the static functions fill in a status and a JSON body, and
 * bytes() writes them out as an HTTP/1.1 response. They leave the session name empty, and its
 * header is written only once a caller has set one.
 */
#include "platform/rpc/server/HttpAnswer.h"


namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 400: return "Bad Request";
    // A status without a case above is sent with this phrase, so a new one needs its own line.
    default: return "Internal Server Error";
    }
}

QByteArray asciiJson(const nlohmann::ordered_json &json)
{
    // The -1 keeps the JSON on one line and true escapes non-ASCII characters. With replace,
    // invalid UTF-8 becomes a replacement character, where the default handler would throw.
    return QByteArray::fromStdString(json.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace

HttpAnswer HttpAnswer::result(nlohmann::ordered_json outputs)
{
    nlohmann::ordered_json body;
    body["result"] = std::move(outputs);
    return HttpAnswer{200, asciiJson(body), {}, false};
}

HttpAnswer HttpAnswer::error(int status, const QString &message)
{
    nlohmann::ordered_json body;
    body["error"] = message.toStdString();
    // Only a 401 asks for credentials, as HTTP wants a challenge with that status.
    return HttpAnswer{status, asciiJson(body), {}, status == 401};
}

HttpAnswer HttpAnswer::empty()
{
    return HttpAnswer{200, {}, {}, false};
}

HttpAnswer HttpAnswer::refusal(int status)
{
    switch (status) {
    case 413:
        return error(status, QStringLiteral("A requisição é maior que o permitido."));
    case 431:
        return error(status, QStringLiteral("O cabeçalho da requisição é maior que o permitido."));
    case 501:
        return error(status, QStringLiteral("Codificação de transferência não suportada."));
    default:
        return error(status, QStringLiteral("Requisição HTTP inválida."));
    }
}

QByteArray HttpAnswer::bytes(bool closeAfter) const
{
    // The length counts bytes; on a connection kept open the client finds the end of the answer by
    // it.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n"
                      "Content-Type: application/json; charset=utf-8\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!sessionName.isEmpty())
        head += "Pragma: dssession=" + sessionName.toUtf8() + "\r\n";
    if (askCredentials)
        head += "WWW-Authenticate: Basic realm=\"Tavrel\"\r\n";
    if (closeAfter)
        head += "Connection: close\r\n";
    // The empty line ends the head, so optional fields must be added above it.
    head += "\r\n";
    return head + body;
}
