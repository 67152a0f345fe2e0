/*
 * Keeps a copy of an inserted record's values in a property of the data set and later compares the
 * current values with it, to tell whether the record still holds only its defaults.
 */
#include "common/RegistroNovoPadroes.h"

#include "platform/dataset/CellValues.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

// Kept on the data set itself: every form and the shared save question see the same defaults.
constexpr char Propriedade[] = "registroNovoPadroes";

QVariantList valores(const ClientDataSet &dataSet)
{
    QVariantList v;
    // Fields of other kinds get an empty entry, so that an entry's position stays the field's
    // index.
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        v.append(dataSet.field(i).kind == FieldKind::Data ? dataSet.value(dataSet.field(i).name()) : QVariant());
    return v;
}

} // namespace

void RegistroNovoPadroesDefinir(ClientDataSet &dataSet)
{
    dataSet.setProperty(Propriedade, dataSet.isActive() && dataSet.state() == ClientDataSet::State::Insert ? QVariant(valores(dataSet)) : QVariant());
}

bool RegistroNovoSoPadroes(const ClientDataSet &dataSet)
{
    if (!dataSet.isActive() || dataSet.state() != ClientDataSet::State::Insert || dataSet.changeCount() > 0)
        return false;
    const QVariantList padroes = dataSet.property(Propriedade).toList();
    // Without stored defaults the property reads as an empty list, which this test turns away
    // before the indexing below.
    if (padroes.size() != dataSet.fieldCount())
        return false;
    const QVariantList atuais = valores(dataSet);
    for (int i = 0; i < atuais.size(); ++i)
        if (!cellsEqual(atuais[i], padroes[i], dataSet.field(i).def.type))
            return false;
    return true;
}
