#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

// A blocking HTTP(S) client for one thread (each poller keeps its own; the main thread its own):
// basic authentication, a JSON body in UTF-8, headers that may repeat ("Pragma"), and an address
// given as a path alone going to the scheme, host and port of the previous request. Answers are
// read as UTF-8. An HTTP error status raises AppError with the server's "error" text when the body
// carries one, a network failure with its reason.
class HttpCliente {
public:
    explicit HttpCliente(QList<QSslCertificate> confiaveis = {});
    ~HttpCliente();
    HttpCliente(const HttpCliente &) = delete;
    HttpCliente &operator=(const HttpCliente &) = delete;

    void autenticacaoDefinir(const QString &usuario, const QString &senha);
    // Another line of the header (a second "Pragma" is a second value).
    void cabecalhoAdicionar(const QByteArray &nome, const QByteArray &valor);
    // The header with this one value only.
    void cabecalhoSubstituir(const QByteArray &nome, const QByteArray &valor);
    void cabecalhoRemover(const QByteArray &nome);
    QList<QByteArray> cabecalho(const QByteArray &nome) const;
    void tempoLimiteDefinir(int ms) { m_tempoLimiteMs = ms; }

    // The address the session of this client came from (its renewal asks there again).
    void sessaoUrlDefinir(const QString &url) { m_sessaoUrl = url; }
    const QString &sessaoUrl() const { return m_sessaoUrl; }

    QString get(const QString &url);
    QString post(const QString &url, const QByteArray &corpo);
    // Writes the body into destino as it arrives (following redirects); progresso sees the size
    // announced (-1 when unknown) and the bytes so far.
    void baixar(const QString &url, QIODevice &destino, const std::function<void(qint64 total, qint64 recebidos)> &progresso = {});

    // The address a request to url goes to: a path alone takes the previous request's origin.
    QUrl resolver(const QString &url) const;

private:
    QByteArray enviar(const QByteArray &metodo, const QString &url, const QByteArray &corpo, QIODevice *destino,
                      const std::function<void(qint64, qint64)> &progresso);

    std::unique_ptr<QNetworkAccessManager> m_rede;
    QList<QSslCertificate> m_confiaveis;
    QString m_usuario;
    QString m_senha;
    bool m_autenticar = false;
    QList<QPair<QByteArray, QByteArray>> m_cabecalhos;
    QUrl m_origem;
    QString m_sessaoUrl;
    int m_tempoLimiteMs = 30000;
};
