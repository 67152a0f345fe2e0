#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <QVariant>

// The event-type register's rules without a window: which parts of a type may change, and the
// batch change of its open lines (the server's answer read, the amount and percentage kept in step,
// the factor sent).
namespace EventoLocacaoRegras {

// Ids 1 to 100 are the system's own types: the postings refer to several of them by id.
bool Padrao(const QVariant &id);

struct Travas {
    bool cadastro = true; // name, both mode groups and "Inativo"
    bool modos = true;    // the two mode panels and "Pagamento administrado"
    bool aviso = false;   // the warning that the type is in use
};
// A standard type keeps its name, modes and options; a type with lines in receivables or payables
// keeps its modes and its administered flag, whose change would leave those lines wrong.
Travas TravasDe(const QVariant &id, bool emUso);

extern const QString AvisoEmUso;

enum class Lote { Nenhum, Um, Varios };
struct LoteSituacao {
    Lote tipo = Lote::Nenhum;
    Currency valor; // the single amount of Lote::Um
};
// The answer of VerificarQuantidadeValoresDiferentes ({"Quantidade":"n","ValorParcela":"150"}).
LoteSituacao LoteLer(const QString &json);
QString LoteTexto(Lote tipo);

// Percentage (4 places) that takes valor to novo; 0 when there is no amount to compare with.
double PorcentagemDe(Currency valor, Currency novo);
// The amount raised by the percentage, to the cent.
Currency NovoValorDe(Currency valor, double porcentagem);
// The factor the server multiplies the open lines by, to 6 places with a decimal point ("1.1").
QString Fator(double porcentagem);

} // namespace EventoLocacaoRegras
