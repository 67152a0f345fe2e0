#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Where a note of the relationship centre leads: the window its double click opens and the record
// screen "Abrir registro da mensagem" opens, each from the note's record keys (the column's value
// read through valor, by its upper-case name).
namespace AnotacaoRegistro {

using Valor = std::function<QVariant(const QString &campo)>;

// The first record key above 0, in the double click's order; empty when none.
QString ChaveObter(const Valor &valor);

enum class Janela { Anotacao, Financeiro, Visita };
// A payable's or receivable's note opens the financial notes window, a lead's the visits window,
// any other the notes window.
Janela JanelaDaChave(const QString &chave);

struct Destino {
    QString chave;    // the key column that decided
    QString tela;     // the screen whose "Consulta" right is checked
    QString classe;   // the form opened
    QString operacao; // its open-forms operation
};
// The first key that is set, in the menu's order; none for a message, a service note or a note of a
// development only.
std::optional<Destino> Registro(const Valor &valor);

} // namespace AnotacaoRegistro
