/*
 * Installs on the grid a function that swaps the codes of one column for words at display time.
 * The dataset and the field's index are looked up at each call, and an invalid QVariant means no
 * replacement.
 */
#include "platform/ui/GradeCodigos.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

void GradeCodigosPalavras(DataGrid &grade, const QString &campo, QHash<QString, QString> palavras)
{
    grade.setAparencia([&grade, campo, palavras = std::move(palavras)](int linha, const QString &coluna, int papel) -> QVariant {
        ClientDataSet *dados = grade.dataSet();
        if (papel != Qt::DisplayRole || !dados || coluna.compare(campo, Qt::CaseInsensitive) != 0)
            return {};
        const int indice = dados->fieldIndex(campo);
        if (indice < 0)
            return {};
        // Only the record's value is trimmed, so "LOCACAO " finds the key "LOCACAO"; letter case
        // must match.
        const auto palavra = palavras.constFind(dados->valueAt(linha, indice).toString().trimmed());
        return palavra == palavras.cend() ? QVariant() : QVariant(*palavra);
    });
}
