/*
 * Sets up in code what a receivable or payable screen would give its controller, so that tests can
 * settle instalments without a window. The TelaContas constructor opens the server's data sets
 * over one connection, fills two more in memory and hands them all to crp; marcar then ticks rows
 * that a later crp call sends. The fixture's SetUp and TearDown put the scripted prompts in place
 * around the server's lifetime.
 */
#include "tests/client/finance/FinanceiroClienteTeste.h"

namespace {

// Returns the data set so that a call such as open can follow on the same line.
ClientDataSet &ligar(ClientDataSet &ds, ProviderConnection &conexao, const char *provedor)
{
    ds.setProvider(&conexao, QLatin1String(provedor));
    return ds;
}

} // namespace

TelaContas::TelaContas(RemoteConnection &conexao, bool pagar_, qint32 documento)
    : dmf(conexao, QStringLiteral("TDMF")), crp(conexao), pagar(pagar_)
{
    ligar(doc, dmf, pagar ? "dspCtaPagar" : "dspCtaReceber");
    // The same person in all six roles, so the document is found whichever of them the query
    // matches.
    for (const char *chave : {"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id", "proprietario_id"})
        doc.setParam(QLatin1String(chave), 7);
    doc.open();
    doc.locate(QStringLiteral("ID"), {documento});
    ligar(det, dmf, pagar ? "MdspCtaPagarDet" : "MdspCtaReceberDet");
    det.setParam(pagar ? QStringLiteral("CONTAPAGAR_ID") : QStringLiteral("CONTARECEBER_ID"), documento);
    det.open();
    ligar(contas, dmf, "dspContaParaBaixa").open();
    // The screen's bank entries: an account and a period of its own; a settlement only inserts.
    ligar(lancamentos, dmf, "dspCtaCorrenteDet");
    lancamentos.setParam(QStringLiteral("CONTACORRENTE_ID"), 0);
    lancamentos.setParam(QStringLiteral("DATAINICIAL"), QDate(1900, 1, 1));
    lancamentos.setParam(QStringLiteral("DATAFINAL"), QDate(1900, 1, 1));

    cadastro.addField(ClientField::data(QStringLiteral("PROPRIETARIO_ID"), FieldType::Integer));
    cadastro.addField(ClientField::data(QStringLiteral("NOMERAZAO"), FieldType::String, 50));
    cadastro.createDataSet();
    cadastro.append();
    cadastro.setValue(QStringLiteral("PROPRIETARIO_ID"), 7);
    cadastro.setValue(QStringLiteral("NOMERAZAO"), QStringLiteral("Ana Maria Souza Lima"));
    cadastro.post();

    configuracoes.addField(ClientField::data(QStringLiteral("ESTORNARLIMPARCAMPO"), FieldType::String, 3));
    configuracoes.createDataSet();
    configuracoes.append();
    // The default keeps the settlement columns on a reversal; a test that wants them cleared edits
    // this row.
    configuracoes.setValue(QStringLiteral("ESTORNARLIMPARCAMPO"), QStringLiteral("Não"));
    configuracoes.post();

    crp.Tela = pagar ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber");
    crp.TabelaLancamento = pagar ? QStringLiteral("contapagars") : QStringLiteral("contarecebers");
    crp.TabelaLancamentoDet = pagar ? QStringLiteral("contapagar_parcelas") : QStringLiteral("contareceber_parcelas");
    // The fields that add up to the entry's amount: 200 with a MULTA of 5 is posted as 205. The
    // payable and receivable lists differ in their last items.
    crp.FieldsBaixaParcela = pagar ? QStringList{"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "CPMF",
                                                 "DESPESAOUTRA", "RETENCAOHONORARIO"}
                                   : QStringList{"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA",
                                                 "DESPESAOUTRA", "TARIFABANCARIA"};
    // The controller is given the addresses of this object's own members, so a TelaContas must
    // stay where it was built.
    crp.DataSetLancamento = &doc;
    crp.DataSetLancamentoDet = &det;
    crp.DataSetContaDet = &lancamentos;
    crp.DataSetContaBaixa = &contas;
    crp.DataSetCadastro = &cadastro;
    crp.DataSetTrataErro = &doc;
    crp.DataSetConfiguracoes = &configuracoes;
}

// Posts to the data set only; nothing reaches the server until the controller runs.
void TelaContas::marcar(int parcela, const QDate &data, qint32 conta, const QString &operacao, const QString &documento)
{
    if (!irPara(parcela))
        throw std::logic_error("no such instalment");
    det.edit();
    det.setValue(QStringLiteral("OK"), QStringLiteral("Sim"));
    det.setValue(pagar ? QStringLiteral("DATAPAGTO") : QStringLiteral("DATARECTO"), data);
    det.setValue(QStringLiteral("CONTACORRENTE_ID"), conta);
    det.setValue(QStringLiteral("OPERACAO"), operacao);
    det.setValue(QStringLiteral("DOCUMENTOPARCELA"), documento);
    det.post();
}

void FinanceiroClienteTeste::SetUp()
{
    ServidorFinanceiroTeste::SetUp();
    // Comes after the base set-up, and TearDown lets go of the prompts before the base is taken
    // down.
    m_prompts = std::make_unique<ScopedPrompts>(m_respostas);
}

void FinanceiroClienteTeste::TearDown()
{
    m_prompts.reset();
    ServidorFinanceiroTeste::TearDown();
}
