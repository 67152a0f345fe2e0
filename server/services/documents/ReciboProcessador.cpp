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
    // A large month is composed on a few threads side by side, and written as it is composed.
    constexpr std::size_t PorThread = 2500, PorParte = 250;
    const std::size_t threads = std::clamp<std::size_t>(m_selecao.size() / PorThread, 1, std::clamp(QThread::idealThreadCount(), 1, 4));
    LinhasEmPartes partes;
    // The reads and the composing touch no receipt: they run beside the delete of the session's
    // earlier ones (on Firebird it also clears the versions of rows deleted before, which takes a
    // while), which stays on this thread, the connection's, as does the writing that follows.
    auto composicao = std::async(std::launch::async, [&] {
        try {
            const ReciboLeitura lido = leitura.get();
            ReciboJobCompor(sessao, lido, m_selecao, threads, PorParte, [this](int feitos) { m_trabalho->ProgressoDefinir(feitos); },
                            partes);
        } catch (...) {
            partes.Falhar(std::current_exception());
        }
    });
    try {
        TServidorRelatorio::DeletarTodos(c, QStringLiteral("recibos"), sessao);
    } catch (...) {
        partes.Abandonar(); // the composing stops at its next part
        throw;
    }
    LinhasGravar(c, QStringLiteral("recibos"), partes);
}
