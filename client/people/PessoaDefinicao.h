#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What sets the five person registers apart on their common shape (owners, tenants and buyers,
// guarantors, brokers, other contacts): their names, tables and data sets, the references that keep
// a person from deletion, what their normalisation fills, and which of the shared steps they take.
struct PessoaDefinicao {
    QString classe;          // "TfrmProprietario"
    QString titulo;          // the window's caption
    QString tela;            // the rights screen ("Proprietário")
    QString tabela;          // "proprietarios"
    QString dataSet;         // the register's data set of TDMC ("cdsProprietario")
    QString lookup;          // the TDMO lookup refreshed after saves and deletions; empty: none
    QString chaveEmail;      // the parameter of TDMO.cdsEmail for this person ("PROPRIETARIO_ID")
    QString chaveFinanceiro; // the person's column in the finance forms' person list; empty: never returns there
    QString pesquisaTela;    // the person search's mode ("Proprietario")
    QString contratoTitulo;  // the contract printer's title; empty: no contracts button
    QString contratoTipo;    // the kind of templates it offers
    QString codigoAlterar;   // the settings column that lets the code be typed and checked; empty: never
    QStringList referenciasNome; // constraints that keep a person from deletion ...
    QStringList referenciasTela; // ... and the screens named in the refusal
    bool pessoaTipo = true;      // natural / legal person switch (brokers have none)
    // Fields the normalisation fills when null, beside INATIVO "Não".
    QList<QPair<QString, QString>> padroes;
    // The caption of a legal person's state registration.
    QString rotuloInscricao = QStringLiteral("I.E:");
};

namespace PessoasDefinicoes {

const PessoaDefinicao &Proprietario();
const PessoaDefinicao &InquilinoComprador();
const PessoaDefinicao &Fiador();
const PessoaDefinicao &Corretor();
const PessoaDefinicao &Outros();
// The leads: a person record of their own on the same shape (not one of the five registers).
const PessoaDefinicao &PreCadastro();
// The five, in this order.
QList<const PessoaDefinicao *> Todas();

} // namespace PessoasDefinicoes
