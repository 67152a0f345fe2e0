#pragma once

#include <QString>

class Connection;

// A password against the value stored in a row (staff users, bank accounts): a salted hash, or the
// enciphered form rows written before hold, which is accepted once and rewritten as a hash on the
// row. The table and column are the server's own names, never a client's. Every refusal costs one
// hash, whatever the stored form, so the time of an answer tells nothing about what is stored.
bool SenhaArmazenadaConfere(Connection &conexao, const QString &tabela, qint32 id, const QString &armazenada,
                            const QString &senha);

// Always false, at the cost of one hash check: what a login that does not exist costs, so the time
// of a refusal does not tell whether the login exists.
bool SenhaNenhumaConfere(const QString &senha);
