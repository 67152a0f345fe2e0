/*
 * Gathers and formats the texts shown about the computer and the program, and opens web addresses.
 * The functions keep no state except the replaceable opener, which EnderecoAbridorDefinir sets and
 * EnderecoAbrir consults.
 */
#include "client/shell/SobreRegras.h"

#include "platform/core/IniFile.h"

#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

std::function<void(const QUrl &)> &abridor()
{
    // Created at first use and shared by both address functions; while it is empty, addresses go
    // to the desktop's browser.
    static std::function<void(const QUrl &)> a;
    return a;
}

} // namespace

namespace SobreRegras {

QString Site(const QString &arquivoIni)
{
    try {
        return IniFile::load(arquivoIni).value(QStringLiteral("Tavrel"), QStringLiteral("Site"), SitePadrao);
    } catch (...) {
        return SitePadrao; // unreadable settings: the maker's own
    }
}

QString Plataforma(const QString &kernel)
{
    return QStringLiteral("Linux ") + kernel;
}

QString Memoria(qint64 bytes)
{
    // Two decimals and no thousands separators, as "%f" writes them.
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // For example, 17179869184 bytes are 16384 MB, written "16384,00" instead of "16.384,00".
    brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Memória física: %1 MB").arg(brasil.toString(double(bytes) / 1048576.0, 'f', 2));
}

qint64 MemoriaFisica(const QString &meminfo)
{
    QFile arquivo(meminfo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    // Multiline, so ^ matches at the start of any line and not just of the whole text.
    static const QRegularExpression total(QStringLiteral("^MemTotal:\\s+(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = total.match(QString::fromLatin1(arquivo.readAll()));
    // The figure is in units of 1024 bytes: 2048 kB gives 2097152.
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : 0;
}

bool VersoesDiferentes(const QString &esquemaPrograma, const QString &versaoBanco)
{
    // Compares text, not numbers: outer spaces are ignored, but "1.0" and "1.00" differ, and a
    // newer database counts as different too.
    return esquemaPrograma.trimmed() != versaoBanco.trimmed();
}

QString AvisoVersoes()
{
    return QStringLiteral("ATENÇÃO: A versão do tavrel é diferente da versão do banco de dados!\r\n"
                          "Por favor, faça o download da última atualização do tavrel.\r\n\r\n"
                          "Observação: O tavrel pode ser usado, mas o banco de dados poderá ser corrompido ou gerar dados incorretos.");
}

void EnderecoAbrir(const QUrl &endereco)
{
    if (abridor())
        abridor()(endereco);
    else
        QDesktopServices::openUrl(endereco);
}

void EnderecoAbridorDefinir(std::function<void(const QUrl &)> a)
{
    abridor() = std::move(a);
}

} // namespace SobreRegras
