#pragma once

#include "client/agenda/AgendaRegras.h"
#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <memory>

class ClientDataSet;
class DataGrid;
class ModulosCliente;
class QCheckBox;
class QLabel;
class TSM;

namespace Ui {
class TfrmAgenda;
}

// "Agenda": what falls due for the user, one page each: receivables and payables due up to today,
// rental and sale contracts to readjust and rentals ending in the next 15 days. Pages whose screens
// the user may not consult are removed; each page reloads when shown. A double click opens the
// record on its own screen, "Imprimir" the report runner of the page's screen. The page shown last
// and whether the agenda shows at start live in the user's settings.
class TfrmAgenda : public QWidget {
    Q_OBJECT
public:
    using Pagina = AgendaRegras::Pagina;

    TfrmAgenda(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmAgenda() override;

    Ui::TfrmAgenda &ui() const { return *m_ui; }

    TUtils UtilsContaReceber;
    TUtils UtilsContaPagar;
    TUtils UtilsAgendaReajusteLocacao;
    TUtils UtilsAgendaReajusteVenda;
    TUtils UtilsAgendaLiquidar;
    TException Exception;

    // The pages left, in order.
    QList<Pagina> paginas() const;
    Pagina paginaAtual() const;
    ClientDataSet &lista(Pagina pagina) const;
    DataGrid &grade(Pagina pagina) const;

    // The double click on a page's grid.
    void gradeDblClick(Pagina pagina);
    void btnImprimirClick();
    void ckbAgendaExibirClick(bool marcado);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Controles {
        QWidget *pagina = nullptr;
        DataGrid *grade = nullptr;
        QCheckBox *exibir = nullptr;
        QLabel *total = nullptr;
    };
    void FormShow();
    void paginaMostrar(int indice);
    void exibirAgendaSincronizar();
    void exibirAgendaGravar(bool marcado);
    void usuarioConfiguracoesGravar(const QString &chave, const QString &valor);
    void contratoAbrir(Pagina pagina);
    void totalMostrar(Pagina pagina);
    void larguras(Pagina pagina);
    TUtils &utils(Pagina pagina);
    QString configuracoes() const;
    bool acao(const std::function<void()> &trabalho);

    std::unique_ptr<Ui::TfrmAgenda> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QMap<Pagina, Controles> m_controles; // of the pages left
    QList<Pagina> m_paginas;
    bool m_mostrado = false;
    int m_variaveis = 0;
};
