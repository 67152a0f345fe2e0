/*
 * Does for receivables and payables alike the totals, status checks, settlements and deletions
 * that differ only in table and column names. Where such a name comes from the caller, it is
 * checked first and only the checked form is written into the SQL; values are bound. The stem of
 * the checked table then yields the instalment table and its key, so one statement text serves
 * both sides. Settling a document goes in order: its instalments first, then its status, which is
 * written only when none is open. Deleting a contract's documents and settling a batch of
 * instalments each run inside a transaction block, while the other writes are single statements.
 */
#include "server/services/finance/TServidorContaReceberPagar.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "schema/UpdateTrigger.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/QuitacaoLote.h"
#include "server/shared/FinanceiroIdentificadores.h"
#include "server/shared/TotaisEmAberto.h"

#include <QRegularExpression>

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// "contarecebers" -> "contareceber": the stem the document's instalment table and key are named after.
QString radical(const QString &tabela)
{
    // Drops the last character without looking at it, so it holds only for table names made of the
    // stem plus one "s". "contapagars" gives "contapagar", and from that come contapagar_parcelas
    // and contapagar_id.
    return tabela.chopped(1);
}

// The SELECT of the document's instalments joined with it, for the documents whose chave holds :chave.
QString parcelasDosDocumentos(const IdentificadoresFinanceiros &ids, const QString &condicao)
{
    // Both tabela and chave must have been asked for in the check, as they are read here without a
    // test. Callers bind :chave themselves and pass only fixed text as condicao. The three texts
    // are filled in by one arg() call, so a "%" inside one of them is not taken for another
    // marker.
    const QString t = radical(*ids.tabela);
    return QStringLiteral("SELECT %1s.id AS %1_id, %1_parcelas.id AS %1_parcela_id, documentoparcela "
                          "FROM %1s INNER JOIN %1_parcelas ON %1s.id = %1_parcelas.%1_id "
                          "WHERE %1s.%2 = :chave AND %3")
        .arg(t, *ids.chave, condicao);
}

// Blanks collapsed and a final ";" dropped, so that the screens' line breaks do not matter.
QString normalizada(const QString &consulta)
{
    // Only the spacing is evened out; letter case still counts. The trim at the end is for a blank
    // before the semicolon: "SELECT 1 ;" is cut to "SELECT 1 " and then to "SELECT 1".
    QString texto = consulta.simplified();
    if (texto.endsWith(u';'))
        texto.chop(1);
    return texto.trimmed();
}

// The server's own text of the open-items total the client names.
QString consultaTotal(const QString &QueryTotal)
{
    // The client's text is only compared and never run; what goes to the database is built from
    // the server's lists. A change to a total's query on the client therefore needs the same
    // change in these lists, or the call ends in the error below.
    const QString pedida = normalizada(QueryTotal);
    // The lists hold the query in lines, joined by a blank so that the last word of one line does
    // not run into the first of the next.
    for (const QStringList *linhas : {&TotalGradeRecebimentoAberto(), &TotalGradePagamentoAberto()}) {
        const QString conhecida = normalizada(linhas->join(u' '));
        if (conhecida == pedida)
            return conhecida;
    }
    throw AppError(QStringLiteral("Consulta de totais não reconhecida pelo servidor."));
}

QString total(const QString &QueryTotal, const QDate &inicial, const QDate &final)
{
    // The text is looked up before anything is queried, so an unknown one throws without reaching
    // the database. The two parameter names must stay those the listed queries use.
    return ValorTexto(SomaConsultar(conexao(), consultaTotal(QueryTotal),
                                    {{QStringLiteral("datainicial"), inicial}, {QStringLiteral("datafinal"), final}}));
}

void excluirDocumentos(const QString &tabela, const QString &FChave, qint32 FChaveValor)
{
    const IdentificadoresFinanceiros ids = IdentificadoresFinanceirosVerificar({.tabela = tabela, .chave = FChave});
    const QString t = radical(*ids.tabela);
    // Shared by the check and the first delete, so that both speak of the same documents. It
    // relies on the :valor bound by each statement.
    const QString documentos = QStringLiteral("(SELECT id FROM %1s WHERE %2 = :valor)").arg(t, *ids.chave);
    const QVariantMap valor{{QStringLiteral("valor"), FChaveValor}};
    Connection &c = conexao();
    // The check stands in the same block as the deletes, and its throw leaves before either runs.
    // One settled instalment in one of three documents is enough to keep all three.
    TransacaoExecutarPropagar(c, [&] {
        // Documents go with their instalments; a settled one stands for money already moved.
        if (LinhaExiste(c, QStringLiteral("SELECT id FROM %1_parcelas WHERE %1_id IN %2 AND ok = 'Sim'").arg(t, documentos), valor))
            throw AppError(QStringLiteral("Não é possível apagar um contrato com recebimentos ou pagamentos 'quitados' !"));
        // Instalments must go first: they are found through their documents, so with those already
        // deleted the sub-select would be empty and the instalments would stay behind as orphans.
        c.execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id IN %2").arg(t, documentos), valor);
        c.execute(QStringLiteral("DELETE FROM %1s WHERE %2 = :valor").arg(t, *ids.chave), valor);
    });
}

// The sum of the document's instalments that meet the condition.
QString somaParcelas(const QString &TabelaLancamento, const QString &TabelaLancamentoDet, qint32 TabelaLancamentoId,
                     const QString &condicao)
{
    // The two names have to belong together: the key is derived from the document table but looked
    // up in the instalment table.
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento, .tabelaDetalhe = TabelaLancamentoDet});
    const QString fk = radical(*ids.tabela) + QStringLiteral("_id");
    // The placeholder bears the key's own name, and condicao follows it without a gap:
    // "contareceber_id = :contareceber_id" and then " and OK = 'Sim'". A condition must therefore
    // begin with a blank, or it would become part of the placeholder's name.
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM %1 WHERE %2 = :%2%3")
                                        .arg(*ids.tabelaDetalhe, fk, condicao),
                                    {{fk, TabelaLancamentoId}}));
}

} // namespace

QString TServidorContaReceberPagar::ValorTotalPago(QString TabelaLancamento, QString TabelaLancamentoDet,
                                                   qint32 TabelaLancamentoId)
{
    return somaParcelas(TabelaLancamento, TabelaLancamentoDet, TabelaLancamentoId, QStringLiteral(" and OK = 'Sim'"));
}

QString TServidorContaReceberPagar::ValorTotalParcelado(QString TabelaLancamento, QString TabelaLancamentoDet,
                                                        qint32 TabelaLancamentoId)
{
    // Without a condition open and settled instalments both count: of ten instalments of 100 with
    // three settled, this gives 1000 and ValorTotalPago 300.
    return somaParcelas(TabelaLancamento, TabelaLancamentoDet, TabelaLancamentoId, QString());
}

QString TServidorContaReceberPagar::VerificarDocumento(QString IdEstrangeiroNome, QString FTabelaLancamento,
                                                       QString Documento, qint32 IdEstrangeiro)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = FTabelaLancamento, .chaveCadastro = IdEstrangeiroNome});
    // Broader than the duplicate check of TServidorContaReceber: no document is left out, neither
    // the one being edited nor those posted by rental events. Only the first row found is used.
    Reader linha = conexao().query(QStringLiteral("SELECT id, %1, documento FROM %2 WHERE documento = :documento AND %1 = :pessoa")
                                       .arg(*ids.chaveCadastro, *ids.tabela),
                                   {{QStringLiteral("documento"), Documento}, {QStringLiteral("pessoa"), IdEstrangeiro}});
    if (!linha.next() || linha.value(0).isNull())
        return {};
    Json::Value resposta = Json::Value::object();
    // Both values travel as text, and the second is stored under the checked column name, so the
    // answer holds for instance "id" with "15" and "proprietario_id" with "7".
    resposta["id"] = linha.value(0).toString().toStdString();
    resposta[ids.chaveCadastro->toStdString()] = linha.value(1).toString().toStdString();
    return Json::dump(resposta);
}

QString TServidorContaReceberPagar::ValorTotalVencido(QString QueryTotal, QString DataInicial, QString DataFinal)
{
    // Only what fell due before today is overdue.
    const QDate ontem = Clock::today().addDays(-1);
    // Caps the end of the range at yesterday: on 10 March a DataFinal of 31 March becomes 9 March,
    // while 5 March stays as it is.
    return total(QueryTotal, DataTextoLer(DataInicial), std::min(DataTextoLer(DataFinal), ontem));
}

QString TServidorContaReceberPagar::ValorTotalEmAberto(QString QueryTotal, QString DataInicial, QString DataFinal)
{
    // DataFinal is not capped, so what ValorTotalVencido adds up for the same range is included
    // here.
    return total(QueryTotal, DataTextoLer(DataInicial), DataTextoLer(DataFinal));
}

bool TServidorContaReceberPagar::VerificarUltimaParcelaQuitada(QString TabelaLancamento, QString TabelaLancamentoDet,
                                                               qint32 FTabelaLancamentoId)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento, .tabelaDetalhe = TabelaLancamentoDet});
    const QString fk = radical(*ids.tabela) + QStringLiteral("_id");
    // Despite the name no particular instalment is looked at: any open one gives false, whatever
    // its number, and a document without instalments gives true.
    return !LinhaExiste(conexao(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :%1 AND ok = 'Não'").arg(fk, *ids.tabelaDetalhe),
                        {{fk, FTabelaLancamentoId}});
}

bool TServidorContaReceberPagar::VerificarContaQuitada(QString TabelaLancamento, qint32 FTabelaLancamentoId)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento});
    // Reads the stored status only. A document whose instalments are all settled still answers
    // false until its status has been written.
    return LinhaExiste(conexao(), QStringLiteral("SELECT id FROM %1 WHERE id = :id AND status = 'Quitado'").arg(*ids.tabela),
                       {{QStringLiteral("id"), FTabelaLancamentoId}});
}

void TServidorContaReceberPagar::AtualizarStatusQuitado(QString TabelaLancamento, QString FChave, qint32 FChaveValor)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento, .chave = FChave});
    // Its caller asks first that no open instalment is left: a document that still has one stays open.
    const QString t = radical(*ids.tabela);
    // The key can select several documents, and each is judged by its own instalments: of three
    // documents with one still open, two become "Quitado". A document without instalments passes
    // the test as well.
    conexao().execute(QStringLiteral("UPDATE %1s SET status = 'Quitado' WHERE %2 = :valor "
                                     "AND NOT EXISTS (SELECT 1 FROM %1_parcelas WHERE %1_parcelas.%1_id = %1s.id AND ok = 'Não')")
                          .arg(t, *ids.chave),
                      {{QStringLiteral("valor"), FChaveValor}});
}

// Returns just the ids this call changed, so a document that was already "Quitado" is absent from
// the answer. The ids are written one by one without a transaction of their own: if one fails, the
// earlier ones stay written unless the caller has a transaction open.
QString TServidorContaReceberPagar::StatusQuitadoAtualizar(QString TabelaLancamento, QString TabelaLancamentoDet, QString Ids)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento, .tabelaDetalhe = TabelaLancamentoDet});
    const QString fk = radical(*ids.tabela) + QStringLiteral("_id");
    QList<qint32> quitados;
    // For the ids 4, 7 and 4, with an open instalment left on 7, only 4 is returned, and once. The
    // update names a null status separately because in SQL a comparison of NULL with "<>" is not
    // true, which would leave such documents out.
    for (const qint32 id : IdsTextoLer(Ids)) {
        if (quitados.contains(id))
            continue;
        // Only an open document without open instalments changes: one statement decides and writes.
        const int linhas = conexao().execute(QStringLiteral("UPDATE %1 SET status = 'Quitado' WHERE id = :id AND (status IS NULL OR status <> "
                                                            "'Quitado') AND NOT EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = :id AND ok = 'Não')")
                                                 .arg(*ids.tabela, *ids.tabelaDetalhe, fk),
                                             {{QStringLiteral("id"), id}});
        // The number of rows changed is the answer to whether the document was settled just now;
        // no second query is needed.
        if (linhas > 0)
            quitados.append(id);
    }
    return IdsTexto(quitados);
}

QString TServidorContaReceberPagar::ParcelasQuitar(QString TabelaLancamento, QString Linhas)
{
    QuitacaoLote lote(conexao(), TabelaLancamento);
    // The rows are the open-items screen's, written here instead of through its list's provider: the
    // same right is asked.
    const QString tela = TabelaLancamento.compare(QLatin1String("contapagars"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Contas a Pagar em aberto")
                                                                                                       : QStringLiteral("Contas a Receber em aberto");
    // The registration accepts the right on either open-items screen; here the one belonging to
    // the table is asked for, so that altering receivables does not open payables. This comes
    // before the rows are read or anything is written.
    if (DireitosSessao::Atuais().Direito(tela, QStringLiteral("ALTERACAO")) == QStringLiteral("Não"))
        throw AppError(QStringLiteral("Não há permissão para 'alteração' de registros!"));
    // The rows are read before the transaction begins, so a failure while reading them happens
    // with nothing written.
    const QList<QuitacaoLote::Linha> linhas = lote.Ler(Linhas);
    QList<qint32> quitados;
    // All rows are written in one block. The ids are taken out through the captured list, since
    // they are needed after the block ends.
    TransacaoExecutarPropagar(conexao(), [&] { quitados = lote.Gravar(linhas); });
    return IdsTexto(quitados);
}

void TServidorContaReceberPagar::ExcluirContaReceber(QString FChave, qint32 FChaveValor)
{
    // The table is fixed here and not taken from the caller, because the right registered for this
    // method covers receivables only; ExcluirContaPagar does the same for payables.
    excluirDocumentos(QStringLiteral("contarecebers"), FChave, FChaveValor);
}

void TServidorContaReceberPagar::ExcluirContaPagar(QString FChave, qint32 FChaveValor)
{
    excluirDocumentos(QStringLiteral("contapagars"), FChave, FChaveValor);
}

bool TServidorContaReceberPagar::VerificarParcelasQuitadas(QString FTabela, QString FChave, qint32 FChaveValor)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = FTabela, .chave = FChave});
    // True means that no instalment is settled, the opposite of what the same name answers in
    // TServidorContaReceber. One settled out of twelve gives false; none, or no documents at all,
    // gives true. This is the condition under which the contract's documents can be deleted.
    return !LinhaExiste(conexao(), parcelasDosDocumentos(ids, QStringLiteral("ok = 'Sim'")),
                        {{QStringLiteral("chave"), FChaveValor}});
}

bool TServidorContaReceberPagar::VerificarDocumentoParcela(QString FTabela, QString FChave, qint32 FChaveValor)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabela = FTabela, .chave = FChave});
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    // The query drops only null numbers. Blank text or a lone dash still comes back, so a digit is
    // looked for in each row, and the first one found ends the search.
    Reader linha = conexao().query(parcelasDosDocumentos(ids, QStringLiteral("NOT documentoparcela IS NULL")),
                                   {{QStringLiteral("chave"), FChaveValor}});
    while (linha.next())
        if (linha.value(QStringLiteral("documentoparcela")).toString().contains(digito))
            return true;
    return false;
}

void TServidorContaReceberPagar::TriggerAlterarServidor(QString TipoAlteracao, QString ServidorBancoDados, QString Tabela)
{
    // The parameter stays in the signature because callers send it, but the trigger is always
    // switched on the session's own connection.
    Q_UNUSED(ServidorBancoDados)
    const auto ids = IdentificadoresFinanceirosVerificar({.tabelaDetalhe = Tabela});
    // The two words must match exactly, including case; any other text changes nothing and raises
    // no error. Nothing here switches the trigger back on, so a caller that sends "Desabilitar"
    // has to send "Habilitar" afterwards.
    if (TipoAlteracao == QLatin1String("Habilitar"))
        UpdateTrigger::setEnabled(conexao(), *ids.tabelaDetalhe, true);
    else if (TipoAlteracao == QLatin1String("Desabilitar"))
        UpdateTrigger::setEnabled(conexao(), *ids.tabelaDetalhe, false);
}

QString TServidorContaReceberPagar::LancamentoValor(qint32 ContaCorrenteLancamentoId)
{
    // There is no SUM in this query: the id picks the entry, and SomaConsultar serves only to read
    // its amount.
    return ValorTexto(SomaConsultar(conexao(), QStringLiteral("SELECT valor FROM contacorrente_lancamentos WHERE id = :id"),
                                    {{QStringLiteral("id"), ContaCorrenteLancamentoId}}));
}

void TServidorContaReceberPagar::LancamentoExcluir(qint32 ContaCorrenteLancamentoId)
{
    // Removes the account entry alone; instalments and their settled marks are not touched.
    conexao().execute(QStringLiteral("DELETE FROM contacorrente_lancamentos WHERE id = :id"),
                      {{QStringLiteral("id"), ContaCorrenteLancamentoId}});
}

qint32 TServidorContaReceberPagar::VendaIntervaloParcela(qint32 VendaId, QString NomeTabela)
{
    // NomeTabela is compared as a bound value and never becomes part of the SQL, so it needs no
    // identifier check. A value that is null or not a number becomes 0 through toInt.
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT intervaloparcela FROM venda_parcelamentos "
                                         "WHERE venda_id = :venda_id AND nometabela = :nometabela"),
                          {{QStringLiteral("venda_id"), VendaId}, {QStringLiteral("nometabela"), NomeTabela}})
        .toInt();
}

QString TServidorContaReceberPagar::TotalQuitado(QString TabelaDetalhe, QString IdEstrangeiroNome, qint32 IdEstrangeiro)
{
    const auto ids = IdentificadoresFinanceirosVerificar({.tabelaDetalhe = TabelaDetalhe});
    // The key is derived from the checked table: "contareceber_parcelas" is cut at the first "_"
    // and gives "contareceber_id". The caller's column name is only compared with it, ignoring
    // case and outer blanks, and the derived one goes into the SQL.
    const QString chave = ids.tabelaDetalhe->section(u'_', 0, 0) + QStringLiteral("_id");
    if (IdEstrangeiroNome.trimmed().toLower() != chave)
        throw AppError(QStringLiteral("Campo chave inválido: \"%1\".").arg(IdEstrangeiroNome));
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM %1 WHERE %2 = :id AND ok = 'Sim'")
                                        .arg(*ids.tabelaDetalhe, chave),
                                    {{QStringLiteral("id"), IdEstrangeiro}}));
}

void TServidorContaReceberPagar::ExcluirParcela(QString Tabela, qint32 TabelaId, qint32 Parcela)
{
    const QString t = radical(*IdentificadoresFinanceirosVerificar({.tabela = Tabela}).tabela);
    // Deletes by number whether the instalment is settled or not, without the check made when
    // whole contracts are deleted. The document itself remains, even when this was its last
    // instalment.
    conexao().execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id = :id AND parcela = :parcela").arg(t),
                      {{QStringLiteral("id"), TabelaId}, {QStringLiteral("parcela"), Parcela}});
}

void TServidorContaReceberPagar::ExcluirEvento(QString Tabela, QString TabelaDetalhe, QString TipoReceitaDespesa,
                                               qint32 LocacaoId, qint32 Parcela)
{
    // TipoReceitaDespesa is the name of the column that holds the kind, not a kind: that column is
    // named differently on the two sides, while the value looked for is always "EVENTO".
    const auto ids = IdentificadoresFinanceirosVerificar(
        {.tabela = Tabela, .tabelaDetalhe = TabelaDetalhe, .tipoFinanceiro = TipoReceitaDespesa});
    const QString &t = *ids.tabela;
    // Rows are taken only from this instalment table; the event's document stays. The RIGHT JOIN
    // keeps instalments whose event row no longer exists in locacao_eventos, so they are deleted
    // too. The tests on the event id and on the kind spare the rent instalment with the same
    // number.
    const QString &d = *ids.tabelaDetalhe;
    // The derived table lets MySQL delete from the table its sub-select reads.
    conexao().execute(QStringLiteral("DELETE FROM %2 WHERE id IN (SELECT id FROM (SELECT %2.id FROM locacao_eventos "
                                     "RIGHT JOIN (%1 INNER JOIN %2 ON %1.id = %2.%3_id) ON locacao_eventos.id = %1.locacao_evento_id "
                                     "WHERE %1.locacao_id = :locacao_id AND parcela = :parcela "
                                     "AND (%1.locacao_evento_id IS NOT NULL AND %1.%4 = :tipo)) AS cp)")
                          .arg(t, d, radical(t), *ids.tipoFinanceiro),
                      {{QStringLiteral("locacao_id"), LocacaoId},
                       {QStringLiteral("parcela"), Parcela},
                       {QStringLiteral("tipo"), QStringLiteral("EVENTO")}});
}

void TServidorContaReceberPagar::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorContaReceberPagar;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // Deleting a contract's documents is open to those who may delete on that side or alter
    // contracts, as both need it. ParcelasQuitar names two screens because the table is known only
    // from its argument, and it asks again for the right one itself.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("ValorTotalPago"), &T::ValorTotalPago, Documentos(A::Consulta))
        .method(QStringLiteral("ValorTotalParcelado"), &T::ValorTotalParcelado, Documentos(A::Consulta))
        .method(QStringLiteral("VerificarDocumento"), &T::VerificarDocumento, Documentos(A::Consulta))
        .method(QStringLiteral("ValorTotalVencido"), &T::ValorTotalVencido, Documentos(A::Consulta))
        .method(QStringLiteral("ValorTotalEmAberto"), &T::ValorTotalEmAberto, Documentos(A::Consulta))
        .method(QStringLiteral("VerificarUltimaParcelaQuitada"), &T::VerificarUltimaParcelaQuitada, Documentos(A::Consulta))
        .method(QStringLiteral("VerificarContaQuitada"), &T::VerificarContaQuitada, Documentos(A::Consulta))
        .method(QStringLiteral("AtualizarStatusQuitado"), &T::AtualizarStatusQuitado, Documentos(A::Alteracao))
        .method(QStringLiteral("StatusQuitadoAtualizar"), &T::StatusQuitadoAtualizar, Documentos(A::Alteracao))
        .method(QStringLiteral("ParcelasQuitar"), &T::ParcelasQuitar, Direito({TelasSistema::ContasReceberAberto, TelasSistema::ContasPagarAberto}, A::Alteracao))
        .method(QStringLiteral("ExcluirContaReceber"), &T::ExcluirContaReceber, Receber(A::Exclusao).Ou(Contratos(A::Alteracao)))
        .method(QStringLiteral("ExcluirContaPagar"), &T::ExcluirContaPagar, Pagar(A::Exclusao).Ou(Contratos(A::Alteracao)))
        .method(QStringLiteral("VerificarParcelasQuitadas"), &T::VerificarParcelasQuitadas, Documentos(A::Consulta))
        .method(QStringLiteral("VerificarDocumentoParcela"), &T::VerificarDocumentoParcela, Documentos(A::Consulta))
        .method(QStringLiteral("TriggerAlterarServidor"), &T::TriggerAlterarServidor, Documentos(A::Alteracao))
        .method(QStringLiteral("LancamentoValor"), &T::LancamentoValor, Documentos(A::Consulta))
        .method(QStringLiteral("LancamentoExcluir"), &T::LancamentoExcluir, Documentos(A::Alteracao))
        .method(QStringLiteral("VendaIntervaloParcela"), &T::VendaIntervaloParcela, Documentos(A::Consulta))
        .method(QStringLiteral("TotalQuitado"), &T::TotalQuitado, Documentos(A::Consulta).Ou(TelasSistema::Parcelamentos, A::Consulta))
        .method(QStringLiteral("ExcluirParcela"), &T::ExcluirParcela, Documentos(A::Alteracao))
        .method(QStringLiteral("ExcluirEvento"), &T::ExcluirEvento, Documentos(A::Alteracao).Ou(TelasSistema::Parcelamentos, A::Alteracao));
}
