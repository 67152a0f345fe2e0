/*
 * Turns the raw path, body and headers of a REST request into the class, method, parameters,
 * credentials and session name of a call. The functions share no mutable state and do not call
 * each other, so their order is free. Unusable paths and credentials give nothing, whereas an
 * unusable body throws AppError.
 */
#include "platform/rpc/server/RestRequest.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QUrl>

namespace RestRequest {

std::optional<Target> parsePath(const QByteArray &encodedPath)
{
    static const QByteArray Prefix = "/datasnap/rest/";
    if (!encodedPath.startsWith(Prefix))
        return std::nullopt;
    // Split while still encoded, so an escaped slash stays inside its parameter: A/B/x%2Fy has the
    // single segment x/y.
    QList<QByteArray> parts = encodedPath.mid(Prefix.size()).split('/');
    // Only one empty part goes: A/B/x// still passes x and an empty second parameter.
    if (!parts.isEmpty() && parts.last().isEmpty()) // a trailing slash adds no parameter
        parts.removeLast();
    if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return std::nullopt;
    Target target;
    target.className = QUrl::fromPercentEncoding(parts[0]);
    target.methodName = QUrl::fromPercentEncoding(parts[1]);
    for (qsizetype i = 2; i < parts.size(); ++i)
        target.segments.append(QUrl::fromPercentEncoding(parts[i]));
    return target;
}

nlohmann::ordered_json parseBody(const QByteArray &body, int maxDepth)
{
    if (body.trimmed().isEmpty())
        return nlohmann::ordered_json::array();
    Json::Value json = Json::parseUtf8(body, maxDepth);
    if (!json.is_object())
        throw AppError(QStringLiteral("O corpo da requisição deve ser um objeto JSON."));
    const auto parameters = json.find("_parameters");
    if (parameters == json.end()) {
        nlohmann::ordered_json single = nlohmann::ordered_json::array();
        single.push_back(std::move(json));
        return single;
    }
    if (!parameters->is_array())
        throw AppError(QStringLiteral("\"_parameters\" deve ser uma lista."));
    return std::move(*parameters);
}

std::optional<BasicCredentials> parseBasicAuthorization(const QByteArray &header)
{
    const QByteArray trimmed = header.trimmed();
    if (!trimmed.toLower().startsWith("basic "))
        return std::nullopt;
    // Aborting on errors rejects a header with stray characters instead of decoding what is left
    // of it.
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // The first colon divides, so a password may contain more: a:b:c is user a with password b:c.
    const qsizetype colon = decoded.decoded.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    return BasicCredentials{QString::fromUtf8(decoded.decoded.left(colon)), QString::fromUtf8(decoded.decoded.mid(colon + 1))};
}

QString sessionFromPragma(const QByteArray &header)
{
    for (const QByteArray &directive : header.split(',')) {
        const QByteArray d = directive.trimmed();
        // The key is matched in a lowercase copy but the name is cut from the original, which
        // keeps its case.
        if (d.toLower().startsWith("dssession="))
            return QString::fromUtf8(d.mid(int(sizeof("dssession=")) - 1).trimmed());
    }
    return {};
}

} // namespace RestRequest
