/*
 * Hands a history grid's double click, run inside ActionGuard, to the property form's routine. The
 * connection keeps a reference to the data set, which must outlive the grid.
 */
#include "client/people/HistoricoContratos.h"

#include "client/shell/Formularios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"

void HistoricoContratosLigar(DataGrid &grade, ClientDataSet &historico)
{
    QObject::connect(&grade, &QAbstractItemView::doubleClicked, &grade, [&historico] {
        ActionGuard::run([&historico] {
            // A closed or empty history has no row to open.
            if (!historico.isActive() || historico.isEmpty())
                return;
            Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.HistoricoDuploClick"),
                                       {QVariant::fromValue<QObject *>(&historico)});
        });
    });
}
