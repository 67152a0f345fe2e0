#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/rentals/eventos/EventoLocacaoRegras.h"

#include <QWidget>
#include <functional>
#include <memory>

class ClientDataSet;
class DataBinder;
class ModulosCliente;
class QTimer;
class TSM;

namespace Ui {
class TfrmEventoLocacao;
}

// "Eventos de Locação": the rental event types the postings use. Types 1 to 100 are the system's
// own: their name, modes and options stay, and they are never deleted. A type with lines in
// receivables or payables keeps its modes and its administered flag (a warning says why). Saving
// copies the type's department and chart-of-accounts entry to every document already posted with
// it. "Alterar valor em lote" re-prices every open line of the type, on both sides, in one server
// transaction.
class TfrmEventoLocacao : public QWidget {
    Q_OBJECT
public:
    TfrmEventoLocacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmEventoLocacao() override;

    Ui::TfrmEventoLocacao &ui() const { return *m_ui; }
    ClientDataSet &eventos() const;

    TUtils Utils;
    TException Exception;

    void Novo();
    void Gravar();
    void Excluir();
    void Navegar(bool proximo);
    void PesquisaAlternar();
    void Pesquisar();
    void PesquisaEscolher();
    void Imprimir();
    // The type's parts open to change, from its id and whether it is in use (asked once per record).
    void TravasAplicar();
    void AdministradoAlterado();

    // The batch change: the panel from the server's answer; the amount and the percentage kept in
    // step as either is left; "OK" sends the factor.
    void LoteIniciar();
    void LoteNovoValorSaida();
    void LotePorcentagemSaida();
    void LoteConfirmar();
    void LoteFechar();
    EventoLocacaoRegras::LoteSituacao lote() const { return m_lote; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void pendentesGravar();
    void adicionarEventoReabrir(const QVariant &id);
    bool emUso();

    std::unique_ptr<Ui::TfrmEventoLocacao> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    DataBinder *m_binder = nullptr;
    QTimer *m_aviso = nullptr;
    EventoLocacaoRegras::LoteSituacao m_lote;
    // The in-use answer of one record, not asked again while the user stays on it.
    QVariant m_emUsoId;
    bool m_emUso = false;
};
