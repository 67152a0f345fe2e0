#pragma once

#include <QString>
#include <memory>

class ReciboProcessador;
class ServerClassRegistry;

// The receipt processor of a session: prepares the instalments of a period (or one instalment) and
// runs the receipt job on a worker, which writes one row of table "recibos" per instalment under
// the session name. The job's state lives in a processor that the worker shares.
class TServidorRelatorioRecibo {
public:
    TServidorRelatorioRecibo();
    ~TServidorRelatorioRecibo();
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    qint32 ProcessamentoPreparar(QString JsonParametros);
    void Processar(QString SessaoNome);
    QString ProcessamentoStatus();
    qint32 ProcessamentoRegistroAtual();
    // Asks the running job to stop at its next document.
    void ProcessamentoCancelar();

private:
    std::shared_ptr<ReciboProcessador> m_processador;
};
