/*
 * Stateless helpers around forms, grids, keys and mail, working only on what the caller passes in.
 * The grid routines follow the current cell or record: one opens its editor, one grows a search
 * text and moves the data set to the match, one places a marker beside the row. The mail routine
 * turns "name=value" lines into arguments for xdg-email and reduces its exit code to three
 * results. The key routines return whether the key was recognised or dealt with, leaving the
 * caller to swallow it.
 */
#include "client/forms/RotinasFormulario.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QTextEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

namespace {

// The first matching line wins, and the text after the name's '=' is kept whole: "subject=a=b"
// gives "a=b" for subject.
QString valorDe(const QStringList &mensagem, const QString &nome)
{
    for (const QString &linha : mensagem)
        if (linha.startsWith(nome + QLatin1Char('=')))
            return linha.mid(nome.size() + 1);
    return {};
}

// Needed beside valorDe(), which gives an empty text both for a missing name and for one without a
// value.
bool tem(const QStringList &mensagem, const QString &nome)
{
    for (const QString &linha : mensagem)
        if (linha.startsWith(nome + QLatin1Char('=')))
            return true;
    return false;
}

// The numbered values (to0, to1 ...) up to the first number missing.
QStringList numerados(const QStringList &mensagem, const QString &prefixo)
{
    QStringList valores;
    for (int i = 0; tem(mensagem, prefixo + QString::number(i)); ++i)
        valores.append(valorDe(mensagem, prefixo + QString::number(i)));
    return valores;
}

} // namespace

bool FormularioAberto(const QMdiArea &area, const QWidget *formulario)
{
    for (const QMdiSubWindow *janela : area.subWindowList())
        if (janela->widget() == formulario)
            return true;
    return false;
}

bool FormularioAbertoPorNome(const QMdiArea &area, const QString &nome)
{
    for (const QMdiSubWindow *janela : area.subWindowList())
        if (janela->widget() && janela->widget()->objectName() == nome)
            return true;
    return false;
}

void ControlesLiberar(QWidget &formulario)
{
    // The list is a copy, unaffected as the form loses its children. The controls die at once, not
    // through deleteLater(), so this must not be called from a signal of one of them.
    const QList<QWidget *> controles = formulario.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = controles.crbegin(); it != controles.crend(); ++it)
        delete *it;
}

void GradeListaAbrir(DataGrid &grade, int coluna)
{
    if (!grade.model() || grade.currentIndex().row() < 0)
        return;
    const QModelIndex celula = grade.model()->index(grade.currentIndex().row(), coluna);
    grade.setCurrentIndex(celula);
    if (grade.editTriggers() == QAbstractItemView::NoEditTriggers)
        return;
    // edit() creates the editor under the viewport, where the lookup below finds it.
    grade.edit(celula);
    // A column of fixed choices edits in a list: open it, as the user's Alt+Down would.
    if (auto *lista = grade.viewport()->findChild<QComboBox *>(); lista && lista->isVisible())
        lista->showPopup();
}

void GradePesquisaIncremental(int tecla, const QString &texto, const QString &campo, DataGrid &grade, ClientDataSet &dataSet,
                              QLineEdit &pesquisa, QWidget &painel)
{
    if (grade.campoAtual().compare(campo, Qt::CaseInsensitive) != 0) {
        painel.hide();
        return;
    }
    // Keys without text, such as the arrows, give a null character and so end the search.
    const QChar c = texto.isEmpty() ? QChar() : texto.at(0);
    if (tecla == Qt::Key_Backspace) {
        pesquisa.setText(pesquisa.text().left(pesquisa.text().size() - 1));
    } else if (c == QLatin1Char(' ') || (c.unicode() >= 65 && c.unicode() <= 176) || c.isLetter()) {
        // Codes 65 to 176 take in the plain letters and some signs; accented letters such as é
        // (233) pass by isLetter(). Digits (48 to 57) fall to the branch below and end the search.
        painel.show();
        pesquisa.setText(pesquisa.text() + c);
        dataSet.locate(campo, {pesquisa.text()}, {.caseInsensitive = true, .partialKey = true});
    } else {
        painel.hide();
        pesquisa.clear();
    }
    if (pesquisa.text().isEmpty())
        painel.hide();
}

void PainelReajusteExibir(ClientDataSet &dataSet, DataGrid &grade, int deslocamento, QWidget &painel)
{
    if (!dataSet.isActive() || dataSet.isEmpty() || dataSet.value(QStringLiteral("REAJUSTAR")).toString() != QLatin1String("Sim")) {
        painel.hide();
        return;
    }
    // recNo() counts from 1 and grid rows from 0: record 3 is row 2.
    const int linha = grade.rowViewportPosition(dataSet.recNo() - 1);
    // Only the height is taken from the grid, converted from the viewport's to the parent's
    // coordinates; the panel keeps its x.
    painel.move(painel.x(), grade.viewport()->mapTo(painel.parentWidget() ? painel.parentWidget() : &grade, QPoint(0, linha)).y() + deslocamento);
    painel.show();
}

int EmailProgramaPadraoEnviar(const QStringList &mensagem, const LancadorPrograma &lancador)
{
    QStringList argumentos;
    if (tem(mensagem, QStringLiteral("subject")))
        argumentos << QStringLiteral("--subject") << valorDe(mensagem, QStringLiteral("subject"));
    if (tem(mensagem, QStringLiteral("body")))
        argumentos << QStringLiteral("--body") << valorDe(mensagem, QStringLiteral("body"));
    for (const QString &anexo : numerados(mensagem, QStringLiteral("attachment")))
        argumentos << QStringLiteral("--attach") << anexo;
    argumentos << QStringLiteral("--utf8");
    argumentos += numerados(mensagem, QStringLiteral("to"));
    // A given launcher replaces the process start and must answer alike: negative when the program
    // did not run properly, its exit code otherwise.
    const LancadorPrograma executar = lancador ? lancador : [](const QString &programa, const QStringList &args) {
        QProcess processo;
        processo.start(programa, args);
        if (!processo.waitForStarted(10000))
            return -1;
        processo.waitForFinished(60000);
        return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    };
    const int saida = executar(QStringLiteral("xdg-email"), argumentos);
    // A failed start, or a crash, arrives as -1 and gives 2; an exit code of 3 gives 1.
    if (saida < 0)
        return 2;
    return saida == 0 ? 0 : 1;
}

bool CtrlDeleteTecla(const QEvent &evento)
{
    if (evento.type() != QEvent::KeyPress)
        return false;
    const auto &tecla = static_cast<const QKeyEvent &>(evento);
    return tecla.key() == Qt::Key_Delete && (tecla.modifiers() & Qt::ControlModifier);
}

QButtonGroup *RadioGrupo(QWidget &dono, const QString &prefixo)
{
    auto *g = new QButtonGroup(&dono);
    // Stops at the first missing number: with buttons 0, 1 and 3 the last one stays out of the
    // group.
    for (int i = 0;; ++i) {
        auto *botao = dono.findChild<QRadioButton *>(prefixo + QString::number(i));
        if (!botao)
            break;
        g->addButton(botao, i);
    }
    return g;
}

bool EnterPesquisaTratar(const QKeyEvent &tecla, const QWidget *foco, const QWidget *botaoPesquisar,
                         const std::function<void()> &pesquisar, const std::function<void()> &proximo)
{
    if (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter)
        return false;
    // Tested before the general button check, which would otherwise leave Enter on the search
    // button untreated.
    if (foco && foco == botaoPesquisar) {
        ActionGuard::run(pesquisar);
        return true;
    }
    if (qobject_cast<const QAbstractButton *>(foco) || qobject_cast<const QTextEdit *>(foco))
        return false;
    proximo();
    return true;
}
