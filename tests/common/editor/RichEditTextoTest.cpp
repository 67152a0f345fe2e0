/*
 * Checks that rich or plain text loads into a QTextDocument, and that a screen can be merged from
 * a client data set. ClientDataSetRecords wraps the data set and serves as the screen's DataSet:
 * locate chooses the record, SubstituirDados reads it through the field names of the items, and
 * the settings of each item decide how its value is written.
 */
#include "common/editor/ClientDataSetRecords.h"
#include "common/editor/ModuloEditor.h"
#include "common/editor/RichEditTexto.h"
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Qt allows one application object at a time, so it is made at the first call and kept. It refers
// to argc and argv for as long as it lives, which is why they are static too.
QGuiApplication &aplicacao()
{
    static int argc = 1;
    static char nome[] = "test_editor";
    static char *argv[] = {nome, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

TEST(RichEditTexto, RtfOrPlainText)
{
    aplicacao();
    QTextDocument documento;
    RichEditTextoCarregar(documento, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
                                                    "Cliente ligou: \\b S\\'e3o Paulo\\b0\\par\r\nSegunda linha\\par\r\n}"));
    EXPECT_EQ(documento.toPlainText(), QStringLiteral("Cliente ligou: São Paulo\nSegunda linha"));
    // The same document is loaded again, so the earlier text must go. Without the \rtf head the
    // braces are plain characters.
    RichEditTextoCarregar(documento, QStringLiteral("texto {simples}\nsem formato"));
    EXPECT_EQ(documento.toPlainText(), QStringLiteral("texto {simples}\nsem formato"));
}

// A client data set behind a screen: values, decimal fields as numbers, the cursor and locate.
TEST(ClientDataSetRecords, AScreenMergesFromAClientDataSet)
{
    ClientDataSet cds;
    cds.setObjectName(QStringLiteral("cdsProprietario"));
    cds.addField(ClientField::data(QStringLiteral("ID"), FieldType::Integer));
    cds.addField(ClientField::data(QStringLiteral("NOMERAZAO"), FieldType::String, 60));
    cds.addField(ClientField::data(QStringLiteral("VALOR"), FieldType::Bcd));
    cds.addField(ClientField::data(QStringLiteral("SALDO"), FieldType::Currency));
    cds.addField(ClientField::data(QStringLiteral("DATANASCIMENTO"), FieldType::Date));
    // Creates the data set from the fields defined above, so they come before it and the rows
    // after.
    cds.createDataSet();
    const auto incluir = [&cds](int id, const char *nome, const char *valor, qint64 centavos, QDate data) {
        cds.append();
        cds.setValue(QStringLiteral("ID"), id);
        cds.setValue(QStringLiteral("NOMERAZAO"), QString::fromUtf8(nome));
        cds.setValue(QStringLiteral("VALOR"), QString::fromLatin1(valor));
        cds.setValue(QStringLiteral("SALDO"), QVariant::fromValue(Currency::fromCents(centavos)));
        cds.setValue(QStringLiteral("DATANASCIMENTO"), data);
        cds.post();
    };
    incluir(10, "Ana", "1234.5", 150, QDate(1980, 2, 1));
    incluir(20, "Bruno", "0.25", 99999, QDate());

    ClientDataSetRecords registros(cds);
    TEditor editor;
    TTela &tela = editor.Tela.Add(QStringLiteral("Proprietario"));
    tela.DataSet = &registros;
    tela.Dados.Add(QStringLiteral("Nome")).FieldName = QStringLiteral("NOMERAZAO");
    tela.Dados.Add(QStringLiteral("Valor")).FieldName = QStringLiteral("VALOR");
    TDado &valor = tela.Dados.Add(QStringLiteral("Valor Formatado"));
    valor.FieldName = QStringLiteral("VALOR");
    valor.Numerico.Formatar = true;
    TDado &saldo = tela.Dados.Add(QStringLiteral("Saldo"));
    saldo.FieldName = QStringLiteral("SALDO");
    saldo.Numerico.Formatar = true;
    // Has the amount written out in words instead of digits.
    saldo.Numerico.Extenso = TExtensoFlag::Monetario;
    TDado &data = tela.Dados.Add(QStringLiteral("Nascimento"));
    data.FieldName = QStringLiteral("DATANASCIMENTO");
    data.Data.Modo = TDataModoFlag::DiaMesAno;

    const QString modelo = QStringLiteral("#Proprietario 1 - Nome#|#Proprietario 1 - Valor#|#Proprietario 1 - Valor "
                                          "Formatado#|#Proprietario 1 - Saldo#|#Proprietario 1 - Nascimento#");
    ASSERT_TRUE(registros.locate(QStringLiteral("ID"), 10));
    // VALOR 1234.5 appears twice, as 1234,5 without Formatar and as 1.234,50 with it. The 150
    // cents of SALDO are 1,50 in words, and the ü in them becomes the RTF escape \'fc.
    EXPECT_EQ(editor.SubstituirDados(modelo, QStringLiteral("Proprietario"), QStringLiteral("1")),
              QStringLiteral("Ana|1234,5|1.234,50|um real e cinq\\'fcenta centavos|01/02/1980"));
    ASSERT_TRUE(registros.locate(QStringLiteral("ID"), 20));
    // 99999 cents are 999,99 in words, and the null date leaves an empty text in place of its tag.
    EXPECT_EQ(editor.SubstituirDados(modelo, QStringLiteral("Proprietario"), QStringLiteral("1")),
              QStringLiteral("Bruno|0,25|0,25|novecentos e noventa e nove reais e noventa e nove centavos|"));
    // A failed locate leaves the cursor where it was, on record 2, counted from 1.
    EXPECT_FALSE(registros.locate(QStringLiteral("ID"), 30));
    EXPECT_EQ(registros.recNo(), 2);
    EXPECT_EQ(registros.recordCount(), 2);
    registros.first();
    EXPECT_EQ(registros.text(QStringLiteral("NOMERAZAO")), QStringLiteral("Ana"));
    // The first step reaches record 2, the last one; the second finds no further record and sets
    // eof.
    registros.next();
    registros.next();
    EXPECT_TRUE(registros.eof());
}

} // namespace
