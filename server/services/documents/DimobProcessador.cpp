/*
 * Runs a declaration job in two steps and answers a few separate questions about sales and
 * properties. Preparation reads the selection and at once starts a background read of what its
 * rows add up; the job then takes that read, clears the session's stored rows, adds up the
 * selection and writes the result in one go. The selection is shared with the background read, so
 * it must not change while one runs. The totals are shared with callers and guarded by the mutex.
 * The static queries use none of this state, only the caller's connection.
 */
#include "server/services/documents/DimobProcessador.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/services/documents/DimobSelecao.h"
#include "server/services/documents/LeituraAoLado.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <QMutexLocker>

namespace {

// Throws when the text does not parse as a date, which ends the preparation with the selection
// already emptied.
QDate DataParametro(const ParametrosJob &p, const QString &chave)
{
    const std::optional<QDate> data = BrFormat::parseDate(p.Texto(chave));
    if (!data)
        throw AppError(QStringLiteral("Erro ao ler os parâmetros"));
    return *data;
}

// The sale's settled down payment and financing instalments with all their charges.
const QString RecebidoDaVenda = QStringLiteral(
    "SELECT SUM(COALESCE(valorparcela, 0) + COALESCE(multa, 0) + COALESCE(juros, 0) + COALESCE(atualizacaomonetaria, 0) "
    "+ COALESCE(diferenca, 0) + COALESCE(tarifabancaria, 0) + COALESCE(despesaoutra, 0)) AS total FROM contarecebers "
    "INNER JOIN contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE venda_id = :venda_id "
    "AND (tiporeceita = 'ENTRADA' OR tiporeceita = 'FINANCIAMENTO') AND ok = 'Sim' AND ");

// `periodo` completes the WHERE clause, which ends in "AND ", so it must be a condition whose
// placeholders are all in `parametros`.
QString Recebido(Connection &c, const QString &periodo, const QVariantMap &parametros)
{
    Reader r = c.query(RecebidoDaVenda + periodo, parametros);
    // SUM over no instalments still yields a row, holding NULL, so the null test is what catches a
    // sale that received nothing.
    if (!r.next() || r.value(0).isNull())
        return QStringLiteral("0");
    // As a general number: no grouping and no trailing zeros ("1234,5").
    QString texto = r.currency(r.fieldName(0)).toBrText(4, false);
    // The decimal comma stops the loop before the integer part: "100,0000" becomes "100," here and
    // "100" below, not "1".
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    return texto == QLatin1String("-0") || texto.isEmpty() ? QStringLiteral("0") : texto;
}

} // namespace

int DimobProcessador::Preparar(const QString &json)
{
    m_trabalho->Preparar();
    // A failed preparation leaves nothing to start; an earlier read still running ends here.
    m_leitura = {};
    // Must follow the reset of the future, because the background read uses this selection by
    // reference.
    m_selecao.clear();
    const ParametrosJob p(json);
    const QDate inicial = DataParametro(p, QStringLiteral("DataInicial"));
    const QDate final = DataParametro(p, QStringLiteral("DataFinal"));
    const qint64 proprietarioId = p.Inteiro(QStringLiteral("ProprietarioId"));
    m_proprietarioId = proprietarioId;
    m_parametros = TServidorRelatorio::ConexaoContaParametros(p.Texto(QStringLiteral("Conta")));
    Connection c(m_parametros);
    SelecaoConexaoAbrir(c);
    QVariantMap parametros{{QStringLiteral("DATAINICIAL"), inicial}, {QStringLiteral("DATAFINAL"), final}};
    // The selection's SQL has this placeholder only under the same test, so it is bound only then.
    if (proprietarioId > 0)
        parametros.insert(QStringLiteral("PROPRIETARIO_ID"), proprietarioId);
    m_selecao = LinhasLer(c, DimobSelecaoMontar(c.kind(), proprietarioId), parametros);
    // The job's reads go on while the desktop starts it and the job clears the session's earlier rows.
    m_leitura = LeituraIniciar();
    return int(m_selecao.size());
}

// The lambda holds `this` and passes the selection by reference: both must stay in place until the
// future is finished.
std::future<DimobDeclaracoes::Leitura> DimobProcessador::LeituraIniciar() const
{
    return LeituraAoLado(m_parametros, [this](Connection &conexao) { return DimobDeclaracoes::Ler(conexao, m_selecao); });
}

void DimobProcessador::Processar(const QString &sessao)
{
    Iniciar(QStringLiteral("LogDimob"), [this, sessao] { Executar(sessao); });
}

void DimobProcessador::Executar(const QString &sessao)
{
    {
        // Locked only for the reset, so that Totais() can answer while the job runs.
        QMutexLocker trava(&m_mutex);
        m_totais = {};
    }
    std::future<DimobDeclaracoes::Leitura> leitura = m_leitura.valid() ? std::move(m_leitura) : LeituraIniciar();
    Connection c(m_parametros);
    c.open();
    // Beside the reads, which touch no declaration row.
    TServidorRelatorio::DeletarTodos(c, QStringLiteral("dimobs"), sessao);
    // get() waits for the read and rethrows its failure here, after the earlier rows were deleted
    // and before new ones are written.
    DimobDeclaracoes declaracoes(sessao, m_proprietarioId, leitura.get());
    // No pause between rows: nothing on a server worker waits for a turn.
    for (std::size_t i = 0; i < m_selecao.size(); ++i) {
        declaracoes.Incluir(m_selecao[i]);
        m_trabalho->ProgressoDefinir(int(i) + 1);
    }
    // Written only after the loop, since a later selected row can still add to the declaration of
    // an earlier one.
    LinhasGravar(c, QStringLiteral("dimobs"), DimobDeclaracoes::Colunas(), declaracoes.Linhas());
    // Totals are published once the rows are stored; if storing throws, they stay zero.
    QMutexLocker trava(&m_mutex);
    m_totais = declaracoes.Totais();
}

DimobTotais DimobProcessador::Totais() const
{
    QMutexLocker trava(&m_mutex);
    return m_totais;
}

// The date itself is excluded, while VendaTotalPeriodo includes both of its ends. With the same
// starting date, an instalment received on that day counts in the period only, so the two results
// never overlap.
QString DimobProcessador::VendaTotalAnterior(Connection &c, qint64 vendaId, const QString &dataRecto)
{
    return Recebido(c, QStringLiteral("datarecto < :datarecto"),
                    {{QStringLiteral("venda_id"), vendaId}, {QStringLiteral("datarecto"), TServidorRelatorio::DataConverter(dataRecto)}});
}

QString DimobProcessador::VendaTotalPeriodo(Connection &c, qint64 vendaId, const QString &dataInicial, const QString &dataFinal)
{
    return Recebido(c, QStringLiteral("(datarecto >= :datainicial AND datarecto <= :datafinal)"),
                    {{QStringLiteral("venda_id"), vendaId},
                     {QStringLiteral("datainicial"), TServidorRelatorio::DataConverter(dataInicial)},
                     {QStringLiteral("datafinal"), TServidorRelatorio::DataConverter(dataFinal)}});
}

std::pair<Currency, Currency> DimobProcessador::VendaValorComissao(Connection &c, qint64 vendaId, qint64 proprietarioId)
{
    Reader r = c.query(QStringLiteral("SELECT vendas.valorvenda, vendas.valorcomissaovenda, imovel_partilhas.porcentagem FROM vendas "
                                      "INNER JOIN imovel_partilhas ON imovel_partilhas.imovel_id = vendas.imovel_id "
                                      "WHERE vendas.id = :venda_id AND imovel_partilhas.proprietario_id = :proprietario_id "
                                      "ORDER BY imovel_partilhas.id"),
                       {{QStringLiteral("venda_id"), vendaId}, {QStringLiteral("proprietario_id"), proprietarioId}});
    if (!r.next())
        return {};
    // The share is a percentage: 25 of a 200000 sale with a 12000 commission gives 50000 and 3000.
    // Each amount is rounded on its own, so the owners' parts may differ from the whole by cents.
    const double parte = r.value(QStringLiteral("porcentagem")).toDouble() / 100;
    return {(r.currency(QStringLiteral("valorvenda")) * parte).roundedToCents(),
            (r.currency(QStringLiteral("valorcomissaovenda")) * parte).roundedToCents()};
}

QString DimobProcessador::ImovelNumeroComplemento(Connection &c, qint64 imovelId)
{
    // MySQL reads || as a logical OR by default, hence the two statements. COALESCE keeps a null
    // complement from voiding the number; the text then ends in the blank, as in "120 ".
    Reader r = c.query(c.kind() == DatabaseKind::MySQL
                           ? QStringLiteral("SELECT CONCAT(numero, ' ', COALESCE(complemento, '')) AS numerocomplemento FROM imovels WHERE id = :id")
                           : QStringLiteral("SELECT numero||' '||COALESCE(complemento, '') AS numerocomplemento FROM imovels WHERE id = :id"),
                       {{QStringLiteral("id"), imovelId}});
    return r.next() ? r.value(0).toString() : QString();
}
