#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/shell/Permissoes.h"

#include <QHash>
#include <QWidget>
#include <functional>

class ClientDataSet;
class DataBinder;
class ModulosCliente;
class PessoaCabecalho;
class PessoaDadosGerais;
class PessoaEndereco;
class QTabWidget;
class TSM;
struct PessoaDefinicao;

// The common shape of the five person registers (owners, tenants and buyers, guarantors, brokers,
// other contacts): the head with its buttons, the name box between the arrows and the person kind,
// the pages laid out by each form, the permission gate, the error translator and the record
// controller over the register's data set of TDMC. What the registers do differently comes from
// their definition (PessoaDefinicao) and from the hooks each form overrides.
//
// Other forms reach an open register by name: "<class>.CadastroExibir"(id) shows that person (the
// way the property, reservation, rental and sale forms open a register at a person), and
// "<class>.PesquisaPadraoEscolhido"(id) finishes a pick of the person search.
class RegistroPessoa : public QWidget {
    Q_OBJECT
public:
    RegistroPessoa(TSM &sm, ModulosCliente &modulos, const PessoaDefinicao &definicao, QWidget *parent = nullptr);
    ~RegistroPessoa() override;

    TUtils Utils;
    TException Exception;
    TCadastro Cadastro;

    ClientDataSet &dados() const { return m_dados; }
    const PessoaDefinicao &definicao() const { return m_def; }
    PessoaCabecalho &cabecalho() const { return *m_cabecalho; }
    QTabWidget *paginas() const { return m_paginas; }
    DataBinder *binder() const { return m_binder; }

    // The buttons and the labels that act, as the user runs them.
    void Novo();
    void Gravar();
    void Excluir();
    void Anterior() { Mover(false); }
    void Proximo() { Mover(true); }
    void PessoaJuridicaSair();
    void DocumentoSair();
    void CepBuscar(bool forcar);
    void EmailRedigir();
    void Anotacoes();
    void Pesquisar();
    void Imprimir();
    void ContratosImprimir();
    // The user comes back to the window.
    void Ativar();
    // Shows the person: the opening at a person other forms ask for.
    void CadastroExibir(qint32 id);
    // The person search left the data set on its pick.
    void PesquisaPadraoEscolhido(qint32 id);

    // Asks an administrator's authorisation in the login dialog for that purpose; true when given.
    // By default the main window's prompt.
    std::function<bool(ClientDataSet &dataSet, const QString &finalidade)> Autorizar;

protected:
    // After setupUi: finds the parts by name and connects them.
    void ligar();

    // The register's own ways, where its definition does not say enough.
    virtual void abrirDados();          // showing the window: the data set opened
    virtual void prepararControles() {} // before the binder: controls the register fills itself
    // The data sets of the form's other grids and panels (their controls' "dataset" names them).
    virtual QHash<QString, ClientDataSet *> outrosDataSets() { return {}; }
    virtual void reabrir();             // coming back to the window: the data set read again
    virtual void depoisNovo() {}        // "Novo" has inserted the row
    virtual void antesNormalizar() {}   // "Gravar", before the normalisation
    virtual std::function<void()> passoGravar() { return {}; } // runs in the save's transaction, after the row
    virtual void depoisGravar() {}      // the save committed
    virtual void antesExcluir() {}      // "Excluir", before the deletion is asked for
    virtual void depoisExcluir() {}     // "Excluir" ended (deleted, or declined)
    virtual void antesMover() {}        // an arrow, before moving
    virtual void depoisMover() {}       // an arrow, after moving
    virtual bool localizar(qint32 id);  // the data set on the person; false when not there
    virtual void depoisExibir() {}      // the person is shown (after a move, a pick, an opening)
    virtual bool pendente();            // closing: changes to offer for saving
    virtual void depoisFechar() {}      // the window closes
    virtual void depoisAtivar() {}      // the window came back
    virtual bool pesquisaConsultaPermissao() { return true; }
    virtual bool moverConsultaPermissao() { return true; }

    // Runs a user action with this form's translator in use; false when it ended early.
    bool acao(const std::function<void()> &trabalho);
    // Writes the widgets into the row and takes the focus off them.
    void focoLimpar();
    // Applies a data set of the form other than the register's own, its errors translated for it;
    // a refused change ends the action (the change stays pending).
    void aplicarAlteracoes(ClientDataSet &dataSet);
    qint32 idAtual() const;
    void nomeMostrar();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    const PessoaDefinicao &m_def;
    ClientDataSet &m_dados;
    PermissoesUsuario m_permissoes;

private:
    void Mover(bool proximo);
    void pendenteRepor(bool novo);
    void pessoaTipoAplicar();
    void camposAusentesOcultar();
    void codigoDigitavelAplicar();
    void cidadeEscolhida(int indice);
    void municipiosPreencher();
    void primeiroShow();

    // Children of the form: they live as long as it does.
    PessoaCabecalho *m_cabecalho = nullptr;
    PessoaDadosGerais *m_dadosGerais = nullptr;
    PessoaEndereco *m_endereco = nullptr;
    QTabWidget *m_paginas = nullptr;
    DataBinder *m_binder = nullptr;
    bool m_mostrado = false;
};
