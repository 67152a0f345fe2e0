#pragma once

#include "platform/data/DatabaseError.h"
#include "server/services/documents/BoletoLeitura.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"
#include "slips/cbCobranca.h"

#include <QDate>
#include <QMutex>
#include <future>
#include <memory>
#include <optional>

// The state of a session's slip jobs: the prepared selection, what the next job reads besides it
// (read beside the selection) and the collection of the last job's titles (for the remittance file).
class BoletoProcessador : public ProcessadorDocumento {
public:
    BoletoProcessador();

    // Selects the instalments; the accounts, contracts, payers, settings and the selected
    // instalments' lines and documents are read meanwhile on connections of their own, for the next job.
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
    // The reads of the prepared selection begun anew, the dialect's statements of `c`.
    std::future<BoletoLeitura> LeituraIniciar(Connection &c) const;
    int RemessaNumeroTomar();

    LinhasConsulta m_selecao;
    // The reads begun by the last preparation, taken by the job that follows it (a job started
    // again without a preparation reads anew).
    std::future<BoletoLeitura> m_leitura;
    qint64 m_boletoConfiguracaoId = 0;
    bool m_areaCliente = false;
    bool m_carne = false;
    TcbCobranca m_cobranca;
};
