// The receivable editor's buttons and menus that reach other screens: searches, registers, notes,
// reports, slips, receipts, payout statements and the owners' payouts.
#include "client/finance/receber/ContaReceber.h"

#include "ui_ContaReceber.h"
#include "client/dialogos/PesquisaPadrao.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/EncargosAtraso.h"
#include "client/people/Departamento.h"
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

// A dialog of another area by its class, shown modally with a context property; "Disponível em
// uma próxima versão." while that area has not built it.
void dialogoAbrir(const QString &classe, const char *propriedade = nullptr, const QVariant &valor = {})
{
    const Formularios::Fabrica fabrica = Formularios::Obter(classe);
    if (!fabrica) {
        MensagemInformacao(DisponivelEmBreve);
        throw SilentAbort();
    }
    std::unique_ptr<QWidget> janela(fabrica());
    if (propriedade)
        janela->setProperty(propriedade, valor);
    if (auto *dialogo = qobject_cast<QDialog *>(janela.get()))
        dialogo->exec();
}

} // namespace

void TfrmContaReceber::btnTipoClick()
{
    dialogoAbrir(QStringLiteral("TfrmTipoCadastro"), "Origem", QStringLiteral("ContasReceber"));
}

void TfrmContaReceber::btnParcelamentoClick()
{
    UtilsParcelamentos.VerificaPermissao(QStringLiteral("Consulta"));
    Formularios::Abrir(QStringLiteral("TfrmParcelamento"));
}

void TfrmContaReceber::btnContabilClick()
{
    UtilsPlanoContas.VerificaPermissao(QStringLiteral("Consulta"));
    QWidget *plano = Formularios::Abrir(QStringLiteral("TfrmPlanoConta"));
    if (plano)
        plano->setProperty("PlanoContaOrigem", QStringLiteral("ContasReceber"));
}

void TfrmContaReceber::btnCategoriaClick()
{
    UtilsDepartamentos.VerificaPermissao(QStringLiteral("Consulta"));
    Formularios::Abrir(QStringLiteral("TfrmDepartamento"));
    TfrmDepartamento::Modo = QStringLiteral("ContasReceber");
}

void TfrmContaReceber::btnProcurarClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("ContasAReceber");
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    {
        TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
        pesquisa.exec();
    }
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::btnImovelClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    dialogoAbrir(QStringLiteral("TfrmPesquisaFinanceiro"), "PesquisaFinanceiroTabela", QStringLiteral("contarecebers"));
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::btnImprimirClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Relatório"));
    if (documentoAberto())
        CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    dialogoAbrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Contas a Receber"));
}

void TfrmContaReceber::btnAnotacaoClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("ID")))
        return;
    QStringList parcelas{QStringLiteral("(Nenhuma)")};
    if (m_det.isActive() && !m_det.isEmpty()) {
        const int primeira = m_det.valueAt(0, m_det.fieldIndex(QStringLiteral("PARCELA"))).toInt();
        for (int i = 0; i < m_det.recordCount(); ++i)
            parcelas << QString::number(primeira + i);
    }
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmAnotacaoFinanceiro"));
    if (!fabrica) {
        MensagemInformacao(DisponivelEmBreve);
        return;
    }
    std::unique_ptr<QWidget> notas(fabrica());
    notas->setProperty("Parcelas", parcelas);
    notas->setProperty("Chave", QStringLiteral("contareceber_id"));
    notas->setProperty("ChaveValor", m_doc.value(QStringLiteral("ID")));
    notas->setProperty("Ocorrencias", QStringList{QStringLiteral("Exibir no Recibo/Boleto")});
    if (auto *dialogo = qobject_cast<QDialog *>(notas.get()))
        dialogo->exec();
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::btnAtualizarRecebimentoClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Alteração"));
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("ID")))
        return;
    ClientDataSet &vencidos = m_modulos.DMF().dataSet(QStringLiteral("cdsCalcularVencidoAvulso"));
    vencidos.close();
    vencidos.setParam(QStringLiteral("CONTARECEBER_ID"), m_doc.value(QStringLiteral("ID")).toInt());
    vencidos.setParam(QStringLiteral("DATAINICIAL"), QDate(1899, 12, 30));
    vencidos.setParam(QStringLiteral("DATAFINAL"), QDateTime(Clock::today(), QTime(23, 59, 59)));
    vencidos.open();
    m_ui->pnlAtualizacao->show();
    m_ui->pnlAtualizacao->raise();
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
        const qint32 locacao = vencidos.value(QStringLiteral("LOCACAO_ID")).toInt();
        if (locacao > 0 && m_sm.ContaReceber().VerificarBonificacao(locacao)
            && MensagemSimNao(QStringLiteral("Deseja remover as bonificações das parcelas vencidas?"), PromptIcon::Warning, PromptButton::No)
                   == PromptButton::Yes)
            m_sm.ContaReceber().ExcluirParcela(locacao);
    }
    EncargosAtraso encargos(m_sm, m_modulos);
    encargos.ProgressoMaximo = [this](int maximo) { ProgressoMaximo(maximo); };
    encargos.ProgressoPosicao = [this](int linha) { ProgressoPosicao(linha); };
    encargos.AtualizarMultaJuros(ContaReceberPagar, vencidos);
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

void TfrmContaReceber::recebimentoAutomatico()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (m_det.state() == ClientDataSet::State::Browse)
        m_det.edit();
    m_det.setValue(QStringLiteral("DATARECTO"), Clock::today());
    if (m_det.value(QStringLiteral("DOCUMENTOPARCELA")).toString().trimmed().isEmpty())
        m_det.setValue(QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("Recibo"));
    m_det.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
    m_det.setValue(QStringLiteral("CONTACORRENTE_ID"), configuracoes.value(QStringLiteral("RECIBO_CONTACORRENTE_ID")));
    m_det.setValue(QStringLiteral("OK"), Sim);
    m_det.post();
    ContaReceberPagar.BaixaVerificar();
    ExecutarEmTransacao(m_sm, [this] {
        ContaReceberPagar.BaixaParcela();
        ContaReceberPagar.CalculaConta(true);
    });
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
    if (!Formularios::Disponivel(QStringLiteral("TfrmRecibo"))) {
        MensagemInformacao(DisponivelEmBreve);
        throw SilentAbort();
    }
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
    ContaReceberServicos::RepasseImprimir(m_sm, m_modulos, m_doc, m_det, [this] {
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    });
}

void TfrmContaReceber::menuAbrirEditarRepasseClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    if (!documentoAberto() || !m_det.isActive() || m_det.isEmpty() || (m_doc.isNull(QStringLiteral("LOCACAO_ID")) && m_doc.isNull(QStringLiteral("VENDA_ID"))))
        return;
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
    UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    m_ui->pnRepasseProprietario->hide();
}
