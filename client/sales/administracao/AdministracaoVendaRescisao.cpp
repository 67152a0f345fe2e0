// The rescission page of the sale administration: the contract marked "Rescindido", the property's
// status from the kind of rescission and, when asked, what is still open deleted; in one transaction.
// And the contract's transfer to another buyer, which the sale wizard completes.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/sales/administracao/ParcelasEmAbertoVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/VendaTransferencia.h"
#include "client/shell/Formularios.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/ui/DataBinder.h"
#include "ui_AdministracaoVenda.h"

#include <QRadioButton>

namespace {

// Ends a sale contract by rescission, or hands it over for transfer to another buyer. The
// rescission collects every answer first and then writes through contratoOperar, while the
// transfer packs ids and a closing callback into a VendaTransferencia for TfrmVendaImovel to use.
// These two texts are stored in TIPORESCISAO and later compared with the radio buttons' captions,
// so constants, captions and stored values have to stay equal.
const QString Ocupado = QStringLiteral("Por Inadimplência (Imóvel Ocupado)");
const QString Desocupado = QStringLiteral("Por Inadimplência (Imóvel Desocupado)");

} // namespace

void TfrmAdministracaoVenda::ligarRescisao()
{
    connect(m_ui->btnRescindir, &QPushButton::clicked, this, [this] { acao([this] { btnRescindirClick(); }); });
    connect(m_ui->btnTransferirContrato, &QPushButton::clicked, this, [this] { acao([this] { btnTransferirContratoClick(); }); });
}

// Shows the stored kind of rescission. With no current row, or with a text that matches neither
// caption, both buttons end up clear.
void TfrmAdministracaoVenda::RescisaoExibir()
{
    const QString tipo = linhaAtual() ? contratos().value(QStringLiteral("TIPORESCISAO")).toString() : QString();
    for (QRadioButton *b : {m_ui->rbRescisaoOcupado, m_ui->rbRescisaoDesocupado}) {
        // Qt does not let the checked button of an exclusive group be cleared, so the rule is
        // lifted while the state is set. Otherwise the choice of the previous contract would stay
        // marked.
        b->setAutoExclusive(false);
        b->setChecked(b->text() == tipo);
        b->setAutoExclusive(true);
    }
}

void TfrmAdministracaoVenda::btnRescindirClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    m_binder->enviar();
    if (MensagemSimNao(QStringLiteral("Confirma Rescindir Contrato?")) != PromptButton::Yes)
        throw SilentAbort();
    ClientDataSet &c = contratos();
    const qint32 venda = c.value(QStringLiteral("VENDA_ID")).toInt();
    if (!m_sm.Venda().ExisteParcelaQuitada(venda))
        recusar(QStringLiteral("Não há parcela(s) quitadas para este contrato!\r\nFavor excluir/renegociar este contrato na tela de 'Venda de Imóvel'."));
    // The constants are stored, not the captions. With neither button checked the text is empty
    // and the rescission is refused.
    const QString tipo = m_ui->rbRescisaoOcupado->isChecked() ? Ocupado : m_ui->rbRescisaoDesocupado->isChecked() ? Desocupado : QString();
    if (tipo.isEmpty())
        recusar(QStringLiteral("Escolha um 'Tipo de Rescisão' para continuar..."));
    const QString status = c.value(QStringLiteral("STATUS")).toString();
    // Only a settled contract is refused. One already rescinded may pass again, for example to
    // change the kind or to delete instalments kept the first time.
    if (status == QLatin1String("Liquidado"))
        recusar(QStringLiteral("Não foi possível fazer a rescisão deste contrato,\r\npois este se encontra 'Liquidado'."));
    // A contract rescinded again moves the property only while no newer sale of it exists.
    const qint32 imovel = c.value(QStringLiteral("IMOVEL_ID")).toInt();
    // For a first rescission the left side is true and the server is not asked. Afterwards ids are
    // compared: sale 40 rescinded again while the property's latest contract is 55 leaves the
    // property alone, but if 40 is still the latest, its status follows. This relies on newer
    // sales having higher ids.
    const bool imovelSegue = status != QLatin1String("Rescindido") || venda >= m_sm.Venda().UltimoContratoId(imovel);
    // Asked before the operation, so no open dialog holds the transaction. A No keeps the
    // instalments and the rescission still goes on.
    const bool apagar = MensagemSimNao(QStringLiteral("Deseja apagar as parcelas no 'contas a receber' \r\nque ainda não foram quitadas?\r\n"
                                                      "ATENÇÃO: Não será possível desfazer essa operação!"))
                        == PromptButton::Yes;
    contratoOperar([&] {
        RegistroEditar(c);
        c.setValue(QStringLiteral("TIPORESCISAO"), tipo);
        c.setValue(QStringLiteral("STATUS"), QStringLiteral("Rescindido"));
        // A vacant property becomes available again; an occupied one stays marked as sold.
        if (imovelSegue)
            c.setValue(QStringLiteral("STATUSIMOVEL"), tipo == Desocupado ? QStringLiteral("Disponível") : QStringLiteral("Vendido"));
        c.post();
        aplicar(c);
        // Runs after the contract has been applied but in the same transaction, so a failed
        // deletion takes the rescission back too.
        if (apagar)
            ParcelasEmAbertoVenda(m_sm).Rescindir(venda);
    });
}

// Asks for the permission to insert, not to change, because the outcome is a new sale. A rescinded
// contract is refused, since only active and settled ones can be transferred.
void TfrmAdministracaoVenda::btnTransferirContratoClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Inclusão"));
    if (!linhaAtual())
        throw SilentAbort();
    ClientDataSet &c = contratos();
    const QString status = c.value(QStringLiteral("STATUS")).toString();
    if (status != QLatin1String("Ativo") && status != QLatin1String("Liquidado"))
        recusar(QStringLiteral("Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo' poderão ser transferidos."));
    if (MensagemSimNaoCancelar(QStringLiteral("Foi solicitado uma transferência para este contrato.\rConfirma transferência?")) != PromptButton::Yes)
        throw SilentAbort();
    const qint32 venda = c.value(QStringLiteral("VENDA_ID")).toInt();
    if (!m_sm.Venda().ExisteParcelaQuitada(venda))
        recusar(QStringLiteral("Não há parcela(s) quitadas para este contrato!\r\nFavor excluir/renegociar este contrato na tela de 'Venda de Imóvel'."));
    // Nothing changes here: the old contract is closed and trimmed by the new sale's save, in its
    // transaction; a wizard closed without "Concluir" leaves it as it is.
    VendaTransferencia transferencia;
    transferencia.VendaAnteriorId = venda;
    transferencia.ImovelId = c.value(QStringLiteral("IMOVEL_ID")).toInt();
    // The callback may run after this method has returned, so it holds the sale's id by value and
    // a pointer to the server module, not the page. That module must therefore outlive the
    // transfer.
    transferencia.ContratoAnteriorEncerrar = [sm = &m_sm, venda] {
        sm->Venda().TransferenciaEncerrar(venda);
        ParcelasEmAbertoVenda(*sm).Rescindir(venda);
    };
    VendaIdLocalizar = venda;
    // The variant carries its own copy of the transfer, callback included, so the local object may
    // go out of scope.
    Formularios::AbrirExecutar(QStringLiteral("TfrmVendaImovel"), QStringLiteral("TfrmVendaImovel.VendaTransferir"), {QVariant::fromValue(transferencia)});
}
