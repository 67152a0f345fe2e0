#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QWidget>
#include <functional>
#include <memory>

class ClientDataSet;
class DataBinder;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmIndiceReajuste;
}

// "Índices de Reajustes": the price indices and their monthly rates, a year a row (newest first).
// The year buttons write at once; "Gravar" writes the index and its years together. Indices 1 and 2
// are the system's own and are never deleted; an index a contract, a sale, a plan or the settings
// use is refused by the server, naming the screen that uses it.
class TfrmIndiceReajuste : public QWidget {
    Q_OBJECT
public:
    TfrmIndiceReajuste(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmIndiceReajuste() override;

    Ui::TfrmIndiceReajuste &ui() const { return *m_ui; }
    ClientDataSet &indices() const;
    ClientDataSet &anos() const;

    TUtils Utils;
    TException Exception;

    void Novo();
    void Gravar();
    void Excluir();
    // The next (or previous) index with its years.
    void Navegar(bool proximo);
    // The year before the oldest (after the newest); this year's neighbour when there is none.
    void AnoIncluir(bool anterior);
    void Imprimir();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void anosAbrir();
    void lookupsReabrir();
    // "Gravar" first when something is pending and the user may leave.
    void pendentesGravar();

    std::unique_ptr<Ui::TfrmIndiceReajuste> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    DataBinder *m_binder = nullptr;
};
