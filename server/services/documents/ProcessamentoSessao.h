#pragma once

#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/Direito.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <QString>
#include <memory>

// What every document server class of a session offers over its processor: preparing a job,
// starting it, following it and cancelling it. The job's state lives in the processor, which the
// worker shares: ending the session mid-job frees nothing the worker still uses, and a job still
// running finishes on its own. `Processador` is complete only where the class is registered.
template <class Processador>
class ProcessamentoSessao {
public:
    qint32 ProcessamentoPreparar(QString JsonParametros) { return m_processador->Preparar(JsonParametros); }
    void Processar(QString SessaoNome) { m_processador->Processar(TServidorRelatorio::SessaoExigir(SessaoNome)); }
    QString ProcessamentoStatus() { return m_processador->Trabalho().Status(); }
    qint32 ProcessamentoRegistroAtual() { return m_processador->Trabalho().Progresso(); }
    // Asks the running job to stop at its next document.
    void ProcessamentoCancelar() { m_processador->Trabalho().Cancelar(); }

protected:
    ProcessamentoSessao() : m_processador(std::make_shared<Processador>()) {}

    // Registers class T under `nome` with the five job methods behind `direito`; T's own Processar
    // (one taking more) replaces the one above. The caller goes on with T's other methods.
    template <class T>
    static ServerClassRegistry::Registration<T> RegistrarProcessamento(ServerClassRegistry &registro, const QString &nome,
                                                                      const Direito &direito)
    {
        auto registroClasse = registro.registerClass<T>(nome);
        registroClasse.method(QStringLiteral("ProcessamentoPreparar"), deT<T>(&T::ProcessamentoPreparar), direito)
            .method(QStringLiteral("Processar"), deT<T>(&T::Processar), direito)
            .method(QStringLiteral("ProcessamentoStatus"), deT<T>(&T::ProcessamentoStatus), direito)
            .method(QStringLiteral("ProcessamentoRegistroAtual"), deT<T>(&T::ProcessamentoRegistroAtual), direito)
            .method(QStringLiteral("ProcessamentoCancelar"), deT<T>(&T::ProcessamentoCancelar), direito);
        return registroClasse;
    }

    std::shared_ptr<Processador> m_processador;

private:
    // The registry binds methods of T itself: one declared here is taken as T's.
    template <class T, class R, class C, class... Args>
    static R (T::*deT(R (C::*metodo)(Args...)))(Args...)
    {
        return metodo;
    }
};
