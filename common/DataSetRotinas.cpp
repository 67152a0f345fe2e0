/*
 * Tests a ClientDataSet for changes, reorders it, copies a tick down its rows, fits a field's type
 * and sends its changes. The routines work directly on the caller's data set: the tick copy puts
 * the cursor back, and the sending restores the error handler it borrowed. CampoTipoAjustar leaves
 * the data set closed when it replaces a field, so opening it is up to the caller.
 */
#include "common/DataSetRotinas.h"

#include "common/RegistroNovoPadroes.h"
#include "platform/dataset/CellValues.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <optional>

// A new record holding only the defaults the form gave it has nothing to save.
bool DataSetAlterado(const ClientDataSet &dataSet)
{
    const bool editando = dataSet.state() == ClientDataSet::State::Edit
                          || dataSet.state() == ClientDataSet::State::Insert;
    // The exception for new records covers the open record alone: changes already posted still
    // count.
    return (editando && dataSet.modified() && !RegistroNovoSoPadroes(dataSet)) || dataSet.changeCount() > 0;
}

bool CampoAlterado(const ClientDataSet &dataSet, const QString &campo)
{
    return !cellsEqual(dataSet.value(campo), dataSet.oldValue(campo), dataSet.fieldByName(campo).def.type);
}

void DataSetReabrir(ClientDataSet &dataSet)
{
    dataSet.close();
    dataSet.open();
}

void DataSetMarcacaoCopiar(ClientDataSet &dataSet, const QString &campo)
{
    if (!dataSet.isActive() || dataSet.isEmpty())
        return;
    dataSet.checkBrowseMode();
    const int atual = dataSet.recNo();
    dataSet.first();
    // Taken before the loop, which runs past the last row and so needs the cursor reset
    // afterwards.
    const QVariant marca = dataSet.value(campo);
    for (; !dataSet.eof(); dataSet.next()) {
        dataSet.edit();
        dataSet.setValue(campo, marca);
        dataSet.post();
    }
    dataSet.setRecNo(atual);
}

void DataSetOrdenar(ClientDataSet &dataSet, const QString &campo)
{
    // With "aNome" current the next call picks "dNome", and the one after returns to "aNome"; any
    // other order also starts ascending.
    const bool descendente = dataSet.indexName() == QLatin1Char('a') + campo;
    const QString nome = (descendente ? QLatin1Char('d') : QLatin1Char('a')) + campo;
    if (!dataSet.hasIndex(nome))
        dataSet.addIndex(IndexDef{nome, campo, descendente});
    dataSet.setIndexName(nome);
}

namespace {

// nullopt means the type stays. The MySQL exchange of String and Memo is a single step, so a
// second call on the same field turns it back.
std::optional<FieldType> tipoAjustado(FieldType tipo, const QString &bancoDadosTipo)
{
    if (bancoDadosTipo == QLatin1String("MySQL")) {
        switch (tipo) {
        case FieldType::Integer:
        case FieldType::SmallInt:
            return FieldType::LargeInt;
        case FieldType::String:
        case FieldType::FixedString:
            return FieldType::Memo;
        case FieldType::Memo:
            return FieldType::String;
        default:
            return std::nullopt;
        }
    }
    if (bancoDadosTipo == QLatin1String("Firebird")) {
        if (tipo == FieldType::Float)
            return FieldType::Bcd;
        if (tipo == FieldType::LargeInt)
            return FieldType::Integer;
    }
    return std::nullopt;
}

} // namespace

void CampoTipoAjustar(ClientDataSet &dataSet, const QString &campo, const QString &bancoDadosTipo)
{
    const ClientField &antigo = dataSet.fieldByName(campo);
    const std::optional<FieldType> tipo = tipoAjustado(antigo.def.type, bancoDadosTipo);
    // Leaving before close() keeps an unaffected data set open.
    if (!tipo)
        return;
    dataSet.close();
    // Filled from antigo before replaceField takes its place; what is not copied keeps a new
    // ClientField's defaults.
    ClientField novo;
    novo.def.name = antigo.def.name;
    novo.def.type = *tipo;
    novo.def.inKey = antigo.def.inKey;
    novo.def.required = antigo.def.required;
    novo.displayLabel = antigo.label();
    novo.kind = antigo.kind;
    novo.lookup = antigo.lookup;
    dataSet.replaceField(campo, novo);
}

void DataSetAplicar(ClientDataSet &dataSet, const QString &Recusa, bool ManterLog)
{
    if (dataSet.state() == ClientDataSet::State::Edit || dataSet.state() == ClientDataSet::State::Insert)
        dataSet.post();
    QString erro;
    auto anterior = dataSet.onReconcileError;
    // The handler writes to the local erro, so it must be gone before this function ends, by
    // return or by exception. It keeps the first message that has text: refusals "" and "Saldo"
    // give "Saldo".
    dataSet.onReconcileError = [&erro](ClientDataSet &, const ReconcileError &e) {
        if (erro.isEmpty())
            erro = e.message;
    };
    int falhas = 0;
    try {
        falhas = ManterLog ? dataSet.applyUpdatesKeepingLog(0) : dataSet.applyUpdates(0);
    } catch (...) {
        dataSet.onReconcileError = std::move(anterior);
        throw;
    }
    dataSet.onReconcileError = std::move(anterior);
    if (falhas > 0)
        throw AppError(erro.isEmpty() ? Recusa : erro);
}
