#pragma once

#include <QHash>
#include <QString>

class ClientDataSet;
class DataGrid;
class QKeyEvent;

// What the payable grids share: the tick of the OK column, editing on or off, and the keys of an
// instalment row. A paid row (bank entry set) is never typed in; Down, Tab and Insert leave editing
// off; in the OK column Space ticks; Backspace empties the columns given (grid field -> data field);
// Ctrl+Delete deletes nothing.
namespace GradeParcelas {

void OkAlternar(ClientDataSet &parcelas);
void Editavel(DataGrid &grade, bool editavel);
// Whether the key was taken.
bool Tecla(DataGrid &grade, ClientDataSet &parcelas, const QKeyEvent &tecla, const QHash<QString, QString> &anulaveis);

} // namespace GradeParcelas
