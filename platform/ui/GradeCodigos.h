#pragma once

#include <QHash>
#include <QString>

class DataGrid;

// A grid's column of codes shown as words ("LOCACAO" as "Locação"); the record keeps the code the
// form works with, and a code not named shows as it is. It is the grid's appearance (setAparencia).
void GradeCodigosPalavras(DataGrid &grade, const QString &campo, QHash<QString, QString> palavras);
