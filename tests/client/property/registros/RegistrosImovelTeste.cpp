#include "tests/client/property/registros/RegistrosImovelTeste.h"

#include "platform/ui/DataGrid.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QWidget>

void RegistrosImovelTeste::TearDown()
{
    // A register left open (or closed, waiting for its deletion) goes without being asked to save:
    // its closing would otherwise ask about pending changes no script answers.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->testAttribute(Qt::WA_DeleteOnClose))
            delete janela;
    ClienteUsuariosTeste::TearDown();
}

void RegistrosImovelTeste::digitar(DataGrid &grade, const QString &campo, const QVariant &valor)
{
    grade.model()->setData(grade.model()->index(grade.currentIndex().row(), grade.colunaDoCampo(campo)), valor);
}

void RegistrosImovelTeste::capturar(QWidget &janela, const QString &nome, int largura, int altura)
{
    if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
        return;
    janela.resize(largura, altura);
    capturaSalvar(janela, nome);
}
