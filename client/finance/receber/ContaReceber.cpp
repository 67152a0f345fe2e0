#include "client/finance/receber/ContaReceber.h"

#include "ui_ContaReceber.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/EdicoesPendentes.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/receber/ContaReceberEventos.h"
#include "client/dialogos/PesquisaPadraoEscolhido.h"
#include "client/componentes/RotinasFormulario.h"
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
#include <QMenu>

namespace {

const QString Sim = QStringLiteral("Sim");

QString tela(const char *nome)
{
    return QString::fromUtf8(nome);
}

} // namespace

TfrmContaReceber::TfrmContaReceber(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), Cadastro(UtilsContaReceber), CadastroInquilino(UtilsContaReceber), CadastroProprietario(UtilsRepasse),
      ContaReceberPagar(sm.Conexao()), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmContaReceber>()),
      m_doc(modulos.DMF().dataSet(QStringLiteral("cdsCtaReceber"))), m_det(modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberDet"))),
      m_cadastro(modulos.DMF().dataSet(QStringLiteral("cdsCadCtaReceber"))), m_propagacao(sm, modulos)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    ModuloDados &dmo = modulos.DMO();
    const std::pair<TUtils *, const char *> telas[] = {
        {&UtilsContaReceber, "Contas a Receber"},  {&UtilsDepartamentos, "Departamentos"},
        {&UtilsParcelamentos, "Parcelamentos"},    {&UtilsPlanoContas, "Plano de Contas"},
        {&UtilsRepasse, "Demonstrativo de Repasse"}, {&UtilsLocacao, "Administração de Locação"},
        {&UtilsVenda, "Administração de Venda"},   {&UtilsRecibo, "Recibos"},
        {&UtilsBoleto, "Boletos bancários"},       {&UtilsContaPagar, "Contas a Pagar"}};
    for (const auto &[utils, nome] : telas) {
        utils->Tela = tela(nome);
        utils->Ligar(dmo, sm);
    }
    UtilsContaReceber.FieldLog = QStringLiteral("DOCUMENTO");
    UtilsContaReceber.DataSetTela = &m_doc;
    Exception.Ligar(UtilsContaReceber, m_doc);
    Cadastro.DataSetTela = &m_doc;
    Cadastro.NomeTabela = QStringLiteral("contarecebers");
    Cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_ui->btnAnotacao->font();
        fonte.setBold(imagem == Cadastro.AnotacaoImageIndex1);
        m_ui->btnAnotacao->setFont(fonte);
    };
    CadastroInquilino.DataSetTela = &m_doc;
    CadastroInquilino.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    CadastroProprietario.DataSetTela = &modulos.DMR().dataSet(QStringLiteral("cdsRepasseContaPagar"));
    CadastroProprietario.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));

    m_eventos = std::make_unique<ContaReceberEventos>(*this, sm, modulos);
    ligarControlador();
    ligarControles();
    operacoesRegistrar();
    // The three registers the header chooses from.
    for (const char *lista : {"cdsParcelamento", "cdsDepartamento", "cdsPlanoConta"}) {
        ClientDataSet &ds = modulos.DMC().dataSet(QString::fromLatin1(lista));
        if (!ds.isActive())
            ds.open();
    }
}

TfrmContaReceber::~TfrmContaReceber()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

void TfrmContaReceber::ligarControlador()
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.Tela = QStringLiteral("Contas a Receber");
    c.TabelaLancamento = QStringLiteral("contarecebers");
    c.TabelaLancamentoDet = QStringLiteral("contareceber_parcelas");
    c.Chave = QStringLiteral("ID");
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("TARIFABANCARIA")};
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
    c.VerificaPermissao = [this](const QString &ocorrencia) { return UtilsContaReceber.VerificaPermissao(ocorrencia); };
    c.LogUsuario = [this](const QString &ocorrencia) { UtilsContaReceber.LogUsuario(ocorrencia); };
    c.OnBaixaParcela = [this] {
        m_propagacao.BaixaPropagar(ContaReceberPagar, true);
        const QString tipo = m_doc.value(QStringLiteral("TIPORECEITA")).toString();
        if (tipo == QLatin1String("LOCACAO"))
            m_propagacao.AluguelAlterado(ContaReceberPagar);
        else if (tipo == QLatin1String("FINANCIAMENTO"))
            m_propagacao.FinanciamentoAlterado(ContaReceberPagar);
    };
    c.OnCalculaConta = [this](Currency &valor) {
        if (m_det.isActive() && !m_det.isEmpty())
            valor = m_propagacao.EventosValor(m_det, m_doc);
    };
    c.OnEstornarLancamento = [this] { m_propagacao.EstornoPropagar(ContaReceberPagar); };
    c.OnReplicarLancamento = [this](const QString &campo, int &intervalo) {
        if (const int meses = m_propagacao.IntervaloReplicacao(m_doc, campo); meses != 0)
            intervalo = meses;
    };
    c.OnMudarStatusLancamento = [this](int documento) { m_propagacao.ContratoLiquidar(documento); };
}

void TfrmContaReceber::operacoesRegistrar()
{
    const QString classe = ContaReceberServicos::Classe + QLatin1Char('.');
    const auto op = [&](const char *nome, std::function<void()> trabalho) {
        FormulariosAbertos::Registrar(this, classe + QLatin1String(nome), [this, trabalho] { acao(trabalho); });
    };
    FormulariosAbertos::Registrar(this, classe + QStringLiteral("AbrirParcelamento"), [this](const QVariantList &a) -> QVariant {
        auto *dataSet = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
        if (!dataSet)
            throw AppError(QStringLiteral("AbrirParcelamento precisa do conjunto de dados do cadastro."));
        AbrirParcelamento(*dataSet, a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt());
        return {};
    });
    op("ExibirDadosPainel", [this] { ExibirDadosPainel(); });
    op("PainelDetalhesExpandir", [this] { PainelDetalhesExpandir(); });
    op("GridExibeOcultaColunas", [this] { GridExibeOcultaColunas(); });
    // The data module's scroll events: they must not stop the move, so they run guarded.
    op("BoletoNumeroProteger", [this] { BoletoNumeroProteger(); });
    op("DetalhesPainel", [this] { DetalhesPainel(); });
    op("PainelReajusteExibir", [this] {
        if (m_gravando)
            return;
        PainelReajusteExibir(m_det, *m_ui->DbGridCtaReceber, 10, *m_ui->painelReajustar);
        parcelaPainelMostrar();
    });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(ContaReceberServicos::Classe), [this](const QVariantList &a) {
        const PesquisaPadraoEscolhido escolhido = PesquisaPadraoEscolhido::De(a);
        m_ui->txtNome->setText(escolhido.NomeRazao);
        for (const auto rotulo : {Rotulo::Parcelas, Rotulo::Total, Rotulo::Saldo, Rotulo::TotalConta})
            RotuloMostrar(rotulo, QStringLiteral("0,00"));
        StatusMostrar(CorPendente, true);
        return QVariant();
    });
}

bool TfrmContaReceber::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

bool TfrmContaReceber::documentoAberto() const
{
    return m_doc.isActive() && !m_doc.isEmpty();
}

// ContaReceberPagarVisao

void TfrmContaReceber::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    switch (rotulo) {
    case Rotulo::Total: m_ui->lblTotalRecebido->setText(texto); break;
    case Rotulo::Saldo: m_ui->lblSaldoReceber->setText(texto); break;
    case Rotulo::Parcelas: m_ui->lblParcelas->setText(texto); break;
    case Rotulo::TotalConta: m_ui->lblTotalConta->setText(texto); break;
    case Rotulo::Vencidos: break;
    }
}

void TfrmContaReceber::StatusMostrar(int cor, bool editavel)
{
    m_ui->lblStatus->setText(documentoAberto() && !m_doc.isNull(QStringLiteral("STATUS")) ? m_doc.value(QStringLiteral("STATUS")).toString()
                                                                                       : QStringLiteral("Pendente"));
    // The colours are BGR numbers.
    const QColor cor_(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
    m_ui->lblStatus->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: %1;").arg(cor_.name()));
    for (QLineEdit *campo : {static_cast<QLineEdit *>(m_ui->txtDataEmissao), static_cast<QLineEdit *>(m_ui->txtCompetencia),
                             static_cast<QLineEdit *>(m_ui->txtValorDoc)})
        campo->setReadOnly(!editavel);
    m_ui->ckbParcelamento->setEnabled(editavel);
}

void TfrmContaReceber::ProgressoMaximo(int maximo)
{
    m_ui->pbAtualizacao->setMaximum(qMax(1, maximo));
}

void TfrmContaReceber::ProgressoPosicao(int posicao)
{
    m_ui->pbAtualizacao->setValue(posicao);
}

QString TfrmContaReceber::NomeTexto() const
{
    return m_ui->txtNome->text();
}

void TfrmContaReceber::NomeMostrar(const QString &texto)
{
    m_ui->txtNome->setText(texto);
}

void TfrmContaReceber::NomeFocar()
{
    m_ui->txtNome->setFocus();
}

QString TfrmContaReceber::DocumentoTexto() const
{
    return m_ui->txtDocumento->text();
}

void TfrmContaReceber::ParcelamentoFocar()
{
    m_ui->ckbParcelamento->setFocus();
}

void TfrmContaReceber::FormularioFocar()
{
    setFocus();
}

// Life of the window

bool TfrmContaReceber::event(QEvent *e)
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

void TfrmContaReceber::primeiroShow()
{
    m_larguraRecolhida = width();
    PainelDetalhesRecolher();
    if (UtilsContaReceber.VerificaPermissao(QStringLiteral("FormShow")) && !documentoAberto())
        btnNovoClick();
}

void TfrmContaReceber::ativar()
{
    // Marks typed and not saved stay: the list is read again only when it holds no change.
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
        if (!m_det.isEmpty())
            ContaReceberPagar.CalculaConta(true);
        valorDespesasAtualizar();
        m_ui->pnRepasseProprietario->hide();
        if (m_ui->pcGrade->currentWidget() == m_ui->tabLancamentos)
            m_eventos->Abrir();
    }
    ClientDataSet &contas = m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    DataSetReabrir(contas);
}

void TfrmContaReceber::closeEvent(QCloseEvent *event)
{
    const bool pode = acao([this] {
        if (UtilsContaReceber.VerificaPermissao(QStringLiteral("Sair"))
            && ((m_doc.isActive() && DataSetAlterado(m_doc)) || (m_det.isActive() && DataSetAlterado(m_det))))
            gravar();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    for (ClientDataSet *ds : {&m_doc, &m_det, &m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberExpandirLocacao"))}) {
        ds->cancel();
        ds->cancelUpdates();
        ds->close();
    }
    QWidget::closeEvent(event);
}

// Documents

void TfrmContaReceber::btnNovoClick()
{
    ContaReceberPagar.NovoLancamento();
    fluxoCaixaMostrar();
    ExibirDadosPainel();
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::btnExcluirClick()
{
    Exception.ChaveValor = documentoAberto() ? m_doc.value(QStringLiteral("ID")).toInt() : 0;
    ContaReceberPagar.ExcluirLancamento();
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::navegarNome(const QString &valor)
{
    ContaReceberPagar.ProximoAnteriorNome(valor);
    ExibirDadosPainel();
    Cadastro.ExisteAnotacao();
}

void TfrmContaReceber::navegarDocumento(const QString &valor)
{
    ContaReceberPagar.ProximoAnteriorDocumento(valor);
    ExibirDadosPainel();
    if (m_det.isActive())
        ContaReceberPagar.CalculaConta(true);
    valorDespesasAtualizar();
    fluxoCaixaMostrar();
    Cadastro.ExisteAnotacao();
    m_ui->pcGrade->setCurrentWidget(m_ui->tabParcelas);
}

void TfrmContaReceber::valorDespesasAtualizar()
{
    m_ui->lblValorDespesas->setText(m_ui->lblTotalConta->text());
}

void TfrmContaReceber::btnGravarClick()
{
    gravar();
}

void TfrmContaReceber::gravar()
{
    for (DataBinder *binder : findChildren<DataBinder *>())
        binder->enviar();
    // The document number another document of the person already carries, before anything else.
    // The document's person, or the one chosen by name for a new document.
    const QString doDocumento = PessoaChaveCampo(m_doc);
    const QString chave = doDocumento.isEmpty() || m_doc.value(doDocumento).toInt() == 0 ? PessoaChaveCampo(m_cadastro) : doDocumento;
    if (!chave.isEmpty() && documentoAberto()) {
        ClientDataSet duplicados;
        duplicados.loadPacket(m_sm.ContaReceber().VerificarDocumentoDuplicado(
            chave, m_ui->txtDocumento->text(), m_cadastro.isActive() && !m_cadastro.isEmpty() ? m_cadastro.value(chave).toInt() : 0,
            m_doc.value(QStringLiteral("ID")).toInt()));
        ContaReceberPagar.VerificarDocumentoDuplicado(chave, duplicados);
    }
    if (!ContaReceberPagar.GravacaoConfirmar(false))
        return;
    const bool eventos = m_det.isActive() && !m_det.isEmpty() && m_det.value(QStringLiteral("OK")).toString() != Sim && m_eventos->Alterado();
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
            if (m_det.isActive() && !m_det.isEmpty()) {
                ContaReceberPagar.CalculaConta(true);
                if (m_det.value(QStringLiteral("EVENTODESCRICAO")).toString() == QLatin1String("Amortizacao")) {
                    m_sm.ContaReceber().SaldoDevedorAtualizar(m_doc.value(QStringLiteral("ID")).toInt());
                    m_doc.refresh();
                }
            }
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
    if (eventos)
        m_eventos->Abrir();
    valorDespesasAtualizar();
    ContaReceberPagar.MudancasStatusAvisar();
}

void TfrmContaReceber::ckbParcelamentoCloseUp()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Alteração"));
    if (!m_doc.isActive())
        return;
    if (m_doc.state() == ClientDataSet::State::Browse)
        m_doc.edit();
    m_doc.setValue(QStringLiteral("PARCELAMENTO_ID"), m_ui->ckbParcelamento->valor());
    if (!m_doc.isNull(QStringLiteral("LOCACAO_ID")) || !m_doc.isNull(QStringLiteral("VENDA_ID"))) {
        if (MensagemSimNao(QStringLiteral("Não é recomendável mudar o sistema de parcelas para esta locação/venda!\r\nDeseja continuar?"),
                           PromptIcon::Warning, PromptButton::No)
            != PromptButton::Yes) {
            m_doc.cancel();
            throw SilentAbort();
        }
    }
    if (!Formularios::Disponivel(QStringLiteral("TfrmParcelamento"))) {
        MensagemInformacao(DisponivelEmBreve);
        throw SilentAbort();
    }
    const bool novo = m_doc.isNull(QStringLiteral("ID")) || m_doc.value(QStringLiteral("ID")).toInt() == 0;
    if (novo && !ContaReceberPagar.GravacaoConfirmar(true))
        throw SilentAbort();
    ExecutarEmTransacao(m_sm, [&] {
        if (novo)
            ContaReceberPagar.GravarLancamentoConfirmado(true);
        Formularios::AbrirExecutar(QStringLiteral("TfrmParcelamento"), QStringLiteral("TfrmParcelamento.Parcelamento"),
                                   {QVariant::fromValue<QObject *>(&m_det), QVariant::fromValue<QObject *>(&m_doc), QStringLiteral("contarecebers"),
                                    QStringLiteral("contareceber_parcelas"), QStringLiteral("tiporeceita")});
    });
    if (m_det.isActive() && !m_det.isEmpty())
        ContaReceberPagar.CalculaConta(true);
    ContaReceberPagar.TotalGrade();
}

void TfrmContaReceber::fluxoCaixaMostrar()
{
    const QSignalBlocker bloqueio(m_ui->chkFluxoCaixa);
    m_ui->chkFluxoCaixa->setChecked(documentoAberto() && m_doc.value(QStringLiteral("FLUXODECAIXA")).toString() == QStringLiteral("Não"));
}
