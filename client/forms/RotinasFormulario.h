#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ClientDataSet;
class DataGrid;
class QButtonGroup;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QMdiArea;
class QWidget;

// Routines of the shell and the screens around forms, grids and the mail program.

// Whether that form, or a form of that object name, is among the main window's children.
bool FormularioAberto(const QMdiArea &area, const QWidget *formulario);
bool FormularioAbertoPorNome(const QMdiArea &area, const QString &nome);
// Frees the controls placed directly on the form, the last first.
void ControlesLiberar(QWidget &formulario);

// Opens the editor of the grid's current cell in the given column (a drop-down list of choices opens).
void GradeListaAbrir(DataGrid &grade, int coluna);
// Type-ahead on a column: letters and blanks grow the search (shown in the panel) and find the
// first record whose field starts with it, in any case; Backspace shortens it; any other key ends it.
void GradePesquisaIncremental(int tecla, const QString &texto, const QString &campo, DataGrid &grade, ClientDataSet &dataSet,
                              QLineEdit &pesquisa, QWidget &painel);
// The marker panel beside the current row when its REAJUSTAR is "Sim", hidden otherwise.
void PainelReajusteExibir(ClientDataSet &dataSet, DataGrid &grade, int deslocamento, QWidget &painel);

// Ctrl+Delete, which would delete the current row of a data-aware grid (the search grids swallow it).
bool CtrlDeleteTecla(const QEvent &evento);
// Enter in a search dialog: on its search button it searches; on a field (not a button, not a memo)
// it moves on as Tab does (proximo). True when the key was taken.
bool EnterPesquisaTratar(const QKeyEvent &tecla, const QWidget *foco, const QWidget *botaoPesquisar,
                         const std::function<void()> &pesquisar, const std::function<void()> &proximo);

// The radio buttons of a form named prefix + 0, 1 ... as one group whose ids are their indexes (a
// radio group: the chosen index is checkedId()).
QButtonGroup *RadioGrupo(QWidget &dono, const QString &prefixo);

// Hands a prepared mail to the user's mail program: to0, to1 ... (up to the first missing number),
// subject, body, attachment0, attachment1 ... as "name=value" lines. 0 handed over, 1 not sent,
// 2 the mail program could not be started.
using LancadorPrograma = std::function<int(const QString &programa, const QStringList &argumentos)>;
int EmailProgramaPadraoEnviar(const QStringList &mensagem, const LancadorPrograma &lancador = {});
