#pragma once

#include "server/core/ClienteAreaVerificador.h"

class Connection;

// Whether an id a customer-area request names belongs to the token's person, one check per kind
// of id. An id of 0 or less belongs to no one.

// The person's own owner record.
bool ProprietarioDaPessoa(const ClienteAreaPessoa &pessoa, qint64 proprietarioId);
// The person's own tenant or buyer record.
bool InquilinoCompradorDaPessoa(const ClienteAreaPessoa &pessoa, qint64 inquilinoCompradorId);
// An instalment (contareceber_parcelas.id) of a receivable the person pays: as its tenant or buyer,
// or as the owner a receivable is charged to.
bool ParcelaReceberDaPessoa(Connection &conexao, const ClienteAreaPessoa &pessoa, qint64 parcelaId);
// An instalment (contapagar_parcelas.id) of a payable owed to the person as owner (a payout).
bool ParcelaPagarDaPessoa(Connection &conexao, const ClienteAreaPessoa &pessoa, qint64 parcelaId);
