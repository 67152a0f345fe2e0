#include "server/services/documents/TServidorRelatorioRecibo.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/services/documents/ReciboProcessador.h"
#include "server/services/documents/TServidorRelatorio.h"

TServidorRelatorioRecibo::TServidorRelatorioRecibo() : m_processador(std::make_shared<ReciboProcessador>()) {}

// The worker keeps its own share: a job still running finishes on its own.
TServidorRelatorioRecibo::~TServidorRelatorioRecibo() = default;

qint32 TServidorRelatorioRecibo::ProcessamentoPreparar(QString JsonParametros)
{
    return m_processador->Preparar(JsonParametros);
}

void TServidorRelatorioRecibo::Processar(QString SessaoNome)
{
    m_processador->Processar(TServidorRelatorio::SessaoExigir(SessaoNome));
}

QString TServidorRelatorioRecibo::ProcessamentoStatus()
{
    return m_processador->Trabalho().Status();
}

qint32 TServidorRelatorioRecibo::ProcessamentoRegistroAtual()
{
    return m_processador->Trabalho().Progresso();
}

void TServidorRelatorioRecibo::ProcessamentoCancelar()
{
    m_processador->Trabalho().Cancelar();
}

void TServidorRelatorioRecibo::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorRelatorioRecibo;
    // The receipts' screen, or the finance screens and the rental administration, which print them too.
    const Direito Recibos = Direito::Qualquer(TelasSistema::Recibos)
                                .Ou({TelasSistema::ContasReceber, TelasSistema::ContasReceberAberto, TelasSistema::ContasPagar,
                                     TelasSistema::ContasPagarAberto, TelasSistema::AdministracaoLocacao},
                                    Direito::Acao::Consulta);
    registro.registerClass<T>(nome)
        .method(QStringLiteral("ProcessamentoPreparar"), &T::ProcessamentoPreparar, Recibos)
        .method(QStringLiteral("Processar"), &T::Processar, Recibos)
        .method(QStringLiteral("ProcessamentoStatus"), &T::ProcessamentoStatus, Recibos)
        .method(QStringLiteral("ProcessamentoRegistroAtual"), &T::ProcessamentoRegistroAtual, Recibos)
        .method(QStringLiteral("ProcessamentoCancelar"), &T::ProcessamentoCancelar, Recibos);
}
