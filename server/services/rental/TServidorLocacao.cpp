/*
 * Writes and re-prices the financial documents of a rental contract, tenant receivables
 * (contarecebers) and owner payables (contapagars), together with their numbered lines in
 * contareceber_parcelas and contapagar_parcelas. A document is inserted first under an id its JSON
 * record brings, and its lines then name that id. The line statements here leave the document's
 * valor alone, so the caller sets it afterwards through the AtualizarTotal methods. Lines carry ok
 * = 'Não' while open and 'Sim' once settled, and the bulk deletes take only open ones. Registrar
 * ties the remote method names to the rights they need.
 */
#include "server/services/rental/TServidorLocacao.h"

#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/rental/ComandosLocacao.h"
#include "server/shared/FinanceiroIdentificadores.h"
#include "server/shared/ModuloFinanceiroJson.h"

namespace {

// The columns both kinds of document share, keyed by placeholder name; GerarContaReceber and
// GerarContaPagar add the person and the kind. A key here must have its placeholder in both INSERT
// statements, so a new shared column means changing all three places.
QVariantMap documentoValores(const TFinanceiroTabela &d)
{
    // The id is the one in the record, not one the database hands out, which lets the caller
    // compose the lines before the document is stored. Plan and department are passed on as the
    // record holds them, 0 included.
    return {{QStringLiteral("id"), d.FId},
            {QStringLiteral("locacao_id"), d.FLocacaoId},
            {QStringLiteral("parcelamento_id"), d.FParcelamentoId},
            {QStringLiteral("planoconta_id"), d.FPlanoContaId},
            {QStringLiteral("departamento_id"), d.FDepartamentoId},
            {QStringLiteral("documento"), d.FDocumento},
            {QStringLiteral("dataemissao"), d.FDataEmissao},
            {QStringLiteral("datacompetencia"), d.FDataCompetencia},
            {QStringLiteral("valor"), Dinheiro(d.FValor)}};
}

// The full set of values for a payable line. It matches ParcelaPagarComDiferenca key for key,
// while GerarContaPagarParcela takes the two difference entries out again because its statement is
// shorter.
QVariantMap parcelaPagarValores(const TContaPagarParcela &p)
{
    return {{QStringLiteral("contapagar_id"), p.FContaPagarId},
            {QStringLiteral("vencimento"), p.FVencimento},
            {QStringLiteral("valorparcela"), Dinheiro(p.FValorParcela)},
            {QStringLiteral("parcela"), p.FParcela},
            {QStringLiteral("eventodescricao"), p.FEventoDescricao},
            {QStringLiteral("diferenca"), Dinheiro(p.FDiferenca)},
            {QStringLiteral("diferencadescricao"), p.FDiferencaDescricao}};
}

// Payable line with its difference and the text explaining it. The line's own id and ok are not in
// the column list, so both come from the table's defaults.
const QString ParcelaPagarComDiferenca = QStringLiteral(
    "INSERT INTO contapagar_parcelas (contapagar_id, vencimento, valorparcela, parcela, diferenca , diferencadescricao, "
    "eventodescricao) VALUES (:contapagar_id, :vencimento, :valorparcela, :parcela, :diferenca , :diferencadescricao, "
    ":eventodescricao)");

// The two keys most statements by instalment number share; callers add proprietario_id to the
// returned map when they also narrow by owner.
QVariantMap locacaoParcela(qint32 LocacaoId, qint32 Parcela)
{
    return {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}};
}

// Common path of the updates that set one amount from text. The statement must name the amount
// :valor, and chaves must supply the rest of its placeholders. The outcome of the statement is not
// examined, so keys that match no row change nothing and raise nothing here.
void valorAtualizar(const QString &sql, const QString &Valor, const QVariantMap &chaves)
{
    // Works on a copy, since chaves is const. An entry already called "valor" would be overwritten
    // by the parsed amount, so callers must not use that name for a key.
    QVariantMap parametros = chaves;
    parametros.insert(QStringLiteral("valor"), Dinheiro(ValorTextoLer(Valor)));
    ConexaoLocacao().execute(sql, parametros);
}

// The open instalments of the rental, both sides, whose number meets the condition on :parcela.
void parcelasEmAbertoDeletar(qint32 LocacaoId, qint32 Parcela, const QString &condicao)
{
    // Both deletes run inside one TransacaoLocacao call, so the tenant and owner sides are cut
    // together. With lado "contareceber" and condicao ">=" the text becomes DELETE FROM
    // contareceber_parcelas WHERE contareceber_id IN (SELECT id FROM contarecebers ...) AND
    // parcela >= :parcela. Both inserted pieces are fixed texts of this code; rental and number
    // are bound. The documents themselves stay, even when left without lines.
    TransacaoLocacao([&] {
        for (const QString &lado : {QStringLiteral("contareceber"), QStringLiteral("contapagar")})
            ConexaoLocacao().execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id IN (SELECT id FROM %1s WHERE locacao_id = "
                                                    ":locacao_id) AND parcela %2 :parcela AND ok = 'Não'")
                                         .arg(lado, condicao),
                                     locacaoParcela(LocacaoId, Parcela));
    });
}

// The bonus line (event 2) of that number re-priced from the rental's discount: the reading gives
// desconto and the line's id in its second and fourth columns.
void bonificacaoAtualizar(const QString &leitura, const QVariantMap &parametros, const QString &atualizacao, const QString &Valor)
{
    // Valor is the amount the discount is taken from, not the bonus. It is parsed before the
    // reading, so the text is interpreted even when there turns out to be no bonus line.
    const Currency base = ValorTextoLer(Valor);
    Reader linha = ConexaoLocacao().query(leitura, parametros);
    // Only the first row counts. Both readings order by line id, so with several bonus lines of
    // the same number the oldest id is re-priced and the others keep their amount.
    if (!linha.next())
        return;
    const double desconto = linha.value(1).toDouble();
    // Written as a negated comparison so that zero, negative and not-a-number discounts all leave
    // the line as it was; a discount removed from the rental therefore does not reset the bonus to
    // zero.
    if (!(desconto > 0))
        return;
    // The discount is a percentage: 7.5 on 1234.56 gives 1234.56 * 0.075 = 92.592.
    Currency bonus = base * (desconto / 100);
    // A bonus lowers what is owed, so it is stored negative whatever the sign of the base. 92.592
    // becomes -92.592, while a base that was already negative keeps its sign instead of turning
    // positive.
    if (!bonus.isNegative())
        bonus = -bonus;
    // Rounding comes last, on the finished product, so -92.592 is stored as -92.59. The WHERE uses
    // the line's id from the reading, which keeps the update to that single row.
    ConexaoLocacao().execute(atualizacao, {{QStringLiteral("valorparcela"), Dinheiro(bonus.roundedToCents())},
                                           {QStringLiteral("id"), linha.value(3)}});
}

} // namespace

// Inserts one tenant document from its JSON. It must come before GerarContaReceberParcelas for the
// same id, and it writes no locacao_evento_id, unlike GerarContaPagar.
void TServidorLocacao::GerarContaReceber(QString ContaReceberParametro)
{
    const auto conta = FinanceiroDeJson<TContaReceber>(ContaReceberParametro);
    QVariantMap valores = documentoValores(conta);
    // The tenant side has one person column, so its name is fixed here; the payable side has to
    // choose one per record.
    valores.insert(QStringLiteral("inquilinocomprador_id"), conta.FCadastroId);
    valores.insert(QStringLiteral("tiporeceita"), conta.FTipoReceita);
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO contarecebers (id, inquilinocomprador_id, locacao_id, parcelamento_id, planoconta_id, "
                                            "departamento_id, documento, dataemissao, datacompetencia, valor, tiporeceita) VALUES (:id, "
                                            ":inquilinocomprador_id, :locacao_id, :parcelamento_id, :planoconta_id, :departamento_id, "
                                            ":documento, :dataemissao, :datacompetencia, :valor,:tiporeceita)"),
                             valores);
}

// Inserts one tenant line under the document named by FContaReceberId. Nothing here adds the line
// to the document's valor; ContaReceberAtualizarTotal does that with a figure the caller works
// out.
void TServidorLocacao::GerarContaReceberParcelas(QString ContaReceberParcelasParametro)
{
    // The two period dates go through DataOuNula, whereas the due date is bound as the record
    // holds it, so a line is expected to have a due date but may lack a period.
    const auto p = FinanceiroDeJson<TContaReceberParcela>(ContaReceberParcelasParametro);
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO contareceber_parcelas (contareceber_id, vencimento, valorparcela, diferenca, "
                                            "parcela,periodoinicio, periodofim, eventodescricao) VALUES (:contareceber_id, :vencimento, "
                                            ":valorparcela, :diferenca,:parcela, :periodoinicio, :periodofim, :eventodescricao)"),
                             {{QStringLiteral("contareceber_id"), p.FContaReceberId},
                              {QStringLiteral("vencimento"), p.FVencimento},
                              {QStringLiteral("valorparcela"), Dinheiro(p.FValorParcela)},
                              {QStringLiteral("diferenca"), Dinheiro(p.FDiferenca)},
                              {QStringLiteral("parcela"), p.FParcela},
                              {QStringLiteral("periodoinicio"), DataOuNula(p.FPeriodoInicio)},
                              {QStringLiteral("periodofim"), DataOuNula(p.FPeriodoFim)},
                              {QStringLiteral("eventodescricao"), p.FEventoDescricao}});
}

// Inserts one payable document. The person it is owed to sits in a column that depends on the
// record, so the statement is assembled around that column name.
void TServidorLocacao::GerarContaPagar(QString ContaPagarParametro)
{
    const auto conta = FinanceiroDeJson<TContaPagar>(ContaPagarParametro);
    // A column name cannot be bound as a parameter and has to be spliced into the SQL, so it is
    // taken from the result of IdentificadoresFinanceirosVerificar and not from the record
    // directly. Keep that call ahead of any use of the name.
    const QString pessoa = *IdentificadoresFinanceirosVerificar(conta).chaveCadastro;
    QVariantMap valores = documentoValores(conta);
    // The same name serves as map key, column and placeholder. With proprietario_id, both %1 marks
    // in the statement are replaced, giving the column proprietario_id and the placeholder
    // :proprietario_id, which this entry fills.
    valores.insert(pessoa, conta.FCadastroId);
    valores.insert(QStringLiteral("locacao_evento_id"), IdOuNulo(conta.FLocacaoEventoId));
    valores.insert(QStringLiteral("tipodespesa"), conta.FTipoDespesa);
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO contapagars (id, %1, locacao_id, locacao_evento_id, parcelamento_id, planoconta_id, "
                                            "departamento_id, documento, dataemissao, datacompetencia, valor, tipodespesa) VALUES (:id, "
                                            ":%1 , :locacao_id, :locacao_evento_id, :parcelamento_id, :planoconta_id, :departamento_id, "
                                            ":documento, :dataemissao, :datacompetencia, :valor, :tipodespesa)")
                                 .arg(pessoa),
                             valores);
}

// Inserts a payable line without a difference. A difference present in the JSON is dropped and the
// two columns keep their defaults; BeneficiarioGerarParcela is the variant that stores them.
void TServidorLocacao::GerarContaPagarParcela(QString ContaPagarParcelaParametros)
{
    const auto p = FinanceiroDeJson<TContaPagarParcela>(ContaPagarParcelaParametros);
    QVariantMap valores = parcelaPagarValores(p);
    // The shorter statement has no placeholders for these two, so they leave the map to keep it in
    // step with the SQL.
    valores.remove(QStringLiteral("diferenca"));
    valores.remove(QStringLiteral("diferencadescricao"));
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO contapagar_parcelas (contapagar_id, vencimento, valorparcela, parcela, eventodescricao) "
                                            "VALUES (:contapagar_id, :vencimento, :valorparcela, :parcela, :eventodescricao)"),
                             valores);
}

// Inserts a payable line with its difference and description, using the unreduced map. The line
// goes to whatever document FContaPagarId names; BeneficiarioContaPagarId can supply that id.
void TServidorLocacao::BeneficiarioGerarParcela(QString BeneficiarioParcelaParametros)
{
    ConexaoLocacao().execute(ParcelaPagarComDiferenca, parcelaPagarValores(FinanceiroDeJson<TContaPagarParcela>(BeneficiarioParcelaParametros)));
}

// Finds the beneficiary's payable document in the rental, the beneficiary being kept in
// proprietario_id. If there are several, the lowest id wins. MIN without grouping returns one row
// even when nothing matches, holding NULL, so the no-document case arrives as a null value and not
// as an empty result.
qint32 TServidorLocacao::BeneficiarioContaPagarId(qint32 BeneficiarioId, qint32 LocacaoId)
{
    return qint32(ConsultaServidor::Inteiro(ConexaoLocacao(),
                                            QStringLiteral("SELECT MIN(id) as menorid FROM contapagars WHERE tipodespesa = 'BENEFICIARIO' "
                                                           "AND proprietario_id = :proprietario_id AND locacao_id = :locacao_id"),
                                            {{QStringLiteral("proprietario_id"), BeneficiarioId}, {QStringLiteral("locacao_id"), LocacaoId}}));
}

void TServidorLocacao::RemoverParcelas(QString LocacaoId, QString Parcela)
{
    parcelasEmAbertoDeletar(InteiroTextoLer(LocacaoId, QStringLiteral("locação")), InteiroTextoLer(Parcela, QStringLiteral("parcela")),
                            QStringLiteral(">="));
}

void TServidorLocacao::DeletarAlugueisApartir(qint32 LocacaoId, qint32 Parcela)
{
    parcelasEmAbertoDeletar(LocacaoId, Parcela, QStringLiteral(">"));
}

void TServidorLocacao::DeletarAluguelEmAberto(qint32 LocacaoId, qint32 ContaReceberId)
{
    // The inner SELECT reads the very table being deleted from. Wrapping it as the derived table
    // tabelaparcela makes its result stand apart, which MySQL requires before it accepts such a
    // statement, so the apparently redundant nesting must stay.
    ConexaoLocacao().execute(QStringLiteral("DELETE FROM contareceber_parcelas WHERE contareceber_id IN (SELECT id FROM (SELECT id FROM "
                                            "contarecebers WHERE locacao_id = :locacao_id) AS tabelaid) AND parcela NOT IN (SELECT parcela "
                                            "FROM (SELECT parcela FROM contareceber_parcelas WHERE ok = 'Sim' AND contareceber_id = "
                                            ":contareceber_id) AS tabelaparcela) AND ok = 'Não'"),
                             {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("contareceber_id"), ContaReceberId}});
}

// The payable counterpart of DeletarAluguelEmAberto. What decides is still the tenant's
// receivable: an open payout whose number the tenant has already paid is kept, because it is still
// due to the owner. All the rental's payables are covered, not only payouts. The subquery reads a
// different table from the one deleted from, so it needs no wrapping.
void TServidorLocacao::DeletarRepasseEmAberto(qint32 LocacaoId, qint32 ContaReceberId)
{
    ConexaoLocacao().execute(QStringLiteral("DELETE FROM contapagar_parcelas WHERE contapagar_id IN (SELECT id FROM contapagars WHERE "
                                            "locacao_id = :locacao_id) AND parcela not in (SELECT parcela FROM contareceber_parcelas "
                                            "WHERE ok = 'Sim' AND contareceber_id = :contareceber_id) AND ok = 'Não'"),
                             {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("contareceber_id"), ContaReceberId}});
}

// Deletes by line id alone, with no condition on ok, so a settled line goes as well; the caller
// decides whether it may. The document and its valor are left as they are.
void TServidorLocacao::ContaPagarParcelaDeletar(qint32 ContaPagarParcelaId)
{
    ConexaoLocacao().execute(QStringLiteral("DELETE FROM contapagar_parcelas WHERE id = :id"), {{QStringLiteral("id"), ContaPagarParcelaId}});
}

// Sets one tenant line's amount by its id, settled or open, without adjusting the document's
// total.
void TServidorLocacao::ContaReceberValorParcelaAtualizar(QString Valor, qint32 ContaReceberParcelaId)
{
    valorAtualizar(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valor WHERE id = :id"), Valor,
                   {{QStringLiteral("id"), ContaReceberParcelaId}});
}

void TServidorLocacao::ContaPagarValorParcelaAtualizar(QString Valor, qint32 ContaPagarParcelaId)
{
    valorAtualizar(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valor WHERE id = :id"), Valor,
                   {{QStringLiteral("id"), ContaPagarParcelaId}});
}

// Re-prices the owner's payout of one number while it is open; settled payouts keep the amount
// they were paid with. Only documents of kind REPASSE count, so the owner's event lines of the
// same number are untouched. If several such lines match, each receives the whole Valor; it is not
// divided among them.
void TServidorLocacao::ProprietarioRepasseValorAtualizar(QString Valor, qint32 LocacaoId, qint32 Proprietario_Id, qint32 Parcela)
{
    QVariantMap chaves = locacaoParcela(LocacaoId, Parcela);
    chaves.insert(QStringLiteral("proprietario_id"), Proprietario_Id);
    valorAtualizar(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valor WHERE contapagar_id IN (SELECT id FROM contapagars "
                                  "WHERE locacao_id = :locacao_id AND proprietario_id = :proprietario_id AND tipodespesa = 'REPASSE') "
                                  "AND parcela = :parcela AND ok = 'Não'"),
                   Valor, chaves);
}

// Sets due date and amount of a payable's line in one statement, so neither can change without the
// other. It selects by document and number and, unlike ProprietarioRepasseValorAtualizar, does not
// look at ok.
void TServidorLocacao::RepasseAtualizarVencimentoValorParcela(qint32 ContaPagarId, qint32 Parcela, QString ValorParcela, QString Vencimento)
{
    valorAtualizar(QStringLiteral("UPDATE contapagar_parcelas SET vencimento = :vencimento, valorparcela = :valor WHERE contapagar_id = "
                                  ":contapagar_id AND parcela = :parcela"),
                   ValorParcela,
                   {{QStringLiteral("vencimento"), DataTextoLer(Vencimento)},
                    {QStringLiteral("contapagar_id"), ContaPagarId},
                    {QStringLiteral("parcela"), Parcela}});
}

// Takes the id first and the amount second, the reverse of ContaPagarAtualizarTotal. The order is
// part of what remote callers send, so making the two alike would break them.
void TServidorLocacao::ContaReceberAtualizarTotal(qint32 ContaReceberId, QString Valor)
{
    FinanceiroAtualizarTotal(QStringLiteral("contarecebers"), Valor, ContaReceberId);
}

void TServidorLocacao::ContaPagarAtualizarTotal(QString Valor, qint32 ContaPagarId)
{
    FinanceiroAtualizarTotal(QStringLiteral("contapagars"), Valor, ContaPagarId);
}

// Writes the total as given; it is not summed from the lines, so it must be called again after
// lines are added, removed or re-priced.
void TServidorLocacao::FinanceiroAtualizarTotal(QString Tabela, QString Valor, qint32 TabelaId)
{
    // The table name comes from the caller and ends up in the SQL text, so the checked result is
    // used below and not the argument. Only the table member is filled in, as no column name is
    // needed here.
    const QString tabela = *IdentificadoresFinanceirosVerificar({.tabela = Tabela}).tabela;
    valorAtualizar(QStringLiteral("UPDATE %1 SET valor = :valor WHERE id = :id").arg(tabela), Valor, {{QStringLiteral("id"), TabelaId}});
}

// Stores the final amount and marks the document 'Quitado' in a single statement. It does not look
// at the lines or change their ok, so settling those is a separate step.
void TServidorLocacao::QuitarContaReceberAtualizarTotal(QString Valor, qint32 ContaReceberId)
{
    valorAtualizar(QStringLiteral("UPDATE contarecebers SET valor = :valor,status = 'Quitado' WHERE id = :id"), Valor,
                   {{QStringLiteral("id"), ContaReceberId}});
}

// The payable side of QuitarContaReceberAtualizarTotal, with the same parameter order and the same
// independence from the lines.
void TServidorLocacao::QuitarContaPagarAtualizarTotal(QString Valor, qint32 ContaPagarId)
{
    valorAtualizar(QStringLiteral("UPDATE contapagars SET valor = :valor,status = 'Quitado' WHERE id = :id"), Valor,
                   {{QStringLiteral("id"), ContaPagarId}});
}

// Lists the rental's rent documents and its bonus documents (event 2), lowest id first.
// tiporeceita and locacao_evento_id are returned so the caller can tell the two apart, and each id
// can be passed to AluguelBonificacaoParcelas.
DataPacket TServidorLocacao::AluguelBonificacao(qint32 LocacaoId)
{
    return ConsultaServidor::Leitor(ConexaoLocacao(),
                                    QStringLiteral("SELECT id, tiporeceita, locacao_evento_id FROM contarecebers WHERE locacao_id = :locacao_id "
                                                   "AND ((tiporeceita = 'LOCACAO') OR (locacao_evento_id = 2)) ORDER BY id"),
                                    {{QStringLiteral("locacao_id"), LocacaoId}});
}

// Returns every line of one receivable in number order, settled ones too; ok is among the columns
// so the caller can leave those alone when re-pricing.
DataPacket TServidorLocacao::AluguelBonificacaoParcelas(qint32 ContaReceberId)
{
    return ConsultaServidor::Leitor(ConexaoLocacao(),
                                    QStringLiteral("SELECT id, parcela, valorparcela, vencimento, ok FROM contareceber_parcelas WHERE "
                                                   "contareceber_id = :contareceber_id ORDER BY parcela"),
                                    {{QStringLiteral("contareceber_id"), ContaReceberId}});
}

// Lists the rental's payouts, beneficiary documents and documents of events 2 and 19, each with
// its person and that person's share and administration fee in the rented property. The share is
// read from the property as it stands now, not from anything stored with the document.
DataPacket TServidorLocacao::AluguelBonificacaoBeneficiario(qint32 LocacaoId)
{
    // The rental is joined only to reach its imovel_id, which the share needs along with the
    // owner. The LEFT JOINs keep a document whose person or share is not found, with NULL name,
    // percentage and fee and an empty cpfcnpj. Two share rows for the same owner and property
    // would return the document twice.
    return ConsultaServidor::Leitor(
        ConexaoLocacao(),
        QStringLiteral("SELECT contapagars.id, tipodespesa, locacao_evento_id, contapagars.proprietario_id, proprietarios.nomerazao, "
                       "COALESCE(proprietarios.cpfcnpj, '') AS cpfcnpj, imovel_partilhas.porcentagem, imovel_partilhas.taxaadministracao "
                       "FROM contapagars INNER JOIN locacaos ON locacaos.id = contapagars.locacao_id "
                       "LEFT JOIN proprietarios ON proprietarios.id = contapagars.proprietario_id "
                       "LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = locacaos.imovel_id "
                       "AND imovel_partilhas.proprietario_id = contapagars.proprietario_id "
                       "WHERE contapagars.locacao_id = :locacao_id AND ((tipodespesa = 'REPASSE') OR (locacao_evento_id = 2) "
                       "OR (locacao_evento_id = 19) OR (tipodespesa = 'BENEFICIARIO')) ORDER BY contapagars.id"),
        {{QStringLiteral("locacao_id"), LocacaoId}});
}

// Recomputes the tenant's bonus of one number after its base amount changed. Valor is that new
// base: 900 with a discount of 10 stores -90.00. ok is not considered.
void TServidorLocacao::BonificacaoCRAtualizarValor(QString Valor, qint32 LocacaoId, qint32 Parcela)
{
    // bonificacaoAtualizar reads these columns by position, so desconto must stay second and the
    // line id fourth; the alias plays no part in it.
    bonificacaoAtualizar(QStringLiteral("SELECT parcela, desconto, valorparcela, contareceber_parcelas.id AS contareceber_parcela_id FROM "
                                        "locacaos INNER JOIN contarecebers ON locacaos.id = contarecebers.locacao_id INNER JOIN "
                                        "contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE "
                                        "contareceber_parcelas.parcela = :parcela AND locacaos.id = :locacao_id AND "
                                        "contarecebers.locacao_evento_id = 2 ORDER BY contareceber_parcelas.id"),
                         locacaoParcela(LocacaoId, Parcela),
                         QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valorparcela WHERE id = :id"), Valor);
}

// The same recalculation for one owner's payable bonus. The owner is part of the search because a
// rental can have payables to several owners under the same number, and Valor is then the base
// belonging to this owner.
void TServidorLocacao::BonificacaoCPAtualizarValor(QString Valor, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    QVariantMap parametros = locacaoParcela(LocacaoId, Parcela);
    parametros.insert(QStringLiteral("proprietario_id"), ProprietarioId);
    bonificacaoAtualizar(QStringLiteral("SELECT parcela, desconto, valorparcela, contapagar_parcelas.id AS contapagar_parcela_id FROM "
                                        "locacaos INNER JOIN contapagars ON locacaos.id = contapagars.locacao_id INNER JOIN "
                                        "contapagar_parcelas ON contapagars.id = contapagar_parcelas.contapagar_id WHERE "
                                        "contapagar_parcelas.parcela = :parcela AND locacaos.id = :locacao_id AND "
                                        "contapagars.proprietario_id = :proprietario_id AND contapagars.locacao_evento_id = 2 "
                                        "ORDER BY contapagar_parcelas.id"),
                         parametros, QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valorparcela WHERE id = :id"), Valor);
}

// Publishes the methods under the names remote callers use, each with the right it requires. The
// strings are part of that contract, so renaming a method must not change its string, and a new
// method needs an entry here with a right that fits what it writes.
void TServidorLocacao::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorLocacao;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // The rental wizard generates the schedule of a new contract or of a changed one.
    const Direito Gravacao = Direito(TelasSistema::AdministracaoLocacao, A::Inclusao).Ou(TelasSistema::AdministracaoLocacao, A::Alteracao);
    // The administration's changes of a contract and of the documents it generated.
    const Direito Alteracao(TelasSistema::AdministracaoLocacao, A::Alteracao);
    // Of the entries below only AnexoExcluir asks for this right. Methods that delete instalments
    // ask for Alteracao, so a user who may change a contract can cut its schedule without being
    // allowed to delete.
    const Direito Exclusao(TelasSistema::AdministracaoLocacao, A::Exclusao);
    // The payouts the finance forms read too.
    const Direito RepasseLeitura = Direito(TelasSistema::AdministracaoLocacao, A::Consulta).Ou(Documentos(A::Consulta));
    // The expenses the payables' screens read too.
    const Direito DespesasLeitura = Direito(TelasSistema::AdministracaoLocacao, A::Consulta).Ou(Pagar(A::Consulta));
    // The instalment the settlement reads too.
    const Direito ParcelaLeitura = Direito(TelasSistema::AdministracaoLocacao, A::Consulta).Ou(Recebimento(A::Consulta));
    const Direito Consulta(TelasSistema::AdministracaoLocacao, A::Consulta);
    // Methods that generate documents and lines take Gravacao, satisfied by either inclusion or
    // alteration, so they work for a new contract as well as a changed one. Plain readings take
    // Consulta; Repasse, RepasseParcelas, TotalDespesas and TotalParcela take the wider rights,
    // and narrowing those would shut out finance users without access to the rental screen.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("GerarContaReceber"), &T::GerarContaReceber, Gravacao)
        .method(QStringLiteral("GerarContaReceberParcelas"), &T::GerarContaReceberParcelas, Gravacao)
        .method(QStringLiteral("GerarContaPagar"), &T::GerarContaPagar, Gravacao)
        .method(QStringLiteral("GerarContaPagarParcela"), &T::GerarContaPagarParcela, Gravacao)
        .method(QStringLiteral("BeneficiarioGerarParcela"), &T::BeneficiarioGerarParcela, Gravacao)
        .method(QStringLiteral("BeneficiarioContaPagarId"), &T::BeneficiarioContaPagarId, Consulta)
        .method(QStringLiteral("RemoverParcelas"), &T::RemoverParcelas, Alteracao)
        .method(QStringLiteral("DeletarAlugueisApartir"), &T::DeletarAlugueisApartir, Alteracao)
        .method(QStringLiteral("DeletarAluguelEmAberto"), &T::DeletarAluguelEmAberto, Alteracao)
        .method(QStringLiteral("DeletarRepasseEmAberto"), &T::DeletarRepasseEmAberto, Alteracao)
        .method(QStringLiteral("ContaPagarParcelaDeletar"), &T::ContaPagarParcelaDeletar, Alteracao)
        .method(QStringLiteral("ContaReceberValorParcelaAtualizar"), &T::ContaReceberValorParcelaAtualizar, Alteracao)
        .method(QStringLiteral("ContaPagarValorParcelaAtualizar"), &T::ContaPagarValorParcelaAtualizar, Alteracao)
        .method(QStringLiteral("ProprietarioRepasseValorAtualizar"), &T::ProprietarioRepasseValorAtualizar, Alteracao)
        .method(QStringLiteral("RepasseAtualizarVencimentoValorParcela"), &T::RepasseAtualizarVencimentoValorParcela, Alteracao)
        .method(QStringLiteral("ContaReceberAtualizarTotal"), &T::ContaReceberAtualizarTotal, Alteracao)
        .method(QStringLiteral("ContaPagarAtualizarTotal"), &T::ContaPagarAtualizarTotal, Alteracao)
        .method(QStringLiteral("FinanceiroAtualizarTotal"), &T::FinanceiroAtualizarTotal, Alteracao)
        .method(QStringLiteral("QuitarContaReceberAtualizarTotal"), &T::QuitarContaReceberAtualizarTotal, Alteracao)
        .method(QStringLiteral("QuitarContaPagarAtualizarTotal"), &T::QuitarContaPagarAtualizarTotal, Alteracao)
        .method(QStringLiteral("AluguelBonificacao"), &T::AluguelBonificacao, Consulta)
        .method(QStringLiteral("AluguelBonificacaoParcelas"), &T::AluguelBonificacaoParcelas, Consulta)
        .method(QStringLiteral("AluguelBonificacaoBeneficiario"), &T::AluguelBonificacaoBeneficiario, Consulta)
        .method(QStringLiteral("BonificacaoCRAtualizarValor"), &T::BonificacaoCRAtualizarValor, Alteracao)
        .method(QStringLiteral("BonificacaoCPAtualizarValor"), &T::BonificacaoCPAtualizarValor, Alteracao)
        .method(QStringLiteral("SeguroIncendioGerarContaPagar"), &T::SeguroIncendioGerarContaPagar, Gravacao)
        .method(QStringLiteral("SeguroIncendioGerarParcela"), &T::SeguroIncendioGerarParcela, Gravacao)
        .method(QStringLiteral("ComissaoDados"), &T::ComissaoDados, Consulta)
        .method(QStringLiteral("ComissaoGerarContaPagar"), &T::ComissaoGerarContaPagar, Gravacao)
        .method(QStringLiteral("ComissaoGerarContaPagarParcelas"), &T::ComissaoGerarContaPagarParcelas, Gravacao)
        .method(QStringLiteral("TrocaProprietarioImovelAlterar"), &T::TrocaProprietarioImovelAlterar, Alteracao)
        .method(QStringLiteral("AlterarStatus"), &T::AlterarStatus, Alteracao)
        .method(QStringLiteral("AlterarStatusImovel"), &T::AlterarStatusImovel, Alteracao)
        .method(QStringLiteral("ImovelValorAtualizar"), &T::ImovelValorAtualizar, Alteracao)
        .method(QStringLiteral("AnexoExcluir"), &T::AnexoExcluir, Exclusao)
        .method(QStringLiteral("UltimoContratoId"), &T::UltimoContratoId, Consulta)
        .method(QStringLiteral("RepasseLiberarParcelas"), &T::RepasseLiberarParcelas, Alteracao)
        .method(QStringLiteral("AluguelGarantidoLiberarParcelas"), &T::AluguelGarantidoLiberarParcelas, Gravacao)
        .method(QStringLiteral("AluguelParcelas"), &T::AluguelParcelas, Consulta)
        .method(QStringLiteral("AluguelVencimento"), &T::AluguelVencimento, Consulta)
        .method(QStringLiteral("AluguelPago"), &T::AluguelPago, Consulta)
        .method(QStringLiteral("ContaReceberStatus"), &T::ContaReceberStatus, Consulta)
        .method(QStringLiteral("MaxParcelaQuitada"), &T::MaxParcelaQuitada, Consulta)
        .method(QStringLiteral("Proprietarios"), &T::Proprietarios, Consulta)
        .method(QStringLiteral("Repasse"), &T::Repasse, RepasseLeitura)
        .method(QStringLiteral("RepasseChavePrimaria"), &T::RepasseChavePrimaria, Consulta)
        .method(QStringLiteral("RepasseParcelas"), &T::RepasseParcelas, RepasseLeitura)
        .method(QStringLiteral("RepasseProprietario"), &T::RepasseProprietario, Consulta)
        .method(QStringLiteral("Total"), &T::Total, Consulta)
        .method(QStringLiteral("TotalRecebido"), &T::TotalRecebido, Consulta)
        .method(QStringLiteral("TotalAReceber"), &T::TotalAReceber, Consulta)
        .method(QStringLiteral("TotalVencido"), &T::TotalVencido, Consulta)
        .method(QStringLiteral("TotalDiferencaEmAberto"), &T::TotalDiferencaEmAberto, Consulta)
        .method(QStringLiteral("TotalJurosEmAberto"), &T::TotalJurosEmAberto, Consulta)
        .method(QStringLiteral("TotalAtualizacaoMonetariaEmAberto"), &T::TotalAtualizacaoMonetariaEmAberto, Consulta)
        .method(QStringLiteral("TotalMultaEmAberto"), &T::TotalMultaEmAberto, Consulta)
        .method(QStringLiteral("QuantidadeParcelasEmAberto"), &T::QuantidadeParcelasEmAberto, Consulta)
        .method(QStringLiteral("TotalDespesas"), &T::TotalDespesas, DespesasLeitura)
        .method(QStringLiteral("TotalParcela"), &T::TotalParcela, ParcelaLeitura)
        .method(QStringLiteral("TarifaBancariaValorParcela"), &T::TarifaBancariaValorParcela, Consulta)
        .method(QStringLiteral("TaxaAdmValor"), &T::TaxaAdmValor, Consulta)
        .method(QStringLiteral("TaxaAdmParcelasProprietario"), &T::TaxaAdmParcelasProprietario, Consulta)
        .method(QStringLiteral("TotalAluguelRecebido"), &T::TotalAluguelRecebido, Consulta)
        .method(QStringLiteral("RepasseTotalQuitado"), &T::RepasseTotalQuitado, Consulta)
        .method(QStringLiteral("RepasseLiberadoTotalEmAberto"), &T::RepasseLiberadoTotalEmAberto, Consulta)
        .method(QStringLiteral("RepasseTotalLiberadoOuQuitado"), &T::RepasseTotalLiberadoOuQuitado, Consulta);
}
