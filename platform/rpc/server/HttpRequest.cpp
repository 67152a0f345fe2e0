/*
 * Parses HTTP/1.0 and 1.1 requests from a buffer that grows as bytes arrive. readHead() waits for
 * a whole head, checks it and cuts it off the buffer; readBody() then moves the body over, by
 * length or by chunks, and is called again with the same head and body while it answers NeedMore.
 * The place inside a chunked body is kept in m_chunkState and m_chunkLeft between calls. Bytes
 * left in the buffer after Done belong to what follows the request.
 */
#include "platform/rpc/server/HttpRequest.h"

#include <cstring>

namespace {

constexpr int MaxHeaderFields = 100;

// The index after the next line's end ("\r\n" or a bare "\n") from `from`, or -1.
qsizetype lineEnd(const QByteArray &buffer, qsizetype from, qsizetype &contentEnd)
{
    const qsizetype newline = buffer.indexOf('\n', from);
    if (newline < 0)
        return -1;
    // For "Host: a\r\n" read from 0, contentEnd is 7 and the result 9. The test against `from`
    // keeps a "\r" before the line's start from counting.
    contentEnd = newline > from && buffer[newline - 1] == '\r' ? newline - 1 : newline;
    return newline + 1;
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c <= 32 || c >= 127 || std::strchr("()<>@,;:\\\"/[]?={}", c))
            return false;
    return true;
}

std::optional<qint64> digits(const QByteArray &text)
{
    // Eighteen digits always fit a qint64, so the loop below cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QByteArray HttpRequestHead::header(const QByteArray &name) const
{
    // The first field of that name wins; a missing one reads the same as an empty one.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QByteArray HttpRequestHead::path() const
{
    QByteArray path = target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    if (path.startsWith("http://") || path.startsWith("https://")) { // absolute form
        const qsizetype slash = path.indexOf('/', path.indexOf("//") + 2);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    return path;
}

bool HttpRequestHead::keepAlive() const
{
    const QByteArray connection = header("connection").trimmed().toLower();
    // HTTP/1.0 closes unless the client asks to keep the connection; 1.1 keeps it unless told to
    // close.
    if (minorVersion == 0)
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

bool HttpRequestHead::expectsContinue() const
{
    return header("expect").trimmed().compare("100-continue", Qt::CaseInsensitive) == 0;
}

void HttpRequestParser::reset()
{
    m_failure = 0;
    m_chunkState = ChunkState::Size;
    m_chunkLeft = 0;
}

HttpRequestParser::Status HttpRequestParser::readHead(QByteArray &buffer, HttpRequestHead &head)
{
    // Blank lines before a request are allowed (a client's leftover line end).
    qsizetype start = 0;
    while (start < buffer.size() && (buffer[start] == '\r' || buffer[start] == '\n'))
        ++start;
    // The earlier of the two endings counts, so a head ended by bare newlines does not run on to a
    // "\r\n\r\n" in its body.
    const qsizetype headEnd = [&] {
        const qsizetype crlf = buffer.indexOf("\r\n\r\n", start);
        const qsizetype lf = buffer.indexOf("\n\n", start);
        if (crlf < 0)
            return lf < 0 ? qsizetype(-1) : lf + 2;
        return lf < 0 || crlf + 4 <= lf + 2 ? crlf + 4 : lf + 2;
    }();
    if (headEnd < 0) {
        // Limits a head whose end never comes, which would otherwise let the buffer grow on.
        if (buffer.size() - start > MaxHeadSize)
            return fail(431);
        return Status::NeedMore;
    }
    if (headEnd - start > MaxHeadSize)
        return fail(431);

    head = HttpRequestHead();
    qsizetype contentEnd = 0;
    qsizetype next = lineEnd(buffer, start, contentEnd);
    // Empty parts are kept, so two spaces in a row give more than three parts and a 400.
    const QList<QByteArray> requestLine = buffer.mid(start, contentEnd - start).split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || requestLine[1].isEmpty()
        || (requestLine[2] != "HTTP/1.1" && requestLine[2] != "HTTP/1.0"))
        return fail(400);
    head.method = requestLine[0];
    head.target = requestLine[1];
    head.minorVersion = requestLine[2] == "HTTP/1.0" ? 0 : 1;

    QByteArray transferEncoding;
    for (;;) {
        const qsizetype lineStart = next;
        // The empty line found above is still in the buffer, so a line end is always there and the
        // loop ends.
        next = lineEnd(buffer, lineStart, contentEnd);
        if (contentEnd == lineStart)
            break; // the empty line that ends the head
        const QByteArray line = buffer.mid(lineStart, contentEnd - lineStart);
        const qsizetype colon = line.indexOf(':');
        // A line that starts with a blank would continue the field before it; that form is refused
        // with 400. The 101st field gives 431.
        if (colon <= 0 || line[0] == ' ' || line[0] == '\t' || head.headers.size() >= MaxHeaderFields)
            return fail(colon <= 0 || line[0] == ' ' || line[0] == '\t' ? 400 : 431);
        const QByteArray name = line.left(colon);
        if (!isToken(name))
            return fail(400);
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            const std::optional<qint64> length = digits(value);
            // The same length repeated is accepted; two different ones would leave the body's end
            // in doubt.
            if (!length || (head.contentLength && *head.contentLength != *length))
                return fail(400);
            head.contentLength = length;
        } else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0) {
            // Repeated fields are joined: "gzip" and then "chunked" become "gzip,chunked", which
            // is refused below with 501.
            transferEncoding += (transferEncoding.isEmpty() ? "" : ",") + value.toLower();
        }
        head.headers.append({name, value});
    }
    buffer.remove(0, headEnd);
    if (!transferEncoding.isEmpty()) {
        // Only chunked is understood; a length beside it is how requests get smuggled.
        if (transferEncoding.trimmed() != "chunked")
            return fail(501);
        if (head.contentLength)
            return fail(400);
        head.chunked = true;
    }
    m_chunkState = ChunkState::Size;
    m_chunkLeft = 0;
    return Status::Done;
}

HttpRequestParser::Status HttpRequestParser::readBody(QByteArray &buffer, const HttpRequestHead &head, qint64 maxBody,
                                                      QByteArray &body)
{
    if (head.chunked)
        return readChunked(buffer, maxBody, body);
    const qint64 length = head.contentLength.value_or(0);
    // Checked before the reserve below, so a huge announced length allocates nothing.
    if (length > maxBody)
        return fail(413);
    // body holds what earlier calls moved: with a length of 10, 6 bytes in body and 9 in the
    // buffer, 4 are taken and 5 stay.
    const qsizetype take = qsizetype(qMin<qint64>(length - body.size(), buffer.size()));
    if (body.isEmpty() && length > 0)
        body.reserve(qsizetype(length));
    body.append(buffer.constData(), take);
    buffer.remove(0, take);
    return body.size() == length ? Status::Done : Status::NeedMore;
}

HttpRequestParser::Status HttpRequestParser::readChunked(QByteArray &buffer, qint64 maxBody, QByteArray &body)
{
    // Goes from state to state until the body ends, a check fails or the buffer runs short.
    for (;;) {
        qsizetype contentEnd = 0;
        switch (m_chunkState) {
        case ChunkState::Size: {
            const qsizetype next = lineEnd(buffer, 0, contentEnd);
            if (next < 0)
                return buffer.size() > 1024 ? fail(400) : Status::NeedMore;
            QByteArray size = buffer.left(contentEnd);
            if (const qsizetype extension = size.indexOf(';'); extension >= 0)
                size.truncate(extension);
            bool ok = false;
            size = size.trimmed();
            // Fifteen hexadecimal digits fit a qint64; a longer size leaves ok false and is
            // refused. "1A;x=1" gives 26.
            m_chunkLeft = size.size() <= 15 ? size.toLongLong(&ok, 16) : 0;
            if (!ok || m_chunkLeft < 0)
                return fail(400);
            buffer.remove(0, next);
            // Counts the decoded bytes of all chunks so far, and refuses the chunk before its data
            // is taken.
            if (body.size() + m_chunkLeft > maxBody)
                return fail(413);
            m_chunkState = m_chunkLeft == 0 ? ChunkState::Trailer : ChunkState::Data;
            break;
        }
        case ChunkState::Data: {
            const qsizetype take = qsizetype(qMin<qint64>(m_chunkLeft, buffer.size()));
            body.append(buffer.constData(), take);
            buffer.remove(0, take);
            m_chunkLeft -= take;
            if (m_chunkLeft > 0)
                return Status::NeedMore;
            m_chunkState = ChunkState::DataEnd;
            break;
        }
        case ChunkState::DataEnd: {
            const qsizetype next = lineEnd(buffer, 0, contentEnd);
            if (next < 0)
                return buffer.size() > 2 ? fail(400) : Status::NeedMore;
            // Only a line end may follow the data; anything else means the announced size was
            // wrong.
            if (contentEnd != 0)
                return fail(400);
            buffer.remove(0, next);
            m_chunkState = ChunkState::Size;
            break;
        }
        case ChunkState::Trailer: {
            const qsizetype next = lineEnd(buffer, 0, contentEnd);
            if (next < 0)
                return buffer.size() > MaxHeadSize ? fail(431) : Status::NeedMore;
            buffer.remove(0, next);
            // Trailer fields are read past and dropped; they do not join head.headers.
            if (contentEnd == 0)
                return Status::Done; // the empty line after the trailer fields
            break;
        }
        }
    }
}
