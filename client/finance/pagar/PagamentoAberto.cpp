#include "client/finance/pagar/PagamentoAberto.h"

#include "ui_PagamentoAberto.h"
#include "client/finance/EventosQuitacao.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/GradeParcelas.h"
#include "client/finance/PagamentoRegras.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/GradeMarcacao.h"
#include "server/shared/TotaisEmAberto.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");
constexpr int LarguraRecolhida = 734;
constexpr int LarguraExpandida = 926;

QString dataTexto(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::date(ds.value(QString::fromLatin1(campo)).toDate());
}

} // namespace

TfrmPagamentoAberto::TfrmPagamentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), CadastroProprietario(UtilsRepasse), ContaReceberPagar(sm.Conexao()), m_sm(sm), m_modulos(modulos),
      m_ui(std::make_unique<Ui::TfrmPagamentoAberto>()), m_lista(modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarAberto")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    ModuloDados &dmo = modulos.DMO();
    const std::pair<TUtils *, const char *> telas[] = {{&UtilsPagamentoAberto, "Contas a Pagar em aberto"}, {&UtilsContaPagar, "Contas a Pagar"},
                                                       {&UtilsRepasse, "Demonstrativo de Repasse"},     {&UtilsLocacao, "Administração de Locação"},
                                                       {&UtilsVenda, "Administração de Venda"}};
    for (const auto &[utils, nome] : telas) {
        utils->Tela = QString::fromUtf8(nome);
        utils->Ligar(dmo, sm);
    }
    UtilsPagamentoAberto.FieldLog = QStringLiteral("DOCUMENTO");
    UtilsPagamentoAberto.DataSetTela = &m_lista;
    Exception.Ligar(UtilsPagamentoAberto, m_lista);
    CadastroProprietario.DataSetTela = &m_lista;
    CadastroProprietario.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    ligarControlador();
    ligarControles();
}

TfrmPagamentoAberto::~TfrmPagamentoAberto()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

void TfrmPagamentoAberto::ligarControlador()
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.Tela = QStringLiteral("Contas a Pagar em aberto");
    c.TabelaLancamento = QStringLiteral("contapagars");
    c.TabelaLancamentoDet = QStringLiteral("contapagar_parcelas");
    c.Chave = QStringLiteral("ID");
    c.DataSetLancamento = &m_lista;
    c.DataSetLancamentoDet = &m_lista;
    c.DataSetTrataErro = &m_lista;
    c.DataSetContaBaixa = &m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    c.DataSetContaDet = &m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet"));
    c.DataSetCadastro = &m_modulos.DMF().dataSet(QStringLiteral("cdsCadCtaPagar"));
    c.DataSetConfiguracoes = &m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("RETENCAOHONORARIO")};
    c.FieldsMovimentacaoNome = {QStringLiteral("Locação"), QStringLiteral("Venda")};
    c.FieldsMovimentacaoChave = {QStringLiteral("LOCACAO_ID"), QStringLiteral("VENDA_ID")};
    c.SQLTotalGrade = TotalGradePagamentoAberto().join(QStringLiteral("\r\n"));
    c.Visao = this;
    c.VerificaPermissao = [this](const QString &ocorrencia) { return UtilsPagamentoAberto.VerificaPermissao(ocorrencia); };
    c.LogUsuario = [this](const QString &ocorrencia) { UtilsPagamentoAberto.LogUsuario(ocorrencia); };
    c.OnBaixaParcela = [this] {
        if (m_lista.value(QStringLiteral("OK")).toString() != Sim || m_lista.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))
            || !m_lista.oldValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")).isNull() || m_lista.isNull(QStringLiteral("LOCACAO_ID")))
            return;
        // Checked before the transaction too; here it guards a caller that skipped the check.
        if (m_lista.isNull(QStringLiteral("LOCACAO_EVENTO_ID")) && m_lista.value(QStringLiteral("REPASSELIBERADO")).toString() == Nao)
            throw AppError(PagamentoRegras::RepasseNaoLiberadoMensagem);
        if (m_lista.value(QStringLiteral("TIPODESPESA")).toString() == QLatin1String("REPASSE"))
            EventosQuitacao::EventosQuitar(m_sm, ContaReceberPagar, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarEventoLocacao")));
    };
    // Only a rental payout adds its event lines here.
    c.OnCalculaConta = [this](Currency &valor) {
        if (linhaAtual() && m_lista.value(QStringLiteral("TIPODESPESA")).toString() == QLatin1String("REPASSE"))
            valor = PagamentoRegras::EventoValorTotal(m_sm, m_lista, m_lista);
    };
    c.OnReplicarLancamento = [this](const QString &campo, int &intervalo) {
        if (campo.compare(QLatin1String("VENCIMENTO"), Qt::CaseInsensitive) != 0 || m_lista.isNull(QStringLiteral("VENDA_ID"))
            || m_lista.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("FINANCIAMENTO"))
            return;
        const QString nome = m_lista.value(QStringLiteral("DOCUMENTO")).toString().section(QLatin1Char('-'), 1);
        if (const int meses = m_sm.ContaReceberPagar().VendaIntervaloParcela(m_lista.value(QStringLiteral("VENDA_ID")).toInt(), nome); meses != 0)
            intervalo = meses;
    };
}

void TfrmPagamentoAberto::ligarControles()
{
    Ui::TfrmPagamentoAberto &u = *m_ui;
    u.DBgridPagamentos->setDataSet(&m_lista);
    u.DBgridPagamentos->setAparencia([this](int linha, const QString &campo, int papel) { return aparencia(linha, campo, papel); });
    for (const char *campo : {"PARCELA", "VENCIMENTO", "DOCUMENTO", "NOMERAZAO", "VALORPARCELA", "OK"})
        u.DBgridPagamentos->setSomenteLeitura(QString::fromLatin1(campo), true);
    u.DBgridPagamentos->installEventFilter(this);
    for (QWidget *oculto : {static_cast<QWidget *>(u.pnlDetalhes), static_cast<QWidget *>(u.pnReplicar)})
        oculto->hide();
    u.txtDataInicial->setText(QStringLiteral("01/01/2000"));
    u.txtDataFinal->setText(BrFormat::date(Clock::today().addDays(60)));
    const auto botao = [this](QAbstractButton *b, void (TfrmPagamentoAberto::*metodo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, metodo] { acao([this, metodo] { (this->*metodo)(); }); });
    };
    botao(u.btnFiltrar, &TfrmPagamentoAberto::Filtrar);
    botao(u.btnGravar, &TfrmPagamentoAberto::Gravar);
    botao(u.btnExpandir, &TfrmPagamentoAberto::btnExpandirClick);
    botao(u.btnImprimir, &TfrmPagamentoAberto::btnImprimirClick);
    botao(u.btnDescontarCPMF, &TfrmPagamentoAberto::btnDescontarCPMFClick);
    botao(u.btnOkReplicar, &TfrmPagamentoAberto::btnOkReplicarClick);
    connect(u.btnCancelarReplicar, &QAbstractButton::clicked, u.pnReplicar, &QWidget::hide);
    connect(u.btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(u.DBgridPagamentos, &QAbstractItemView::clicked, this, [this](const QModelIndex &c) { acao([this, c] { gradeClique(c); }); });
    connect(u.DBgridPagamentos, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { AbrirEditor(); }); });
    connect(u.DBgridPagamentos, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (campo.compare(QLatin1String("LookupContaCorrente"), Qt::CaseInsensitive) != 0 && m_lista.isActive())
                DataSetOrdenar(m_lista, campo);
        });
    });
    connect(u.DBgridPagamentos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { acao([this, p] { menuExibir(p); }); });
    connect(u.lblContrato, &QLabel::linkActivated, this, [this] { acao([this] { lblContratoClick(); }); });
}

bool TfrmPagamentoAberto::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

bool TfrmPagamentoAberto::linhaAtual() const
{
    return m_lista.isActive() && !m_lista.isEmpty();
}

QVariant TfrmPagamentoAberto::configuracao(const char *campo) const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    return configuracoes.isEmpty() ? QVariant() : configuracoes.value(QString::fromLatin1(campo));
}

QVariant TfrmPagamentoAberto::aparencia(int linha, const QString &campo, int papel) const
{
    if (!m_lista.isActive() || linha >= m_lista.recordCount())
        return {};
    if (campo == QLatin1String("OK") && papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
        return GradeMarcacao::Aparencia(m_lista.valueAt(linha, m_lista.fieldIndex(QStringLiteral("OK"))), papel);
    if ((papel == Qt::BackgroundRole || papel == Qt::ForegroundRole)
        && m_lista.valueAt(linha, m_lista.fieldIndex(QStringLiteral("REPASSELIBERADO"))).toString() == Sim)
        return papel == Qt::ForegroundRole ? QColor(Qt::white) : QColor(0, 0, 128);
    return {};
}

// ContaReceberPagarVisao

void TfrmPagamentoAberto::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    switch (rotulo) {
    case Rotulo::Vencidos: m_ui->lblVencidos->setText(texto); break;
    case Rotulo::Total: m_ui->lblTotalPagar->setText(texto); break;
    case Rotulo::TotalConta: m_ui->lblTotalConta->setText(texto); break;
    default: break;
    }
}

QDate TfrmPagamentoAberto::DataInicial() const
{
    return BrFormat::parseDate(m_ui->txtDataInicial->text()).value_or(QDate());
}

QDate TfrmPagamentoAberto::DataFinal() const
{
    return BrFormat::parseDate(m_ui->txtDataFinal->text()).value_or(QDate());
}

// Life of the window

bool TfrmPagamentoAberto::event(QEvent *e)
{
    const bool tratado = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        acao([this] { ativar(); });
    return tratado;
}

void TfrmPagamentoAberto::ativar()
{
    // Ticks and typed payments not saved yet stay: the list is read again only without them.
    if (!m_lista.isActive() || !DataSetAlterado(m_lista))
        Filtrar();
    DataSetReabrir(m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    PainelLateral();
}

void TfrmPagamentoAberto::closeEvent(QCloseEvent *event)
{
    const bool pode = acao([this] {
        if (UtilsPagamentoAberto.VerificaPermissao(QStringLiteral("Sair")) && m_lista.isActive() && DataSetAlterado(m_lista))
            Gravar();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    for (const char *ds : {"cdsCtaPagarAberto", "cdsCtaPagarExpandirTodosLocacao", "cdsCtaPagarExpandirTodosVenda"}) {
        ClientDataSet &d = m_modulos.DMF().dataSet(QString::fromLatin1(ds));
        d.cancel();
        d.cancelUpdates();
        d.close();
    }
    QWidget::closeEvent(event);
}

// The list

void TfrmPagamentoAberto::Filtrar()
{
    if (!DataInicial().isValid() || !DataFinal().isValid())
        throw AppError(QStringLiteral("Informe as datas do período: \"De:\" e \"Até:\"."));
    ContaReceberPagar.AbrirLancamentosAberto();
    if (m_lista.isEmpty())
        m_lista.close();
    ContaReceberPagar.TotalGradeLancamentosAberto();
    totalLinha();
    PainelLateral();
}

void TfrmPagamentoAberto::totalLinha()
{
    if (linhaAtual())
        ContaReceberPagar.CalculaConta(true);
    else
        RotuloMostrar(Rotulo::TotalConta, QStringLiteral("0,00"));
}

void TfrmPagamentoAberto::Gravar()
{
    UtilsPagamentoAberto.VerificaPermissao(QStringLiteral("Alteração"));
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        m_lista.cancel();
        m_lista.cancelUpdates();
        Filtrar();
        return;
    }
    if (!m_lista.isActive())
        return;
    // The refusal comes before anything is written: no ticked row is paid then.
    if (PagamentoRegras::RepasseNaoLiberado(m_lista, m_lista)) {
        MensagemInformacao(PagamentoRegras::RepasseNaoLiberadoMensagem);
        m_lista.cancel();
        m_lista.cancelUpdates();
        Filtrar();
        throw SilentAbort();
    }
    m_gravando = true;
    struct Fim {
        bool &gravando;
        ~Fim() { gravando = false; }
    } fim{m_gravando};
    setFocus();
    ContaReceberPagar.BaixaParcela();
    ContaReceberPagar.TotalGradeLancamentosAberto();
    if (m_lista.isEmpty())
        m_lista.close();
    totalLinha();
}

// The grid

void TfrmPagamentoAberto::colunasRegras()
{
    DataGrid &grade = *m_ui->DBgridPagamentos;
    if (!linhaAtual())
        return;
    const bool locacao = !m_lista.isNull(QStringLiteral("LOCACAO_ID"));
    const bool venda = !m_lista.isNull(QStringLiteral("VENDA_ID"));
    for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
        grade.setSomenteLeitura(QString::fromLatin1(campo), locacao || venda);
    grade.setSomenteLeitura(QStringLiteral("CPMF"), locacao);
    grade.setSomenteLeitura(QStringLiteral("DESPESAOUTRA"), venda);
    grade.setSomenteLeitura(QStringLiteral("RETENCAOHONORARIO"), !venda);
}

void TfrmPagamentoAberto::gradeClique(const QModelIndex &celula)
{
    if (!linhaAtual())
        throw SilentAbort();
    const QString campo = m_ui->DBgridPagamentos->campoDaColuna(celula.column());
    if (campo == QLatin1String("OK")) {
        GradeParcelas::Editavel(*m_ui->DBgridPagamentos, false);
        if (m_lista.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")))
            GradeParcelas::OkAlternar(m_lista);
    } else {
        GradeParcelas::Editavel(*m_ui->DBgridPagamentos, m_lista.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")));
    }
    PainelLateral();
    colunasRegras();
}

bool TfrmPagamentoAberto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->DBgridPagamentos && evento->type() == QEvent::KeyPress) {
        static const QHash<QString, QString> anulaveis{{QStringLiteral("DATAPAGTO"), QStringLiteral("DATAPAGTO")},
                                                       {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                       {QStringLiteral("LookupContaCorrente"), QStringLiteral("CONTACORRENTE_ID")}};
        bool consumida = false;
        acao([&] {
            consumida = GradeParcelas::Tecla(*m_ui->DBgridPagamentos, m_lista, *static_cast<QKeyEvent *>(evento), anulaveis);
            colunasRegras();
        });
        return consumida;
    }
    if (objeto == m_ui->DBgridPagamentos && evento->type() == QEvent::KeyRelease)
        acao([this] { PainelLateral(); });
    return QWidget::eventFilter(objeto, evento);
}

// Minus the row's other-expense lines (the payout's "DESPESAOUTRA" documents of that number).
Currency TfrmPagamentoAberto::despesas()
{
    return PagamentoRegras::TotalDespesas(m_sm, m_lista, m_lista);
}

void TfrmPagamentoAberto::PainelLateral()
{
    Ui::TfrmPagamentoAberto &u = *m_ui;
    ModuloDados &dmf = m_modulos.DMF();
    ClientDataSet &locacao = dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirTodosLocacao"));
    ClientDataSet &venda = dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirTodosVenda"));
    const bool temLocacao = linhaAtual() && !m_lista.isNull(QStringLiteral("LOCACAO_ID"));
    const bool temVenda = linhaAtual() && !m_lista.isNull(QStringLiteral("VENDA_ID"));
    if (!temLocacao)
        locacao.close();
    if (!temVenda)
        venda.close();
    for (QLabel *rotulo : {u.lblTipoContrato, u.lblContrato, u.lblDataContrato, u.lblVigencia, u.lblDe, u.lblAte, u.lblValor, u.lblValorDespesas})
        rotulo->clear();
    ClientDataSet *contrato = temLocacao ? &locacao : temVenda ? &venda : nullptr;
    if (contrato) {
        contrato->close();
        contrato->setParam(QStringLiteral("id"), m_lista.value(temLocacao ? QStringLiteral("LOCACAO_ID") : QStringLiteral("VENDA_ID")).toInt());
        contrato->open();
        u.lblTipoContrato->setText(temLocacao ? QStringLiteral("Aluguel") : QStringLiteral("Venda"));
    }
    if (contrato && !contrato->isEmpty()) {
        u.lblContrato->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(contrato->value(QStringLiteral("CONTRATONUMERO")).toString().toHtmlEscaped()));
        u.lblDataContrato->setText(dataTexto(*contrato, "DATACONTRATO"));
        u.lblDe->setText(dataTexto(*contrato, "DATACONTRATO"));
        u.lblAte->setText(dataTexto(*contrato, "DATACONTRATOFINAL"));
        u.lblVigencia->setText(contrato->value(temLocacao ? QStringLiteral("VIGENCIA") : QStringLiteral("FINANCIAMENTOPARCELADO")).toString());
        if (temLocacao)
            u.lblValor->setText(ValorExibir(CampoValor(locacao, QStringLiteral("VALORLOCACAOREAJUSTADO"))));
    }
    if (temVenda)
        u.lblValor->setText(ValorExibir(CampoValor(m_lista, QStringLiteral("VALORPARCELA"))));
    if (contrato) {
        const Currency total = ContaReceberPagar.CalculaConta(true);
        u.lblValorDespesas->setText(ValorExibir(PagamentoRegras::ValorMenosCpmf(total, despesas(), configuracao("VALORCPMF"))));
    }
    u.lblAviso->setVisible(linhaAtual() && !contrato);
    u.btnDescontarCPMF->setVisible(contrato != nullptr);
}

void TfrmPagamentoAberto::btnExpandirClick()
{
    const bool expandir = !m_ui->pnlDetalhes->isVisible();
    m_ui->pnlDetalhes->setVisible(expandir);
    m_ui->btnExpandir->setText(expandir ? QStringLiteral("<<<  Suprimir") : QStringLiteral("Expandir  >>>"));
    const int largura = expandir ? LarguraExpandida : LarguraRecolhida;
    FormularioFinanceiro::LarguraDefinir(*this, largura);
    PainelLateral();
}

void TfrmPagamentoAberto::btnDescontarCPMFClick()
{
    UtilsPagamentoAberto.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        return;
    m_lista.cancel();
    if (m_lista.isNull(QStringLiteral("LOCACAO_ID")) && m_lista.isNull(QStringLiteral("VENDA_ID")))
        return;
    const Currency cpmf = PagamentoRegras::CpmfAberto(ContaReceberPagar.CalculaConta(true), despesas(), configuracao("VALORCPMF"));
    m_lista.edit();
    m_lista.setValue(QStringLiteral("CPMF"), QVariant::fromValue(cpmf));
    m_lista.post();
    PainelLateral();
}

void TfrmPagamentoAberto::btnImprimirClick()
{
    UtilsPagamentoAberto.VerificaPermissao(QStringLiteral("Relatório"));
    if (linhaAtual() && m_lista.value(QStringLiteral("PROPRIETARIO_ID")).toInt() > 0)
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Contas a Pagar"));
}

void TfrmPagamentoAberto::AbrirEditor()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual())
        throw SilentAbort();
    const QString chave = PessoaChaveCampo(m_lista);
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaPagar"), QStringLiteral("TfrmContaPagar.ContaPagarLocalizar"),
                               {chave, m_lista.value(chave), m_lista.value(QStringLiteral("CONTAPAGAR_ID")), m_lista.value(QStringLiteral("ID"))});
    UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmPagamentoAberto::lblContratoClick()
{
    FormularioFinanceiro::ContratoAbrir(m_modulos, m_lista, UtilsLocacao, UtilsVenda);
}

void TfrmPagamentoAberto::menuExibir(const QPoint &ponto)
{
    QMenu menu(this);
    const auto item = [&](const QString &texto, const char *classe, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, classe, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    item(QStringLiteral("Imprimir Repasse"), "TfrmRepasse", [this] { menuRepasseClick(); });
    item(QStringLiteral("Imprimir Cheque"), "TfrmCheque", [this] { menuChequeClick(); });
    item(QStringLiteral("Replicar Lançamento"), nullptr, [this] { menuReplicarLancamentoClick(); });
    menu.exec(m_ui->DBgridPagamentos->viewport()->mapToGlobal(ponto));
}

void TfrmPagamentoAberto::menuReplicarLancamentoClick()
{
    m_ui->pnReplicar->show();
    m_ui->pnReplicar->raise();
    m_ui->txtReplicar->setFocus();
}

void TfrmPagamentoAberto::btnOkReplicarClick()
{
    ContaReceberPagar.ReplicarLancamento(m_ui->DBgridPagamentos->campoAtual(), QString::number(m_ui->txtReplicar->value()));
    m_ui->pnReplicar->hide();
}

// The single payout's statement: with the setting "pay then print" the editor pays it first.
void TfrmPagamentoAberto::menuRepasseClick()
{
    UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual())
        throw SilentAbort();
    if (configuracao("REPASSEIMPRIMIRQUITAR").toString() == Sim) {
        AbrirEditor();
        FormulariosAbertos::Executar(QStringLiteral("TfrmContaPagar.menuRepasseClick"));
        Filtrar();
        return;
    }
    if (m_lista.value(QStringLiteral("PROPRIETARIO_ID")).toInt() > 0)
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    Formularios::AbrirExecutar(QStringLiteral("TfrmRepasse"), QStringLiteral("TfrmRepasse.ProcessarRepasse"),
                               {QString(), QString(), 0, 0, m_lista.value(QStringLiteral("ID")), m_lista.value(QStringLiteral("VENCIMENTO"))});
    FormulariosAbertos::Executar(QStringLiteral("TfrmRepasse.Imprimir"));
}

void TfrmPagamentoAberto::menuChequeClick()
{
    if (!linhaAtual())
        throw SilentAbort();
    // The number goes as a value: the cheque list binds it.
    Formularios::AbrirExecutar(QStringLiteral("TfrmCheque"), QStringLiteral("TfrmCheque.ImprimirCheque"),
                               {m_lista.value(QStringLiteral("DOCUMENTOPARCELA")).toString()});
}
