/*
 * Keyboard handling and the OK mark for an instalment grid. The key handler switches editing
 * through one callback and leaves toggling to another, returning true when it has used the key up.
 */
#include "client/finance/receber/GradeParcelas.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QKeyEvent>

bool GradeParcelasTecla(const QKeyEvent &tecla, DataGrid &grade, ClientDataSet &parcelas, const QHash<QString, QString> &anulaveis,
                        const std::function<void(bool)> &editavel, const std::function<void()> &alternar)
{
    const QString campo = grade.campoAtual();
    // Down, Tab and Insert turn cell editing off; other keys turn it on, except in the OK column,
    // where it is switched off again below.
    editavel(!(tecla.key() == Qt::Key_Down || tecla.key() == Qt::Key_Tab || tecla.key() == Qt::Key_Insert));
    if (campo == QLatin1String("OK")) {
        editavel(false);
        if (tecla.key() == Qt::Key_Space) {
            alternar();
            return true;
        }
    }
    if (tecla.key() == Qt::Key_Backspace && anulaveis.contains(campo)) {
        if (parcelas.state() == ClientDataSet::State::Browse)
            parcelas.edit();
        // The map turns the column into its stored field, and a null QVariant empties it; the post
        // saves the row at once.
        parcelas.setValue(anulaveis.value(campo), QVariant());
        parcelas.post();
        return true;
    }
    return false;
}

void GradeParcelasEditavel(DataGrid &grade, bool editavel)
{
    grade.setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                         | QAbstractItemView::SelectedClicked
                                   : QAbstractItemView::NoEditTriggers);
}

void GradeParcelasMarcaAlternar(ClientDataSet &parcelas)
{
    const QString sim = QStringLiteral("Sim");
    if (parcelas.state() == ClientDataSet::State::Browse)
        parcelas.edit();
    // Anything but "Sim", null included, becomes "Sim"; only "Sim" turns into "Não".
    parcelas.setValue(QStringLiteral("OK"), parcelas.value(QStringLiteral("OK")).toString() == sim ? QStringLiteral("Não") : sim);
    parcelas.post();
}
