/*
 * Checks the template file in both directions. A template filled with values of many kinds is
 * written, read back and compared as a whole, so the first test rests on the equality operator of
 * ReportTemplate to notice a lost property. The second feeds the reader short texts it must refuse
 * with an AppError whose message tells the user what is wrong.
 */
#include "platform/core/Errors.h"
#include "platform/report/BlankTemplate.h"
#include "platform/report/TemplateFile.h"

#include <gtest/gtest.h>

using namespace report;

TEST(TemplateFile, EveryPropertyReadsBackEqual)
{
    ReportTemplate t = blankTemplate();
    t.page.paper = QStringLiteral("Custom");
    t.page.customWidth = 215.9;
    t.page.landscape = true;
    t.dialog.enabled = true;
    t.dialog.keyStart = 4;
    DataSource lista;
    lista.kind = DataSource::Kind::DataSet;
    lista.name = QStringLiteral("Lista");
    lista.fields = QStringList{"ID", "NOME"};
    t.sources.append(lista);
    // The append above guarantees that index 0 exists, whatever sources the blank template brings.
    t.sources[0].parameters = {{QStringLiteral("Chaves"), QStringLiteral("ListaCadastroChaves")}};
    // Needs a blank template of at least four bands. The reference stays valid only while nothing
    // is added to t.bands.
    Band &master = t.bands[3];
    master.source = QStringLiteral("Lista");
    ReportObject o;
    o.kind = ObjectKind::Text;
    // Line feed, angle brackets, ampersand and both quotes all have a meaning in XML and come back
    // only if they are escaped.
    o.text = QStringLiteral("Linha 1\nLinha 2 <&> \"aspas\" 'simples' [NOME]");
    o.format = QStringLiteral("number:3");
    o.fontFamily = QStringLiteral("Liberation Serif");
    o.fontSize = 7.5;
    o.bold = o.italic = o.underline = o.wordWrap = o.growWithText = true;
    o.hAlign = HAlign::Justify;
    o.vAlign = VAlign::Bottom;
    o.frame = {true, false, true, true};
    o.textColor = QColor(10, 20, 30);
    // The alpha of 128 would be lost in a plain #rrggbb notation.
    o.backColor = QColor(200, 210, 220, 128);
    o.lineWidth = 0.35;
    master.objects.append(o);
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.barcodeType = BarcodeType::Code128;
    code.expression = QStringLiteral("NOME");
    code.showBarcodeText = true;
    master.objects.append(code);
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    // The length is explicit because the data holds a zero byte, where a C string would end: 8
    // signature bytes and 3 more make 11.
    picture.embeddedImage = QByteArray("\x89PNG\r\n\x1a\n\0\1\2", 11);
    picture.keepAspectRatio = false;
    master.objects.append(picture);

    const QByteArray file = writeTemplate(t);
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(readTemplate(file), t);
}

TEST(TemplateFile, RefusesWhatIsNotATemplate)
{
    // Each message is only a fragment to be found in the full one, so wording around it may
    // change.
    const struct { const char *text, *message; } cases[] = {
        {"<html/>", "o arquivo não é um modelo de relatório"},
        {"<report version=\"9\"/>", "versão mais nova"},
        {"<report><band type=\"nenhum\"/></report>", "tipo de banda desconhecido \"nenhum\""},
        {"<report><band type=\"footer\"><circle/></band></report>", "objeto desconhecido \"circle\""},
        {"<report><query/></report>", "fonte de dados sem nome"},
        {"<report><page></report>", "linha 1"},
    };
    for (const auto &c : cases) {
        try {
            readTemplate(c.text);
            // Reached only when the text was accepted without an exception.
            ADD_FAILURE() << c.text;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}
