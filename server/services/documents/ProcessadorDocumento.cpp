#include "server/services/documents/ProcessadorDocumento.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/EstatisticasIndices.h"
#include "schema/IdSource.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <QHash>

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
    QHash<QStringList, QString> comandos; // one statement per set of written columns
    c.begin();
    try {
        // The ids in one draw (a run in order on Firebird), not one per row.
        const QList<qint64> ids = IdSource::nextBlock(c, tabela, int(linhas.size()));
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const QVariantMap &linha = linhas[i];
            QVariantMap valores{{QStringLiteral("id"), ids[qsizetype(i)]}};
            for (auto it = linha.cbegin(); it != linha.cend(); ++it)
                if (!it.value().isNull())
                    valores.insert(it.key(), it.value());
            const QStringList colunas = valores.keys();
            QString &sql = comandos[colunas];
            if (sql.isEmpty()) {
                QStringList marcadores;
                for (const QString &col : colunas)
                    marcadores << QLatin1Char(':') + col;
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
            }
            c.execute(sql, valores);
        }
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
