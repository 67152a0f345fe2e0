#include "server/services/documents/ProcessadorDocumento.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/RowsInsert.h"
#include "server/core/EstatisticasIndices.h"
#include "schema/IdSource.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <map>

ProcessadorDocumento::ProcessadorDocumento() : m_trabalho(std::make_shared<ProcessamentoTrabalho>()) {}

void ProcessadorDocumento::Iniciar(const QString &nomeLog, std::function<void()> corpo)
{
    std::shared_ptr<ProcessadorDocumento> eu = shared_from_this();
    const QString banco = m_parametros.database;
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
    if (linhas.empty() && !tambem) {
        m_trabalho->CancelamentoVerificar();
        return;
    }
    c.begin();
    try {
        // The ids in one draw (a run in order on Firebird), not one per row.
        const QList<qint64> ids = IdSource::nextBlock(c, tabela, int(linhas.size()));
        // The rows that write the same columns together, each set in one statement text.
        std::map<QStringList, std::vector<QVariantList>> porColunas;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            QStringList colunas{QStringLiteral("id")};
            QVariantList valores{ids[qsizetype(i)]};
            for (auto it = linhas[i].cbegin(); it != linhas[i].cend(); ++it)
                if (!it.value().isNull()) {
                    colunas << it.key();
                    valores << it.value();
                }
            porColunas[colunas].push_back(std::move(valores));
        }
        for (const auto &[colunas, valores] : porColunas)
            RowsInsert::insert(c, tabela, colunas, valores);
        if (tambem)
            tambem();
        // The writing takes a while on a large job: a cancel pressed meanwhile still counts.
        m_trabalho->CancelamentoVerificar();
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}
