#pragma once

#include "common/editor/EditorTelas.h"

#include <QString>
#include <functional>

class TEditor;

// What the contract printer supplies to the vocabulary: the handler that computes an item's value
// (by screen and label) and the text of one of its edit boxes (by the edit's name). Either may be
// left empty, or give an empty handler for an item, as the template editor does: those items then
// merge an empty text.
struct ContratoVocabularioLigacoes {
    std::function<TDadoValorEvent(const QString &Tela, const QString &Rotulo)> ValorFormulario;
    std::function<std::function<QString()>(const QString &NomeEdit)> Edit;
};

// The vocabulary of contract templates: the 11 screens and their 344 items, labels exactly as
// stored templates hold them, with the field and the value rule of each item.
class ContratoVocabulario {
public:
    // Adds the screens to the editor's (the records are for the owning form to set).
    static void Configurar(TEditor &Editor, const ContratoVocabularioLigacoes &Ligacoes = {});
};
