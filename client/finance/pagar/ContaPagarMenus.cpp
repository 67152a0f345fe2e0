// The payable editor's buttons and menus that reach other screens: searches, registers, notes,
// reports, the payout statement and the cheque.
#include "client/finance/pagar/ContaPagar.h"

#include "ui_ContaPagar.h"
#include "client/finance/Financeiro.h"
#include "client/finance/FormularioDialogo.h"
#include "client/reports/FiltroRegistro.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "client/finance/GravacaoConcorrente.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include <QScopedValueRollback>

namespace {

const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");

} // namespace

void TfrmContaPagar::btnPesquisaFinanceiraClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    FormularioDialogo::Abrir(QStringLiteral("TfrmPesquisaFinanceiro"), "PesquisaFinanceiroTabela", QStringLiteral("contapagars"));
    Cadastro.ExisteAnotacao();
}

void TfrmContaPagar::btnImprimirClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Relatório"));
    if (documentoAberto())
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("ID"));
    relatorioAbrir(QStringLiteral("Contas a Pagar"));
}

void TfrmContaPagar::menuReciboClick()
{
    UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
    relatorioAbrir(QStringLiteral("Recibos Contas a Pagar"));
}

// The report list of a screen, its record filter set to the person of the document: the persons
// list stands on him, keyed by the document's person column (the other kinds' rows hold 0 there).
void TfrmContaPagar::relatorioAbrir(const QString &tela)
{
    const QString chave = documentoAberto() ? PessoaChaveCampo(m_doc) : QString();
    const QStringList registros = chave.isEmpty() ? QStringList()
                                                  : PreencheFiltroRegistro(m_cadastro, QStringLiteral("Nome | "), false,
                                                                           {QStringLiteral("NOMERAZAO")}, chave);
    FormularioDialogo::Abrir(RelatorioFormulario, {{"RelatorioTela", tela}, {"FiltroRegistro", registros}});
}

// The statement's "pay then print": the instalment paid today in cash from the settings' account,
// through the same settlement as a save (refusals before the transaction).
void TfrmContaPagar::pagamentoAutomatico()
{
    if (m_det.state() == ClientDataSet::State::Browse)
        m_det.edit();
    m_det.setValue(QStringLiteral("DATAPAGTO"), Clock::today());
    m_det.setValue(QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("Recibo"));
    m_det.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
    m_det.setValue(QStringLiteral("CONTACORRENTE_ID"), configuracaoValor("REPASSE_CONTACORRENTE_ID"));
    m_det.setValue(QStringLiteral("OK"), Sim);
    m_det.post();
    ContaReceberPagar.BaixaVerificar();
    const QScopedValueRollback gravando(m_gravando, true);
    ExecutarEmTransacao(m_sm, [this] {
        ContaReceberPagar.BaixaParcela();
        ContaReceberPagar.CalculaConta(true);
    });
    ContaReceberPagar.MudancasStatusAvisar();
}

void TfrmContaPagar::menuRepasseClick()
{
    UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
    if (!documentoAberto() || !parcelaAberta())
        throw SilentAbort();
    CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("ID"));
    const QString tipo = m_doc.value(QStringLiteral("TIPODESPESA")).toString();
    const bool locacao = !m_doc.isNull(QStringLiteral("LOCACAO_ID"));
    const bool venda = !m_doc.isNull(QStringLiteral("VENDA_ID"));
    if (!(venda || (locacao && (tipo == QLatin1String("REPASSE") || tipo == QLatin1String("BENEFICIARIO") || tipo == QLatin1String("DEPOSITO")))))
        return;
    // A program without that screen is refused before anything is written.
    Formularios::Obter(QStringLiteral("TfrmRepasse"));
    // Paid first, in its own transaction, so the statement never shows a payment that then failed;
    // an unreleased payout is printed and left open.
    if (configuracao("REPASSEIMPRIMIRQUITAR") == Sim && m_det.value(QStringLiteral("OK")).toString() == Nao
        && m_det.value(QStringLiteral("REPASSELIBERADO")).toString() != Nao)
        pagamentoAutomatico();
    Formularios::AbrirExecutar(QStringLiteral("TfrmRepasse"), QStringLiteral("TfrmRepasse.ProcessarRepasse"),
                               {QString(), QString(), 0, 0, m_det.value(QStringLiteral("ID")), m_det.value(QStringLiteral("VENCIMENTO"))});
    CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    FormulariosAbertos::Executar(QStringLiteral("TfrmRepasse.Imprimir"));
}

void TfrmContaPagar::menuChequeClick()
{
    if (!parcelaAberta())
        throw SilentAbort();
    const QString numero = m_det.value(QStringLiteral("DOCUMENTOPARCELA")).toString();
    if (numero.trimmed().isEmpty()) {
        MensagemInformacao(QStringLiteral("Atenção: Para o processamento dos cheques, é necessário que o campo \"Documento\" esteja preenchido."));
        throw SilentAbort();
    }
    // A program without that screen is refused before anything is written.
    Formularios::Obter(QStringLiteral("TfrmCheque"));
    if (m_det.value(QStringLiteral("OPERACAO")).toString() != QLatin1String("Cheque") && m_det.value(QStringLiteral("OK")).toString() == Nao) {
        if (DataSetAlterado(m_det)
            && MensagemSimNao(QStringLiteral("Verificamos que há alterações nas parcelas. \r\nDeseja gravar e continuar?"), PromptIcon::Information)
                   != PromptButton::Yes)
            throw SilentAbort();
        if (m_det.state() == ClientDataSet::State::Browse)
            m_det.edit();
        m_det.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Cheque"));
        m_det.post();
        const QVariant id = m_det.value(QStringLiteral("ID"));
        GravacaoConcorrente::Aplicar(m_det, QStringLiteral("As parcelas não foram gravadas."));
        m_det.locate(QStringLiteral("ID"), {id});
    }
    // The number goes as a value: the cheque list binds it.
    Formularios::AbrirExecutar(QStringLiteral("TfrmCheque"), QStringLiteral("TfrmCheque.ImprimirCheque"), {numero});
}
