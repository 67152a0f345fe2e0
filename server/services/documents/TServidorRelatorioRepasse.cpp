#include "server/services/documents/TServidorRelatorioRepasse.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"
#include "server/services/documents/RepasseProcessador.h"
#include "server/services/documents/TServidorRelatorio.h"

TServidorRelatorioRepasse::TServidorRelatorioRepasse() : m_processador(std::make_shared<RepasseProcessador>()) {}

// The worker keeps its own share: a job still running finishes on its own.
TServidorRelatorioRepasse::~TServidorRelatorioRepasse() = default;

qint32 TServidorRelatorioRepasse::ProcessamentoPreparar(QString JsonParametros)
{
    return m_processador->Preparar(JsonParametros);
}

void TServidorRelatorioRepasse::Processar(QString SessaoNome)
{
    m_processador->Processar(TServidorRelatorio::SessaoExigir(SessaoNome));
}

QString TServidorRelatorioRepasse::ProcessamentoStatus()
{
    return m_processador->Trabalho().Status();
}

qint32 TServidorRelatorioRepasse::ProcessamentoRegistroAtual()
{
    return m_processador->Trabalho().Progresso();
}

void TServidorRelatorioRepasse::ProcessamentoCancelar()
{
    m_processador->Trabalho().Cancelar();
}

void TServidorRelatorioRepasse::DeletarTodos(QString SessaoNome, QString)
{
    SessaoServidor::ExigirLogin();
    TServidorRelatorio::DeletarTodos(SessaoServidor::ConexaoPrincipal(), QStringLiteral("repasses"),
                                     TServidorRelatorio::SessaoExigir(SessaoNome));
}

void TServidorRelatorioRepasse::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorRelatorioRepasse;
    // The payout statements' screen, or the payables' and the rental administration, which print them too.
    const Direito Repasses = Direito::Qualquer(TelasSistema::DemonstrativoRepasse)
                                 .Ou({TelasSistema::ContasPagar, TelasSistema::ContasPagarAberto, TelasSistema::AdministracaoLocacao},
                                     Direito::Acao::Consulta);
    registro.registerClass<T>(nome)
        .method(QStringLiteral("ProcessamentoPreparar"), &T::ProcessamentoPreparar, Repasses)
        .method(QStringLiteral("Processar"), &T::Processar, Repasses)
        .method(QStringLiteral("ProcessamentoStatus"), &T::ProcessamentoStatus, Repasses)
        .method(QStringLiteral("ProcessamentoRegistroAtual"), &T::ProcessamentoRegistroAtual, Repasses)
        .method(QStringLiteral("ProcessamentoCancelar"), &T::ProcessamentoCancelar, Repasses)
        .method(QStringLiteral("DeletarTodos"), &T::DeletarTodos, Repasses);
}
