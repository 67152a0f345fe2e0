#pragma once

#include "server/core/ClienteAreaVerificador.h"

#include <QDate>
#include <QString>

class Connection;

// A customer-area preparing call, checked for the token's person: the job's parameters when it may
// run, else the call's answer.
struct PedidoTrabalho {
    QString Json;       // the job's parameters (a JSON object of texts); empty when refused
    QString Resposta;   // the answer of a refused call
    QString Vencimento; // slips: the new due date for the job's start ("dd/mm/yyyy" or empty)

    bool Aceito() const { return !Json.isEmpty(); }
    static PedidoTrabalho Recusado(const QString &resposta) { return {QString(), resposta, QString()}; }
};

// The checks and job parameters of the preparing methods, on the account's database. An unreadable
// date or period answers empty (as a failed preparation does); an id that is not the person's, or
// a request that would reach other people's documents, answers RecusaPessoa.
namespace ClienteAreaPedidos {

inline const QString RecusaPessoa = QStringLiteral("Erro: Os dados pedidos não pertencem a este acesso.");
inline const QString AoMenosUmId = QStringLiteral("Ao menos um id deve ser definido");

// One instalment's slip; `hoje` is the period the slip selection is given.
PedidoTrabalho Boleto(Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta, const QString &dataVencimento,
                      qint64 parcelaId, const QDate &hoje);
// Receipts of the person as tenant or buyer (0: the token's), or of one of its instalments.
PedidoTrabalho Recibo(Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta, const QString &periodo,
                      qint64 inquilinoCompradorId, qint64 parcelaId);
// Payout statements of the person as owner, or of one of its payout instalments; `liberados` for
// the released, still open ones by due date.
PedidoTrabalho Repasse(Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta, const QString &periodo,
                       qint64 proprietarioId, qint64 parcelaId, bool liberados);
// The declaration rows of the person as owner (0 would be every owner's).
PedidoTrabalho Dimob(const ClienteAreaPessoa &pessoa, const QString &conta, const QString &periodo, qint64 proprietarioId);

} // namespace ClienteAreaPedidos
