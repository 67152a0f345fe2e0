#pragma once

#include <QString>
#include <QUrl>

class QIODevice;

// HTTP(S) GET of a URL, waiting for the end (events of this thread go on meanwhile; needs the
// application object).
namespace Download {

struct Result {
    bool ok = false;    // a success status and the whole body received
    qint64 bytes = 0;   // body bytes written
    QString error;      // in Portuguese, when not ok
};

// Writes the body into target as it arrives. An HTTP error status, a network error or the time
// limit (no answer for timeoutMs in a row) make it fail.
Result toDevice(const QUrl &url, QIODevice &target, int timeoutMs = 30000);
// Into a file that appears only once the whole body is there (an old file stays until then).
Result toFile(const QUrl &url, const QString &path, int timeoutMs = 30000);

} // namespace Download
