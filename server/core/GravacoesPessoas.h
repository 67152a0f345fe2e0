#pragma once

#include <QString>

class Connection;
struct Delta;

// What the server holds a write to the five person registers' tables to, whatever the client did:
//   - a changed CPF or CNPJ (the person's own, the spouse's, the employer's and the spouse's
//     employer's) passes its check digits (empty allowed); AppError naming it otherwise;
//   - a new row without a code gets one: its id, or past the highest code when the id is taken as
//     a code already (codes may be typed where the settings allow it).
namespace GravacoesPessoas {

bool Regida(const QString &tabela);
void AntesGravar(Connection &conexao, const QString &tabela, Delta &delta);

} // namespace GravacoesPessoas
