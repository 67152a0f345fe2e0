#pragma once

#include <QString>
#include <functional>

class ClientDataSet;
class ModulosCliente;
class QAction;
class QMenu;
class QWidget;
class TUtils;

// What the receivable and payable screens do alike around their grids and contract panels.
namespace FormularioFinanceiro {

// The form's width, through its MDI window when it has one (the panel widened or narrowed).
void LarguraDefinir(QWidget &formulario, int largura);

// The push buttons of a bar may narrow down to their text: the style's usual floor of about 80
// pixels a button would push a narrow form's buttons past its edge.
void BotoesAoTexto(QWidget &barra);

// An item of a grid's pop-up menu: run through the screen's guard.
QAction *MenuItem(QMenu &menu, const QString &texto, const std::function<void()> &trabalho,
                  const std::function<void(const std::function<void()> &)> &executar, bool visivel = true);

// The rental or sale administration on the contract of the row (LOCACAO_ID or VENDA_ID), after the
// gate of its screen; its use is logged.
void ContratoAbrir(ModulosCliente &modulos, const ClientDataSet &linha, TUtils &UtilsLocacao, TUtils &UtilsVenda);

} // namespace FormularioFinanceiro
