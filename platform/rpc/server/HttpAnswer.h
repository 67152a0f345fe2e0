#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

// One answer of the REST bridge. Every answer is JSON in UTF-8 with non-ASCII characters escaped
// (the desktop client reads replies as ASCII).
struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QString sessionName;       // sent back as "Pragma: dssession=..."
    bool askCredentials = false; // adds the basic-authentication challenge

    static HttpAnswer result(nlohmann::ordered_json outputs);
    static HttpAnswer error(int status, const QString &message);
    static HttpAnswer empty();
    // The refusal of a request the server could not take, by its status (400, 413, 431, 501...).
    static HttpAnswer refusal(int status);

    // The answer as it goes on the wire; closeAfter says so to the client.
    QByteArray bytes(bool closeAfter) const;
};
