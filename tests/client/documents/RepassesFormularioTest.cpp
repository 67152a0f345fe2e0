// The payout-statement window on a real server over TCP, on both databases: grouping by owner,
// the kinds that allow it, the custom message up to the printed statement.
#include "client/search/PesquisaPadrao.h"
#include "client/documents/Repasse.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/server/services/documents/RepasseTeste.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/JanelasTeste.h"
#include "ui_PesquisaPadrao.h"
#include "ui_Repasse.h"

#include <QCheckBox>
#include <QTest>

namespace {

// Each test starts with rentals 1 and 2 and one payable for each in March 2026: 1500.00 for the
// first and 2000.00 for the second, which belongs to owner 2. The window's dates span that whole
// month, so both payables fall inside the range.
class RepassesFormularioTest : public RepasseTeste {
protected:
    void SetUp() override
    {
        RepasseTeste::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be tested again here.
        // TearDown still runs after a skip, with f null and the session empty, and copes with
        // both.
        if (IsSkipped())
            return;
        locacaoCriar(1, 10);
        locacaoCriar(2, 20, {}, 2);
        pagavelCriar(101, QDate(2026, 3, 10), "1500.00", {{"locacao_id", 1}}, {{"parcela", 2}});
        pagavelCriar(110, QDate(2026, 3, 10), "2000.00", {{"locacao_id", 2}, {"proprietario_id", 2}}, {{"parcela", 2}});
        s.conectar(porta(), tipo(), senhaUsuario());
        f = new TfrmRepasse(*s.sm, *s.modulos);
        // Hooked before the test can print, so that a report run never opens a real dialog or
        // preview.
        s.capturar(*f);
        f->show();
        f->ui().txtDataInicial->setValor(QDate(2026, 3, 1));
        f->ui().txtDataFinal->setValor(QDate(2026, 3, 31));
    }
    void TearDown() override
    {
        // The window was built on references to the session's connection and modules, so it goes
        // first, then the session, then what the base fixture set up.
        delete f;
        s.encerrar();
        RepasseTeste::TearDown();
    }
    // Walks the dataset behind the grid and leaves its cursor at the end, so a caller that needs a
    // current row must locate it again. Sorting makes the comparison independent of row order, and
    // duplicates are kept: {"1", "2"} also proves one row per owner.
    QStringList proprietarios()
    {
        QStringList p;
        ClientDataSet &r = s.modulos->DMR().dataSet("cdsRepasse");
        for (r.first(); !r.eof(); r.next())
            p << r.value("PROPRIETARIO_ID").toString();
        p.sort();
        return p;
    }

    // Members are built in this order and destroyed in reverse: the prompts exist before the scope
    // that installs them, and the scope ends before they go.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    SessaoDesktop s;
    TfrmRepasse *f = nullptr;
};

TEST_P(RepassesFormularioTest, UntickingTheGroupingGoesBackToEveryOwnerAndRunsAgain)
{
    EXPECT_EQ(f->ui().ckbProcessarRepasse->currentText(), "Liberados (em aberto)");
    EXPECT_FALSE(f->ui().btnPesquisar->isEnabled()) << "the owner is searched for only when grouping";
    QTest::mouseClick(f->ui().ckbDemGeral, Qt::LeftButton);
    EXPECT_TRUE(f->ui().txtProprietario->isEnabled());
    ASSERT_TRUE(f->ui().btnPesquisar->isEnabled());
    // The owner picked in the person search: typed, searched, double-clicked (the search lists
    // active owners the user may see).
    banco().execute("UPDATE proprietarios SET inativo = 'Não', confidencial = 'Não'");
    bool escolheu = false;
    QString achados;
    // Registered before the click that opens the search, because the lambda does its work while
    // that click is still being handled. It fills the locals by reference, and they are checked
    // right after the click.
    QuandoAparecer<TfrmPesquisaPadrao>([&](TfrmPesquisaPadrao &pesquisa) {
        pesquisa.ui().txtBusca->setText(QStringLiteral("Ana"));
        QTest::mouseClick(pesquisa.ui().btnPesquisar, Qt::LeftButton);
        DataGrid &grade = *pesquisa.ui().DbGridResultado;
        ClientDataSet &resultado = *grade.dataSet();
        // Collects the names found only for the failure message below.
        for (int linha = 0; linha < resultado.recordCount(); ++linha)
            achados += resultado.valueAt(linha, resultado.fieldIndex("NOMERAZAO")).toString() + QLatin1Char(';');
        for (int linha = 0; linha < resultado.recordCount(); ++linha)
            if (resultado.valueAt(linha, resultado.fieldIndex("ID")).toInt() == 1) {
                // The dataset row number is used as the grid row, so this relies on the grid
                // showing the records in dataset order.
                const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo("NOMERAZAO"));
                grade.setCurrentIndex(celula);
                emit grade.doubleClicked(celula);
                escolheu = true;
            }
        // If owner 1 was not in the result the window is still open, and it is closed here so that
        // the test fails on its checks instead of waiting in the search.
        if (pesquisa.isVisible())
            pesquisa.reject();
    });
    QTest::mouseClick(f->ui().btnPesquisar, Qt::LeftButton);
    EXPECT_TRUE(escolheu) << "the search found the owner: " << achados.toStdString() << " | " << prompts->texts().join('|').toStdString();
    EXPECT_EQ(f->ui().txtProprietario->text(), QString::fromUtf8("Ana Proprietária"));
    EXPECT_EQ(f->ProprietarioId, 1);
    EXPECT_EQ(proprietarios(), QStringList{"1"}) << "processed again for the owner picked";
    // An owner chosen: the tenant's column comes first.
    EXPECT_EQ(f->ui().DbGridRepasse->colunas().value(6), QStringLiteral("NOMEINQUILINO=Inquilino"));

    // setChecked does not emit clicked, so the click handler is called by hand. It must clear the
    // owner and process again without a further click on the process button.
    f->ui().ckbDemGeral->setChecked(false);
    f->AgruparClick();
    EXPECT_EQ(f->ui().txtProprietario->text(), "(Todos)");
    EXPECT_EQ(f->ProprietarioId, 0);
    EXPECT_EQ(proprietarios(), (QStringList{"1", "2"}));

    // The grouping box follows the kind chosen: the receipt-based kind disables it and the settled
    // one enables it again.
    f->ui().ckbProcessarRepasse->setCurrentText("Com base no recebimento (em aberto)");
    EXPECT_FALSE(f->ui().ckbDemGeral->isEnabled());
    f->ui().ckbProcessarRepasse->setCurrentText("Liberados (quitado)");
    EXPECT_TRUE(f->ui().ckbDemGeral->isEnabled());
}

TEST_P(RepassesFormularioTest, TheMessageOfUpTo20LinesReachesTheTickedStatements)
{
    // Nothing has been processed yet, so printing is refused and the last prompt tells why. The
    // same pair of checks is used for each refusal below.
    EXPECT_FALSE(f->acao([&] { f->btnImprimirClick(); }));
    EXPECT_EQ(prompts->texts().last(), "Processe os Demonstrativos que deseja imprimir.");
    f->btnProcessarClick();
    ClientDataSet &r = s.modulos->DMR().dataSet("cdsRepasse");
    // Space ticks wherever the cursor is: both unticked, nothing to print.
    for (r.first(); !r.eof(); r.next())
        f->ui().DbGridRepasse->marcacaoAlternar();
    EXPECT_FALSE(f->acao([&] { f->btnImprimirClick(); }));
    EXPECT_EQ(prompts->texts().last(), "Selecione na grade o Repasse que deseja imprimir.");
    // Ticking acts on the current row, so the cursor is put on owner 2 first. Only that statement
    // is then ticked.
    ASSERT_TRUE(r.locate("PROPRIETARIO_ID", {2}));
    f->ui().DbGridRepasse->marcacaoAlternar();

    f->MensagemPersonalizadaClick();
    EXPECT_FALSE(f->ui().gbOpcoes->isEnabled());
    QStringList linhas;
    // 21 lines, one above the limit, so this print must be refused.
    for (int i = 1; i <= 21; ++i)
        linhas << QStringLiteral("Linha %1 da mensagem").arg(i);
    f->ui().memoTextoPersonalizado->setPlainText(linhas.join('\n'));
    EXPECT_FALSE(f->acao([&] { f->btnImprimirClick(); }));
    EXPECT_TRUE(prompts->texts().last().startsWith("O numero de linhas permitido para a mensagem personalizada\r\n"));
    linhas = {QString::fromUtf8("Aviso: o escritório fecha no feriado de 21 de abril.")};
    f->ui().memoTextoPersonalizado->setPlainText(linhas.join('\n'));
    // Replaces the chooser hook set in SetUp, so it has to come before the print that is meant to
    // succeed.
    s.escolher(*f, "Demonstrativo de Repasse");
    ASSERT_TRUE(f->acao([&] { f->btnImprimirClick(); })) << prompts->texts().join('|').toStdString();
    // Exactly one preview: the three refused attempts added none.
    ASSERT_EQ(s.exibidos.size(), 1) << prompts->texts().join('|').toStdString();
    const QString texto = PdfTexto(s.exibidos[0], QStringLiteral("documento-repasse.png"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Aviso: o escritório fecha no feriado de 21 de abril."))) << texto.toStdString();
    // Owner 2's name and amount are in the text and owner 1's name is not, which shows that the
    // ticks select what is printed. The 2000.00 of the payable appears in Brazilian format.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Bruno Sócio")));
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Ana Proprietária")));
    EXPECT_TRUE(texto.contains("2.000,00"));
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        f->MensagemPersonalizadaClick();
        f->resize(1000, 560);
        capturaSalvar(*f, QStringLiteral("repasses"));
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(RepassesFormularioTest);

} // namespace
