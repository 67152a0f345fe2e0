/*
 * Settles a batch of receivable or payable instalments against bank accounts. Ler turns the
 * client's JSON into rows and Gravar stores them: it reads the instalments and their rentals'
 * event lines in bulk, inserts a bank entry per settled row, updates the account balances, carries
 * settlements on to event lines and owners' payouts, writes the instalments and finally marks
 * finished documents. m_eventos and m_abertas are filled before the rows run and kept current as
 * event lines are settled, so the order of the stages matters. Refusals are exceptions thrown
 * midway, so a surrounding transaction has to undo earlier writes.
 */
#include "server/services/finance/QuitacaoLote.h"

#include "common/DecimalExato.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "schema/IdSource.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/TServidorContaPagar.h"
#include "server/services/finance/TaxaAdministracao.h"
#include "server/shared/CadastroTabelas.h"
#include "server/shared/QuitacaoColunas.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <limits>

namespace {

const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");
const QString Separador = QStringLiteral(" / ");
// The charges an owner's payout can share in. repassesLer reads each of these names as money and
// repasseGravar binds them, so a name added here also needs a place in that SELECT and that
// UPDATE.
const QStringList Encargos{QStringLiteral("multa"), QStringLiteral("juros"), QStringLiteral("atualizacaomonetaria")};

bool dataColuna(const QString &coluna)
{
    // The name alone decides: a permitted column starting with "data" is parsed as an ISO date by
    // jsonValor.
    return coluna.startsWith(QLatin1String("data"));
}

// Serves both directions, jsonValor for the client's text and parcelasLer for the stored value. A
// money column missing from this list would be passed on as plain text instead of being parsed
// into an exact amount.
bool dinheiroColuna(const QString &coluna)
{
    static const QStringList dinheiro{QStringLiteral("diferenca"), QStringLiteral("multa"), QStringLiteral("juros"),
                                      QStringLiteral("atualizacaomonetaria"), QStringLiteral("tarifabancaria"), QStringLiteral("despesaoutra"),
                                      QStringLiteral("cpmf"), QStringLiteral("retencaohonorario")};
    return dinheiro.contains(coluna);
}

// Null or missing counts as 0, so sums can run over empty columns. A Currency is taken as it is;
// other types go through double and ValorReal, which throws when no amount can be made of them.
Currency dinheiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return ValorReal(v.toDouble());
}

// An owner's share of an amount, to the cent, exactly as the client's row-by-row run takes it (the
// rate through its shortest decimal text: 33,33 % is 33,33, not the binary number nearest it).
Currency parte(Currency valor, double porcentagem)
{
    // For 10,00 at 33,33 % the exact product is 3,333, which gives 3,33. Each owner's share is
    // rounded on its own.
    return (DecimalExato::deCurrency(valor) * DecimalExato::deDouble(porcentagem).porcento()).centavos();
}

// Picks the conversion by column name: "2024-03-05" in datarecto becomes a QDate and "12,5" in
// multa a Currency of 12,50. A JSON null becomes an invalid QVariant, the same form parcelasLer
// gives a null column.
QVariant jsonValor(const QString &coluna, const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    // toString() gives an empty text for a JSON number, so dates and amounts have to arrive as
    // strings. contacorrente_id is the exception, read as a number below.
    const QString texto = v.toString();
    if (dataColuna(coluna)) {
        const QDate d = QDate::fromString(texto, Qt::ISODate);
        if (!d.isValid())
            throw AppError(QStringLiteral("Data inválida na coluna \"%1\": \"%2\".").arg(coluna, texto));
        return d;
    }
    if (dinheiroColuna(coluna))
        return QVariant::fromValue(ValorTextoLer(texto));
    if (coluna == QLatin1String("contacorrente_id"))
        return v.toInt();
    return texto;
}

} // namespace

// An instalment together with what the settlement asks of its document. A default one has id 0,
// which is how Gravar recognises a row whose instalment was not found.
struct QuitacaoLote::Parcela {
    qint32 id = 0;
    qint32 documentoId = 0;
    QString documento;
    qint32 numero = 0;
    // 0 is taken as "no such contract or event", and the later steps branch on it.
    qint32 locacao = 0, venda = 0, evento = 0;
    QString tipo; // tiporeceita / tipodespesa
    // The document's party: its key column in lower case, such as "proprietario_id", with that
    // key's value in `pessoa`.
    QString pessoaChave;
    qint32 pessoa = 0;
    QVariantMap colunas; // the instalment's window columns as they will be stored
};

// The table radical and the settlement-date column both follow from m_pagar. Members are
// initialised in the order the class declares them, so m_pagar has to stay declared ahead of those
// two.
QuitacaoLote::QuitacaoLote(Connection &conexao, const QString &tabela)
    : m_conexao(conexao), m_pagar(tabela.compare(QLatin1String("contapagars"), Qt::CaseInsensitive) == 0),
      m_radical(m_pagar ? QStringLiteral("contapagar") : QStringLiteral("contareceber")),
      m_data(m_pagar ? QStringLiteral("datapagto") : QStringLiteral("datarecto"))
{
    // The radical is spliced into the text of the statements below, so a name other than the two
    // tables stops here.
    if (!m_pagar && tabela.compare(QLatin1String("contarecebers"), Qt::CaseInsensitive) != 0)
        throw AppError(QStringLiteral("Tabela de lançamentos inválida: \"%1\".").arg(tabela));
}

// Works through the whole array without touching the database and throws at the first bad row, so
// a malformed batch is refused as a whole. An element that is not an object reads as an empty one
// and fails the id check.
QList<QuitacaoLote::Linha> QuitacaoLote::Ler(const QString &json) const
{
    const QJsonDocument documento = QJsonDocument::fromJson(json.toUtf8());
    if (!documento.isArray())
        throw AppError(QStringLiteral("Parcelas da baixa em formato inválido."));
    const QStringList &permitidas = QuitacaoColunas(m_pagar);
    QList<Linha> linhas;
    for (const QJsonValue &v : documento.array()) {
        const QJsonObject o = v.toObject();
        Linha l;
        l.id = o.value(QStringLiteral("id")).toInt();
        l.quitar = o.value(QStringLiteral("quitar")).toBool();
        l.historico = o.value(QStringLiteral("historico")).toString();
        // The amount is expected as pt_BR text such as "850,00"; when it is absent or sent as a
        // JSON number it counts as 0.
        l.valor = o.value(QStringLiteral("valor")).isString() ? ValorTextoLer(o.value(QStringLiteral("valor")).toString()) : Currency();
        const QJsonObject colunas = o.value(QStringLiteral("colunas")).toObject();
        for (auto c = colunas.begin(); c != colunas.end(); ++c) {
            // Names are lowered because the permitted list and the keys of Parcela::colunas are
            // matched exactly. colunasGravar writes from that same list, so a column outside it is
            // refused rather than silently lost.
            const QString coluna = c.key().toLower();
            if (!permitidas.contains(coluna))
                throw AppError(QStringLiteral("A coluna \"%1\" não é gravada por esta baixa.").arg(c.key()));
            l.colunas.insert(coluna, jsonValor(coluna, c.value()));
        }
        if (l.id <= 0)
            throw AppError(QStringLiteral("Parcela da baixa sem identificação."));
        linhas.append(l);
    }
    return linhas;
}

// Ends in an exception, and callers continue as if their check had passed. The message says
// nothing was written, although Gravar may already have inserted entries by then, so the batch has
// to run in a transaction that the exception rolls back.
void QuitacaoLote::recusar(const Parcela &p, const QString &motivo) const
{
    throw AppError(motivo + QStringLiteral("\r\nParcela %1 do documento '%2'. Nada foi gravado.").arg(p.numero).arg(p.documento.trimmed()));
}

// Reads the instalments with their documents' fields in bulk and returns them by id. An id without
// a row is just absent from the result; Gravar turns that into a refusal.
QHash<qint32, QuitacaoLote::Parcela> QuitacaoLote::parcelasLer(const QList<Linha> &linhas)
{
    QList<qint64> ids;
    for (const Linha &l : linhas)
        ids.append(l.id);
    const QString tipo = m_pagar ? QStringLiteral("tipodespesa") : QStringLiteral("tiporeceita");
    // The last argument puts a literal %1 back into the text as the place for the keys given to
    // LinhasPorChaves. The multi-argument arg() fills its places in a single pass, so this %1
    // survives; a further chained arg() would replace it.
    const LinhasConsulta lidas =
        LinhasPorChaves(m_conexao,
                        QStringLiteral("SELECT p.*, d.documento AS documento_nome, d.locacao_id, d.venda_id, d.locacao_evento_id,"
                                       " d.%2 AS tipo, d.corretor_id, d.fiadoravalista_id, d.inquilinocomprador_id, d.outro_id,"
                                       " d.precadastro_id, d.proprietario_id FROM %1_parcelas p INNER JOIN %1s d ON d.id = p.%1_id"
                                       " WHERE p.id IN (%3)")
                            .arg(m_radical, tipo, QStringLiteral("%1")),
                        ids);
    QHash<qint32, Parcela> parcelas;
    for (const LinhaConsulta &r : lidas) {
        Parcela p;
        p.id = qint32(r.Inteiro(QStringLiteral("ID")));
        p.documentoId = qint32(r.Inteiro(m_radical + QStringLiteral("_id")));
        p.documento = r.Texto(QStringLiteral("documento_nome"));
        p.numero = qint32(r.Inteiro(QStringLiteral("parcela")));
        p.locacao = qint32(r.Inteiro(QStringLiteral("locacao_id")));
        p.venda = qint32(r.Inteiro(QStringLiteral("venda_id")));
        p.evento = qint32(r.Inteiro(QStringLiteral("locacao_evento_id")));
        p.tipo = r.Texto(QStringLiteral("tipo"));
        // The document's party keys are gathered by column name so that CadastroTabelaObter can
        // tell which register the party belongs to; that register's key column then gives the
        // party's id.
        QVariantMap chaves;
        for (const QString &tabela : CadastroTabelas()) {
            const QString chave = ChaveEstrangeiraNome(tabela).toLower();
            chaves.insert(chave, r.Valor(chave));
        }
        p.pessoaChave = ChaveEstrangeiraNome(CadastroTabelaObter(chaves)).toLower();
        p.pessoa = chaves.value(p.pessoaChave).toInt();
        // A null stays an invalid QVariant instead of turning into 0, so a column the client did
        // not send is written back by colunasGravar as it was read.
        for (const QString &coluna : QuitacaoColunas(m_pagar))
            p.colunas.insert(coluna, r.Nulo(coluna) ? QVariant() : (dinheiroColuna(coluna) ? QVariant::fromValue(r.Dinheiro(coluna)) : r.Valor(coluna)));
        // Added to the window's columns because colunasGravar writes the link too: a row that is
        // not being settled keeps the bank entry it already had.
        p.colunas.insert(QStringLiteral("contacorrente_lancamento_id"), r.Valor(QStringLiteral("contacorrente_lancamento_id")));
        p.colunas.insert(QStringLiteral("vencimento"), r.Valor(QStringLiteral("vencimento")));
        parcelas.insert(p.id, p);
    }
    return parcelas;
}

// The two lists run in parallel, index by index. Only rows being settled contribute their rental
// and number; from these the method fills m_eventos with the rentals' event lines and m_abertas
// with the open lines left per event.
void QuitacaoLote::eventosLer(const QList<Parcela> &parcelas, const QList<Linha> &linhas)
{
    QList<qint64> locacoes;
    QList<qint32> numeros;
    for (int i = 0; i < parcelas.size(); ++i)
        if (linhas[i].quitar && parcelas[i].locacao > 0) {
            locacoes.append(parcelas[i].locacao);
            if (!numeros.contains(parcelas[i].numero))
                numeros.append(parcelas[i].numero);
        }
    // Without rentals both maps stay empty, and no query is built with an empty IN list.
    if (locacoes.isEmpty())
        return;
    QStringList numerosTexto;
    for (const qint32 n : numeros)
        numerosTexto.append(QString::number(n));
    // The owner's payout total and the lines his payout settles are told apart here, by the database's
    // own reading of a missing event kind or amount (such a line is in neither).
    const QString tipo = m_pagar ? QStringLiteral("tipodespesa") : QStringLiteral("tiporeceita");
    const QString deProprietario = QStringLiteral(
        "NOT (COALESCE(e.modoeventoinquilino, '') = '(Nenhum)' AND COALESCE(e.pagamentoadministrado, '') = 'Sim' AND p.valorparcela > 0"
        " AND d.%1 = 'EVENTO')");
    // An EVENTO line of 50,00 on an administered event of mode '(Nenhum)' fails both conditions,
    // so it neither counts in the payout nor is settled by it. The same line at -50,00 passes
    // both, because the test on a positive amount no longer holds.
    const QString noRepasse = QStringLiteral("d.%1 <> 'DEPOSITO' AND NOT (e.modoeventoinquilino = '(Nenhum)' AND e.pagamentoadministrado = 'Sim'"
                                             " AND p.valorparcela > 0 AND d.%1 = 'EVENTO')");
    // "+ 0": from the rentals' documents, not from every instalment of those numbers. "Any event"
    // is said as a range from the least integer (IS NOT NULL, for the planner, cannot use the
    // event's index), so the rental's and the event's indexes meet: a rental has many other documents.
    const QString sql = QStringLiteral("SELECT p.id, p.parcela, p.ok, p.contacorrente_lancamento_id, p.valorparcela, d.id AS documento_id, d.locacao_id, d.locacao_evento_id,"
                                       " d.%2 AS tipo, d.proprietario_id, e.pagamentoadministrado,"
                                       " CASE WHEN %3 THEN 1 ELSE 0 END AS norepasse, CASE WHEN %4 THEN 1 ELSE 0 END AS doproprietario"
                                       " FROM %1s d INNER JOIN %1_parcelas p ON d.id = p.%1_id LEFT JOIN locacao_eventos e ON e.id = d.locacao_evento_id"
                                       " WHERE d.locacao_id IN (%5) AND d.locacao_evento_id >= %7 AND p.parcela + 0 IN (%6)")
                            .arg(m_radical, tipo, noRepasse.arg(tipo), deProprietario.arg(tipo), QStringLiteral("%1"), numerosTexto.join(QStringLiteral(", ")), QString::number(std::numeric_limits<qint32>::min()));
    // Each number is asked of each rental: settling number 3 of rental 7 and number 5 of rental 9
    // also brings in number 5 of rental 7. That is why eventosValor and eventosQuitar compare the
    // number again.
    for (const LinhaConsulta &r : LinhasPorChaves(m_conexao, sql, locacoes)) {
        EventoLinha e;
        e.id = qint32(r.Inteiro(QStringLiteral("ID")));
        e.documento = qint32(r.Inteiro(QStringLiteral("DOCUMENTO_ID")));
        e.evento = qint32(r.Inteiro(QStringLiteral("LOCACAO_EVENTO_ID")));
        e.numero = qint32(r.Inteiro(QStringLiteral("PARCELA")));
        // -1 rather than 0, because a payout without a party has `pessoa` 0 and would otherwise
        // match the lines that name no owner.
        e.proprietario = r.Nulo(QStringLiteral("PROPRIETARIO_ID")) ? -1 : qint32(r.Inteiro(QStringLiteral("PROPRIETARIO_ID")));
        // Only an explicit "Não" is open; a line with a null `ok` is neither open nor paid apart.
        e.aberta = r.Texto(QStringLiteral("OK")) == Nao;
        // Settled and linked to a bank entry: eventosValor leaves such a line out of its sum.
        e.pagaAParte = r.Texto(QStringLiteral("OK")) == Sim && !r.Nulo(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"));
        e.tipoNulo = r.Nulo(QStringLiteral("TIPO"));
        e.tipo = r.Texto(QStringLiteral("TIPO"));
        e.valor = r.Dinheiro(QStringLiteral("VALORPARCELA"));
        e.administrado = r.Texto(QStringLiteral("PAGAMENTOADMINISTRADO")) == Sim;
        e.noRepasse = r.Inteiro(QStringLiteral("NOREPASSE")) == 1;
        e.doProprietario = r.Inteiro(QStringLiteral("DOPROPRIETARIO")) == 1;
        m_eventos[qint32(r.Inteiro(QStringLiteral("LOCACAO_ID")))].append(e);
    }
    // The query has no ORDER BY, so the lines are put in id order here and the settlement walks
    // them in the same sequence each time.
    for (QList<EventoLinha> &l : m_eventos)
        std::sort(l.begin(), l.end(), [](const EventoLinha &a, const EventoLinha &b) { return a.id < b.id; });
    // Whether an event is down to its last open line counts every number of it.
    for (const LinhaConsulta &r :
         LinhasPorChaves(m_conexao,
                         QStringLiteral("SELECT d.locacao_id, d.locacao_evento_id, COUNT(*) AS abertas FROM %1s d INNER JOIN %1_parcelas p ON d.id = p.%1_id"
                                        " WHERE d.locacao_id IN (%2) AND d.locacao_evento_id >= %3 AND p.ok = 'Não'"
                                        " GROUP BY d.locacao_id, d.locacao_evento_id")
                             .arg(m_radical, QStringLiteral("%1"), QString::number(std::numeric_limits<qint32>::min())),
                         locacoes))
        m_abertas.insert({qint32(r.Inteiro(QStringLiteral("LOCACAO_ID"))), qint32(r.Inteiro(QStringLiteral("LOCACAO_EVENTO_ID")))},
                         int(r.Inteiro(QStringLiteral("ABERTAS"))));
}

// Returns the documents this batch turned to "Quitado". `linhas`, `todas`, `parcelas`,
// `lancamentos` and `valores` share one order, index i meaning the same row in each. A row with
// `quitar` false gets no bank entry, marked by 0, and just has its columns stored.
QList<qint32> QuitacaoLote::Gravar(const QList<Linha> &linhas)
{
    int quantas = 0;
    for (const Linha &l : linhas)
        quantas += l.quitar ? 1 : 0;
    // The entry ids are taken as one block, one for each row to settle, and handed out through
    // `proximo`; the count must therefore use the same `quitar` test as the loop.
    const QList<qint64> ids = quantas > 0 ? IdSource::nextBlock(m_conexao, QStringLiteral("contacorrente_lancamentos"), quantas) : QList<qint64>();
    QList<Parcela> parcelas;
    QList<qint32> lancamentos;
    QList<Currency> valores; // the entries, signed
    QMap<qint32, Currency> saldos;
    QList<qint32> documentos;
    int proximo = 0;
    const QHash<qint32, Parcela> lidas = parcelasLer(linhas);
    QList<Parcela> todas;
    // A missing instalment becomes a default Parcela with rental 0, which eventosLer passes over
    // and the loop below refuses.
    for (const Linha &l : linhas)
        todas.append(lidas.value(l.id));
    eventosLer(todas, linhas);
    for (const Linha &l : linhas) {
        // `parcelas` gains one element at the end of each pass, so its size is the index of the
        // current row.
        Parcela p = todas[parcelas.size()];
        if (p.id == 0)
            throw AppError(QStringLiteral("A parcela %1 não existe mais. Nada foi gravado.").arg(l.id));
        // Tested on the stored value, before the client's columns are laid over it; after that, an
        // `ok` sent by the client could hide a settlement made elsewhere.
        if (p.colunas.value(QStringLiteral("ok")).toString() == Sim)
            recusar(p, QStringLiteral("Esta parcela já foi quitada por outra estação."));
        for (auto c = l.colunas.cbegin(); c != l.colunas.cend(); ++c)
            p.colunas.insert(c.key(), c.value());
        qint32 lancamento = 0;
        Currency valor;
        if (l.quitar) {
            contaVerificar(p);
            // The row's own amount plus the event lines riding on it: 1.000,00 with events of
            // 50,00 and -20,00 gives 1.030,00. A total of zero is accepted and still gets a bank
            // entry.
            valor = l.valor + eventosValor(p);
            if (valor.isNegative())
                recusar(p, m_pagar ? QStringLiteral("Não é possível pagar uma parcela, com valor negativo!\r\nO valor a ser pago %1 é menor que 0,00.")
                                         .arg(valor.toBrText(2, false))
                                   : QStringLiteral("Não é possível receber uma parcela, com valor negativo!\r\nO valor a receber %1 é menor que 0,00.")
                                         .arg(valor.toBrText(2, false)));
            // The sign turns only after the check above, which works on the positive amount: a
            // payment of 1.030,00 enters the account as -1.030,00.
            if (m_pagar)
                valor = -valor;
            lancamento = qint32(ids.at(proximo++));
            m_conexao.execute(QStringLiteral("INSERT INTO contacorrente_lancamentos (id, contacorrente_id, valor, data, historico, documento, operacao)"
                                             " VALUES (:id, :conta, :valor, :data, :historico, :documento, :operacao)"),
                              {{QStringLiteral("id"), lancamento},
                               {QStringLiteral("conta"), p.colunas.value(QStringLiteral("contacorrente_id"))},
                               {QStringLiteral("valor"), QVariant::fromValue(valor)},
                               {QStringLiteral("data"), p.colunas.value(m_data)},
                               {QStringLiteral("historico"), l.historico.left(60)},
                               {QStringLiteral("documento"), p.colunas.value(QStringLiteral("documentoparcela"))},
                               {QStringLiteral("operacao"), p.colunas.value(QStringLiteral("operacao"))}});
            saldos[p.colunas.value(QStringLiteral("contacorrente_id")).toInt()] += valor;
            // Set in memory for now; the instalment itself is written by colunasGravar, after the
            // payouts have been dealt with.
            p.colunas.insert(QStringLiteral("contacorrente_lancamento_id"), lancamento);
            p.colunas.insert(QStringLiteral("ok"), Sim);
            if (!documentos.contains(p.documentoId))
                documentos.append(p.documentoId);
        }
        // Appended for unsettled rows as well, to keep the lists aligned.
        lancamentos.append(lancamento);
        valores.append(valor);
        parcelas.append(p);
    }
    // One change per account, added to the balance the database holds.
    for (auto s = saldos.cbegin(); s != saldos.cend(); ++s)
        m_conexao.execute(QStringLiteral("UPDATE contacorrentes SET saldo = COALESCE(saldo, 0) + :valor WHERE id = :id"),
                          {{QStringLiteral("valor"), QVariant::fromValue(s.value())}, {QStringLiteral("id"), s.key()}});
    // What a settled instalment carries to its events and payouts, row by row, before the instalments
    // themselves are written (so each row's questions see the others as the window left them).
    for (int i = 0; i < parcelas.size(); ++i) {
        const Parcela &p = parcelas[i];
        // Rows without a bank entry, and documents tied to neither a rental nor a sale, have
        // nothing to carry further.
        if (lancamentos[i] == 0 || (p.locacao == 0 && p.venda == 0))
            continue;
        if (m_pagar) {
            if (p.locacao == 0)
                continue;
            // Instalments born of a rental event are not asked for a release. Entries and balances
            // have already been written at this point, so this refusal too depends on the
            // rollback.
            if (p.evento == 0 && p.colunas.value(QStringLiteral("repasseliberado")).toString() == Nao)
                recusar(p, QStringLiteral("Não foi possível quitar essa(s) conta, pois o repasse ainda não foi liberado!\r\n"
                                      "Verifique se o aluguel pertinente a esse(s) repasse(s) está quitado."));
            if (p.tipo == QLatin1String("REPASSE"))
                eventosQuitar(p, lancamentos[i], !valores[i].isZero());
            continue;
        }
        if (p.locacao > 0) {
            // The last argument says whether the bank entry carries an amount. It has to run for
            // receipts of a rental before repasseLocacao only in the sense of this sequence; both
            // read the same in-memory instalment.
            eventosQuitar(p, lancamentos[i], !valores[i].isZero());
            repasseLocacao(p);
        }
        if (p.venda > 0)
            repasseVenda(p);
    }
    // All rows are written, unsettled ones included. This has to come before the status update
    // below, whose subquery looks in the database for instalments still at "Não".
    for (const Parcela &p : parcelas)
        colunasGravar(p);
    QList<qint32> quitados;
    for (const qint32 documento : documentos) {
        // Changes a row only when the document is not yet "Quitado" and has no open instalment.
        // With numbers 1 and 2 settled and 3 still at "Não", nothing is updated and the document
        // stays out of the result.
        const int mudou = m_conexao.execute(QStringLiteral("UPDATE %1s SET status = 'Quitado' WHERE id = :id AND (status IS NULL OR status <> 'Quitado')"
                                                           " AND NOT EXISTS (SELECT 1 FROM %1_parcelas WHERE %1_id = :id AND ok = 'Não')")
                                                .arg(m_radical),
                                            {{QStringLiteral("id"), documento}});
        if (mudou > 0)
            quitados.append(documento);
    }
    return quitados;
}

// Requires a valid settlement date no later than today and no earlier than the account's opening;
// both limits themselves pass. Each breach ends in recusar.
void QuitacaoLote::contaVerificar(const Parcela &p)
{
    // The window checks the rows before it calls; this guards the accounts' balances against a row
    // that skipped those checks or an account closed meanwhile.
    const QDate dia = p.colunas.value(m_data).toDate();
    if (!dia.isValid())
        recusar(p, QStringLiteral("A data da baixa não foi informada."));
    if (dia > Clock::today())
        recusar(p, QStringLiteral("A data é superior a data de hoje '%1'.").arg(BrFormat::date(Clock::today())));
    const qint32 id = p.colunas.value(QStringLiteral("contacorrente_id")).toInt();
    // Accounts are read once and kept in m_contas, since a batch tends to repeat them. An account
    // not found is kept with Conta's defaults, a null `inativo` counts as active, and a null
    // opening date sets no lower limit.
    if (!m_contas.contains(id)) {
        Reader r = m_conexao.query(QStringLiteral("SELECT inativo, dataabertura FROM contacorrentes WHERE id = :id"), {{QStringLiteral("id"), id}});
        Conta conta;
        if (r.next()) {
            conta.ativa = r.value(QStringLiteral("inativo")).toString() != Sim;
            conta.abertura = r.isNull(QStringLiteral("dataabertura")) ? QDate() : r.value(QStringLiteral("dataabertura")).toDate();
        }
        m_contas.insert(id, conta);
    }
    const Conta &conta = m_contas[id];
    if (!conta.ativa)
        recusar(p, QStringLiteral("A conta corrente da baixa não existe ou está inativa."));
    if (conta.abertura.isValid() && dia < conta.abertura)
        recusar(p, QStringLiteral("A data é anterior a data de abertura da conta corrente."));
}

// Builds one UPDATE from the window's column list plus the entry link, each parameter named after
// its column. The values are the stored ones overlaid by the client's and by the settlement.
void QuitacaoLote::colunasGravar(const Parcela &p)
{
    QStringList atribuicoes;
    QVariantMap valores{{QStringLiteral("id"), p.id}};
    for (const QString &coluna : QuitacaoColunas(m_pagar) + QStringList{QStringLiteral("contacorrente_lancamento_id")}) {
        atribuicoes << QStringLiteral("%1 = :%1").arg(coluna);
        const QVariant v = p.colunas.value(coluna);
        // An entry id of 0 means there is none and is stored as null, because eventosLer
        // recognises a linked line by a link that is not null.
        valores.insert(coluna, coluna == QLatin1String("contacorrente_lancamento_id") && v.toInt() == 0 ? QVariant() : v);
    }
    m_conexao.execute(QStringLiteral("UPDATE %1_parcelas SET %2 WHERE id = :id").arg(m_radical, atribuicoes.join(QStringLiteral(", "))), valores);
}

// The sum, to the cent, that the rental's event lines add to an instalment of the same number; 0
// for a document outside a rental. It reads m_eventos, so eventosLer must have run first.
Currency QuitacaoLote::eventosValor(const Parcela &p)
{
    if (p.locacao == 0)
        return {};
    // The rental's event lines of that number ride on a rent (or deposit) receipt and on an owner's payout.
    if (m_pagar) {
        if (p.tipo != QLatin1String("REPASSE") || p.pessoaChave.isEmpty())
            return {};
        // The lines read in bulk are matched by owner, so a payout to another kind of party asks
        // TServidorContaPagar instead, whose answer is text and has to be parsed.
        if (p.pessoaChave != QLatin1String("proprietario_id"))
            return ValorTextoLer(TServidorContaPagar().EventoValorTotal(p.locacao, p.pessoa, p.numero, p.pessoaChave, QStringLiteral("DEPOSITO")));
    }
    // The kind a receipt leaves out. With EVENTO lines of 50,00 and -20,00 and a DEPOSITO line of
    // 300,00, a rent adds 30,00 and a deposit adds 300,00. Payouts ignore it and go by owner and
    // `noRepasse`.
    const QString outro = p.tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO");
    // Receivables of other kinds take no event lines into their amount.
    if (!m_pagar && p.tipo != QLatin1String("DEPOSITO") && p.tipo != QLatin1String("LOCACAO"))
        return {};
    Currency soma;
    for (const EventoLinha &e : m_eventos.value(p.locacao)) {
        if (e.numero != p.numero)
            continue;
        // A line already received or paid on its own is not the rent's or the payout's to settle again.
        if (!e.pagaAParte && (m_pagar ? e.proprietario == p.pessoa && e.noRepasse : !e.tipoNulo && e.tipo != outro))
            soma += e.valor;
    }
    return soma.roundedToCents();
}

// Settles the open event lines that go with instalment `p`, giving them its date, account,
// operation and document number, and updates m_eventos and m_abertas to match. `entradaComValor`
// false means the bank entry is zero.
void QuitacaoLote::eventosQuitar(const Parcela &p, qint32 lancamento, bool entradaComValor)
{
    // A deposit settles the deposit's event lines only, anything else the ordinary ones; on payables
    // the owner's own lines, an administered line of positive value not being his to settle. Only
    // event lines are settled here.
    if (m_pagar && p.pessoaChave != QLatin1String("proprietario_id"))
        return;
    const QString diferente = p.tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO");
    // These point into the list kept in m_eventos, so that list must not gain or lose lines while
    // they are in use. Through them the change to `aberta` below reaches the shared copy.
    QList<EventoLinha *> quitar;
    for (EventoLinha &e : m_eventos[p.locacao]) {
        if (e.numero != p.numero || e.tipoNulo || (e.tipo != p.tipo && e.tipo == diferente) || !e.aberta)
            continue;
        if (m_pagar && (e.proprietario != p.pessoa || !e.doProprietario || (e.administrado && e.valor > Currency())))
            continue;
        quitar.append(&e);
    }
    // Which events are down to their last open line, asked before any line is settled.
    QList<qint32> ultimos;
    for (const EventoLinha *e : quitar)
        if (m_abertas.value({p.locacao, e->evento}) == 1 && !ultimos.contains(e->evento))
            ultimos.append(e->evento);
    // A zero entry is not linked, so the lines end up settled with their link column untouched.
    const QString lancamentoSql = entradaComValor ? QStringLiteral(", contacorrente_lancamento_id = :lancamento") : QString();
    for (EventoLinha *e : quitar) {
        // The count was 1 before this settlement, so this line was the last one open and its
        // event's document is finished.
        if (ultimos.contains(e->evento))
            m_conexao.execute(QStringLiteral("UPDATE %1s SET status = 'Quitado' WHERE id = :id").arg(m_radical), {{QStringLiteral("id"), e->documento}});
        m_conexao.execute(QStringLiteral("UPDATE %1_parcelas SET %2 = :data, documentoparcela = :documentoparcela, operacao = :operacao,"
                                         " contacorrente_id = :conta, ok = 'Sim'%3 WHERE id = :id")
                              .arg(m_radical, m_data, lancamentoSql),
                          {{QStringLiteral("data"), p.colunas.value(m_data)},
                           {QStringLiteral("documentoparcela"), p.colunas.value(QStringLiteral("documentoparcela"))},
                           {QStringLiteral("operacao"), p.colunas.value(QStringLiteral("operacao"))},
                           {QStringLiteral("conta"), p.colunas.value(QStringLiteral("contacorrente_id"))},
                           {QStringLiteral("lancamento"), lancamento},
                           {QStringLiteral("id"), e->id}});
        // Later rows of the batch must see this line as settled. If an event has open lines in
        // numbers 4 and 5, settling rent 4 takes the count from 2 to 1; rent 5 then finds the last
        // open line and marks the document "Quitado".
        e->aberta = false;
        --m_abertas[{p.locacao, e->evento}];
    }
}

// Tells whether an instalment falls within the guaranteed months, counted from the payable's
// lowest number. With a first number of 1 and 3 months, numbers 1 to 3 are guaranteed and 4 is
// not. Zero months, or a payable without instalments, gives false.
bool QuitacaoLote::garantida(qint32 contaPagar, qint32 parcela, int meses)
{
    if (meses <= 0)
        return false;
    const QVariant primeira = ValorConsultar(m_conexao, QStringLiteral("SELECT MIN(parcela) FROM contapagar_parcelas WHERE contapagar_id = :id"),
                                             {{QStringLiteral("id"), contaPagar}});
    return primeira.isValid() && !primeira.isNull() && parcela < primeira.toInt() + meses;
}

namespace {

// An owner's share and the payout settings of his contract.
struct Socio {
    qint32 proprietario = 0;
    double porcentagem = 0;
    double taxa = 0;         // the owner's administration-fee rate
    // Days until the payout according to the owner's record. `repasse` below is the contract's own
    // figure for a rental, but the owner's figure again for a sale.
    int repasseProprietario = 0;
    QString modo, taxaMulta, personalizado, dataFixa, repassarEncargos;
    int repasse = 0, garantia = 0;
};

// Lists the property's owners with their shares and the contract's payout settings, in the order
// the shares were recorded. A positive `locacao` selects the rental query, otherwise `venda` is
// used. The sale query supplies constants under the names only a rental has, so one reading loop
// serves both; a new field must be added to both queries.
QList<Socio> sociosLer(Connection &conexao, qint32 locacao, qint32 venda)
{
    const QString sql = locacao > 0
                            ? QStringLiteral("SELECT imovel_partilhas.proprietario_id, imovel_partilhas.porcentagem, proprietarios.taxalocacao,"
                                             " proprietarios.repasse AS repasseproprietario, locacaos.modorepasselocacao AS modo,"
                                             " locacaos.taxalocacaomulta, locacaos.repassepersonalizado, locacaos.repasse,"
                                             " locacaos.repassedatafixa, locacaos.repassarmultajuros, locacaos.garantiameses"
                                             " FROM proprietarios INNER JOIN imovel_partilhas ON imovel_partilhas.proprietario_id = proprietarios.id"
                                             " INNER JOIN locacaos ON locacaos.imovel_id = imovel_partilhas.imovel_id WHERE locacaos.id = :id"
                                             " ORDER BY imovel_partilhas.id")
                            : QStringLiteral("SELECT imovel_partilhas.proprietario_id, imovel_partilhas.porcentagem, proprietarios.taxavenda AS taxalocacao,"
                                             " proprietarios.repasse AS repasseproprietario, vendas.modorepassevenda AS modo,"
                                             " 'Não' AS taxalocacaomulta, 'Não' AS repassepersonalizado, proprietarios.repasse,"
                                             " 'Não' AS repassedatafixa, 'Não' AS repassarmultajuros, 0 AS garantiameses"
                                             " FROM proprietarios INNER JOIN imovel_partilhas ON imovel_partilhas.proprietario_id = proprietarios.id"
                                             " INNER JOIN vendas ON vendas.imovel_id = imovel_partilhas.imovel_id WHERE vendas.id = :id"
                                             " ORDER BY imovel_partilhas.id");
    QList<Socio> socios;
    Reader r = conexao.query(sql, {{QStringLiteral("id"), locacao > 0 ? locacao : venda}});
    while (r.next())
        socios.append({.proprietario = r.value(QStringLiteral("proprietario_id")).toInt(),
                       .porcentagem = r.value(QStringLiteral("porcentagem")).toDouble(),
                       .taxa = r.value(QStringLiteral("taxalocacao")).toDouble(),
                       .repasseProprietario = r.value(QStringLiteral("repasseproprietario")).toInt(),
                       .modo = r.value(QStringLiteral("modo")).toString(),
                       .taxaMulta = r.value(QStringLiteral("taxalocacaomulta")).toString(),
                       .personalizado = r.value(QStringLiteral("repassepersonalizado")).toString(),
                       .dataFixa = r.value(QStringLiteral("repassedatafixa")).toString(),
                       .repassarEncargos = r.value(QStringLiteral("repassarmultajuros")).toString(),
                       .repasse = r.value(QStringLiteral("repasse")).toInt(),
                       .garantia = r.value(QStringLiteral("garantiameses")).toInt()});
    return socios;
}

// Returns the owner's first share, or null when he has none in the property. The pointer is into
// `socios`, which has to outlive it unchanged.
const Socio *socioDe(const QList<Socio> &socios, qint32 proprietario)
{
    for (const Socio &s : socios)
        if (s.proprietario == proprietario)
            return &s;
    return nullptr;
}

// An open payout instalment of the owners, as the release changes it.
struct Repasse {
    qint32 id = 0, contaPagar = 0, proprietario = 0;
    QVariantMap colunas; // vencimento, diferenca, diferencadescricao, multa, juros, atualizacaomonetaria, repasseliberado
};

// Finds the payouts of one contract, number and kind that are still open. `chave` is the column
// that ties the payable to its contract, "locacao_id" or "venda_id", and becomes part of the SQL
// text.
QList<Repasse> repassesLer(Connection &conexao, const QString &chave, qint32 contrato, qint32 parcela, const QString &tipo)
{
    QList<Repasse> repasses;
    // "+ 0": from the contract's payables, not from every instalment of that number.
    Reader r = conexao.query(QStringLiteral("SELECT contapagar_parcelas.id, contapagars.id AS contapagar_id, contapagars.proprietario_id, vencimento,"
                                            " diferenca, diferencadescricao, multa, juros, atualizacaomonetaria, repasseliberado, ok"
                                            " FROM contapagar_parcelas INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id"
                                            " WHERE contapagars.%1 = :contrato AND parcela + 0 = :parcela AND tipodespesa = :tipo"
                                            " ORDER BY contapagar_parcelas.id")
                                 .arg(chave),
                             {{QStringLiteral("contrato"), contrato}, {QStringLiteral("parcela"), parcela}, {QStringLiteral("tipo"), tipo}});
    while (r.next()) {
        // Only an explicit "Não" counts as open, so a payout already paid is not altered by a
        // later receipt.
        if (r.value(QStringLiteral("ok")).toString() != Nao)
            continue;
        Repasse p{r.value(QStringLiteral("id")).toInt(), r.value(QStringLiteral("contapagar_id")).toInt(),
                  r.value(QStringLiteral("proprietario_id")).toInt(), {}};
        p.colunas.insert(QStringLiteral("vencimento"), r.value(QStringLiteral("vencimento")));
        // Null amounts become 0 here, so diferencaSomar can add to them directly.
        for (const QString &c : Encargos + QStringList{QStringLiteral("diferenca")})
            p.colunas.insert(c, QVariant::fromValue(r.isNull(c) ? Currency() : r.currency(c)));
        p.colunas.insert(QStringLiteral("diferencadescricao"), r.value(QStringLiteral("diferencadescricao")));
        p.colunas.insert(QStringLiteral("repasseliberado"), r.value(QStringLiteral("repasseliberado")));
        repasses.append(p);
    }
    return repasses;
}

// Writes back the seven columns repassesLer loaded, changed or not. The map's keys are the
// parameter names, so a column dropped from that reading would leave a parameter here without a
// value.
void repasseGravar(Connection &conexao, const Repasse &p)
{
    QVariantMap valores = p.colunas;
    valores.insert(QStringLiteral("id"), p.id);
    conexao.execute(QStringLiteral("UPDATE contapagar_parcelas SET vencimento = :vencimento, diferenca = :diferenca,"
                                   " diferencadescricao = :diferencadescricao, multa = :multa, juros = :juros,"
                                   " atualizacaomonetaria = :atualizacaomonetaria, repasseliberado = :repasseliberado WHERE id = :id"),
                    valores);
}

// The owner's share of the settled difference added, and the receipt's description appended.
void diferencaSomar(Repasse &r, const QVariantMap &parcela, double porcentagem)
{
    // Added to what the payout already has, unlike the charges, which the callers replace: 5,00
    // stored plus half of a 10,00 difference gives 10,00.
    r.colunas[QStringLiteral("diferenca")] =
        QVariant::fromValue(dinheiro(r.colunas.value(QStringLiteral("diferenca"))) + parte(dinheiro(parcela.value(QStringLiteral("diferenca"))), porcentagem));
    const QString descricao = parcela.value(QStringLiteral("diferencadescricao")).toString();
    // Appended after the separator, "Desconto" and "Reparo" giving "Desconto / Reparo", and cut to
    // 40 characters in all. A receipt without a description leaves the text alone.
    if (!descricao.isEmpty())
        r.colunas[QStringLiteral("diferencadescricao")] = (r.colunas.value(QStringLiteral("diferencadescricao")).toString() + Separador + descricao).left(40);
}

// The payouts a receivable settles: the receivable's own kind for a deposit, an entry or an event,
// else the owners' payouts.
QString tipoRepasse(const QString &tipo)
{
    return tipo == QLatin1String("FINANCIAMENTO") || tipo == QLatin1String("LOCACAO") ? QStringLiteral("REPASSE") : tipo;
}

} // namespace

// Passes a rental receipt on to the owners' open payouts of the same number: each gets its share
// of the difference, of the charges if the contract says so, and, outside the guaranteed months, a
// due date and its release. The administration fee, the beneficiary, the insurance and the deposit
// commissions follow from there.
void QuitacaoLote::repasseLocacao(const Parcela &p)
{
    const QList<Socio> socios = sociosLer(m_conexao, p.locacao, 0);
    QList<Repasse> repasses = repassesLer(m_conexao, QStringLiteral("locacao_id"), p.locacao, p.numero, tipoRepasse(p.tipo));
    const QDate recebido = p.colunas.value(QStringLiteral("datarecto")).toDate();
    bool liberados = false;
    for (Repasse &r : repasses) {
        const Socio *s = socioDe(socios, r.proprietario);
        // A payout whose owner no longer has a share in the property is left as it is.
        if (!s)
            continue;
        diferencaSomar(r, p.colunas, s->porcentagem);
        // The shares replace the payout's charges instead of adding to them, and they do so for a
        // guaranteed instalment as well.
        if (s->repassarEncargos == Sim)
            for (const QString &c : Encargos)
                r.colunas[c] = QVariant::fromValue(parte(dinheiro(p.colunas.value(c)), s->porcentagem));
        // Within the guarantee, the due date and the release flag stay as they were, although the
        // amounts above are still updated.
        if (!garantida(r.contaPagar, p.numero, s->garantia)) {
            // Unless the contract fixes the payout date, it counts from the receipt: received on
            // 10 March with 5 days gives 15 March. The days are the contract's when it is
            // personalised, else the owner's.
            if (s->dataFixa != Sim)
                r.colunas[QStringLiteral("vencimento")] = recebido.addDays(s->personalizado == Sim ? s->repasse : s->repasseProprietario);
            r.colunas[QStringLiteral("repasseliberado")] = Sim;
        }
        repasseGravar(m_conexao, r);
        liberados = true;
        // Looks at the payout's own charges, not the receipt's, so charges it already carried also
        // lead to the fee being recalculated.
        bool encargos = false;
        for (const QString &c : Encargos)
            encargos = encargos || !dinheiro(r.colunas.value(c)).isZero();
        // The fee on charges is taken from the payout as stored, every owner's line again.
        if (s->taxaMulta == Sim && encargos)
            for (const Socio &t : socios)
                TaxaAdministracaoRecalcular(m_conexao, ValorReal(t.taxa), p.locacao, t.proprietario, p.numero);
    }
    // The beneficiary and the insurance of the instalment are the rental's, whatever the owner.
    TServidorContaPagar pagar;
    if (liberados) {
        pagar.BeneficiarioRepasseLiberar(p.numero, p.locacao, Sim);
        pagar.SeguroRepasseLiberar(p.numero, p.locacao, true);
    }
    // Depends only on the instalment number: the first one releases the deposit commissions even
    // when no payout was found above.
    if (p.numero == 1)
        pagar.LiberarComissoesDeposito(p.locacao);
}

// The sale's counterpart of repasseLocacao. It has no guarantee period, passes the charges on in
// every case, and releases each open payout whose owner has a share.
void QuitacaoLote::repasseVenda(const Parcela &p)
{
    const QList<Socio> socios = sociosLer(m_conexao, 0, p.venda);
    // The mode belongs to the sale and is the same in every row, so the first owner's is enough.
    // Sales under another mode, or without owners on record, leave the payouts untouched.
    if (socios.isEmpty() || socios.first().modo != QStringLiteral("Venda administrada pela imobiliária"))
        return;
    QList<Repasse> repasses = repassesLer(m_conexao, QStringLiteral("venda_id"), p.venda, p.numero, tipoRepasse(p.tipo));
    const QDate recebido = p.colunas.value(QStringLiteral("datarecto")).toDate();
    for (Repasse &r : repasses) {
        const Socio *s = socioDe(socios, r.proprietario);
        if (!s)
            continue;
        diferencaSomar(r, p.colunas, s->porcentagem);
        for (const QString &c : Encargos)
            r.colunas[c] = QVariant::fromValue(parte(dinheiro(p.colunas.value(c)), s->porcentagem));
        // Here the days come from the owner's record, as sociosLer reads them for a sale: received
        // on 10 March with 10 days gives 20 March.
        r.colunas[QStringLiteral("vencimento")] = recebido.addDays(s->repasse);
        r.colunas[QStringLiteral("repasseliberado")] = Sim;
        repasseGravar(m_conexao, r);
    }
}
