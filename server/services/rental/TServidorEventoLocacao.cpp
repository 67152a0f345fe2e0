/*
 * Answers client requests about the receivable and payable lines of rental events: checks, sums,
 * inserts, changes of amount and deletions. Statements shared by both kinds are templates that
 * comTabelas fills, and a table name sent by the client is checked and turned into a kind before
 * it shapes the SQL. A document is posted with GerarContaReceberPagar and its lines with
 * GerarContaReceberPagarParcela, which notes the document in m_totalizar so that totaisGravar can
 * set its amount from the lines. Registrar publishes the methods together with the rights they ask
 * for.
 */
#include "server/services/rental/TServidorEventoLocacao.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/Session.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/Fator.h"
#include "server/services/rental/ComandosLocacao.h"
#include "server/shared/FinanceiroIdentificadores.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The keys here and in the two helpers below are the placeholder names written in the SQL texts,
// so a rename has to be made in both places.
QVariantMap evento(qint32 LocacaoId, qint32 LocacaoEventoId)
{
    return {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("locacao_evento_id"), LocacaoEventoId}};
}

QVariantMap eventoParcela(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela)
{
    QVariantMap parametros = evento(LocacaoId, LocacaoEventoId);
    parametros.insert(QStringLiteral("parcela"), Parcela);
    return parametros;
}

QVariantMap proprietarioParcela(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    return {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("proprietario_id"), ProprietarioId}, {QStringLiteral("parcela"), Parcela}};
}

// Fills %T (document table), %D (instalment table), %K (the instalment's key to its document),
// %P (the person table) and %C (the person key) with the kind's names.
QString comTabelas(QString sql, TFinanceiroTipo tipo)
{
    // Works on its own copy of the text and replaces the markers wherever they stand, inside
    // quoted SQL text too. A LIKE pattern such as '%Total' would have its first two characters
    // replaced, so such a value has to be bound as a parameter.
    const FinanceiroTipoTabelas &t = FinanceiroTipoTabelasDe(tipo);
    return sql.replace(QStringLiteral("%T"), t.tabela)
        .replace(QStringLiteral("%D"), t.tabelaDetalhe)
        .replace(QStringLiteral("%K"), t.chaveDocumento)
        .replace(QStringLiteral("%P"), t.tabelaCadastro)
        .replace(QStringLiteral("%C"), t.chaveCadastro);
}

// The event's lines of one number with the person and document holding them.
const QString CadastroInformacoes = QStringLiteral(
    "SELECT %P.id AS %C, %T.id AS %K FROM %D INNER JOIN %T ON %D.%K = %T.id INNER JOIN %P ON %T.%C = %P.id "
    "WHERE locacao_id = :locacao_id AND locacao_evento_id IS NOT NULL AND locacao_evento_id = :locacao_evento_id AND parcela = :parcela "
    "ORDER BY %D.id");

// The event's lines of one number, settled ones too.
void parcelaExcluir(TFinanceiroTipo tipo, qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela)
{
    // The lines carry no rental or event of their own, so they are found through their documents.
    // The statement touches the line table alone, and the document row stays even when this was
    // its last line.
    ConexaoLocacao().execute(comTabelas(QStringLiteral("DELETE FROM %D WHERE %K IN (SELECT id FROM %T WHERE locacao_id = :locacao_id AND "
                                                       "locacao_evento_id = :locacao_evento_id) AND parcela = :parcela"),
                                        tipo),
                             eventoParcela(LocacaoId, LocacaoEventoId, Parcela));
}

// A JSON record the Inserir methods take: an absent one is refused before it is read.
QString registroPresente(const QString &json)
{
    // A client's empty argument may arrive as blank text or as the JSON word null; both are
    // refused here with a message the user can read, and other text is returned trimmed.
    const QString texto = json.trimmed();
    if (texto.isEmpty() || texto == QLatin1String("null"))
        throw AppError(QStringLiteral("Nenhum registro financeiro foi informado."));
    return texto;
}

} // namespace

void TServidorEventoLocacao::AtualizarDepartamentoEPlanoConta(QString Tabela, qint32 DepartamentoId, qint32 PlanoContaId, qint32 LocacaoEventoId)
{
    // Reaches the event's documents in the rentals of the whole database, since the condition
    // names no rental. A table name that is neither of the two kinds throws before the statement
    // is run.
    ConexaoLocacao().execute(comTabelas(QStringLiteral("UPDATE %T SET planoconta_id = :planoconta_id, departamento_id = :departamento_id "
                                                       "WHERE locacao_evento_id = :locacao_evento_id"),
                                        FinanceiroTipoDeTabela(Tabela)),
                             {{QStringLiteral("planoconta_id"), PlanoContaId},
                              {QStringLiteral("departamento_id"), DepartamentoId},
                              {QStringLiteral("locacao_evento_id"), LocacaoEventoId}});
}

void TServidorEventoLocacao::AtualizarValorParcelas(qint32 LocacaoEventoId, QString Porcentagem)
{
    // Read before the transaction opens, so an exception over the text comes before any amount has
    // been touched.
    const Fator fator = Fator::Ler(Porcentagem, QStringLiteral("Porcentagem"));
    Connection &conexao = ConexaoLocacao();
    // Receivables and payables change together or not at all; a failure halfway would otherwise
    // leave tenant and owners with different adjustments.
    TransacaoLocacao([&] {
        for (TFinanceiroTipo tipo : {TFinanceiroTipo::ftContaReceber, TFinanceiroTipo::ftContaPagar}) {
            // The open lines are collected first and updated afterwards, so the query is not being
            // read while the rows it selects are changing. The id stays a QVariant and is bound
            // again just as it came.
            QList<std::pair<QVariant, Currency>> linhas;
            // Lines with ok = 'Sim' keep their amount, as what has been settled must not change
            // afterwards.
            Reader abertas = conexao.query(comTabelas(QStringLiteral("SELECT id, valorparcela FROM %D WHERE %K IN (SELECT id FROM %T WHERE "
                                                                     "locacao_evento_id = :locacao_evento_id) AND ok = 'Não'"),
                                                      tipo),
                                           {{QStringLiteral("locacao_evento_id"), LocacaoEventoId}});
            while (abertas.next())
                linhas.append({abertas.value(0), abertas.currency(QStringLiteral("valorparcela"))});
            const QString atualizacao = comTabelas(QStringLiteral("UPDATE %D SET valorparcela = :valorparcela WHERE id = :id"), tipo);
            // The new amount is worked out here by Fator for each line and not in SQL, so the
            // arithmetic stays that of Currency.
            for (const auto &[id, valor] : linhas)
                conexao.execute(atualizacao, {{QStringLiteral("valorparcela"), Dinheiro(fator.aplicar(valor))}, {QStringLiteral("id"), id}});
        }
    });
}

bool TServidorEventoLocacao::VerificarEventoEmUso(qint32 LocacaoEventoId)
{
    // The search stops at the first kind with a line. Settled lines count as use as well, but a
    // document without lines does not, because of the inner join.
    for (TFinanceiroTipo tipo : {TFinanceiroTipo::ftContaReceber, TFinanceiroTipo::ftContaPagar})
        if (ConsultaServidor::Existe(ConexaoLocacao(),
                                     comTabelas(QStringLiteral("SELECT %D.id FROM %D INNER JOIN %T ON %T.id = %D.%K WHERE locacao_evento_id = "
                                                               ":locacao_evento_id"),
                                                tipo),
                                     {{QStringLiteral("locacao_evento_id"), LocacaoEventoId}}))
            return true;
    return false;
}

bool TServidorEventoLocacao::VerificarEventoParcelaEmAberto(qint32 LocacaoId, qint32 LocacaoEventoId, QString TabelaLancamento,
                                                            QString TabelaLancamentoDet)
{
    // Checks the two names together. The SQL below takes both tables from the kind, so the
    // instalment table's name serves this check and nothing else.
    IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento, .tabelaDetalhe = TabelaLancamentoDet});
    // True for exactly one open line. No open line gives false, and so do two or more, which lets
    // a caller recognise the event's last open instalment.
    return ConsultaServidor::Inteiro(ConexaoLocacao(),
                                     comTabelas(QStringLiteral("SELECT COUNT(*) FROM %T INNER JOIN %D ON %T.id = %D.%K WHERE "
                                                               "%T.locacao_id = :locacao_id AND locacao_evento_id = :locacao_evento_id AND "
                                                               "ok = 'Não'"),
                                                FinanceiroTipoDeTabela(TabelaLancamento)),
                                     evento(LocacaoId, LocacaoEventoId)) == 1;
}

QString TServidorEventoLocacao::EventosParcelaEmAberto(qint32 LocacaoId, QString LocacaoEventoIds, QString TabelaLancamento,
                                                      QString TabelaLancamentoDet)
{
    const QList<qint32> eventos = IdsTextoLer(LocacaoEventoIds);
    QList<qint32> ultimas;
    // An id given twice is answered once, in the order of its first appearance. For the ids 5, 7
    // and 5, where event 5 has one open line and event 7 has three, the answer holds 5 alone. The
    // test costs one query for an id, so long lists mean many queries.
    for (const qint32 e : eventos)
        if (!ultimas.contains(e) && VerificarEventoParcelaEmAberto(LocacaoId, e, TabelaLancamento, TabelaLancamentoDet))
            ultimas.append(e);
    return IdsTexto(ultimas);
}

QString TServidorEventoLocacao::VerificarQuantidadeValoresDiferentes(qint32 LocacaoEventoId, QString ModoInquilino)
{
    // An event without a tenant mode has its amounts on the owners' side, so the payables are
    // compared. Any other text, even an unknown one, selects the receivables.
    const TFinanceiroTipo tipo = ModoInquilino == ModoEventoTexto(TModoEvento::meNenhum) ? TFinanceiroTipo::ftContaPagar
                                                                                         : TFinanceiroTipo::ftContaReceber;
    // Takes open lines of the event in any rental and leaves out those of amount zero. The
    // ascending order makes the first row the smallest amount.
    Reader valores = ConexaoLocacao().query(comTabelas(QStringLiteral("SELECT DISTINCT(valorparcela) AS valorparcela FROM %D WHERE %K IN "
                                                                      "(SELECT id FROM %T WHERE locacao_evento_id = :locacao_evento_id) "
                                                                      "AND ok = 'Não' AND valorparcela <> 0 ORDER BY valorparcela"),
                                                       tipo),
                                            {{QStringLiteral("locacao_evento_id"), LocacaoEventoId}});
    // Counts different amounts, not lines: open lines of 30.00, 30.00 and 45.00 give Quantidade
    // "2" and the text of 30.00 as ValorParcela. With no such line Quantidade is "0" and
    // ValorParcela is absent, so a client must look at the quantity first.
    int quantidade = 0;
    QJsonObject resposta;
    while (valores.next()) {
        if (quantidade++ == 0)
            resposta.insert(QStringLiteral("ValorParcela"), ValorTexto(valores.currency(QStringLiteral("valorparcela"))));
    }
    // Sent as text like the amount, so both members of the answer are strings.
    resposta.insert(QStringLiteral("Quantidade"), QString::number(quantidade));
    return QString::fromUtf8(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
}

DataPacket TServidorEventoLocacao::ProprietarioEvento(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela)
{
    // In the payable kind the answer's columns are proprietario_id and contapagar_id, with one row
    // for each line, so an owner with two lines of this number appears twice.
    return ConsultaServidor::Leitor(ConexaoLocacao(), comTabelas(CadastroInformacoes, TFinanceiroTipo::ftContaPagar),
                                    eventoParcela(LocacaoId, LocacaoEventoId, Parcela));
}

namespace {

// The owner's payout lines and his event lines but the fee (11) and the withholding (18).
// An owner's payout lines of a number, the base of its monthly fee. The deposit's lines (and the fee
// it retains) are settled on their own and never lower the rent's fee.
const QString LinhasRepasseProprietario = QStringLiteral(
    "FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = contapagar_parcelas.contapagar_id WHERE locacao_id = "
    ":locacao_id AND (contapagars.tipodespesa = 'REPASSE' OR locacao_evento_id IS NOT NULL AND NOT locacao_evento_id = 11 AND NOT "
    "locacao_evento_id = 18) AND contapagars.tipodespesa <> 'DEPOSITO' AND proprietario_id = :proprietario_id");

} // namespace

QString TServidorEventoLocacao::ValorParcela(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    // The event filter applies to lines that are not of type REPASSE, as AND binds before OR in
    // the shared condition. A payout of 900.00, an event line of -30.00 and a line of event 11 for
    // -90.00 give 870.00. The shared text ends inside its WHERE clause, which is why a further
    // condition can be appended here.
    return ValorConsultarTexto(ConexaoLocacao(),
                               QStringLiteral("SELECT SUM(valorparcela) AS valortotal ") + LinhasRepasseProprietario
                                   + QStringLiteral(" AND parcela = :parcela"),
                               proprietarioParcela(LocacaoId, ProprietarioId, Parcela));
}

QString TServidorEventoLocacao::ValoresParcelas(qint32 LocacaoId, qint32 ProprietarioId)
{
    // The same sum as ValorParcela for the numbers of a rental in one query, so a client showing a
    // whole schedule need not ask once a number. Both must keep using the shared condition, or
    // their results would drift apart.
    Reader somas = ConexaoLocacao().query(QStringLiteral("SELECT parcela, SUM(valorparcela) AS valortotal ") + LinhasRepasseProprietario
                                              + QStringLiteral(" GROUP BY parcela"),
                                          {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("proprietario_id"), ProprietarioId}});
    QJsonObject resposta;
    // The keys are instalment numbers as text. A number without lines is missing from the object,
    // where ValorParcela would answer "0".
    while (somas.next())
        resposta.insert(QString::number(somas.value(QStringLiteral("parcela")).toInt()), ValorTexto(somas.currency(QStringLiteral("valortotal"))));
    return QString::fromUtf8(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
}

QString TServidorEventoLocacao::ValorEvento(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    // Payouts, CAPTACAO and CORRETAGEM are left out even when they carry an event. The last
    // condition drops positive EVENTO lines of an administered payment with no tenant mode: for
    // such an event a line of 30.00 is ignored while one of -30.00 is added.
    return ValorConsultarTexto(
        ConexaoLocacao(),
        QStringLiteral("SELECT SUM(valorparcela) AS valortotal FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = "
                       "contapagar_parcelas.contapagar_id LEFT JOIN locacao_eventos ON locacao_eventos.id = contapagars.locacao_evento_id "
                       "WHERE contapagars.locacao_id = :locacao_id AND parcela = :parcela AND proprietario_id = :proprietario_id AND "
                       "(contapagars.locacao_evento_id IS NOT NULL AND (tipodespesa <> 'REPASSE' AND tipodespesa <> 'CAPTACAO' AND "
                       "tipodespesa <> 'CORRETAGEM')) AND NOT (modoeventoinquilino = '(Nenhum)' AND pagamentoadministrado = 'Sim' AND "
                       "valorparcela > 0 AND tipodespesa = 'EVENTO')"),
        proprietarioParcela(LocacaoId, ProprietarioId, Parcela));
}

QString TServidorEventoLocacao::ValorAluguel(qint32 LocacaoId, qint32 Parcela)
{
    // The rent itself: receivable lines of type LOCACAO whose document belongs to no event. Event
    // charges to the tenant are thus not part of this sum.
    return ValorConsultarTexto(ConexaoLocacao(),
                               QStringLiteral("SELECT SUM(valorparcela) AS soma FROM contarecebers INNER JOIN contareceber_parcelas ON "
                                              "contarecebers.id = contareceber_parcelas.contareceber_id WHERE parcela = :parcela AND "
                                              "locacao_id = :locacao_id AND locacao_evento_id IS NULL AND tiporeceita = 'LOCACAO'"),
                               {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}});
}

void TServidorEventoLocacao::GerarContaReceberPagar(QString ContaReceberPagarParametros)
{
    const auto d = FinanceiroDeJson<TContaReceberPagarInsert>(ContaReceberPagarParametros);
    // Table and column names cannot be bound as parameters, so they go into the SQL as text. They
    // come from the client's JSON and have to pass this check first; the statement uses the
    // checked names in nomes, not those in d.
    const IdentificadoresFinanceiros nomes = IdentificadoresFinanceirosVerificar(d);
    // The id comes from the client, which needs it for the lines that follow, whereas
    // TEventoLocacao draws its own. The amount is stored as sent and stands until the document's
    // lines are totalled. A plan or department of 0 becomes NULL.
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO %1 (id, %2, parcelamento_id, planoconta_id, departamento_id, documento, dataemissao, "
                                            "datacompetencia, valor, locacao_id, locacao_evento_id,%3) VALUES (:ID, :%2, :PARCELAMENTO_ID, "
                                            ":PLANOCONTA_ID, :DEPARTAMENTO_ID, :DOCUMENTO, :DATAEMISSAO, :DATACOMPETENCIA, :VALOR, "
                                            ":LOCACAO_ID, :LOCACAO_EVENTO_ID, :%3)")
                                 .arg(*nomes.tabela, *nomes.chaveCadastro, *nomes.tipoFinanceiro),
                             {{QStringLiteral("ID"), d.FId},
                              {*nomes.chaveCadastro, d.FCadastroIdValor},
                              {QStringLiteral("PARCELAMENTO_ID"), d.FParcelamentoId},
                              {QStringLiteral("PLANOCONTA_ID"), IdOuNulo(d.FPlanoContaId)},
                              {QStringLiteral("DEPARTAMENTO_ID"), IdOuNulo(d.FDepartamentoId)},
                              {QStringLiteral("DOCUMENTO"), d.FDocumento},
                              {QStringLiteral("DATAEMISSAO"), d.FDataEmissao},
                              {QStringLiteral("DATACOMPETENCIA"), d.FDataCompetencia},
                              {QStringLiteral("VALOR"), Dinheiro(d.FValor)},
                              {QStringLiteral("LOCACAO_ID"), d.FLocacaoId},
                              {QStringLiteral("LOCACAO_EVENTO_ID"), d.FLocacaoEventoId},
                              {*nomes.tipoFinanceiro, d.FTipoFinanceiroValor}});
}

void TServidorEventoLocacao::ContaReceberPagarInserir(QString ContaReceberPagarInsert)
{
    // Differs from calling GerarContaReceberPagar directly in that an absent record is refused
    // before the JSON is parsed.
    GerarContaReceberPagar(registroPresente(ContaReceberPagarInsert));
}

void TServidorEventoLocacao::GerarContaReceberPagarParcela(QString ContaReceberPagarParcelaParametros)
{
    const auto p = FinanceiroDeJson<TContaReceberPagarParcela>(ContaReceberPagarParcelaParametros);
    const IdentificadoresFinanceiros nomes = IdentificadoresFinanceirosVerificar(p);
    const TFinanceiroTipo tipo = FinanceiroTipoDeTabela(*nomes.tabela);
    // The key column follows from the checked table, so the JSON has no say in which document
    // column the line is tied to.
    const QString chave = FinanceiroTipoTabelasDe(tipo).chaveDocumento;
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO %1 (%2, vencimento, valorparcela, parcela, eventodescricao) VALUES (:%2, :VENCIMENTO, "
                                            ":VALORPARCELA, :PARCELA, :EVENTODESCRICAO)")
                                 .arg(*nomes.tabelaDetalhe, chave),
                             {{chave, p.FTabelaId},
                              {QStringLiteral("VENCIMENTO"), p.FVencimento},
                              {QStringLiteral("VALORPARCELA"), Dinheiro(p.FValorParcela)},
                              {QStringLiteral("PARCELA"), p.FParcela},
                              {QStringLiteral("EVENTODESCRICAO"), p.FEventoDescricao}});
    // An event's lines come in runs (a schedule posts hundreds in one request): each document is
    // totalled once when the run ends, not re-added per line.
    Session *sessao = CallContext::current();
    // Without a session there is nothing to defer to, so the amount is set at once, line by line.
    if (!sessao) {
        EventoDocumentoTotalizar(ConexaoLocacao(), tipo, p.FTabelaId);
        return;
    }
    // A set, so 300 lines of one document leave a single entry and cause one UPDATE. The kind is
    // part of the entry because a receivable and a payable may have the same id in their separate
    // tables.
    m_totalizar.insert({int(tipo), p.FTabelaId});
    // Queued once for each line. The first call to run takes the whole set and the others find it
    // empty. The lambda holds this, so the object has to outlive the deferred work.
    sessao->defer([this] { totaisGravar(); });
}

void TServidorEventoLocacao::totaisGravar()
{
    // The set is emptied before the totals are written, which is what turns the remaining queued
    // calls into no-ops.
    const QSet<std::pair<int, qint32>> documentos = std::exchange(m_totalizar, {});
    for (const auto &[tipo, documento] : documentos)
        EventoDocumentoTotalizar(ConexaoLocacao(), TFinanceiroTipo(tipo), documento);
}

void TServidorEventoLocacao::ContaReceberPagarParcelaInserir(QString FinanceiroParcela)
{
    GerarContaReceberPagarParcela(registroPresente(FinanceiroParcela));
}

qint32 TServidorEventoLocacao::BuscarChaveEvento(QString Tabela, QString TipoFinanceiro, QString ValorTipoFinanceiro, qint32 LocacaoId)
{
    // The type column's name goes into the SQL as text, so it is checked along with the table; the
    // value compared with it is bound.
    const IdentificadoresFinanceiros nomes = IdentificadoresFinanceirosVerificar({.tabela = Tabela, .tipoFinanceiro = TipoFinanceiro});
    // Reads the person's key from the rental's documents that have no event, lowest document id
    // first. The arg call runs before comTabelas and fills %1 alone, as letter markers such as %T
    // mean nothing to it.
    return qint32(ConsultaServidor::Inteiro(ConexaoLocacao(),
                                            comTabelas(QStringLiteral("SELECT %T.%C FROM %T INNER JOIN %P ON %T.%C = %P.id WHERE locacao_id = "
                                                                      ":locacao_id AND locacao_evento_id IS NULL AND %1 = :valor ORDER BY %T.id")
                                                           .arg(*nomes.tipoFinanceiro),
                                                       FinanceiroTipoDeTabela(*nomes.tabela)),
                                            {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("valor"), ValorTipoFinanceiro}}));
}

qint32 TServidorEventoLocacao::BuscarCadastroId(qint32 Locacao_Id, qint32 LocacaoEvento_Id, qint32 Parcela, QString Tabela)
{
    const DataPacket linhas = BuscarCadastroInformacoes(Locacao_Id, LocacaoEvento_Id, Parcela, Tabela);
    // Index 1 is the second column CadastroInformacoes selects, the document's key; the person's
    // key is at index 0. When several lines match, the one with the lowest line id decides, and 0
    // means that no line was found.
    return linhas.rows.isEmpty() ? 0 : linhas.rows.first().value(1).toInt();
}

DataPacket TServidorEventoLocacao::BuscarCadastroInformacoes(qint32 Locacao_Id, qint32 LocacaoEvento_Id, qint32 Parcela, QString Tabela)
{
    return ConsultaServidor::Leitor(ConexaoLocacao(), comTabelas(CadastroInformacoes, FinanceiroTipoDeTabela(Tabela)),
                                    eventoParcela(Locacao_Id, LocacaoEvento_Id, Parcela));
}

qint32 TServidorEventoLocacao::QuantidadeParcelas(qint32 Locacao_Id, qint32 LocacaoEvento_Id, qint32 TabelaId, QString Tabela)
{
    // Rental and event are tested besides the document's id, so a document that belongs to another
    // rental or event counts 0 lines.
    QVariantMap parametros = evento(Locacao_Id, LocacaoEvento_Id);
    parametros.insert(QStringLiteral("documento"), TabelaId);
    return qint32(ConsultaServidor::Inteiro(ConexaoLocacao(),
                                            comTabelas(QStringLiteral("SELECT COUNT(*) AS evento FROM %T INNER JOIN %D ON %T.id = %D.%K WHERE "
                                                                      "locacao_id = :locacao_id AND locacao_evento_id = :locacao_evento_id AND "
                                                                      "%T.id = :documento"),
                                                       FinanceiroTipoDeTabela(Tabela)),
                                            parametros));
}

bool TServidorEventoLocacao::VerificarParcelasQuitadas(qint32 Locacao_Id, qint32 LocacaoEvento_Id, QString Tabela)
{
    // One settled line is enough, whatever its instalment number; open lines have no influence.
    return ConsultaServidor::Existe(ConexaoLocacao(),
                                    comTabelas(QStringLiteral("SELECT %D.id FROM %T INNER JOIN %D ON %T.id = %D.%K WHERE locacao_id = "
                                                              ":locacao_id AND locacao_evento_id = :locacao_evento_id AND ok = 'Sim'"),
                                               FinanceiroTipoDeTabela(Tabela)),
                                    evento(Locacao_Id, LocacaoEvento_Id));
}

void TServidorEventoLocacao::ContaReceberParcelaExcluir(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela)
{
    parcelaExcluir(TFinanceiroTipo::ftContaReceber, LocacaoId, LocacaoEventoId, Parcela);
}

void TServidorEventoLocacao::ContaPagarParcelaExcluir(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela)
{
    parcelaExcluir(TFinanceiroTipo::ftContaPagar, LocacaoId, LocacaoEventoId, Parcela);
}

void TServidorEventoLocacao::ExcluirParcelasTodas(qint32 Locacao_Id, qint32 LocacaoEvento_Id, QString Tabela)
{
    // Resolved before the transaction, so an unknown table name throws with nothing started.
    const TFinanceiroTipo tipo = FinanceiroTipoDeTabela(Tabela);
    TransacaoLocacao([&] {
        // Removes open lines only, whatever the method's name suggests; settled ones stay.
        ConexaoLocacao().execute(comTabelas(QStringLiteral("DELETE FROM %D WHERE %K IN (SELECT id FROM %T WHERE locacao_id = :locacao_id AND "
                                                           "locacao_evento_id = :locacao_evento_id) AND ok = 'Não'"),
                                            tipo),
                                 evento(Locacao_Id, LocacaoEvento_Id));
        // Has to follow the deletion of the lines, as it looks for documents that have none left.
        // A document with three lines, one of them settled, loses two and stays; one with three
        // open lines disappears. Both statements share the transaction, so no emptied document is
        // left behind if the second fails.
        ConexaoLocacao().execute(comTabelas(QStringLiteral("DELETE FROM %T WHERE locacao_id = :locacao_id AND locacao_evento_id = "
                                                           ":locacao_evento_id AND NOT EXISTS (SELECT 1 FROM %D WHERE %D.%K = %T.id)"),
                                            tipo),
                                 evento(Locacao_Id, LocacaoEvento_Id));
    });
}

void TServidorEventoLocacao::ExcluirParcelasEmAberto(qint32 Locacao_Id, qint32 LocacaoEvento_Id, QString Tabela)
{
    // An open line is kept when its number also has a settled line in the same rental and event.
    // With 7 settled, another 7 open and 8 open, only 8 is deleted. The selects named abertas and
    // quitadas are wrapped once more because some databases refuse a subquery that reads directly
    // from the table being deleted from. Unlike ExcluirParcelasTodas, this leaves the documents in
    // place.
    ConexaoLocacao().execute(comTabelas(QStringLiteral("DELETE FROM %D WHERE %D.id IN (SELECT id FROM ( SELECT %D.id FROM %T INNER JOIN %D "
                                                       "ON %T.id = %D.%K WHERE locacao_id = :locacao_id AND locacao_evento_id = "
                                                       ":locacao_evento_id AND ok = 'Não') AS abertas) AND parcela NOT IN (SELECT parcela "
                                                       "FROM (SELECT parcela FROM %T INNER JOIN %D ON %T.id = %D.%K WHERE locacao_id = "
                                                       ":locacao_id AND locacao_evento_id = :locacao_evento_id AND ok = 'Sim') AS quitadas)"),
                                        FinanceiroTipoDeTabela(Tabela)),
                             evento(Locacao_Id, LocacaoEvento_Id));
}

DataPacket TServidorEventoLocacao::InformacaoProprietario(qint32 Locacao_Id, qint32 Proprietario_Id)
{
    // The rental leads to its property and the property to the shares, so an owner without a share
    // in that property yields no row.
    return ConsultaServidor::Leitor(ConexaoLocacao(),
                                    QStringLiteral("SELECT imovel_partilhas.proprietario_id, nomerazao , cpfcnpj, porcentagem FROM proprietarios "
                                                   "INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id WHERE "
                                                   "imovel_id = (SELECT imovel_id FROM locacaos WHERE id = :locacao_id) AND "
                                                   "imovel_partilhas.proprietario_id = :proprietario_id"),
                                    {{QStringLiteral("locacao_id"), Locacao_Id}, {QStringLiteral("proprietario_id"), Proprietario_Id}});
}

DataPacket TServidorEventoLocacao::InformacaoLocacao(qint32 Locacao_Id)
{
    // One row for each share of the rental's property, in the order of the shares' ids, the same
    // order in which TEventoLocacao posts to the owners. A missing cpfcnpj arrives as empty text
    // and not as NULL.
    return ConsultaServidor::Leitor(
        ConexaoLocacao(),
        QStringLiteral("SELECT imovel_partilhas.proprietario_id, porcentagem, imovel_partilhas.taxaadministracao as taxaadministracao, "
                       "taxalocacaopersonalizada, irrfcalcularmanual , irrfcalcularadm, taxalocacaomulta, (SELECT nomerazao FROM proprietarios WHERE id "
                       "=imovel_partilhas.proprietario_id) AS nomerazao, (SELECT COALESCE(cpfcnpj, '') FROM proprietarios WHERE id = "
                       "imovel_partilhas.proprietario_id) AS cpfcnpj FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = "
                       "imovel_partilhas.proprietario_id INNER JOIN locacaos ON imovel_partilhas.imovel_id = locacaos.imovel_id WHERE "
                       "locacaos.id = :locacao_id ORDER BY imovel_partilhas.id"),
        {{QStringLiteral("locacao_id"), Locacao_Id}});
}

DataPacket TServidorEventoLocacao::InformacaoContaReceber(qint32 Locacao_Id, qint32 Parcela)
{
    // Grouped by due date, so one number may give several rows. Lines of 1000.00 and 50.00 due on
    // the same day come as one row of 1050.00; with different dates they come as two, the earlier
    // first. Lines of events are left out.
    return ConsultaServidor::Leitor(ConexaoLocacao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valor, vencimento FROM contarecebers INNER JOIN "
                                                   "contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE "
                                                   "parcela = :parcela AND locacao_id = :locacao_id AND locacao_evento_id IS NULL GROUP BY "
                                                   "vencimento ORDER BY vencimento"),
                                    {{QStringLiteral("locacao_id"), Locacao_Id}, {QStringLiteral("parcela"), Parcela}});
}

DataPacket TServidorEventoLocacao::InformacaoProprietarioContaPagar(qint32 LocacaoId, qint32 Proprietario_Id, QString Parcela)
{
    QVariantMap parametros{{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("proprietario_id"), Proprietario_Id}};
    // Limited to the owner's open lines of event 12. The text ends with a space because further
    // pieces are appended to it.
    QString sql = QStringLiteral("SELECT contapagars.id AS contapagar_id, contapagar_parcelas.id AS contapagar_parcela_id, parcela, ok FROM "
                                 "contapagar_parcelas INNER JOIN contapagars ON contapagar_parcelas.contapagar_id = contapagars.id INNER JOIN "
                                 "proprietarios ON contapagars.proprietario_id = proprietarios.id WHERE locacao_id = :locacao_id AND "
                                 "locacao_evento_id = 12 AND proprietarios.id = :proprietario_id AND ok = 'Não' ");
    // Blank text means no filter, so the open lines of whatever number are returned.
    if (!Parcela.trimmed().isEmpty()) {
        sql += QStringLiteral("AND parcela = :parcela ");
        // Text that is not a whole number throws here, before the query. The number is bound, and
        // its parameter is added together with its condition, so that the map matches the
        // placeholders.
        parametros.insert(QStringLiteral("parcela"), InteiroTextoLer(Parcela, QStringLiteral("parcela")));
    }
    // The order is appended last, since the optional condition still belongs to the WHERE clause.
    return ConsultaServidor::Leitor(ConexaoLocacao(), sql + QStringLiteral("ORDER BY contapagar_parcelas.id"), parametros);
}

void TServidorEventoLocacao::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorEventoLocacao;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // The events' register; the rest comes from the shared finance forms (Documentos).
    const Direito Alteracao(TelasSistema::EventosLocacao, A::Alteracao);
    // Used for ValorParcela, which may be called with the right to consult either the events'
    // register or the finance documents.
    const Direito ParcelaLeitura = Direito(TelasSistema::EventosLocacao, A::Consulta).Ou(Documentos(A::Consulta));
    const Direito Consulta(TelasSistema::EventosLocacao, A::Consulta);
    // The quoted names are what clients call, so renaming a method in C++ must leave its text
    // alone. Methods that work on an event across rentals ask for rights on the events' register,
    // and those that handle the documents of one rental ask for finance rights. A new method needs
    // its line here before a client can reach it.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("AtualizarDepartamentoEPlanoConta"), &T::AtualizarDepartamentoEPlanoConta, Alteracao)
        .method(QStringLiteral("AtualizarValorParcelas"), &T::AtualizarValorParcelas, Alteracao)
        .method(QStringLiteral("VerificarEventoEmUso"), &T::VerificarEventoEmUso, Consulta)
        .method(QStringLiteral("VerificarEventoParcelaEmAberto"), &T::VerificarEventoParcelaEmAberto, Documentos(A::Consulta))
        .method(QStringLiteral("EventosParcelaEmAberto"), &T::EventosParcelaEmAberto, Documentos(A::Consulta))
        .method(QStringLiteral("VerificarQuantidadeValoresDiferentes"), &T::VerificarQuantidadeValoresDiferentes, Consulta)
        .method(QStringLiteral("ProprietarioEvento"), &T::ProprietarioEvento, Documentos(A::Consulta))
        .method(QStringLiteral("ValorParcela"), &T::ValorParcela, ParcelaLeitura)
        .method(QStringLiteral("ValoresParcelas"), &T::ValoresParcelas, Documentos(A::Consulta))
        .method(QStringLiteral("ValorEvento"), &T::ValorEvento, Documentos(A::Consulta).Ou(TelasSistema::Cheque, A::Consulta))
        .method(QStringLiteral("ValorAluguel"), &T::ValorAluguel, Documentos(A::Consulta))
        .method(QStringLiteral("GerarContaReceberPagar"), &T::GerarContaReceberPagar, DocumentosGravar())
        .method(QStringLiteral("ContaReceberPagarInserir"), &T::ContaReceberPagarInserir, DocumentosGravar())
        .method(QStringLiteral("GerarContaReceberPagarParcela"), &T::GerarContaReceberPagarParcela, DocumentosGravar())
        .method(QStringLiteral("ContaReceberPagarParcelaInserir"), &T::ContaReceberPagarParcelaInserir, DocumentosGravar())
        .method(QStringLiteral("BuscarChaveEvento"), &T::BuscarChaveEvento, Documentos(A::Consulta))
        .method(QStringLiteral("BuscarCadastroId"), &T::BuscarCadastroId, Documentos(A::Consulta))
        .method(QStringLiteral("BuscarCadastroInformacoes"), &T::BuscarCadastroInformacoes, Documentos(A::Consulta))
        .method(QStringLiteral("QuantidadeParcelas"), &T::QuantidadeParcelas, Documentos(A::Consulta))
        .method(QStringLiteral("VerificarParcelasQuitadas"), &T::VerificarParcelasQuitadas, Documentos(A::Consulta))
        .method(QStringLiteral("ContaReceberParcelaExcluir"), &T::ContaReceberParcelaExcluir, Receber(A::Alteracao))
        .method(QStringLiteral("ContaPagarParcelaExcluir"), &T::ContaPagarParcelaExcluir, Documentos(A::Alteracao))
        .method(QStringLiteral("ExcluirParcelasTodas"), &T::ExcluirParcelasTodas, Documentos(A::Alteracao))
        .method(QStringLiteral("ExcluirParcelasEmAberto"), &T::ExcluirParcelasEmAberto, Documentos(A::Alteracao))
        .method(QStringLiteral("InformacaoProprietario"), &T::InformacaoProprietario, Documentos(A::Consulta))
        .method(QStringLiteral("InformacaoLocacao"), &T::InformacaoLocacao, Documentos(A::Consulta))
        .method(QStringLiteral("InformacaoContaReceber"), &T::InformacaoContaReceber, Documentos(A::Consulta))
        .method(QStringLiteral("InformacaoProprietarioContaPagar"), &T::InformacaoProprietarioContaPagar, Documentos(A::Consulta));
}
