#include "server/services/documents/TServidorRelatorioRecibo.h"

#include "platform/rpc/server/ServerClassRegistry.h"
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
    registro.registerClass<T>(nome)
        .method(QStringLiteral("ProcessamentoPreparar"), &T::ProcessamentoPreparar)
        .method(QStringLiteral("Processar"), &T::Processar)
        .method(QStringLiteral("ProcessamentoStatus"), &T::ProcessamentoStatus)
        .method(QStringLiteral("ProcessamentoRegistroAtual"), &T::ProcessamentoRegistroAtual)
        .method(QStringLiteral("ProcessamentoCancelar"), &T::ProcessamentoCancelar);
}
