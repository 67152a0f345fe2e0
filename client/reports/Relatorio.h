#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/reports/ModuloRelatorio.h"

#include <QDialog>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class QMenu;
class QTreeWidgetItem;
class TSM;

namespace Ui {
class TfrmRelatorio;
}

// "Impressão de relatórios": the template tree of one screen with its library operations in the
// context menu, the panel naming a new template, and the run of a template with the record list
// the calling screen offers and the variables of the screen and the user.
// Callers check their screen's "Relatório" right, set RelatorioTela, optionally offer records
// (PreencheFiltroRegistro) and show the form modally.
class TfrmRelatorio : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString RelatorioTela READ relatorioTela WRITE setRelatorioTela)
    // The record list a screen opening the runner by name offers (see PreencheFiltroRegistro).
    Q_PROPERTY(QStringList FiltroRegistro READ filtroRegistro WRITE setFiltroRegistro)
    // The template (by its file name) the window opens on, such as a panel's report link names.
    Q_PROPERTY(QString RelatorioModelo MEMBER m_modelo)
public:
    TfrmRelatorio(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmRelatorio() override;

    TRelatorio Relatorio;
    TUtils UtilsRelatorio;
    TException Excecao;

    QString relatorioTela() const { return Relatorio.RelatorioTela; }
    void setRelatorioTela(const QString &tela);
    QStringList filtroRegistro() const { return Relatorio.FiltroRegistro.value_or(QStringList()); }
    void setFiltroRegistro(const QStringList &registros) { Relatorio.FiltroRegistro = registros; }
    void PreencheFiltroRegistro(const ClientDataSet &dataSet, const QString &prefixo, bool todos, const QStringList &campos,
                                const QString &chave);
    // The records the main window's report actions offer: the screen's register, all its rows.
    void FiltroPredefinidoAplicar();

    Ui::TfrmRelatorio &ui() const { return *m_ui; }
    QMenu &PopupMenu() const { return *m_menu; }
    // Enables the menu's items for the selected row.
    void PopupMenuPopup();
    void RelatorioAbrir();
    // The tree item of a row; nullptr when the tree does not show it.
    QTreeWidgetItem *item(int id) const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void arvoreMontar();
    void painelMostrar();
    void linhaEscolhida();
    void duploClique(QTreeWidgetItem *item);

    std::unique_ptr<Ui::TfrmRelatorio> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QMenu *m_menu = nullptr;
    QString m_modelo;
    bool m_mostrado = false;
    bool m_montando = false;
};
