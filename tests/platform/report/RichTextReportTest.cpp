// The rich-text object: an RTF document flowing over pages within the margins it states, hidden
// text left out, and the same pages on PDF.
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateFile.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace report;

// Paragraphs "Cláusula 1" .. "Cláusula n" of some lines each; margins of 3 cm left and 2 cm on the
// other sides.
QString contrato(int clausulas, bool margens = true)
{
    // The accented letters are written as code page 1252 bytes, \'e1 for á, so the tests can look
    // for the word "Cláusula" in Unicode only if the reader decodes them.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    // RTF margins are in twips, 1440 to the inch: 1701 / 1440 * 25.4 gives 30.0 mm and 1134 gives
    // 20.0 mm.
    if (margens)
        rtf += QStringLiteral("\\margl1701\\margr1134\\margt1134\\margb1134");
    rtf += QStringLiteral("\\viewkind4\\uc1\\pard\\f0\\fs22 ");
    for (int i = 1; i <= clausulas; ++i)
        rtf += QStringLiteral("{\\b Cl\\'e1usula %1} - O locat\\'e1rio se obriga a pagar o aluguel at\\'e9 o dia dez de cada m\\'eas, "
                              "sob pena de multa e juros de mora na forma da lei vigente.\\par\n")
                   .arg(i);
    // \v holds only up to its closing brace, so "Fim do contrato." in the same paragraph is
    // visible and has to start the line.
    rtf += QStringLiteral("{\\v texto oculto para o editor}Fim do contrato.\\par\n}");
    return rtf;
}

// One master band holding one rich-text object. Both heights are 1, far less than the text needs,
// so the tests pass only if the object takes its height from the text.
ReportTemplate modelo()
{
    ReportTemplate t;
    t.name = QStringLiteral("Contrato");
    Band b;
    b.type = BandType::MasterData;
    b.height = 1;
    ReportObject o;
    o.kind = ObjectKind::RichText;
    o.name = QStringLiteral("DESCRICAO");
    o.width = 190;
    o.height = 1;
    // Has to match the name of the variable each test sets, since that is where the RTF comes
    // from.
    o.expression = QStringLiteral("DESCRICAO");
    b.objects.append(o);
    t.bands.append(b);
    return t;
}

// Gathers the lines in page order and, within a page, in item order, so a caller can check the
// sequence of the text across page breaks.
QStringList linhas(const PreparedReport &r)
{
    QStringList todas;
    for (const PreparedPage &p : r.pages)
        for (const PreparedItem &i : p.items)
            if (i.kind == PreparedItem::Kind::RichText)
                todas += i.lines;
    return todas;
}

TEST(RichTextReport, FlowsOverPagesWithinTheDocumentsMarginsWithoutCuttingALine)
{
    reporttest::application();
    ReportData dados;
    dados.setVariable(QStringLiteral("DESCRICAO"), contrato(40));
    const PreparedReport r = prepareReport(modelo(), dados);
    ASSERT_GE(r.pages.size(), 2);
    for (const PreparedPage &p : r.pages) {
        // An ASSERT, because items[0] below must exist; it also holds the text of a page to a
        // single box.
        ASSERT_EQ(p.items.size(), 1);
        const PreparedItem &i = p.items[0];
        EXPECT_NEAR(i.box.left(), 30, 0.01);            // \margl1701: 3 cm
        // 210 x 297 mm is A4. The box is 210 - 30 - 20 = 160 mm wide, so the document's margins
        // win over the width of 190 in the template.
        EXPECT_NEAR(i.box.right(), 210 - 20, 0.01);     // \margr1134: 2 cm
        EXPECT_GE(i.box.top(), 20 - 0.01);              // \margt1134
        EXPECT_LE(i.box.bottom(), 297 - 20 + 0.01);     // \margb1134
    }
    const QStringList todas = linhas(r);
    // count() compares whole lines, so hidden text left in front of the sentence would make this
    // 0.
    EXPECT_EQ(todas.count(QStringLiteral("Fim do contrato.")), 1);
    EXPECT_FALSE(todas.join(' ').contains(QStringLiteral("oculto"))); // hidden text is not printed
    // Every clause printed once, in order, whatever page it fell on.
    int anterior = 0;
    // A clause wraps over several lines and only its first one starts with the word, so the others
    // are passed over.
    for (const QString &linha : todas)
        if (linha.startsWith(QString::fromUtf8("Cláusula "))) {
            // The second blank-separated field: "Cláusula 7 - O" gives 7. Text that is no number
            // gives 0, which cannot equal anterior + 1 and fails the check.
            const int n = linha.section(' ', 1, 1).toInt();
            EXPECT_EQ(n, anterior + 1) << linha.toStdString();
            anterior = n;
        }
    // The loop alone would not notice clauses missing at the end, or no clause at all.
    EXPECT_EQ(anterior, 40);

    // The PDF shows the same text.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("contrato.pdf"));
    writePdf(r, pdf);
    // The last argument makes pdftotext write to standard output instead of a file.
    const QString texto = reporttest::popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Cláusula 40"))) << texto.left(300).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fim do contrato.")));
    EXPECT_FALSE(texto.contains(QStringLiteral("oculto")));
    // The blanks after the label are part of the searched text, as pdfinfo pads its labels to a
    // column.
    EXPECT_EQ(reporttest::popplerOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Pages:           %1").arg(r.pages.size())), true);
}

TEST(RichTextReport, WithoutMarginsTheObjectsWidthAndAPageBreakStartsAPage)
{
    reporttest::application();
    ReportData dados;
    // The paragraph ends before \page, and the lists expected below leave no room for an empty
    // line on either side of the break.
    dados.setVariable(QStringLiteral("DESCRICAO"),
                      QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 Primeira folha\\par\\page Segunda folha\\par\n}"));
    ReportTemplate t = modelo();
    // The left edge is expected at 25, so x counts from 10 mm inside the paper's edge: 10 + 15.
    t.bands[0].objects[0].x = 15;
    t.bands[0].objects[0].width = 100;
    const PreparedReport r = prepareReport(t, dados);
    ASSERT_EQ(r.pages.size(), 2);
    EXPECT_NEAR(r.pages[0].items[0].box.left(), 25, 0.01);
    EXPECT_NEAR(r.pages[0].items[0].box.width(), 100, 0.01);
    EXPECT_EQ(r.pages[0].items[0].lines, QStringList{"Primeira folha"});
    EXPECT_EQ(r.pages[1].items[0].lines, QStringList{"Segunda folha"});
    // The kind and its expression survive the template file.
    EXPECT_EQ(readTemplate(writeTemplate(t)), t);
}

} // namespace
