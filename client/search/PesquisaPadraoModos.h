#pragma once

#include <QString>
#include <QStringList>

// What each mode of the person search means: the table preselected, whether the search spans the
// six tables ("wide": the table choice shown, inactive persons listed, no print), the screen whose
// report templates the print button offers, and the screens that call it (whose open-forms
// operation "<class>.PesquisaPadraoEscolhido" a pick runs).
struct PesquisaPadraoModo {
    int cadastro = 0;           // the builder's query index; 6 all six
    bool amplo = false;
    QString telaRelatorio;      // empty: printing is not offered
    QStringList chamadores;     // form classes
};

PesquisaPadraoModo PesquisaPadraoModoDe(const QString &tela);
