/*
 * Decides at the start whether this client may go on, has to wait for its database or must be
 * replaced by a newer installer. TavrelAtualizar leads the way and gets its waiting, download,
 * progress and process start from the functions in AtualizacaoAmbiente. It uses TControleVersao in
 * a fixed order: UrlsLer fills the addresses and the digest, PastaDestino is set, and only then
 * can DownloadAtualizacao run.
 */
#include "client/shell/ControleVersao.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString ArquivoInstalador = QStringLiteral("atualizacao");

} // namespace

TControleVersao::TControleVersao(Baixar baixar) : m_baixar(std::move(baixar)) {}

// A missing key leaves its field empty instead of failing, and DownloadAtualizacao later skips an
// empty address or refuses an empty digest. The digest is trimmed and lowered because it is
// compared as text with the lower-case hex of DigestoCalcular.
void TControleVersao::UrlsLer(const QString &json)
{
    try {
        const Json::Value valor = Json::parseObject(json);
        DownloadUrl1 = valor.contains("URL1") ? Json::toQString(valor["URL1"]) : QString();
        DownloadUrl2 = valor.contains("URL2") ? Json::toQString(valor["URL2"]) : QString();
        Sha256 = valor.contains("SHA256") ? Json::toQString(valor["SHA256"]).trimmed().toLower() : QString();
    } catch (const AppError &) {
        throw AppError(QStringLiteral("Ocorreu um erro ao obter a versão da atualização.\rTente novamente..."));
    }
}

// SHA-256 gives 32 bytes, hence 64 hex digits, the length DownloadAtualizacao asks of the expected
// digest.
QString TControleVersao::DigestoCalcular(const QByteArray &conteudo)
{
    return QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
}

// Since automatic removal is switched off, the folder belongs to the caller, who has to delete it
// when the update does not go on.
QString TControleVersao::PastaPrivadaCriar()
{
    QTemporaryDir pasta(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("tavrel-XXXXXX")));
    if (!pasta.isValid())
        throw AppError(QStringLiteral("Não foi possível criar a pasta da atualização: %1").arg(pasta.errorString()));
    pasta.setAutoRemove(false); // the installer runs from it after this program has ended
    QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta.path();
}

QString TControleVersao::DownloadAtualizacao(const Progresso &progresso)
{
    // A digest is what makes a download trustworthy: without one nothing is fetched.
    if (Sha256.size() == 64) {
        // A bad address, a failed transfer, an empty answer or a wrong digest all lead to the next
        // address, and the error after the loop is reached only when both have been used up.
        for (const QString &url : {DownloadUrl1, DownloadUrl2}) {
            if (!url.startsWith(QLatin1String("https://")))
                continue;
            // The file is held in memory until its digest matches, so unchecked bytes never reach
            // the disk. The buffer is new for each address, so a transfer broken off on the first
            // leaves nothing in front of the second.
            QBuffer conteudo;
            conteudo.open(QIODevice::WriteOnly);
            try {
                m_baixar(url, conteudo, progresso);
            } catch (const AppError &) {
                continue;
            }
            if (conteudo.data().isEmpty() || DigestoCalcular(conteudo.data()) != Sha256)
                continue;
            // QSaveFile writes to a temporary file and renames it on commit, so a half-written
            // installer never stands under the final name. A disk error throws at once, because
            // the second address would meet the same disk.
            QSaveFile arquivo(QDir(PastaDestino).filePath(ArquivoInstalador));
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo.data()) != conteudo.data().size()
                || !arquivo.commit())
                throw AppError(QStringLiteral("Não foi possível gravar a atualização: %1").arg(arquivo.errorString()));
            // The owner's execute permission is what lets the file be started as a program on Unix
            // systems.
            QFile::setPermissions(arquivo.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return arquivo.fileName();
        }
    }
    throw AppError(QStringLiteral("Não foi possível fazer o download do arquivo.\rAguarde um minuto e tente executar o sistema "
                                  "novamente."));
}

// An accepted client gives Atual when the schema versions are equal and otherwise BancoAtualizado
// once the wait succeeds; a refused one gives InstaladorIniciado or throws. aguardarBanco, baixar
// and iniciar must be set for the paths that reach them, since calling an empty std::function
// throws, while progressoMostrar may be empty.
AtualizacaoResultado TavrelAtualizar(TSM &sm, const AtualizacaoAmbiente &ambiente)
{
    const QString bancoVersao = sm.Utils().BancoDadosVersao();
    if (sm.Configuracao().ServidorClienteCompativel(ambiente.versaoPrograma)) {
        if (bancoVersao == ambiente.versaoEsquema)
            return AtualizacaoResultado::Atual;
        if (!ambiente.aguardarBanco())
            throw SilentAbort();
        return AtualizacaoResultado::BancoAtualizado;
    }
    MensagemInformacao(QStringLiteral("ATENÇÃO: A versão do seu Tavrel Nuvem '") + ambiente.versaoPrograma + QStringLiteral("'")
                       + QStringLiteral(" é diferente da versão atual!") + QStringLiteral("\r")
                       + QStringLiteral("Para o funcionar corretamente, o Tavrel Nuvem será atualizado ")
                       + QStringLiteral("automaticamente agora."));
    const QString versaoNova = sm.Utils().ServidorVersao();
    if (versaoNova.isEmpty()) {
        MensagemInformacao(QStringLiteral("O link para o download da sua versão não foi encontrado, entre em contato com o nosso suporte."));
        throw SilentAbort();
    }
    TControleVersao controle(ambiente.baixar);
    // The try covers both the request to the server and the reading of its answer, so either
    // failure shows its own message.
    try {
        controle.UrlsLer(sm.Configuracao().VerificarAtualizacao(versaoNova));
    } catch (const AppError &e) {
        MensagemInformacao(e.message());
        throw SilentAbort();
    }
    controle.PastaDestino = TControleVersao::PastaPrivadaCriar();
    if (ambiente.progressoMostrar)
        ambiente.progressoMostrar(ambiente.versaoPrograma, versaoNova);
    QString instalador;
    try {
        instalador = controle.DownloadAtualizacao(ambiente.progresso);
    } catch (const AppError &e) {
        // The folder does not remove itself, so it is deleted here before the message holds up the
        // program.
        QDir(controle.PastaDestino).removeRecursively();
        MensagemInformacao(e.message());
        throw SilentAbort();
    }
    if (!ambiente.iniciar(instalador, {QStringLiteral("/SILENT")})) {
        MensagemInformacao(QStringLiteral("Não foi possível iniciar a atualização: %1").arg(instalador));
        throw SilentAbort();
    }
    return AtualizacaoResultado::InstaladorIniciado;
}
