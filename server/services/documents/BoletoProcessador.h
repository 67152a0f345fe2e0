#pragma once

#include "platform/data/DatabaseError.h"
#include "platform/packet/ConnectionSettings.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessamentoTrabalho.h"
#include "slips/cbCobranca.h"

#include <QDate>
#include <QMutex>
#include <memory>
#include <optional>

// The state of a session's slip jobs: the prepared selection, the connection settings the job
// copies, the job state and the collection of the last job's titles (for the remittance file).
// The session's server class and the running worker each hold a share.
class BoletoProcessador : public std::enable_shared_from_this<BoletoProcessador> {
public:
    BoletoProcessador();

    int Preparar(const QString &json);
    void Processar(const QString &sessao, const QString &dataVencimento);
    ProcessamentoTrabalho &Trabalho() { return *m_trabalho; }

    int RemessaArquivoQuantidade();
    QString RemessaArquivoGerar(const QString &sessao);

    // A due date on Saturday or Sunday moves to the Monday after.
    static QDate FimDeSemanaMover(const QDate &data);
    // The next our number of the configuration, on the connection's short transaction (or committed
    // at once without one); a Firebird update conflict is tried again, five times at most.
    static qint64 NossoNumeroProximo(Connection &conexao, qint64 configuracaoId);
    static bool ConflitoAtualizacao(const Connection &conexao, const DatabaseError &erro);

private:
    void ExigirParado() const;
    void Executar(const QString &sessao, const QString &dataVencimento);
    void Recalcular(Connection &c, qint64 parcelaId, const QDate &novo);

    std::shared_ptr<ProcessamentoTrabalho> m_trabalho;
    ConnectionSettings m_parametros;
    LinhasConsulta m_selecao;
    qint64 m_boletoConfiguracaoId = 0;
    bool m_areaCliente = false;
    bool m_carne = false;
    TcbCobranca m_cobranca;
};
