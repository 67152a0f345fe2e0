#pragma once

#include <QString>

class Connection;

// The database side of the record forms' checks, on the connection given: duplicate contacts and
// documents of a person, and whether a record has notes. Tables are checked (CadastroIdentificadores)
// and the people are read under the calling session's rights (DireitosLeitura): a person the user
// may not see is not found. No usage-log row is written here, the client's controller logs its own
// consultations.

// The id of another record of the person table with that contact (Campo "telefone": any of the
// three telephones; "email": either e-mail), 0 when none or when Dado is empty.
qint32 ExisteContato(Connection &conexao, const QString &TabelaNome, qint32 CadastroId, const QString &Campo,
                     const QString &Dado);
// The id of a record of the person table with that CPF or CNPJ, 0 when none or when it is empty.
qint32 ExisteCPFCNPJ(Connection &conexao, const QString &TabelaNome, const QString &CPFCNPJ);
// True when notes point to the record of that table.
bool VerificaAnotacao(Connection &conexao, const QString &NomeTabela, qint32 CadastroId);
