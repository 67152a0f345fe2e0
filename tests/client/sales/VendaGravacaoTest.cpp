// Saving a sale on a real server over TCP, on both databases: the sale opened from the property's
// code, its terms typed into the client's data sets, then "Concluir" stores the sale with its contract
// number and dates, its buyer, the receivables and payouts it posts and the property "Vendido", all
// in one transaction: a failure half-way leaves no row, and saving again replaces the documents.
#include "client/forms/Exception.h"
#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/ComissoesVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/TabelasPersonalizadas.h"
#include "client/sales/financiamento/VendaAbertura.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/sales/financiamento/VendaContextoModulos.h"
#include "client/sales/financiamento/VendaGravacao.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/sales/VendaServidorTeste.h"

namespace {

class VendaGravacaoTest : public VendaServidorTeste {
protected:
    void SetUp() override
    {
        VendaServidorTeste::SetUp();
        if (!IsSkipped())
            VendaContextoLigar(contexto, *modulos, *sm);
    }
    void TearDown() override
    {
        gravacao.reset();
        ClienteUsuariosTeste::TearDown();
    }

    // The property by its code, a new sale of it administered by the agency: 60.000,00 down in 3
    // from 10/03/2024, the 240.000,00 left in 12 "Tabela torvanell" instalments at 0,5 % from
    // 10/06/2024, the fee on the financing 8 %, bought by Paulo Antunes.
    void vendaDigitar()
    {
        ASSERT_TRUE(abertura.ImovelPorCodigo(10));
        abertura.AbreImovel();
        ClientDataSet &venda = contexto.Venda();
        venda.setValue("DATACONTRATO", QDate(2024, 1, 10));
        venda.setValue("MODOREPASSEVENDA", ModosVenda::ModosRepasse().at(ModosVenda::Administrada));
        pagamento.ModoRepasseEscolher();
        venda.setValue("MODOFINANCIAMENTO", ModosVenda::ModosFinanciamento().at(ModosVenda::Torvanell));
        pagamento.ModoEscolher(ModosVenda::Torvanell);
        venda.setValue("ENTRADAVALOR", reais("60.000,00"));
        venda.setValue("ENTRADAPARCELADO", 3);
        venda.setValue("ENTRADAVENCTO1PARCELA", QDate(2024, 3, 10));
        venda.setValue("FINANCIAMENTOPARCELADO", 12);
        venda.setValue("FINANCIAMENTOTAXAJUROS", 0.5);
        venda.setValue("FINANCIAMENTOVENCTO1PARCELA", QDate(2024, 6, 10));
        venda.setValue("FINANCIAMENTOTAXAVENDA", 8.0);
        pagamento.Calcular();
        ClientDataSet &compradores = *contexto.compradores;
        contexto.Reabrir(compradores, QStringLiteral("VENDA_ID"), 0);
        compradores.append();
        compradores.setValue("ID", contexto.ObterId(QStringLiteral("venda_compradors")));
        compradores.setValue("INQUILINOCOMPRADOR_ID", 50);
        compradores.post();
    }
    // "Concluir" answered Yes; false when the save ended without storing.
    bool concluir()
    {
        gravacao = std::make_unique<VendaGravacao>(contexto, pagamento, comissoes, *sm, *modulos, excecao);
        prompts->enqueue(PromptButton::Yes);
        return ActionGuard::run([this] { gravacao->Concluir(); });
    }
    QString resposta() const { return prompts->texts().join(QStringLiteral(" | ")); }

    VendaContexto contexto;
    CalculoPagamento pagamento{contexto};
    TabelasPersonalizadas tabelas{contexto, pagamento};
    ComissoesVenda comissoes{contexto, pagamento, tabelas};
    VendaAbertura abertura{contexto, comissoes};
    TException excecao;
    std::unique_ptr<VendaGravacao> gravacao;
};

TEST_P(VendaGravacaoTest, AnAdministeredSaleStoresItselfItsDocumentsAndSellsTheProperty)
{
    vendaDigitar();
    ASSERT_TRUE(concluir()) << resposta().toStdString();
    EXPECT_EQ(prompts->texts().last(), "A venda foi feita com sucesso.");
    const qint32 id = contexto.VendaId();
    const auto daVenda = [id](const char *sql) { return QString::fromLatin1(sql).arg(id); };

    EXPECT_EQ(valor(daVenda("SELECT status FROM vendas WHERE id = %1")).toString(), "Ativo");
    const QString n = valor(daVenda("SELECT contratonumero FROM vendas WHERE id = %1")).toString();
    EXPECT_GT(n.toInt(), 0);
    EXPECT_EQ(contexto.Venda().value("CONTRATONUMERO").toString(), n);
    // 10 January with 12 instalments: the contract ends on 9 January of the next year.
    EXPECT_EQ(valor(daVenda("SELECT datacontratofinal FROM vendas WHERE id = %1")).toDate(), QDate(2025, 1, 9));
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 10").toString(), "Vendido");
    EXPECT_EQ(valor(daVenda("SELECT inquilinocomprador_id FROM venda_compradors WHERE venda_id = %1")).toInt(), 50);

    // 240.000,00 in 12 at 0,5 %: 20.000,00 + 1.200,00 a month; the owners' shares 60/40, fees withheld.
    EXPECT_EQ(linhas(daVenda("SELECT inquilinocomprador_id, documento, tiporeceita, valor FROM contarecebers WHERE venda_id = %1 ORDER BY id")),
              QStringList({"50 " + n + "-ENTRADA ENTRADA 60000.00", "50 " + n + " FINANCIAMENTO 254400.00"}));
    EXPECT_EQ(linhas(daVenda("SELECT proprietario_id, documento, tipodespesa, valor FROM contapagars WHERE venda_id = %1 ORDER BY id")),
              QStringList({"1 " + n + " - ENTRADA ENTRADA 36000.00", "1 " + n + " REPASSE 152640.00", "2 " + n + " - ENTRADA ENTRADA 24000.00",
                           "2 " + n + " REPASSE 101760.00"}));
    EXPECT_EQ(linhas("SELECT p.valorparcela, p.retencaohonorario FROM contapagar_parcelas p JOIN contapagars c"
                     " ON c.id = p.contapagar_id WHERE c.proprietario_id = 2 AND c.tipodespesa = 'REPASSE' AND p.parcela = 12"),
              QStringList({"8480.00 -678.40"}));
    EXPECT_EQ(contagem(daVenda("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id IN"
                               " (SELECT id FROM contarecebers WHERE venda_id = %1)")),
              15);

    // Saved again with nothing settled: the documents are replaced, never doubled.
    ASSERT_TRUE(concluir()) << resposta().toStdString();
    EXPECT_EQ(contagem(daVenda("SELECT COUNT(*) FROM contarecebers WHERE venda_id = %1")), 2);
    EXPECT_EQ(contagem(daVenda("SELECT COUNT(*) FROM contapagars WHERE venda_id = %1")), 4);
    EXPECT_EQ(contagem(daVenda("SELECT COUNT(*) FROM contapagar_parcelas WHERE contapagar_id IN"
                               " (SELECT id FROM contapagars WHERE venda_id = %1)")),
              30);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM vendas"), 1);
}

TEST_P(VendaGravacaoTest, AFailureAtTheSecondOwnersPayoutLeavesNoRowAndTheInputAsTyped)
{
    vendaDigitar();
    falhaProvocar("contapagars", "INSERT", "NEW.proprietario_id = 2");
    EXPECT_FALSE(concluir()) << resposta().toStdString();
    // The refusal of a record sent in a batch reaches the user as the database's own.
    EXPECT_TRUE(resposta().contains(QStringLiteral("falha provocada"))) << resposta().toStdString();
    for (const char *tabela : {"vendas", "venda_compradors", "contarecebers", "contareceber_parcelas", "contapagars", "contapagar_parcelas"})
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 10").toString(), "Disponível");
    // The typed sale is still there: "Concluir" can simply be clicked again.
    EXPECT_EQ(CampoDinheiro(contexto.Venda(), QStringLiteral("ENTRADAVALOR")), *Currency::fromBrText(QStringLiteral("60.000,00")));
    EXPECT_EQ(contexto.compradores->recordCount(), 1);
}

TEST_P(VendaGravacaoTest, ASaleWithASettledInstalmentIsStoredWithoutTouchingItsDocuments)
{
    vendaDigitar();
    ASSERT_TRUE(concluir()) << resposta().toStdString();
    const qint32 id = contexto.VendaId();
    banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim', datarecto = '2024-03-10' WHERE parcela = 1 AND contareceber_id ="
                                   " (SELECT MIN(id) FROM contarecebers WHERE venda_id = %1)")
                        .arg(id));
    const QString documentos = QStringLiteral("SELECT id, valor FROM contapagars WHERE venda_id = %1 ORDER BY id").arg(id);
    const QStringList antes = linhas(documentos);
    // Posted again, the settled instalment refuses the whole save: nothing changes.
    RegistroEditar(contexto.Venda());
    contexto.Venda().setValue("ENTRADAVALOR", reais("70.000,00"));
    EXPECT_FALSE(concluir());
    EXPECT_EQ(prompts->texts().last(),
              "Não é possível apagar um contrato com recebimentos ou pagamentos 'quitados' !\r\nTodas as alterações serão desfeitas.");
    EXPECT_EQ(linhas(documentos), antes);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT entradavalor FROM vendas WHERE id = %1").arg(id)), *Currency::fromBrText(QStringLiteral("60.000,00")));

    // Known as settled (the wizard's lock), the sale is stored without its documents.
    contexto.ExisteParcelasQuitadas = true;
    RegistroEditar(contexto.Venda());
    contexto.Venda().setValue("ESCRITURAVALOR", reais("280.000,00"));
    contexto.Venda().post();
    ASSERT_TRUE(concluir()) << resposta().toStdString();
    EXPECT_EQ(prompts->texts().last(), "A venda foi gravada com sucesso.");
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT escrituravalor FROM vendas WHERE id = %1").arg(id)), *Currency::fromBrText(QStringLiteral("280.000,00")));
    EXPECT_EQ(linhas(documentos), antes);
}

INSTANTIATE_TEST_SUITE_P(Databases, VendaGravacaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
