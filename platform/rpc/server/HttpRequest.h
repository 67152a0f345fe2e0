#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

// An HTTP/1.x request read as it arrives: first its head (request line and header fields), then,
// only when asked, its body (Content-Length or chunked). Nothing past the head is read until the
// head has been judged, so a refused request costs no more than its head.
struct HttpRequestHead {
    QByteArray method;
    QByteArray target;  // as sent: "/datasnap/rest/x?y"
    int minorVersion = 1; // HTTP/1.minor
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<qint64> contentLength;
    bool chunked = false;

    QByteArray header(const QByteArray &name) const; // the first of that name, case-insensitive
    QByteArray path() const;                         // the target without its query
    bool keepAlive() const;                          // HTTP/1.1 unless "close"; HTTP/1.0 only with "keep-alive"
    bool expectsContinue() const;                    // "Expect: 100-continue"
    bool hasBody() const { return chunked || contentLength.value_or(0) > 0; }
};

class HttpRequestParser {
public:
    enum class Status { NeedMore, Done, Failed };
    static constexpr qsizetype MaxHeadSize = 64 * 1024;

    // Reads the head from the front of the buffer (taking what it used). Failed with the status
    // to answer: 400 for a malformed head, 431 for one too large, 501 for an unknown transfer coding.
    Status readHead(QByteArray &buffer, HttpRequestHead &head);
    // Reads the body of that head from the front of the buffer into `body`, at most maxBody bytes
    // (413 past it, 400 for a malformed chunk).
    Status readBody(QByteArray &buffer, const HttpRequestHead &head, qint64 maxBody, QByteArray &body);
    int failure() const { return m_failure; }
    void reset();

private:
    Status fail(int status)
    {
        m_failure = status;
        return Status::Failed;
    }
    Status readChunked(QByteArray &buffer, qint64 maxBody, QByteArray &body);

    enum class ChunkState { Size, Data, DataEnd, Trailer };
    int m_failure = 0;
    ChunkState m_chunkState = ChunkState::Size;
    qint64 m_chunkLeft = 0;
};
