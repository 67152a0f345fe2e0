// The instalment page both contract administrations share.
#include "client/contracts/AdministracaoContratos.h"

#include "client/contracts/RepasseEscolha.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/ParcelaQuitacao.h"
#include "client/shell/ModulosCliente.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"

#include <QScopeGuard>

namespace {

// The instalment's key the printing routines look the document up by.
const QString ParcelaChave = QStringLiteral("CONTARECEBER_PARCELA_ID");

} // namespace

// The key comes from the list's current row, so the list has to stand on the wanted contract
// first.
void AdministracaoContratos::parcelasAbrir()
{
    ClientDataSet &p = parcelas();
    p.close();
    p.setParam(m_definicao.chave, contratos().value(m_definicao.chave));
    p.open();
    // With every instalment settled no row has OK at Nao, the locate fails and the first row is
    // taken.
    if (!p.locate(QStringLiteral("OK"), {Nao}))
        p.first();
    CalculaConta();
}

void AdministracaoContratos::parcelasAplicar()
{
    ClientDataSet &p = parcelas();
    // Read before the write, because the reload below can move the cursor and this number finds
    // the row again.
    const QVariant parcela = p.value(QStringLiteral("PARCELA"));
    // Runs as the method is left, after emTransacao has returned or thrown.
    const auto recarregar = qScopeGuard([this, parcela] {
        // What the database holds, also after a refusal.
        parcelas().cancelUpdates();
        parcelas().refresh();
        parcelas().locate(QStringLiteral("PARCELA"), {parcela});
        CalculaConta();
    });
    emTransacao([&] { aplicar(p); });
}

void AdministracaoContratos::aplicar(ClientDataSet &dataSet)
{
    // The data set's own handler is put aside for this one call: the throw carries a refused row's
    // message out to the transaction, and the guard below restores the handler on either path.
    const auto anterior = std::exchange(dataSet.onReconcileError, [](ClientDataSet &, const ReconcileError &erro) { throw AppError(erro.message); });
    const auto restaurar = qScopeGuard([&dataSet, anterior] { dataSet.onReconcileError = anterior; });
    dataSet.applyUpdates(0);
}

void AdministracaoContratos::boletoImprimir(const QString &item, const std::function<void()> &emails)
{
    UtilsBoleto.VerificaPermissao(QStringLiteral("Consulta"));
    emails();
    // The menu text itself picks the mode, so rewording an item changes what it does: "Imprimir
    // Carnê" gives no preview, booklet on, new due date off.
    ContaReceberServicos::BoletoImprimir(parcelas(), item.startsWith(QStringLiteral("Visualizar")), item.contains(QStringLiteral("Carnê")),
                                         item.contains(QStringLiteral("Nova Data")), ParcelaChave);
}

void AdministracaoContratos::reciboImprimir(bool visualizar)
{
    ClientDataSet &p = parcelas();
    ContaReceberServicos::ReciboImprimir(p, visualizar, ParcelaChave);
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // The question comes last so that it appears just for a preview of an open instalment with the
    // setting on; real printing then settles without asking.
    const bool quitar = configuracoes.value(QStringLiteral("RECIBOIMPRIMIRQUITAR")).toString() == Sim && p.value(QStringLiteral("OK")).toString() == Nao
                        && (!visualizar || MensagemSimNao(QStringLiteral("Deseja quitar esta parcela automaticamente ?")) == PromptButton::Yes);
    if (quitar) {
        ParcelaQuitacao(m_sm, m_modulos).ParcelaQuitar(p);
        CalculaConta();
    }
}

bool AdministracaoContratos::repasseAbrir()
{
    // The receivable editor's own way: the instalment's payouts, then the payable editor on the
    // chosen one's instalment of this number.
    ClientDataSet &p = parcelas();
    ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse"));
    // With one payout or none the chooser is skipped. It returns just true or false, so the pick
    // travels as the current row of this shared data set.
    if (ContaReceberServicos::RepassesAbrir(m_sm, m_modulos, p) > 1
        && !RepasseEscolher(repasses, this, m_definicao.repasseNegocio, m_definicao.repasseColunas, m_definicao.repasseLarguras))
        return false;
    ContaReceberServicos::AbrirContaPagar(m_sm, m_modulos, p);
    return true;
}
