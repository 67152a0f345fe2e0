// Step 4 of the sale wizard: the financing mode with its layout, the down payment and the fees.
#include "client/sales/VendaImovel.h"

#include "client/sales/VendaPainelTabelas.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_VendaImovel.h"
#include "ui_VendaTabelas.h"

// Each handler first drops a transfer's fixed instalment and then runs its rule; the
// administration fee is the exception and only recalculates.
void TfrmVendaImovel::ligarFinanciamento()
{
    // A mode the user picks prices the financing anew; the wizard applying a mode itself does not.
    connect(m_ui->ckbModoFinanciamento, &QComboBox::activated, this, [this] {
        // The release comes before the rule, so the new pricing does not start from the instalment
        // brought over from the old contract.
        parcelaTransferidaLiberar();
        ModoFinanciamentoEscolher();
    });
    connect(m_ui->cbModoRepasseVenda, &QComboBox::activated, this, [this] {
        parcelaTransferidaLiberar();
        ModoRepasseEscolher();
    });
    aoSair(m_ui->txtEntradaValor, [this] {
        parcelaTransferidaLiberar();
        m_pagamento.EntradaSair();
    });
    for (QLineEdit *campo : {static_cast<QLineEdit *>(m_ui->txtEntradaParcelado), static_cast<QLineEdit *>(m_ui->txtTaxaJuros),
                             static_cast<QLineEdit *>(m_ui->txtFinanciado)})
        aoSair(campo, [this] {
            parcelaTransferidaLiberar();
            m_pagamento.Calcular();
        });
    aoSair(m_ui->txtTaxaAdministracao, [this] { m_pagamento.Calcular(); });
}

// Resets ParcelaValor to a default Currency and keeps the rest of the transfer, so the sale still
// counts as one. Without a transfer nothing happens.
void TfrmVendaImovel::parcelaTransferidaLiberar()
{
    if (m_contexto.Transferencia)
        m_contexto.Transferencia->ParcelaValor = Currency();
}

void TfrmVendaImovel::ModoFinanciamentoEscolher()
{
    // A table being edited is given up first.
    if (m_tabelasPainel->ui().pnEditarParcelamento->isVisible())
        ActionGuard::run([this] { m_tabelasPainel->Cancelar(); });
    ActionGuard::run([this] {
        // The binder sends the choice into the record before the rule runs; the other way round
        // the rule would work on the mode held before.
        m_binder->enviar(m_ui->ckbModoFinanciamento);
        m_pagamento.ModoEscolher(m_ui->ckbModoFinanciamento->currentIndex());
    });
    disposicaoAplicar(m_pagamento.ModoDisposicao());
    atualizar();
}

void TfrmVendaImovel::ModoRepasseEscolher()
{
    ActionGuard::run([this] {
        m_binder->enviar(m_ui->cbModoRepasseVenda);
        // The rule takes no argument, so the payout mode has to be in the record already. Its
        // change can alter which controls apply, hence the layout pass below even though the
        // financing mode was not touched.
        m_pagamento.ModoRepasseEscolher();
    });
    disposicaoAplicar(m_pagamento.ModoDisposicao());
    atualizar();
}

// The layout depends on the payout mode as well as on the financing mode. With Administrada and
// Padrao, padrao is true and personalizado false: index, down payment, financing and penalty boxes
// appear and the custom tables stay hidden. With a payout mode outside the two accepted, both
// flags are false and lblFinanciamentoParcelamento takes their place.
void TfrmVendaImovel::disposicaoAplicar(CalculoPagamento::Disposicao disposicao)
{
    // The tables panel sits on whichever page is shown, so on the instalment plan this layout
    // could hide it there.
    if (PaginaAtual() == Parcelamento)
        return;
    // While the sale dataset is closed the payout mode is not asked for; RepasseEscolher stands in
    // and leaves the financing controls hidden.
    const int repasse = m_contexto.venda->isActive() ? m_pagamento.ModoRepasse() : ModosVenda::RepasseEscolher;
    // Only the agency's own property and an administered sale finance the balance.
    const bool painel = repasse == ModosVenda::ImovelProprio || repasse == ModosVenda::Administrada;
    const bool padrao = painel && disposicao == CalculoPagamento::Disposicao::Padrao;
    const bool personalizado = painel && disposicao == CalculoPagamento::Disposicao::Personalizado;
    m_ui->lblModoFinanciamento->setVisible(painel);
    m_ui->ckbModoFinanciamento->setVisible(painel);
    m_ui->lblFinanciamentoParcelamento->setVisible(!padrao && !personalizado);
    m_ui->pnlIndice->setVisible(padrao || personalizado);
    m_ui->lblReajusteApos->setVisible(padrao);
    m_ui->txtReajusteApos->setVisible(padrao);
    m_ui->lblPriceApos->setVisible(personalizado);
    m_ui->txtPriceApos->setVisible(personalizado);
    m_ui->gbEntrada->setVisible(padrao || personalizado);
    m_ui->gbFinanciamento->setVisible(padrao);
    m_ui->gbMultas->setVisible(padrao || personalizado);
    m_tabelasPainel->setVisible(personalizado);
    // The fee needs both the standard layout and the consent of the rule, which is not asked in
    // the other layouts.
    const bool taxa = padrao && m_pagamento.TaxaVendaFinanciamentoExibir();
    m_ui->lblTaxaAdministracao->setVisible(taxa);
    m_ui->txtTaxaAdministracao->setVisible(taxa);
}
