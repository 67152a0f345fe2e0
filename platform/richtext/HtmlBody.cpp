/*
 * Carries a limited set of HTML into a QTextDocument and back out as simple markup. load passes
 * the text through prepare, which copies each link's target into its title; write walks the
 * document from frames to blocks to text fragments and takes the target out of that title again.
 * Escritor gathers the output line by line and tracks the open lists, while conteudo supplies the
 * inline markup of a single block. unsupported looks at the source text alone and names what the
 * round trip would drop.
 */
#include "platform/richtext/HtmlBody.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace HtmlBody {

namespace {

// Qt's importer drops a link's target; it keeps the title, which carries it through.
const QString TargetMark = QStringLiteral("tavrel-target:");

QString cor(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// The text of a fragment: entities for the special characters, a no-break space where a blank
// would be lost (at the ends of a block and after another blank), <br> for a line break.
QString texto(const QString &t, bool inicioBloco, bool fimBloco)
{
    QString saida;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QChar::LineSeparator)
            saida += QStringLiteral("<br>");
        else if (c == QChar::Nbsp)
            saida += QStringLiteral("&nbsp;");
        else if (c == QLatin1Char(' ')) {
            // HTML joins runs of blanks and drops those at the ends of a block. Of two blanks
            // between letters, the first follows a letter and stays plain; the second follows a
            // blank and becomes a no-break space.
            const bool perdido = (i == 0 && inicioBloco) || (i == t.size() - 1 && fimBloco) || (i > 0 && t.at(i - 1) == QLatin1Char(' '));
            saida += perdido ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        } else if (c == QLatin1Char('&'))
            saida += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            saida += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            saida += QStringLiteral("&gt;");
        else
            saida += c;
    }
    return saida;
}

// An inline element in three forms. The key includes the attributes, so two neighbouring links or
// fonts count as the same element when these agree too, not just the tag.
struct Marca {
    QString chave; // what identifies it among its neighbours
    QString abre;
    QString fecha;
};

// The inline elements a fragment's format asks for, outermost first.
QList<Marca> marcas(const QTextCharFormat &f, bool titulo, const QString &alvo)
{
    QList<Marca> m;
    const bool ancora = f.isAnchor() && !f.anchorHref().isEmpty();
    if (ancora) {
        QString abre = QStringLiteral("<a href=\"") + escape(f.anchorHref()) + QLatin1Char('"');
        if (!alvo.isEmpty())
            abre += QStringLiteral(" target=\"") + escape(alvo) + QLatin1Char('"');
        abre += QLatin1Char('>');
        m.append({abre, abre, QStringLiteral("</a>")});
    }
    QString fonte;
    const QStringList familias = f.fontFamilies().toStringList();
    if (f.hasProperty(QTextFormat::FontFamilies) && !familias.isEmpty())
        fonte += QStringLiteral(" face=\"") + escape(familias.join(QLatin1Char(','))) + QLatin1Char('"');
    // Qt keeps this size as a step from the normal size 3, so a step of 2 is written as 5 and -1
    // as 2. Headings bring their own size and weight, so neither is written for them.
    if (!titulo && f.hasProperty(QTextFormat::FontSizeAdjustment))
        fonte += QStringLiteral(" size=\"") + QString::number(f.property(QTextFormat::FontSizeAdjustment).toInt() + 3) + QLatin1Char('"');
    if (!fonte.isEmpty())
        m.append({fonte, QStringLiteral("<font") + fonte + QLatin1Char('>'), QStringLiteral("</font>")});
    QStringList estilo;
    // Qt colours links from the palette on import; writing that colour would turn a setting of
    // this machine into part of the text.
    const bool corLink = ancora && f.foreground().color() == QGuiApplication::palette().color(QPalette::Link);
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush && !corLink)
        estilo << QStringLiteral("color:") + cor(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        estilo << QStringLiteral("background-color:") + cor(f.background().color());
    if (!estilo.isEmpty()) {
        const QString s = estilo.join(QLatin1Char(';'));
        m.append({s, QStringLiteral("<span style=\"") + s + QStringLiteral("\">"), QStringLiteral("</span>")});
    }
    if (!titulo && f.fontWeight() >= QFont::Bold)
        m.append({QStringLiteral("b"), QStringLiteral("<b>"), QStringLiteral("</b>")});
    if (f.fontItalic())
        m.append({QStringLiteral("i"), QStringLiteral("<i>"), QStringLiteral("</i>")});
    if (f.fontUnderline() && !ancora)
        m.append({QStringLiteral("u"), QStringLiteral("<u>"), QStringLiteral("</u>")});
    return m;
}

QString alvoDe(const QTextCharFormat &f)
{
    const QString dica = f.toolTip();
    return dica.startsWith(TargetMark) ? dica.mid(TargetMark.size()) : QString();
}

// A block's inline content, each element opened once over the fragments that share it.
QString conteudo(const QTextBlock &bloco)
{
    const bool titulo = bloco.blockFormat().headingLevel() > 0;
    QString saida;
    QList<Marca> abertas;
    const int inicio = bloco.position();
    // A block's length counts its separator: "abc" at position 10 has length 4, so the text ends
    // at 13.
    const int fim = bloco.position() + bloco.length() - 1;
    for (QTextBlock::iterator it = bloco.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragmento = it.fragment();
        if (!fragmento.isValid())
            continue;
        const QTextCharFormat f = fragmento.charFormat();
        const QList<Marca> pedidas = marcas(f, titulo, alvoDe(f));
        // Counts the outer elements that stay open from the previous fragment; the rest are closed
        // from the inside out. Bold "a" followed by bold italic "b" shares the bold element, so
        // just the italic one is opened for the second letter.
        qsizetype comum = 0;
        while (comum < abertas.size() && comum < pedidas.size() && abertas[comum].chave == pedidas[comum].chave)
            ++comum;
        while (abertas.size() > comum)
            saida += abertas.takeLast().fecha;
        for (qsizetype i = comum; i < pedidas.size(); ++i) {
            saida += pedidas[i].abre;
            abertas.append(pedidas[i]);
        }
        // An image fragment's text is a placeholder character, so it must not reach texto. Its
        // elements were opened above, which keeps a linked image inside its link.
        if (f.isImageFormat()) {
            const QTextImageFormat imagem = f.toImageFormat();
            QString img = QStringLiteral("<img src=\"") + escape(imagem.name()) + QLatin1Char('"');
            if (imagem.hasProperty(QTextFormat::ImageWidth))
                img += QStringLiteral(" width=\"") + QString::number(qRound(imagem.width())) + QLatin1Char('"');
            if (imagem.hasProperty(QTextFormat::ImageHeight))
                img += QStringLiteral(" height=\"") + QString::number(qRound(imagem.height())) + QLatin1Char('"');
            saida += img + QLatin1Char('>');
            continue;
        }
        saida += texto(fragmento.text(), fragmento.position() == inicio, fragmento.position() + fragmento.length() == fim);
    }
    while (!abertas.isEmpty())
        saida += abertas.takeLast().fecha;
    return saida;
}

QString atributosBloco(const QTextBlockFormat &f)
{
    QStringList estilo;
    switch (f.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        estilo << QStringLiteral("text-align:center");
        break;
    case Qt::AlignRight:
        estilo << QStringLiteral("text-align:right");
        break;
    case Qt::AlignJustify:
        estilo << QStringLiteral("text-align:justify");
        break;
    default:
        break;
    }
    // Qt's indent counts steps of 40 pixels by default: an indent of 1 with a left margin of 20 is
    // written as a single margin of 60px.
    const int margem = qRound(f.indent() * 40 + f.leftMargin());
    if (margem > 0)
        estilo << QStringLiteral("margin-left:") + QString::number(margem) + QStringLiteral("px");
    return estilo.isEmpty() ? QString() : QStringLiteral(" style=\"") + estilo.join(QLatin1Char(';')) + QLatin1Char('"');
}

// Collects the document as strings for the output lines. In Qt a list item is an ordinary block
// that refers to its list, so the list tags have to be derived from how one block follows another.
class Escritor {
public:
    QStringList linhas;

    // Recurses through child frames. A table gets its own markup; another frame adds no element
    // and its blocks are written in place. Lists are closed before a child frame and at the end,
    // so none runs across a frame's edge.
    void frame(QTextFrame *quadro)
    {
        for (QTextFrame::iterator it = quadro->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *filho = it.currentFrame()) {
                listasFechar(-1);
                if (auto *tabela = qobject_cast<QTextTable *>(filho))
                    this->tabela(tabela);
                else
                    frame(filho);
            } else {
                bloco(it.currentBlock());
            }
        }
        listasFechar(-1);
    }

private:
    struct Lista {
        QTextList *lista;
        int nivel;
    };
    // Open lists, outermost first, with levels strictly rising: a list is pushed when its level is
    // above the last one.
    QList<Lista> m_listas;

    // Closes lists deeper than the given level, innermost first; -1 closes them all. The last item
    // is closed before its list.
    void listasFechar(int nivel)
    {
        while (!m_listas.isEmpty() && m_listas.last().nivel > nivel) {
            const Lista l = m_listas.takeLast();
            itemFechar();
            linhas << (ordenada(l.lista) ? QStringLiteral("</ol>") : QStringLiteral("</ul>"));
        }
    }
    // Looks at the last line alone. After a nested list that line is the list's closing tag, so
    // the outer item goes without an end tag, which HTML allows.
    void itemFechar()
    {
        if (!linhas.isEmpty() && linhas.last().startsWith(QLatin1String("<li>")) && !linhas.last().endsWith(QLatin1String("</li>")))
            linhas.last() += QStringLiteral("</li>");
    }
    // Decimal, letter and Roman numbering all count as ordered; which one it was is not written.
    static bool ordenada(const QTextList *l)
    {
        const QTextListFormat::Style s = l->format().style();
        return s == QTextListFormat::ListDecimal || s == QTextListFormat::ListLowerAlpha || s == QTextListFormat::ListUpperAlpha
               || s == QTextListFormat::ListLowerRoman || s == QTextListFormat::ListUpperRoman;
    }

    void bloco(const QTextBlock &b)
    {
        const QTextBlockFormat f = b.blockFormat();
        if (QTextList *lista = b.textList()) {
            const int nivel = lista->format().indent();
            listasFechar(nivel);
            // A different list at the same level has to end the one before it, or two lists
            // standing next to each other would run into one.
            if (!m_listas.isEmpty() && m_listas.last().nivel == nivel && m_listas.last().lista != lista)
                listasFechar(nivel - 1);
            // An item at level 2 after one at level 1 opens the inner list while the outer item is
            // still open, so it nests inside that item.
            if (m_listas.isEmpty() || m_listas.last().nivel < nivel) {
                linhas << (ordenada(lista) ? QStringLiteral("<ol>") : QStringLiteral("<ul>"));
                m_listas.append({lista, nivel});
            } else {
                itemFechar();
            }
            linhas << QStringLiteral("<li>") + conteudo(b);
            return;
        }
        listasFechar(-1);
        // Qt represents a horizontal rule as a block with this property, so it has to be tested
        // before headings and paragraphs.
        if (f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            linhas << QStringLiteral("<hr>");
            return;
        }
        const int nivelTitulo = f.headingLevel();
        const QString tag = nivelTitulo > 0 ? QStringLiteral("h%1").arg(nivelTitulo) : QStringLiteral("p");
        linhas << QLatin1Char('<') + tag + atributosBloco(f) + QLatin1Char('>') + conteudo(b) + QStringLiteral("</") + tag
                      + QLatin1Char('>');
    }

    void tabela(QTextTable *t)
    {
        const QTextTableFormat f = t->format();
        linhas << (f.border() > 0 ? QStringLiteral("<table border=\"%1\">").arg(qRound(f.border())) : QStringLiteral("<table>"));
        linhas << QStringLiteral("<tbody>");
        for (int r = 0; r < t->rows(); ++r) {
            QString linha = QStringLiteral("<tr>");
            for (int c = 0; c < t->columns(); ++c) {
                // For a covered position cellAt returns the spanning cell: when one cell spans
                // rows 0 and 1, position (1, 0) gives a cell whose row is 0.
                const QTextTableCell celula = t->cellAt(r, c);
                if (celula.row() != r || celula.column() != c)
                    continue; // covered by a spanning cell
                linha += QStringLiteral("<td");
                if (celula.rowSpan() > 1)
                    linha += QStringLiteral(" rowspan=\"%1\"").arg(celula.rowSpan());
                if (celula.columnSpan() > 1)
                    linha += QStringLiteral(" colspan=\"%1\"").arg(celula.columnSpan());
                linha += QLatin1Char('>');
                QStringList partes;
                for (QTextFrame::iterator it = celula.begin(); !it.atEnd(); ++it)
                    if (!it.currentFrame())
                        partes << conteudo(it.currentBlock());
                linha += partes.join(QStringLiteral("<br>")) + QStringLiteral("</td>");
            }
            linhas << linha + QStringLiteral("</tr>");
        }
        linhas << QStringLiteral("</tbody>") << QStringLiteral("</table>");
    }
};

// An exact comparison: an empty paragraph with an alignment or margin carries a style attribute,
// so write keeps it even at the ends.
bool vazio(const QString &linha)
{
    return linha == QLatin1String("<p></p>");
}

} // namespace

// The ampersand goes first, or the ones written by the later replacements would be escaped again.
// Double quotes are included because the result is placed inside double-quoted attributes.
QString escape(const QString &text)
{
    QString saida = text;
    saida.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    saida.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    saida.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    saida.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return saida;
}

QString write(const QTextDocument &document)
{
    Escritor escritor;
    escritor.frame(document.rootFrame());
    // Qt keeps an empty paragraph at the ends of a document (around a table too): not content.
    QStringList &l = escritor.linhas;
    while (!l.isEmpty() && vazio(l.first()))
        l.removeFirst();
    while (!l.isEmpty() && vazio(l.last()))
        l.removeLast();
    return l.join(QLatin1Char('\n'));
}

// Copies the text through and changes just the opening link tags. A link with the target "_blank"
// gains the title "tavrel-target:_blank", which alvoDe reads after the import; links without a
// target keep their title.
QString prepare(const QString &html)
{
    static const QRegularExpression ancora(QStringLiteral("<a\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alvo(QStringLiteral("\\btarget\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression titulo(QStringLiteral("\\btitle\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString saida;
    qsizetype ultimo = 0;
    QRegularExpressionMatchIterator it = ancora.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString atributos = m.captured(1);
        const QRegularExpressionMatch a = alvo.match(atributos);
        if (a.hasMatch()) {
            // The groups stand for double quotes, single quotes and no quotes; a match fills at
            // most one, so joining them gives the value.
            const QString valor = a.captured(2) + a.captured(3) + a.captured(4);
            // The mark takes the place of a title the link already had, so that the tag does not
            // carry two.
            atributos.remove(titulo);
            atributos += QStringLiteral(" title=\"") + TargetMark + valor + QLatin1Char('"');
        }
        saida += html.mid(ultimo, m.capturedStart() - ultimo) + QStringLiteral("<a") + atributos + QLatin1Char('>');
        ultimo = m.capturedEnd();
    }
    return saida + html.mid(ultimo);
}

void load(QTextDocument &document, const QString &html)
{
    // Blanks around the markup would be read as text of its first or last paragraph.
    document.setHtml(prepare(html.trimmed()));
}

// Names each loss once, in the order found, with comments first; an empty list means none was
// found. It works on the text by patterns and needs no document.
QStringList unsupported(const QString &html)
{
    // These sets have to keep step with what write can give back. The strong and em elements are
    // accepted because they return as b and i.
    static const QSet<QString> elementos{
        QStringLiteral("p"),  QStringLiteral("br"), QStringLiteral("b"),  QStringLiteral("strong"), QStringLiteral("i"),
        QStringLiteral("em"), QStringLiteral("u"),  QStringLiteral("font"), QStringLiteral("span"), QStringLiteral("h1"),
        QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("table"), QStringLiteral("tbody"),
        QStringLiteral("thead"), QStringLiteral("tfoot"), QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th"),
        QStringLiteral("a"),  QStringLiteral("hr"), QStringLiteral("img"), QStringLiteral("div"), QStringLiteral("html"),
        QStringLiteral("body")};
    static const QSet<QString> atributos{QStringLiteral("href"),  QStringLiteral("target"), QStringLiteral("face"),
                                         QStringLiteral("size"),  QStringLiteral("color"),  QStringLiteral("src"),
                                         QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("align"),
                                         QStringLiteral("border"), QStringLiteral("colspan"), QStringLiteral("rowspan")};
    static const QSet<QString> estilos{QStringLiteral("color"), QStringLiteral("background-color"), QStringLiteral("margin-left"),
                                       QStringLiteral("text-align")};
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    static const QRegularExpression atributo(QStringLiteral("([a-zA-Z_:][-a-zA-Z0-9_:.]*)(\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|[^\\s>]+))?"));
    QStringList perdas;
    const auto perder = [&perdas](const QString &o) {
        if (!perdas.contains(o))
            perdas.append(o);
    };
    if (html.contains(QLatin1String("<!--")))
        perder(QStringLiteral("comentários"));
    QRegularExpressionMatchIterator it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1).toLower();
        if (!elementos.contains(nome)) {
            perder(nome);
            continue;
        }
        QRegularExpressionMatchIterator at = atributo.globalMatch(m.captured(2));
        while (at.hasNext()) {
            const QRegularExpressionMatch a = at.next();
            const QString chave = a.captured(1).toLower();
            if (chave == QLatin1String("/"))
                continue;
            if (chave == QLatin1String("style")) {
                const QString valor = a.captured(4) + a.captured(5);
                // One unknown property reports the attribute as style: in "color:red; float:left"
                // the first passes and the second does not.
                for (const QString &declaracao : valor.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    if (!estilos.contains(declaracao.section(QLatin1Char(':'), 0, 0).trimmed().toLower()))
                        perder(QStringLiteral("style"));
            } else if (!atributos.contains(chave)) {
                perder(chave);
            }
        }
    }
    return perdas;
}

} // namespace HtmlBody
