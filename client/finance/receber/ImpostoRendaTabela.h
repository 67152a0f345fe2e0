#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmImpostoRenda;
}
class ClientDataSet;
class ModulosCliente;
class TSM;

// "Imposto de Renda": the yearly withholding tables (DMC.cdsImpostoRendaTabela) and their brackets
// (cdsImpostoRendaTabelaDet). A table and its brackets are saved in one server transaction; after
// that the withholding of the table's years is posted (TIR::Atualizar), each year all or nothing.
// The system's own tables (ids 1 to 6) are never deleted.
class TfrmImpostoRenda : public QWidget {
    Q_OBJECT
public:
    TfrmImpostoRenda(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmImpostoRenda() override;

    Ui::TfrmImpostoRenda &ui() const { return *m_ui; }
    TUtils UtilsImpostoRenda;
    TException Exception;

    void Novo();
    void Gravar();
    void Excluir();
    void Imprimir();
    void IncluirBase();
    void ExcluirBase();
    void Mover(bool proximo);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void faixasAbrir();
    void impostoLancar();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImpostoRenda> m_ui;
    ClientDataSet &m_tabelas;
    ClientDataSet &m_faixas;
    bool m_primeiroShow = true;
};
