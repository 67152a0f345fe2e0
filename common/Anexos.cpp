/*
 * Judges an attachment by its size and opening bytes, or a link by parsing it. ConteudoRecusa
 * joins the other tests and returns the first refusal. An empty optional means accepted from the
 * two refusal functions, but refused from LinkValidar.
 */
#include "common/Anexos.h"

namespace Anexos {

std::optional<QUrl> LinkValidar(const QString &texto)
{
    const QUrl url(texto.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // A dot must stand inside the host: "localhost" has none, and ".com" has it at the edge.
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) || !url.host().contains(QLatin1Char('.'))
        || url.host().startsWith(QLatin1Char('.')) || url.host().endsWith(QLatin1Char('.')))
        return std::nullopt;
    return url;
}

bool PdfValido(const QByteArray &conteudo)
{
    return conteudo.startsWith("%PDF-");
}

bool JpegValido(const QByteArray &conteudo)
{
    return conteudo.startsWith("\xFF\xD8\xFF");
}

std::optional<QString> TamanhoRecusa(qint64 bytes)
{
    if (bytes <= LimiteBytes)
        return std::nullopt;
    // Hundredths rounded up: a file just over the limit never reads "10,00 MB".
    const qint64 centesimos = (bytes * 100 + 1024 * 1024 - 1) / (1024 * 1024);
    // One byte over the limit, 10485761, gives 1001 hundredths, shown as "10,01"; the zero fill
    // keeps the 1 from reading as ",1".
    return QStringLiteral("O arquivo tem %1,%2 MB e o limite de um anexo é 10 MB.\r\nPor favor, verifique para continuar...")
        .arg(centesimos / 100)
        .arg(centesimos % 100, 2, 10, QLatin1Char('0'));
}

std::optional<QString> ConteudoRecusa(const QString &extensao, const QByteArray &conteudo)
{
    if (const std::optional<QString> tamanho = TamanhoRecusa(conteudo.size()))
        return tamanho;
    // Case counts in the comparisons: "pdf" matches none of the three kinds and gets the last
    // refusal.
    const QString tipo = extensao.trimmed();
    if (tipo == Pdf && !PdfValido(conteudo))
        return QStringLiteral("O arquivo escolhido não é um PDF.");
    if (tipo == Jpg && !JpegValido(conteudo))
        return QStringLiteral("O arquivo escolhido não é uma imagem.");
    if (tipo == Link && !LinkValidar(QString::fromUtf8(conteudo)))
        return QStringLiteral("Informe um endereço que comece com http:// ou https://.");
    if (tipo != Pdf && tipo != Jpg && tipo != Link)
        return QStringLiteral("O tipo do anexo deve ser JPG, PDF ou LINK.");
    return std::nullopt;
}

} // namespace Anexos
