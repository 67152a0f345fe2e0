#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/finance/ContaReceberPagar.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAtualizarRecebimento;
}
class ClientDataSet;
class ModulosCliente;
class TSM;

// "Atualizar recebimentos": on its first paint, after a question, the late charges of every overdue
// rent, financing and down-payment instalment up to yesterday (EncargosAtraso), then the
// readjustment of custom sale plans (ReajustePlanoVenda) and the withholding tax of the year
// (TImpostoRenda::Atualizar). While a readjustment or the tax runs, "Sair" is disabled and the
// window does not close; during the tax the main window's tool bar and the agenda are disabled.
class TfrmAtualizarRecebimento : public QWidget, public ContaReceberPagarVisao {
    Q_OBJECT
public:
    TfrmAtualizarRecebimento(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmAtualizarRecebimento() override;

    Ui::TfrmAtualizarRecebimento &ui() const { return *m_ui; }

    TUtils UtilsContaReceber;
    TException Exception;
    TContaReceberPagar ContaReceberPagar;

    // The run of the first paint.
    void Atualizar();
    void AtualizarImpostoRenda(const QDateTime &Data);
    void AbrirEditor();

    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void ativar();
    void ocupado(bool sim);
    void totalLinha();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmAtualizarRecebimento> m_ui;
    ClientDataSet &m_vencidos;
    bool m_primeiraPintura = true;
};
