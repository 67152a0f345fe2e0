/*
 * Builds markup as plain strings: snippets for the description being edited, and the page that
 * previews it. Selected text and addresses pass through HtmlBody::escape before they are joined
 * in, while the description enters the preview unescaped because it is already HTML. No state is
 * kept, so the functions can be called in any order.
 */
#include "client/editors/MelroHtmlEditorRegras.h"

#include "platform/richtext/HtmlBody.h"

#include <QStringList>

namespace MelroHtmlEditorRegras {

QString Titulo(int nivel, const QString &texto)
{
    const QString tag = QStringLiteral("H") + QString::number(nivel);
    return QLatin1Char('<') + tag + QLatin1Char('>') + HtmlBody::escape(texto) + QStringLiteral("</") + tag + QLatin1Char('>');
}

QString Link(const QString &endereco, const QString &texto, bool novaJanela)
{
    if (texto.isEmpty())
        return {};
    // The address is escaped too because it lands inside a quoted attribute, where a raw quote
    // would end the value early.
    QString a = QStringLiteral("<a href=\"") + HtmlBody::escape(endereco) + QLatin1Char('"');
    if (novaJanela)
        a += QStringLiteral(" target=\"_blank\"");
    return a + QLatin1Char('>') + HtmlBody::escape(texto) + QStringLiteral("</a>");
}

QString Tabela(int linhas, int colunas)
{
    QStringList l{QStringLiteral("<table border=\"1\">"), QStringLiteral("<tbody>")};
    // The no-break space gives each cell some content to hold it open. For 2 rows and 3 columns
    // the result has six lines, two of them rows of three cells.
    const QString celula = QStringLiteral("<td>") + QChar(QChar::Nbsp) + QStringLiteral("</td>");
    for (int r = 0; r < linhas; ++r)
        l << QStringLiteral("<tr>") + celula.repeated(colunas) + QStringLiteral("</tr>");
    l << QStringLiteral("</tbody>") << QStringLiteral("</table>");
    return l.join(QLatin1Char('\n'));
}

QString Site(const QString &dominio)
{
    // Blanks around the configured domain would end up inside the address, so they are trimmed.
    return LinkPrefixo + dominio.trimmed();
}

QByteArray PaginaPreview(const QString &dominio, const QString &corpo)
{
    const QString css = HtmlBody::escape(Site(dominio) + QStringLiteral("/stylesheets/estilo.css"));
    return (QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pt\" lang=\"pt-br\">\n"
                           "<head>\n"
                           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
                           "<title>Preview Web</title>\n"
                           "<link href=\"")
            + css
            + QStringLiteral("\" media=\"screen\" rel=\"stylesheet\" type=\"text/css\" />\n"
                             "<style type=\"text/css\">\n"
                             "/* Colocar o body em branco para os casos de site com fundo preto */\n"
                             "body { background: #FFF; }\n"
                             "</style>\n"
                             "</head>\n"
                             "<body>\n")
            + corpo + QStringLiteral("\n</body>\n</html>\n"))
        .toUtf8();
}

} // namespace MelroHtmlEditorRegras
