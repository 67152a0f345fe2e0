#pragma once

#include <QString>

// Brazilian document numbers: the check digits of CPF and CNPJ, the state registration of every
// state by its published check rules, and the layouts the document edit shows on leaving.
namespace NumeroDocumento {

QString Digitos(const QString &texto);

// An empty text passes; a text longer than 11 characters is read as laid out (NNN.NNN.NNN-NN).
bool CPFValido(const QString &texto);
// The laid-out text: separators are skipped, the last two characters are the check digits.
bool CNPJValido(const QString &texto);
// Digits only: the 11 of a valid CPF or the 14 of a valid CNPJ (an empty text fails).
bool CpfCnpjValido(const QString &digitos);

enum class Inscricao { Valida = 0, Invalida = 1, ForaDoFormato = 2 };
// The state registration (digits only, or with its separators) of the state (two letters).
Inscricao InscricaoEstadualConsistir(const QString &numero, const QString &uf);

// Digits accepted while the edit has the focus.
int InscricaoEstadualMaximo(const QString &uf);

// Layouts by position: each group takes the digits at its positions, separators kept.
QString Aplicar(const QString &digitos, const QString &mascara); // mask: N for a digit
QString CNPJFormatar(const QString &texto);
QString CPFFormatar(const QString &texto);
QString CEPFormatar(const QString &texto);
// 8 digits NNNN-NNNN, 7 NNN-NNNN, 6 NN-NNNN; other lengths unchanged.
QString TelefoneFormatar(const QString &texto);
QString InscricaoEstadualFormatar(const QString &texto, const QString &uf);

} // namespace NumeroDocumento
