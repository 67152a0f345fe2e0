#pragma once

#include "platform/core/Currency.h"
#include "platform/core/Json.h"
#include "server/core/ClienteAreaVerificador.h"

#include <QDate>
#include <QString>

class Connection;

// The notice of an instalment paid online, as the web customer area posts it.
struct AvisoPagamento {
    QString Conta;
    QDate Vencimento; // the instalment's due date: the month of the charge lines
    QDate Pagamento;
    QString TransacaoId;
    Currency Valor; // the online payment charge (event 22)
    qint64 ParcelaId = 0;
    qint64 ContaCorrenteId = 0;
    qint64 InquilinoId = 0;
};

namespace ParcelaBaixaWeb {

inline const QString Quitada = QStringLiteral("Parcela quitada com sucesso");
inline const QString ErroQuitar = QStringLiteral("Erro ao quitar a parcela");
inline const QString ErroLer = QStringLiteral("Erro ao ler os parametros");

// Reads the posted object: every value as text; "DataRecebimento" is the due date and the payment
// date joined by "|" (each as ClienteAreaData reads it); "Valor" a number in the server's format
// (or a JSON number); the ids integers; a missing "TransacaoId" is empty. AppError ErroLer otherwise.
AvisoPagamento Ler(const Json::Value &objeto);

// Settles the person's open instalment in one transaction of `conexao`: the month's bank-fee lines
// (event 13) removed, the online charge posted as event 22 (both for a rental's instalment), the
// instalment settled into the active bank account ContaCorrenteId (entry, balance, payouts).
// The same notice again (the instalment settled under the same TransacaoId) changes nothing.
// Anything refused or failed raises, and nothing is changed: an instalment or tenant not the
// person's, a negative charge, a settled instalment, a TransacaoId used elsewhere or missing, a
// payment date the settlement refuses, an inactive or unknown account.
void Baixar(Connection &conexao, const ClienteAreaPessoa &pessoa, const AvisoPagamento &aviso);

} // namespace ParcelaBaixaWeb
