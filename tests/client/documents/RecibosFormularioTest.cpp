// The receipts window on a real server over TCP, on both databases: the job run from the form,
// the ticks, signing owners and texts applied when printing, the default template to PDF.
#include "client/documents/Recibo.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/server/services/documents/ReciboTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Recibo.h"

#include <QTest>

namespace {

class RecibosFormularioTest : public ReciboTeste {
protected:
    void SetUp() override
    {
        ReciboTeste::SetUp();
        if (IsSkipped())
            return;
        // A rent of March (rental 1: tenant Carla, owner Ana) and a sale instalment of March.
        locacaoCriar(1, 10);
        recebivelCriar(100, 1, 3, QDate(2016, 3, 10), "1234.56");
        vendaCriar(1, 30);
        recebivelVendaCriar(400, 1, 3, QDate(2016, 3, 15), "2500.00", "FINANCIAMENTO");
        s.conectar(porta(), tipo(), senhaUsuario());
        f = new TfrmRecibo(*s.sm, *s.modulos);
        s.capturar(*f);
        f->show();
        f->ui().edtDataInicial->setValor(QDate(2016, 3, 1));
        f->ui().edtDataFinal->setValor(QDate(2016, 3, 31));
    }
    void TearDown() override
    {
        delete f;
        s.encerrar();
        ReciboTeste::TearDown();
    }
    ClientDataSet &recibos() { return s.modulos->DMR().dataSet("cdsRecibo"); }
    QStringList documentos()
    {
        QStringList d;
        for (recibos().first(); !recibos().eof(); recibos().next())
            d << recibos().value("CONTARECEBER_PARCELA_ID").toString();
        return d;
    }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    SessaoDesktop s;
    TfrmRecibo *f = nullptr;
};

TEST_P(RecibosFormularioTest, TheTickedReceiptsGoToTheDefaultTemplateWithPayerAmountAndWords)
{
    f->ProcessarRecibo(QVariant());
    ASSERT_EQ(documentos(), (QStringList{"100", "400"}));
    EXPECT_EQ(f->ui().Progresso->maximum(), 2);
    EXPECT_TRUE(f->isEnabled());
    // The sale receipt unticked: only the rent prints.
    ASSERT_TRUE(recibos().locate("CONTARECEBER_PARCELA_ID", {400}));
    f->ui().DbGridRecibo->marcacaoAlternar();
    recibos().first();
    f->Imprimir(true);
    ASSERT_EQ(s.exibidos.size(), 1) << prompts->texts().join('|').toStdString();
    const QString texto = PdfTexto(s.exibidos[0], QStringLiteral("documento-recibo.png")).simplified();
    EXPECT_TRUE(texto.contains("Carla Inquilina")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R$ 1.234,56"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("duzentos e trinta e quatro reais e cinqüenta e seis centavos"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains("2.500,00"));
    // The tick reached the server when printing.
    EXPECT_EQ(valor("SELECT ok FROM recibos WHERE contareceber_parcela_id = 400").toString(), QString::fromUtf8("Não"));
}

TEST_P(RecibosFormularioTest, OneInstalmentIsPreparedWhateverTheFormsChoices)
{
    f->ui().rbProcessarVenda->setChecked(true);
    f->ui().rbDataRecebimento->setChecked(true);
    f->ReciboImprimir(100, QDate(2016, 3, 10), true);
    EXPECT_EQ(documentos(), QStringList{"100"});
    EXPECT_EQ(f->ui().edtDataInicial->valor().toDate(), QDate(2016, 3, 10));
    EXPECT_EQ(s.exibidos.size(), 1);
}

TEST_P(RecibosFormularioTest, RefusalsDescriptionLinesAndTheSigningOwner)
{
    EXPECT_FALSE(f->acao([&] { f->Imprimir(false); }));
    EXPECT_EQ(prompts->texts().last(), "Processe os Recibos que deseja imprimir.");
    f->ProcessarRecibo(QVariant());
    ClientDataSet &r = recibos();

    // "Repetir para Todos Abaixo": from the current row down; on a row without an owner nothing.
    r.last();
    r.edit();
    r.setValue("PROPRIETARIO_ID", 3);
    r.post();
    f->RepetirParaTodosAbaixo();
    r.first();
    EXPECT_NE(r.value("PROPRIETARIO_ID").toInt(), 3);
    f->LimparProprietario();
    EXPECT_FALSE(f->acao([&] { f->RepetirParaTodosAbaixo(); }));
    r.last();
    EXPECT_EQ(r.value("PROPRIETARIO_ID").toInt(), 3);

    // 12 description lines are refused, 11 print; the text reaches the server.
    f->AlterarReferencia();
    QStringList linhas;
    for (int i = 1; i <= 12; ++i)
        linhas << QStringLiteral("Linha %1").arg(i);
    f->ui().memoDescricao->setPlainText(linhas.join('\n'));
    EXPECT_FALSE(f->acao([&] { f->Imprimir(false); }));
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("O número de linhas permitido para o campo")));
    linhas.removeLast();
    f->ui().memoDescricao->setPlainText(linhas.join('\n'));
    EXPECT_TRUE(f->acao([&] { f->Imprimir(false); }));
    EXPECT_EQ(s.escolhas, QStringList{"Recibos"});
    EXPECT_EQ(valor("SELECT descricao FROM recibos WHERE contareceber_parcela_id = 400").toString(), linhas.join('\n'));
    EXPECT_EQ(valor("SELECT proprietario_id FROM recibos WHERE contareceber_parcela_id = 400").toInt(), 3);

    // Without a default template: the message, then the chooser.
    banco().execute("UPDATE parametrizacaos SET relatoriorecibo_id = NULL");
    s.modulos->DMO().dataSet("cdsConfiguracoes").close();
    EXPECT_TRUE(f->acao([&] { f->Imprimir(true); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Não foi localizado o recibo padrão.\rVerifique nas paramatrizações, e tente novamente..."));
    EXPECT_EQ(s.escolhas.size(), 2);
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        // A month of twenty rents, as a user processes them.
        for (int i = 2; i <= 20; ++i) {
            locacaoCriar(i, 100 + i);
            recebivelCriar(100 + i, i, 3, QDate(2016, 3, 1 + i % 28), QStringLiteral("%1.%2").arg(800 + i * 37).arg(i * 7 % 100, 2, 10, QLatin1Char('0')));
        }
        f->AlterarReferencia();
        f->ui().rbProcessarLocacao->setChecked(true);
        f->ProcessarRecibo(QVariant());
        f->resize(900, 600);
        capturaSalvar(*f, QStringLiteral("recibos"));
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(RecibosFormularioTest);

} // namespace
