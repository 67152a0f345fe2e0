#include "client/finance/pagar/ContaPagar.h"

#include "ui_ContaPagar.h"
#include "client/dialogos/PesquisaPadraoEscolhido.h"
#include "client/finance/EdicoesPendentes.h"
#include "client/finance/EventosQuitacao.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/PagamentoRegras.h"
#include "client/finance/RepasseEventos.h"
#include "client/finance/pagar/ContaPagarEventos.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QCloseEvent>

namespace {

const QString Sim = QStringLiteral("Sim");
const QString Classe = QStringLiteral("TfrmContaPagar");

} // namespace

TfrmContaPagar::TfrmContaPagar(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), Cadastro(UtilsContaPagar), CadastroProprietario(UtilsRepasse), ContaReceberPagar(sm.Conexao()), m_sm(sm),
      m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmContaPagar>()), m_doc(modulos.DMF().dataSet(QStringLiteral("cdsCtaPagar"))),
      m_det(modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarDet"))), m_cadastro(modulos.DMF().dataSet(QStringLiteral("cdsCadCtaPagar")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    ModuloDados &dmo = modulos.DMO();
    const std::pair<TUtils *, const char *> telas[] = {
        {&UtilsContaPagar, "Contas a Pagar"},         {&UtilsDepartamentos, "Departamentos"},
        {&UtilsParcelamentos, "Parcelamentos"},       {&UtilsPlanoContas, "Plano de Contas"},
        {&UtilsRepasse, "Demonstrativo de Repasse"}, {&UtilsLocacao, "Administração de Locação"},
        {&UtilsVenda, "Administração de Venda"},     {&UtilsRecibo, "Recibos"},
        {&UtilsImovel, "Imóvel"}};
    for (const auto &[utils, nome] : telas) {
        utils->Tela = QString::fromUtf8(nome);
        utils->Ligar(dmo, sm);
    }
    UtilsContaPagar.FieldLog = QStringLiteral("DOCUMENTO");
    UtilsContaPagar.DataSetTela = &m_doc;
    Exception.Ligar(UtilsContaPagar, m_doc);
    Cadastro.DataSetTela = &m_doc;
    Cadastro.NomeTabela = QStringLiteral("contapagars");
    Cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_ui->btnAnotacao->font();
        fonte.setBold(imagem == Cadastro.AnotacaoImageIndex1);
        m_ui->btnAnotacao->setFont(fonte);
    };
    CadastroProprietario.DataSetTela = &m_doc;
    CadastroProprietario.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));

    m_eventos = std::make_unique<ContaPagarEventos>(*this, sm, modulos);
    ligarControlador();
    ligarControles();
    operacoesRegistrar();
    for (const char *lista : {"cdsParcelamento", "cdsDepartamento", "cdsPlanoConta"}) {
        ClientDataSet &ds = modulos.DMC().dataSet(QString::fromLatin1(lista));
        if (!ds.isActive())
            ds.open();
    }
}

TfrmContaPagar::~TfrmContaPagar()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

void TfrmContaPagar::ligarControlador()
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.Tela = QStringLiteral("Contas a Pagar");
    c.TabelaLancamento = QStringLiteral("contapagars");
    c.TabelaLancamentoDet = QStringLiteral("contapagar_parcelas");
    c.Chave = QStringLiteral("ID");
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("CPMF"), QStringLiteral("DESPESAOUTRA"),
                            QStringLiteral("RETENCAOHONORARIO")};
    c.FieldsMovimentacaoNome = {QStringLiteral("Locação"), QStringLiteral("Venda")};
    c.FieldsMovimentacaoChave = {QStringLiteral("LOCACAO_ID"), QStringLiteral("VENDA_ID")};
    c.DataSetLancamento = &m_doc;
    c.DataSetLancamentoDet = &m_det;
    c.DataSetCadastro = &m_cadastro;
    c.DataSetContaBaixa = &m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    c.DataSetContaDet = &m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet"));
    c.DataSetTrataErro = &m_doc;
    c.DataSetConfiguracoes = &m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    c.Visao = this;
    c.VerificaPermissao = [this](const QString &ocorrencia) { return UtilsContaPagar.VerificaPermissao(ocorrencia); };
    c.LogUsuario = [this](const QString &ocorrencia) { UtilsContaPagar.LogUsuario(ocorrencia); };
    c.OnBaixaParcela = [this] { baixaParcela(); };
    c.OnCalculaConta = [this](Currency &valor) { valor = PagamentoRegras::EventoValorTotal(m_sm, m_doc, m_det); };
    c.OnEstornarLancamento = [this] {
        if (m_doc.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("EVENTO") && !m_doc.isNull(QStringLiteral("LOCACAO_ID")))
            EventosQuitacao::EstornarEvento(m_sm, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarEventoLocacao")), ContaReceberPagar);
    };
    c.OnReplicarLancamento = [this](const QString &campo, int &intervalo) {
        if (campo.compare(QLatin1String("VENCIMENTO"), Qt::CaseInsensitive) != 0 || m_doc.isNull(QStringLiteral("VENDA_ID"))
            || m_doc.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("FINANCIAMENTO"))
            return;
        const QString nome = m_doc.value(QStringLiteral("DOCUMENTO")).toString().section(QLatin1Char('-'), 1);
        if (const int meses = m_sm.ContaReceberPagar().VendaIntervaloParcela(m_doc.value(QStringLiteral("VENDA_ID")).toInt(), nome); meses != 0)
            intervalo = meses;
    };
}

// The controller's settlement event, for every instalment row once the run's bank entries exist.
void TfrmContaPagar::baixaParcela()
{
    const bool locacao = !m_doc.isNull(QStringLiteral("LOCACAO_ID"));
    const QString tipo = m_doc.value(QStringLiteral("TIPODESPESA")).toString();
    if (m_det.value(QStringLiteral("OK")).toString() == Sim && !m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))
        && m_det.oldValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")).isNull()) {
        // Checked before the transaction too; here it guards a caller that skipped the check.
        if (locacao && m_doc.isNull(QStringLiteral("LOCACAO_EVENTO_ID")) && m_det.value(QStringLiteral("REPASSELIBERADO")).toString() == QStringLiteral("Não"))
            throw AppError(PagamentoRegras::RepasseNaoLiberadoMensagem);
        if (locacao && tipo == QLatin1String("REPASSE"))
            EventosQuitacao::EventosQuitar(m_sm, ContaReceberPagar, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarEventoLocacao")));
    }
    // A single owner's payout whose value was changed in the grid carries it to the rent.
    if (locacao && tipo == QLatin1String("REPASSE") && !m_det.isNull(QStringLiteral("ID"))
        && RepasseEventos::ValorMudou(m_det))
        RepasseEventos(m_sm, m_modulos).RepasseValorPropagar(m_doc, m_det);
}

void TfrmContaPagar::operacoesRegistrar()
{
    const QString prefixo = Classe + QLatin1Char('.');
    const auto op = [&](const char *nome, std::function<void()> trabalho) {
        FormulariosAbertos::Registrar(this, prefixo + QLatin1String(nome), [this, trabalho] { acao(trabalho); });
    };
    FormulariosAbertos::Registrar(this, prefixo + QStringLiteral("ContaPagarLocalizar"), [this](const QVariantList &a) -> QVariant {
        acao([&] { ContaPagarLocalizar(a.value(0).toString(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt()); });
        return {};
    });
    op("ExibirDadosPainel", [this] { ExibirDadosPainel(); });
    op("ExibeOcultaColunas", [this] { ExibeOcultaColunas(); });
    op("PainelDetalhesExpandir", [this] { PainelDetalhesExpandir(); });
    op("DetalhesPainel", [this] { DetalhesPainel(); });
    op("menuRepasseClick", [this] { menuRepasseClick(); });
    // The property search's pick for an owner's payable without contract.
    FormulariosAbertos::Registrar(this, prefixo + QStringLiteral("ImovelDefinir"), [this](const QVariantList &a) -> QVariant {
        acao([&] {
            if (!documentoAberto())
                return;
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("IMOVEL_ID"), a.value(0).toInt());
            m_doc.post();
            imovelMostrar();
        });
        return {};
    });
    FormulariosAbertos::Registrar(this, prefixo + QStringLiteral("TotalDespesas"), [this](const QVariantList &a) -> QVariant {
        auto *doc = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
        auto *det = qobject_cast<ClientDataSet *>(a.value(1).value<QObject *>());
        return doc && det ? PagamentoRegras::TotalDespesas(m_sm, *doc, *det).toDouble() : 0.0;
    });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(Classe), [this](const QVariantList &a) {
        const PesquisaPadraoEscolhido escolhido = PesquisaPadraoEscolhido::De(a);
        m_ui->txtNome->setText(escolhido.NomeRazao);
        for (const auto rotulo : {Rotulo::Parcelas, Rotulo::Total, Rotulo::Saldo, Rotulo::TotalConta})
            RotuloMostrar(rotulo, QStringLiteral("0,00"));
        StatusMostrar(CorPendente, true);
        return QVariant();
    });
}

bool TfrmContaPagar::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

bool TfrmContaPagar::documentoAberto() const
{
    return m_doc.isActive() && !m_doc.isEmpty();
}

bool TfrmContaPagar::parcelaAberta() const
{
    return m_det.isActive() && !m_det.isEmpty();
}

QVariant TfrmContaPagar::configuracaoValor(const char *campo) const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    return configuracoes.isEmpty() ? QVariant() : configuracoes.value(QString::fromLatin1(campo));
}

// ContaReceberPagarVisao

void TfrmContaPagar::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    switch (rotulo) {
    case Rotulo::Total: m_ui->lblTotalPago->setText(texto); break;
    case Rotulo::Saldo: m_ui->lblSaldoPagar->setText(texto); break;
    case Rotulo::Parcelas: m_ui->lblParcelas->setText(texto); break;
    case Rotulo::TotalConta:
        m_ui->lblTotalConta->setText(texto);
        // The panel's amount belongs to a contract's payable only.
        m_ui->lblValorDespesas->setText(documentoAberto() && (!m_doc.isNull(QStringLiteral("LOCACAO_ID")) || !m_doc.isNull(QStringLiteral("VENDA_ID")))
                                            ? texto
                                            : QString());
        break;
    case Rotulo::Vencidos: break;
    }
}

void TfrmContaPagar::StatusMostrar(int cor, bool editavel)
{
    m_ui->lblStatus->setText(documentoAberto() && !m_doc.isNull(QStringLiteral("STATUS")) ? m_doc.value(QStringLiteral("STATUS")).toString()
                                                                                       : QStringLiteral("Pendente"));
    // The colours are BGR numbers.
    const QColor rgb(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
    m_ui->lblStatus->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: %1;").arg(rgb.name()));
    for (QLineEdit *campo : {static_cast<QLineEdit *>(m_ui->txtDataEmissao), static_cast<QLineEdit *>(m_ui->txtCompetencia),
                             static_cast<QLineEdit *>(m_ui->txtValorDoc)})
        campo->setReadOnly(!editavel);
    m_ui->ckbParcelamento->setEnabled(editavel);
}

QString TfrmContaPagar::NomeTexto() const
{
    return m_ui->txtNome->text();
}

void TfrmContaPagar::NomeMostrar(const QString &texto)
{
    m_ui->txtNome->setText(texto);
}

void TfrmContaPagar::NomeFocar()
{
    m_ui->txtNome->setFocus();
}

QString TfrmContaPagar::DocumentoTexto() const
{
    return m_ui->txtDocumento->text();
}

void TfrmContaPagar::ParcelamentoFocar()
{
    m_ui->ckbParcelamento->setFocus();
}

void TfrmContaPagar::FormularioFocar()
{
    setFocus();
}

// Life of the window

bool TfrmContaPagar::event(QEvent *e)
{
    const bool tratado = QWidget::event(e);
    if (e->type() == QEvent::Show && m_primeiroShow) {
        m_primeiroShow = false;
        acao([this] { primeiroShow(); });
    } else if (e->type() == QEvent::WindowActivate) {
        acao([this] { ativar(); });
    }
    return tratado;
}

void TfrmContaPagar::primeiroShow()
{
    PainelDetalhesRecolher();
    if (UtilsContaPagar.VerificaPermissao(QStringLiteral("FormShow")) && !documentoAberto())
        btnNovoClick();
}

void TfrmContaPagar::ativar()
{
    // Marks typed and not saved stay: the instalments are read again only when they hold no change.
    if (m_det.isActive() && !DataSetAlterado(m_det)) {
        const QVariant id = m_det.isEmpty() ? QVariant() : m_det.value(QStringLiteral("ID"));
        DataSetReabrir(m_det);
        if (id.isValid())
            m_det.locate(QStringLiteral("ID"), {id});
    }
    if (m_det.isActive()) {
        ContaReceberPagar.StatusLancamento();
        if (documentoAberto() && !m_doc.isNull(QStringLiteral("ID")))
            ContaReceberPagar.TotalGrade();
        if (m_ui->pcGrade->currentWidget() == m_ui->tabLancamentos)
            m_eventos->Abrir();
    }
    DataSetReabrir(m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
}

void TfrmContaPagar::closeEvent(QCloseEvent *event)
{
    const bool pode = acao([this] {
        if (UtilsContaPagar.VerificaPermissao(QStringLiteral("Sair"))
            && ((m_doc.isActive() && DataSetAlterado(m_doc)) || (m_det.isActive() && DataSetAlterado(m_det))))
            gravar();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    ModuloDados &dmf = m_modulos.DMF();
    for (ClientDataSet *ds : {&m_doc, &m_det, &dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirLocacao")),
                              &dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirVenda"))}) {
        ds->cancel();
        ds->cancelUpdates();
        ds->close();
    }
    QWidget::closeEvent(event);
}

// Documents

void TfrmContaPagar::btnNovoClick()
{
    ContaReceberPagar.NovoLancamento();
    fluxoCaixaMostrar();
    ExibirDadosPainel();
    Cadastro.ExisteAnotacao();
}

void TfrmContaPagar::btnExcluirClick()
{
    Exception.ChaveValor = documentoAberto() ? m_doc.value(QStringLiteral("ID")).toInt() : 0;
    ContaReceberPagar.ExcluirLancamento();
    Cadastro.ExisteAnotacao();
}

void TfrmContaPagar::navegarNome(const QString &valor)
{
    ContaReceberPagar.ProximoAnteriorNome(valor);
    ExibirDadosPainel();
    Cadastro.ExisteAnotacao();
}

void TfrmContaPagar::navegarDocumento(const QString &valor)
{
    ContaReceberPagar.ProximoAnteriorDocumento(valor);
    ExibirDadosPainel();
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
    fluxoCaixaMostrar();
    Cadastro.ExisteAnotacao();
    m_ui->pcGrade->setCurrentWidget(m_ui->tabParcelas);
}

void TfrmContaPagar::btnGravarClick()
{
    gravar();
}

bool TfrmContaPagar::gravacaoVerificar()
{
    if (PagamentoRegras::RepasseNaoLiberado(m_doc, m_det)) {
        MensagemInformacao(PagamentoRegras::RepasseNaoLiberadoMensagem);
        const QVariant id = m_det.value(QStringLiteral("ID"));
        m_det.cancelUpdates();
        DataSetReabrir(m_det);
        m_det.locate(QStringLiteral("ID"), {id});
        return false;
    }
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("LOCACAO_ID"))
        || m_doc.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("REPASSE"))
        return true;
    const bool eventos = parcelaAberta() && m_det.value(QStringLiteral("OK")).toString() != Sim && m_eventos->Alterado()
                         && RepasseEventos::EventoValorAlterado(m_eventos->lista());
    const bool parcelas = RepasseEventos::ParcelaValorAlterado(m_det);
    if (!eventos && !parcelas)
        return true;
    if (RepasseEventos(m_sm, m_modulos).Proprietarios(m_doc.value(QStringLiteral("LOCACAO_ID")).toInt()) < 2)
        return true;
    // Several owners: a payout's value follows the rent, so it is changed there.
    const bool abrirAluguel = MensagemSimNao(RepasseEventos::MultiplosProprietarios, PromptIcon::Information) == PromptButton::Yes;
    if (parcelas) {
        const QVariant id = m_det.value(QStringLiteral("ID"));
        m_det.cancel();
        m_det.cancelUpdates();
        m_det.locate(QStringLiteral("ID"), {id});
    }
    if (eventos)
        m_eventos->Abrir();
    m_ui->pcGrade->setCurrentWidget(m_ui->tabParcelas);
    if (abrirAluguel)
        ContaReceberAbrir();
    return false;
}

void TfrmContaPagar::gravar()
{
    for (DataBinder *binder : findChildren<DataBinder *>())
        binder->enviar();
    // The document number another document of the person already carries, before anything else.
    const QString doDocumento = PessoaChaveCampo(m_doc);
    const QString chave = doDocumento.isEmpty() || m_doc.value(doDocumento).toInt() == 0 ? PessoaChaveCampo(m_cadastro) : doDocumento;
    if (!chave.isEmpty() && documentoAberto()) {
        ClientDataSet duplicados;
        duplicados.loadPacket(m_sm.ContaPagar().VerificarDocumentoDuplicado(
            chave, m_ui->txtDocumento->text(), m_cadastro.isActive() && !m_cadastro.isEmpty() ? m_cadastro.value(chave).toInt() : 0,
            m_doc.value(QStringLiteral("ID")).toInt()));
        ContaReceberPagar.VerificarDocumentoDuplicado(chave, duplicados);
    }
    if (!ContaReceberPagar.GravacaoConfirmar(false) || !gravacaoVerificar())
        return;
    const bool eventos = parcelaAberta() && m_det.value(QStringLiteral("OK")).toString() != Sim && m_eventos->Alterado();
    EdicoesPendentes documento(m_doc, QStringLiteral("ID"));
    EdicoesPendentes parcelas(m_det, QStringLiteral("ID"));
    m_gravando = true;
    struct Fim {
        bool &gravando;
        ~Fim() { gravando = false; }
    } fim{m_gravando};
    GravacaoConcorrente::Executar(
        m_sm.Conexao(),
        [&] {
            if (eventos)
                m_eventos->Gravar();
            ContaReceberPagar.GravarLancamentoConfirmado(false);
            if (parcelaAberta())
                ContaReceberPagar.CalculaConta(true);
        },
        [&](bool conflito) {
            ContaReceberPagar.MudancasStatusDescartar();
            if (m_doc.isActive() && m_doc.state() == ClientDataSet::State::Browse && !documento.vazio())
                documento.reaplicar();
            if (conflito && m_det.isActive())
                parcelas.reaplicar();
            if (eventos)
                m_eventos->Abrir();
        });
    if (m_ui->pcGrade->currentWidget() == m_ui->tabLancamentos || eventos)
        m_eventos->Abrir();
    ContaReceberPagar.MudancasStatusAvisar();
}

void TfrmContaPagar::ckbParcelamentoCloseUp()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
    if (!m_doc.isActive())
        return;
    if (!m_doc.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        MensagemInformacao(QStringLiteral("Não é permitido mudar o modo de parcelamento para este evento!\r"
                                          "Favor excluir este evento e lançá-lo novamente."));
        m_doc.cancel();
        m_ui->ckbParcelamento->setValor(m_doc.value(QStringLiteral("PARCELAMENTO_ID")));
        throw SilentAbort();
    }
    if (m_doc.state() == ClientDataSet::State::Browse)
        m_doc.edit();
    m_doc.setValue(QStringLiteral("PARCELAMENTO_ID"), m_ui->ckbParcelamento->valor());
    if (!m_doc.isNull(QStringLiteral("LOCACAO_ID"))
        && MensagemSimNao(QStringLiteral("Não é recomendável mudar o sistema de parcelas para este repasse de locação!\r\nDeseja continuar?"),
                          PromptIcon::Warning, PromptButton::No)
               != PromptButton::Yes) {
        m_doc.cancel();
        m_ui->ckbParcelamento->setValor(m_doc.value(QStringLiteral("PARCELAMENTO_ID")));
        throw SilentAbort();
    }
    if (!Formularios::Disponivel(QStringLiteral("TfrmParcelamento"))) {
        MensagemInformacao(DisponivelEmBreve);
        throw SilentAbort();
    }
    const bool novo = !m_det.isActive();
    if (novo && !ContaReceberPagar.GravacaoConfirmar(true))
        throw SilentAbort();
    ExecutarEmTransacao(m_sm, [&] {
        if (novo)
            ContaReceberPagar.GravarLancamentoConfirmado(true);
        Formularios::AbrirExecutar(QStringLiteral("TfrmParcelamento"), QStringLiteral("TfrmParcelamento.Parcelamento"),
                                   {QVariant::fromValue<QObject *>(&m_det), QVariant::fromValue<QObject *>(&m_doc), QStringLiteral("contapagars"),
                                    QStringLiteral("contapagar_parcelas"), QStringLiteral("tipodespesa")});
    });
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
    ContaReceberPagar.TotalGrade();
}

void TfrmContaPagar::fluxoCaixaMostrar()
{
    const QSignalBlocker bloqueio(m_ui->chkFluxoCaixa);
    m_ui->chkFluxoCaixa->setChecked(documentoAberto() && m_doc.value(QStringLiteral("FLUXODECAIXA")).toString() == QStringLiteral("Não"));
}
