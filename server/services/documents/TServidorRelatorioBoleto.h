#pragma once

#include <QString>
#include <memory>

class BoletoProcessador;
class ServerClassRegistry;

// The bank-slip processor of a session: prepares a batch of open instalments, runs the slip job on
// a worker (rows of table "boletos" under the session name, titles kept for the remittance file),
// produces the remittance file, and keeps the instalment notes and the slips' custom message.
// The job's state lives in a processor that the worker shares: ending the session mid-job frees
// nothing the worker still uses.
class TServidorRelatorioBoleto {
public:
    TServidorRelatorioBoleto();
    ~TServidorRelatorioBoleto();
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    qint32 ProcessamentoPreparar(QString JsonParametros);
    void Processar(QString SessaoNome, QString DataVencimento);
    QString ProcessamentoStatus();
    qint32 ProcessamentoRegistroAtual();
    // Asks the running job to stop at its next document.
    void ProcessamentoCancelar();
    QString RemessaArquivoGerar(QString Sessao);
    qint32 RemessaArquivoQuantidade();
    // Over the wire only the caller's own rows: the connection argument is ignored.
    void DeletarTodos(QString SessaoNome, QString ConexaoBancoDados);
    // The custom message of the calling session's slips.
    void MensagemPersonalizadaDefinir(QString Mensagem);
    QString GetParcelaAnotacao(qint32 Parcela, qint32 ContaReceberId);
    void SetParcelaAnotacao(qint32 Parcela, qint32 UsuarioId, qint32 ContaReceberParcelaId, QString Anotacao);

private:
    std::shared_ptr<BoletoProcessador> m_processador;
};
