/*
 * Searches the widget's descendants recursively, so grids inside tabs and panels are reached;
 * grids created afterwards keep their own sizing.
 */
#include "client/people/GradesColunas.h"

#include "platform/ui/DataGrid.h"

#include <QHeaderView>

void GradesColunasAjustar(QWidget &raiz)
{
    for (DataGrid *grade : raiz.findChildren<DataGrid *>()) {
        QHeaderView *cabecalho = grade->horizontalHeader();
        cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
        cabecalho->setStretchLastSection(true);
    }
}
