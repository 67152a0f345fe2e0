#include "server/services/documents/ReciboProcessador.h"

#include "platform/data/Connection.h"
#include "server/services/documents/ReciboJob.h"
#include "server/services/documents/ReciboLeitura.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <QThread>

#include <algorithm>
#include <future>
#include <vector>

int ReciboProcessador::Preparar(const QString &json)
{
    m_trabalho->Preparar();
    // A failed preparation leaves nothing to start.
    m_selecao.clear();
    m_consultas = {};
    m_leitura = {};
    const ParametrosJob p(json);
    ReciboFiltro filtro;
    filtro.ContaReceberParcelaId = p.Inteiro(QStringLiteral("ContaReceberParcelaId"));
    filtro.InquilinoCompradorId = p.Inteiro(QStringLiteral("InquilinoCompradorId"));
    filtro.TipoData = p.Texto(QStringLiteral("TipoData"));
    filtro.TipoAdministracaoNomeId = p.Texto(QStringLiteral("TipoAdministracaoNomeId"));
    ReciboFiltroValidar(filtro);
    m_parametros = TServidorRelatorio::ConexaoContaParametros(p.Texto(QStringLiteral("Conta")));
    Connection c(m_parametros);
    SelecaoConexaoAbrir(c);
    const QString dataInicial = p.Texto(QStringLiteral("DataInicial")), dataFinal = p.Texto(QStringLiteral("DataFinal"));
    TServidorRelatorio::DataValidar(dataInicial, dataFinal);
    filtro.DataInicial = TServidorRelatorio::DataConverter(dataInicial);
    filtro.DataFinal = TServidorRelatorio::DataConverter(dataFinal);
    m_consultas = ReciboSelecaoMontar(c.kind(), filtro);
    // Begun once the index statistics are fresh; on a failed selection it is waited for here.
    std::future<ReciboLeitura> leitura = LeituraIniciar();
    m_selecao = LinhasLer(c, m_consultas.Sql, m_consultas.Parametros);
    m_leitura = std::move(leitura);
    return int(m_selecao.size());
}

std::future<ReciboLeitura> ReciboProcessador::LeituraIniciar() const
{
    return std::async(std::launch::async,
                      [parametros = m_parametros, consultas = m_consultas] { return ReciboLeituraLer(parametros, consultas); });
}

void ReciboProcessador::Processar(const QString &sessao)
{
    Iniciar(QStringLiteral("LogRecibo"), [this, sessao] { Executar(sessao); });
}

void ReciboProcessador::Executar(const QString &sessao)
{
    Connection c(m_parametros);
    c.open();
    // The reads touch no receipt: they run beside the delete of the session's earlier ones.
    std::future<ReciboLeitura> leitura = m_leitura.valid() ? std::move(m_leitura) : LeituraIniciar();
    TServidorRelatorio::DeletarTodos(c, QStringLiteral("recibos"), sessao);
    const ReciboLeitura lido = leitura.get();
    // A large month is composed in a few parts side by side.
    constexpr std::size_t PorParte = 2500;
    const std::size_t partes = std::clamp<std::size_t>(m_selecao.size() / PorParte, 1, std::clamp(QThread::idealThreadCount(), 1, 4));
    const std::vector<QVariantList> recibos =
        ReciboJobCompor(sessao, lido, m_selecao, partes, [this](int feitos) { m_trabalho->ProgressoDefinir(feitos); });
    LinhasGravar(c, QStringLiteral("recibos"), ReciboJob::Colunas, recibos);
}
