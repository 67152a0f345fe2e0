/*
 * Shows a modal dialog over the caller's payouts and reports whether one was accepted. The grid
 * works directly on the data set passed in, so the choice is left there as its current row and the
 * return value tells only OK from Cancel. The data set must be open and filled beforehand, since
 * nothing here loads it.
 */
#include "client/contracts/RepasseEscolha.h"

#include "platform/ui/DataGrid.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

bool RepasseEscolher(ClientDataSet &repasses, QWidget *pai, const QString &negocio, const QStringList &colunas,
                     const QStringList &larguras)
{
    QDialog dialogo(pai);
    dialogo.setObjectName(QStringLiteral("dlgRepasseEscolha"));
    dialogo.setWindowTitle(QStringLiteral("Abrir / Editar Repasse"));
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(QStringLiteral("Para %1 existe mais de um repasse.\n"
                                                "Clique no proprietário que deseja abrir o repasse.")
                                     .arg(negocio),
                                 &dialogo));
    auto *grade = new DataGrid(&dialogo);
    grade->setObjectName(QStringLiteral("DbGridProprietario"));
    grade->setColunas(colunas);
    grade->setLarguras(larguras);
    grade->setDataSet(&repasses);
    // Keeps a double click from starting a cell edit, as below it accepts the dialog just like OK.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grade);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    layout->addWidget(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    QObject::connect(grade, &QAbstractItemView::doubleClicked, &dialogo, &QDialog::accept);
    dialogo.resize(420, 220);
    return dialogo.exec() == QDialog::Accepted;
}
