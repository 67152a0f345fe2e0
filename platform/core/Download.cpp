/*
 * Fetches an http or https address with Qt's network classes and streams the body into a device or
 * a file, making an asynchronous reply look like a plain call. toDevice runs a local event loop
 * while pieces of the body arrive, then turns the reply's final state into a Result. toFile opens
 * a QSaveFile, hands it to toDevice and commits only when that succeeds.
 */
#include "platform/core/Download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace Download {

namespace {

QString failure(const QUrl &url, const QString &reason)
{
    return QStringLiteral("Não foi possível baixar \"") + url.toDisplayString() + QStringLiteral("\": ") + reason;
}

// Before a status has arrived, or when there is none, the attribute converts to 0 and does not
// count as an error.
bool isErrorStatus(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400;
}

} // namespace

Result toDevice(const QUrl &url, QIODevice &target, int timeoutMs)
{
    Result result;
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        result.error = failure(url, QStringLiteral("endereço inválido."));
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray piece = reply->readAll();
        if (isErrorStatus(reply))
            return; // an error page is not the file asked for
        if (target.write(piece) != piece.size()) {
            writeFailed = true;
            // Aborting also ends the reply with OperationCanceledError, so writeFailed is what
            // tells a failed write from a timeout below.
            reply->abort();
            return;
        }
        result.bytes += piece.size();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would send no further signal, and the loop would wait
    // forever.
    if (!reply->isFinished())
        loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order decides the message: a failed write and a timeout both look cancelled, and an HTTP
    // error status also sets the reply's error, so the more specific cases come first.
    if (writeFailed)
        result.error = failure(url, QStringLiteral("falha ao gravar: ") + target.errorString());
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        result.error = failure(url, QStringLiteral("sem resposta em %1 ms.").arg(timeoutMs));
    else if (isErrorStatus(reply))
        result.error = failure(url, QStringLiteral("o servidor respondeu %1 %2.")
                                       .arg(status)
                                       .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    else if (reply->error() != QNetworkReply::NoError)
        result.error = failure(url, reply->errorString());
    else
        result.ok = true;
    reply->deleteLater();
    return result;
}

Result toFile(const QUrl &url, const QString &path, int timeoutMs)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Result result;
        result.error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString());
        return result;
    }
    Result result = toDevice(url, file, timeoutMs);
    if (!result.ok) {
        // Part of the body may already be in the temporary file; it is discarded and the old file
        // stays untouched.
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString());
    }
    return result;
}

} // namespace Download
