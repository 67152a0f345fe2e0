/*
 * Holds the window and menu steps shared by finance screens, and the jump from an instalment row
 * to its contract. The sizing helpers work from what the layout and the style report, so texts
 * stay readable. The jump picks rental or sale from the row's ids, checks permission, opens the
 * administration form, moves its data set to the contract and then has the form show it.
 */
#include "client/finance/FormularioFinanceiro.h"

#include "client/forms/Utils.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"

#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace FormularioFinanceiro {

void LarguraDefinir(QWidget &formulario, int largura)
{
    // A panel just hidden still holds the layout's minimum until the layout is worked out again.
    if (formulario.layout())
        formulario.layout()->activate();
    // Never narrower than the layout needs: the labels and totals would be cut.
    largura = std::max(largura, formulario.minimumSizeHint().width());
    // The MDI frame keeps its own borders: with a window of 816 around a form of 800, a target of
    // 600 gives 816 - 800 + 600 = 616.
    if (auto *janela = qobject_cast<QMdiSubWindow *>(formulario.parentWidget()))
        janela->resize(janela->width() - formulario.width() + largura, janela->height());
    else
        formulario.resize(largura, formulario.height());
}

void BotoesAoTexto(QWidget &barra)
{
    for (QPushButton *botao : barra.findChildren<QPushButton *>()) {
        const QStyle &estilo = *botao->style();
        const int margens = 2 * (estilo.pixelMetric(QStyle::PM_ButtonMargin, nullptr, botao)
                                 + estilo.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, botao));
        // The ampersand marking the shortcut key is not drawn, so it is left out of the measured
        // text.
        botao->setMinimumWidth(botao->fontMetrics().horizontalAdvance(QString(botao->text()).remove(QLatin1Char('&'))) + margens);
    }
}

QAction *MenuItem(QMenu &menu, const QString &texto, const std::function<void()> &trabalho,
                  const std::function<void(const std::function<void()> &)> &executar, bool visivel)
{
    QAction *a = menu.addAction(texto);
    a->setVisible(visivel);
    // Both functions are captured by copy because the action fires long after the caller's
    // arguments are gone; with the menu as context, the connection ends with it.
    QObject::connect(a, &QAction::triggered, &menu, [trabalho, executar] { executar(trabalho); });
    return a;
}

void ContratoAbrir(ModulosCliente &modulos, const ClientDataSet &linha, TUtils &UtilsLocacao, TUtils &UtilsVenda)
{
    if (!linha.isActive() || linha.isEmpty())
        return;
    // A row carrying both ids counts as a rental; one with neither opens nothing.
    const bool locacao = !linha.isNull(QStringLiteral("LOCACAO_ID"));
    if (!locacao && linha.isNull(QStringLiteral("VENDA_ID")))
        return;
    TUtils &utils = locacao ? UtilsLocacao : UtilsVenda;
    // Comes before the form is opened, so an exception raised here leaves the screen unopened and
    // the use unlogged.
    utils.VerificaPermissao(QStringLiteral("Consulta"));
    const QString classe = locacao ? QStringLiteral("TfrmAdministracaoLocacao") : QStringLiteral("TfrmAdministracaoVenda");
    Formularios::Abrir(classe);
    ClientDataSet &contratos = modulos.DMA().dataSet(locacao ? QStringLiteral("cdsAdmLocacao") : QStringLiteral("cdsAdmVenda"));
    const QString chave = locacao ? QStringLiteral("LOCACAO_ID") : QStringLiteral("VENDA_ID");
    // The contract must be current before ExibirDadosPainel runs below.
    if (contratos.isActive())
        contratos.locate(chave, {linha.value(chave)});
    FormulariosAbertos::Executar(classe + QStringLiteral(".ExibirDadosPainel"));
    utils.LogUsuario(QStringLiteral("Consulta"));
}

} // namespace FormularioFinanceiro
