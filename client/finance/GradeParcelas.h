#pragma once

#include <QHash>
#include <QString>
#include <functional>

class ClientDataSet;
class DataGrid;
class QKeyEvent;

// The keys of an instalment grid with a tick column, on a row not settled yet: Down, Tab and Insert
// leave editing off and any other key turns it on; in the "OK" column editing stays off and Space
// turns the tick (alternar); Backspace clears the field a column stands for (anulaveis: the column's
// field -> the field cleared). Answers whether the key was used up.
bool GradeParcelasTecla(const QKeyEvent &tecla, DataGrid &grade, ClientDataSet &parcelas, const QHash<QString, QString> &anulaveis,
                        const std::function<void(bool)> &editavel, const std::function<void()> &alternar);

// The instalment grids on top of it: the tick of the OK column, editing on or off, and the whole
// click and key rules of a row (a settled row, bank entry set, is never typed in; Ctrl+Delete
// deletes nothing).
namespace GradeParcelas {

void OkAlternar(ClientDataSet &parcelas);
void Editavel(DataGrid &grade, bool editavel);
// A click in the column of the field campo: on a row not settled the "OK" column turns the tick
// with editing off, any other column turns editing on.
void Clique(DataGrid &grade, ClientDataSet &parcelas, const QString &campo);
// Whether the key was taken.
bool Tecla(DataGrid &grade, ClientDataSet &parcelas, const QKeyEvent &tecla, const QHash<QString, QString> &anulaveis);

} // namespace GradeParcelas
