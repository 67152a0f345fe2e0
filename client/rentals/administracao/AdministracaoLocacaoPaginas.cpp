// The contract commands, the adjustment page, the instalments page and the renewal panel of the
// rental administration.
#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/IndicesReajuste.h"
#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/administracao/LocacaoRenovacao.h"
#include "client/rentals/administracao/Reajuste.h"
#include "client/rentals/administracao/ReajusteContrato.h"
#include "client/rentals/administracao/RepasseEscolha.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"

#include <QDialog>
#include <QScopeGuard>

namespace {

// Amounts typed in the page's edits ("1.539,43"); nullopt when not a number.
std::optional<DecimalExato> numero(const QLineEdit &edit)
{
    return DecimalExato::deTexto(edit.text());
}

QString dinheiro(const DecimalExato &valor)
{
    return valor.centavos().toBrText(2);
}

// Keys that only move or control: they work on a paid instalment too.
bool teclaNavegacao(int tecla, const QString &texto)
{
    switch (tecla) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Return:
    case Qt::Key_Enter: case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Pause: case Qt::Key_CapsLock:
    case Qt::Key_Insert: case Qt::Key_Delete: case Qt::Key_Backspace: case Qt::Key_Print: case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: case Qt::Key_Space: case Qt::Key_Clear:
        return true;
    default:
        return texto.isEmpty() || !texto.at(0).isPrint();
    }
}

// Sub-rows of a contract, deleted with it: provider and its parameter.
const std::pair<const char *, const char *> SubLinhas[] = {
    {"dspLocacaoInquilino", "LOCACAO_ID"}, {"dspLocacaoFiador", "LOCACAO_ID"}, {"dspLocacaoBeneficiario", "locacao_id"},
    {"dspLocacaoComissao", "locacao_id"},  {"dspLocacaoSeguro", "LOCACAO_ID"}, {"dspLocacaoAnexo", "LOCACAO_ID"},
};

const QString RenovarLocacao = QStringLiteral("Renovar a locação");
const QString AcrescentarAlugueis = QStringLiteral("Acrescentar aluguéis na locação");
const QString RenovarSeguro = QStringLiteral("Renovar Seguro");

} // namespace

// ---- contract commands ----

void TfrmAdministracaoLocacao::emTransacao(const std::function<void()> &trabalho)
{
    // The transaction routine stops silently on any error: what went wrong is shown first.
    ExecutarEmTransacao(m_sm, [&] {
        try {
            trabalho();
        } catch (const SilentAbort &) {
            throw;
        } catch (const RemoteError &e) {
            if (Exception.TrataErros(e.serverMessage()))
                MensagemInformacao(e.serverMessage());
            throw SilentAbort();
        } catch (const AppError &e) {
            if (Exception.TrataErros(e.message()))
                MensagemInformacao(e.message());
            throw SilentAbort();
        }
    });
}

void TfrmAdministracaoLocacao::btnNovoClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Inclusão"));
    Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.ContratoNovo"));
}

void TfrmAdministracaoLocacao::lblContratoClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    m_ui->pnRenovarLocacao->hide();
    if (!linhaAtual())
        return;
    // Kept so that coming back from the wizard selects the contract again.
    LocacaoIdEditada = contratos().value(QStringLiteral("LOCACAO_ID")).toInt();
    Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.ContratoAbrir"), {LocacaoIdEditada});
}

void TfrmAdministracaoLocacao::btnExcluirClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Exclusão"));
    if (!linhaAtual())
        return;
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    const qint32 locacao = contratos().value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 imovel = contratos().value(QStringLiteral("IMOVEL_ID")).toInt();
    AdmLocacaoPainelAtivo = false;
    struct Restaurar {
        ~Restaurar() { AdmLocacaoPainelAtivo = true; }
    } restaurar;
    // The contract as the finance guard reads it: refused with a settled instalment, its open
    // documents removed.
    ClientDataSet contrato;
    contrato.setProvider(&m_sm.dpcDMA(), QStringLiteral("dspLocacao"));
    contrato.setParam(QStringLiteral("ID"), locacao);
    contrato.open();
    TContaReceberPagar financeiro(m_sm.Conexao());
    financeiro.Chave = QStringLiteral("LOCACAO_ID");
    financeiro.DataSetTrataErro = &contrato;
    // A refused delete leaves the row in the list.
    const auto desfazer = qScopeGuard([this] {
        if (contratos().changeCount() > 0)
            contratos().cancelUpdates();
    });
    emTransacao([&] {
        financeiro.PermitirAlteracao(TPermitirAlteracao::taContaPagarReceber);
        for (const auto &[provedor, parametro] : SubLinhas) {
            ClientDataSet linhas;
            linhas.setProvider(&m_sm.dpcDMA(), QString::fromLatin1(provedor));
            linhas.setParam(QString::fromLatin1(parametro), locacao);
            linhas.onReconcileError = [](ClientDataSet &, const ReconcileError &erro) { throw AppError(erro.message); };
            linhas.open();
            while (!linhas.isEmpty())
                linhas.deleteRecord();
            linhas.applyUpdates(0);
        }
        contratos().deleteRecord();
        if (contratos().applyUpdates(0) > 0)
            throw SilentAbort(); // the reconcile handler has told why
        m_sm.Locacao().AlterarStatusImovel(QStringLiteral("Disponível"), imovel);
    });
    m_ui->PageControl->setCurrentIndex(PaginaContrato);
    m_ui->lblContador->setText(QStringLiteral("%1 Contratos").arg(contratos().recordCount()));
    ExibirDadosPainel();
}

void TfrmAdministracaoLocacao::ContratoRetornarParaAtivo()
{
    if (!linhaAtual())
        return;
    const ClientDataSet &c = contratos();
    emTransacao([&] {
        if (c.value(QStringLiteral("TIPOLOCACAO")).toString() == QLatin1String("Temporada (cobrar por dia)"))
            m_sm.Locacao().AlterarStatusImovel(QStringLiteral("Alugado"), c.value(QStringLiteral("IMOVEL_ID")).toInt());
        m_sm.Locacao().AlterarStatus(QStringLiteral("Ativo"), c.value(QStringLiteral("LOCACAO_ID")).toInt());
    });
    const QVariant locacao = c.value(QStringLiteral("LOCACAO_ID"));
    FiltrarLocacaoStatus();
    contratos().locate(QStringLiteral("LOCACAO_ID"), {locacao});
}

bool TfrmAdministracaoLocacao::RetornarStatusVisivel() const
{
    return linhaAtual() && contratos().value(QStringLiteral("STATUS")).toString() != QLatin1String("Liquidado");
}

void TfrmAdministracaoLocacao::btnProcurarClick()
{
    FormularioDialogo::Abrir(QStringLiteral("TfrmPesquisaImovelLocacao"), "PesquisaImovelLocacaoModo", QStringLiteral("AdminContratos"));
}

void TfrmAdministracaoLocacao::btnImprimirClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", UtilsLocacao.Tela);
}

void TfrmAdministracaoLocacao::btnImprimirContratoClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Relatório"));
    if (!linhaAtual())
        return;
    ClientDataSet &inquilinos = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoInquilino"));
    if (inquilinos.isActive() && !inquilinos.isEmpty())
        CadastroInquilino.BuscarEmail(inquilinos.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toString(), QStringLiteral("ID"));
    FormularioDialogo::Abrir(QStringLiteral("TfrmImprimirContrato"),
                             {{"Titulo", QStringLiteral("Contratos de Locação")}, {"ImprimirContratoTela", QStringLiteral("Contrato de Locacao")},
                              {"ContratoId", contratos().value(QStringLiteral("LOCACAO_ID"))}});
}

void TfrmAdministracaoLocacao::btnAnotacaoClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        return;
    TfrmAnotacao anotacoes(m_sm, m_modulos, Cadastro, UtilsLocacao, this);
    anotacoes.exec();
    Cadastro.ExisteAnotacao();
}

void TfrmAdministracaoLocacao::ProprietarioCadastroAbrir(qint32 ProprietarioId)
{
    UtilsProprietario.VerificaPermissao(QStringLiteral("Consulta"));
    if (ProprietarioId == 0)
        return;
    Formularios::AbrirExecutar(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"), {ProprietarioId});
}

void TfrmAdministracaoLocacao::pessoaAbrir(Pessoa pessoa)
{
    ModuloDados &dma = m_modulos.DMA();
    const auto abrir = [](TUtils &utils, ClientDataSet &ds, const char *campo, const char *classe) {
        utils.VerificaPermissao(QStringLiteral("Consulta"));
        if (!ds.isActive() || ds.isEmpty() || ds.isNull(QString::fromLatin1(campo)))
            return;
        ds.first();
        const QString c = QString::fromLatin1(classe);
        Formularios::AbrirExecutar(c, c + QStringLiteral(".CadastroExibir"), {ds.value(QString::fromLatin1(campo))});
    };
    switch (pessoa) {
    case Pessoa::Inquilino:
        abrir(UtilsInquilino, dma.dataSet(QStringLiteral("cdsAdmLocacaoInquilino")), "INQUILINOCOMPRADOR_ID", "TfrmInquilinoComprador");
        break;
    case Pessoa::Fiador:
        abrir(UtilsFiador, dma.dataSet(QStringLiteral("cdsAdmLocacaoFiador")), "FIADORAVALISTA_ID", "TfrmFiador");
        break;
    case Pessoa::Corretor:
        abrir(UtilsCorretor, dma.dataSet(QStringLiteral("cdsAdmLocacaoCorretor")), "ID", "TfrmCorretor");
        break;
    }
}

// ---- page 1: the adjustment ----

void TfrmAdministracaoLocacao::ReajusteFigurasExibir()
{
    ClientDataSet &c = contratos();
    const DecimalExato aluguel = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    double p = 0;
    if (c.value(QStringLiteral("INDICEREAJUSTE_ID")).toInt() > 0) {
        TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
        p = indice.IndiceReajusteAcumuladoCalcular(c, false, c.value(QStringLiteral("REAJUSTEPROXIMO")).toDate());
    }
    m_ui->edtAluguelAtual->setText(dinheiro(aluguel));
    m_ui->edtIndiceAplicadoUltimo->setText(BrFormat::number(c.value(QStringLiteral("INDICEAPLICADO")).toDouble(), 4, false));
    m_ui->lblIndicePeriodo->setText(BrFormat::number(p, 4, false) + QStringLiteral("%"));
    m_ui->txtIndiceAplicado->setText(BrFormat::number(p, 4, false));
    m_ui->txtNovoAluguel->setText(dinheiro(Reajuste::Reajustar(aluguel, Reajuste::FatorDoPercentual(p))));
    m_ui->btnReajustar->setEnabled(Reajuste::Disponivel(ReajusteContrato::ContratoDe(c), Clock::today()));
    m_ui->btnCancelarReajuste->setEnabled(c.value(QStringLiteral("REAJUSTECANCELAR")).toString() == Sim);
}

void TfrmAdministracaoLocacao::txtNovoAluguelExit()
{
    if (!linhaAtual())
        return;
    const DecimalExato aluguel = DecimalExato::deVariant(contratos().value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const std::optional<DecimalExato> novo = numero(*m_ui->txtNovoAluguel);
    if (!novo || aluguel.zero())
        return;
    m_ui->txtIndiceAplicado->setText(Reajuste::PercentualDoAluguel(aluguel, *novo).texto());
}

void TfrmAdministracaoLocacao::txtIndiceAplicadoExit()
{
    if (!linhaAtual())
        return;
    const DecimalExato aluguel = DecimalExato::deVariant(contratos().value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const std::optional<DecimalExato> percentual = numero(*m_ui->txtIndiceAplicado);
    if (!percentual)
        return;
    m_ui->txtNovoAluguel->setText(dinheiro(Reajuste::Reajustar(aluguel, DecimalExato::deInteiro(1) + percentual->porcento())));
}

void TfrmAdministracaoLocacao::btnReajustarClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    if (MensagemSimNao(QStringLiteral("Confirma Reajuste?")) != PromptButton::Yes)
        return;
    ClientDataSet &c = contratos();
    const std::optional<DecimalExato> percentual = numero(*m_ui->txtIndiceAplicado);
    const std::optional<DecimalExato> novo = numero(*m_ui->txtNovoAluguel);
    if (!percentual || !novo)
        throw AppError(QStringLiteral("Informe o índice aplicado e o novo aluguel."));
    const DecimalExato atual = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const DecimalExato bonificacao = DecimalExato::deVariant(c.value(QStringLiteral("DESCONTOVALOR")));
    if (!((atual - bonificacao) < *novo)
        && MensagemSimNao(QStringLiteral("O valor '") + m_ui->txtNovoAluguel->text() + QStringLiteral("' ")
                          + QStringLiteral("inserido no campo 'Novo Aluguel', ")
                          + QStringLiteral("é menor ou igual, ao valor atual do aluguel. Tem certeza que ")
                          + QStringLiteral("deseja continuar?"))
               != PromptButton::Yes)
        return;
    parcelasAbrir();
    if (!parcelas().isEmpty()
        && m_sm.Locacao().ContaReceberStatus(parcelas().value(QStringLiteral("CONTARECEBER_ID")).toInt()) == QLatin1String("Quitado")) {
        MensagemInformacao(QStringLiteral("Não foi possivel fazer o reajuste deste contrato,\r\npois este se encontra 'Quitado'."));
        return;
    }
    bool pular = false;
    if (Reajuste::ReajustesAtrasados(ReajusteContrato::ContratoDe(c), Clock::today())) {
        const PromptButton resposta = MensagemSimNaoCancelar(
            QStringLiteral("Existem reajustes neste contrato que não foram feitos.\r\nDeseja fazer gradativamente, isto é, reajuste-por-reajuste?"
                           "\r\nCaso sua escolha seja não, o sistema fará apenas o último reajuste.\r\n\r\n"
                           "Para mais informações consulte a ajuda do sistema."));
        if (resposta == PromptButton::Cancel)
            throw SilentAbort();
        pular = resposta == PromptButton::No;
    }
    const qint32 locacao = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    const bool imovel = c.value(QStringLiteral("REAJUSTEIMOVEL")).toString() == Sim;
    ReajusteContrato reajuste(m_sm, m_modulos);
    contratoOperar([&] { reajuste.ContratoReajustar(c, *percentual, *novo, pular, imovel); }, locacao);
}

void TfrmAdministracaoLocacao::btnCancelarReajusteClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    if (MensagemSimNao(QStringLiteral("Deseja cancelar o último reajuste?")) != PromptButton::Yes)
        return;
    ReajusteContrato reajuste(m_sm, m_modulos);
    ClientDataSet &c = contratos();
    contratoOperar([&] { reajuste.ReajusteCancelar(c); }, c.value(QStringLiteral("LOCACAO_ID")).toInt());
}

void TfrmAdministracaoLocacao::contratoOperar(const std::function<void()> &operacao, qint32 locacao)
{
    AdmLocacaoPainelAtivo = false;
    const auto fim = qScopeGuard([this, locacao] {
        // Whatever happened, the list shows what the database holds.
        contratos().cancelUpdates();
        FiltrarLocacaoStatus();
        contratos().locate(QStringLiteral("LOCACAO_ID"), {locacao});
        AdmLocacaoPainelAtivo = true;
        ExibirDadosPainel();
    });
    emTransacao(operacao);
}

void TfrmAdministracaoLocacao::btnAlterarReajusteClick()
{
    if (MensagemSimNao(QStringLiteral("Deseja alterar a data de reajuste do contrato?")) != PromptButton::Yes)
        return;
    m_ui->DateTimeReajuste->setDate(Clock::today());
    ReajusteEditorMostrar(true);
}

void TfrmAdministracaoLocacao::ReajusteEditorMostrar(bool mostrar)
{
    for (QWidget *w : {static_cast<QWidget *>(m_ui->DateTimeReajuste), static_cast<QWidget *>(m_ui->ImgReajusteAlterarOk),
                       static_cast<QWidget *>(m_ui->ImgReajusteAlterarCancelar)})
        w->setVisible(mostrar);
}

void TfrmAdministracaoLocacao::ReajusteDataAlterar()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual() || m_ui->DateTimeReajuste->isHidden() || m_ui->PageControl->currentIndex() != PaginaReajuste)
        throw SilentAbort();
    ReajusteContrato reajuste(m_sm, m_modulos);
    ClientDataSet &c = contratos();
    if (m_ui->DateTimeReajuste->date() < c.value(QStringLiteral("REAJUSTEPROXIMO")).toDate()) {
        MensagemInformacao(QStringLiteral("Esta data não é válida. Escolha uma data maior do que a data do próximo reajuste."));
        throw SilentAbort();
    }
    const QDate data = m_ui->DateTimeReajuste->date();
    contratoOperar([&] { reajuste.ReajusteDataAlterar(c, data); }, c.value(QStringLiteral("LOCACAO_ID")).toInt());
}

// ---- page 2: the rent instalments ----

void TfrmAdministracaoLocacao::parcelasAbrir()
{
    ClientDataSet &p = parcelas();
    p.close();
    p.setParam(QStringLiteral("LOCACAO_ID"), contratos().value(QStringLiteral("LOCACAO_ID")));
    p.open();
    if (!p.locate(QStringLiteral("OK"), {Nao}))
        p.first();
    CalculaConta();
}

void TfrmAdministracaoLocacao::CalculaConta()
{
    const ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty()) {
        m_ui->lblTotalConta->setText(QStringLiteral("0,00"));
        return;
    }
    // The instalment's own amounts and its event lines (bank fee, charges, deductions) of the server.
    DecimalExato total;
    for (const char *campo : {"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "DESPESAOUTRA", "TARIFABANCARIA"})
        total = total + DecimalExato::deVariant(p.value(QString::fromLatin1(campo)));
    const QString eventos = m_sm.Locacao().TotalParcela(p.value(QStringLiteral("LOCACAO_ID")).toInt(), p.value(QStringLiteral("PARCELA")).toInt());
    total = total + DecimalExato::deTexto(eventos).value_or(DecimalExato());
    m_ui->lblTotalConta->setText(dinheiro(total));
}

void TfrmAdministracaoLocacao::parcelasGravar()
{
    ClientDataSet &p = parcelas();
    if (!p.isActive())
        return;
    p.checkBrowseMode();
    if (p.changeCount() == 0)
        return;
    const QVariant parcela = p.value(QStringLiteral("PARCELA"));
    const auto recarregar = qScopeGuard([this, parcela] {
        // What the database holds, also after a refusal.
        parcelas().cancelUpdates();
        parcelas().refresh();
        parcelas().locate(QStringLiteral("PARCELA"), {parcela});
        CalculaConta();
    });
    emTransacao([&] {
        const auto anterior = std::exchange(p.onReconcileError, [](ClientDataSet &, const ReconcileError &erro) { throw AppError(erro.message); });
        const auto restaurar = qScopeGuard([&p, anterior] { p.onReconcileError = anterior; });
        p.applyUpdates(0);
    });
}

bool TfrmAdministracaoLocacao::gridDespesasTecla(int tecla, const QString &texto)
{
    const ClientDataSet &p = parcelas();
    const bool paga = p.isActive() && !p.isEmpty() && p.value(QStringLiteral("OK")).toString() == Sim;
    if (!paga || teclaNavegacao(tecla, texto)) {
        m_ui->gridDespesas->setEditTriggers(paga ? QAbstractItemView::NoEditTriggers
                                                 : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
        return true;
    }
    MensagemInformacao(QStringLiteral("Não é possivel inserir uma despesa nesta parcela, porque ela já foi paga!"));
    return false;
}

void TfrmAdministracaoLocacao::gridDespesasDblClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    const ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty())
        return;
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                               {QStringLiteral("INQUILINOCOMPRADOR_ID"), p.value(QStringLiteral("INQUILINOCOMPRADOR_ID")),
                                p.value(QStringLiteral("CONTARECEBER_PARCELA_ID")), p.value(QStringLiteral("CONTARECEBER_ID"))});
    UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
}

QStringList TfrmAdministracaoLocacao::PopupMenuParcelasItens() const
{
    QStringList itens{QStringLiteral("Visualizar Boleto"), QStringLiteral("Visualizar Recibo")};
    const ClientDataSet &p = parcelas();
    if (p.isActive() && !p.isEmpty() && p.value(QStringLiteral("VENCIMENTO")).toDate() < Clock::today())
        itens << QStringLiteral("Imprimir Boleto com Nova Data (Vencido)");
    itens << QStringLiteral("Imprimir Boleto") << QStringLiteral("Imprimir Recibo") << QStringLiteral("Imprimir Repasse")
          << QStringLiteral("Imprimir Carnê de Boletos") << QStringLiteral("Abrir / Editar Repasse");
    return itens;
}

void TfrmAdministracaoLocacao::PopupMenuParcelasExecutar(const QString &item)
{
    const ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty())
        throw SilentAbort();
    if (item.contains(QStringLiteral("Recibo"))) {
        UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::AbrirExecutar(QStringLiteral("TfrmRecibo"), QStringLiteral("TfrmRecibo.ReciboImprimir"),
                                   {p.value(QStringLiteral("CONTARECEBER_PARCELA_ID")), p.value(QStringLiteral("VENCIMENTO")),
                                    item.startsWith(QStringLiteral("Visualizar"))});
    } else if (item == QStringLiteral("Imprimir Repasse")) {
        UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::AbrirExecutar(QStringLiteral("TfrmRepasse"), QStringLiteral("TfrmRepasse.ProcessarRepasse"),
                                   {QStringLiteral("Locacao"), p.value(QStringLiteral("TIPORECEITA")), p.value(QStringLiteral("PARCELA")),
                                    p.value(QStringLiteral("LOCACAO_ID")), 0, p.value(QStringLiteral("VENCIMENTO"))});
    } else if (item == QStringLiteral("Abrir / Editar Repasse")) {
        UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
        // The receivable editor's own way: the rent's payouts, then the payable editor on the chosen
        // one's instalment of this number.
        ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse"));
        if (ContaReceberServicos::RepassesAbrir(m_sm, m_modulos, p) > 1 && !RepasseEscolher(repasses, this))
            return;
        ContaReceberServicos::AbrirContaPagar(m_sm, m_modulos, p);
        UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    } else {
        UtilsBoleto.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::Abrir(QStringLiteral("TfrmBoleto"));
    }
}

// ---- the renewal panel ----

void TfrmAdministracaoLocacao::btnRenovarContratoClick()
{
    if (!linhaAtual())
        return;
    if (!parcelas().isActive())
        parcelasAbrir();
    if (m_ui->pnRenovarLocacao->isVisible()) {
        m_ui->pnRenovarLocacao->hide();
        return;
    }
    m_ui->cbRenovacaoOpcao->setCurrentIndex(-1);
    m_ui->cbParcelaAvulsa->show();
    m_ui->pnRenovarLocacao->show();
}

void TfrmAdministracaoLocacao::cbRenovacaoOpcaoClick()
{
    const QString opcao = m_ui->cbRenovacaoOpcao->currentText();
    const bool acrescentar = opcao == AcrescentarAlugueis;
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->DERenovacaoVencimento, m_ui->CERenovacaoValor, m_ui->SERenovacaoParcelas,
                                                       m_ui->CERenovacaoBonificacao, m_ui->CERenovacaoTarifaBancaria,
                                                       m_ui->ckbAlterarDataFinal, m_ui->cbParcelaAvulsa})
        w->setEnabled(acrescentar);
    m_ui->cbParcelaAvulsa->setVisible(opcao != RenovarSeguro);
    if (acrescentar)
        AlugueisAcrescentarPreencher();
}

void TfrmAdministracaoLocacao::AlugueisAcrescentarPreencher()
{
    ClientDataSet &c = contratos();
    ClientDataSet &p = parcelas();
    const DecimalExato aluguel = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    QDate vencimento;
    DecimalExato valor = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAO")));
    if (p.isActive() && !p.isEmpty()) {
        // The last full-value rent: a partial last month does not set the next ones.
        p.last();
        if (!(DecimalExato::deVariant(p.value(QStringLiteral("VALORPARCELA"))) == aluguel) && p.recNo() > 1)
            p.prior();
        vencimento = Dates::addMonths(p.value(QStringLiteral("VENCIMENTO")).toDate(), 1);
        valor = DecimalExato::deVariant(p.value(QStringLiteral("VALORPARCELA")));
    } else {
        const QDate apartir = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).value(QStringLiteral("LOCACAOGERARALUGUEISAPARTIR")).toDate();
        const QDate base = apartir.isValid() ? apartir : Clock::today();
        const QDate primeiro(base.year(), base.month(), 1);
        // A day the month lacks (31 in a 30-day month) is its last day.
        vencimento = primeiro.addDays(qMin(c.value(QStringLiteral("VENCTO1ALUGUEL")).toDate().day(), primeiro.daysInMonth()) - 1);
    }
    m_ui->DERenovacaoVencimento->setDate(vencimento);
    m_ui->CERenovacaoValor->setText(dinheiro(valor));
    m_ui->CERenovacaoBonificacao->setText(dinheiro(DecimalExato::deVariant(c.value(QStringLiteral("DESCONTOVALOR")))));
    const ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    m_ui->CERenovacaoTarifaBancaria->setText(
        DecimalExato::deVariant(c.value(QStringLiteral("TARIFABANCARIA"))).zero()
            ? dinheiro(DecimalExato())
            : dinheiro(DecimalExato::deVariant(configuracoes.value(QStringLiteral("TARIFABANCARIA")))));
}

void TfrmAdministracaoLocacao::btnRenovacao_OkClick()
{
    const QString opcao = m_ui->cbRenovacaoOpcao->currentText();
    if (m_ui->cbRenovacaoOpcao->currentIndex() < 0) {
        MensagemInformacao(QStringLiteral("Por favor, selecione uma opção de renovação para continuar..."));
        throw SilentAbort();
    }
    if (opcao == RenovarLocacao) {
        UtilsLocacao.VerificaPermissao(QStringLiteral("Inclusão"));
        const QString status = contratos().value(QStringLiteral("STATUS")).toString();
        if (status != QLatin1String("Ativo") && status != QLatin1String("Liquidado")) {
            MensagemInformacao(QStringLiteral("Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo' poderão ser renovados."));
            throw SilentAbort();
        }
        if (MensagemSimNaoCancelar(QStringLiteral("Foi solicitado a renovação para este contrato.\rConfirma renovação?")) != PromptButton::Yes)
            return;
        LocacaoRenovar();
    } else {
        // Adding rents and renewing the insurance are operations of the rental changes.
        const QString operacao = QStringLiteral("TfrmAdministracaoLocacao.") + (opcao == RenovarSeguro ? QStringLiteral("SeguroRenovar")
                                                                                                    : QStringLiteral("AlugueisAcrescentar"));
        if (!FormulariosAbertos::Executar(operacao))
            throw AppError(DisponivelEmBreve);
    }
    m_ui->pnRenovarLocacao->hide();
}

void TfrmAdministracaoLocacao::LocacaoRenovar()
{
    if (!Formularios::Disponivel(QStringLiteral("TfrmLocacaoImovel")))
        throw AppError(DisponivelEmBreve);
    m_ui->pnRenovarLocacao->hide();
    ClientDataSet &c = contratos();
    if (!parcelas().isActive())
        parcelasAbrir();
    QList<LocacaoRenovacao::Aluguel> alugueis;
    for (int linha = 0; linha < parcelas().recordCount(); ++linha)
        alugueis.append({parcelas().valueAt(linha, parcelas().fieldIndex(QStringLiteral("VENCIMENTO"))).toDate(),
                         DecimalExato::deVariant(parcelas().valueAt(linha, parcelas().fieldIndex(QStringLiteral("VALORPARCELA"))))});
    const LocacaoRenovacao::Inicio inicio =
        LocacaoRenovacao::RenovacaoInicio(alugueis, DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO"))),
                                          c.value(QStringLiteral("DATACONTRATOFINAL")).toDate());
    QVariantMap administrado;
    for (int campo = 0; campo < c.fieldCount(); ++campo)
        administrado.insert(c.field(campo).name().toUpper(), c.value(campo));
    const QVariantMap novo = LocacaoRenovacao::LocacaoDadosCopiar(administrado, inicio.Vencto1Aluguel, inicio.DataContrato, true);
    // The people go with the new contract: tenants, guarantors and beneficiaries (with their shares).
    ModuloDados &dma = m_modulos.DMA();
    const auto ids = [](ClientDataSet &ds, const char *campo, const char *tipo = nullptr) {
        QVariantList lista;
        if (!ds.isActive())
            return lista;
        for (int linha = 0; linha < ds.recordCount(); ++linha)
            if (!tipo || ds.valueAt(linha, ds.fieldIndex(QStringLiteral("TIPO"))).toString() == QLatin1String(tipo))
                lista << (tipo ? QVariant(QVariantList{ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))),
                                                       ds.valueAt(linha, ds.fieldIndex(QStringLiteral("PORCENTAGEM")))})
                               : ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))));
        return lista;
    };
    const QVariantList pessoas{ids(dma.dataSet(QStringLiteral("cdsAdmLocacaoInquilino")), "INQUILINOCOMPRADOR_ID"),
                               ids(dma.dataSet(QStringLiteral("cdsAdmLocacaoFiador")), "FIADORAVALISTA_ID"),
                               ids(dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietarioBeneficiario")), "PROPRIETARIO_ID", "B")};
    // The wizard shows the copy as a new contract of the property; the save question comes before
    // anything is written.
    // false when the wizard refused the property (it said why).
    if (!Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoCarregar"),
                                    {c.value(QStringLiteral("IMOVEL_ID")), novo, pessoas})
             .toBool())
        throw SilentAbort();
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoDescartar"));
        return;
    }
    // The old contract's property turns available for the new contract, saved by the wizard in the same
    // transaction: both or neither.
    contratoOperar(
        [&] {
            c.edit();
            c.setValue(QStringLiteral("STATUSIMOVEL"), QStringLiteral("Disponível"));
            c.post();
            if (c.applyUpdates(0) > 0)
                throw SilentAbort();
            if (!FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.Gravar"), {}).value_or(false).toBool())
                throw SilentAbort();
        },
        c.value(QStringLiteral("LOCACAO_ID")).toInt());
}
