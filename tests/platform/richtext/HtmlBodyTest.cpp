// The body markup written from a document: what the description field of the agency's site gets,
// read back unchanged, and what the writer would not keep.
#include "platform/richtext/HtmlBody.h"
#include "tests/platform/richtext/DocumentDescription.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Loads into a new document each time, so no format or resource of one case can reach the next.
QString idaEVolta(const QString &html)
{
    QTextDocument documento;
    HtmlBody::load(documento, html);
    return HtmlBody::write(documento);
}

// Each markup is both the input and the expected output, so it has to be in the exact form the
// writer produces: attributes in its order, a line feed between blocks and none at the end.
TEST(HtmlBody, GoldenMarkupIsReadBackUnchanged)
{
    guiApplication();
    // An entity in the source text, so that the expected output shows the no-break space written
    // as &nbsp; and not as the raw character.
    const QString nbsp = QStringLiteral("&nbsp;");
    const struct {
        const char *nome;
        QString html;
    } casos[] = {
        {"paragraphs with inline formats",
         QStringLiteral("<p>Casa <b>térrea</b> com <i>quintal</i> e <u>garagem</u> &amp; &lt;churrasqueira&gt;</p>\n"
                        "<p style=\"text-align:center\"><b><i>Aceita financiamento</i></b></p>")},
        {"fonts and colours", QStringLiteral("<p><font face=\"Verdana\" size=\"4\">Grande</font> <font face=\"Georgia\">serifa</font>"
                                             " <span style=\"color:#ff0000\">vermelho</span>"
                                             " <span style=\"background-color:#ffff00\">marcado</span></p>")},
        {"headings", QStringLiteral("<h1>Apartamento no Centro</h1>\n<h3 style=\"text-align:right\">Ref. 123</h3>\n<p>Texto</p>")},
        {"lists", QStringLiteral("<ul>\n<li>Sala</li>\n<li>Cozinha <b>ampla</b></li>\n</ul>\n<p>entre</p>\n<ol>\n<li>Um</li>\n"
                                 "<li>Dois</li>\n</ol>")},
        {"links with and without target",
         QStringLiteral("<p>Veja <a href=\"https://www.imob.com.br/imovel?id=1&amp;x=2\" target=\"_blank\">as fotos</a> e o "
                        "<a href=\"https://www.imob.com.br/mapa\">mapa</a>.</p>")},
        {"a link around a bold word keeps its target",
         QStringLiteral("<p><a href=\"https://a.b/c\" target=\"_blank\">ver <b>agora</b></a></p>")},
        {"2 x 3 table with no-break spaces",
         QStringLiteral("<table border=\"1\">\n<tbody>\n<tr><td>") + nbsp + QStringLiteral("</td><td>") + nbsp
             + QStringLiteral("</td><td>") + nbsp + QStringLiteral("</td></tr>\n<tr><td>") + nbsp + QStringLiteral("</td><td>")
             + nbsp + QStringLiteral("</td><td>") + nbsp + QStringLiteral("</td></tr>\n</tbody>\n</table>")},
        {"rule, indent, line break and kept blanks",
         QStringLiteral("<p style=\"margin-left:40px\">recuado<br>segunda linha</p>\n<hr>\n<p>a &nbsp;b&nbsp;</p>")},
        {"image", QStringLiteral("<p>foto <img src=\"https://www.imob.com.br/f/1.jpg\" width=\"120\" height=\"80\"></p>")},
    };
    for (const auto &caso : casos) {
        // Puts the name of the case into the failure message, since the comparison itself only
        // shows the markup.
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(idaEVolta(caso.html).toStdString(), caso.html.toStdString());
    }
}

// Builds the link through a cursor instead of loading markup, so the href holds raw characters
// that no parser has touched.
TEST(HtmlBody, AttributeValuesAreEscapedAndAnEmptyDocumentWritesNothing)
{
    guiApplication();
    QTextDocument documento;
    // A new QTextDocument already has one empty block, which must not turn into an empty
    // paragraph.
    EXPECT_EQ(HtmlBody::write(documento), QString());
    QTextCursor cursor(&documento);
    QTextCharFormat link;
    link.setAnchor(true);
    // The quote would end the attribute and the bracket the tag if written as they are. They must
    // come out as &quot; and &gt;, which keeps the whole value inside the href.
    link.setAnchorHref(QStringLiteral("https://x.y/\"><script>alert(1)</script>"));
    // The visible text needs its own escaping: "<clique>" becomes "&lt;clique&gt;". No target was
    // set on the format, so none is expected in the tag.
    cursor.insertText(QStringLiteral("<clique>"), link);
    EXPECT_EQ(HtmlBody::write(documento),
              "<p><a href=\"https://x.y/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">&lt;clique&gt;</a></p>");
}

// The markup is examined as text, without loading it into a document. The names are expected in
// alphabetical order and not as they occur: in the last case "comentários" precedes "style"
// although the comment comes last. That case has both a style element and a style attribute with
// font-size, yet names "style" once. An iframe is named alone, without its attributes, and colours
// within a style count as supported.
TEST(HtmlBody, WhatTheWriterWouldDropIsNamed)
{
    const struct {
        QString html;
        QStringList perdas;
    } casos[] = {
        {QStringLiteral("<p align=\"center\"><b>ok</b> <a href=\"x\" target=\"_blank\">x</a></p><hr><br/>"), {}},
        {QStringLiteral("<span style=\"color: red; background-color:#fff\">cores</span>"), {}},
        {QStringLiteral("<p>Vídeo:</p><iframe src=\"https://video/1\" allowfullscreen></iframe>"), {"iframe"}},
        {QStringLiteral("<p class=\"destaque\">x</p><script>alert(1)</script>"), {"class", "script"}},
        {QStringLiteral("<style>p{}</style><p style=\"font-size:20px\">x</p><!-- nota -->"), {"comentários", "style"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.html.toStdString());
        EXPECT_EQ(HtmlBody::unsupported(caso.html), caso.perdas);
    }
}

} // namespace
