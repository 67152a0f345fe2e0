// The grid's tick column and the tree of parent-keyed rows over in-memory data sets.
#include "platform/core/Currency.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GradeCodigos.h"
#include "platform/ui/DataTree.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

QApplication &aplicacao()
{
    static int argc = 1;
    static char nome[] = "test_ui_grade";
    static char *argv[] = {nome, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

void recibos(ClientDataSet &d)
{
    d.addField(ClientField::data("OK", FieldType::String, 3));
    d.addField(ClientField::data("NOME", FieldType::String, 30));
    d.createDataSet();
    for (const char *nome : {"Ana", "Bia", "Caio"}) {
        d.append();
        d.setValue("OK", "Sim");
        d.setValue("NOME", QString::fromLatin1(nome));
        d.post();
    }
    d.first();
}

// The receipts in a grid with their tick column.
void gradeMarcada(DataGrid &g, ClientDataSet &d)
{
    recibos(d);
    g.setColunas({"OK=Ok", "NOME=Nome"});
    g.setMarcacao("OK");
    g.setDataSet(&d);
}

// The grid on screen, laid out.
bool mostrada(DataGrid &g)
{
    g.resize(400, 200);
    g.show();
    return QTest::qWaitForWindowExposed(&g);
}

TEST(DataGridMarcacao, ClickAndSpaceOnTheTickColumnOnlyUnlessAnyColumnIsAsked)
{
    aplicacao();
    ClientDataSet d;
    DataGrid g;
    gradeMarcada(g, d);
    g.setSomenteLeitura("NOME", true); // as the document windows have it: Space opens no editor there
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const int ok = g.colunaDoCampo("OK"), nome = g.colunaDoCampo("NOME");
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(1, ok)).center());
    EXPECT_EQ(d.recNo(), 2);
    EXPECT_EQ(d.value("OK").toString(), QString::fromUtf8("Não"));
    EXPECT_FALSE(g.model()->flags(g.model()->index(1, ok)) & Qt::ItemIsEditable);

    g.setCurrentIndex(g.model()->index(1, nome));
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(d.value("OK").toString(), QString::fromUtf8("Não")); // Space off "Ok" leaves the tick
    g.setEspacoMarcaQualquerColuna(true);
    QSignalSpy alterada(&g, &DataGrid::marcacaoAlterada);
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(d.value("OK").toString(), "Sim");
    EXPECT_EQ(alterada.count(), 1);

    // Anything but "Sim" becomes "Sim"; Ctrl+Delete deletes nothing.
    d.edit();
    d.setValue("OK", "talvez");
    d.post();
    g.marcacaoAlternar();
    EXPECT_EQ(d.value("OK").toString(), "Sim");
    QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d.recordCount(), 3);
}

// The tick box sits in the middle of its cell: the rows of pixels it paints are as many above the
// cell's middle as below (it used to hang to the cell's bottom edge).
TEST(DataGridMarcacao, TheTickBoxIsDrawnInTheMiddleOfItsCell)
{
    aplicacao();
    ClientDataSet d;
    DataGrid g;
    gradeMarcada(g, d);
    g.verticalHeader()->setDefaultSectionSize(30);
    ASSERT_TRUE(mostrada(g));
    const QRect celula = g.visualRect(g.model()->index(1, g.colunaDoCampo("OK")));
    const QImage imagem = g.viewport()->grab(celula.adjusted(1, 1, -1, -1)).toImage();
    const QRgb fundo = imagem.pixel(0, 0);
    int topo = -1, base = -1;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (imagem.pixel(x, y) != fundo) {
                topo = topo < 0 ? y : topo;
                base = y;
            }
    ASSERT_GE(topo, 0) << "a box was drawn";
    EXPECT_LE(std::abs(topo - (imagem.height() - 1 - base)), 2) << "above " << topo << ", below " << imagem.height() - 1 - base;
}

// A value typed into a cell that the field cannot take is told to the user and the cell keeps its
// value (the grid used to drop it without a word).
TEST(DataGridEdicao, ARefusedCellValueIsToldToTheUser)
{
    aplicacao();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);
    ClientDataSet d;
    d.addField(ClientField::data("VENCIMENTO", FieldType::Date));
    d.createDataSet();
    d.append();
    d.setValue("VENCIMENTO", QDate(2026, 3, 10));
    d.post();
    DataGrid g;
    g.setColunas({"VENCIMENTO=Vencimento"});
    g.setDataSet(&d);
    EXPECT_FALSE(g.model()->setData(g.model()->index(0, 0), QStringLiteral("dia dez")));
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_TRUE(prompts->texts().first().contains(QStringLiteral("dia dez"))) << prompts->texts().first().toStdString();
    EXPECT_EQ(d.value("VENCIMENTO").toDate(), QDate(2026, 3, 10));
}

// A reopen with the same fields keeps the header as the user left it (a widened column stays); a
// reopen with other fields gets the layout's order, titles, hidden columns and widths again.
TEST(DataGridLayout, AReopenKeepsTheHeaderUnlessTheFieldsChange)
{
    aplicacao();
    ClientDataSet d;
    recibos(d);
    DataGrid g;
    g.setColunas({"NOME=Nome do cliente", "OK=Ok"});
    g.setLarguras({"NOME=120"});
    g.setDataSet(&d);
    ASSERT_TRUE(mostrada(g));
    QHeaderView &cabecalho = *g.horizontalHeader();
    const auto mostrado = [&] {
        QStringList campos;
        for (int posicao = 0; posicao < cabecalho.count(); ++posicao)
            if (const int coluna = cabecalho.logicalIndex(posicao); !g.isColumnHidden(coluna))
                campos << g.campoDaColuna(coluna) + "=" + g.model()->headerData(coluna, Qt::Horizontal).toString();
        return campos;
    };
    EXPECT_EQ(mostrado(), QStringList({"NOME=Nome do cliente", "OK=Ok"}));
    EXPECT_EQ(g.columnWidth(g.colunaDoCampo("NOME")), 120);
    cabecalho.resizeSection(g.colunaDoCampo("NOME"), 200);

    const auto reabrir = [&](const QList<const char *> &campos) {
        d.close();
        d.clearFields();
        for (const char *campo : campos)
            d.addField(ClientField::data(campo, FieldType::String, 30));
        d.createDataSet();
        for (const char *nome : {"Ana", "Bia"}) {
            d.append();
            d.setValue("NOME", QString::fromLatin1(nome));
            d.post();
        }
        d.first();
    };
    reabrir({"OK", "NOME"});
    EXPECT_EQ(mostrado(), QStringList({"NOME=Nome do cliente", "OK=Ok"}));
    EXPECT_EQ(g.columnWidth(g.colunaDoCampo("NOME")), 200);
    EXPECT_EQ(g.currentIndex().row(), 0);

    // Other fields: the new column stays hidden, the layout's order, titles and widths come back.
    reabrir({"CIDADE", "NOME", "OK"});
    EXPECT_EQ(mostrado(), QStringList({"NOME=Nome do cliente", "OK=Ok"}));
    EXPECT_EQ(g.columnWidth(g.colunaDoCampo("NOME")), 120);
    reabrir({"OK", "NOME"});
    EXPECT_EQ(mostrado(), QStringList({"NOME=Nome do cliente", "OK=Ok"}));
    EXPECT_EQ(g.columnWidth(g.colunaDoCampo("NOME")), 120);
}

// The header keeps its measure over reopens with the same titles: whatever changes what it would
// measure (a title, a column shown, its font) gives the height a header measuring afresh gives.
TEST(DataGridLayout, TheHeaderMeasuresAgainWhatChanges)
{
    aplicacao();
    ClientDataSet d;
    recibos(d);
    DataGrid g;
    g.setColunas({"NOME=Nome", "OK=Ok"});
    g.setDataSet(&d);
    ASSERT_TRUE(mostrada(g));
    QHeaderView &cabecalho = *g.horizontalHeader();
    const auto afresco = [&] {
        QHeaderView medida(Qt::Horizontal);
        medida.setModel(g.model());
        medida.setFont(cabecalho.font());
        for (int c = 0; c < cabecalho.count(); ++c)
            medida.setSectionHidden(c, cabecalho.isSectionHidden(c));
        return medida.sizeHint().height();
    };
    const int umaLinha = cabecalho.sizeHint().height();
    ASSERT_EQ(umaLinha, afresco());
    const auto reabrir = [&] {
        d.close();
        d.createDataSet();
        d.append();
        d.setValue("NOME", QStringLiteral("Ana"));
        d.post();
        d.first();
    };
    QFont grande = cabecalho.font();
    grande.setPointSize(grande.pointSize() * 3);
    const struct {
        const char *caso;
        std::function<void()> mudar;
        bool cresce;
    } casos[] = {
        {"a reopen with the same titles", reabrir, false},
        {"a title of three lines", [&] { g.setColunas({"NOME=Nome\ndo\ncliente", "OK=Ok"}); }, true},
        {"back to one line", [&] { g.setColunas({"NOME=Nome", "OK=Ok"}); }, false},
        {"a tall title in a hidden column shown",
         [&] {
             g.setColunas({"NOME=Nome", "OK=Ok"});
             d.close();
             d.clearFields();
             d.addField(ClientField::data("OK", FieldType::String, 3));
             d.addField(ClientField::data("NOME", FieldType::String, 30));
             d.addField(ClientField::data("CIDADE", FieldType::String, 30));
             d.createDataSet();
             g.setColunas({"NOME=Nome", "OK=Ok", "CIDADE=Cidade\ndo\ncliente"});
         },
         true},
        {"the header's font", [&] { g.setColunas({"NOME=Nome", "OK=Ok"}); cabecalho.setFont(grande); }, true},
    };
    for (const auto &c : casos) {
        c.mudar();
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(cabecalho.sizeHint().height(), afresco());
        EXPECT_EQ(cabecalho.sizeHint().height() > umaLinha, c.cresce);
    }
}

// Money, date and number columns show their widest value whole, whatever width the layout gave
// them (a minimum: a wider one stays); a text column keeps the layout's width.
TEST(DataGridLayout, MoneyDateAndNumberColumnsShowTheirWidestValueWhole)
{
    aplicacao();
    ClientDataSet d;
    d.addField(ClientField::data("NOME", FieldType::String, 40));
    d.addField(ClientField::data("VALOR", FieldType::Currency));
    d.addField(ClientField::data("VENCIMENTO", FieldType::Date));
    d.addField(ClientField::data("PARCELA", FieldType::Integer));
    d.addField(ClientField::data("SALDO", FieldType::Currency));
    d.createDataSet();
    const auto inserir = [&](const char *valor) {
        d.append();
        d.setValue("NOME", QStringLiteral("Aluguel de março do apartamento 1203"));
        d.setValue("VALOR", QVariant::fromValue(*Currency::fromBrText(QString::fromUtf8(valor))));
        d.setValue("VENCIMENTO", QDate(2027, 1, 10));
        d.setValue("PARCELA", 123456);
        d.setValue("SALDO", QVariant::fromValue(*Currency::fromBrText(u"1,00")));
        d.post();
    };
    inserir("1.500,00");
    inserir("1.234.567,89");
    d.first();
    DataGrid g;
    g.setColunas({"NOME=Descrição", "VALOR=Valor", "VENCIMENTO=Vencimento", "PARCELA=Parcela", "SALDO=Saldo"});
    g.setLarguras({"NOME=40", "VALOR=30", "VENCIMENTO=30", "PARCELA=20", "SALDO=300"});
    g.setDataSet(&d);
    ASSERT_TRUE(mostrada(g));
    const auto inteira = [&](const char *campo) {
        // Whole: as wide as the widest cell the view would draw, grid line included.
        const int coluna = g.colunaDoCampo(QLatin1String(campo));
        int largura = 0;
        for (int linha = 0; linha < g.model()->rowCount(); ++linha)
            largura = std::max(largura, g.sizeHintForIndex(g.model()->index(linha, coluna)).width() + 1);
        return g.columnWidth(coluna) >= largura;
    };
    ASSERT_EQ(g.model()->index(1, g.colunaDoCampo("VALOR")).data().toString(), u"1.234.567,89");
    for (const char *campo : {"VALOR", "VENCIMENTO", "PARCELA"})
        EXPECT_TRUE(inteira(campo)) << campo;
    EXPECT_EQ(g.columnWidth(g.colunaDoCampo("SALDO")), 300) << "a wider width stays";
    EXPECT_EQ(g.columnWidth(g.colunaDoCampo("NOME")), 40) << "a text column keeps the layout's width";

    // A larger amount typed in, and a row added: the column grows with them.
    const int antes = g.columnWidth(g.colunaDoCampo("VALOR"));
    d.edit();
    d.setValue("VALOR", QVariant::fromValue(*Currency::fromBrText(u"98.765.432,10")));
    d.post();
    EXPECT_TRUE(inteira("VALOR"));
    EXPECT_GT(g.columnWidth(g.colunaDoCampo("VALOR")), antes);
    inserir("987.654.321,00");
    EXPECT_TRUE(inteira("VALOR"));

    // A reopen lays the columns out again from the layout: the amounts are whole again.
    d.close();
    d.createDataSet();
    inserir("1.234.567,89");
    d.first();
    EXPECT_TRUE(inteira("VALOR"));
    EXPECT_TRUE(inteira("VENCIMENTO"));
}

// A column of codes shows them as words; the record keeps the code, and a code not named shows as it is.
TEST(DataGridLayout, CodesShowAsWords)
{
    aplicacao();
    ClientDataSet d;
    d.addField(ClientField::data("TABELA", FieldType::String, 10));
    d.createDataSet();
    for (const char *codigo : {"LOCACAO", "VENDA", "OUTRA"}) {
        d.append();
        d.setValue("TABELA", QString::fromLatin1(codigo));
        d.post();
    }
    DataGrid g;
    g.setDataSet(&d);
    GradeCodigosPalavras(g, "TABELA", {{"LOCACAO", QStringLiteral("Locação")}, {"VENDA", "Venda"}});
    const int c = g.colunaDoCampo("TABELA");
    EXPECT_EQ(g.model()->index(0, c).data().toString(), u"Locação");
    EXPECT_EQ(g.model()->index(1, c).data().toString(), u"Venda");
    EXPECT_EQ(g.model()->index(2, c).data().toString(), u"OUTRA");
    EXPECT_EQ(g.model()->index(0, c).data(Qt::EditRole).toString(), u"LOCACAO");
}

TEST(DataTreeTest, RowsUnderTheirParentsCursorAndRename)
{
    aplicacao();
    ClientDataSet d;
    d.addField(ClientField::data("ID", FieldType::Integer));
    d.addField(ClientField::data("CONTRATO_ID", FieldType::Integer));
    d.addField(ClientField::data("TITULO", FieldType::String, 50));
    d.addField(ClientField::data("ICONE", FieldType::Integer));
    d.createDataSet();
    // A child before its parent, and a row whose parent is gone.
    for (const auto &[id, pai, titulo, icone] : {std::tuple{3, 1, "Locação residencial", 1}, std::tuple{1, 0, "Contratos", 0},
                                                  std::tuple{2, 0, "Cartas", 0}, std::tuple{4, 99, "Perdido", 1}}) {
        d.append();
        d.setValue("ID", id);
        d.setValue("CONTRATO_ID", pai);
        d.setValue("TITULO", QString::fromUtf8(titulo));
        d.setValue("ICONE", icone);
        d.post();
    }
    DataTree t;
    t.setCampoPai("CONTRATO_ID");
    t.setCampoTitulo("TITULO");
    t.setCampoImagem("ICONE");
    t.setEditavel(true);
    t.setImagens({QIcon(), QIcon()});
    t.setDataSet(&d);
    ASSERT_EQ(t.topLevelItemCount(), 3);
    QTreeWidgetItem *contratos = t.item(1);
    ASSERT_TRUE(contratos);
    ASSERT_EQ(contratos->childCount(), 1);
    EXPECT_EQ(contratos->child(0)->text(0), QString::fromUtf8("Locação residencial"));
    EXPECT_TRUE(t.item(4) && !t.item(4)->parent());

    d.locate("ID", {3});
    EXPECT_EQ(t.currentItem(), t.item(3));
    EXPECT_TRUE(contratos->isExpanded());
    t.setCurrentItem(t.item(2));
    EXPECT_EQ(d.value("ID").toInt(), 2);

    QSignalSpy renomeado(&t, &DataTree::renomeado);
    t.item(2)->setText(0, "Cartas e avisos");
    ASSERT_EQ(renomeado.count(), 1);
    EXPECT_EQ(renomeado[0][0].toInt(), 2);
    EXPECT_EQ(renomeado[0][1].toString(), "Cartas e avisos");
    EXPECT_EQ(d.value("TITULO").toString(), "Cartas"); // the tree changes no data

    d.edit();
    d.setValue("TITULO", "Modelos de cartas");
    d.post();
    EXPECT_EQ(t.item(2)->text(0), "Modelos de cartas");
}

} // namespace
