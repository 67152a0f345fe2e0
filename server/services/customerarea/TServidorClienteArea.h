#pragma once

#include "platform/packet/ValueCodec.h"
#include "server/services/customerarea/ClienteAreaPedidos.h"

#include <QString>
#include <chrono>
#include <functional>

class Connection;
class ServerClassRegistry;

// The web customer area's methods, called over REST by customer-area sessions only (their token
// names the person they act for). A preparing method runs one document job to its end on a
// processor of its own and answers "Processamento Concluido", "Erro: " and a message, or empty;
// updateParcelaBaixar settles an instalment paid online, on the web backend's word only (its own
// credential, see TscAutenticacao): the notice's tenant stands for the person.
//
// Every call works on the database of its user name's account: a Conta naming another is refused.
// Every id must be the token person's or one of its instalments; the result rows' session name
// (Sessao) belongs to the first token that uses it, and never to another live session.
class TServidorClienteArea {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // One instalment's slip; DataVencimento (may be empty) recomputes fine and interest for that date.
    // BoletoConfiguracaoId is accepted and not used: the configuration is the instalment's contract's.
    QString BoletoProcessar(QString Conta, QString Sessao, QString DataVencimento, qint32 ParcelaId, qint32 BoletoConfiguracaoId);
    // The receipts of the period paid by the tenant or buyer (0: the token's), or of one instalment.
    QString ReciboProcessar(QString Conta, QString Sessao, QString Periodo, qint32 InquilinoCompradorId, qint32 ParcelaId);
    // The payouts of the period owed to the owner (or the one payout instalment): by payment date, or
    // the released and still open ones by due date. Both ids 0 answer "Ao menos um id deve ser definido".
    QString RepasseProcessar(QString Conta, QString Sessao, QString Periodo, qint32 ProprietarioId, qint32 ParcelaId);
    QString RepasseLiberadosProcessar(QString Conta, QString Sessao, QString Periodo, qint32 ProprietarioId, qint32 ParcelaId);
    // The owner's declaration rows of the period.
    QString DimobProcessar(QString Conta, QString Sessao, QString Periodo, qint32 ProprietarioId);
    // POST "ParcelaBaixar" with the notice as a plain JSON object (see ParcelaBaixaWeb).
    QString updateParcelaBaixar(JsonValue ObjetoJson);

    // The checked request of the calling customer: the job's parameters for the account's database
    // and the token's person (the account as the job's Conta).
    using Pedir = std::function<PedidoTrabalho(Connection &conexao, const ClienteAreaPessoa &pessoa, const QString &conta)>;
    // Runs the accepted request's job under the session name, waiting at most `prazo`.
    using Executar = std::function<QString(const PedidoTrabalho &pedido, const QString &sessao, std::chrono::milliseconds prazo)>;
    // The frame of every preparing method: the account, the session name and the request checked,
    // then the job run. A refusal answers "Erro: " and why; a failure to reach the database, empty.
    static QString Atender(const QString &Conta, const QString &Sessao, const Pedir &pedir, const Executar &executar);

private:
    static QString RepasseAtender(const QString &Conta, const QString &Sessao, const QString &Periodo, qint32 ProprietarioId,
                                  qint32 ParcelaId, bool liberados);
};
