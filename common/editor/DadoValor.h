#pragma once

#include "common/editor/EditorTelas.h"

#include <QString>
#include <QStringList>

class MergeRecords;

struct DadoValor {
    QString Texto;
    bool Rtf = false; // a fragment of rich text, to go into the document as it is
};

// The value of an item for the current record of its screen, by the first rule that applies: the
// owning form's event, the edit box, the address, the value between two fields, the date, the
// formatted number or its words, else the field's text. Records may be null for a screen whose
// items read no field; a field that the records lack throws AppError.
DadoValor DadoValorObter(TDado &Dado, const MergeRecords *Registros);

// The number text ("12,5") in Portuguese words as the flag asks: Normal without currency,
// Monetario with reais and centavos, Porcentagem with centésimas; an empty text counts as "0".
QString NumeroPorExtenso(const QString &Numero, TExtensoFlag Extenso);

// The fields the screen's items read (each once, in the order the items first read them): what the
// screen's records must have. Items computed by the owning form or taken from edit boxes read none.
QStringList CamposDaTela(TTela &Tela);
