/*
 * Holds the gallery's rules as functions without state of their own. VideoSite::Ler supplies the
 * video addresses, which VideoId uses to recognise a short link and PlayerPagina to frame the
 * video. EnderecoRecusa judges an address before it is stored, the e-mail functions write the
 * message lines, and the zoom functions work out picture sizes.
 */
#include "client/property/ImovelMultimidia.h"

#include "platform/core/IniFile.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace ImovelMultimidia {

namespace {

// The text of an HTML attribute value in double quotes.
QString atributo(const QString &texto)
{
    return texto.toHtmlEscaped();
}

QString padrao(const QString &valor, const QString &seVazio)
{
    return valor.trimmed().isEmpty() ? seVazio : valor.trimmed();
}

} // namespace

bool VideoOuLink(const QString &categoria)
{
    return categoria == CategoriaVideo || categoria == CategoriaLink;
}

VideoSite VideoSite::Ler(const IniFile &ini)
{
    VideoSite site;
    // The member's default is passed as the fallback, so a key holding only blanks keeps the
    // public address.
    site.curto = padrao(ini.value(QStringLiteral("Video"), QStringLiteral("Curto")), site.curto);
    site.miniatura = padrao(ini.value(QStringLiteral("Video"), QStringLiteral("Miniatura")), site.miniatura);
    site.embutir = padrao(ini.value(QStringLiteral("Video"), QStringLiteral("Embutir")), site.embutir);
    return site;
}

QString VideoSite::MiniaturaEndereco(const QString &id) const
{
    // replace changes the string in place, so it works on a copy and the template stays usable for
    // the next id.
    QString endereco = miniatura;
    return endereco.replace(QLatin1String("{id}"), QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

QString VideoId(const QString &endereco, const VideoSite &site)
{
    QString seguro = site.curto;
    QString simples = site.curto;
    if (seguro.startsWith(QLatin1String("http://")))
        seguro.replace(0, 7, QStringLiteral("https://"));
    if (simples.startsWith(QLatin1String("https://")))
        simples.replace(0, 8, QStringLiteral("http://"));
    const QString prefixo = endereco.contains(simples) ? simples : seguro;
    const qsizetype inicio = endereco.indexOf(prefixo);
    if (inicio < 0)
        return {};
    // mid returns fewer characters when the address ends early, so the length is checked and a
    // short id counts as none.
    const QString id = endereco.mid(inicio + prefixo.size(), 11);
    return id.size() == 11 ? id : QString();
}

std::optional<QString> EnderecoRecusa(const QString &endereco)
{
    const QString texto = endereco.trimmed();
    const QUrl url(texto, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // Quotes, brackets and blanks never reach a page or a command line, whatever the escaping.
    const bool limpo = std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace() || QStringLiteral("\"'<>`\\").contains(c); });
    if (!limpo || !url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return EnderecoMensagem;
    return std::nullopt;
}

QString PlayerPagina(const QString &categoria, const QString &endereco, const VideoSite &site)
{
    // A video is framed through its embed address because the stored one is a short link; any
    // other category is framed by its own address.
    const QString origem = categoria == CategoriaVideo ? site.embutir + VideoId(endereco, site) : endereco;
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                          "<head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
                          "<title>Vídeos</title>\n"
                          "<style type=\"text/css\">\n"
                          "body, #video { margin: 0; }\n"
                          "</style>\n"
                          "</head>\n"
                          "<body>\n"
                          "<div id=\"video\">\n"
                          "<iframe title=\"YouTube video player\" width=\"626\" height=\"458\" frameborder=\"0\" allowfullscreen=\"allowfullscreen\"\n"
                          "src=\"%1\"></iframe>\n"
                          "</div>\n"
                          "</body>\n"
                          "</html>\n")
        .arg(atributo(origem));
}

QString EmailLinhaLink(const QString &endereco, const QString &descricao)
{
    // Both values go into one arg call, which fills the markers in a single pass. Chained calls
    // would also replace a "%2" that came in with the address, and percent signs are common there.
    return QStringLiteral("\rVídeo: <a href=\"%1\"> %2 </a>").arg(atributo(endereco), descricao.toHtmlEscaped());
}

QString EmailLinhaFoto(const QString &arquivo, const QString &descricao)
{
    return QStringLiteral("Foto: %1 - %2").arg(arquivo, descricao);
}

QSize ZoomInicial(QSize visor)
{
    // The whole-number division comes first, so the remainder is dropped before multiplying: a
    // width of 1003 gives 250 * 3 = 750, not 752.
    return {visor.width() / 4 * 3, visor.height() / 4 * 3};
}

QSize ZoomFoto(QSize foto, QSize visor)
{
    // isEmpty is true when either side is zero or less, so the ratios below never divide by zero.
    if (foto.isEmpty() || visor.isEmpty())
        return foto;
    // Single precision as the viewer measures, rounded half to even.
    const float r = float(foto.width()) / float(foto.height());
    const float v = float(visor.width()) / float(visor.height());
    // The side kept is the one that fills the viewer first; the other is worked out from the
    // ratio. An 800 x 600 picture in a square viewer has r = 1.33 and v = 1, so it keeps 800 and
    // gets 800 / 1.33 = 600.
    if (r > v)
        return {foto.width(), int(std::nearbyint(float(foto.width()) / r))};
    return {int(std::nearbyint(float(foto.height()) * r)), foto.height()};
}

} // namespace ImovelMultimidia
