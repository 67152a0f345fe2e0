#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class TSM;

// The cloud start's version check and self-update. A client the server accepts whose account's
// database is at another schema version waits for the database; a client the server does not accept
// downloads the installer of the server's version (HTTPS only, first address then second), checks its
// SHA-256 against the release's, keeps it in a private folder and starts it with "/SILENT"; then
// this client ends.
class TControleVersao {
public:
    using Progresso = std::function<void(qint64 total, qint64 recebidos)>;
    using Baixar = std::function<void(const QString &url, QIODevice &destino, const Progresso &progresso)>;

    QString DownloadUrl1;
    QString DownloadUrl2;
    QString Sha256;
    QString NomeSistema = QStringLiteral("Tavrel");
    QString PastaDestino; // a private folder; the installer is written there

    explicit TControleVersao(Baixar baixar);

    // VerificarAtualizacao's answer {"URL1","URL2","SHA256"}; AppError with the Part's message when it
    // is empty or cannot be read.
    void UrlsLer(const QString &json);
    // The installer from the first address that gives a file matching the digest; AppError
    // "Não foi possível fazer o download do arquivo..." when none does (nothing is written).
    // Answers the file's path.
    QString DownloadAtualizacao(const Progresso &progresso = {});

    static QString DigestoCalcular(const QByteArray &conteudo);
    // A new folder only this user may enter, under the system's temporary folder.
    static QString PastaPrivadaCriar();

private:
    Baixar m_baixar;
};

// What the start does in cloud mode before the login (the login form's TavrelAtualizar).
struct AtualizacaoAmbiente {
    QString versaoPrograma; // what ServidorClienteCompativel is asked
    QString versaoEsquema;  // the database version this client needs
    // Shows the database wait; false when it gave up (the program ends).
    std::function<bool()> aguardarBanco;
    TControleVersao::Baixar baixar;
    std::function<void(const QString &versaoAtual, const QString &versaoNova)> progressoMostrar;
    TControleVersao::Progresso progresso;
    // Starts the installer detached; false when it could not be started.
    std::function<bool(const QString &programa, const QStringList &argumentos)> iniciar;
};

enum class AtualizacaoResultado { Atual, BancoAtualizado, InstaladorIniciado };

// Messages go through the prompt service; a refused or failed update ends with SilentAbort after its
// message (the start then ends the program).
AtualizacaoResultado TavrelAtualizar(TSM &sm, const AtualizacaoAmbiente &ambiente);
