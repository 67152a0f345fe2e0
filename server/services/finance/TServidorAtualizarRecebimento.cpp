/*
 * Serves the periodic adjustment of sale instalments: it lists the payment plans due for a given
 * year and month, then applies the values and factors the caller sends back. The listings share
 * one join and one due test, and differ in the calculation basis they select. The caller works out
 * the new figures from a listing and the index rates, changes the open instalments, brings the
 * document's total in line, and finally moves the plan's next date on so that it drops out of the
 * listings. Nothing here runs those steps as one, so their order rests with the caller. Values,
 * factors and dates mostly arrive as text and are parsed here before they reach the SQL.
 */
#include "server/services/finance/TServidorAtualizarRecebimento.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/Fator.h"

#include <QDate>
#include <QMap>
#include <utility>

namespace {

// Asked for anew at each use instead of being held in a static, so every call works on what the
// session gives at that moment.
Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// Ends in an open WHERE, so a condition must follow. Both tables have an indicereajuste_id, which
// is why the queries qualify it; any column name present in both needs the same care.
const QString Plano = QStringLiteral("FROM venda_parcelamentos INNER JOIN vendas ON venda_parcelamentos.venda_id = vendas.id WHERE ");

// The plan is due by the month: its date column in an earlier year, or in the year up to the month.
QString devido(const QString &coluna)
{
    // With ano 2024 and mes 3, a date in November 2023 or on 31 March 2024 is due, and 1 April
    // 2024 is not; the day plays no part. A null date makes the test null, so the row is left out.
    // The outer parentheses keep the OR from swallowing the conditions that callers join with AND.
    return QStringLiteral("((EXTRACT(YEAR FROM %1) < :ano) OR (EXTRACT(YEAR FROM %1) = :ano AND EXTRACT(MONTH FROM %1) <= :mes))")
        .arg(coluna);
}

// Binds ano and mes on each call, so it is meant for conditions built with devido. A query without
// the due test goes to ConsultaServidor directly, as InformacaoVendaParcelamento does.
DataPacket planos(const QString &colunas, const QString &condicao, qint32 Ano, qint32 Mes)
{
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT ") + colunas + u' ' + Plano + condicao,
                                    {{QStringLiteral("ano"), Ano}, {QStringLiteral("mes"), Mes}});
}

// Shared by the compound interest listing and the lookup of a single plan, so that both return the
// same columns.
const QString ColunasJurosCompostos = QStringLiteral(
    "venda_parcelamentos.id AS venda_parcelamento_id, venda_parcelamentos.indicereajuste_id , venda_parcelamentos.venda_id, "
    "venda_parcelamentos.reajusteproximo , taxajuros, nometabela, contratonumero, vendas.reajusteaposproximo , vendas.reajusteapos");

// Used both as column names of the rate table and by position: index 0 is January, so a month
// number less 1 finds its rate. Order and unaccented spelling must match the columns.
const char *const Meses[] = {"janeiro", "fevereiro", "marco", "abril", "maio", "junho",
                             "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

// The two parameters that pick a document within a sale. Callers add their own values to the
// returned map before running the statement.
QVariantMap documento(qint32 VendaId, const QString &Documento)
{
    return {{QStringLiteral("venda_id"), VendaId}, {QStringLiteral("documento"), Documento}};
}

// Every open instalment of the document chosen by the condition gets its value × fator, rounded to
// cents on the server so that both databases store the same.
void parcelasMultiplicar(qint32 VendaId, const QString &Documento, const QString &condicao, const QDate &data, const Fator &fator)
{
    // The condition's placeholders must be venda_id, documento and data, the three bound here.
    // Since the open filter is appended with AND, a condition with an OR at its top level would
    // need its own parentheses.
    QVariantMap parametros = documento(VendaId, Documento);
    parametros.insert(QStringLiteral("data"), data);
    Connection &c = conexao();
    // Reading and writing share one block, so the new values come from what was read there and a
    // failure midway does not leave some instalments adjusted and others not. The factor applies
    // to the current value, so a second call compounds: 100.00 at 1.10 becomes 110.00, then
    // 121.00.
    TransacaoExecutarPropagar(c, [&] {
        QList<std::pair<qint32, Currency>> parcelas;
        Reader r = c.query(QStringLiteral("SELECT id, valorparcela FROM contareceber_parcelas WHERE ") + condicao + QStringLiteral(" AND ok = 'Não'"),
                           parametros);
        // The rows are gathered first and updated afterwards, so no update runs on the connection
        // while the result is still being read.
        while (r.next())
            parcelas.append({r.value(0).toInt(), r.currency(QStringLiteral("valorparcela"))});
        for (const auto &[id, valor] : parcelas)
            c.execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valorparcela WHERE id = :id"),
                      {{QStringLiteral("valorparcela"), QVariant::fromValue(fator.aplicar(valor))}, {QStringLiteral("id"), id}});
    });
}

// Sets the document's value to the sum of its instalments, settled and open alike: four settled at
// 100.00 and six open at 105.00 give 1030.00. It must run after the instalments change, or it
// stores the old total. A document without instalments gets a null value, as SUM over no rows is
// null.
void documentoSomar(qint32 VendaId, const QString &Documento)
{
    // The derived table lets MySQL read the table the statement changes.
    conexao().execute(QStringLiteral("UPDATE contarecebers SET valor = (SELECT SUM(valorparcela) FROM contareceber_parcelas "
                                     "WHERE contareceber_id IN (SELECT id FROM (SELECT id FROM contarecebers WHERE venda_id = :venda_id "
                                     "AND documento = :documento) AS cr)) WHERE venda_id = :venda_id AND documento = :documento"),
                      documento(VendaId, Documento));
}

} // namespace

// The broad listing: plans with an index, or custom tables whose Price or compound interest is
// still to be applied. Its due test reads reajusteproximo even for Price plans, while
// InformacaoPrice goes by priceapos, so a plan can be in one listing and not in the other for the
// same month.
DataPacket TServidorAtualizarRecebimento::InformacaoVendaPersonalizada(qint32 Ano, qint32 Mes)
{
    return planos(QStringLiteral("venda_parcelamentos.id AS venda_parcelamento_id , basecalculotaxa"),
                  QStringLiteral("((venda_parcelamentos.indicereajuste_id > 0) OR (modofinanciamento = 'Tabela personalizada' AND "
                                 "((priceaplicada = 'Não' AND basecalculotaxa = 'Price (à aplicar)') OR "
                                 "(basecalculotaxa = 'Juros compostos (à aplicar)')))) AND ") +
                      devido(QStringLiteral("venda_parcelamentos.reajusteproximo")),
                  Ano, Mes);
}

// Price plans whose table has not been applied yet, due by priceapos. The index comes from the
// sale, not from the plan, and diapublicacao is null when the sale has none. Once
// VendaAtualizarTabela sets priceaplicada to 'Sim', the sale's plans no longer appear here.
DataPacket TServidorAtualizarRecebimento::InformacaoPrice(qint32 Ano, qint32 Mes)
{
    return planos(QStringLiteral("venda_parcelamentos.id AS venda_parcelamento_id , vencto1parcela, venda_parcelamentos.venda_id , "
                                 "vendas.indicereajuste_id, priceapos, priceaplicada, nometabela , quantidadeparcela, contratonumero, "
                                 "taxajuros, vendas.reajusteapos , valorfinanciado , (SELECT diapublicacao FROM indicereajustes "
                                 "WHERE id = vendas.indicereajuste_id) AS diapublicacao"),
                  QStringLiteral("taxajuros > 0 AND modofinanciamento = 'Tabela personalizada' AND basecalculotaxa = 'Price (à aplicar)' "
                                 "AND priceaplicada = 'Não' AND ") +
                      devido(QStringLiteral("priceapos")),
                  Ano, Mes);
}

// Compound interest without an index. A plan with a null or zero taxajuros is skipped, since there
// would be no interest to apply.
DataPacket TServidorAtualizarRecebimento::InformacaoJurosCompostos(qint32 Ano, qint32 Mes)
{
    return planos(ColunasJurosCompostos,
                  QStringLiteral("taxajuros > 0 AND modofinanciamento = 'Tabela personalizada' AND "
                                 "basecalculotaxa = 'Juros compostos (à aplicar)' AND ") +
                      devido(QStringLiteral("venda_parcelamentos.reajusteproximo")),
                  Ano, Mes);
}

// Compound interest combined with an index. Unlike the plain listing, it takes reajusteaposproximo
// from the plan and not from the sale, and adds valorparcelareajustado;
// VendaParcelamentoInformacaoReajusteAtualizar writes both back together with the next date.
DataPacket TServidorAtualizarRecebimento::InformacaoJurosCompostosComIndice(qint32 Ano, qint32 Mes)
{
    return planos(QStringLiteral("venda_parcelamentos.id AS venda_parcelamento_id, venda_parcelamentos.indicereajuste_id, "
                                 "venda_parcelamentos.venda_id, venda_parcelamentos.reajusteproximo, taxajuros, nometabela, contratonumero, "
                                 "venda_parcelamentos.reajusteaposproximo , vendas.reajusteapos, venda_parcelamentos.valorparcelareajustado , "
                                 "venda_parcelamentos.intervaloparcela"),
                  QStringLiteral("taxajuros > 0 AND modofinanciamento = 'Tabela personalizada' AND "
                                 "basecalculotaxa = 'Juros compostos + índice (à aplicar)' AND ") +
                      devido(QStringLiteral("venda_parcelamentos.reajusteproximo")),
                  Ano, Mes);
}

// Plans with an index, whatever their basis except plain compound interest. The basis that
// combines interest and index is not excluded, so such a plan can also be in
// InformacaoJurosCompostosComIndice. A null basecalculotaxa fails the <> comparison and leaves the
// plan out.
DataPacket TServidorAtualizarRecebimento::InformacaoIndiceReajuste(qint32 Ano, qint32 Mes)
{
    return planos(QStringLiteral("venda_parcelamentos.id AS venda_parcelamento_id, venda_parcelamentos.venda_id, "
                                 "venda_parcelamentos.indicereajuste_id, valorfinanciado, quantidadeparcela, taxajuros, vencto1parcela, "
                                 "valortotalfinanciado, valorparcela, nometabela, basecalculotaxa, venda_parcelamentos.reajusteproximo, "
                                 "intervaloparcela, contratonumero"),
                  QStringLiteral("(venda_parcelamentos.indicereajuste_id IS NOT NULL) AND (venda_parcelamentos.reajusteproximo IS NOT NULL) "
                                 "AND ") +
                      devido(QStringLiteral("venda_parcelamentos.reajusteproximo")) +
                      QStringLiteral(" AND basecalculotaxa <> 'Juros compostos (à aplicar)'"),
                  Ano, Mes);
}

// Fetches one plan by id with no test of date or basis, so it also finds a plan that is not due.
// An unknown id matches no row.
DataPacket TServidorAtualizarRecebimento::InformacaoVendaParcelamento(qint32 VendaParcelamentoId)
{
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT ") + ColunasJurosCompostos + u' ' + Plano +
                                                   QStringLiteral("venda_parcelamentos.id = :id"),
                                    {{QStringLiteral("id"), VendaParcelamentoId}});
}

// Returns twelve rates joined by "|", one for each month from the month of DataInicio on.
// DataFinal only limits which years are read: from March 2023 to February 2024, fields 1 to 10 are
// March to December 2023 and the last two are January and February 2024. The number of fields
// stays at twelve whatever the end date, so a position can be relied on as a month.
QString TServidorAtualizarRecebimento::GetArrayIndiceAcumulado(qint32 IndiceReajusteId, QString DataInicio, QString DataFinal)
{
    const QDate inicio = DataTextoLer(DataInicio);
    const QDate final = DataTextoLer(DataFinal);
    QMap<int, QStringList> taxas; // per year, the twelve months' rates as text ("" without one)
    Reader r = conexao().query(QStringLiteral("SELECT ano, janeiro, fevereiro, marco, abril, maio, junho, julho, agosto, setembro, "
                                              "outubro, novembro, dezembro FROM indicereajustes INNER JOIN indicereajuste_taxas "
                                              "ON indicereajustes.id = indicereajuste_taxas.indicereajuste_id WHERE indicereajustes.id = "
                                              ":indicereajuste_id AND (indicereajuste_taxas.ano >= :anoinicio AND "
                                              "indicereajuste_taxas.ano <= :anofim) ORDER BY ano"),
                               {{QStringLiteral("indicereajuste_id"), IndiceReajusteId},
                                {QStringLiteral("anoinicio"), inicio.year()},
                                {QStringLiteral("anofim"), final.year()}});
    while (r.next()) {
        QStringList meses;
        for (const char *mes : Meses) {
            const QString coluna = QString::fromLatin1(mes);
            // A null rate becomes an empty field instead of zero, so the reader of the text can
            // tell a month without a rate from one with a zero rate.
            meses.append(r.value(coluna).isNull() ? QString() : ValorTexto(r.currency(coluna)));
        }
        // Keyed by year; should the index have two rows for one year, the one read last replaces
        // the other.
        taxas.insert(r.value(0).toInt(), meses);
    }
    QStringList campos;
    for (int i = 0; i < 12; ++i) {
        const QDate mes = QDate(inicio.year(), inicio.month(), 1).addMonths(i);
        // A year with no row yields an empty list, and its missing element an empty text, so a gap
        // leaves an empty field and does not shift the later months.
        campos.append(taxas.value(mes.year()).value(mes.month() - 1));
    }
    return campos.join(u'|');
}

// Writes the given amount straight into the document's total, under the parameter name
// ValorParcela, without looking at the instalments. To derive the total from them, use
// ReajustarValorDocumentoJuros or ReajustarValorDocumentoIndiceReajuste.
void TServidorAtualizarRecebimento::ReajustarValorDocumento(qint32 VendaId, QString ValorParcela, QString Documento)
{
    QVariantMap p = documento(VendaId, Documento);
    p.insert(QStringLiteral("valor"), QVariant::fromValue(ValorTextoLer(ValorParcela)));
    conexao().execute(QStringLiteral("UPDATE contarecebers SET valor = :valor WHERE venda_id = :venda_id and documento = :documento"), p);
}

// Gives every open instalment of the document the same amount, whatever its due date; settled ones
// keep theirs. The document's total is not touched and has to be updated by a separate call.
void TServidorAtualizarRecebimento::ReajustarValorParcela(qint32 VendaId, QString ValorParcela, QString Documento)
{
    QVariantMap p = documento(VendaId, Documento);
    p.insert(QStringLiteral("valorparcela"), QVariant::fromValue(ValorTextoLer(ValorParcela)));
    conexao().execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valorparcela WHERE contareceber_id IN "
                                     "(SELECT id FROM contarecebers WHERE venda_id = :venda_id AND documento = :documento) AND ok = 'Não'"),
                      p);
}

// Adjusts the open instalments due on or after ReajusteProximo, that day included.
void TServidorAtualizarRecebimento::ReajustarValorParcelaJuros(qint32 VendaId, QString IndiceReajuste, QString TaxaJuros,
                                                               QString Documento, QString ReajusteProximo)
{
    // The two factors are multiplied before they meet the value, so each instalment is rounded
    // once: 1.04 × 1.01 = 1.0504 turns 1000.00 into 1050.40.
    const Fator fator = Fator::Ler(IndiceReajuste, QStringLiteral("IndiceReajuste")) * Fator::Ler(TaxaJuros, QStringLiteral("TaxaJuros"));
    parcelasMultiplicar(VendaId, Documento,
                        QStringLiteral("contareceber_id = (SELECT id FROM contarecebers WHERE venda_id = :venda_id AND documento = :documento) "
                                       "AND vencimento >= :data"),
                        DataTextoLer(ReajusteProximo), fator);
}

// Adjusts by the index alone, and only instalments due after Vencimento: with 10 May given, the
// one due on 10 May keeps its value and the one due on 10 June changes. ReajustarValorParcelaJuros
// includes its limit date, so the two are not interchangeable.
void TServidorAtualizarRecebimento::ReajustarValorParcelaIndiceReajuste(qint32 VendaId, QString IndiceAplicado, QString Documento,
                                                                        QString Vencimento)
{
    const Fator fator = Fator::Ler(IndiceAplicado, QStringLiteral("IndiceAplicado"));
    parcelasMultiplicar(VendaId, Documento,
                        QStringLiteral("contareceber_id IN (SELECT id FROM contarecebers WHERE venda_id = :venda_id AND documento = :documento) "
                                       "AND vencimento > :data"),
                        DataTextoLer(Vencimento), fator);
}

// Belongs after ReajustarValorParcelaJuros, which changes the instalments but leaves the
// document's total as it was.
void TServidorAtualizarRecebimento::ReajustarValorDocumentoJuros(qint32 VendaId, QString Documento)
{
    documentoSomar(VendaId, Documento);
}

// The same sum as ReajustarValorDocumentoJuros, for use after ReajustarValorParcelaIndiceReajuste.
void TServidorAtualizarRecebimento::ReajustarValorDocumentoIndiceReajuste(qint32 VendaId, QString Documento)
{
    documentoSomar(VendaId, Documento);
}

// The flag sits on the sale, so it takes all of the sale's plans out of InformacaoPrice at once.
// Set it after the instalments have been adjusted, or a failure in between would leave them
// unadjusted and no longer listed.
void TServidorAtualizarRecebimento::VendaAtualizarTabela(qint32 VendaId)
{
    conexao().execute(QStringLiteral("UPDATE vendas SET priceaplicada = 'Sim' WHERE id = :venda_id"), {{QStringLiteral("venda_id"), VendaId}});
}

// ReajusteProximo is a whole number here, stored in the sale's reajusteaposproximo; it is not the
// plan's next date, which the due test reads.
void TServidorAtualizarRecebimento::AtualizarReajusteProximoVenda(qint32 VendaId, qint32 ReajusteProximo)
{
    conexao().execute(QStringLiteral("UPDATE vendas SET reajusteaposproximo = :reajusteaposproximo WHERE id = :id"),
                      {{QStringLiteral("reajusteaposproximo"), ReajusteProximo}, {QStringLiteral("id"), VendaId}});
}

// Despite its name it writes reajusteproximo, the date most listings test, and not
// reajusteaposproximo. Moving the date to a later month is what stops the plan from being listed,
// and adjusted, again for the current one.
void TServidorAtualizarRecebimento::VendaParcelamentoReajusteAposProximoAtualizar(qint32 VendaParcelamentoId, QString ReajusteProximo)
{
    conexao().execute(QStringLiteral("UPDATE venda_parcelamentos SET reajusteproximo = :reajusteproximo WHERE id = :id"),
                      {{QStringLiteral("reajusteproximo"), DataTextoLer(ReajusteProximo)}, {QStringLiteral("id"), VendaParcelamentoId}});
}

// Writes the next date, the counter and the adjusted instalment value in one statement, so the
// next round does not find a new date beside an old value.
void TServidorAtualizarRecebimento::VendaParcelamentoInformacaoReajusteAtualizar(qint32 VendaParcelamentoId, qint32 ReajusteAposProximo,
                                                                                 QString ReajusteProximo, QString ValorParcelaReajustado)
{
    conexao().execute(QStringLiteral("UPDATE venda_parcelamentos SET reajusteproximo = :reajusteproximo, reajusteaposproximo = "
                                     ":reajusteaposproximo, valorparcelareajustado = :valorparcelareajustado WHERE id = :id "),
                      {{QStringLiteral("reajusteproximo"), DataTextoLer(ReajusteProximo)},
                       {QStringLiteral("reajusteaposproximo"), ReajusteAposProximo},
                       {QStringLiteral("valorparcelareajustado"), QVariant::fromValue(ValorTextoLer(ValorParcelaReajustado))},
                       {QStringLiteral("id"), VendaParcelamentoId}});
}

// Sums the values of the rental's instalments of this number whose event is subject to the fine or
// to interest. The result is the base for the charge, not the charge itself.
QString TServidorAtualizarRecebimento::ValorEvento(qint32 LocacaoId, qint32 Parcela, QString Cobranca)
{
    const QString cobranca = Cobranca.trimmed().toLower();
    // The text becomes part of a column name below, where a bound parameter cannot stand, so only
    // these two words may pass: " MULTA " is trimmed and lowered to give cobrarmulta. A further
    // kind of charge needs its own cobrar column as well as an entry here.
    if (cobranca != QLatin1String("multa") && cobranca != QLatin1String("juros"))
        throw AppError(QStringLiteral("Cobrança inválida: \"%1\" (use MULTA ou JUROS).").arg(Cobranca));
    // The inner join keeps only documents linked to an event, since the cobrar flag is read from
    // there. Those of type LOCACAOEVENTO are left out, as are those with a null tiporeceita, for
    // which <> is not true.
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valortotal FROM contarecebers INNER JOIN contareceber_parcelas "
                                                   "ON contarecebers.id = contareceber_parcelas.contareceber_id INNER JOIN locacao_eventos "
                                                   "ON contarecebers.locacao_evento_id = locacao_eventos.id WHERE contarecebers.locacao_id = "
                                                   ":locacao_id AND parcela = :parcela AND cobrar%1 ='Sim' AND contarecebers.tiporeceita <> "
                                                   "'LOCACAOEVENTO'")
                                        .arg(cobranca),
                                    {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}}));
}

// Publishes each method under a text name together with the right it asks for. The compiler does
// not check the text, so a renamed method keeps its old published name until the string is changed
// too, and a new method needs its own entry.
void TServidorAtualizarRecebimento::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorAtualizarRecebimento;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    registro.registerClass<T>(nome)
        .method(QStringLiteral("InformacaoVendaPersonalizada"), &T::InformacaoVendaPersonalizada, Receber(A::Consulta))
        .method(QStringLiteral("InformacaoPrice"), &T::InformacaoPrice, Receber(A::Consulta))
        .method(QStringLiteral("InformacaoJurosCompostos"), &T::InformacaoJurosCompostos, Receber(A::Consulta))
        .method(QStringLiteral("InformacaoJurosCompostosComIndice"), &T::InformacaoJurosCompostosComIndice, Receber(A::Consulta))
        .method(QStringLiteral("InformacaoIndiceReajuste"), &T::InformacaoIndiceReajuste, Receber(A::Consulta))
        .method(QStringLiteral("InformacaoVendaParcelamento"), &T::InformacaoVendaParcelamento, Receber(A::Consulta))
        .method(QStringLiteral("GetArrayIndiceAcumulado"), &T::GetArrayIndiceAcumulado, Receber(A::Consulta))
        .method(QStringLiteral("ReajustarValorDocumento"), &T::ReajustarValorDocumento, Receber(A::Alteracao))
        .method(QStringLiteral("ReajustarValorParcela"), &T::ReajustarValorParcela, Receber(A::Alteracao))
        .method(QStringLiteral("ReajustarValorParcelaJuros"), &T::ReajustarValorParcelaJuros, Receber(A::Consulta))
        .method(QStringLiteral("ReajustarValorParcelaIndiceReajuste"), &T::ReajustarValorParcelaIndiceReajuste, Receber(A::Consulta))
        .method(QStringLiteral("ReajustarValorDocumentoJuros"), &T::ReajustarValorDocumentoJuros, Receber(A::Consulta))
        .method(QStringLiteral("ReajustarValorDocumentoIndiceReajuste"), &T::ReajustarValorDocumentoIndiceReajuste, Receber(A::Consulta))
        .method(QStringLiteral("VendaAtualizarTabela"), &T::VendaAtualizarTabela, Receber(A::Alteracao))
        .method(QStringLiteral("AtualizarReajusteProximoVenda"), &T::AtualizarReajusteProximoVenda, Receber(A::Alteracao))
        .method(QStringLiteral("VendaParcelamentoReajusteAposProximoAtualizar"), &T::VendaParcelamentoReajusteAposProximoAtualizar, Receber(A::Alteracao))
        .method(QStringLiteral("VendaParcelamentoInformacaoReajusteAtualizar"), &T::VendaParcelamentoInformacaoReajusteAtualizar, Receber(A::Alteracao))
        .method(QStringLiteral("ValorEvento"), &T::ValorEvento, Receber(A::Consulta));
}
