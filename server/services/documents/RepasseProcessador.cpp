/*
 * Builds the payout statement rows of one session and stores them in the repasses table. Preparar
 * reads the JSON parameters, runs the selection and keeps its rows, dates and connection
 * parameters in members; Processar then hands Executar to the job runner, which works from those
 * members, so Preparar has to come first. Executar passes each selected row to a RepasseJob, which
 * gathers contract, owner, bank accounts, text lines and tax into a map keyed by column name.
 * Nothing is inserted until all the maps are built, and the computed taxes are saved together with
 * them. The order of the selection matters, because an owner's opening balance is attached where
 * the owner changes.
 */
#include "server/services/documents/RepasseProcessador.h"

#include "common/Endereco.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/DMDR.h"
#include "server/services/documents/RepasseLinhas.h"
#include "server/services/documents/RepasseSelecao.h"
#include "server/services/documents/TServidorRelatorio.h"

namespace {

// An invalid date becomes an empty QVariant, so the column receives no value instead of a
// meaningless date.
QVariant Data(const QDate &data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

QVariant Dinheiro(const Currency &valor)
{
    return QVariant::fromValue(valor);
}

QString Rua(const LinhaConsulta &l, const QString &prefixo = {})
{
    return EnderecoMontar(l.CamposTexto(), prefixo, 3, 1);
}

QString CepBairroCidadeUf(const LinhaConsulta &l, const QString &prefixo = {})
{
    return EnderecoMontar(l.CamposTexto(), prefixo, 7, 4);
}

// An empty result becomes a default row instead of an access to a missing first element. Where
// absence matters, the callers ask Existe().
LinhaConsulta Primeira(const LinhasConsulta &linhas)
{
    return linhas.empty() ? LinhaConsulta() : linhas.front();
}

// One job's work on its own connection: the statement row of each selected instalment.
class RepasseJob {
public:
    // Loads once what all the rows share: the settings row, the tax rate, the reference switch and
    // the company's address. The connection is kept by reference and used by every query of the
    // job, so it must outlive this object.
    RepasseJob(Connection &c, const QString &sessao, bool agrupado, const QDate &dataInicial, const QDate &dataFinal)
        : c(c), sessao(sessao), agrupado(agrupado), dataInicial(dataInicial), dataFinal(dataFinal)
    {
        dmr.SQLConectarBancoDados(c);
        // Only the settings row with the lowest id counts; further rows are ignored.
        configuracoes = Primeira(LinhasLer(c, QStringLiteral("SELECT * FROM parametrizacaos ORDER BY id")));
        valorCpmf = configuracoes.Dinheiro(QStringLiteral("VALORCPMF"));
        exibirReferencia = configuracoes.Texto(QStringLiteral("EXIBEREFERENCIAREPASSE")) == QLatin1String("Sim");
        empresaEndereco = Rua(configuracoes, QStringLiteral("EMPRESA")) + QStringLiteral(" - ")
                          + EnderecoMontar(configuracoes.CamposTexto(), QStringLiteral("EMPRESA"), 7, 5);
    }

    // Call it in selection order, once for each row: it remembers the owner of the previous call
    // and adds to the list of computed taxes.
    QVariantMap Linha(const LinhaConsulta &row);
    // The tax computed for open payouts, to be written back with the rows: instalment id and tax.
    const std::vector<std::pair<qint64, Currency>> &CpmfCalculados() const { return cpmfCalculados; }

private:
    Currency SaldoAnterior(qint64 proprietario);
    QString UltimaParcela(const QString &tabela, qint64 documento, const QString &chave = {}, const QVariant &valorChave = {},
                          const QVariant &tipoDespesa = {});
    void Proprietario(const LinhaConsulta &row, QVariantMap &r);
    void Deposito(const LinhaConsulta &row, QVariantMap &r, const QString &contrato, qint64 id);
    // Runs the SELECT that dmr keeps under the provider's name and returns its first row; further
    // rows are dropped.
    LinhaConsulta Dataset(const QString &provider, const QVariantMap &parametros)
    {
        return Primeira(LinhasLer(c, dmr.SelecaoTexto(provider), parametros));
    }

    Connection &c;
    QString sessao;
    bool agrupado;
    QDate dataInicial, dataFinal;
    TDMR dmr;
    LinhaConsulta configuracoes;
    // A percentage, not a fraction: Linha divides by 100 after multiplying.
    Currency valorCpmf;
    bool exibirReferencia = false;
    QString empresaEndereco;
    // Owner of the previous row. Zero stands for none, and it is also what a row without an owner
    // gets, so such a row at the start triggers no balance query.
    qint64 proprietarioAnterior = 0;
    // Filled by Linha but not written there; Executar saves these when the statement rows are
    // saved.
    std::vector<std::pair<qint64, Currency>> cpmfCalculados;
};

// The owner's balance before the period: receivables already received plus payables that fell due
// and are still open. Both comparisons are strict, so with a period starting on 1 March an entry
// of 28 February counts and one of 1 March does not, since it belongs to the period itself. An
// open payable counts only if it was released, is an event or has no rental, which keeps
// unreleased rent out of the balance.
Currency RepasseJob::SaldoAnterior(qint64 proprietario)
{
    // Both queries name the same two placeholders, so one parameter map serves them.
    const QVariantMap p{{QStringLiteral("proprietario_id"), proprietario}, {QStringLiteral("datainicial"), dataInicial}};
    const auto soma = [&](const QString &sql) {
        return Primeira(LinhasLer(c, sql, p)).Dinheiro(QStringLiteral("TOTAL"));
    };
    return soma(QStringLiteral("SELECT SUM(valorparcela) AS total FROM contareceber_parcelas INNER JOIN contarecebers "
                               "ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE contarecebers.proprietario_id = :proprietario_id "
                               "AND datarecto < :datainicial AND ok = 'Sim'"))
           + soma(QStringLiteral("SELECT SUM(valorparcela) AS total FROM contapagar_parcelas INNER JOIN contapagars "
                                 "ON contapagars.id = contapagar_parcelas.contapagar_id WHERE contapagars.proprietario_id = :proprietario_id "
                                 "AND vencimento < :datainicial AND ok = 'Não' "
                                 "AND (repasseliberado = 'Sim' OR tipodespesa = 'EVENTO' OR contapagars.locacao_id IS NULL)"));
}

// The number of the document's last instalment (by due date); the payable's contract key and kind
// narrow it for rentals and sales as they do on the statement.
QString RepasseJob::UltimaParcela(const QString &tabela, qint64 documento, const QString &chave, const QVariant &valorChave,
                                  const QVariant &tipoDespesa)
{
    // Derives the detail table by dropping the final letter: "contapagars" gives
    // "contapagar_parcelas" here and "contapagar_id" for the join below. A table whose name
    // doesn't follow this plural pattern would produce invalid SQL.
    const QString detalhe = tabela.left(tabela.size() - 1) + QStringLiteral("_parcelas");
    QString condicoes = QStringLiteral("%1.id = :documento").arg(tabela);
    QVariantMap p{{QStringLiteral("documento"), documento}};
    // The key column, its value and the kind go together; without a key the document id alone
    // selects the instalments. Table and column names are pasted into the SQL, so callers pass
    // literals, while the values are bound.
    if (!chave.isEmpty()) {
        condicoes += QStringLiteral(" AND %1.%2 = :chave AND %1.tipodespesa = :tipodespesa").arg(tabela, chave);
        p.insert(QStringLiteral("chave"), valorChave);
        p.insert(QStringLiteral("tipodespesa"), tipoDespesa);
    }
    // The row limit is written differently by the two databases: LIMIT at the end for MySQL, FIRST
    // after SELECT otherwise. Both texts number their placeholders alike, so the single arg() call
    // below fills either one.
    const QString sql = c.kind() == DatabaseKind::MySQL
                            ? QStringLiteral("SELECT parcela FROM %1 INNER JOIN %2 ON %2.id = %1.%3 WHERE %4 ORDER BY vencimento DESC LIMIT 1")
                            : QStringLiteral("SELECT FIRST 1 parcela FROM %1 INNER JOIN %2 ON %2.id = %1.%3 WHERE %4 ORDER BY vencimento DESC");
    // The four-argument arg() replaces all the markers in one pass, so text inserted for one is
    // not searched for another.
    return Primeira(LinhasLer(c, sql.arg(detalhe, tabela, tabela.left(tabela.size() - 1) + QStringLiteral("_id"), condicoes), p))
        .Texto(QStringLiteral("PARCELA"));
}

void RepasseJob::Proprietario(const LinhaConsulta &row, QVariantMap &r)
{
    const QString colunas = QStringLiteral("SELECT proprietarios.id, nomerazao, cpfcnpj, endereco, bairro, cidade, numero, complemento, uf, cep, codigo");
    QVariantMap p{{QStringLiteral("proprietario_id"), row.Valor(QStringLiteral("PROPRIETARIO_ID"))}};
    LinhaConsulta dono;
    // A rental row reads the owner through his share of the property, to get the percentage as
    // well. A beneficiary is read directly from the owners' table, as are rows without a rental
    // property or with id 0.
    if (!row.Nulo(QStringLiteral("LOCACAO_IMOVEL_ID")) && row.Inteiro(QStringLiteral("LOCACAO_IMOVEL_ID")) != 0
        && row.Texto(QStringLiteral("TIPODESPESA")) != QLatin1String("BENEFICIARIO")) {
        p.insert(QStringLiteral("imovel_id"), row.Valor(QStringLiteral("LOCACAO_IMOVEL_ID")));
        // The inner join needs a share of this owner in this very property; without one the result
        // is empty and the owner's columns are left out below.
        dono = Primeira(LinhasLer(c, colunas + QStringLiteral(", porcentagem FROM imovel_partilhas INNER JOIN proprietarios "
                                                              "ON proprietarios.id = imovel_partilhas.proprietario_id "
                                                              "WHERE proprietarios.id = :proprietario_id AND imovel_id = :imovel_id"),
                                  p));
        // The percentage is left out of the map when the share has none, so that it isn't reported
        // as 0.
        if (!dono.Nulo(QStringLiteral("PORCENTAGEM")))
            r.insert(QStringLiteral("proprietarioparticipacao"), dono.Real(QStringLiteral("PORCENTAGEM")));
    } else {
        dono = Primeira(LinhasLer(c, colunas + QStringLiteral(" FROM proprietarios WHERE proprietarios.id = :proprietario_id"), p));
    }
    // Leaves the owner's columns absent from the map; the rest of the statement row is still
    // built.
    if (!dono.Existe())
        return;
    // Inserting a map merges it into r, keeping the keys set earlier and replacing any of the same
    // name.
    r.insert({{QStringLiteral("proprietario_id"), dono.Valor(QStringLiteral("ID"))},
              {QStringLiteral("nomeproprietario"), dono.Texto(QStringLiteral("NOMERAZAO"))},
              {QStringLiteral("codigoproprietario"), dono.Valor(QStringLiteral("CODIGO"))},
              {QStringLiteral("cpfcnpjproprietario"), dono.Texto(QStringLiteral("CPFCNPJ"))},
              {QStringLiteral("proprietarioruanumerocompl"), Rua(dono)},
              {QStringLiteral("proprietariocepbairrocidadeuf"), CepBairroCidadeUf(dono)}});
}

// The accounts chosen on the contract for this owner, else all his accounts; the first two shown.
void RepasseJob::Deposito(const LinhaConsulta &row, QVariantMap &r, const QString &contrato, qint64 id)
{
    // The bank's number and name come from subqueries and not from a join, so an account whose
    // bank is not found is still listed.
    const QString colunas = QStringLiteral("SELECT (SELECT numero FROM bancos WHERE id = banco_id) AS bancocodigo, "
                                           "(SELECT nome FROM bancos WHERE id = banco_id) AS banconome, agencia, conta, favorecidonome, "
                                           "favorecidocnpjcpf, tipo ");
    const QVariantMap p{{QStringLiteral("id"), id}, {QStringLiteral("proprietario_id"), row.Valor(QStringLiteral("PROPRIETARIO_ID"))}};
    // The contract name completes both the table and the key: "locacao" reads
    // locacao_contabancarias by locacao_id, "venda" reads venda_contabancarias by venda_id.
    // Ordering by the link's id makes the accounts chosen first the ones shown.
    LinhasConsulta contas = LinhasLer(c, colunas + QStringLiteral("FROM %1_contabancarias INNER JOIN proprietario_contabancarias "
                                                                  "ON %1_contabancarias.proprietario_contabancaria_id = proprietario_contabancarias.id "
                                                                  "WHERE %1_id = :id AND proprietario_id = :proprietario_id "
                                                                  "ORDER BY %1_contabancarias.id")
                                                       .arg(contrato),
                                      p);
    // The fallback applies only when the contract has no account for this owner; a single chosen
    // account is not topped up with others.
    if (contas.empty())
        contas = LinhasLer(c, colunas + QStringLiteral("FROM proprietario_contabancarias WHERE proprietario_id = :proprietario_id ORDER BY id"), p);
    // The statement has two numbered slots, so a third account is ignored, and with one account
    // the second pair of keys stays absent.
    for (std::size_t i = 0; i < contas.size() && i < 2; ++i) {
        const LinhaConsulta &conta = contas[i];
        const QString tipo = conta.Texto(QStringLiteral("TIPO"));
        const QString favorecido = conta.Texto(QStringLiteral("FAVORECIDONOME"));
        // An account without a type is introduced as "Conta". The text uses CR LF between its
        // lines, unlike the descriptions, which are joined by a single CR.
        QString texto = QStringLiteral("Dados para Depósito:\r\n") + QStringLiteral("Banco: ") + conta.Texto(QStringLiteral("BANCOCODIGO"))
                        + QStringLiteral(" - ") + conta.Texto(QStringLiteral("BANCONOME")) + QStringLiteral(" Agência: ")
                        + conta.Texto(QStringLiteral("AGENCIA")) + QLatin1Char(' ') + (tipo.isEmpty() ? QStringLiteral("Conta") : tipo)
                        + QStringLiteral(": ") + conta.Texto(QStringLiteral("CONTA")) + QStringLiteral("\r\n");
        if (!favorecido.isEmpty())
            texto += QStringLiteral("Favorecido: ") + favorecido + QStringLiteral(" CPF/CNPJ: ") + conta.Texto(QStringLiteral("FAVORECIDOCNPJCPF"))
                     + QStringLiteral("\r\n");
        // The loop counts from 0 and the columns from 1: the first account goes to depositodados1
        // and favorecido1.
        const QString n = QString::number(i + 1);
        r.insert(QStringLiteral("depositodados") + n, texto);
        r.insert(QStringLiteral("favorecido") + n, favorecido);
    }
}

// Builds one statement row in steps that depend on each other: the row's kind decides which
// contract is read, the contract and its receivable supply the texts, the lines yield the total
// and tax base, and these give the amount to pay. Optional values are inserted only when they
// exist, so the maps of different rows may have different keys.
QVariantMap RepasseJob::Linha(const LinhaConsulta &row)
{
    const qint64 proprietario = row.Nulo(QStringLiteral("PROPRIETARIO_ID")) ? 0 : row.Inteiro(QStringLiteral("PROPRIETARIO_ID"));
    Currency saldoAnterior;
    // The opening balance goes only on the first of consecutive rows of one owner, so that it
    // isn't repeated on each instalment. For owners 7, 7, 9, 7 it is queried on the first, third
    // and fourth rows, which is why an owner's rows should come together. The other rows keep the
    // default amount.
    if (proprietario != proprietarioAnterior)
        saldoAnterior = SaldoAnterior(proprietario);
    proprietarioAnterior = proprietario;

    QVariantMap r{{QStringLiteral("sessao"), sessao},
                  {QStringLiteral("saldoanterior"), Dinheiro(saldoAnterior)},
                  {QStringLiteral("datainicial"), dataInicial},
                  {QStringLiteral("datafinal"), dataFinal},
                  {QStringLiteral("agrupado"), agrupado ? QStringLiteral("Sim") : QStringLiteral("Não")}};
    // At most one of the three flags is true: a rental outranks a sale, and a sale outranks a
    // property. If none is set, the row may still be an entry of the owner's own account, handled
    // further down.
    const bool locacao = !row.Nulo(QStringLiteral("LOCACAO_ID"));
    const bool venda = !locacao && !row.Nulo(QStringLiteral("VENDA_ID"));
    const bool imovel = !locacao && !venda && row.Inteiro(QStringLiteral("IMOVEL_ID")) > 0;
    const qint64 contapagar = row.Inteiro(QStringLiteral("CONTAPAGAR_ID"));
    const QVariant tipoDespesa = row.Nulo(QStringLiteral("TIPODESPESA")) ? QVariant(QString()) : QVariant(row.Texto(QStringLiteral("TIPODESPESA")));
    // Shared by the three kinds that have a property; it expects a row with the address columns
    // and writes them straight into r.
    const auto imovelLinhas = [&](const LinhaConsulta &l) {
        r.insert(QStringLiteral("imovelruanumerocompl"), l.Texto(QStringLiteral("TIPOENDERECO")) + QLatin1Char(' ') + Rua(l));
        r.insert(QStringLiteral("imovelcepbairrocidadeuf"), CepBairroCidadeUf(l));
    };

    // Set by the branches below and used again for the text lines. A row of another kind leaves
    // all three at their defaults.
    LinhaConsulta contrato;
    QString n;
    LinhaConsulta recebivel;
    if (locacao) {
        const QVariant id = row.Valor(QStringLiteral("LOCACAO_ID"));
        contrato = Dataset(QStringLiteral("dspRepasseImovelLocacao"), {{QStringLiteral("ID"), id}});
        const QString inicio = BrFormat::date(contrato.Data(QStringLiteral("DATACONTRATO")));
        // Only an exact "Não" in CONTRATOINDETERMINADO prints the final date; any other value, an
        // empty one included, prints "à Indeterminado".
        r.insert({{QStringLiteral("nomeinquilino"), contrato.Texto(QStringLiteral("INQUILINOCOMPRADORNOMERAZAO"))},
                  {QStringLiteral("codigoinquilino"), contrato.Valor(QStringLiteral("INQUILINOCOMPRADORCODIGO"))},
                  {QStringLiteral("cpfcnpjinquilino"), contrato.Texto(QStringLiteral("INQUILINOCOMPRADORCPFCNPJ"))},
                  {QStringLiteral("validadecontrato"),
                   contrato.Texto(QStringLiteral("CONTRATOINDETERMINADO")) != QStringLiteral("Não")
                       ? inicio + QStringLiteral(" à Indeterminado")
                       : inicio + QStringLiteral(" à ") + BrFormat::date(contrato.Data(QStringLiteral("DATACONTRATOFINAL")))},
                  {QStringLiteral("imovelcodigo"), contrato.Valor(QStringLiteral("IMOVELCODIGO"))},
                  {QStringLiteral("tipoadministracao"), QStringLiteral("Locação")}});
        imovelLinhas(contrato);
        n = UltimaParcela(QStringLiteral("contapagars"), contapagar, QStringLiteral("locacao_id"), id, tipoDespesa);
        // The receivable of the same contract with the same instalment number: it tells when the
        // rent was received and which period it covers. The flag selects the rental or the sale
        // form of the query, which must match the key bound here.
        recebivel = Primeira(LinhasLer(c, RepasseContaReceberSql(false),
                                       {{QStringLiteral("locacao_id"), id}, {QStringLiteral("parcela"), row.Valor(QStringLiteral("PARCELA"))}}));
    } else if (venda) {
        const QVariant id = row.Valor(QStringLiteral("VENDA_ID"));
        contrato = Dataset(QStringLiteral("dspRepasseImovelVenda"), {{QStringLiteral("ID"), id}});
        r.insert({{QStringLiteral("nomeinquilino"), contrato.Texto(QStringLiteral("INQUILINOCOMPRADORNOMERAZAO"))},
                  {QStringLiteral("cpfcnpjinquilino"), contrato.Texto(QStringLiteral("INQUILINOCOMPRADORCPFCNPJ"))},
                  {QStringLiteral("validadecontrato"), BrFormat::date(contrato.Data(QStringLiteral("DATACONTRATO"))) + QStringLiteral(" à ")
                                                           + BrFormat::date(contrato.Data(QStringLiteral("DATACONTRATOFINAL")))},
                  {QStringLiteral("tipoadministracao"), QStringLiteral("Venda")}});
        imovelLinhas(contrato);
        n = UltimaParcela(QStringLiteral("contapagars"), contapagar, QStringLiteral("venda_id"), id, tipoDespesa);
        recebivel = Primeira(LinhasLer(c, RepasseContaReceberSql(true),
                                       {{QStringLiteral("venda_id"), id}, {QStringLiteral("parcela"), row.Valor(QStringLiteral("PARCELA"))}}));
    } else if (imovel) {
        const QVariant id = row.Valor(QStringLiteral("IMOVEL_ID"));
        imovelLinhas(Dataset(QStringLiteral("dspRepasseImovel"), {{QStringLiteral("IMOVEL_ID"), id}, {QStringLiteral("id"), id}}));
        r.insert(QStringLiteral("tipoadministracao"), QStringLiteral("Imóvel"));
    }
    QString referencia;
    // Without a matching receivable the rent's dates are left out of the map and the reference
    // stays empty. Rows of a property or of the owner's own account pass here too, with a default
    // recebivel.
    if (recebivel.Existe()) {
        referencia = BrFormat::date(recebivel.Data(QStringLiteral("PERIODOINICIO"))) + QStringLiteral(" à ")
                     + BrFormat::date(recebivel.Data(QStringLiteral("PERIODOFIM")));
        r.insert({{QStringLiteral("alugueldatarecto"), Data(recebivel.Data(QStringLiteral("DATARECTO")))},
                  {QStringLiteral("datareajuste"), Data(recebivel.Data(QStringLiteral("DATAREAJUSTE")))},
                  {QStringLiteral("vencimentoaluguel"), Data(recebivel.Data(QStringLiteral("VENCIMENTO")))},
                  {QStringLiteral("referenciaaluguel"), referencia}});
    }
    r.insert(QStringLiteral("parcela"), row.Valor(QStringLiteral("PARCELA")));
    r.insert(QStringLiteral("datapagamento"), Data(row.Data(QStringLiteral("DATAPAGTO"))));

    Proprietario(row, r);
    // Accounts are looked up only for contracts, and the name passed must agree with the id:
    // "locacao" with LOCACAO_ID, "venda" with VENDA_ID.
    if (locacao || venda)
        Deposito(row, r, locacao ? QStringLiteral("locacao") : QStringLiteral("venda"), row.Inteiro(locacao ? QStringLiteral("LOCACAO_ID")
                                                                                                              : QStringLiteral("VENDA_ID")));
    // The instalment id stored here is the same one that identifies the row in the tax update
    // after the job.
    r.insert({{QStringLiteral("empresaenderecocompleto"), empresaEndereco},
              {QStringLiteral("contareceberpagar_parcela_id"), row.Valor(QStringLiteral("CONTAPAGAR_PARCELA_ID"))},
              {QStringLiteral("vencimento"), Data(row.Data(QStringLiteral("VENCIMENTO")))},
              {QStringLiteral("contratonumero"), locacao || venda ? row.Texto(QStringLiteral("DOCUMENTO")) : QString()},
              {QStringLiteral("operacao"), row.Valor(QStringLiteral("OPERACAO"))},
              {QStringLiteral("documentoparcela"), row.Valor(QStringLiteral("DOCUMENTOPARCELA"))},
              {QStringLiteral("quitado"), row.Valor(QStringLiteral("OK"))}});

    // A new object for each row: the line functions add to its lists and sums, so a reused one
    // would carry amounts over from the previous instalment.
    RepasseLinhas linhas;
    if (locacao) {
        // Reads the rental's lines for this owner and instalment. The last parameter depends on
        // the row: a deposit passes EVENTO and any other kind passes DEPOSITO.
        const LinhasConsulta eventos = LinhasLer(c, dmr.SelecaoTexto(QStringLiteral("dspEventosPagar")),
                                                 {{QStringLiteral("locacao_id"), row.Valor(QStringLiteral("LOCACAO_ID"))},
                                                  {QStringLiteral("parcela"), row.Valor(QStringLiteral("PARCELA"))},
                                                  {QStringLiteral("proprietario_id"), row.Valor(QStringLiteral("PROPRIETARIO_ID"))},
                                                  {QStringLiteral("tipodespesa"), tipoDespesa},
                                                  {QStringLiteral("tipodespesadiferente"), tipoDespesa.toString() != QLatin1String("DEPOSITO")
                                                                                               ? QStringLiteral("DEPOSITO")
                                                                                               : QStringLiteral("EVENTO")}});
        // RepasseLocacao refers to contrato instead of copying it, so the contract row has to live
        // until this call returns, as the local variable does.
        RepasseLinhasLocacao(linhas, row, eventos, agrupado, RepasseLocacao{contrato, n, referencia, exibirReferencia});
    } else if (venda) {
        RepasseLinhasVenda(linhas, row, agrupado, n);
    } else if (imovel) {
        // No contract key is passed, so the last instalment is looked for among all those of the
        // document.
        RepasseLinhaImovel(linhas, row, UltimaParcela(QStringLiteral("contapagars"), contapagar));
    } else if (row.Nulo(QStringLiteral("TIPODESPESA")) && row.Nulo(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        r.insert(QStringLiteral("tipoadministracao"), QStringLiteral("Outros"));
        // For the owner's own entries CONTAPAGAR_ID serves as the document id in either table, so
        // TABELA has to pick the table before the last instalment is looked up. Reading the wrong
        // one could return the number of an unrelated document.
        const bool recebivelProprio = row.Texto(QStringLiteral("TABELA")) == QLatin1String("CR");
        RepasseLinhaProprietario(linhas, row, UltimaParcela(recebivelProprio ? QStringLiteral("contarecebers") : QStringLiteral("contapagars"), contapagar));
    }
    // Binary columns in both schemas: the texts go as UTF-8.
    r.insert({{QStringLiteral("descricao"), RepasseLinhas::Juntar(linhas.Descricao).toUtf8()},
              {QStringLiteral("descricaovalor"), RepasseLinhas::Juntar(linhas.Valor).toUtf8()},
              {QStringLiteral("descricaosaldo"), RepasseLinhas::Juntar(linhas.Saldo).toUtf8()}});
    if (linhas.Comissao)
        r.insert(QStringLiteral("valorcomissao"), Dinheiro(*linhas.Comissao));
    // Rounded before the tax is added. The tax is rounded as well, so totalrepasse equals the sum
    // of the two amounts stored beside it.
    const Currency total = linhas.Total.roundedToCents();
    r.insert(QStringLiteral("valortotal"), Dinheiro(total));

    // A note belongs to one payable and one instalment; without one its three columns are left
    // out.
    const LinhaConsulta nota = Dataset(QStringLiteral("dspRepasseContaPagarAnotacao"),
                                       {{QStringLiteral("contapagar_id"), contapagar}, {QStringLiteral("parcela"), row.Texto(QStringLiteral("PARCELA"))}});
    if (nota.Existe())
        r.insert({{QStringLiteral("anotacao_id"), nota.Valor(QStringLiteral("ID"))},
                  {QStringLiteral("anotacaoassunto"), nota.Valor(QStringLiteral("ASSUNTO"))},
                  {QStringLiteral("anotacaodescricao"), nota.Valor(QStringLiteral("DESCRICAO"))}});

    // A paid payout keeps the tax stored with it, so reprinting it after a change of rate shows
    // what was really deducted. An open one is computed from the current rate, and only on a
    // positive base. In the remaining cases cpmf stays unset, the column is left out and the total
    // counts it as zero.
    std::optional<Currency> cpmf;
    if (row.Texto(QStringLiteral("OK")) == QLatin1String("Sim")) {
        if (!row.Nulo(QStringLiteral("CPMF")))
            cpmf = row.Dinheiro(QStringLiteral("CPMF"));
    } else if (linhas.BaseCpmf > Currency()) {
        // Negative, so that adding it to the total deducts it. With a base of 1000 and a rate of
        // 0.5, 500 / 100 gives 5.00 and the tax is -5.00; a total of 900 then pays out 895.00.
        const Currency imposto = -((linhas.BaseCpmf * valorCpmf) / qint64(100)).roundedToCents();
        cpmf = imposto;
        cpmfCalculados.emplace_back(row.Inteiro(QStringLiteral("CONTAPAGAR_PARCELA_ID")), imposto);
    }
    if (cpmf)
        r.insert(QStringLiteral("cpmf"), Dinheiro(*cpmf));
    r.insert(QStringLiteral("totalrepasse"), Dinheiro(total + cpmf.value_or(Currency())));
    return r;
}

} // namespace

// Returns the number of instalments selected, which is also the last value the progress reaches in
// Executar. The parameters are read and checked before the job's state or the earlier selection is
// touched.
int RepasseProcessador::Preparar(const QString &json)
{
    const ParametrosJob p(json);
    RepasseFiltro f;
    f.DataTipo = RepasseDataTipo(p.Texto(QStringLiteral("DataTipo")));
    f.RepasseTipo = RepasseTipoIndice(p.Texto(QStringLiteral("RepasseTipo")));
    f.ModoPagamento = p.Texto(QStringLiteral("ModoPagamento"));
    f.Agrupado = p.Texto(QStringLiteral("Agrupado")) == QLatin1String("Sim");
    f.ProprietarioId = p.Inteiro(QStringLiteral("ProprietarioId"));
    f.UnicaParcela = p.Texto(QStringLiteral("ProcessarUnicaParcela")) == QLatin1String("Sim");
    f.AdministracaoTipo = p.Texto(QStringLiteral("AdministracaoTipo"));
    // An empty type is accepted; otherwise only the two exact names pass. Throwing here leaves the
    // previous selection as it was.
    if (!f.AdministracaoTipo.isEmpty() && f.AdministracaoTipo != QLatin1String("Locacao") && f.AdministracaoTipo != QLatin1String("Venda"))
        throw AppError(QStringLiteral("Erro ao ler os parâmetros"));
    f.AdministracaoId = p.Inteiro(QStringLiteral("AdministracaoId"));
    f.Parcela = p.Inteiro(QStringLiteral("Parcela"));
    f.ParcelaId = p.Inteiro(QStringLiteral("ParcelaId"));
    f.TipoReceita = p.Texto(QStringLiteral("TipoReceita"));

    m_trabalho->Preparar();
    // Cleared before the steps that may fail, so that an exception below can't leave the rows of
    // an earlier request to be processed as if they were this one's.
    m_selecao.clear();
    // Kept in a member because this method's connection ends with it; Executar opens its own from
    // the same parameters.
    m_parametros = TServidorRelatorio::ConexaoContaParametros(p.Texto(QStringLiteral("Conta")));
    Connection c(m_parametros);
    SelecaoConexaoAbrir(c);
    const QString dataInicial = p.Texto(QStringLiteral("DataInicial")), dataFinal = p.Texto(QStringLiteral("DataFinal"));
    // The texts are checked before DataConverter turns them into dates, which then go both to the
    // filter and to the members the job reads later.
    TServidorRelatorio::DataValidar(dataInicial, dataFinal);
    m_agrupado = f.Agrupado;
    m_dataInicial = f.DataInicial = TServidorRelatorio::DataConverter(dataInicial);
    m_dataFinal = f.DataFinal = TServidorRelatorio::DataConverter(dataFinal);
    // The SQL depends on the kind of database, so it can be built only once the connection exists.
    const RepasseSelecao selecao = RepasseSelecaoMontar(c.kind(), f);
    m_selecao = LinhasLer(c, selecao.Sql, selecao.Parametros);
    return int(m_selecao.size());
}

void RepasseProcessador::Processar(const QString &sessao)
{
    // The session is captured by value, so the work doesn't depend on the caller's string still
    // existing. The object itself is captured as a pointer and must live until the work ends.
    Iniciar(QStringLiteral("LogRepasse"), [this, sessao] { Executar(sessao); });
}

void RepasseProcessador::Executar(const QString &sessao)
{
    Connection c(m_parametros);
    c.open();
    // Removes what an earlier run left for this session, so running it again doesn't double the
    // statement.
    TServidorRelatorio::DeletarTodos(c, QStringLiteral("repasses"), sessao);
    // Declared after the connection it refers to, and therefore destroyed before it.
    RepasseJob job(c, sessao, m_agrupado, m_dataInicial, m_dataFinal);
    std::vector<QVariantMap> linhas;
    linhas.reserve(m_selecao.size());
    for (std::size_t i = 0; i < m_selecao.size(); ++i) {
        linhas.push_back(job.Linha(m_selecao[i]));
        // Counts finished rows, not indexes: three instalments report 1, 2 and 3.
        m_trabalho->ProgressoDefinir(int(i) + 1);
    }
    // The tax of the open payouts goes with the rows: a failed job leaves neither.
    LinhasGravar(c, QStringLiteral("repasses"), linhas, [&] {
        // The list holds only open instalments with a positive tax base. Paid ones are never in
        // it, so their stored tax is not overwritten, and an open one without a base keeps
        // whatever its column holds.
        for (const auto &[id, cpmf] : job.CpmfCalculados())
            c.execute(QStringLiteral("UPDATE contapagar_parcelas SET cpmf = :cpmf WHERE id = :id"),
                      {{QStringLiteral("cpmf"), QVariant::fromValue(cpmf)}, {QStringLiteral("id"), id}});
    });
}
