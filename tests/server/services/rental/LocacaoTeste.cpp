/*
 * Builds the rental and the 12-month schedule that the rental tests work on. The people, property,
 * shares and rental are inserted directly; the schedule can then be produced in two ways, as JSON
 * calls to TServidorLocacao over a client connection or as plain row inserts. Both ways use the
 * document ids fixed in the class and the due dates of vencimento(), so a test can address the
 * rows by known ids. The amounts depend on each other: rent 1000 is split 60/40 into payouts of
 * 600 and 400.
 */
#include "tests/server/services/rental/LocacaoTeste.h"

#include "server/shared/ModuloFinanceiroJson.h"

namespace {

QString m(const char *metodo)
{
    return QStringLiteral("TServidorLocacao.") + QLatin1String(metodo);
}

// Fills the fields that receivables and payables have in common, so T may be either type. The
// person is given as the name of its id column plus the id, for example "PROPRIETARIO_ID" with 5.
// Callers add the revenue or expense type and replace FDocumento where the kind needs its own
// text.
template <class T>
T documento(qint32 id, const char *pessoa, qint32 cadastro, Currency valor)
{
    T d;
    d.FId = id;
    d.FCadastroIdNome = QLatin1String(pessoa);
    d.FCadastroId = cadastro;
    d.FLocacaoId = 15;
    d.FParcelamentoId = 1;
    d.FDocumento = QStringLiteral("Locação 15");
    d.FDataEmissao = QDate(2016, 1, 1);
    d.FDataCompetencia = QDate(2016, 1, 1);
    d.FValor = valor;
    return d;
}

// Due on the 15th, five days after the rent of the same number: instalment 3 falls on 15/03/2016
// and rent 3 on 10/03/2016. The beneficiary, insurance and commission lines are built here too, so
// they also carry the "Repasse" description.
TContaPagarParcela pagarParcela(qint32 documento, int parcela, Currency valor)
{
    TContaPagarParcela p;
    p.FContaPagarId = documento;
    p.FParcela = parcela;
    p.FVencimento = QDate(2016, 1, 15).addMonths(parcela - 1);
    p.FValorParcela = valor;
    p.FEventoDescricao = QStringLiteral("Repasse (%1/12)").arg(parcela);
    return p;
}

} // namespace

void LocacaoTeste::locacaoCriar(const QVariantMap &locacao)
{
    // The beneficiary's empty cpf becomes a null QVariant, so the column is written as null and
    // not as an empty text.
    for (const auto &[id, nome, cpf] : {std::tuple{5, "Ana Proprietária", "111.111.111-11"}, std::tuple{6, "Bruno Dono", "222.222.222-22"},
                                        std::tuple{8, "Carla Beneficiária", ""}})
        inserir("proprietarios", {{"id", id}, {"nomerazao", QString::fromUtf8(nome)}, {"cpfcnpj", *cpf ? QVariant(cpf) : QVariant()}});
    inserir("inquilinocompradors", {{"id", 3}, {"nomerazao", "Diego Inquilino"}});
    inserir("outros", {{"id", 9}, {"nomerazao", "Seguradora"}});
    for (int corretor : {2, 4})
        inserir("corretors", {{"id", corretor}, {"nomerazao", QStringLiteral("Corretor %1").arg(corretor)}});
    imovelCriar(7, {{"complemento", "Apto 1"}, {"valorlocacao", 1000}});
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 7}, {"proprietario_id", 5}, {"porcentagem", 60}, {"taxaadministracao", 10}});
    inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 7}, {"proprietario_id", 6}, {"porcentagem", 40}, {"taxaadministracao", 0}});
    QVariantMap linha{{"id", Locacao}, {"imovel_id", 7}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2015, 12, 20)},
                      {"valorlocacao", 1000}, {"vencto1aluguel", QDate(2016, 1, 10)}, {"vigencia", 12}, {"tipogarantia", "Fiador"},
                      {"status", "Ativo"}, {"irrfcalcularmanual", "Não"}, {"taxalocacaomulta", "Sim"}};
    // Entries of the caller replace defaults of the same key and add new columns:
    // {"garantiameses", 3} is added, while a "status" would override "Ativo".
    linha.insert(locacao);
    inserir("locacaos", linha);
}

void LocacaoTeste::cronogramaGerar(RemoteConnection &c, bool cancelar)
{
    // The calls up to the last line share this transaction, so they must all go through the same
    // connection c; the final call decides whether their rows stay.
    chamar(c, QStringLiteral("TTransacao.Iniciar"));
    auto aluguel = documento<TContaReceber>(Aluguel, "INQUILINOCOMPRADOR_ID", 3, Currency::fromUnits(12000));
    aluguel.FTipoReceita = QStringLiteral("LOCACAO");
    chamar(c, m("GerarContaReceber"), FinanceiroParaJson(aluguel));
    for (int i = 1; i <= 12; ++i) {
        TContaReceberParcela p;
        p.FContaReceberId = Aluguel;
        p.FParcela = i;
        p.FVencimento = vencimento(i);
        p.FValorParcela = Currency::fromUnits(1000);
        // Periods are whole calendar months: instalment 2 runs from 01/02/2016 to 29/02/2016.
        // Instalment 12 is left without one, so the schedule also covers a line with unset period
        // dates.
        if (i < 12) {
            p.FPeriodoInicio = QDate(2016, 1, 1).addMonths(i - 1);
            p.FPeriodoFim = p.FPeriodoInicio.addMonths(1).addDays(-1);
        }
        p.FEventoDescricao = QStringLiteral("Aluguel (%1/12)").arg(i);
        chamar(c, m("GerarContaReceberParcelas"), FinanceiroParaJson(p));
    }
    // The document total is twelve times the instalment: 7200 for owner 5 and 4800 for owner 6,
    // together the 12000 of the rent.
    for (const auto &[id, dono, valor] : {std::tuple{RepasseA, 5, 600}, std::tuple{RepasseB, 6, 400}}) {
        auto repasse = documento<TContaPagar>(id, "PROPRIETARIO_ID", dono, Currency::fromUnits(valor * 12));
        repasse.FTipoDespesa = QStringLiteral("REPASSE");
        chamar(c, m("GerarContaPagar"), FinanceiroParaJson(repasse));
        for (int i = 1; i <= 12; ++i)
            chamar(c, m("GerarContaPagarParcela"), FinanceiroParaJson(pagarParcela(id, i, Currency::fromUnits(valor))));
    }
    auto beneficiario = documento<TContaPagar>(Beneficiario, "PROPRIETARIO_ID", 8, Currency::fromUnits(1200));
    beneficiario.FDocumento = QStringLiteral(" - Repasse de beneficiário");
    beneficiario.FTipoDespesa = QStringLiteral("BENEFICIARIO");
    chamar(c, m("GerarContaPagar"), FinanceiroParaJson(beneficiario));
    // The beneficiary's document goes through the general GerarContaPagar, but its lines use a
    // method of their own and carry a difference of -2.50 each.
    for (int i = 1; i <= 12; ++i) {
        TContaPagarParcela p = pagarParcela(Beneficiario, i, Currency::fromUnits(100));
        p.FDiferenca = Currency::fromCents(-250);
        p.FDiferencaDescricao = QStringLiteral("Ajuste de beneficiário");
        chamar(c, m("BeneficiarioGerarParcela"), FinanceiroParaJson(p));
    }
    auto seguro = documento<TContaPagar>(Seguro, "OUTRO_ID", 9, Currency::fromUnits(45));
    seguro.FLocacaoEventoId = 20;
    seguro.FTipoDespesa = QStringLiteral("EVENTO");
    seguro.FDocumento = QStringLiteral("Seguro incêndio");
    chamar(c, m("SeguroIncendioGerarContaPagar"), FinanceiroParaJson(seguro));
    chamar(c, m("SeguroIncendioGerarParcela"), FinanceiroParaJson(pagarParcela(Seguro, 1, Currency::fromUnits(45))));
    auto comissao = documento<TContaPagar>(Comissao, "CORRETOR_ID", 4, Currency::fromUnits(500));
    comissao.FTipoDespesa = QStringLiteral("COMISSAO");
    chamar(c, m("ComissaoGerarContaPagar"), FinanceiroParaJson(comissao));
    chamar(c, m("ComissaoGerarContaPagarParcelas"), FinanceiroParaJson(pagarParcela(Comissao, 1, Currency::fromUnits(500))));
    chamar(c, cancelar ? QStringLiteral("TTransacao.Cancelar") : QStringLiteral("TTransacao.Finalizar"));
}

// Writes the rent and the two owner payouts only, without beneficiary, insurance or commission.
// The columns ok and repasseliberado are not set, so tests that depend on them update the rows
// afterwards.
void LocacaoTeste::cronogramaInserir()
{
    documentoCriar("contarecebers", Aluguel, {{"locacao_id", Locacao}, {"inquilinocomprador_id", 3}, {"tiporeceita", "LOCACAO"}});
    documentoCriar("contapagars", RepasseA, {{"locacao_id", Locacao}, {"proprietario_id", 5}, {"tipodespesa", "REPASSE"}});
    documentoCriar("contapagars", RepasseB, {{"locacao_id", Locacao}, {"proprietario_id", 6}, {"tipodespesa", "REPASSE"}});
    // Both payouts share one table, and the offsets 200 and 300 keep their ids apart (201 to 212
    // and 301 to 312). Tests pick ids outside these ranges for rows of their own.
    for (int i = 1; i <= 12; ++i) {
        parcelaCriar("contareceber_parcelas", 100 + i, Aluguel, {{"parcela", i}, {"valorparcela", 1000}, {"vencimento", vencimento(i)}});
        parcelaCriar("contapagar_parcelas", 200 + i, RepasseA, {{"parcela", i}, {"valorparcela", 600}, {"vencimento", vencimento(i).addDays(5)}});
        parcelaCriar("contapagar_parcelas", 300 + i, RepasseB, {{"parcela", i}, {"valorparcela", 400}, {"vencimento", vencimento(i).addDays(5)}});
    }
}
