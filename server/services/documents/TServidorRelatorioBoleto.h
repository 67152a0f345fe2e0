#pragma once

#include "server/services/documents/ProcessamentoSessao.h"

#include <QString>

class BoletoProcessador;

// The bank-slip processor of a session: prepares a batch of open instalments, runs the slip job on
// a worker (rows of table "boletos" under the session name, titles kept for the remittance file),
// produces the remittance file, and keeps the instalment notes and the slips' custom message.
class TServidorRelatorioBoleto : public ProcessamentoSessao<BoletoProcessador> {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // The job takes the slips' due date too.
    void Processar(QString SessaoNome, QString DataVencimento);
    QString RemessaArquivoGerar(QString Sessao);
    qint32 RemessaArquivoQuantidade();
    // Over the wire only the caller's own rows: the connection argument is ignored.
    void DeletarTodos(QString SessaoNome, QString ConexaoBancoDados);
    // The custom message of the calling session's slips.
    void MensagemPersonalizadaDefinir(QString Mensagem);
    QString GetParcelaAnotacao(qint32 Parcela, qint32 ContaReceberId);
    void SetParcelaAnotacao(qint32 Parcela, qint32 UsuarioId, qint32 ContaReceberParcelaId, QString Anotacao);
};
