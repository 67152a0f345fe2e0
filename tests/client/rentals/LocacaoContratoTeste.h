/*
 * Sets up the database state and the half-finished contract that the rental save tests start from.
 * SetUp writes the agency's rows straight into the test database, and contratoPreencher then loads
 * property 7 into the client's datasets and fills in the contract. Those datasets are reached
 * through modulos, so a LocacaoGravacao built on the same modulos afterwards finds what was filled
 * in here. The golden amounts in the tests follow from these figures, so changing one here changes
 * the expected rows there.
 */
#pragma once

#include "client/rentals/LocacaoCarga.h"
#include "client/rentals/LocacaoGravacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"

#include <QDate>

// A desktop session on a real server with an agency ready to rent property 7 (code 7, 1.000,00 a
// month): owners 61 "Ana Proprietária" (60 %, fee 10 %) and 62 "Bruno Dono" (40 %, fee 10 %), both
// individuals; tenant 40, a company; beneficiary 63; insurer 70; broker 80, the property's acquirer
// (50 %); broker 81; the settings' plan 3, department 4 and commission plan 5.
class LocacaoContratoTeste : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip raised in the base SetUp only returns from that method, so it is checked again
        // before any row is inserted.
        if (IsSkipped())
            return;
        agenciaPreparar();
    }

    // Rows that others point to go first: owners and brokers before property 7, and the property
    // before its shares and its broker row.
    void agenciaPreparar()
    {
        inserir("proprietarios", {{"id", 61}, {"codigo", 61}, {"nomerazao", "Ana Proprietária"}, {"cpfcnpj", "111.111.111-11"}, {"tfj", "F"}, {"repasse", 5}, {"taxa1aluguel", 0}, {"taxalocacao", 10}});
        inserir("proprietarios", {{"id", 62}, {"codigo", 62}, {"nomerazao", "Bruno Dono"}, {"cpfcnpj", "222.222.222-22"}, {"tfj", "F"}, {"repasse", 5}, {"taxa1aluguel", 0}, {"taxalocacao", 10}});
        inserir("proprietarios", {{"id", 63}, {"codigo", 63}, {"nomerazao", "Joana Prado"}, {"tfj", "F"}});
        inserir("inquilinocompradors", {{"id", 40}, {"codigo", 40}, {"nomerazao", "Alfa Comércio Ltda"}, {"tfj", "J"}});
        inserir("outros", {{"id", 70}, {"nomerazao", "Seguradora Sul"}});
        inserir("corretors", {{"id", 80}, {"nomerazao", "Carlos Captador"}, {"comissaocaptacao", 50}, {"inativo", "Não"}});
        inserir("corretors", {{"id", 81}, {"nomerazao", "Dora Corretora"}, {"inativo", "Não"}});
        inserir("boleto_configuracaos", {{"id", 1}, {"apelido", "Bradesco Centro"}});
        inserir("indicereajustes", {{"id", 1}, {"nome", "IGP-M"}, {"nomeabreviado", "IGP-M"}, {"institutopublicador", "FGV"}});
        // A save turns this status into "Alugado"; after a failed save the tests expect to find
        // "Disponível" still here.
        imovelCriar(7, {{"valorlocacao", 1000}, {"status", "Disponível"}, {"locacao", "Sim"}, {"inativo", "Não"}});
        // The fee in money agrees with the percentages: 60 % of 1.000,00 is 600,00, and 10 % of
        // that is 60,00. The two shares add up to 100 %.
        inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 7}, {"proprietario_id", 61}, {"porcentagem", 60}, {"taxaadministracao", 10},
                                     {"taxaadministracaovalor", 60}});
        inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 7}, {"proprietario_id", 62}, {"porcentagem", 40}, {"taxaadministracao", 10},
                                     {"taxaadministracaovalor", 40}});
        inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 7}, {"corretor_id", 80}, {"colaboradortipo", "Captador"}});
        // Changes the settings row that already exists with id 1. The tariff of 3,50 on 13 rent
        // lines gives the 45,50 the tests expect.
        banco().execute(QStringLiteral(
            "UPDATE parametrizacaos SET locacao_planoconta_id = 3, locacao_departamento_id = 4, locacao_comissao_planoconta_id = 5, "
            "locacao_indicereajuste_id = 1, locacaoreajusteapos = 12, vigencia = 12, tarifabancaria = 3.5, taxa1aluguelparcelada = 1, "
            "locacaodiasconcedido = 0, locacaomulta = 10, locacaojuros = 0.033 WHERE id = 1"));
    }

    // Property 7 loaded and the contract filled as the wizard's pages would: 12 months from
    // 10/01/2016 (first due 20/01), administered, a deposit of 3.000,00 in 3 that pays the last
    // rents, a bonus of 10 % for 3 months passed on, tenant 40, beneficiary 63 with 25 %, a fire
    // insurance of 600,00 in 6, the acquirer's proposed commission and a broker's 900,00 in 3.
    void contratoPreencher()
    {
        LocacaoCarga carga(*sm, *modulos);
        ASSERT_TRUE(carga.ImovelPorCodigo(7)) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
        ClientDataSet &l = carga.ds.locacao;
        l.edit();
        // Twelve months starting on 10/01 with rents due on the 20th make 13 lines: 11 days first
        // (366,67) and a closing 633,33. The deposit must be a whole number of rents, here three
        // of 1.000,00.
        const QVariantMap valores{{"DATACONTRATO", QDate(2016, 1, 10)},
                                  {"DATAVIGORAR", QDate(2016, 1, 10)},
                                  {"VENCTO1ALUGUEL", QDate(2016, 1, 20)},
                                  {"VIGENCIA", 12},
                                  {"MODOREPASSELOCACAO", "Locação administrada pela imobiliária"},
                                  {"TIPOGARANTIA", "Depósito"},
                                  {"DESTINODEPOSITO", "Repassar e reter honorários de administração"},
                                  {"VALORDEPOSITO", QVariant::fromValue(Currency::fromUnits(3000))},
                                  {"PARCELAMENTODEPOSITO", 3},
                                  {"DESCONTO", 10.0},
                                  {"DESCONTOVALIDADE", 3},
                                  {"TAXA1ALUGUELPERSONALIZADA", "Sim"},
                                  {"TAXA1ALUGUEL", 0.0},
                                  {"IRRFCALCULARMANUAL", "Não"},
                                  {"IRRFCALCULARADM", "Sim"},
                                  {"REPASSEDATAFIXA", "Não"},
                                  {"ALUGUELULTIMODIA", "Não"},
                                  {"MODORECEBIMENTO", "CORRESPONDENCIA"}};
        // A QVariantMap iterates in key order, so the fields are set alphabetically and not in the
        // order listed above.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            l.setValue(it.key(), it.value());
        l.post();

        linhaNova(carga.ds.inquilinos, "locacao_inquilinos", {{"INQUILINOCOMPRADOR_ID", 40}});
        linhaNova(carga.ds.beneficiarios, "locacao_beneficiarios", {{"PROPRIETARIO_ID", 63}, {"PORCENTAGEM", 25.0}});
        linhaNova(carga.ds.seguros, "locacao_seguros",
                  {{"OUTRO_ID", 70}, {"TIPO", "Incêndio"}, {"NUMEROAPOLICE", "AP-77"}, {"VIGENCIADE", QDate(2016, 1, 10)},
                   {"VIGENCIAATE", QDate(2017, 1, 9)}, {"VALORSEGURADO", QVariant::fromValue(Currency::fromUnits(150000))},
                   {"VALORSEGURO", QVariant::fromValue(Currency::fromUnits(600))}, {"PARCELA", 1}, {"PARCELAQUANTIDADE", 6}});
        // The amounts are typed, not calculated, and must agree: 90 % of 1.000,00 is 900,00, in
        // three of 300,00. This row joins the acquirer's, which the load already proposed.
        linhaNova(carga.ds.comissoes, "locacao_comissaos",
                  {{"CORRETOR_ID", 81}, {"COLABORADORTIPO", "Corretor"}, {"VALOR", QVariant::fromValue(Currency::fromUnits(900))},
                   {"PORCENTAGEM", 90.0}, {"PARCELAQUANTIDADE", 3}, {"PARCELAVALOR", QVariant::fromValue(Currency::fromUnits(300))},
                   {"PARCELA1VENCIMENTO", QDate(2016, 1, 15)}});
    }

    // Adds one posted row that stays a pending change until the save. No contract id is given,
    // because a new contract has none yet.
    void linhaNova(ClientDataSet &ds, const char *tabela, const QVariantMap &valores)
    {
        ds.append();
        // The id is drawn for the named table, so tabela must match the dataset passed in.
        ds.setValue(QStringLiteral("ID"), qint32(sm->Utils().ObterId(QString::fromLatin1(tabela))));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            ds.setValue(it.key(), it.value());
        ds.post();
    }

    // Five days before the contract starts; the acquirer's commission is expected to fall due on
    // this same date.
    FixedClock relogio{QDate(2016, 1, 5)};
};
