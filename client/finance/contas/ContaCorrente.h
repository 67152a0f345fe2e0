#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/finance/contas/ContaCorrenteCadastro.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmContaCorrente;
}
class ClientDataSet;
class DataBinder;
class ModulosCliente;
class TSM;

// "Contas": the agency's bank and cash accounts one at a time. An account with a password shows its
// number, agency and opening date to everybody and the rest only after the password is typed.
class TfrmContaCorrente : public QWidget {
    Q_OBJECT
public:
    TfrmContaCorrente(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmContaCorrente() override;

    Ui::TfrmContaCorrente &ui() const { return *m_ui; }
    TUtils UtilsContas, UtilsBancos, UtilsMoeda;
    TCadastro Cadastro;

    // Locked account: the password panel in place of the account's; otherwise the account's.
    void SenhaConta();
    bool Bloqueada() const { return m_bloqueada; }
    void SenhaOk();
    // Clears the password of the account opened with it, after the question.
    void SenhaRemover();
    void ProximoAnterior(bool proximo);
    // The account of that id, as the relationship window asks for it.
    void ContaLocalizar(qint32 id);
    void Novo();
    void Gravar();
    void Excluir();
    // The statement from today - 3 days, modal.
    void Lancamentos();
    void Anotacoes();
    void BancoAbrir();
    void MoedaAbrir();
    void Imprimir();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void mostrar();
    void abertura(bool editavel);
    ClientDataSet &contas();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmContaCorrente> m_ui;
    std::unique_ptr<DataBinder> m_binder;
    ContaCorrenteCadastro m_cadastro;
    bool m_nova = false;
    bool m_bloqueada = false;
    // The password the shown account was opened with, while it is shown.
    QString m_senhaAberta;
    bool m_primeiroShow = true;
};
