/*
 * Runs a document job on a worker and writes its rows in a single closing transaction. The
 * LinhasGravar forms differ in how rows arrive: maps are first laid out as positional values over
 * a shared column list, positional rows are written as given, and parts are taken from another
 * thread as they become ready. They all end in LinhasInserir, which relies on the caller's
 * transaction and on ids already drawn. Each form checks for a cancel after its last write, so the
 * exception leaves through the transaction and undoes the rows.
 */
#include "server/services/documents/ProcessadorDocumento.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/RowsInsert.h"
#include "server/core/EstatisticasIndices.h"
#include "server/core/TransacaoExecutar.h"
#include "schema/IdSource.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <optional>

ProcessadorDocumento::ProcessadorDocumento() : m_trabalho(std::make_shared<ProcessamentoTrabalho>()) {}

void ProcessadorDocumento::Iniciar(const QString &nomeLog, std::function<void()> corpo)
{
    // The processor must already be owned by a shared_ptr, otherwise shared_from_this throws; this
    // cannot be called from a constructor.
    std::shared_ptr<ProcessadorDocumento> eu = shared_from_this();
    const QString banco = m_parametros.database;
    // The worker's lambda holds `eu` without using it, because `corpo` may refer to the processor
    // without a share of its own.
    m_trabalho->Iniciar([eu, corpo = std::move(corpo)] { corpo(); },
                        [nomeLog, banco](const QString &mensagem) {
                            TServidorRelatorio::GravarLog(nomeLog, mensagem + QStringLiteral("\r\n") + banco);
                        });
}

void ProcessadorDocumento::ExigirParado() const
{
    if (m_trabalho->Executando())
        throw AppError(ProcessamentoTrabalho::EmAndamento);
}

void ProcessadorDocumento::SelecaoConexaoAbrir(Connection &c)
{
    c.open();
    EstatisticasIndices::AtualizarSeAntigas(c);
}

void ProcessadorDocumento::LinhasGravar(Connection &c, const QString &tabela, const std::vector<QVariantMap> &linhas,
                                        const std::function<void()> &tambem) const
{
    // Every column any row names, each row's value in that order (null where it names none). The
    // rows of a job mostly name the same columns: a row's next column is tried first at the place
    // after its previous one, the names looked up only where it is not there.
    QStringList colunas;
    QHash<QString, qsizetype> posicoes;
    std::vector<QVariantList> valores;
    valores.reserve(linhas.size());
    for (const QVariantMap &linha : linhas) {
        QVariantList &v = valores.emplace_back();
        v.reserve(std::max(colunas.size(), linha.size()));
        // For example, a first row {a, c} sets the columns a, c. A second row {a, b, c} finds a at
        // 0, sees c instead of b at 1 and appends b at 2, then looks c up at 1: its values end as
        // a, c, b.
        qsizetype proxima = 0;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            qsizetype k = proxima;
            if (k >= colunas.size() || colunas[k] != it.key()) {
                auto achada = posicoes.constFind(it.key());
                if (achada == posicoes.cend()) {
                    achada = posicoes.insert(it.key(), colunas.size());
                    colunas << it.key();
                }
                k = *achada;
            }
            // A jump past the end leaves nulls in between, which later keys of the row may still
            // fill.
            if (v.size() <= k)
                v.resize(k + 1);
            v[k] = it.value();
            proxima = k + 1;
        }
    }
    LinhasGravar(c, tabela, colunas, valores, tambem);
}

void ProcessadorDocumento::LinhasGravar(Connection &c, const QString &tabela, const QStringList &colunas,
                                        const std::vector<QVariantList> &linhas, const std::function<void()> &tambem) const
{
    // With nothing to write no transaction is opened, yet a cancelled job must still end as
    // cancelled.
    if (linhas.empty() && !tambem) {
        m_trabalho->CancelamentoVerificar();
        return;
    }
    TransacaoExecutarPropagar(c, [&] {
        // The ids in one draw (a run in order on Firebird), not one per row.
        LinhasInserir(c, tabela, colunas, linhas, IdSource::nextBlock(c, tabela, int(linhas.size())));
        if (tambem)
            tambem();
        // The writing takes a while on a large job: a cancel pressed meanwhile still counts.
        m_trabalho->CancelamentoVerificar();
    });
}

void ProcessadorDocumento::LinhasGravar(Connection &c, const QString &tabela, LinhasEmPartes &partes) const
{
    try {
        // The first part is awaited before the transaction opens, so the wait for it holds none
        // open.
        std::optional<LinhasEmPartes::Parte> parte = partes.ProximasJuntas();
        if (!parte) {
            m_trabalho->CancelamentoVerificar();
            return;
        }
        TransacaoExecutarPropagar(c, [&] {
            const QList<qint64> ids = IdSource::nextBlock(c, tabela, int(partes.Total()));
            qsizetype escritas = 0;
            for (; parte; parte = partes.ProximasJuntas()) {
                const auto quantas = qsizetype(parte->linhas.size());
                // Checked before the insert, since `mid` would quietly return too few ids: with 10
                // drawn and 8 used, a part of 3 is refused.
                if (escritas + quantas > ids.size())
                    throw AppError(QStringLiteral("Linhas além das previstas para %1.").arg(tabela));
                LinhasInserir(c, tabela, parte->colunas, parte->linhas, ids.mid(escritas, quantas));
                escritas += quantas;
            }
            m_trabalho->CancelamentoVerificar();
        });
    } catch (...) {
        // Reached by any failure, a cancel included; the maker is told before the same exception
        // goes on to the caller.
        partes.Abandonar();
        throw;
    }
}

void ProcessadorDocumento::LinhasInserir(Connection &c, const QString &tabela, const QStringList &colunas,
                                         const std::vector<QVariantList> &linhas, const QList<qint64> &ids)
{
    // The rows that write the same columns (their values not null) together, each set in one
    // statement text.
    std::map<std::vector<bool>, std::vector<QVariantList>> porColunas;
    // For columns a, b, c the rows (1, null, 3), (4, null, 6) and (7, 8, null) form two groups:
    // id, a, c with two rows and id, a, b with one. Insertion follows the groups, not the original
    // row order, but each row keeps its own id.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const QVariantList &linha = linhas[i];
        std::vector<bool> escritas(std::size_t(colunas.size()));
        QVariantList valores{ids[qsizetype(i)]};
        valores.reserve(colunas.size() + 1);
        // A row may be shorter than `colunas`; the columns it does not reach count as null.
        for (qsizetype k = 0; k < colunas.size() && k < linha.size(); ++k)
            if (!linha[k].isNull()) {
                escritas[std::size_t(k)] = true;
                valores << linha[k];
            }
        porColunas[std::move(escritas)].push_back(std::move(valores));
    }
    for (const auto &[escritas, valores] : porColunas) {
        QStringList nomes{QStringLiteral("id")};
        // Names are collected in the same ascending order as the values above, which is what pairs
        // them.
        for (qsizetype k = 0; k < colunas.size(); ++k)
            if (escritas[std::size_t(k)])
                nomes << colunas[k];
        RowsInsert::insert(c, tabela, nomes, valores);
    }
}
