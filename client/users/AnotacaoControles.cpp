/*
 * Leaves a notes form with one description control, chosen by database server, and fills its two
 * user choosers from two lookup sets that share a name but live in different modules.
 */
#include "client/users/AnotacaoControles.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/ui/DataWidgets.h"

#include <QTextEdit>

namespace AnotacaoControles {

bool DescricaoEscolher(TSM &sm, QTextEdit *&rica, DbMemo *&simples)
{
    const bool rtf = sm.Utils().ServidorBancoDados() != QLatin1String("MySQL");
    if (rtf) {
        delete simples;
        simples = nullptr;
    } else {
        delete rica;
        rica = nullptr;
    }
    return rtf;
}

void UsuariosLigar(ModulosCliente &modulos, DbLookupCombo &para, DbLookupCombo &de)
{
    ClientDataSet &ativos = modulos.DMO().dataSet(QStringLiteral("cdsLookupUsuario"));
    ClientDataSet &todos = modulos.DM().dataSet(QStringLiteral("cdsLookupUsuario"));
    // Closed first so that open reads the users again instead of keeping rows from an earlier
    // opening.
    for (ClientDataSet *ds : {&ativos, &todos}) {
        ds->close();
        ds->open();
    }
    para.setLista(&ativos);
    de.setLista(&todos);
}

} // namespace AnotacaoControles
