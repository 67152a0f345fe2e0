#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/ComissoesVenda.h"
#include "client/sales/financiamento/TabelasPersonalizadas.h"
#include "client/sales/financiamento/VendaAbertura.h"
#include "client/sales/financiamento/VendaCarregamento.h"
#include "client/sales/financiamento/VendaContexto.h"

#include <QWidget>
#include <memory>

class DataBinder;
class ModulosCliente;
class QLineEdit;
class TSM;
class VendaContasRepasse;
class VendaPainelTabelas;

namespace Ui {
class TfrmVendaImovel;
}

// "Venda de Imóvel": the wizard in which a sale contract is made. Step 1 ties the property (by its
// code or the property search) to its owners, their payout accounts and the buyers; step 2 the
// dates, values and guarantors; step 3 the agency's fee, the payout mode and the collaborators'
// commissions; step 4 the financing (built-in modes or custom tables), or the instalment plan of a
// sale that only earns a commission. "Concluir" stores it all and posts its documents in one server
// transaction (VendaGravacao); the rules are the plain classes of client/sales/financiamento. The
// same window edits a stored sale for the sale administration. While open it offers
// "TfrmVendaImovel.AbreImovel" (the property row now in cdsVendaImovel), ".AbrirVenda" (sale id),
// ".VendaTransferir", ".ContaBancariaExibir" and ".PesquisaPadraoEscolhido".
class TfrmVendaImovel : public QWidget {
    Q_OBJECT
public:
    TfrmVendaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmVendaImovel() override;

    enum Pagina { Principal, Condicoes, Taxas, Financiamento, Parcelamento };
    // The id of the sale last stored here, handed to the sale administration.
    static inline qint32 VendaGravadaId = 0;

    Ui::TfrmVendaImovel &ui() const { return *m_ui; }
    VendaContexto &Contexto() { return m_contexto; }
    VendaPainelTabelas &Tabelas() const { return *m_tabelasPainel; }
    VendaContasRepasse &Contas() const { return *m_contas; }
    DataBinder &Binder() const { return *m_binder; }

    // A new sale of the property row now in cdsVendaImovel (refused for a property that cannot be sold).
    void AbreImovel();
    // Leaving the code field: the property of that code, or "Imóvel não encontrado!".
    void CodigoImovelSair();
    void btnImovelClick();
    // A stored sale opened to be changed; locked when an instalment of it is settled.
    void AbrirVenda(qint32 vendaId);
    // The transfer of another contract this sale continues (until the wizard closes). With the old
    // contract's id the new sale of its property is started on the old terms.
    void VendaTransferir(const VendaTransferencia &transferencia);
    void BloquearControles(bool bloquear);

    Pagina PaginaAtual() const;
    void PaginaMostrar(Pagina pagina);
    void btnAvancarClick();
    void btnVoltarClick();

    void CompradorInserir();
    void CompradorApagar(bool todos);
    void AvalistaInserir();
    void AvalistaApagar(bool todos);

    // Step 3: the agency's fee and the collaborators' commission panel.
    void ComissaoIncluir();
    void ComissaoAlterar();
    void ComissaoConfirmar();
    void ComissaoCancelar();
    // Step 4: a financing mode or payout mode chosen, the down payment left.
    void ModoFinanciamentoEscolher();
    void ModoRepasseEscolher();

    // "Concluir": true when the sale was stored (the window then hands it on and closes).
    bool btnConcluirClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter moves to the next field, on every page but the instalment plan's.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ligarCampos();
    void ligarComissoes();
    void ligarFinanciamento();
    void ligarOperacoes();
    // Runs a rule on leaving an edit: the typed value into its record first, the screen again after.
    void aoSair(QLineEdit *campo, std::function<void()> regra);
    // A new sale of the property row read (a transfer's may be sold already), its buyers emptied.
    void vendaComecar(bool transferencia);
    // The property's code, the tables and the screen after a property was opened.
    void imovelMostrar();
    // The financing changed on the screen: a transfer's instalment in force no longer holds.
    void parcelaTransferidaLiberar();
    void atualizar();
    void editadoEnviar();
    void disposicaoAplicar(CalculoPagamento::Disposicao disposicao);
    void compartilhadosColocar(Pagina pagina);
    void titulosAtualizar();
    void pessoaPesquisar(const QString &tela, ClientDataSet &dataSet);
    void pessoaApagar(ClientDataSet &dataSet, bool todos, bool obrigatorio);
    void comissaoPainelMostrar(bool mostrar);
    void gravadaEntregar();
    void fechar();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmVendaImovel> m_ui;
    VendaContexto m_contexto;
    CalculoPagamento m_pagamento{m_contexto};
    TabelasPersonalizadas m_tabelas{m_contexto, m_pagamento};
    ComissoesVenda m_comissoes{m_contexto, m_pagamento, m_tabelas};
    VendaAbertura m_abertura{m_contexto, m_comissoes};
    VendaCarregamento m_carregamento;
    TUtils m_utils;
    TException m_excecao;
    VendaPainelTabelas *m_tabelasPainel = nullptr; // a child widget, on the page shown
    std::unique_ptr<VendaContasRepasse> m_contas;
    std::unique_ptr<DataBinder> m_binder;
    bool m_gravada = false;
};
