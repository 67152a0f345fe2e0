#pragma once

class ClientDataSet;
struct PessoaDefinicao;

// Puts the person row in edit and makes it consistent before it is saved (and when the person kind
// is left): INATIVO null is "Não", the register's own defaults fill their nulls, and what does not
// belong to the person's kind is cleared: a legal person keeps no sex, place of birth,
// nationality, profession or marital status; a natural person is "F", "M" when no sex is given,
// and keeps no trade name or municipal registration. Fields the table lacks are left alone.
void PessoaNormalizar(ClientDataSet &pessoa, const PessoaDefinicao &definicao);
