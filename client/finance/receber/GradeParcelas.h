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

// Editing on a grid: by double click or any key, or not at all.
void GradeParcelasEditavel(DataGrid &grade, bool editavel);
// The current row's tick ("OK") turned over and posted.
void GradeParcelasMarcaAlternar(ClientDataSet &parcelas);
