/*
 * Loads a stored sale into the shared context: the sale first, then the property it names, then
 * the tables that hang on either. Commission and payment figures are recomputed once their rows
 * are open. When the sale does not exist, Carregar returns false and leaves the sale and its
 * related tables closed.
 */
#include "client/sales/financiamento/VendaCarregamento.h"

#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/ComissoesVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"

bool VendaCarregamento::ParcelaQuitada(qint32 vendaId)
{
    // The server answers whether no instalment of the documents is settled.
    const QString chave = QStringLiteral("venda_id");
    // The && stops at the first false answer, so one settled instalment among the receivables is
    // enough for true and the payables are not asked.
    return !(m_sm.ContaReceberPagar().VerificarParcelasQuitadas(QStringLiteral("contarecebers"), chave, vendaId)
             && m_sm.ContaReceberPagar().VerificarParcelasQuitadas(QStringLiteral("contapagars"), chave, vendaId));
}

void VendaCarregamento::ContasAbrir()
{
    m_c.Reabrir(*m_c.contas, QStringLiteral("VENDA_ID"), m_c.Venda().value(QStringLiteral("ID")));
}

bool VendaCarregamento::Carregar(qint32 vendaId)
{
    for (ClientDataSet *ds : {m_c.proprietarios, m_c.avalistas, m_c.compradores, m_c.comissoes, m_c.parcelamentos, m_c.contas})
        ds->close();
    // Drops the state of any transfer in progress, so that it does not carry over to the sale
    // being loaded.
    m_c.Transferencia.reset();
    m_c.Reabrir(m_c.Venda(), QStringLiteral("ID"), vendaId);
    if (m_c.Venda().isEmpty()) {
        m_c.Venda().close();
        return false;
    }
    // Only the sale knows its property, so it has to be open before the property and the owners.
    const QVariant imovelId = m_c.Venda().value(QStringLiteral("IMOVEL_ID"));
    ClientDataSet &imovel = *m_c.imovel;
    imovel.close();
    ParametroDefinir(imovel, QStringLiteral("IMOVEL_ID"), imovelId);
    ParametroDefinir(imovel, QStringLiteral("CODIGO"), QVariant(QMetaType::fromType<qint32>()));
    ParametroDefinir(imovel, QStringLiteral("COLABORADORTIPO"), QVariant());
    imovel.open();
    m_c.ExisteParcelasQuitadas = ParcelaQuitada(vendaId);
    m_c.Reabrir(*m_c.proprietarios, QStringLiteral("IMOVEL_ID"), imovelId);
    ContasAbrir();
    m_c.Reabrir(*m_c.compradores, QStringLiteral("VENDA_ID"), vendaId);
    m_c.Reabrir(*m_c.avalistas, QStringLiteral("VENDA_ID"), vendaId);
    m_c.Reabrir(*m_c.comissoes, QStringLiteral("VENDA_ID"), vendaId);
    // Needs the commission rows opened just above.
    m_comissoes.CalcularComissaoTotal();
    if (m_pagamento.Modo() == ModosVenda::Personalizada) {
        m_c.Reabrir(m_c.Parcelamentos(), QStringLiteral("VENDA_ID"), vendaId);
        // Without stored tables the payment is not computed, and the sale keeps its stored
        // figures.
        if (!m_c.Parcelamentos().isEmpty())
            m_pagamento.Calcular();
    }
    // What the opening computed is shown, not a change of the user's: leaving unchanged asks nothing.
    if (m_c.Venda().state() != ClientDataSet::State::Browse)
        m_c.Venda().post();
    return true;
}
