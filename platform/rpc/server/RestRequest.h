#pragma once

#include "platform/core/Json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <functional>
#include <optional>

// The parts of a REST request that choose and feed a call, read from the raw request.
namespace RestRequest {

// The exact answer to a request whose session has expired or is unknown.
inline constexpr const char *SessionExpiredText =
    "The specified session has expired due to inactivity or was an invalid Session ID";

struct Target {
    QString className;
    QString methodName;  // as in the path; POST calls "update" + this name
    QStringList segments; // percent-decoded positional parameters
    bool endsSession = false; // no call: the session named in "Pragma" ends
};

// Other paths the bridge answers (the spelling another deployment gives the same calls): the
// target a path stands for, nothing for a path it does not know.
using PathAliases = std::function<std::optional<Target>(const QByteArray &encodedPath)>;

// "/datasnap/rest/Class/Method[/param...]" (percent-encoded, as received); nothing for other paths.
std::optional<Target> parsePath(const QByteArray &encodedPath);

// A POST body: empty gives no parameters, {"_parameters":[...]} its array, any other JSON object
// itself as the single parameter. Throws AppError for anything else, and for JSON nested deeper
// than maxDepth. The parameters are taken out of the parsed document, not copied.
nlohmann::ordered_json parseBody(const QByteArray &body, int maxDepth = Json::DefaultMaxDepth);

struct BasicCredentials {
    QString userName;
    QString password;
};
// The "Authorization: Basic ..." header; nothing when it is missing or malformed.
std::optional<BasicCredentials> parseBasicAuthorization(const QByteArray &header);

// The session name in a "Pragma" header ("dssession=NAME", possibly among other directives).
QString sessionFromPragma(const QByteArray &header);

} // namespace RestRequest
