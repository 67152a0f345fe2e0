/*
 * Answers the receivable screens' questions and makes their small changes, mostly with one SQL
 * statement per call. A call arrives under a name listed in Registrar, with the right paired to it
 * there, and runs on the session's connection. Amounts are parsed from text before they are bound
 * and turned back into text on the way out. The bonus check and the bonus delete share one SELECT
 * and one parameter set, and both slip-number lookups go through one helper, so each pair must be
 * changed together. Nothing is kept between calls and no transaction is opened here: changes that
 * must stand or fall together need one opened by the caller.
 */
#include "server/services/finance/TServidorContaReceber.h"

#include "platform/core/Clock.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/CatalogoSql.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/SessaoServidor.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/shared/FinanceiroIdentificadores.h"

#include <QRegularExpression>

namespace {

// Asked for again on each use rather than kept in a static, because the connection belongs to the
// session being served.
Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// The rental's open bonus instalments (event 2) due from the earliest date up to today.
const QString BonificacoesEmAberto = QStringLiteral(
    "SELECT contareceber_parcelas.id AS contareceber_parcela_id FROM contarecebers INNER JOIN contareceber_parcelas "
    "ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE contareceber_parcelas.ok = 'Não'  "
    "AND tiporeceita = 'EVENTO' AND locacao_id = :locacao_id AND locacao_evento_id = 2 "
    "AND vencimento BETWEEN :datainicial AND :datafinal");

// The keys must match the placeholders of BonificacoesEmAberto. Both ends of the BETWEEN count: on
// 10 March an instalment due that day is found and one due on the 11th is not. A row without a due
// date fails the comparison and is left out.
QVariantMap bonificacoesParametros(qint32 LocacaoId)
{
    return {{QStringLiteral("locacao_id"), LocacaoId},
            {QStringLiteral("datainicial"), QDate(1899, 12, 30)},
            {QStringLiteral("datafinal"), Clock::today()}};
}

// The settled instalments (value, number) meeting the condition, with the due date, the document
// and the payer's name a return's list shows of them.
DataPacket parcelasQuitadas(Connection &conexao, const QString &condicao, const QVariantMap &parametros)
{
    // The condition is pasted after an AND, so one that holds an OR must bring its own
    // parentheses, or the OR would let unsettled instalments through. It has to be fixed text of
    // this file; whatever the caller sent belongs in parametros.
    return ConsultaServidor::Leitor(conexao,
                                    QStringLiteral("SELECT contareceber_parcelas.valorparcela, contareceber_parcelas.parcela, "
                                                   "contareceber_parcelas.vencimento, contarecebers.documento, ")
                                        + CatalogoSql::PessoaDoDocumento(QStringLiteral("contarecebers"), QStringLiteral("nomerazao"))
                                        + QStringLiteral(" AS nomerazao FROM contareceber_parcelas INNER JOIN contarecebers "
                                                         "ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                                         "WHERE contareceber_parcelas.ok = 'Sim' AND ")
                                        + condicao,
                                    parametros);
}

} // namespace

DataPacket TServidorContaReceber::VerificarDocumentoDuplicado(QString ChaveEstrangeiraNome, QString Documento,
                                                              qint32 ChaveEstrangeiraValor, qint32 ContaReceberID)
{
    // A column name cannot be bound, so the name that goes into the SQL is the one the check hands
    // back, not the argument itself.
    const QString chave = *IdentificadoresFinanceirosVerificar({.chaveCadastro = ChaveEstrangeiraNome}).chaveCadastro;
    // The one arg() fills both places of %1. The id condition keeps a document being edited from
    // being reported as its own duplicate; an id that matches no row leaves nothing out.
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, %1, documento FROM contarecebers WHERE documento = :documento "
                                                   "AND %1 = :pessoa AND id <> :id AND locacao_evento_id IS NULL")
                                        .arg(chave),
                                    {{QStringLiteral("documento"), Documento},
                                     {QStringLiteral("pessoa"), ChaveEstrangeiraValor},
                                     {QStringLiteral("id"), ContaReceberID}});
}

QString TServidorContaReceber::LocacaoValorTotal(qint32 LocacaoId, qint32 Parcela, QString TipoReceita)
{
    // TipoReceita names the kind to leave out, not the kind to add up. The adding is done by
    // EventosParcelaSomar; only the conversion to text happens here.
    return ValorTexto(EventosParcelaSomar(conexao(), LocacaoId, Parcela, TipoReceita));
}

void TServidorContaReceber::SaldoDevedorAtualizar(qint32 ContaReceberId)
{
    // The balance is worked out afresh from the instalments, so repeating the call does no harm.
    // With amortisations of 300 and 200 open and 100 settled it becomes 500. SUM over no rows is
    // NULL, so the column turns NULL, not 0, once nothing is open.
    conexao().execute(QStringLiteral("UPDATE contarecebers SET financiamentosaldodevedor = (SELECT SUM(financiamentoamortizacao) "
                                     "FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id AND ok = 'Não') "
                                     "WHERE id = :contareceber_id"),
                      {{QStringLiteral("contareceber_id"), ContaReceberId}});
}

void TServidorContaReceber::VendaParcelamentoValorAtualizar(QString Documento, QString ValorParcela, qint32 VendaId,
                                                            qint32 ParcelaAPartir)
{
    // Settled instalments keep the amount they were settled with. With ParcelaAPartir 4 on six
    // instalments of which the fifth is settled, only 4 and 6 change. The document number is
    // needed beside the sale because a sale can have several receivables.
    conexao().execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valorparcela WHERE contareceber_id IN "
                                     "(SELECT id FROM contarecebers WHERE venda_id = :venda_id AND documento = :documento) "
                                     "AND parcela >= :parcela AND ok = 'Não'"),
                      {{QStringLiteral("valorparcela"), QVariant::fromValue(ValorTextoLer(ValorParcela))},
                       {QStringLiteral("venda_id"), VendaId},
                       {QStringLiteral("documento"), Documento},
                       {QStringLiteral("parcela"), ParcelaAPartir}});
}

bool TServidorContaReceber::VerificarBonificacao(qint32 LocacaoId)
{
    // Uses the very query ExcluirParcela deletes by, so a true here speaks of the rows that call
    // would remove.
    return LinhaExiste(conexao(), BonificacoesEmAberto, bonificacoesParametros(LocacaoId));
}

// Only instalment rows go; their contarecebers documents stay, even when left without instalments.
// Finding nothing to delete is not an error. The outer statement picks rows by the alias
// contareceber_parcela_id, so that alias in BonificacoesEmAberto cannot be renamed alone.
void TServidorContaReceber::ExcluirParcela(qint32 LocacaoId)
{
    // One statement: the derived table lets MySQL delete from the table its sub-select reads.
    conexao().execute(QStringLiteral("DELETE FROM contareceber_parcelas WHERE id IN (SELECT contareceber_parcela_id FROM (%1) AS b)")
                          .arg(BonificacoesEmAberto),
                      bonificacoesParametros(LocacaoId));
}

bool TServidorContaReceber::VerificarParcelasQuitadas(qint32 VendaId)
{
    // Looks for a counterexample: a single open instalment in any of the sale's receivables is
    // enough for false.
    return !LinhaExiste(conexao(),
                        QStringLiteral("SELECT id FROM contareceber_parcelas WHERE contareceber_id IN "
                                       "(SELECT id FROM contarecebers WHERE venda_id = :venda_id) AND ok = 'Não'"),
                        {{QStringLiteral("venda_id"), VendaId}});
}

DataPacket TServidorContaReceber::InformacaoDocumento(qint32 ContaReceberId)
{
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT venda_id, locacao_id, tiporeceita FROM contarecebers WHERE id = :id"),
                                    {{QStringLiteral("id"), ContaReceberId}});
}

void TServidorContaReceber::AtualizarValorParcelaLocacao(QString ValorParcela, qint32 LocacaoId, qint32 Parcela)
{
    // There is no condition on ok, unlike in VendaParcelamentoValorAtualizar: a settled instalment
    // of that number gets the new value too. The test for a null event keeps the rental's event
    // documents, which may use the same instalment numbers, as they are.
    conexao().execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valorparcela WHERE contareceber_id IN "
                                     "(SELECT id FROM contarecebers WHERE locacao_id = :locacao_id AND locacao_evento_id IS NULL) "
                                     "AND parcela = :parcela"),
                      {{QStringLiteral("valorparcela"), QVariant::fromValue(ValorTextoLer(ValorParcela))},
                       {QStringLiteral("locacao_id"), LocacaoId},
                       {QStringLiteral("parcela"), Parcela}});
}

QString TServidorContaReceber::BonificacaoValor(qint32 LocacaoId, qint32 Parcela)
{
    // Several bonus documents may share the instalment number; the ordering makes the lowest
    // instalment id win each time instead of leaving the choice to the database.
    Reader linha = conexao().query(QStringLiteral("SELECT valorparcela FROM contarecebers INNER JOIN contareceber_parcelas "
                                                  "ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                                  "WHERE locacao_id = :locacao_id AND parcela = :parcela AND locacao_evento_id = 2 "
                                                  "ORDER BY contareceber_parcelas.id"),
                                   {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}});
    // Empty text tells "no bonus, or one without a value" apart from a bonus whose value is zero,
    // which comes back as "0".
    if (!linha.next() || linha.value(0).isNull())
        return {};
    return ValorTexto(linha.currency(QStringLiteral("valorparcela")));
}

void TServidorContaReceber::AtualizarDescricaoEvento(QString EventoDescricao, qint32 LocacaoId, qint32 Parcela)
{
    // The sub-select is compared with "=", so it may give one document at most: two rent documents
    // on the same rental make MySQL refuse the statement. Without any, the comparison is with NULL
    // and no row changes.
    conexao().execute(QStringLiteral("UPDATE contareceber_parcelas SET eventodescricao = :eventodescricao WHERE contareceber_id = "
                                     "(SELECT id FROM contarecebers WHERE locacao_id = :locacao_id AND locacao_evento_id IS NULL "
                                     "AND contarecebers.tiporeceita = 'LOCACAO') AND parcela = :parcela"),
                      {{QStringLiteral("eventodescricao"), EventoDescricao},
                       {QStringLiteral("locacao_id"), LocacaoId},
                       {QStringLiteral("parcela"), Parcela}});
}

DataPacket TServidorContaReceber::InformacaoChaveEstrangeira(qint32 ContaReceberId)
{
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT corretor_id, precadastro_id, outro_id, inquilinocomprador_id, "
                                                   "fiadoravalista_id, proprietario_id FROM contarecebers WHERE id = :id"),
                                    {{QStringLiteral("id"), ContaReceberId}});
}

// Judges only the other instalments. The state of Parcela itself is not read, so a true does not
// prove that it is still open.
bool TServidorContaReceber::UltimaParcelaEmAberto(qint32 Parcela, qint32 ContaReceberId)
{
    const QStringList estados = ConsultaServidor::Textos(conexao(),
                                                         QStringLiteral("SELECT DISTINCT(ok) FROM contareceber_parcelas "
                                                                        "WHERE contareceber_id = :contareceber_id AND parcela <> :parcela ORDER BY ok"),
                                                         {{QStringLiteral("contareceber_id"), ContaReceberId},
                                                          {QStringLiteral("parcela"), Parcela}});
    // Two states mean that some of the others are open and some settled, and none means there are
    // no others; both give false. Only the single state "Sim" leads to true, while a lone "Não"
    // fails the second test.
    return estados.size() == 1 && estados.first() != QStringLiteral("Não");
}

DataPacket TServidorContaReceber::VerificarDocumentoParcelasQuitadas(QString Documento)
{
    // A return gives the our number without the check digit the slip job stores after a "-".
    QString prefixo = Documento;
    // The "!" has to be doubled first: done last, it would also double the marks just put before
    // "%" and "_". For example "1_2!" becomes "1_2!!" and then "1!_2!!", which LIKE reads as the
    // plain text "1_2!".
    prefixo.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    // "123" finds "123" and "123-4" but not "1234", because the pattern demands the dash. The
    // outer parentheses keep the OR inside the helper's AND.
    return parcelasQuitadas(conexao(), QStringLiteral("(documentoparcela = :documento OR documentoparcela LIKE :prefixo ESCAPE '!')"),
                            {{QStringLiteral("documento"), Documento}, {QStringLiteral("prefixo"), prefixo + QStringLiteral("-%")}});
}

// The number is padded to five digits and two "_" stand for the year: "123" gives "__00123-%",
// which finds "2600123-4" as well as "2500123-7". More than one row can therefore come back, from
// different years.
DataPacket TServidorContaReceber::VerificarDocumentoAnoParcelasQuitadas(QString Numero)
{
    // Input that fails this test is looked up with the pattern "-", which has no wildcard and so
    // equals only a slip number that is a lone dash. The caller thus gets an ordinary list with
    // the usual columns instead of an error.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,5}$"));
    // Digits only: the pattern below holds no wildcard of the caller's.
    const QString padrao = digitos.match(Numero).hasMatch() ? QStringLiteral("__") + Numero.rightJustified(5, QLatin1Char('0')) + QStringLiteral("-%")
                                                             : QStringLiteral("-");
    // No ESCAPE is needed here, unlike in the lookup above: the wildcards in the pattern are the
    // ones put there on purpose.
    return parcelasQuitadas(conexao(), QStringLiteral("documentoparcela LIKE :padrao"), {{QStringLiteral("padrao"), padrao}});
}

void TServidorContaReceber::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorContaReceber;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // The texts are the names callers use, so renaming a C++ method must not change them. Each
    // entry carries its own right: a method that begins to write needs more than A::Consulta. Ou
    // adds a second screen whose right also opens the method.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("VerificarDocumentoDuplicado"), &T::VerificarDocumentoDuplicado, Receber(A::Consulta))
        .method(QStringLiteral("LocacaoValorTotal"), &T::LocacaoValorTotal, Recebimento(A::Consulta))
        .method(QStringLiteral("SaldoDevedorAtualizar"), &T::SaldoDevedorAtualizar, Receber(A::Alteracao))
        .method(QStringLiteral("VendaParcelamentoValorAtualizar"), &T::VendaParcelamentoValorAtualizar, Receber(A::Alteracao))
        .method(QStringLiteral("VerificarBonificacao"), &T::VerificarBonificacao, Receber(A::Consulta))
        .method(QStringLiteral("ExcluirParcela"), &T::ExcluirParcela, Receber(A::Exclusao))
        .method(QStringLiteral("VerificarParcelasQuitadas"), &T::VerificarParcelasQuitadas, Documentos(A::Consulta))
        .method(QStringLiteral("InformacaoDocumento"), &T::InformacaoDocumento, Recebimento(A::Consulta))
        .method(QStringLiteral("AtualizarValorParcelaLocacao"), &T::AtualizarValorParcelaLocacao, Documentos(A::Alteracao))
        .method(QStringLiteral("BonificacaoValor"), &T::BonificacaoValor, Documentos(A::Consulta))
        .method(QStringLiteral("AtualizarDescricaoEvento"), &T::AtualizarDescricaoEvento, Documentos(A::Alteracao))
        .method(QStringLiteral("InformacaoChaveEstrangeira"), &T::InformacaoChaveEstrangeira, Receber(A::Consulta).Ou(TelasSistema::CentralRelacionamento, A::Consulta))
        .method(QStringLiteral("UltimaParcelaEmAberto"), &T::UltimaParcelaEmAberto, Receber(A::Consulta))
        .method(QStringLiteral("VerificarDocumentoParcelasQuitadas"), &T::VerificarDocumentoParcelasQuitadas, Receber(A::Consulta))
        .method(QStringLiteral("VerificarDocumentoAnoParcelasQuitadas"), &T::VerificarDocumentoAnoParcelasQuitadas, Receber(A::Consulta));
}
