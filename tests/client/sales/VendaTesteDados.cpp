/*
 * Gives tests of the sale rules a complete sale in memory, with no server or database behind it.
 * The constructor declares the columns of the datasets, fills the settings row, one price index
 * and the sale, and then hands the datasets' addresses to the context that the payment, custom
 * table and commission rules work on. Tests change the sale through definir, enter custom tables
 * through tabela and add brokers through broker, then read amounts back with dinheiro. The fields
 * that refusals put the focus on are collected in focados.
 */
#include "tests/client/sales/VendaTesteDados.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "platform/core/Errors.h"

namespace {

// Fields have to be added before createDataSet, after which rows can be appended. Text columns are
// 100 characters wide; the other types get size 0.
void campos(ClientDataSet &ds, std::initializer_list<std::pair<const char *, FieldType>> lista)
{
    for (const auto &[nome, tipo] : lista)
        ds.addField(ClientField::data(QString::fromLatin1(nome), tipo, tipo == FieldType::String ? 100 : 0));
    ds.createDataSet();
}

constexpr FieldType I = FieldType::Integer, C = FieldType::Currency, F = FieldType::Float, D = FieldType::Date, S = FieldType::String;

} // namespace

Currency Reais(const char *texto)
{
    // The text has to parse as a Brazilian amount, as "3,50" does, because the result is
    // dereferenced directly.
    return *Currency::fromBrText(QString::fromUtf8(texto));
}

// GoogleTest calls this to print a Currency in a failed comparison. Four decimals keep amounts
// that differ by less than a cent, such as 10,0012 and 10,0049, apart in the message.
void PrintTo(const Currency &valor, std::ostream *saida)
{
    *saida << valor.toBrText(4).toStdString();
}

// The rule objects are members with initialisers, so they are already built when this body runs,
// over a context that gets its datasets only further down.
VendaTeste::VendaTeste()
{
    // The declared type matters beyond storage: definir turns text into money only for the columns
    // marked C here.
    campos(venda, {{"ID", I}, {"IMOVEL_ID", I}, {"CONTRATONUMERO", I}, {"STATUS", S}, {"DATACONTRATO", D}, {"VALORVENDA", C}, {"VALORIMOVEL", C},
                   {"ENTRADAVALOR", C}, {"ENTRADAPARCELADO", I}, {"ENTRADAVENCTO1PARCELA", D}, {"SALDOPAGAR", C}, {"FINANCIAMENTOTAXAJUROS", F},
                   {"FINANCIAMENTOPARCELADO", I}, {"FINANCIAMENTOVENCTO1PARCELA", D}, {"FINANCIAMENTOVALOR", C}, {"FINANCIAMENTOVALORTOTAL", C},
                   {"FINANCIAMENTOTAXAVENDA", F}, {"FINANCIAMENTOVALORREAJUSTADO", C}, {"MULTA", F}, {"MULTAAPOS", I}, {"JUROS", F},
                   {"JUROSAPOS", I}, {"HONORARIO", F}, {"HONORARIOAPOS", I}, {"INDICEREAJUSTE_ID", I}, {"REAJUSTEAPOS", I},
                   {"REAJUSTEPROXIMO", D}, {"REAJUSTEAPOSPROXIMO", I}, {"DATACONTRATOFINAL", D}, {"PRICEAPLICADA", S}, {"PRICEAPOS", D},
                   {"MODOFINANCIAMENTO", S}, {"MODOREPASSEVENDA", S}, {"TAXAVENDA", F}, {"VALORCOMISSAOVENDA", C}, {"DESPESA", C},
                   {"COMISSAOVENDALIQUIDA", C}, {"TARIFABANCARIA", C}});
    campos(parcelamentos, {{"ID", I}, {"VENDA_ID", I}, {"INDICEREAJUSTE_ID", I}, {"NOMETABELA", S}, {"VENCTO1PARCELA", D},
                           {"QUANTIDADEPARCELA", I}, {"VALORFINANCIADO", C}, {"VALORPARCELA", C}, {"TAXAJUROS", F}, {"VALORTOTALFINANCIADO", C},
                           {"BASECALCULOTAXA", S}, {"INTERVALOPARCELA", I}, {"VALORPARCELAREAJUSTADO", C}, {"REAJUSTEPROXIMO", D},
                           {"REAJUSTEAPOSPROXIMO", I}});
    campos(comissoes, {{"ID", I}, {"VENDA_ID", I}, {"CORRETOR_ID", I}, {"VALOR", C}, {"PORCENTAGEM", F}, {"PARCELAQUANTIDADE", I},
                       {"PARCELAVALOR", C}, {"PARCELA1VENCIMENTO", D}, {"COLABORADORTIPO", S}});
    campos(compradores, {{"ID", I}, {"VENDA_ID", I}, {"INQUILINOCOMPRADOR_ID", I}});
    campos(proprietarios, {{"PROPRIETARIO_ID", I}, {"PORCENTAGEM", F}, {"TAXAVENDA", F}});
    campos(configuracoes, {{"TARIFABANCARIA", C}, {"VENDATAXAJUROS", F}, {"VENDA_INDICEREAJUSTE_ID", I}, {"VENDAREAJUSTEAPOS", I},
                           {"VENDAMULTA", F}, {"VENDAMULTAAPOS", I}, {"VENDAJUROS", F}, {"VENDAJUROSAPOS", I}, {"VENDAHONORARIO", F},
                           {"VENDAHONORARIOAPOS", I}, {"VENDA_PLANOCONTA_ID", I}, {"VENDA_DEPARTAMENTO_ID", I},
                           {"VENDA_COMISSAO_PLANOCONTA_ID", I}});
    campos(corretores, {{"ID", I}, {"NOMERAZAO", S}, {"COMISSAOVENDA", F}, {"COMISSAOCAPTACAO", F}, {"COMISSAOINDICACAO", F}});
    campos(planos, {{"ID", I}, {"DESCRICAO", S}, {"INDICEREAJUSTE_ID", I}, {"NUMEROPARCELA", I}, {"INTERVALO", I}, {"VENDABASECALCULOTAXA", S},
                    {"VENDATAXAJUROS", F}});
    campos(indices, {{"ID", I}, {"NOMEABREVIADO", S}, {"DIAPUBLICACAO", I}});

    configuracoes.append();
    // Money goes in as a Currency variant, the other settings as plain numbers. The index id 2
    // must stay equal to the ID of the row added to indices below, or the sale's default index
    // would point at nothing.
    for (const auto &[campo, valor] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"TARIFABANCARIA", QVariant::fromValue(Reais("3,50"))}, {"VENDATAXAJUROS", 0.8}, {"VENDA_INDICEREAJUSTE_ID", 2},
             {"VENDAREAJUSTEAPOS", 12}, {"VENDAMULTA", 2.0}, {"VENDAMULTAAPOS", 5}, {"VENDAJUROS", 0.033}, {"VENDAJUROSAPOS", 1},
             {"VENDAHONORARIO", 10.0}, {"VENDAHONORARIOAPOS", 30}, {"VENDA_PLANOCONTA_ID", 7}, {"VENDA_DEPARTAMENTO_ID", 3},
             {"VENDA_COMISSAO_PLANOCONTA_ID", 8}})
        configuracoes.setValue(QString::fromLatin1(campo), valor);
    configuracoes.post();
    indices.append();
    indices.setValue("ID", 2);
    indices.setValue("NOMEABREVIADO", "IGP-M");
    indices.setValue("DIAPUBLICACAO", 20);
    indices.post();

    // The sale starts with two modes and a contract date; ID, the amounts and the other fields
    // stay null until a test sets them. It is posted here because definir reopens it for editing
    // each time.
    venda.append();
    venda.setValue("MODOFINANCIAMENTO", "(Nenhum)");
    venda.setValue("MODOREPASSEVENDA", "Imóvel próprio, não repassar");
    venda.setValue("DATACONTRATO", QDate(2024, 1, 10));
    venda.post();

    // The context keeps addresses of this object's members, and the lambdas below capture this, so
    // a VendaTeste must stay where it was constructed for as long as the rules are used.
    contexto.venda = &venda;
    contexto.parcelamentos = &parcelamentos;
    contexto.comissoes = &comissoes;
    contexto.compradores = &compradores;
    contexto.proprietarios = &proprietarios;
    contexto.configuracoes = &configuracoes;
    contexto.corretores = &corretores;
    contexto.planos = &planos;
    contexto.indices = &indices;
    // The tables of a sale not stored are the ones in memory: reopening them keeps them.
    contexto.Reabrir = [](ClientDataSet &, const QString &, const QVariant &) {};
    // The table name is ignored, so new rows of different tables share one sequence. The counter
    // starts at 500 and is raised first, which makes the first id 501.
    contexto.ObterId = [this](const QString &) { return ++proximoId; };
    contexto.Focar = [this](const QString &campo) { focados.append(campo); };
}

// Edits and posts the sale in one go, so it is back in browse state afterwards. QVariantMap
// iterates in key order, so the order in which a test writes the fields has no effect.
void VendaTeste::definir(const QVariantMap &valores)
{
    RegistroEditar(venda);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QVariant &v = it.value();
        // Both conditions are needed: "300.000,00" for VALORVENDA is parsed to 300000, while text
        // for a String column such as MODOFINANCIAMENTO, or a value that is already a Currency, is
        // stored as given.
        if (v.metaType().id() == QMetaType::QString && venda.fieldByName(it.key()).def.type == FieldType::Currency)
            venda.setValue(it.key(), QVariant::fromValue(*Currency::fromBrText(v.toString())));
        else
            venda.setValue(it.key(), v);
    }
    venda.post();
}

Currency VendaTeste::dinheiro(const QString &campo) const
{
    return CampoDinheiro(venda, campo);
}

// Replays what a user does on the form: a new row, the base and its effects, the amounts, leaving
// the financed value, then OK. The base is applied before the other values are typed, so what is
// typed afterwards is what stays.
bool VendaTeste::tabela(const QString &nome, const char *valor, int quantidade, const QString &base, double taxa, const QDate &vencimento,
                        int intervalo)
{
    try {
        tabelas.Incluir();
        parcelamentos.setValue("NOMETABELA", nome);
        parcelamentos.setValue("BASECALCULOTAXA", base);
        tabelas.BaseAplicar();
        parcelamentos.setValue("VALORFINANCIADO", QVariant::fromValue(Reais(valor)));
        parcelamentos.setValue("QUANTIDADEPARCELA", quantidade);
        parcelamentos.setValue("TAXAJUROS", taxa);
        // For the SAC base the interval argument is not used; the row keeps what it already holds
        // in that column.
        if (base != QLatin1String("SAC (Saldo Devedor)"))
            parcelamentos.setValue("INTERVALOPARCELA", intervalo);
        parcelamentos.setValue("VENCTO1PARCELA", vencimento);
        tabelas.ValorFinanciadoSair();
        return tabelas.Confirmar() == TabelasPersonalizadas::Resultado::Gravada;
    } catch (const SilentAbort &) {
        // A refusal can come before a row was opened or while one is being edited. Only an open
        // row is cancelled, so that the next call starts from browse state.
        if (parcelamentos.state() != ClientDataSet::State::Browse)
            tabelas.Cancelar();
        return false;
    }
}

// The three rates are percentages. The row goes only into the list of brokers; it gives the sale
// no commission by itself.
void VendaTeste::broker(qint32 id, const QString &nome, double vendaPadrao, double captacao, double indicacao)
{
    corretores.append();
    corretores.setValue("ID", id);
    corretores.setValue("NOMERAZAO", nome);
    corretores.setValue("COMISSAOVENDA", vendaPadrao);
    corretores.setValue("COMISSAOCAPTACAO", captacao);
    corretores.setValue("COMISSAOINDICACAO", indicacao);
    corretores.post();
}
