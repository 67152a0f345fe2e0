/*
 * Delivers a partner's logo as a small JPEG picture, from disk when it is there and from the
 * network otherwise. GetLogoTipo tries the cached file first; failing that, LogotipoBaixar puts
 * the received bytes under the same file name, and GetLogoTipo reads them back, shrinks them and
 * writes the result over them. The cache file is thus the hand-over point between download and
 * reduction, and when the reduction fails it is removed so that the next call starts afresh.
 */
#include "client/network/LogotipoCache.h"

#include "client/forms/Imagens.h"
#include "platform/core/Download.h"
#include "platform/core/IniFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int TempoLimiteMs = 15000;

// A file that cannot be opened reads as empty bytes, which decode to a null picture, so the
// callers need one test for both failures.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QSaveFile puts the new content in place only at commit, so a short write or a full disk leaves
// what the name held before.
bool gravar(const QString &arquivo, const QByteArray &bytes)
{
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

LogotipoCache::LogotipoCache(QString pasta, Hosts hosts) : m_pasta(std::move(pasta)), m_hosts(std::move(hosts)) {}

LogotipoCache LogotipoCache::DoIni(const QString &arquivoIni)
{
    const IniFile ini = IniFile::load(arquivoIni);
    const QString secao = QStringLiteral("Tavrel");
    return LogotipoCache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                         {ini.value(secao, QStringLiteral("ConteudoEstatico"), QStringLiteral("https://static.tavrel.com.br")),
                          ini.value(secao, QStringLiteral("AplicacaoWeb"), QStringLiteral("https://app.tavrel.com.br"))});
}

QString LogotipoCache::Arquivo(qint32 ParceiroId) const
{
    return QDir(m_pasta).filePath(QStringLiteral("logotipo-") + QString::number(ParceiroId) + QStringLiteral(".jpg"));
}

QImage LogotipoCache::GetLogoTipo(qint32 ParceiroId, const QString &Conta)
{
    const QString arquivo = Arquivo(ParceiroId);
    if (QFile::exists(arquivo)) {
        const QImage guardado = QImage::fromData(ler(arquivo), "JPEG");
        if (!guardado.isNull())
            return guardado;
        QFile::remove(arquivo); // a file that is no picture would stand in for the logo for good
    }
    if (!QDir().mkpath(m_pasta) || !LogotipoBaixar(ParceiroId, Conta))
        return {};
    const QByteArray reduzido = ImagemRedimensionar(Largura, Altura, ler(arquivo));
    const QImage logo = QImage::fromData(reduzido, "JPEG");
    // The file still holds the picture as received; left there, the next call would return it
    // unreduced.
    if (logo.isNull() || !gravar(arquivo, reduzido)) {
        QFile::remove(arquivo);
        return {};
    }
    return logo;
}

bool LogotipoCache::estaticoBaixar(const QString &caminho, const QString &arquivo) const
{
    QBuffer corpo;
    corpo.open(QIODevice::WriteOnly);
    const Download::Result r = Download::toDevice(QUrl(m_hosts.estatico + caminho), corpo, TempoLimiteMs);
    // An empty answer counts as a failure, so no empty file enters the cache.
    return r.ok && r.bytes > 0 && gravar(arquivo, corpo.data());
}

bool LogotipoCache::LogotipoBaixar(qint32 ParceiroId, const QString &Conta)
{
    // The account is one segment of the path, whatever it holds.
    const QString caminho = QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(Conta)) + QStringLiteral("/logotipo.jpg");
    const QString arquivo = Arquivo(ParceiroId);
    if (estaticoBaixar(caminho, arquivo))
        return true;
    QBuffer resposta;
    resposta.open(QIODevice::WriteOnly);
    // Only the success of this request matters: its body is dropped, and the picture comes from
    // the second static request.
    if (!Download::toDevice(QUrl(m_hosts.aplicacao + caminho), resposta, TempoLimiteMs).ok)
        return false;
    return estaticoBaixar(caminho, arquivo);
}
