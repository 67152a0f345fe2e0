#pragma once

// A staff member's hands on the client's windows: typing, picking, grid cells, the search dialog, file
// dialogs, report previews. Each helper acts as the user would (key presses, clicks, the signals a
// pick sends) so the forms' own handlers run.
#include "client/shell/Principal.h"
#include "tests/client/shell/ClienteTeste.h" // AposPrimeiraPintura
#include "platform/ui/DataGrid.h"
#include "platform/ui/MdiWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class TfrmLogin;

// The first user's password once the first start changed it.
extern const QString SenhaAgencia;

void entrar(TfrmLogin &login, const QString &usuario, const QString &senha);

// Key presses carrying each character, accented ones included (QTest's key names stop at ASCII).
void teclar(QWidget *campo, const QString &texto);

// A field typed and left, as at the keyboard: leaving a field writes it into the record only in the
// active window.
void digitar(QLineEdit *campo, const QString &texto);

// Picks the entry a user reads in a drop-down box.
void escolher(QComboBox *caixa, const QString &entrada);

// The editor a grid's cell opens for the user (a line or a drop-down list), or a failure. The row
// is the current one unless given.
template <class Editor>
Editor *celulaAbrir(DataGrid &grade, const QString &campo, int linha)
{
    const QModelIndex celula = grade.model()->index(linha < 0 ? grade.currentIndex().row() : linha, grade.colunaDoCampo(campo));
    grade.setFocus();
    grade.setCurrentIndex(celula);
    grade.edit(celula);
    Editor *editor = nullptr;
    for (Editor *aberto : grade.viewport()->findChildren<Editor *>())
        if (aberto->isVisible())
            editor = aberto;
    if (!editor)
        ADD_FAILURE() << campo.toStdString() << ": a célula não abriu para edição";
    return editor;
}

// Types into a grid's cell as a user does: the cell's editor opened, the text typed, Enter.
void celulaDigitar(DataGrid &grade, const QString &campo, const QString &texto, int linha = -1);
// A click on a grid's cell, where the user points.
void celulaClicar(DataGrid &grade, const QString &campo, int linha);
// Picks an entry in the drop-down a grid's cell opens for editing.
void celulaEscolher(DataGrid &grade, const QString &campo, const QString &entrada, int linha);

// Answers the administrator's credentials the next time they are asked.
void credenciaisResponder();

// An administrator's form from the main menu: the credentials asked first, then the child window.
template <class Formulario>
Formulario *administrativoAbrir(TfrmPrincipal &principal, const char *acao, const char *classe)
{
    credenciaisResponder();
    principal.acao(QString::fromLatin1(acao))->trigger();
    QMdiSubWindow *janela = MdiWindows::find(principal.area(), QString::fromLatin1(classe));
    return janela ? qobject_cast<Formulario *>(janela->widget()) : nullptr;
}

// A staff member's form from the main menu.
template <class Formulario>
Formulario *janelaAbrir(TfrmPrincipal &principal, const char *acao, const char *classe)
{
    principal.acao(QString::fromLatin1(acao))->trigger();
    QMdiSubWindow *janela = MdiWindows::find(principal.area(), QString::fromLatin1(classe));
    auto *formulario = janela ? qobject_cast<Formulario *>(janela->widget()) : nullptr;
    if (!formulario)
        ADD_FAILURE() << classe << " não abriu";
    QApplication::setActiveWindow(&principal);
    return formulario;
}

// A window closed when its work is done; under a display with TAVREL_CAPTURAS set, its picture with
// the year's data is kept first (build/acceptance: make acceptance-screenshots).
void fechar(QWidget *janela, const QString &nome);

// The preview a report opens: its pages' text read as pdftotext reads their PDF, then closed.
void previaLer(QString &texto);
// The report list a window's "Imprimir" opens: the template picked by its name, "Visualizar", the
// preview read, "Sair".
void relatorioVisualizar(const QString &modelo, QString &texto);
// The file dialog a button opens, answered with the file's place.
void arquivoEscolher(const QString &caminho);
// Whether a printed text holds the amount written whole: "900,00" is not found in "1.900,00" nor in
// "900,001".
bool contemQuantia(const QString &texto, const QString &quantia);
// The person search a button opens: the name typed, "Pesquisar", the one row found double clicked.
void pesquisaEscolher(const QString &nome);
