#pragma once

#include "platform/data/DatabaseError.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"
#include "slips/cbCobranca.h"

#include <QDate>
#include <QMutex>
#include <memory>
#include <optional>

// The state of a session's slip jobs: the prepared selection and the collection of the last job's
// titles (for the remittance file).
class BoletoProcessador : public ProcessadorDocumento {
public:
    BoletoProcessador();

    int Preparar(const QString &json) override;
    void Processar(const QString &sessao, const QString &dataVencimento);
    int RemessaArquivoQuantidade();
    // The file of the last job's ticked titles. It takes the account's sequence number (the file's)
    // and day counter (restarting on a new day) as it builds the file.
    QString RemessaArquivoGerar(const QString &sessao);

    // A due date on Saturday or Sunday moves to the Monday after.
    static QDate FimDeSemanaMover(const QDate &data);
    // Another session changes the same row: Firebird's update or lock conflict, MariaDB's deadlock
    // victim or lock wait timeout.
    static bool ConflitoAtualizacao(const Connection &conexao, const DatabaseError &erro);

private:
    void Executar(const QString &sessao, const QString &dataVencimento);
    void Recalcular(Connection &c, qint64 parcelaId, const QDate &novo);
    int RemessaNumeroTomar();

    LinhasConsulta m_selecao;
    qint64 m_boletoConfiguracaoId = 0;
    bool m_areaCliente = false;
    bool m_carne = false;
    TcbCobranca m_cobranca;
};
