/*
 * Finds files by mask and answers questions about them and about the program. Deleting, finding an
 * extension and measuring a file share one lookup, so they agree on what matches and which file is
 * first. The version comes from the application object and the MIME type from a fixed table.
 */
#include "common/Arquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QFileInfoList correspondentes(const QString &caminho)
{
    const QFileInfo info(caminho);
    // The last part of the path is the mask; the folder before it is taken literally. Folders are
    // left out, and the order by name decides which file is the first for the callers.
    return QDir(info.absolutePath()).entryInfoList({info.fileName()}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

QString CaminhoAplicacao()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString VersaoArquivoObter(const QString &Arquivo)
{
    // canonicalFilePath resolves links, so another path to the running program still counts as it.
    // For a file that does not exist it is empty, which gives no version.
    if (!Arquivo.isEmpty() && QFileInfo(Arquivo).canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return {}; // the programs carry their version inside; other files have none
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (partes.size() < 4)
        partes.append(QStringLiteral("0"));
    return partes.mid(0, 4).join(QLatin1Char('.'));
}

void ArquivosExcluir(const QString &CaminhoMascara)
{
    for (const QFileInfo &f : correspondentes(CaminhoMascara))
        QFile::remove(f.absoluteFilePath());
}

QString ArquivoExtensaoObter(const QString &CaminhoSemExtensao)
{
    const QFileInfoList achados = correspondentes(CaminhoSemExtensao + QStringLiteral(".*"));
    if (achados.isEmpty())
        return {};
    const QString nome = achados.first().fileName();
    // The mask ended in ".*", so the name has a point. "foto.jpeg" gives "jpeg" and "foto.tar.gz"
    // gives "tar.".
    return nome.mid(nome.indexOf(QLatin1Char('.')) + 1, 4);
}

QString MimeTipoObter(const QString &Extensao)
{
    static const QList<QPair<QString, QString>> tabela = {
        {".asp", "text/asp"}, {".avi", "video/avi"}, {".bmp", "image/bmp"}, {".bz", "application/x-bzip"},
        {".bz2", "application/x-bzip2"}, {".css", "text/css"}, {".csv", "application/octet-stream"}, {".doc", "application/msword"},
        {".dot", "application/msword"}, {".exe", "application/octet-stream"}, {".fif", "image/fif"}, {".gif", "image/gif"},
        {".gz", "application/x-gzip"}, {".gzip", "application/x-gzip"}, {".htm", "text/html"}, {".html", "text/html"},
        {".htmls", "text/html"}, {".ico", "image/x-icon"}, {".inf", "application/inf"}, {".jpeg", "image/jpeg"},
        {".jpg", "image/jpeg"}, {".jps", "image/x-jps"}, {".js", "application/x-javascript"}, {".list", "text/plain"},
        {".log", "text/plain"}, {".mid", "audio/midi"}, {".mjpg", "video/x-motion-jpeg"}, {".mov", "video/quicktime"},
        {".mp3", "audio/mpeg3"}, {".mpeg", "video/mpeg"}, {".pas", "text/pascal"}, {".png", "image/png"},
        {".ppa", "application/vnd.ms-powerpoint"}, {".pps", "application/mspowerpoint"}, {".ppt", "application/powerpoint"},
        {".rar", "application/winrar"}, {".rtf", "application/rtf"}, {".swf", "application/x-shockwave-flash"},
        {".tar", "application/x-compressed"}, {".text", "text/plain"}, {".tgz", "application/x-compressed"}, {".txt", "text/plain"},
        {".wav", "audio/wav"}, {".xlm", "application/excel"}, {".xls", "application/excel"}, {".zip", "application/x-compressed"},
    };
    // The table's keys carry the point. An empty Extensao becomes ".", matches no row and gets the
    // general binary type.
    const QString procurada = QLatin1Char('.') + Extensao;
    for (const auto &[extensao, tipo] : tabela)
        if (extensao == procurada)
            return tipo;
    return QStringLiteral("application/octet-stream");
}

qint64 ArquivoTamanhoObter(const QString &Arquivo)
{
    const QFileInfoList achados = correspondentes(Arquivo);
    // -1 tells a missing file from an empty one, whose size is 0.
    return achados.isEmpty() ? -1 : achados.first().size();
}
