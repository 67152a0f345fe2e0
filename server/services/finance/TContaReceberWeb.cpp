/*
 * Settles one receivable instalment paid through an identified transaction and carries the effects
 * through the ledger. BaixaParcela drives the work: it loads the instalment and account into
 * m_parcela, checks the caller's input, writes the bank entry, raises the account balance, marks
 * instalments paid, adjusts the owners' payouts for a rental and closes finished documents.
 * ParcelaID, ContaCorrenteID, DataRecebimento and TransacaoID must be set beforehand, since the
 * queries and checks read them straight from the object. The steps share m_parcela, m_locacaoId
 * and m_vendaId, so the loading step has to come first. A sale's payouts are released by a
 * separate entry point, VendaRepasseLiberar, which loads the little state it needs by itself.
 */
#include "server/services/finance/TContaReceberWeb.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/shared/CadastroTabelas.h"

namespace {

// Written both on the bank entry and on the instalments it settles, so the two records agree on
// the kind of operation.
const QString Operacao = QStringLiteral("Dinheiro");
// The widths of contacorrente_lancamentos.documento and .historico.
constexpr int DocumentoLargura = 20;
// The fixed pieces of Historico can take 7 + 12 + 1 + 40 + 2 = 62 characters before the instalment
// number, which is why the text needs a final cut to this width.
constexpr int HistoricoLargura = 60;

// The flags are stored as the words 'Sim' and 'Não'. The match is exact, so a null, an empty text
// or another spelling counts as off.
bool ligado(const QVariant &valor)
{
    return valor.toString() == QLatin1String("Sim");
}

} // namespace

TContaReceberWeb::TContaReceberWeb(Connection &Conexao) : m_conexao(Conexao)
{
}

// Returns true when this call settled the instalment. False means nothing was written: the
// instalment was not found, the account was not found among the active ones, or this same
// transaction had already settled the instalment. Refusals are thrown as AppError, so a caller
// must tell the three outcomes apart.
bool TContaReceberWeb::BaixaParcela()
{
    bool baixou = false;
    TransacaoExecutarPropagar(m_conexao, [&] {
        if (!setPropriedade())
            return;
        // Needs setPropriedade to have run, because the receipt date is compared with the
        // account's opening date held in m_parcela.
        DadosVerificar();
        // A payment notice delivered twice ends here quietly: same instalment, same transaction,
        // nothing to do. A different transaction on a settled instalment is an error, since going
        // on would credit the account a second time for one debt.
        if (m_parcela.quitada) {
            if (m_parcela.documento == TransacaoID)
                return;
            throw AppError(QStringLiteral("A parcela já foi quitada por outro pagamento."));
        }
        // Must stay before the bank entry is inserted: that entry carries TransacaoID as its
        // document, so a later check would find it and refuse the settlement's own transaction.
        TransacaoNovaExigir();
        const Currency valor = CalculaConta();
        // Zero passes this test and still produces a bank entry, which ParcelaQuitar and
        // StatusAlterar need for its id.
        if (valor.isNegative())
            throw AppError(QStringLiteral("A conta não pode ser negativa"));
        const qint32 lancamento = SetContaCorrenteLancamento(valor);
        // Takes the same amount as the entry just inserted, so that the stored balance moves in
        // step with the entries. Changing one amount means changing the other.
        ContaCorrenteSaldoAtualizar(valor);
        ParcelaQuitar(lancamento);
        // Sale contracts do not pass through here; their payouts wait for VendaRepasseLiberar.
        if (m_contratoTipo == QLatin1String("Locacao"))
            RepasseAtualizar();
        StatusAlterar(lancamento);
        baixou = true;
    });
    return baixou;
}

// Read-only form of the repeat test in BaixaParcela, for asking beforehand whether this
// transaction already settled this instalment. An empty TransacaoID answers false without a query,
// as it identifies no payment and could otherwise match an instalment settled with an empty
// document.
bool TContaReceberWeb::AvisoRepetido()
{
    return !TransacaoID.isEmpty()
           && LinhaExiste(m_conexao,
                          QStringLiteral("SELECT id FROM contareceber_parcelas WHERE id = :id AND ok = 'Sim' "
                                         "AND documentoparcela = :documento"),
                          {{QStringLiteral("id"), ParcelaID}, {QStringLiteral("documento"), TransacaoID}});
}

// Loads what the later steps work from. It returns false when the instalment does not exist or the
// account is missing or not marked 'Não' in inativo; in the account's case m_parcela is already
// filled but the contract fields are not renewed, so the caller must stop on false.
bool TContaReceberWeb::setPropriedade()
{
    // Clears the values of an earlier call, so an object reused for another ParcelaID does not mix
    // two instalments.
    m_parcela = Parcela();
    Reader parcela = m_conexao.query(QStringLiteral("SELECT diferencadescricao, diferenca, multa, juros, atualizacaomonetaria, "
                                                    "parcela, valorparcela, ok, documentoparcela "
                                                    "FROM contareceber_parcelas WHERE id = :parcelaid"),
                                     {{QStringLiteral("parcelaid"), ParcelaID}});
    if (!parcela.next())
        return false;
    m_parcela.diferencaDescricao = parcela.value(QStringLiteral("diferencadescricao")).toString();
    m_parcela.diferenca = parcela.currency(QStringLiteral("diferenca"));
    m_parcela.multa = parcela.currency(QStringLiteral("multa"));
    m_parcela.juros = parcela.currency(QStringLiteral("juros"));
    m_parcela.atualizacaoMonetaria = parcela.currency(QStringLiteral("atualizacaomonetaria"));
    // The number, not the row id, is what ties this instalment to its counterparts in the
    // contract's other documents: ParcelaQuitar and RepasseAtualizar both match on it.
    m_parcela.numero = parcela.value(QStringLiteral("parcela")).toInt();
    m_parcela.valor = parcela.currency(QStringLiteral("valorparcela"));
    m_parcela.quitada = ligado(parcela.value(QStringLiteral("ok")));
    m_parcela.documento = parcela.value(QStringLiteral("documentoparcela")).toString();

    Reader conta = m_conexao.query(QStringLiteral("SELECT dataabertura FROM contacorrentes WHERE id = :id and inativo = 'Não'"),
                                   {{QStringLiteral("id"), ContaCorrenteID}});
    if (!conta.next())
        return false;
    // A null opening date becomes an invalid QDate, and DadosVerificar then skips the lower limit.
    m_parcela.aberturaConta = conta.value(0).toDate();
    setContratoTipo();
    return true;
}

// Leaves at most one of m_locacaoId and m_vendaId above zero. The other stays 0, and the OR
// conditions of ParcelaQuitar and RepasseAtualizar rely on no document holding 0 as its contract.
// With a rental 7 and a sale 9 on one receivable, the result is "Venda", 0 and 9; with neither,
// the type is empty and both are 0.
void TContaReceberWeb::setContratoTipo()
{
    // A sale's receivable counts as the sale's even when it names a rental too.
    const qint32 locacao = getLocacaoID();
    const qint32 venda = getVendaID();
    m_contratoTipo.clear();
    m_locacaoId = 0;
    m_vendaId = 0;
    if (venda > 0) {
        m_contratoTipo = QStringLiteral("Venda");
        m_vendaId = venda;
    } else if (locacao > 0) {
        m_contratoTipo = QStringLiteral("Locacao");
        m_locacaoId = locacao;
    }
}

// Both ends of the date range are accepted: today and the account's opening day itself.
void TContaReceberWeb::DadosVerificar()
{
    if (!DataRecebimento.isValid() || DataRecebimento > Clock::today()
        || (m_parcela.aberturaConta.isValid() && DataRecebimento < m_parcela.aberturaConta))
        throw AppError(QStringLiteral("A Data de Recebimento não pode ser nula, maior que a data atual ou anterior a data de "
                                      "criação da Abertura da Conta Corrente"));
    if (TransacaoID.isEmpty())
        throw AppError(QStringLiteral("É necessário definir a propriedade TransaçaoID"));
    // The id is refused rather than cut, because AvisoRepetido and TransacaoNovaExigir look it up
    // by equality: a shortened copy in the database would no longer match the full id of a
    // repeated notice.
    if (TransacaoID.size() > DocumentoLargura)
        throw AppError(QStringLiteral("O TransaçaoID não pode ter mais de %1 caracteres.").arg(DocumentoLargura));
}

// One transaction may pay for one settlement. It is searched among the bank entries, whatever
// their account, and among the settled instalments. The harmless repeat on the same instalment has
// already left BaixaParcela by this point, so a match here belongs to something else.
void TContaReceberWeb::TransacaoNovaExigir()
{
    const QVariantMap documento{{QStringLiteral("documento"), TransacaoID}};
    if (LinhaExiste(m_conexao, QStringLiteral("SELECT id FROM contacorrente_lancamentos WHERE documento = :documento"), documento)
        || LinhaExiste(m_conexao,
                       QStringLiteral("SELECT id FROM contareceber_parcelas WHERE documentoparcela = :documento AND ok = 'Sim'"),
                       documento))
        throw AppError(QStringLiteral("A transação \"%1\" já consta de outro lançamento.").arg(TransacaoID));
}

// For example 1.000,00 + 20,00 of multa + 10,00 of juros + 5,00 of atualizacaomonetaria gives
// 1.035,00. The diferenca column is not an addend; it is loaded for the payouts in
// RepasseAtualizar.
Currency TContaReceberWeb::CalculaConta() const
{
    return m_parcela.valor + m_parcela.multa + m_parcela.juros + m_parcela.atualizacaoMonetaria;
}

// Returns the new entry's id, which ParcelaQuitar stamps on the instalments and StatusAlterar then
// uses to find their documents. The entry is dated by the receipt, not by the day the call runs,
// and its amount is positive or zero.
qint32 TContaReceberWeb::SetContaCorrenteLancamento(Currency valor)
{
    const qint32 id = qint32(ProximoIdObter(m_conexao, QStringLiteral("contacorrente_lancamentos")));
    m_conexao.execute(QStringLiteral("INSERT INTO contacorrente_lancamentos ( id, contacorrente_id, data, operacao, documento, valor, "
                                     "historico) VALUES (:id, :contacorrente_id, :data, :operacao, :documento, :valor, :historico)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("contacorrente_id"), ContaCorrenteID},
                       {QStringLiteral("data"), DataRecebimento},
                       {QStringLiteral("operacao"), Operacao},
                       {QStringLiteral("documento"), TransacaoID},
                       {QStringLiteral("valor"), QVariant::fromValue(valor)},
                       {QStringLiteral("historico"), Historico()}});
    return id;
}

// "Recto. " + the first 12 characters of the person's name + " " + the first 40 of the document +
// "/ " + the instalment number, cut to what the column holds.
QString TContaReceberWeb::Historico()
{
    Reader documento = m_conexao.query(
        QStringLiteral("SELECT cr.documento, cr.corretor_id, cr.fiadoravalista_id, cr.inquilinocomprador_id, cr.outro_id, "
                       "cr.precadastro_id, cr.proprietario_id FROM contarecebers cr INNER JOIN contareceber_parcelas "
                       "ON cr.id = contareceber_parcelas.contareceber_id WHERE contareceber_parcelas.id = :parcelaid"),
        {{QStringLiteral("parcelaid"), ParcelaID}});
    QString nome;
    QString texto;
    if (documento.next()) {
        texto = documento.value(QStringLiteral("documento")).toString();
        // Each table listed by CadastroTabelas needs its foreign key among the columns selected
        // above, since the value is read by that name. A table added to the list calls for its
        // column in the query too.
        QVariantMap chaves;
        for (const QString &tabela : CadastroTabelas()) {
            const QString chave = ChaveEstrangeiraNome(tabela);
            chaves.insert(chave, documento.value(chave));
        }
        const QString tabela = CadastroTabelaObter(chaves);
        const qint32 pessoa = chaves.value(ChaveEstrangeiraNome(tabela)).toInt();
        // Without a linked person the name stays empty and the text is still built from the
        // document and number. The table name is put into the SQL text because a bound parameter
        // cannot stand for a table; the id is bound.
        if (pessoa > 0)
            nome = ValorConsultar(m_conexao, QStringLiteral("SELECT nomerazao FROM %1 WHERE id = :id").arg(tabela.toLower()),
                                  {{QStringLiteral("id"), pessoa}})
                       .toString();
    }
    // A person "Comercial Exemplo", document "LOC-15" and instalment 3 give "Recto. Comercial Ex
    // LOC-15/ 3". The number comes last, so it is the first thing lost when long pieces exceed the
    // width.
    return (QStringLiteral("Recto. ") + nome.left(12) + u' ' + texto.left(40) + QStringLiteral("/ ")
            + QString::number(m_parcela.numero))
        .left(HistoricoLargura);
}

void TContaReceberWeb::ContaCorrenteSaldoAtualizar(Currency valor)
{
    // By increment, so that settlements of other sessions into the same account are not lost.
    m_conexao.execute(QStringLiteral("UPDATE contacorrentes SET saldo = COALESCE(saldo, 0) + :valor WHERE id = :id"),
                      {{QStringLiteral("valor"), QVariant::fromValue(valor)}, {QStringLiteral("id"), ContaCorrenteID}});
}

// For a receivable without a contract both contract ids are 0, so the row id alone selects. For
// rental 7 and number 3, open instalments numbered 3 in the rental's other receivables take the
// same entry, date and document. Needs the entry's id, so it runs after
// SetContaCorrenteLancamento.
void TContaReceberWeb::ParcelaQuitar(qint32 lancamento)
{
    // The instalment paid and the contract's other open instalments of its number. Settled ones keep
    // their own settlement. No row holds the kind 'ALUGUEL' (rent is 'LOCACAO'), so the kind
    // condition lets every kind but a missing one through.
    m_conexao.execute(
        QStringLiteral("UPDATE contareceber_parcelas SET datarecto = :datarecebimento, documentoparcela = :documentoparcela, "
                       "operacao = :operacao, contacorrente_id = :contacorrenteid, ok = :ok, "
                       "contacorrente_lancamento_id = :contacorrentelancamentoid "
                       "WHERE ok = 'Não' AND (id = :parcelaid OR (contareceber_id IN (SELECT id FROM contarecebers "
                       "WHERE (locacao_id = :locacaoid or venda_id = :vendaid) "
                       "and (tiporeceita = 'EVENTO' OR tiporeceita <> 'ALUGUEL')) AND parcela = :parcelanumero))"),
        {{QStringLiteral("datarecebimento"), DataRecebimento},
         {QStringLiteral("documentoparcela"), TransacaoID},
         {QStringLiteral("operacao"), Operacao},
         {QStringLiteral("contacorrenteid"), ContaCorrenteID},
         {QStringLiteral("ok"), QStringLiteral("Sim")},
         {QStringLiteral("contacorrentelancamentoid"), lancamento},
         {QStringLiteral("parcelaid"), ParcelaID},
         {QStringLiteral("locacaoid"), m_locacaoId},
         {QStringLiteral("vendaid"), m_vendaId},
         {QStringLiteral("parcelanumero"), m_parcela.numero}});
}

// Has to follow ParcelaQuitar: the documents are found through the entry id it wrote, and their
// last instalment counts as open until then. Several documents can close at once, as one entry may
// mark instalments of several.
void TContaReceberWeb::StatusAlterar(qint32 lancamento)
{
    // The documents whose instalments this settlement marked, once none of their instalments is open.
    // Liquidating the contract asks a person, so it is left to the desktop screens.
    m_conexao.execute(QStringLiteral("UPDATE contarecebers SET status = 'Quitado' WHERE id IN (SELECT contareceber_id "
                                     "FROM contareceber_parcelas WHERE contacorrente_lancamento_id = :lancamento) "
                                     "AND NOT EXISTS (SELECT abertas.id FROM contareceber_parcelas abertas "
                                     "WHERE abertas.contareceber_id = contarecebers.id AND abertas.ok = 'Não')"),
                      {{QStringLiteral("lancamento"), lancamento}});
}

// Passes the receipt of a rental instalment on to the owners of the rented property. For each
// owner with an open 'REPASSE' instalment of the same number, it recalculates the charges and due
// date and releases the payout. It works from m_parcela and m_locacaoId as setPropriedade left
// them.
void TContaReceberWeb::RepasseAtualizar()
{
    struct Partilha {
        qint32 proprietario;
        double porcentagem;
    };
    QList<Partilha> partilhas;
    {
        Reader linha = m_conexao.query(
            QStringLiteral("SELECT imovel_partilhas.proprietario_id, imovel_partilhas.porcentagem FROM proprietarios "
                           "INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id "
                           "INNER JOIN locacaos ON imovel_partilhas.imovel_id = locacaos.imovel_id WHERE locacaos.id = :locacaoid"),
            {{QStringLiteral("locacaoid"), m_locacaoId}});
        while (linha.next())
            partilhas.append({linha.value(0).toInt(), linha.value(1).toDouble()});
    }
    // Owners are handled one by one because each has his own payable and percentage; one without
    // an open payout is skipped and does not stop the others.
    for (const Partilha &partilha : partilhas) {
        Reader repasse = m_conexao.query(
            QStringLiteral("SELECT vencimento, contapagar_parcelas.juros AS juros, contapagar_parcelas.multa AS multa, "
                           "atualizacaomonetaria, diferenca, diferencadescricao, repassarmultajuros, repassedatafixa, "
                           "contapagars.id AS contapagar_id, contapagar_parcelas.id AS contapagar_parcela_id, "
                           "repassepersonalizado, garantiameses, repassedia FROM contapagars INNER JOIN contapagar_parcelas "
                           "ON contapagars.id = contapagar_parcelas.contapagar_id INNER JOIN locacaos "
                           "ON locacaos.id = contapagars.locacao_id WHERE (locacao_id = :locacaoid OR venda_id = :vendaid) "
                           "AND (parcela = :parcela) AND (tipodespesa = 'REPASSE') AND (ok = 'Não') "
                           "AND (proprietario_id = :proprietarioid)"),
            {{QStringLiteral("locacaoid"), m_locacaoId},
             {QStringLiteral("vendaid"), m_vendaId},
             {QStringLiteral("parcela"), m_parcela.numero},
             {QStringLiteral("proprietarioid"), partilha.proprietario}});
        if (!repasse.next())
            continue; // no open payout of this number for the owner
        const qint32 contaPagar = repasse.value(QStringLiteral("contapagar_id")).toInt();
        const qint32 parcelaRepasse = repasse.value(QStringLiteral("contapagar_parcela_id")).toInt();
        QDate vencimento = repasse.value(QStringLiteral("vencimento")).toDate();
        Currency diferenca = repasse.currency(QStringLiteral("diferenca"));
        QString descricao = repasse.value(QStringLiteral("diferencadescricao")).toString();
        Currency multa = repasse.currency(QStringLiteral("multa"));
        Currency juros = repasse.currency(QStringLiteral("juros"));
        Currency atualizacao = repasse.currency(QStringLiteral("atualizacaomonetaria"));
        const qint32 garantiaMeses = repasse.value(QStringLiteral("garantiameses")).toInt();
        const qint32 repasseDia = repasse.value(QStringLiteral("repassedia")).toInt();

        // The difference is added to what the payout already has, while the other three charges
        // are replaced by the owner's share. At 60%, a payout difference of 10,00 and a received
        // one of 5,00 give 13,00, and a received multa of 20,00 gives 12,00 whatever stood there
        // before. With the flag off, the payout's own values go back unchanged in the last UPDATE.
        if (ligado(repasse.value(QStringLiteral("repassarmultajuros")))) {
            const double p = partilha.porcentagem / 100;
            diferenca += m_parcela.diferenca * p;
            if (!descricao.isEmpty())
                descricao += QStringLiteral(" / ") + m_parcela.diferencaDescricao;
            multa = m_parcela.multa * p;
            juros = m_parcela.juros * p;
            atualizacao = m_parcela.atualizacaoMonetaria * p;
        }
        // The due date follows the receipt unless the payout has a fixed date or guarantee months;
        // then the stored date stays. Received on the 10th with repassepersonalizado on and
        // repassedia 5, it falls due on the 15th; with repassepersonalizado off, on the 11th.
        if (!ligado(repasse.value(QStringLiteral("repassedatafixa"))) && garantiaMeses == 0)
            vencimento = DataRecebimento.addDays(ligado(repasse.value(QStringLiteral("repassepersonalizado"))) ? repasseDia : 1);
        // This value goes to the open rows of the payout's number and to the event lines below.
        // The owner's own payout instalment ends as 'Sim' in either case, through the last UPDATE.
        const QString liberado = garantiaMeses > 0 ? QStringLiteral("Sim") : QStringLiteral("Não");

        RepasseLiberadoDefinir(contaPagar, liberado, QStringLiteral(" AND ok = 'Não'"));
        // The select is wrapped in a derived table because some databases, MySQL among them,
        // refuse an UPDATE whose subquery reads the updated table directly. The filter names the
        // rental and number but no owner, so the pass of each owner with an open payout reaches
        // the same open lines.
        m_conexao.execute(
            QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = :repasseliberado WHERE id in ( SELECT id FROM "
                           "(SELECT contapagar_parcelas.id FROM contapagars INNER JOIN contapagar_parcelas "
                           "ON contapagars.id = contapagar_parcelas.contapagar_id WHERE contapagars.locacao_id = :locacao_id "
                           "AND contapagars.locacao_evento_id = 20 AND contapagars.tipodespesa = 'EVENTO' AND parcela = :parcela "
                           "and ok = 'Não') AS contapagar)"),
            {{QStringLiteral("repasseliberado"), liberado},
             {QStringLiteral("locacao_id"), m_locacaoId},
             {QStringLiteral("parcela"), m_parcela.numero}});
        // Must come after RepasseLiberadoDefinir, which also covers this row: in the opposite
        // order a payout without guarantee months would be left at 'Não'.
        m_conexao.execute(QStringLiteral("UPDATE contapagar_parcelas SET vencimento = :vencimento, diferenca = :diferenca, "
                                         "diferencadescricao = :diferencadescricao, juros = :juros , multa = :multa, "
                                         "atualizacaomonetaria = :atualizacaomonetaria, repasseliberado = :repasseliberado "
                                         "WHERE id = :contapagar_parcela_id"),
                          {{QStringLiteral("vencimento"), vencimento},
                           {QStringLiteral("diferenca"), QVariant::fromValue(diferenca)},
                           {QStringLiteral("diferencadescricao"), descricao},
                           {QStringLiteral("juros"), QVariant::fromValue(juros)},
                           {QStringLiteral("multa"), QVariant::fromValue(multa)},
                           {QStringLiteral("atualizacaomonetaria"), QVariant::fromValue(atualizacao)},
                           {QStringLiteral("repasseliberado"), QStringLiteral("Sim")},
                           {QStringLiteral("contapagar_parcela_id"), parcelaRepasse}});
    }
}

// Releases the owners' payouts that match a sale instalment. It does not depend on setPropriedade,
// needing just ParcelaID, but it overwrites m_vendaId and m_parcela.numero and leaves the rest of
// m_parcela as it was. Amounts and due dates are not touched, and it opens no transaction of its
// own.
void TContaReceberWeb::VendaRepasseLiberar()
{
    m_vendaId = getVendaID();
    m_parcela.numero = getParcelaNumero();
    QList<qint32> proprietarios;
    {
        Reader linha = m_conexao.query(QStringLiteral("SELECT imovel_partilhas.proprietario_id FROM proprietarios INNER JOIN "
                                                      "imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id "
                                                      "INNER JOIN vendas ON imovel_partilhas.imovel_id = vendas.imovel_id "
                                                      "WHERE vendas.id = :vendaid"),
                                       {{QStringLiteral("vendaid"), m_vendaId}});
        while (linha.next())
            proprietarios.append(linha.value(0).toInt());
    }
    for (qint32 proprietario : proprietarios) {
        Reader repasse = m_conexao.query(
            QStringLiteral("SELECT contapagars.id AS contapagar_id, contapagar_parcelas.id AS contapagar_parcela_id "
                           "FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = contapagar_parcelas.contapagar_id "
                           "WHERE (venda_id = :vendaid) AND (parcela = :parcela) AND (tipodespesa = 'REPASSE') AND (ok = 'Não') "
                           "AND (proprietario_id = :proprietarioid)"),
            {{QStringLiteral("vendaid"), m_vendaId},
             {QStringLiteral("parcela"), m_parcela.numero},
             {QStringLiteral("proprietarioid"), proprietario}});
        // An open payout of the number is what qualifies the document.
        if (!repasse.next())
            continue;
        const qint32 contaPagar = repasse.value(QStringLiteral("contapagar_id")).toInt();
        // The empty condition lets the release reach settled rows of that number in the document
        // as well, unlike the call in RepasseAtualizar.
        RepasseLiberadoDefinir(contaPagar, QStringLiteral("Sim"), QString());
    }
}

// Acts on the number in m_parcela, so that must be loaded first. The condition is appended to the
// SQL as it stands: it has to begin with a space and an AND, and should be fixed text, with values
// left to the bound parameters.
void TContaReceberWeb::RepasseLiberadoDefinir(qint32 contaPagar, const QString &liberado, const QString &condicao)
{
    m_conexao.execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = :repasseliberado "
                                     "WHERE contapagar_id = :contapagar_id AND parcela = :parcela")
                          + condicao,
                      {{QStringLiteral("repasseliberado"), liberado},
                       {QStringLiteral("contapagar_id"), contaPagar},
                       {QStringLiteral("parcela"), m_parcela.numero}});
}

// The query must select a single integer and use :parcelaid as its parameter. A null column reads
// as 0, which setContratoTipo takes as "no such contract".
qint32 TContaReceberWeb::ParcelaInteiroLer(const QString &sql)
{
    return ValorConsultar(m_conexao, sql, {{QStringLiteral("parcelaid"), ParcelaID}}).toInt();
}

qint32 TContaReceberWeb::getLocacaoID()
{
    return ParcelaInteiroLer(QStringLiteral("SELECT locacao_id FROM contarecebers INNER JOIN contareceber_parcelas "
                                            "ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                            "WHERE contareceber_parcelas.id = :parcelaid"));
}

qint32 TContaReceberWeb::getVendaID()
{
    return ParcelaInteiroLer(QStringLiteral("SELECT venda_id FROM contarecebers INNER JOIN contareceber_parcelas "
                                            "ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                            "WHERE contareceber_parcelas.id = :parcelaid"));
}

qint32 TContaReceberWeb::getParcelaNumero()
{
    return ParcelaInteiroLer(QStringLiteral("SELECT parcela FROM contareceber_parcelas WHERE id = :parcelaid"));
}

// Reads the stored balance on each call, so after a settlement it includes the amount added by
// ContaCorrenteSaldoAtualizar.
Currency TContaReceberWeb::getSaldoContaCorrente()
{
    return SomaConsultar(m_conexao, QStringLiteral("SELECT saldo FROM contacorrentes WHERE id = :id"),
                         {{QStringLiteral("id"), ContaCorrenteID}});
}
