/*
 * Plays the user on Qt widgets through key and mouse events, focus changes and emitted signals.
 * Some helpers act at once on a widget already open. Those that answer a window yet to come only
 * leave a handler waiting and return, so they must be called before the action that opens it. A
 * text they deliver arrives later through a reference, and the caller's string must live until
 * then.
 */
#include "tests/acceptance/Acoes.h"

#include "tests/client/documents/SessaoDesktop.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/JanelasTeste.h"

#include "client/search/PesquisaPadrao.h"
#include "client/reports/Relatorio.h"
#include "client/shell/Login.h"
#include "platform/report/ui/ReportPreview.h"
#include "ui_Login.h"
#include "ui_PesquisaPadrao.h"
#include "ui_Relatorio.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItemIterator>

const QString SenhaAgencia = QStringLiteral("horizonte2024");

void entrar(TfrmLogin &login, const QString &usuario, const QString &senha)
{
    // keyClicks adds to what the field holds, so a name already there would run into the typed
    // one.
    login.controles().txtUsuario->clear();
    QTest::keyClicks(login.controles().txtUsuario, usuario);
    login.controles().txtSenha->setText(senha);
    login.controles().btnOk->click();
}

void teclar(QWidget *campo, const QString &texto)
{
    for (const QChar letra : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(letra), Qt::NoModifier);
}

void digitar(QLineEdit *campo, const QString &texto)
{
    // Leaving a field writes it into the record only in the active window, as at the desk.
    QApplication::setActiveWindow(campo->window());
    // Focus is taken so that clearFocus has something to give up: losing it makes the line edit
    // emit editingFinished.
    campo->setFocus();
    campo->clear();
    teclar(campo, texto);
    campo->clearFocus();
}

void celulaDigitar(DataGrid &grade, const QString &campo, const QString &texto, int linha)
{
    if (QLineEdit *editor = celulaAbrir<QLineEdit>(grade, campo, linha)) {
        // With the old value selected, the first key replaces it. An empty texto sends no key, so
        // the old value stays.
        editor->selectAll();
        teclar(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

void escolher(QComboBox *caixa, const QString &entrada)
{
    const int indice = caixa->findText(entrada);
    QStringList itens;
    for (int i = 0; i < caixa->count(); ++i)
        itens << caixa->itemText(i);
    // A missing entry gives -1 and the test goes on after recording the failure; the entries
    // gathered above show what the box did offer.
    EXPECT_GE(indice, 0) << entrada.toStdString() << " não está na lista: " << itens.join(u'|').toStdString();
    caixa->setFocus();
    // Setting the index from code does not emit activated, so a handler that waits for the user's
    // pick would not run without the emit below.
    caixa->setCurrentIndex(indice);
    emit caixa->activated(indice); // what the box reports when the user picks
    caixa->clearFocus();
}

void celulaClicar(DataGrid &grade, const QString &campo, int linha)
{
    const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo(campo));
    grade.setFocus(); // an editor still open elsewhere closes first
    grade.setCurrentIndex(grade.model()->index(linha, 0)); // the row chosen first, as the user's eye goes
    // visualRect is in viewport coordinates: a cell scrolled out of view would put the click
    // outside the visible grid.
    grade.scrollTo(celula);
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
}

void celulaEscolher(DataGrid &grade, const QString &campo, const QString &entrada, int linha)
{
    if (QComboBox *caixa = celulaAbrir<QComboBox>(grade, campo, linha)) {
        escolher(caixa, entrada);
        QTest::keyClick(caixa, Qt::Key_Return);
    }
}

void credenciaisResponder()
{
    QuandoAparecer<TfrmLogin>([](TfrmLogin &prompt) { entrar(prompt, QStringLiteral("TORVANELL"), SenhaAgencia); });
}

void fechar(QWidget *janela, const QString &nome)
{
    // The picture comes before close, which hides the window and may delete it.
    capturaSalvar(*janela, QStringLiteral("ano-") + nome);
    janela->close();
}

void previaLer(QString &texto)
{
    // A timer looks for the preview every 20 ms, because the dialog does not exist yet when this
    // is called. It keeps looking until one shows.
    auto *vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, &texto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *previa = w->isVisible() && qobject_cast<QDialog *>(w)
                               ? w->findChild<report::ReportPreview *>(QStringLiteral("previa"), Qt::FindDirectChildrenOnly)
                               : nullptr;
            if (!previa)
                continue;
            // Stopped so that no further tick finds the same preview, and deleted later because
            // its own handler is still running.
            vigia->stop();
            vigia->deleteLater();
            // The reading waits for the next pass of the event loop; with w as context, the call
            // is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, w, [w, previa, &texto] {
                texto = PdfTexto(previa->report());
                w->close();
            });
            return;
        }
    });
    vigia->start(20);
}

void relatorioVisualizar(const QString &modelo, QString &texto)
{
    // modelo is copied because the handler runs after this call may have returned; texto stays a
    // reference to the caller's string.
    QuandoAparecer<TfrmRelatorio>([modelo, &texto](TfrmRelatorio &lista) {
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItemIterator it(lista.ui().tvwModelo); *it && !item; ++it)
            if ((*it)->text(0) == modelo)
                item = *it;
        EXPECT_NE(item, nullptr) << modelo.toStdString() << " não está na lista de relatórios";
        if (item) {
            lista.ui().tvwModelo->setCurrentItem(item);
            // The watcher is set before the click, so that it is already running if the click does
            // not return until the preview closes.
            previaLer(texto);
            QTest::mouseClick(lista.ui().btnVisualizar, Qt::LeftButton);
        }
        // Reached with or without the template, so a wrong name fails the test without leaving the
        // list open.
        QTest::mouseClick(lista.ui().btnSair, Qt::LeftButton);
    });
}

void arquivoEscolher(const QString &caminho)
{
    QuandoAparecer<QFileDialog>([caminho](QFileDialog &dialogo) {
        // The whole path typed into the file name box, as a user may.
        if (auto *nome = dialogo.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nome->setText(caminho);
        else
            ADD_FAILURE() << "a caixa do nome do arquivo não está no diálogo";
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialogo, "accept"); // the dialog's "Abrir" / "Salvar"
    });
}

void pesquisaEscolher(const QString &nome)
{
    QuandoAparecer<TfrmPesquisaPadrao>([nome](TfrmPesquisaPadrao &pesquisa) {
        digitar(pesquisa.ui().txtBusca, nome);
        QTest::mouseClick(pesquisa.ui().btnPesquisar, Qt::LeftButton);
        DataGrid &resultado = *pesquisa.ui().DbGridResultado;
        EXPECT_EQ(resultado.model()->rowCount(), 1) << nome.toStdString();
        // With no row to pick, the search is dismissed so that it does not stay open. With
        // several, the failure is recorded and the first row is still taken.
        if (resultado.model()->rowCount() == 0) {
            pesquisa.reject();
            return;
        }
        const QModelIndex linha = resultado.model()->index(0, 0);
        resultado.setCurrentIndex(linha);
        emit resultado.doubleClicked(linha);
    });
}

bool contemQuantia(const QString &texto, const QString &quantia)
{
    // The amount is escaped so that its thousands point matches only a point. Only a digit is
    // refused after it, so "900,00." at the end of a sentence still counts.
    const QRegularExpression inteira(QStringLiteral("(?<![\\d.,])") + QRegularExpression::escape(quantia) + QStringLiteral("(?![\\d])"));
    return texto.contains(inteira);
}
