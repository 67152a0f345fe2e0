#include "platform/rpc/server/HttpAnswer.h"

#include <QTcpSocket>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

QByteArray asciiJson(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace

HttpAnswer HttpAnswer::result(const nlohmann::ordered_json &outputs)
{
    nlohmann::ordered_json body;
    body["result"] = outputs;
    return HttpAnswer{200, asciiJson(body), {}, false};
}

HttpAnswer HttpAnswer::error(int status, const QString &message)
{
    nlohmann::ordered_json body;
    body["error"] = message.toStdString();
    return HttpAnswer{status, asciiJson(body), {}, status == 401};
}

HttpAnswer HttpAnswer::empty()
{
    return HttpAnswer{200, {}, {}, false};
}

void HttpAnswer::writeTo(QTcpSocket &socket, bool closeAfter) const
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n"
                      "Content-Type: application/json; charset=utf-8\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!sessionName.isEmpty())
        head += "Pragma: dssession=" + sessionName.toUtf8() + "\r\n";
    if (askCredentials)
        head += "WWW-Authenticate: Basic realm=\"Tavrel\"\r\n";
    if (closeAfter)
        head += "Connection: close\r\n";
    head += "\r\n";
    socket.write(head + body);
    if (closeAfter)
        socket.disconnectFromHost();
}
