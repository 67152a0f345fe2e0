#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/finance/contas/ExtratoConta.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmLancamentoBancario;
}
class ClientDataSet;
class ModulosCliente;
class TSM;

// "Lançamentos": the statement of the account current in cdsCtaCorrente from a date, newest or
// oldest first with the balance before each entry, and new entries: money in, money out and
// transfers to another active account, which book the counter-entry there.
class TfrmLancamentoBancario : public QDialog {
    Q_OBJECT
public:
    TfrmLancamentoBancario(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmLancamentoBancario() override;

    Ui::TfrmLancamentoBancario &ui() const { return *m_ui; }
    const ExtratoConta &Extrato() const { return m_extrato; }
    TUtils Utils;
    TCadastro Cadastro;

    // The statement of the account from DataInicial on (SaldoAnterior has no effect: kept for callers).
    void AtualizarSaldoDescrescente(const QDate &DataInicial, bool SaldoAnterior = true);
    void AtualizarSaldoAscendente(const QDate &DataInicial, bool SaldoAnterior = true);
    void Recarregar();

    void Novo();
    void OperacaoEscolhida();
    void TipoAplicar();
    void TransferenciaConfirmar();
    void Confirmar();
    void Cancelar();
    void Anotacoes();
    void Imprimir();

private:
    bool acao(const std::function<void()> &trabalho);
    void carregar(const QDate &data, ExtratoConta::Ordem ordem);
    void saldoMostrar(Currency saldo);
    void novoMostrar(bool mostrar);
    LancamentoRegras::Tipo tipo() const;
    ClientDataSet &conta();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmLancamentoBancario> m_ui;
    ClientDataSet &m_lancamentos;
    ExtratoConta m_extrato;
};
