/*
 * Connects the users and groups window to the object that does its work. The constructor hands
 * Usuario the controls and data sets, opens what the lists need and links the signals; from then
 * on gestures run through acao, which catches failures for this form. Text still being typed must
 * reach its record before anything is compared or saved, so enviar comes before alterado and
 * Gravar. The user's settings live as JSON in the CONFIGURACOES field and are read and written one
 * value at a time. Leaving a panel or closing the window saves pending changes, and a failed save
 * keeps the user where they are.
 */
#include "client/users/Usuario.h"

#include "ui_Usuario.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "client/users/IconesUsuario.h"
#include "client/users/PermissoesGrade.h"
#include "common/Arquivos.h"
#include "common/ConfiguracaoJson.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/Senhas.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace {

const QStringList Windows{QStringLiteral("Aplicacao"), QStringLiteral("Windows")};

// The screens whose use the log records, as the screen selector offers them.
const QStringList TelasLog{
    QStringLiteral("(Todas)"), QStringLiteral("Pré-Cadastro"), QStringLiteral("Imóvel"), QStringLiteral("Proprietário"),
    QStringLiteral("Inquilino e Comprador"), QStringLiteral("Outros"), QStringLiteral("Fiador e Avalista"),
    QStringLiteral("Corretor"), QStringLiteral("Cadastro de Contrato"), QStringLiteral("Subtipo de Imóvel"),
    QStringLiteral("Plano de Contas"), QStringLiteral("Parcelamentos"), QStringLiteral("Departamentos"),
    QStringLiteral("Bancos"), QStringLiteral("Moeda"), QStringLiteral("Índices de Reajustes"),
    QStringLiteral("Eventos de Locação"), QStringLiteral("Google Earth"), QStringLiteral("Central de Relacionamento"),
    QStringLiteral("Administração de Locação"), QStringLiteral("Administração de Venda"),
    QStringLiteral("Reserva de Imóvel"), QStringLiteral("Contas"), QStringLiteral("Contas a Pagar"),
    QStringLiteral("Contas a Pagar em aberto"), QStringLiteral("Contas a Receber"),
    QStringLiteral("Contas a Receber em aberto"), QStringLiteral("Fluxo de Caixa"), QStringLiteral("Boletos bancários"),
    QStringLiteral("Demonstrativo de Repasse"), QStringLiteral("Recibos"), QStringLiteral("Dimob"),
    QStringLiteral("Enviar Email")};

// The three settings of the panel's check boxes: their object under Aplicacao/Windows and key.
struct Ajuste {
    const char *objeto;
    const char *chave;
};
constexpr Ajuste CalcularMultaJuros{"MultaJuros", "CalcularAoAbrir"};
constexpr Ajuste ClienteArea{"ClienteArea", "Administrador"};
constexpr Ajuste AcessoExterno{"AcessoExterno", "Bloquear"};

// For CalcularMultaJuros this gives Aplicacao, Windows, MultaJuros; the key, CalcularAoAbrir, is
// passed separately to the JSON functions.
QStringList caminho(const Ajuste &a)
{
    return Windows + QStringList{QString::fromLatin1(a.objeto)};
}

// The screen's name takes what the five rights leave.
void colunasAjustar(DataGrid &grade)
{
    QHeaderView *cabecalho = grade.horizontalHeader();
    for (const QString &direito : TUsuario::Direitos)
        if (const int coluna = grade.colunaDoCampo(direito); coluna >= 0) {
            cabecalho->setSectionResizeMode(coluna, QHeaderView::Fixed);
            cabecalho->resizeSection(coluna, 92);
        }
    if (const int nome = grade.colunaDoCampo(QStringLiteral("NOME")); nome >= 0)
        cabecalho->setSectionResizeMode(nome, QHeaderView::Stretch);
}

} // namespace

TfrmUsuario::TfrmUsuario(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmUsuario>())
{
    // An accepted close deletes the form, while a close that closeEvent ignores leaves it alive.
    // It must therefore be created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    ModuloDados &dm = modulos.DM();
    ModuloDados &dmo = modulos.DMO();
    ClientDataSet &usuarios = dm.dataSet(QStringLiteral("cdsUsuario"));
    ClientDataSet &grupos = dm.dataSet(QStringLiteral("cdsUsuarioGrupo"));
    ClientDataSet &permissoes = dm.dataSet(QStringLiteral("cdsUsuarioPermissao"));
    ClientDataSet &log = dm.dataSet(QStringLiteral("cdsUsuarioLog"));
    ClientDataSet &configuracoes = dmo.dataSet(QStringLiteral("cdsConfiguracoes"));

    Utils.Tela = QStringLiteral("Usuários");
    Utils.FieldLog = QStringLiteral("LOGIN");
    Utils.DataSetTela = &usuarios;
    Utils.Ligar(dmo, sm);
    Exception.ForeignKeyNome = {QStringLiteral("fk1proprietarios")};
    Exception.ForeignKeyTela = {QStringLiteral("Proprietários")};
    Exception.Ligar(Utils, usuarios);

    // These assignments come before the first call into Usuario, which has no other way to reach
    // the form's controls and data sets.
    Usuario.OfficePager = m_ui->pgcUsuario;
    Usuario.ComboBoxOcorrencia = m_ui->cbxOcorrencia;
    Usuario.ComboBoxTela = m_ui->cbxTela;
    Usuario.ComboBoxTema = m_ui->cbxTema;
    Usuario.ComboBoxUsuario = m_ui->cbxUsuario;
    Usuario.ImageUsuario = IconesUsuario::Usuario();
    Usuario.ImageGrupo = IconesUsuario::Grupo();
    Usuario.PanelUsuario = m_ui->pnlUsuario;
    Usuario.PanelGrupo = m_ui->pnlGrupo;
    Usuario.PanelBloquearDadosUsuario = m_ui->pnlBloquearDadosUsuario;
    Usuario.Exception = &Exception;
    Usuario.ConexaoBD = &sm;
    Usuario.DataSetUsuario = &usuarios;
    Usuario.DataSetUsuarioGrupo = &grupos;
    Usuario.DataSetUsuarioTela = &dm.dataSet(QStringLiteral("cdsLookupUsuarioTela"));
    Usuario.DataSetUsuarioPermissao = &permissoes;
    // The pointer is copied as it stands now, so this line has to stay after Utils.Ligar; a later
    // change in Utils would not reach Usuario.
    Usuario.DataSetUsuarioLogado = Utils.DataSetUsuario;
    Usuario.LabelNomeGrupo = m_ui->lblNomeGrupo;
    Usuario.ListaUsuario = m_ui->lstUsuario;
    Usuario.ListaGrupo = m_ui->lstGrupo;
    Usuario.EditGrupo = m_ui->edtGrupo;
    Usuario.EditSenha = m_ui->edtSenha;
    Usuario.CheckBoxExibirInativo = m_ui->chkExibirInativo;
    Usuario.DataSetConfiguracao = &configuracoes;
    Usuario.DataSetUsuarioLog = &log;
    Usuario.PanelProgresso = m_ui->pnlProgresso;
    Usuario.OnBeforeGravarUsuario = [this](TUsuario &) { usuarioAntesGravar(); };

    // What the screen shows from its first paint: users, brokers, groups, screens and the log's users.
    permissoes.close();
    ClientDataSet &corretores = dm.dataSet(QStringLiteral("cdsLookupCorretor"));
    // Closing before opening makes each lookup start from a fresh read, even if another screen
    // left it open.
    for (ClientDataSet *ds : {&corretores, &grupos, Usuario.DataSetUsuarioTela.data(), &dm.dataSet(QStringLiteral("cdsLookupUsuario"))}) {
        ds->close();
        ds->open();
    }
    if (!configuracoes.isActive())
        configuracoes.open();
    // Lifts the required mark from these fields, but only in a data set that is already active and
    // has the field. The users data set is not among those opened above, so it gets a pass of its
    // own after ConfigurarPagina.
    for (const QString &campo : {QStringLiteral("ID"), QStringLiteral("LOGIN"), QStringLiteral("NOME")})
        for (ClientDataSet *ds : {&usuarios, &grupos})
            if (ds->isActive() && ds->fieldIndex(campo) >= 0)
                ds->fieldByName(campo).def.required = false;
    Usuario.ConfigurarPagina();
    // This second pass is for the users alone and does not ask whether the data set is active. It
    // also covers SENHA, since an edit left empty is a valid way to keep the stored password.
    for (const QString &campo : {QStringLiteral("ID"), QStringLiteral("LOGIN"), QStringLiteral("SENHA")})
        if (usuarios.fieldIndex(campo) >= 0)
            usuarios.fieldByName(campo).def.required = false;

    m_ui->cbxGrupo->setLista(&grupos);
    m_ui->cbxCorretor->setLista(&corretores);
    // One binder per panel: what is sent is only what the user is editing there.
    new DataBinder(m_ui->pnlUsuario, usuarios);
    new DataBinder(m_ui->pnlGrupo, grupos);
    new DataBinder(m_ui->grpGravandoLog, configuracoes);
    m_ui->grdPermissaoUsuario->setDataSet(&permissoes);
    m_ui->grdPermissaoGrupo->setDataSet(&permissoes);
    m_ui->grdLog->setDataSet(&log);

    for (QWidget *oculto : {static_cast<QWidget *>(m_ui->pnlUsuario), static_cast<QWidget *>(m_ui->pnlGrupo),
                            static_cast<QWidget *>(m_ui->pnlBloquearDadosUsuario), static_cast<QWidget *>(m_ui->pnlProgresso),
                            static_cast<QWidget *>(m_ui->lblDicaLog)})
        oculto->hide();
    // The star accepts an empty login as well, so the field can be cleared while typing.
    m_ui->edtLogin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), this));
    // textEdited is not emitted by setText, so the change to capitals does not call this again.
    // setText moves the cursor to the end, hence the saved position: typing b between A and C
    // gives ABC with the cursor still at 2, after the B.
    connect(m_ui->edtLogin, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int posicao = m_ui->edtLogin->cursorPosition();
        m_ui->edtLogin->setText(texto.toUpper());
        m_ui->edtLogin->setCursorPosition(posicao);
    });
    m_ui->cbxTela->addItems(TelasLog);

    for (DataGrid *grade : {m_ui->grdPermissaoUsuario, m_ui->grdPermissaoGrupo}) {
        grade->setItemDelegate(new PermissoesGrade(*grade));
        // Cells are never edited in place; a right changes through the click below or through the
        // keys caught in eventFilter.
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->installEventFilter(this);
        grade->verticalHeader()->hide();
        // The columns are made again whenever the rows are read: their widths follow.
        connect(&permissoes, &ClientDataSet::rowsReset, grade, [grade] { colunasAjustar(*grade); });
        colunasAjustar(*grade);
        connect(grade, &QAbstractItemView::clicked, this, [this, grade](const QModelIndex &celula) {
            const QString campo = grade->campoDaColuna(celula.column());
            // NOME only names the screen. A click on another column passes that column's field
            // name, so the right under the mouse is the one that changes.
            if (campo != QLatin1String("NOME"))
                acao([this, campo] { Usuario.GradePreencher(campo); });
        });
    }
    m_ui->grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdLog->verticalHeader()->hide();
    m_ui->grdLog->horizontalHeader()->setStretchLastSection(true);
    connect(&log, &ClientDataSet::rowsReset, m_ui->grdLog, [this] {
        for (const auto &[campo, largura] : {std::pair{"LOGIN", 110}, {"TELA", 210}, {"REGISTRO", 170}, {"DATAHORA", 140}})
            if (const int coluna = m_ui->grdLog->colunaDoCampo(QString::fromLatin1(campo)); coluna >= 0)
                m_ui->grdLog->setColumnWidth(coluna, largura);
    });
    connect(m_ui->grdLog, &DataGrid::tituloClicado, this, [this, &log](const QString &campo) { acao([&log, campo] { DataSetOrdenar(log, campo); }); });
    // The count follows each reset of the log's rows and reads 0 while the log is closed, when
    // there is no aggregate to ask for.
    connect(&log, &ClientDataSet::rowsReset, this, [this, &log] {
        m_ui->lblContagem->setText(log.isActive() ? log.aggregateValue(QStringLiteral("COUNT")).toString() : QStringLiteral("0"));
    });
    for (QWidget *w : {static_cast<QWidget *>(m_ui->cbxGrupo), static_cast<QWidget *>(m_ui->cbxCorretor)})
        w->installEventFilter(this);
    for (QCheckBox *c : {m_ui->chkLogConsulta, m_ui->chkLogInclusao, m_ui->chkLogAlteracao, m_ui->chkLogExclusao, m_ui->chkLogRelatorio})
        c->installEventFilter(this);

    connect(m_ui->btnNovo, &QPushButton::clicked, this, [this] { acao([this] { Novo(); }); });
    connect(m_ui->btnGravar, &QPushButton::clicked, this, [this] { acao([this] { Gravar(); }); });
    connect(m_ui->btnExcluir, &QPushButton::clicked, this, [this] { acao([this] { Excluir(); }); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, [this] { Sair(); });
    connect(m_ui->btnModificarUsuario, &QPushButton::clicked, this, [this] { acao([this] { ModificarUsuario(); }); });
    connect(m_ui->btnModificarGrupo, &QPushButton::clicked, this, [this] { acao([this] { ModificarGrupo(); }); });
    connect(m_ui->btnVoltarUsuario, &QPushButton::clicked, this, [this] { acao([this] { VoltarUsuario(); }); });
    connect(m_ui->btnVoltarGrupo, &QPushButton::clicked, this, [this] { acao([this] { VoltarGrupo(); }); });
    // Both signals are needed: a click on the row that is already current changes no row, and
    // moving with the arrow keys sends no click. A click on a different row runs the action twice.
    connect(m_ui->lstUsuario, &QListWidget::itemClicked, this, [this] { acao([this] { Usuario.AbrirPermissaoUsuario(); }); });
    connect(m_ui->lstUsuario, &QListWidget::currentRowChanged, this, [this] { acao([this] { Usuario.AbrirPermissaoUsuario(); }); });
    connect(m_ui->lstGrupo, &QListWidget::itemClicked, this, [this] { acao([this] { Usuario.AbrirPermissaoGrupo(); }); });
    connect(m_ui->lstGrupo, &QListWidget::currentRowChanged, this, [this] { acao([this] { Usuario.AbrirPermissaoGrupo(); }); });
    connect(m_ui->chkExibirInativo, &QCheckBox::toggled, this, [this] { acao([this] { Usuario.ConfigurarPagina(); }); });
    connect(m_ui->lblVerificarGrupo, &QLabel::linkActivated, this, [this] { m_ui->pgcUsuario->setCurrentIndex(1); });
    connect(m_ui->pgcUsuario, &QTabWidget::currentChanged, this, [this](int pagina) { acao([this, pagina] { paginaMudou(pagina); }); });
    // activated comes only from a choice by the user, so the setCurrentText in Novo does not write
    // a theme into the record.
    connect(m_ui->cbxTema, &QComboBox::activated, this, [this] {
        acao([this] { configuracaoDefinir(Windows + QStringList{QStringLiteral("Tema")}, QStringLiteral("Nome"), m_ui->cbxTema->currentText()); });
    });
    const auto ajusteLigar = [this](QCheckBox *caixa, const Ajuste &ajuste) {
        // clicked, unlike toggled, is silent when configuracoesMostrar calls setChecked; with
        // toggled, merely showing a user would write the settings back.
        connect(caixa, &QCheckBox::clicked, this, [this, ajuste](bool marcado) {
            acao([this, ajuste, marcado] {
                configuracaoDefinir(caminho(ajuste), QString::fromLatin1(ajuste.chave),
                                    marcado ? QStringLiteral("Sim") : QStringLiteral("Não"));
            });
        });
    };
    ajusteLigar(m_ui->chkCalcularMultaJuros, CalcularMultaJuros);
    ajusteLigar(m_ui->chkClienteArea, ClienteArea);
    ajusteLigar(m_ui->chkBloquearAcessoExterno, AcessoExterno);
    connect(m_ui->edtSenha, &QLineEdit::editingFinished, this, [this] { senhaVerificar(); });
    for (QComboBox *filtro : {m_ui->cbxTela, m_ui->cbxOcorrencia, m_ui->cbxUsuario})
        connect(filtro, &QComboBox::activated, this, [this] { LogFiltrar(); });
    // textChanged filters the log again after each character typed or removed.
    connect(m_ui->edtRegistro, &QLineEdit::textChanged, this, [this] { LogFiltrar(); });
}

// The current exception handler is shared by the whole program and may point at this form's
// member, which is about to be destroyed. It is cleared only if it is still ours, because another
// form may have put its own there since.
TfrmUsuario::~TfrmUsuario()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

// Makes this form's Exception the current one before running the work, and it stays current
// afterwards. The result tells whether the work ran through, which closeEvent uses to decide if
// the window may close.
bool TfrmUsuario::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

// A typed password counts as a change by itself, because it stays in the edit and is not seen in
// the data sets. A data set that is missing or closed counts as unchanged.
bool TfrmUsuario::alterado() const
{
    const auto mudou = [](const ClientDataSet *ds) { return ds && ds->isActive() && DataSetAlterado(*ds); };
    return mudou(Usuario.DataSetUsuario) || mudou(Usuario.DataSetUsuarioGrupo) || mudou(Usuario.DataSetUsuarioPermissao)
           || !m_ui->edtSenha->text().isEmpty();
}

void TfrmUsuario::Novo()
{
    Usuario.Novo();
    if (m_ui->pgcUsuario->currentIndex() == 0) {
        m_ui->cbxTema->setCurrentText(QStringLiteral("Whidbey"));
        configuracoesMostrar();
        m_ui->edtLogin->setFocus();
    } else {
        m_ui->edtGrupo->setFocus();
    }
}

// Losing the focus also sets off the handlers tied to it: senhaVerificar for the password edit,
// and logSwitchesGravar for a check box of the log group. A focused widget outside this form is
// left alone.
void TfrmUsuario::enviar()
{
    // The field being typed in is left, so its text goes into the record (the others already went).
    if (QWidget *ativo = QApplication::focusWidget(); ativo && isAncestorOf(ativo))
        ativo->clearFocus();
}

void TfrmUsuario::Gravar()
{
    enviar();
    Usuario.Salvar();
}

void TfrmUsuario::Excluir()
{
    // The question is asked before the transaction starts, so none is held open while the user
    // decides.
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    ExecutarEmTransacao(m_sm, [this] { Usuario.Excluir(); });
}

void TfrmUsuario::Sair()
{
    close();
}

void TfrmUsuario::ModificarUsuario()
{
    Usuario.VerificarModificarUsuario();
    // Text typed for the previous user would otherwise make alterado report a change and be taken
    // as this user's new password.
    m_ui->edtSenha->clear();
    configuracoesMostrar();
}

void TfrmUsuario::ModificarGrupo()
{
    Usuario.VerificarModificarGrupo();
}

void TfrmUsuario::configuracoesMostrar()
{
    const QString json = Usuario.DataSetUsuario->value(QStringLiteral("CONFIGURACOES")).toString();
    const auto marcar = [&json](QCheckBox *caixa, const Ajuste &ajuste) {
        // Only the exact text Sim ticks the box; any other text, an empty one included, leaves it
        // unticked.
        caixa->setChecked(JsonValorObter(json, QString::fromLatin1(ajuste.chave), caminho(ajuste)) == QLatin1String("Sim"));
    };
    marcar(m_ui->chkCalcularMultaJuros, CalcularMultaJuros);
    marcar(m_ui->chkClienteArea, ClienteArea);
    marcar(m_ui->chkBloquearAcessoExterno, AcessoExterno);
}

// Changes one value inside the user's JSON and keeps the rest. Ticking chkCalcularMultaJuros, for
// example, sets CalcularAoAbrir to Sim in Aplicacao/Windows/MultaJuros. With no user record at
// hand it does nothing.
void TfrmUsuario::configuracaoDefinir(const QStringList &caminhoObjeto, const QString &chave, const QString &valor)
{
    ClientDataSet &u = *Usuario.DataSetUsuario;
    if (!u.isActive() || u.isEmpty())
        return;
    // Text being typed goes in first, so that this edit starts from the record as the user sees
    // it.
    enviar();
    Json::Value configuracoes = Json::parseObject(u.value(QStringLiteral("CONFIGURACOES")).toString());
    // The throw comes before edit, so a path that cannot be set leaves the record untouched and
    // out of edit mode.
    if (!JsonValorDefinir(configuracoes, caminhoObjeto, chave, valor))
        throw AppError(QStringLiteral("Classe \"%1\" não encontrada.").arg(caminhoObjeto.last()));
    u.edit();
    u.setValue(QStringLiteral("CONFIGURACOES"), Json::dump(configuracoes));
    u.post();
}

// The order matters: if Gravar throws, the panel stays in front with what the user typed, and the
// lists are not read again over it.
void TfrmUsuario::VoltarUsuario()
{
    enviar();
    if (alterado())
        Gravar();
    m_ui->pnlUsuario->hide();
    Usuario.ConfigurarPagina();
}

// Keeps the order of VoltarUsuario for the same reason.
void TfrmUsuario::VoltarGrupo()
{
    enviar();
    if (alterado())
        Gravar();
    m_ui->pnlGrupo->hide();
    Usuario.ConfigurarPagina();
}

// Only gives a hint, shown under the edit for up to 15 seconds; it neither clears the text nor
// holds the focus. An empty edit passes, since it means no new password.
void TfrmUsuario::senhaVerificar()
{
    const QString senha = m_ui->edtSenha->text();
    if (senha.isEmpty() || TUsuario::ValidarSenha(senha))
        return;
    QToolTip::showText(m_ui->edtSenha->mapToGlobal(QPoint(0, m_ui->edtSenha->height())),
                       QStringLiteral("<b>Atenção</b><br>Sua senha foi caracterizada como uma senha fraca.<br>"
                                      "A senha deve ter no mínimo 8 caracteres, e conter letras e números."),
                       m_ui->edtSenha, {}, 15000);
}

void TfrmUsuario::usuarioAntesGravar()
{
    // The hosted edition gives a new user the agency's wallpaper when the program carries one.
    ClientDataSet &u = *Usuario.DataSetUsuario;
    if (!m_sm.parametros().nuvem || u.fieldIndex(QStringLiteral("PAPELPAREDE")) < 0)
        return;
    // The folder name is appended with no separator, so CaminhoAplicacao must end in one. If the
    // picture cannot be opened, the field keeps its value and saving goes on.
    QFile papel(CaminhoAplicacao() + QStringLiteral("Papel de Parede/VudiziZozid.jpg"));
    if (papel.open(QIODevice::ReadOnly))
        u.setValue(QStringLiteral("PAPELPAREDE"), papel.readAll());
}

// checkBrowseMode settles an edit still pending in the settings before LogSalvar works on them.
// The result of acao is not passed on, so a failure here does not stop the caller from changing
// page or closing.
void TfrmUsuario::logSwitchesGravar()
{
    acao([this] {
        Usuario.DataSetConfiguracao->checkBrowseMode();
        Usuario.LogSalvar();
    });
}

void TfrmUsuario::paginaMudou(int pagina)
{
    const bool log = pagina == 2;
    // The signal brings only the new page, so the previous one is remembered to notice that the
    // log page, number 2, is being left. Going from 2 to 0 saves the switches; going from 0 to 1
    // does not.
    if (m_paginaAnterior == 2 && !log) {
        logSwitchesGravar();
        Usuario.DataSetUsuarioTela->close();
    }
    m_paginaAnterior = pagina;
    for (QWidget *botao : {m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir})
        botao->setVisible(!log);
    m_ui->lblDicaLog->setVisible(log);
    // The user and group pages always start at their lists, with the edit panels hidden.
    if (!log) {
        m_ui->pnlUsuario->hide();
        m_ui->pnlGrupo->hide();
        Usuario.ConfigurarPagina();
        return;
    }
    Usuario.DataSetUsuarioTela->close();
    Usuario.DataSetUsuarioTela->open();
    ClientDataSet &usuarios = m_modulos.DM().dataSet(QStringLiteral("cdsLookupUsuario"));
    usuarios.close();
    usuarios.open();
    m_ui->cbxUsuario->clear();
    m_ui->cbxUsuario->addItem(QStringLiteral("(Todos)"));
    for (usuarios.first(); !usuarios.eof(); usuarios.next())
        m_ui->cbxUsuario->addItem(usuarios.value(QStringLiteral("LOGIN")).toString() + QStringLiteral(", ")
                                  + usuarios.value(QStringLiteral("NOME")).toString());
    // Neither filling the selectors nor setting this text emits activated, so the log is queried
    // once, by the call below, after the filters are ready.
    m_ui->cbxOcorrencia->setCurrentText(QStringLiteral("Alteração"));
    LogFiltrar();
}

void TfrmUsuario::LogFiltrar()
{
    acao([this] {
        Usuario.LogAtualizar(m_ui->cbxUsuario->currentText(), m_ui->cbxOcorrencia->currentText(), m_ui->cbxTela->currentText(),
                             m_ui->edtRegistro->text());
    });
}

bool TfrmUsuario::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_ui->grdPermissaoUsuario || objeto == m_ui->grdPermissaoGrupo) {
            // Stays false if the action fails, and the key then goes on to the grid as usual. When
            // it is true, the event ends here and the grid does not also act on the key.
            bool tomada = false;
            acao([&] { tomada = Usuario.ConfigurarPermissoesGrade(tecla->key(), tecla->modifiers()); });
            if (tomada)
                return true;
        } else if ((objeto == m_ui->cbxGrupo || objeto == m_ui->cbxCorretor) && tecla->key() == Qt::Key_Delete) {
            // Delete is the way to empty these two selectors; index -1 means no group or no
            // broker.
            static_cast<QComboBox *>(objeto)->setCurrentIndex(-1); // "(Nenhum)"
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && objeto->parent() == m_ui->grpGravandoLog) {
        logSwitchesGravar();
    }
    return QWidget::eventFilter(objeto, evento);
}

// Runs every step that may refuse the closing inside one acao: a throw from any of them makes it
// return false, and the window stays open.
void TfrmUsuario::closeEvent(QCloseEvent *event)
{
    const bool pode = acao([this] {
        enviar();
        // Closing from the log page does not pass through paginaMudou, so the switches are saved
        // here.
        if (m_paginaAnterior == 2)
            logSwitchesGravar();
        // Saving comes before VerificarSair, so the check for an administrator is made after the
        // user's last changes were sent.
        if (alterado())
            Gravar();
        // An administrator must remain, or nobody could open this screen again.
        if (!Usuario.VerificarSair())
            throw SilentAbort();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    // These data sets belong to the shared module and outlive the form. They are closed only once
    // the closing is certain, because a refused close needs them still open.
    for (const char *nome : {"cdsLookupCorretor", "cdsUsuarioGrupo", "cdsUsuarioPermissao"})
        m_modulos.DM().dataSet(QString::fromLatin1(nome)).close();
    QWidget::closeEvent(event);
}
