// Withholding income tax on rents: the brackets, an owner's base, the yearly posting and the tables.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/IR.h"
#include "client/finance/receber/ImpostoRendaTabela.h"
#include "platform/core/Errors.h"
#include "ui_ImpostoRendaTabela.h"

namespace {

class ImpostoRendaTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        banco().execute("UPDATE inquilinocompradors SET tfj = 'J' WHERE id = 3");
        tabelaImpostoCriar();
    }
    // Only instalment 3 (rent 10.000,00) open; the fee lines of both owners at 10 %.
    void aluguelDezMil()
    {
        banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE contareceber_id = 40 AND parcela <> 3");
        banco().execute("UPDATE contareceber_parcelas SET valorparcela = 10000 WHERE id = 103");
        taxaAdministracaoCriar(90, 5, -600);
        taxaAdministracaoCriar(91, 6, -400);
    }
    // The event-18 lines of instalment 3: the owner's payable and the tenant's receivable lines.
    Currency impostoProprietario(qint32 proprietario)
    {
        return dinheiro(QStringLiteral("SELECT SUM(p.valorparcela) FROM contapagar_parcelas p INNER JOIN contapagars c ON c.id = p.contapagar_id"
                                       " WHERE c.locacao_evento_id = 18 AND c.proprietario_id = %1 AND p.parcela = 3")
                            .arg(proprietario));
    }
    qint64 linhasImposto(const char *tabela)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM %1_parcelas p INNER JOIN %1s c ON c.id = p.%1_id WHERE c.locacao_evento_id = 18")
                          .arg(QLatin1String(tabela)));
    }
    void anual()
    {
        TIR ir(*sm, *modulos);
        ir.Atualizar(ir, Hoje, modulos->DMF().dataSet("cdsImpostoRendaAtualizar"));
    }
};

TEST_P(ImpostoRendaTest, TheBracketOfTheBase)
{
    TIR ir(*sm, *modulos);
    struct Caso {
        double base;
        double imposto;
    };
    for (const Caso &c : {Caso{2000.20, 7.22}, {2826.65, 69.20}, {1903.98, 0}, {1903.99, 0}, {2500, 44.70}, {100000, 26630.64}})
        EXPECT_EQ(ir.Calcular(reais(c.base), QDate(2016, 3, 10)), reais(c.imposto)) << c.base;
    EXPECT_EQ(ir.Calcular(reais(10000), QDate(2017, 1, 10)), Currency()) << "no table valid then";

    // The editor's brackets not saved yet do not count.
    ClientDataSet &faixas = modulos->DMC().dataSet("cdsImpostoRendaTabelaDet");
    faixas.setParam("IMPOSTORENDATABELA_ID", 7);
    faixas.open();
    ASSERT_TRUE(faixas.locate("ID", {72}));
    faixas.edit();
    faixas.setValue("ALIQUOTA", 50);
    faixas.post();
    EXPECT_EQ(ir.Calcular(reais(2000.20), QDate(2016, 3, 10)), reais(7.22));
}

TEST_P(ImpostoRendaTest, AnOwnersBaseWithAndWithoutHisFee)
{
    aluguelDezMil();
    struct Caso {
        const char *adm;
        double donoA, donoB;
    };
    for (const Caso &c : {Caso{"Sim", -615.64, -185.20}, Caso{"Não", -780.64, -263.87}}) {
        banco().execute("DELETE FROM contareceber_parcelas WHERE contareceber_id IN (SELECT id FROM contarecebers WHERE locacao_evento_id = 18)");
        banco().execute("DELETE FROM contapagar_parcelas WHERE contapagar_id IN (SELECT id FROM contapagars WHERE locacao_evento_id = 18)");
        banco().execute("UPDATE locacaos SET irrfcalcularadm = :a WHERE id = 15", {{"a", QString::fromUtf8(c.adm)}});
        anual();
        EXPECT_EQ(impostoProprietario(5), reais(c.donoA)) << c.adm;
        EXPECT_EQ(impostoProprietario(6), reais(c.donoB)) << c.adm;
        EXPECT_EQ(dinheiro("SELECT SUM(p.valorparcela) FROM contareceber_parcelas p INNER JOIN contarecebers c ON c.id = p.contareceber_id"
                           " WHERE c.locacao_evento_id = 18 AND c.inquilinocomprador_id = 3"),
                  reais(c.donoA + c.donoB))
            << "the tenant is credited both";
    }
    anual();
    EXPECT_EQ(linhasImposto("contapagar"), 2) << "posted once: the update leaves out what it posted";
    EXPECT_EQ(linhasImposto("contareceber"), 2);
}

TEST_P(ImpostoRendaTest, OnlyACompanyTenantWithholdsFromAPersonOwner)
{
    aluguelDezMil();
    struct Caso {
        const char *inquilino, *proprietario;
        qint64 linhas;
    };
    for (const Caso &c : {Caso{"F", "F", 0}, Caso{"J", "J", 0}, Caso{"J", "F", 2}}) {
        banco().execute("UPDATE inquilinocompradors SET tfj = :t", {{"t", c.inquilino}});
        banco().execute("UPDATE proprietarios SET tfj = :t", {{"t", c.proprietario}});
        anual();
        EXPECT_EQ(linhasImposto("contapagar"), c.linhas) << c.inquilino << c.proprietario;
    }
}

TEST_P(ImpostoRendaTest, AFailingOwnerLineLeavesNoTenantLine)
{
    aluguelDezMil();
    falhaProvocar("contapagar_parcelas", "INSERT");
    EXPECT_THROW(anual(), SilentAbort);
    EXPECT_EQ(linhasImposto("contareceber"), 0);
    EXPECT_EQ(linhasImposto("contapagar"), 0);
}

TEST_P(ImpostoRendaTest, ATableSavedPostsTheYearsItCovers)
{
    banco().execute("DELETE FROM impostorendatabela_aliquotas");
    banco().execute("DELETE FROM impostorendatabelas");
    // A rent due in December 2015 and the schedule of 2016.
    parcelaCriar("contareceber_parcelas", 100, Aluguel, {{"parcela", 0}, {"valorparcela", 10000}, {"vencimento", QDate(2015, 12, 10)}});
    banco().execute("UPDATE contareceber_parcelas SET valorparcela = 10000 WHERE id = 103");
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE contareceber_id = 40 AND parcela NOT IN (0, 3)");
    TfrmImpostoRenda tabela(*sm, *modulos);
    tabela.show();
    QApplication::processEvents();
    tabela.Novo();
    ClientDataSet &tabelas = modulos->DMC().dataSet("cdsImpostoRendaTabela");
    tabelas.setValue("ANOCALENDARIO", 2016);
    tabelas.setValue("ANOEXERCICIO", 2017);
    tabelas.setValue("VALIDODE", QDate(2015, 12, 1));
    tabelas.setValue("VALIDOATE", QDate(2016, 11, 30));
    tabelas.post();
    EXPECT_THROW(tabela.IncluirBase(), SilentAbort) << "a bracket needs a saved table";
    prompts->enqueue(PromptButton::Yes);
    tabela.Gravar();
    tabela.IncluirBase();
    ClientDataSet &faixas = modulos->DMC().dataSet("cdsImpostoRendaTabelaDet");
    faixas.setValue("BASEVALORDE", 0);
    faixas.setValue("BASEVALORATE", 999999);
    faixas.setValue("ALIQUOTA", 10);
    faixas.setValue("DEDUZIR", 0);
    faixas.post();
    const qsizetype antes = prompts->texts().size();
    prompts->enqueue(PromptButton::Yes);
    tabela.Gravar();
    EXPECT_EQ(textosDesde(antes).count(u"Atenção! O Imposto de Renda será atualizado para as parcelas.\r\nPor favor, aguarde o termino para continuar..."), 2)
        << "2015 and 2016";
    EXPECT_EQ(dinheiro("SELECT SUM(p.valorparcela) FROM contapagar_parcelas p INNER JOIN contapagars c ON c.id = p.contapagar_id"
                       " WHERE c.locacao_evento_id = 18 AND p.parcela = 0"),
              reais(-600 - 400))
        << "December 2015: 10 % of each share";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagar_parcelas p INNER JOIN contapagars c ON c.id = p.contapagar_id"
                     " WHERE c.locacao_evento_id = 18 AND p.parcela = 3"),
              2);

    // The system's own tables stay.
    banco().execute("INSERT INTO impostorendatabelas (id, anocalendario) VALUES (3, 2010)");
    modulos->DMC().dataSet("cdsImpostoRendaTabela").refresh();
    ASSERT_TRUE(tabelas.locate("ID", {3}));
    prompts->enqueue(PromptButton::Yes);
    EXPECT_THROW(tabela.Excluir(), SilentAbort);
    EXPECT_EQ(prompts->texts().last(), u"Não é possível excluir esta tabela do IR.\r\nEsta tabela é padrão do sistema.");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM impostorendatabelas WHERE id = 3"), 1);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ImpostoRendaTest);

} // namespace
