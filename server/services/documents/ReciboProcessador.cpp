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
    std::future<ReciboLeitura> leitura = m_leitura.valid() ? std::move(m_leitura) : LeituraIniciar();
    // A large month is composed in a few parts side by side.
    constexpr std::size_t PorParte = 2500;
    const std::size_t partes = std::clamp<std::size_t>(m_selecao.size() / PorParte, 1, std::clamp(QThread::idealThreadCount(), 1, 4));
    // The reads and the composing touch no receipt: they run beside the delete of the session's
    // earlier ones (on Firebird it also clears the versions of rows deleted before, which takes a
    // while), which stays on this thread, the connection's.
    auto composicao = std::async(std::launch::async, [&] {
        const ReciboLeitura lido = leitura.get();
        return ReciboJobCompor(sessao, lido, m_selecao, partes, [this](int feitos) { m_trabalho->ProgressoDefinir(feitos); });
    });
    TServidorRelatorio::DeletarTodos(c, QStringLiteral("recibos"), sessao);
    const std::vector<QVariantList> recibos = composicao.get();
    LinhasGravar(c, QStringLiteral("recibos"), ReciboJob::Colunas, recibos);
}
