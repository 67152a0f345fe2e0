/*
 * Decides what clicks and keys do on an instalment grid. Clique and Tecla first look at
 * CONTACORRENTE_LANCAMENTO_ID: when it is set the row is settled and editing is turned off.
 * Otherwise Tecla passes the key to GradeParcelasTecla, which receives the editing switch and the
 * tick as callbacks. Ticks and cleared fields are posted to the data set at once.
 */
#include "client/finance/GradeParcelas.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QKeyEvent>

bool GradeParcelasTecla(const QKeyEvent &tecla, DataGrid &grade, ClientDataSet &parcelas, const QHash<QString, QString> &anulaveis,
                        const std::function<void(bool)> &editavel, const std::function<void()> &alternar)
{
    const QString campo = grade.campoAtual();
    // Set before the column is looked at; the OK branch below overrides it, so a tick is never
    // typed over.
    editavel(!(tecla.key() == Qt::Key_Down || tecla.key() == Qt::Key_Tab || tecla.key() == Qt::Key_Insert));
    if (campo == QLatin1String("OK")) {
        editavel(false);
        if (tecla.key() == Qt::Key_Space) {
            alternar();
            return true;
        }
    }
    if (tecla.key() == Qt::Key_Backspace && anulaveis.contains(campo)) {
        // A row already being edited or inserted stays in that state, and the post below then also
        // closes what was pending on it.
        if (parcelas.state() == ClientDataSet::State::Browse)
            parcelas.edit();
        parcelas.setValue(anulaveis.value(campo), QVariant());
        parcelas.post();
        return true;
    }
    return false;
}

namespace GradeParcelas {

void OkAlternar(ClientDataSet &parcelas)
{
    if (parcelas.state() == ClientDataSet::State::Browse)
        parcelas.edit();
    // Anything other than "Sim", a null included, becomes "Sim", so the first toggle of an unset
    // row ticks it.
    parcelas.setValue(QStringLiteral("OK"), parcelas.value(QStringLiteral("OK")).toString() == QLatin1String("Sim") ? QStringLiteral("Não")
                                                                                                                 : QStringLiteral("Sim"));
    parcelas.post();
}

void Editavel(DataGrid &grade, bool editavel)
{
    grade.setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                         | QAbstractItemView::SelectedClicked
                                   : QAbstractItemView::NoEditTriggers);
}

void Clique(DataGrid &grade, ClientDataSet &parcelas, const QString &campo)
{
    const bool quitada = !parcelas.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"));
    const bool marcacao = campo == QLatin1String("OK");
    Editavel(grade, !quitada && !marcacao);
    if (!quitada && marcacao)
        OkAlternar(parcelas);
}

bool Tecla(DataGrid &grade, ClientDataSet &parcelas, const QKeyEvent &tecla, const QHash<QString, QString> &anulaveis)
{
    // Taken before the check for rows, so the grid does not get Ctrl+Delete even when the data set
    // is closed or empty.
    if (tecla.key() == Qt::Key_Delete && (tecla.modifiers() & Qt::ControlModifier))
        return true;
    if (!parcelas.isActive() || parcelas.isEmpty())
        return false;
    if (!parcelas.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))) {
        Editavel(grade, false);
        // Space and Backspace are swallowed because they would tick or clear a settled row; other
        // keys, such as the arrows, go on to the grid.
        return tecla.key() == Qt::Key_Space || tecla.key() == Qt::Key_Backspace;
    }
    return GradeParcelasTecla(
        tecla, grade, parcelas, anulaveis, [&grade](bool sim) { Editavel(grade, sim); }, [&parcelas] { OkAlternar(parcelas); });
}

} // namespace GradeParcelas
