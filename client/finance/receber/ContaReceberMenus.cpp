// The receivable editor's buttons and menus that reach other screens: searches, registers, notes,
// reports, slips, receipts, payout statements and the owners' payouts.
#include "client/finance/receber/ContaReceber.h"

#include "ui_ContaReceber.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/EdicoesPendentes.h"
#include "client/finance/EncargosAtraso.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <QDialog>

namespace {

const QString Sim = QStringLiteral("Sim");

} // namespace

void TfrmContaReceber::btnImovelClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    FormularioDialogo::Abrir(QStringLiteral("TfrmPesquisaFinanceiro"), "PesquisaFinanceiroTabela", QStringLiteral("contarecebers"));
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::btnImprimirClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Relatório"));
    // The e-mail lookup needs a document's tenant or buyer; the report screen opens with or
    // without one.
    if (documentoAberto())
        CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Contas a Receber"));
}

// Recalculates the late charges of this document: loads its overdue instalments, offers to remove
// a rental's bonuses, runs EncargosAtraso over them with progress on this form, then reloads the
// grid. A document without an ID has nothing to look up and is left alone.
void TfrmContaReceber::btnAtualizarRecebimentoClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Alteração"));
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("ID")))
        return;
    ClientDataSet &vencidos = m_modulos.DMF().dataSet(QStringLiteral("cdsCalcularVencidoAvulso"));
    // Closed first so that the query runs again with the new parameters.
    vencidos.close();
    vencidos.setParam(QStringLiteral("CONTARECEBER_ID"), m_doc.value(QStringLiteral("ID")).toInt());
    // The zero day of Delphi dates, used as an open lower limit; the upper limit is the last
    // second of today.
    vencidos.setParam(QStringLiteral("DATAINICIAL"), QDate(1899, 12, 30));
    vencidos.setParam(QStringLiteral("DATAFINAL"), QDateTime(Clock::today(), QTime(23, 59, 59)));
    vencidos.open();
    m_ui->pnlAtualizacao->show();
    m_ui->pnlAtualizacao->raise();
    // The destructor hides the panel and closes the set however the method ends, also when the
    // server call or the calculation throws.
    struct Esconder {
        QWidget *painel;
        ClientDataSet &vencidos;
        ~Esconder()
        {
            painel->hide();
            vencidos.close();
        }
    } esconder{m_ui->pnlAtualizacao, vencidos};
    if (!vencidos.isEmpty()) {
        // The first row is enough, because the query was limited to one document. A null key reads
        // as 0 and fails the test below, so a document without a rental is never asked about
        // bonuses.
        const qint32 locacao = vencidos.value(QStringLiteral("LOCACAO_ID")).toInt();
        // Evaluated left to right: the server is asked only for a rental, and the user only if the
        // server answers yes. The default button is No.
        if (locacao > 0 && m_sm.ContaReceber().VerificarBonificacao(locacao)
            && MensagemSimNao(QStringLiteral("Deseja remover as bonificações das parcelas vencidas?"), PromptIcon::Warning, PromptButton::No)
                   == PromptButton::Yes)
            m_sm.ContaReceber().ExcluirParcela(locacao);
    }
    EncargosAtraso encargos(m_sm, m_modulos);
    encargos.ProgressoMaximo = [this](int maximo) { ProgressoMaximo(maximo); };
    encargos.ProgressoPosicao = [this](int linha) { ProgressoPosicao(linha); };
    encargos.AtualizarMultaJuros(ContaReceberPagar, vencidos);
    // The grid still holds the rows read before the calculation, so they are fetched again before
    // the totals are taken.
    DataSetReabrir(m_det);
    if (!m_det.isEmpty())
        ContaReceberPagar.CalculaConta(true);
}

void TfrmContaReceber::menuBoletoClick(bool previa, bool carne, bool novaData)
{
    UtilsBoleto.VerificaPermissao(QStringLiteral("Consulta"));
    if (!m_det.isActive())
        throw SilentAbort();
    CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    ContaReceberServicos::BoletoImprimir(m_det, previa, carne, novaData);
}

// Settles the current instalment as cash received today. The row is filled and posted, checked,
// then written in a transaction; menuReciboClick has already opened the settings read here and
// prints only if this returns normally.
void TfrmContaReceber::recebimentoAutomatico()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // A receipt not written leaves the row as the server holds it, with what the user had typed.
    EdicoesPendentes digitadas(m_det, QStringLiteral("ID"));
    if (m_det.state() == ClientDataSet::State::Browse)
        m_det.edit();
    m_det.setValue(QStringLiteral("DATARECTO"), Clock::today());
    // A document number the user typed is kept; one made only of spaces counts as empty and
    // becomes "Recibo".
    if (m_det.value(QStringLiteral("DOCUMENTOPARCELA")).toString().trimmed().isEmpty())
        m_det.setValue(QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("Recibo"));
    m_det.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
    m_det.setValue(QStringLiteral("CONTACORRENTE_ID"), configuracoes.value(QStringLiteral("RECIBO_CONTACORRENTE_ID")));
    m_det.setValue(QStringLiteral("OK"), Sim);
    m_det.post();
    try {
        // Checked before the transaction starts, so a refusal has nothing to roll back on the
        // server.
        ContaReceberPagar.BaixaVerificar();
        ExecutarEmTransacao(m_sm, [this] {
            ContaReceberPagar.BaixaParcela();
            ContaReceberPagar.CalculaConta(true);
        });
    } catch (...) {
        // On failure the queued status notices are dropped, the typed values go back onto the row,
        // and the exception continues, so no receipt is printed for a payment that was not
        // written.
        ContaReceberPagar.MudancasStatusDescartar();
        digitadas.reaplicar();
        throw;
    }
    // Told only after the transaction has succeeded, so no one is notified of a status that was
    // undone.
    ContaReceberPagar.MudancasStatusAvisar();
}

void TfrmContaReceber::menuReciboClick(bool previa)
{
    UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
    if (!m_det.isActive() || m_det.isEmpty())
        throw SilentAbort();
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // A program without that screen is refused before anything is written.
    Formularios::Obter(QStringLiteral("TfrmRecibo"));
    // With the setting at "Sim" and OK at "Não", printing settles the instalment without asking,
    // while a preview asks first. Answering no still shows the preview, with the instalment left
    // open.
    if (configuracoes.value(QStringLiteral("RECIBOIMPRIMIRQUITAR")).toString() == Sim && m_det.value(QStringLiteral("OK")).toString() == QStringLiteral("Não")
        && (!previa || MensagemSimNao(QStringLiteral("Deseja quitar esta parcela automaticamente ?"), PromptIcon::Information) == PromptButton::Yes))
        recebimentoAutomatico();
    CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    ContaReceberServicos::ReciboImprimir(m_det, previa);
}

void TfrmContaReceber::menuRepasseClick()
{
    UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
    if (!documentoAberto() || !m_det.isActive() || m_det.isEmpty())
        throw SilentAbort();
    // The owner's e-mail lookup is handed over as work, so the service runs it rather than this
    // method.
    ContaReceberServicos::RepasseImprimir(m_sm, m_modulos, m_doc, m_det, [this] {
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    });
}

void TfrmContaReceber::menuAbrirEditarRepasseClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    // Payouts come from a rental or a sale; without either the command ends quietly.
    if (!documentoAberto() || !m_det.isActive() || m_det.isEmpty() || (m_doc.isNull(QStringLiteral("LOCACAO_ID")) && m_doc.isNull(QStringLiteral("VENDA_ID"))))
        return;
    // With 0 or 1 payout there is no owner to choose, so it goes straight on. From 2 up the panel
    // is shown, and a double click in its grid calls repasseProprietarioEscolhido.
    if (ContaReceberServicos::RepassesAbrir(m_sm, m_modulos, m_doc) < 2) {
        repasseProprietarioEscolhido();
        return;
    }
    m_ui->pnRepasseProprietario->show();
    m_ui->pnRepasseProprietario->raise();
    m_ui->DbGridProprietario->setFocus();
}

void TfrmContaReceber::repasseProprietarioEscolhido()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    ContaReceberServicos::AbrirContaPagar(m_sm, m_modulos, m_det);
    // Logged after the opening, so a payout that failed to open leaves no entry. Hiding the panel
    // next does no harm when it was never shown.
    UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    m_ui->pnRepasseProprietario->hide();
}
