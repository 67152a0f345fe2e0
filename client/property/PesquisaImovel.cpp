#include "client/property/PesquisaImovel.h"

#include "client/property/PesquisaImovelEscolha.h"
#include "client/property/PesquisaImovelGrade.h"
#include "client/property/PesquisaImovelTela.h"
#include "client/property/PesquisaImovelTotais.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/reports/Relatorio.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/Permissoes.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "ui_PesquisaImovel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QToolTip>

namespace {

const QStringList &Tipos()
{
    static const QStringList tipos{QStringLiteral("Apartamento"), QStringLiteral("Casa"),     QStringLiteral("Terreno"),
                                   QStringLiteral("Rural"),       QStringLiteral("Flat"),     QStringLiteral("Comercial"),
                                   QStringLiteral("Box")};
    return tipos;
}

const QStringList &ParametrosSubtipo()
{
    static const QStringList parametros{QStringLiteral("TIPOAPARTAMENTO"), QStringLiteral("TIPOCASA"),
                                        QStringLiteral("TIPOTERRENO"),     QStringLiteral("TIPORURAL"),
                                        QStringLiteral("TIPOFLAT"),        QStringLiteral("TIPOCOMERCIAL"),
                                        QStringLiteral("TIPOBOX")};
    return parametros;
}

void checaveis(QListWidget *lista, const QStringList &itens)
{
    lista->clear();
    for (const QString &texto : itens) {
        auto *item = new QListWidgetItem(texto, lista);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

qint64 inteiro(const DbNumberEdit *edit)
{
    return edit->valor().toLongLong();
}

Currency dinheiro(const DbCurrencyEdit *edit)
{
    const QVariant v = edit->valor();
    return v.isNull() ? Currency() : v.value<Currency>();
}

} // namespace

TfrmPesquisaImovel::TfrmPesquisaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisaImovel>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPesquisaImovel"));
    m_colunas = m_ui->DbGridResultado->colunas();
    UtilsImovel.Ligar(modulos.DMO(), sm);
    UtilsImovel.Tela = QStringLiteral("Imóvel");
    UtilsImovel.FieldLog = QStringLiteral("CODIGO");
    UtilsImovel.DataSetTela = &Resultado();
    listasPreencher();

    // The option "Pendente aprovação (site)" is for administrators of the cloud only.
    const bool administrador = LoginPassos::UsuarioCampo(modulos, QStringLiteral("ADMINISTRADOR")).toString() == Sim
                               || LoginPassos::UsuarioCampo(modulos, QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString() == Sim;
    if (!administrador || !mysql())
        delete m_ui->ckbOpcoes->takeItem(OpcaoPesquisa::PendenteAprovacao);

    m_pesquisaRedes = new TPesquisaRedeImovel(sm, modulos, this);
    m_pesquisaRedes->ContaLogada = Globais().ContaNuvem;
    m_pesquisaRedes->RedeSqlMontar = [this] {
        OpcaoDefinir(OpcaoPesquisa::ComFoto, false); // a subquery, which the networks do not run
        return m_sql.RedeSql(Criterios());
    };
    m_pesquisaRedes->PesquisaLocal = [this] { pesquisaLocalAbrir(); };
    m_pesquisaRedes->Exibicao = [this](bool rede) {
        redeExibicao(rede);
        ExibirTotais();
    };
    m_ui->imgRede->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(22, 22));
    m_ui->imgRede->setVisible(RedesConta().UsuarioParticipante());

    m_ui->DbGridResultado->setItemDelegate(
        new PesquisaImovelGrade(*m_ui->DbGridResultado, [this](int linha, const QString &endereco) { return EnderecoExibido(linha, endereco); }));
    m_ui->pnPesquisaLegenda->hide();
    m_ui->btnCalendarioVoltar->hide();
    m_ui->btnCalendarioAvancar->hide();
    gradeColunasExibir();
    ligar();
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaImovel.CalendarioDatasAtualizar"), [this] {
        if (isVisible() && m_expandido)
            CalendarioDatasAtualizar();
    });
    m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco);
}

TfrmPesquisaImovel::~TfrmPesquisaImovel() = default;

void TfrmPesquisaImovel::listasPreencher()
{
    m_ui->lbProcurarPor->addItems(ProcurarPor::Itens());
    checaveis(m_ui->ckbOpcoes, OpcaoPesquisa::Itens());
    checaveis(m_ui->ckbTipoImovel, Tipos());
    m_ui->cboxSubTipo->setLista(&m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo")));
    for (DbNumberEdit *edit : findChildren<DbNumberEdit *>())
        edit->setValor(0);
    for (DbCurrencyEdit *edit : findChildren<DbCurrencyEdit *>())
        edit->setValor(QVariant::fromValue(Currency()));
}

void TfrmPesquisaImovel::ligar()
{
    ActionGuard::connect(m_ui->btnPesquisar, [this] { btnPesquisarClick(); });
    ActionGuard::connect(m_ui->btnExpandirRecolher, [this] { btnExpandirRecolherClick(); });
    ActionGuard::connect(m_ui->btnCalendarioVoltar, [this] { btnCalendarioVoltarClick(); });
    ActionGuard::connect(m_ui->btnCalendarioAvancar, [this] { btnCalendarioAvancarClick(); });
    ActionGuard::connect(m_ui->btnImprimir, [this] { btnImprimirClick(); });
    ActionGuard::connect(m_ui->btnLimparPesquisa, [this] { btnLimparPesquisaClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->lbProcurarPor, &QListWidget::currentRowChanged, this, [this] { ActionGuard::run([this] { lbProcurarPorClick(); }); });
    connect(m_ui->ckbOpcoes, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_opcoesMudando)
            ActionGuard::run([this, item] { ckbOpcoesClickCheck(m_ui->ckbOpcoes->row(item)); });
    });
    connect(m_ui->ckbTipoImovel, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        ActionGuard::run([this, item] { ckbTipoImovelClickCheck(m_ui->ckbTipoImovel->row(item)); });
    });
    connect(m_ui->DbGridResultado, &QAbstractItemView::doubleClicked, this,
            [this] { ActionGuard::run([this] { DbGridResultadoDblClick(); }); });
    connect(m_ui->DbGridResultado, &DataGrid::tituloClicado, this,
            [this](const QString &campo) { ActionGuard::run([this, campo] { DbGridResultadoTitleClick(campo); }); });
    for (QWidget *w : {static_cast<QWidget *>(m_ui->DbGridResultado), static_cast<QWidget *>(m_ui->lblPesquisaLegendaExibir),
                       static_cast<QWidget *>(m_ui->ImglPesquisaLegendaExibir), static_cast<QWidget *>(m_ui->imgRede),
                       static_cast<QWidget *>(m_ui->lblBairroSelecionar)})
        w->installEventFilter(this);
    m_ui->ComboBoxPesquisa->lineEdit()->installEventFilter(this);
}

ClientDataSet &TfrmPesquisaImovel::Resultado() const
{
    return m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaImovel"));
}

bool TfrmPesquisaImovel::RedeSelecionada() const
{
    return !m_pesquisaRedes->RedeSelecionada.isEmpty();
}

bool TfrmPesquisaImovel::mysql() const
{
    return m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
}

QString TfrmPesquisaImovel::configuracao(const QString &campo) const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    return configuracoes.isEmpty() ? QString() : configuracoes.value(campo).toString();
}

bool TfrmPesquisaImovel::TemPendente() const
{
    return m_ui->ckbOpcoes->count() > OpcaoPesquisa::PendenteAprovacao;
}

bool TfrmPesquisaImovel::Opcao(int indice) const
{
    const QListWidgetItem *item = m_ui->ckbOpcoes->item(indice);
    return item && item->checkState() == Qt::Checked;
}

void TfrmPesquisaImovel::OpcaoDefinir(int indice, bool marcada)
{
    if (QListWidgetItem *item = m_ui->ckbOpcoes->item(indice)) {
        m_opcoesMudando = true;
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
        m_opcoesMudando = false;
    }
}

PesquisaImovelCriterios TfrmPesquisaImovel::Criterios() const
{
    PesquisaImovelCriterios c;
    c.procurarPor = m_ui->lbProcurarPor->currentRow();
    c.texto = m_ui->ComboBoxPesquisa->currentText();
    c.numero = m_ui->txtNumero->text();
    for (int i = 0; i < 3; ++i)
        if (findChild<QRadioButton *>(QStringLiteral("rbPesquisar") + QString::number(i))->isChecked())
            c.modo = i;
    c.periodoDe = m_ui->dtpPeriodoDe->date();
    c.periodoAte = m_ui->dtpPeriodoAte->date();
    for (int i = 0; i < m_ui->ckbTipoImovel->count(); ++i)
        if (m_ui->ckbTipoImovel->item(i)->checkState() == Qt::Checked)
            c.tipos.append(Tipos()[i]);
    if (m_ui->cboxSubTipo->currentIndex() >= 0)
        c.subtipoId = m_ui->cboxSubTipo->valor();
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        c.opcoes[i] = Opcao(i);
    c.temPendente = TemPendente();
    c.vendaMin = dinheiro(m_ui->txtVendaMin);
    c.vendaMax = dinheiro(m_ui->txtVendaMax);
    c.locacaoMin = dinheiro(m_ui->txtLocacaoMin);
    c.locacaoMax = dinheiro(m_ui->txtLocacaoMax);
    c.construidaMin = inteiro(m_ui->txtConstruidaMin);
    c.construidaMax = inteiro(m_ui->txtConstruidaMax);
    c.utilMin = inteiro(m_ui->txtUtilMin);
    c.utilMax = inteiro(m_ui->txtUtilMax);
    c.totalMin = inteiro(m_ui->txtTotalMin);
    c.totalMax = inteiro(m_ui->txtTotalMax);
    c.dormitorios = inteiro(m_ui->txtDormitorios);
    c.banheiros = inteiro(m_ui->txtBanheiros);
    c.suites = inteiro(m_ui->txtSuites);
    c.vagas = inteiro(m_ui->txtVagas);
    c.origem = Globais().PesquisaImovelOrigem;
    return c;
}

void TfrmPesquisaImovel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_pintado = false;
    ActionGuard::run([this] { FormShow(); });
}

void TfrmPesquisaImovel::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    QToolTip::hideText();
    m_escolheu = false;
    if (m_ui->ComboBoxPesquisa->count() == 0 && m_ui->ComboBoxPesquisa->isVisible()) {
        m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco);
        lbProcurarPorClick();
    }
    const ClientDataSet &resultado = Resultado();
    if (!resultado.isActive() || resultado.isEmpty()) {
        OpcaoDefinir(OpcaoPesquisa::Disponivel, true);
        OpcaoDefinir(OpcaoPesquisa::Reservado, true);
    }
    QList<bool> opcoes;
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        opcoes.append(Opcao(i));
    opcoes = PesquisaImovelTela::OpcoesAcesso(opcoes, Globais().CorretorImovelAcesso);
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        OpcaoDefinir(i, opcoes[i]);
    if (configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim)
        OpcaoDefinir(OpcaoPesquisa::FixarResultado, true);
    const ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
    if (imovel.isActive() && !imovel.isEmpty())
        Globais().ImovelIdAtual = imovel.value(QStringLiteral("ID")).toInt();
    if (Globais().PesquisaImovelDestino == QLatin1String("ImovelIndisponivel"))
        OpcaoDefinir(OpcaoPesquisa::Temporada, true);
    if (Globais().PesquisaImovelOrigem == QLatin1String("ImovelNotificacoes")) {
        btnLimparPesquisaClick();
        OpcaoDefinir(OpcaoPesquisa::Disponivel, false);
        OpcaoDefinir(OpcaoPesquisa::Reservado, false);
        OpcaoDefinir(OpcaoPesquisa::PendenteAprovacao, true);
        btnPesquisarClick();
    }
}

void TfrmPesquisaImovel::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_pintado)
        return;
    m_pintado = true;
    if (PesquisaRedeAbrirAfterShow) {
        PesquisaRedeAbrirAfterShow = false;
        QMetaObject::invokeMethod(this, [this] { ActionGuard::run([this] { btnPesquisarClick(); }); }, Qt::QueuedConnection);
    }
}

void TfrmPesquisaImovel::btnPesquisarClick()
{
    LocacaoMediaM2Quantidade = VendaMediaM2Quantidade = 0;
    const PesquisaImovelCriterios criterios = Criterios();
    if (const std::optional<QString> recusa = PesquisaImovelSql::FaixaRecusa(criterios)) {
        MensagemInformacao(*recusa);
        throw SilentAbort();
    }
    const bool foraDasRedes = ProcurarPor::ForaDasRedes(criterios.procurarPor);
    const bool preCadastro = criterios.origem == QLatin1String("Pre-Cadastro");
    if (RedesConta().UsuarioParticipante() && !foraDasRedes && (!preCadastro || !criterios.texto.isEmpty())) {
        if (RedeSelecionada())
            m_pesquisaRedes->DataSetPesquisaSubstituir();
        else
            pesquisaLocalAbrir();
        redesContar(criterios);
    } else {
        pesquisaLocalAbrir();
        if (RedesConta().UsuarioParticipante() && !foraDasRedes)
            QToolTip::showText(m_ui->imgRede->mapToGlobal(QPoint(m_ui->imgRede->width() / 2, m_ui->imgRede->height())),
                               QStringLiteral("<b>Pesquisa na rede</b><br>Não foram especificados bairros para os perfis deste "
                                              "pré-cadastro.<br>Isso faz com que não seja possível fazer o cruzamento de perfil "
                                              "com imóveis de redes."),
                               m_ui->imgRede, {}, 30000);
    }
    UtilsImovel.LogUsuario(QStringLiteral("Consulta"));
}

// The search on the agency's own database, with the statement of the screen's criteria.
void TfrmPesquisaImovel::pesquisaLocalAbrir()
{
    const bool bancoMySql = mysql();
    PesquisaImovelUsuario usuario;
    usuario.corretorFreeLancer = configuracao(QStringLiteral("IMOVELCONSULTASOMENTECAPTADOS")) == Sim;
    if (usuario.corretorFreeLancer) {
        PermissoesUsuario permissoes(m_modulos, [this] { return m_sm.Utils().ServidorBancoDados(); });
        usuario.acessoCorretor = permissoes.ProprietarioAcesso(false, {}) == TProprietarioAcesso::paCorretor;
        usuario.corretorId = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID")).toInt();
    }
    const PesquisaImovelCriterios criterios = Criterios();
    const PesquisaImovelInstrucao instrucao = m_sql.Montar(criterios, usuario, bancoMySql);
    ClientDataSet &resultado = Resultado();
    resultado.close();
    resultado.setProvider(&m_modulos.DMO().conexao(), QStringLiteral("dspPesquisaImovel"));
    resultado.setCommandText(instrucao.sql);
    resultado.params().clear();
    if (criterios.procurarPor == ProcurarPor::Disponibilidade) {
        resultado.setParam(QStringLiteral("DATAINICIO"), criterios.periodoDe);
        resultado.setParam(QStringLiteral("DATAFINAL"), criterios.periodoAte);
    }
    resultado.open();
    LinhaWhere = instrucao.linhaWhere;
    m_ui->DbGridResultado->setDataSet(&resultado);
    redeExibicao(false);
    ExibirTotais();
    if (m_expandido && !m_calendarios.isEmpty())
        CalendarioDatasAtualizar();
}

// How many properties of the criteria each network holds, in the popup beside the network icon.
void TfrmPesquisaImovel::redesContar(const PesquisaImovelCriterios &criterios)
{
    // A condition through the photos is a subquery, which the networks do not run.
    if (criterios.opcao(OpcaoPesquisa::ComFoto))
        return;
    try {
        m_pesquisaRedes->ContaLogada = Globais().ContaNuvem;
        m_pesquisaRedes->SQL = m_sql.ContagemSql(criterios);
        m_pesquisaRedes->Totais = m_sm.Redes().GetSQLCount(m_pesquisaRedes->ContaLogada, RedesConta().GetTodasRedes(), m_pesquisaRedes->SQL);
        m_pesquisaRedes->PosicaoDefinir(m_ui->imgRede);
        m_pesquisaRedes->Exibir();
        m_pesquisaRedes->TituloDefinir(QStringLiteral("Encontramos imóveis disponíveis com este perfil nas Redes de Imobiliária:"));
    } catch (const std::exception &) {
        MensagemInformacao(QStringLiteral("Encontramos dificuldade para retornar imóveis da Rede. A Rede deve estar disponível dentro "
                                          "de alguns minutos."));
    }
}

void TfrmPesquisaImovel::ExibirTotais()
{
    ClientDataSet &resultado = Resultado();
    m_ui->DbGridResultado->setDataSet(&resultado);
    gradeColunasExibir();
    const PesquisaImovelTotais totais = PesquisaImovelTotais::Calcular(resultado);
    LocacaoMediaM2Quantidade = totais.locacaoQuantidade;
    VendaMediaM2Quantidade = totais.vendaQuantidade;
    m_ui->lblRegistros->setText(QString::number(totais.registros));
    m_ui->lblMediaM2Locacao->setText(totais.mediaLocacao);
    m_ui->lblMediaM2Venda->setText(totais.mediaVenda);
}

// The print button, the advertiser's code and the photos option follow the database the result
// comes from.
void TfrmPesquisaImovel::redeExibicao(bool rede)
{
    m_ui->btnImprimir->setEnabled(!rede);
    if (QListWidgetItem *foto = m_ui->ckbOpcoes->item(OpcaoPesquisa::ComFoto)) {
        m_opcoesMudando = true;
        if (rede)
            foto->setCheckState(Qt::Unchecked);
        foto->setFlags(rede ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        m_opcoesMudando = false;
    }
    gradeColunasExibir();
}

QString TfrmPesquisaImovel::EnderecoExibido(int linha, const QString &endereco) const
{
    if (!RedeSelecionada())
        return endereco;
    const ClientDataSet &r = Resultado();
    const QVariant parceiro = r.valueAt(linha, r.fieldIndex(QStringLiteral("REDE_PARCEIRO_ID")));
    // An address the server withheld comes empty.
    const bool retido = r.valueAt(linha, r.fieldIndex(QStringLiteral("ENDERECO"))).toString().isEmpty();
    return ImovelEnderecoTexto(retido ? QStringLiteral("Não informado") : endereco, true,
                               [&]() -> std::optional<bool> { return m_pesquisaRedes->GetParceiro(parceiro.toInt()).ImovelEnderecoExibir; },
                               false, {});
}

void TfrmPesquisaImovel::gradeColunasExibir()
{
    QStringList colunas = m_colunas;
    if (!RedeSelecionada())
        colunas.removeIf([](const QString &c) { return c.startsWith(QLatin1String("REDE_PARCEIRO_REGISTRO_CODIGO=")); });
    DataGrid &grade = *m_ui->DbGridResultado;
    grade.setColunas(colunas);
    static const std::pair<const char *, int> larguras[] = {
        {"CODIGO", 60},     {"ENDERECO", 250},     {"BAIRRO", 120},      {"CIDADE", 110},      {"TIPO", 90},
        {"SUBTIPONOME", 110}, {"VALORVENDA", 105}, {"VALORLOCACAO", 100}, {"DORMITORIO", 48}, {"SUITE", 48},
        {"VAGA", 48},       {"CONSTRUIDA", 100},   {"TERRENOTOTALM2", 80}, {"VALORVENDAM2", 105}, {"VALORLOCACAOM2", 110},
        {"NOME", 140},      {"STATUS", 80},        {"REDE_PARCEIRO_REGISTRO_CODIGO", 130}};
    for (const auto &[campo, largura] : larguras)
        if (const int c = grade.colunaDoCampo(QLatin1String(campo)); c >= 0)
            grade.setColumnWidth(c, largura);
}

void TfrmPesquisaImovel::lbProcurarPorClick()
{
    const int item = m_ui->lbProcurarPor->currentRow();
    if (item < 0)
        return;
    m_ui->ComboBoxPesquisa->clear();
    if (RedeSelecionada() && ProcurarPor::ForaDasRedes(item)) {
        MensagemInformacao(QStringLiteral("Este tipo de pesquisa não está habilitado para as Redes de Imobiliária."));
        m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco); // applies "Endereço" in turn
        return;
    }
    const PesquisaImovelTela::ItemLayout l = PesquisaImovelTela::Layout(item, mysql());
    m_ui->dtpPeriodoDe->setVisible(l.periodo);
    m_ui->dtpPeriodoAte->setVisible(l.periodo);
    m_ui->lblPeriodo->setVisible(l.periodo);
    m_ui->pnPeriodo->setVisible(l.periodo);
    m_ui->ComboBoxPesquisa->setVisible(!l.periodo);
    m_ui->txtNumero->setVisible(l.numero);
    m_ui->lblEnderecoNumero->setVisible(l.numero);
    m_ui->lblAviso->setText(l.aviso);
    if (l.temporada) {
        OpcaoDefinir(OpcaoPesquisa::Temporada, true);
        if (!m_expandido)
            btnExpandirRecolherClick();
    }
    if (l.modo)
        findChild<QRadioButton *>(QStringLiteral("rbPesquisar") + QString::number(*l.modo))->setChecked(true);
    if (l.lista != PesquisaImovelTela::ItemLayout::Lista::Limpar)
        listaValoresCarregar(l.listaCampo, l.listaTabela);
    m_ui->ComboBoxPesquisa->setEditText(l.texto);
    if (ProcurarPorIndex == ProcurarPor::Disponibilidade && item != ProcurarPor::Disponibilidade)
        OpcaoDefinir(OpcaoPesquisa::Temporada, false);
    if (l.periodoMesAtual) {
        const QDate hoje = Clock::today();
        m_ui->dtpPeriodoDe->setDate(QDate(hoje.year(), hoje.month(), 1));
        m_ui->dtpPeriodoAte->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    }
    // The neighbourhood picker is offered once its dialog is there.
    const bool bairros = l.bairros && Formularios::Disponivel(QStringLiteral("TfrmBairroSelecao"));
    m_ui->lblBairroSelecionar->setVisible(bairros);
    m_ui->lblAviso->setVisible(!bairros);
    ProcurarPorIndex = item;
    Resultado().close();
}

void TfrmPesquisaImovel::listaValoresCarregar(const QString &campo, const QString &tabela)
{
    QString linhas;
    if (tabela == QLatin1String("corretors"))
        linhas = m_sm.Imovel().AutoCompletar(campo, tabela, false);
    else if (RedeSelecionada())
        linhas = m_sm.Redes().AutoCompletar(m_pesquisaRedes->RedeSelecionada, campo, tabela, true);
    else
        linhas = m_sm.Imovel().AutoCompletar(campo, tabela, true);
    m_ui->ComboBoxPesquisa->clear();
    m_ui->ComboBoxPesquisa->addItems(PesquisaImovelTela::ListaValores(campo, linhas));
}

void TfrmPesquisaImovel::ckbOpcoesClickCheck(int clicada)
{
    QList<bool> opcoes;
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        opcoes.append(Opcao(i));
    const PesquisaImovelTela::OpcoesRegra regra = PesquisaImovelTela::OpcoesAplicar(
        opcoes, clicada, configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim, TemPendente(), Globais().CorretorImovelAcesso);
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        OpcaoDefinir(i, regra.opcoes[i]);
    if (!regra.mensagem.isEmpty())
        MensagemInformacao(regra.mensagem);
}

void TfrmPesquisaImovel::ckbTipoImovelClickCheck(int clicado)
{
    ClientDataSet &subtipos = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo"));
    subtipos.close();
    const QListWidgetItem *item = m_ui->ckbTipoImovel->item(clicado);
    subtipos.setParam(ParametrosSubtipo()[clicado], item->checkState() == Qt::Checked ? QVariant(Tipos()[clicado]) : QVariant());
    subtipos.open();
    m_ui->cboxSubTipo->setCurrentIndex(-1);
}

void TfrmPesquisaImovel::lblBairroSelecionarClick()
{
    // The neighbourhood dialog answers the names chosen, joined by ";", in its property "Bairros".
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmBairroSelecao"));
    if (!fabrica)
        throw AppError(DisponivelEmBreve);
    std::unique_ptr<QWidget> dialogo(fabrica());
    if (RedesConta().UsuarioParticipante())
        dialogo->setProperty("RedeNome", m_pesquisaRedes->RedeSelecionada);
    auto *janela = qobject_cast<QDialog *>(dialogo.get());
    if (janela && janela->exec() == QDialog::Accepted)
        m_ui->ComboBoxPesquisa->setEditText(dialogo->property("Bairros").toString());
}

void TfrmPesquisaImovel::imgRedeClick()
{
    if (!Resultado().isActive())
        btnPesquisarClick();
    const int item = m_ui->lbProcurarPor->currentRow();
    if (item == ProcurarPor::Captador || item == ProcurarPor::Indicador || item == ProcurarPor::ColocadorPlaca)
        return;
    m_pesquisaRedes->PosicaoDefinir(m_ui->imgRede);
    m_pesquisaRedes->Exibir();
    m_pesquisaRedes->TituloDefinir(QStringLiteral("Encontramos imóveis disponíveis com este perfil nas Redes de Imobiliária:"));
}

void TfrmPesquisaImovel::DbGridResultadoDblClick()
{
    ClientDataSet &resultado = Resultado();
    if (!resultado.isActive() || resultado.isEmpty() || resultado.isNull(QStringLiteral("IMOVEL_ID")))
        return;
    const QString destino = Globais().PesquisaImovelDestino;
    PesquisaImovelEscolha escolha(m_sm, m_modulos);
    if (!escolha.Executar(destino, Globais().PesquisaImovelOrigem))
        return;
    m_escolheu = true;
    accept();
}

void TfrmPesquisaImovel::DbGridResultadoTitleClick(const QString &campo)
{
    ClientDataSet &resultado = Resultado();
    if (resultado.isActive() && resultado.fieldByName(campo).kind == FieldKind::Data)
        DataSetOrdenar(resultado, campo);
}

void TfrmPesquisaImovel::btnImprimirClick()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Relatório"));
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(QStringLiteral("Imóvel"));
    const ClientDataSet &resultado = Resultado();
    if (resultado.isActive())
        relatorio.PreencheFiltroRegistro(resultado, QString(), false, {QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO")},
                                         QStringLiteral("CODIGO"));
    relatorio.exec();
}

void TfrmPesquisaImovel::btnLimparPesquisaClick()
{
    for (DbNumberEdit *edit : findChildren<DbNumberEdit *>())
        edit->setValor(0);
    for (DbCurrencyEdit *edit : findChildren<DbCurrencyEdit *>())
        edit->setValor(QVariant::fromValue(Currency()));
    for (int i = 0; i < m_ui->ckbTipoImovel->count(); ++i) {
        const QSignalBlocker bloqueio(m_ui->ckbTipoImovel);
        m_ui->ckbTipoImovel->item(i)->setCheckState(Qt::Unchecked);
    }
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        OpcaoDefinir(i, i == OpcaoPesquisa::Disponivel || i == OpcaoPesquisa::Reservado);
    if (configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim)
        OpcaoDefinir(OpcaoPesquisa::FixarResultado, true);
    {
        const QSignalBlocker bloqueio(m_ui->lbProcurarPor);
        m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco);
    }
    ClientDataSet &subtipos = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo"));
    subtipos.close();
    for (const QString &parametro : ParametrosSubtipo())
        subtipos.setParam(parametro, QVariant());
    m_ui->ComboBoxPesquisa->setEditText(QString());
    m_ui->txtNumero->clear();
    m_pesquisaRedes->SetRedeSelecionadaNull();
    Resultado().close();
    if (m_ui->ComboBoxPesquisa->isVisible())
        m_ui->ComboBoxPesquisa->setFocus();
    m_ui->lblRegistros->setText(QStringLiteral("0"));
    m_ui->lblMediaM2Locacao->setText(QStringLiteral("0,00"));
    m_ui->lblMediaM2Venda->setText(QStringLiteral("0,00"));
    lbProcurarPorClick();
}

bool TfrmPesquisaImovel::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == m_ui->DbGridResultado && tipo == QEvent::KeyPress) {
        // Ctrl+Delete would delete the row of a data-aware grid: nothing here is deleted.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    }
    if ((objeto == m_ui->lblPesquisaLegendaExibir || objeto == m_ui->ImglPesquisaLegendaExibir)
        && (tipo == QEvent::Enter || tipo == QEvent::Leave)) {
        if (tipo == QEvent::Enter)
            legendaPosicionar();
        m_ui->pnPesquisaLegenda->setVisible(tipo == QEvent::Enter);
    }
    if (tipo == QEvent::MouseButtonRelease && objeto == m_ui->imgRede)
        ActionGuard::run([this] { imgRedeClick(); });
    if (tipo == QEvent::MouseButtonRelease && objeto == m_ui->lblBairroSelecionar)
        ActionGuard::run([this] { lblBairroSelecionarClick(); });
    if (objeto == m_ui->ComboBoxPesquisa->lineEdit() && tipo == QEvent::KeyPress) {
        const int item = m_ui->lbProcurarPor->currentRow();
        if (item == ProcurarPor::TerminoContrato || item == ProcurarPor::UltimaAlteracao) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            const QString texto = tecla->text();
            if (texto.size() == 1 && (texto[0].isPrint() || tecla->key() == Qt::Key_Backspace)) {
                const PesquisaImovelTela::Digitacao d = PesquisaImovelTela::DataDigitar(
                    m_ui->ComboBoxPesquisa->currentText(), texto[0], tecla->key() == Qt::Key_Backspace);
                if (d.acao == PesquisaImovelTela::Digitacao::Descartar)
                    return true;
                if (d.acao == PesquisaImovelTela::Digitacao::Substituir) {
                    m_ui->ComboBoxPesquisa->setEditText(d.texto);
                    m_ui->ComboBoxPesquisa->lineEdit()->setCursorPosition(int(d.texto.size()));
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmPesquisaImovel::legendaPosicionar()
{
    QWidget *legenda = m_ui->pnPesquisaLegenda;
    legenda->adjustSize();
    const QPoint ancora = m_ui->lblPesquisaLegendaExibir->mapTo(this, QPoint(m_ui->lblPesquisaLegendaExibir->width(), 0));
    legenda->move(qMax(0, ancora.x() - legenda->width()), qMax(0, ancora.y() - legenda->height() - 4));
    legenda->raise();
}

void TfrmPesquisaImovel::keyPressEvent(QKeyEvent *event)
{
    // Enter on the search button searches; elsewhere it moves to the next field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *foco = focusWidget();
        if (foco == m_ui->btnPesquisar) {
            ActionGuard::run([this] { btnPesquisarClick(); });
            return;
        }
        if (!qobject_cast<QAbstractButton *>(foco)) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TfrmPesquisaImovel::done(int resultado)
{
    ActionGuard::run([this] { FormClose(); });
    QDialog::done(resultado);
}
