/*
 * Builds the main window and carries a user's session from the first paint to the exit. The
 * constructor makes the actions first, then the menus and the tool bar that look them up by name.
 * The first show fills in the user's data, and the first paint of the MDI area then opens the
 * lookup lists, starts the pollers and runs the start-up tasks. Clicks go through executar, which
 * opens a form, dialog or report or passes the name to comando. Refusals and failures travel as
 * exceptions, and closeEvent accepts the close only when its steps all succeed.
 */
#include "client/shell/Principal.h"
#include "client/shell/Tema.h"

#include "client/controls/CorWindows.h"
#include "client/controls/XPMainMenu.h"
#include "client/controls/XPMenuBar.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/AvisosPrincipal.h"
#include "client/shell/Notificacoes.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/Login.h"
#include "client/shell/MenusPermissao.h"
#include "client/shell/Permissoes.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/ConfiguracaoJson.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/MdiWindows.h"
#include "server/shared/ComputadorId.h"
#include "server/shared/ReconexaoArquivo.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QColor CorFundo(0x53, 0x53, 0x53); // 5460819
// The open width of the side panel. btnGadgetExibirClick also compares against it to tell open
// from closed, so a panel resized to another width would count as closed.
constexpr int LarguraPainel = 195;

// The MDI area with the user's wallpaper stretched over it.
class AreaPapelParede : public QMdiArea {
public:
    // Null means no wallpaper. Whoever changes it must also ask the viewport for an update, as
    // papelParedeCarregar does.
    QImage imagem;

protected:
    // In place of the area's own background.
    void paintEvent(QPaintEvent *) override
    {
        // A scroll area paints on its viewport, so the painter is opened there and not on the
        // widget itself.
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), CorFundo);
        if (!imagem.isNull())
            p.drawImage(viewport()->rect(), imagem);
        else {
            QFont marca = font();
            marca.setPointSize(48);
            marca.setBold(true);
            p.setFont(marca);
            p.setPen(QColor(0x62, 0x62, 0x62));
            p.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("Tavrel"));
        }
    }
};

// Takes the keyboard shortcut marks out of a menu text: "Pa&râmetros" gives "Parâmetros". A
// doubled ampersand stands for a real one, so it is parked as a control character while the single
// ones are removed: "A && B" gives "A & B".
QString semAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texto;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(TSM &sm, ModulosCliente &modulos, Ambiente ambiente, QWidget *parent)
    : QMainWindow(parent), m_sm(sm), m_modulos(modulos), m_ambiente(std::move(ambiente))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Tavrel Performance"));

    auto *area = new AreaPapelParede;
    m_area = area;
    // Starts the session with nothing in it; primeiroShow hands it to RedesCarregar in cloud mode
    // only.
    RedesConta().Limpar();
    // Forms of every area open each other's forms through the main window.
    Formularios::AbridorDefinir([this](const QString &classe) { return FormularioAbrir(classe); });
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter is how eventFilter learns of the area's first paint, and the custom policy makes
    // the viewport emit the signal that papelParedeMenuCriar connects to.
    m_area->viewport()->installEventFilter(this);
    m_area->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);

    // The side panel of the users online, with its show/hide button against its left edge.
    m_pnGadget = new QWidget;
    m_pnGadget->setObjectName(QStringLiteral("pnGadget"));
    m_pnGadget->setFixedWidth(LarguraPainel);
    m_pnGadget->setStyleSheet(QStringLiteral("#pnGadget { background: #f7f7f7; border-left: 1px solid #b0b0b0; }"));
    auto *painel = new QVBoxLayout(m_pnGadget);
    painel->setContentsMargins(6, 6, 6, 6);
    auto *cabecalho = new QLabel(QStringLiteral("<b><font face=\"Arial\" size=\"4\">Usuários Online</font></b>"));
    painel->addWidget(cabecalho);
    m_lstUsuariosLogados = new QListWidget;
    m_lstUsuariosLogados->setObjectName(QStringLiteral("lstUsuariosLogados"));
    painel->addWidget(m_lstUsuariosLogados, 1);
    m_pnGadgetCaption = new QLabel;
    m_pnGadgetCaption->setWordWrap(true);
    m_pnGadgetCaption->hide();
    painel->addWidget(m_pnGadgetCaption, 1);
    auto *rodape = new QLabel(QStringLiteral("Nenhum usuário logado."));
    rodape->setObjectName(QStringLiteral("rodapeUsuarios"));
    painel->addWidget(rodape);
    m_btnGadgetExibir = new QToolButton;
    m_btnGadgetExibir->setObjectName(QStringLiteral("btnGadgetExibir"));
    m_btnGadgetExibir->setFixedSize(16, 60);
    m_btnGadgetExibir->setArrowType(Qt::RightArrow);
    connect(m_btnGadgetExibir, &QToolButton::clicked, this, [this] { btnGadgetExibirClick(); });

    auto *central = new QWidget;
    auto *linha = new QHBoxLayout(central);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    linha->addWidget(m_area, 1);
    linha->addWidget(m_btnGadgetExibir, 0, Qt::AlignVCenter);
    linha->addWidget(m_pnGadget);
    // Only the strip itself: a rule without a selector would paint every form inside the area too.
    central->setObjectName(QStringLiteral("central"));
    central->setStyleSheet(QStringLiteral("#central { background: #535353; }"));
    setCentralWidget(central);

    // The status strip: date and time, the user, the cloud server.
    m_dataHora = new QLabel;
    m_nome = new QLabel;
    m_servidor = new QLabel;
    m_servidor->hide();
    for (QLabel *rotulo : {m_dataHora, m_nome, m_servidor}) {
        rotulo->setFrameShape(QFrame::StyledPanel);
        rotulo->setContentsMargins(6, 0, 6, 0);
        statusBar()->addWidget(rotulo);
    }
    statusBar()->setSizeGripEnabled(true);

    m_permissoes = std::make_unique<PermissoesUsuario>(m_modulos, [this] { return m_sm.Utils().ServidorBancoDados(); });
    // The order matters: menus, tool bar and wallpaper menu take their actions from m_acoes, which
    // acoesCriar fills, and barraCriar needs the main menu that menusCriar makes.
    acoesCriar();
    menusCriar();
    barraCriar();
    papelParedeMenuCriar();
    m_avisos = std::make_unique<AvisosPrincipal>(*this, m_sm, m_modulos);

    m_timerNumCaps = new QTimer(this);
    m_timerNumCaps->setInterval(1000);
    connect(m_timerNumCaps, &QTimer::timeout, this, [this] { TimerNumCapsTimer(); });
    m_timerNumCaps->start();
    // Called once by hand, so the date and time are there at once and not only after the first
    // second.
    TimerNumCapsTimer();
    m_timerServidorConsulta = new QTimer(this);
    // 21,600,000 ms is six hours.
    m_timerServidorConsulta->setInterval(21600000);
    connect(m_timerServidorConsulta, &QTimer::timeout, this, [this] { TimerServidorConsultaTimer(); });
    m_timerServidorConsulta->start();
    // Left without an interval and not started: ServidorConsultaTimerConfigurar does both, in
    // cloud mode, from the INI file.
    m_timerServidorNuvemConsulta = new QTimer(this);
    connect(m_timerServidorNuvemConsulta, &QTimer::timeout, this,
            [this] { ActionGuard::run([this] { TimerServidorNuvemConsultaTimer(); }); });
    operacoesRegistrar();
}

// What the shell's dialogs and the administrator's tools ask of the window by name.
void TfrmPrincipal::operacoesRegistrar()
{
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPrincipal.TemporizadoresDesligar"), [this] { TemporizadoresDesligar(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPrincipal.TemporizadoresLigar"), [this] { TemporizadoresLigar(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPrincipal.Reiniciar"), [this] {
        if (m_ambiente.reiniciar)
            m_ambiente.reiniciar();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPrincipal.PapelParedeCarregar"), [this] { papelParedeCarregar(); });
    // Called without arguments, value(0) gives an invalid value and so an empty theme name, not an
    // index out of range.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPrincipal.AplicarTema"), [this](const QVariantList &a) -> QVariant {
        return TTema(*this).AplicarTema(a.value(0).toString());
    });
}

// The pair of TemporizadoresLigar. The timers are stopped and not destroyed, so they keep their
// intervals for the next start.
void TfrmPrincipal::TemporizadoresDesligar()
{
    for (QTimer *timer : {m_timerNumCaps, m_timerServidorConsulta, m_timerServidorNuvemConsulta})
        timer->stop();
    m_avisos->PollersParar();
}

// The first two timers go on with the intervals the constructor gave them. The cloud one reads its
// interval from the INI file again, so a value changed in the meantime takes effect here.
void TfrmPrincipal::TemporizadoresLigar()
{
    m_timerNumCaps->start();
    m_timerServidorConsulta->start();
    if (m_ambiente.nuvem)
        ServidorConsultaTimerConfigurar();
    m_avisos->PollersIniciar();
}

// Looks through the server's parameter lines for the key "DataBase", ignoring its case and the
// spaces around it, and returns what follows the first "=". So " database =/dados/base.fdb" gives
// "/dados/base.fdb". The value is not trimmed, a later "=" stays part of it, the first matching
// line wins, and without one the result is empty.
QString TfrmPrincipal::DatabasePath(TSM &sm)
{
    for (const QString &linha : sm.Utils().ServidorParametros().split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("DataBase"), Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return {};
}

// Stores a chosen picture in the field as JPEG. It returns false when no file was chosen, true
// once the record is posted, and throws when the file cannot be read or editing is refused.
// Sending the posted change on is left to the caller, as papelParedeAlterar does with
// applyUpdates.
bool TfrmPrincipal::ImagemJpegAbrir(ClientDataSet &Dataset, const QString &Field, QLabel *Image, const std::function<bool()> &Editar)
{
    const QString arquivo = JpegEscolher ? JpegEscolher()
                                         : QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                                        QStringLiteral("Imagens (*.jpg *.jpeg)"));
    if (arquivo.isEmpty())
        return false;
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true); // upright, as its orientation tag says
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        throw AppError(QStringLiteral("Não foi possível ler a imagem: %1").arg(leitor.errorString()));
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    // The picture is encoded again instead of copying the file's bytes, so the field holds the
    // upright pixels as JPEG, the format papelParedeCarregar asks for when it reads them back.
    imagem.save(&saida, "JPEG", 90);
    // With Editar the caller decides how the record enters editing, and a refusal ends the
    // operation silently. Without it a dataset that is only browsing is put into edit, while one
    // already being edited or inserted keeps its state and its pending values.
    if (Editar) {
        if (!Editar())
            throw SilentAbort();
    } else if (Dataset.state() == ClientDataSet::State::Browse) {
        Dataset.edit();
    }
    Dataset.setValue(Field, jpeg);
    Dataset.post();
    if (Image)
        Image->setPixmap(QPixmap::fromImage(imagem).scaled(Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

TfrmPrincipal::~TfrmPrincipal()
{
    m_avisos.reset(); // the pollers end before the window they report to
    // The opener set in the constructor captured this window; clearing it keeps a later request
    // from calling into a destroyed object.
    Formularios::AbridorDefinir({});
}

// A name that is not in AcoesPrincipal gives null, so the names listed in the menus and the tool
// bar must match that list exactly.
QAction *TfrmPrincipal::acao(const QString &nome) const
{
    return m_acoes.value(nome);
}

void TfrmPrincipal::acoesCriar()
{
    for (const AcaoPrincipal &definicao : AcoesPrincipal()) {
        auto *a = new QAction(definicao.texto, this);
        a->setObjectName(definicao.nome);
        // A tool button takes its text from the icon text, where a shortcut mark has no use, so it
        // is taken out here and stays in the menu text.
        a->setIconText(semAtalho(definicao.texto));
        if (!definicao.dica.isEmpty())
            a->setToolTip(definicao.dica);
        // The definition is captured by copy, so the handler does not depend on the list the loop
        // runs over.
        ActionGuard::connect(a, [this, definicao] { executar(definicao); });
        m_acoes.insert(definicao.nome, a);
    }
}

void TfrmPrincipal::menusCriar()
{
    m_mainMenu = new ttfXPMainMenu(this);
    m_mainMenu->setObjectName(QStringLiteral("MainMenu"));
    // A reference to the menu's own colours: the assignments below change them in place.
    TfBarColors &cores = m_mainMenu->BarColors();
    cores.ItemGradientStart = cores.ItemGradientEnd = CorWindows(10676223);
    cores.BackgroundColor = CorWindows(16251129);
    cores.FontNormalColor = Qt::black;
    cores.XPBorderColor = CorWindows(6929919);
    cores.IconBackground = CorWindows(14281196);
    cores.CheckBoxBackground = CorWindows(10676223);
    // Adds a menu under pai, or to the main menu when pai is null, and fills it with the named
    // actions, "-" being a separator. It returns the menu so that more entries can follow a
    // submenu.
    const auto menu = [&](QMenu *pai, const QString &titulo, const QStringList &itens, const QString &nome = QString()) {
        QMenu *m = pai ? pai->addMenu(titulo) : m_mainMenu->addMenu(titulo);
        m->setObjectName(nome);
        // MenusPermissaoAplicar looks menu entries up as QAction by object name, so the name must
        // be on the menu's action and not only on the menu.
        m->menuAction()->setObjectName(nome);
        m->setToolTipsVisible(true);
        for (const QString &item : itens) {
            if (item == QLatin1String("-"))
                m->addSeparator();
            else
                m->addAction(acao(item));
        }
        return m;
    };
    // Entries appear in the order they are added: alPreCadastro, then the submenu, then the
    // actions of the loop below. That is why this menu is not filled in one call.
    QMenu *cadastro = menu(nullptr, QStringLiteral("&Cadastro"), {QStringLiteral("alPreCadastro")});
    menu(cadastro, QStringLiteral("Pa&râmetros"),
         {QStringLiteral("alSubtipoImovel"), QStringLiteral("alPlanoContas"), QStringLiteral("alBairros"), QStringLiteral("alMunicipios"),
          QStringLiteral("alFormasParcelamento"), QStringLiteral("alDepartamentos"), QStringLiteral("alBancos"),
          QStringLiteral("alMoeda"), QStringLiteral("alIndicesReajustes"), QStringLiteral("alGoogleEarth"),
          QStringLiteral("alEventoLocacao"), QStringLiteral("alEmpreendimento"), QStringLiteral("alVeiculoComunicacao"),
          QStringLiteral("alCaracteristicaImovel"), QStringLiteral("alImpostoRendaTabela")},
         QStringLiteral("menuParametros"));
    for (const char *nome : {"alImovel", "alProprietario", "alIC", "alOutros", "alFiadorAvalista", "alCorretor", "alContrato"})
        cadastro->addAction(acao(QString::fromLatin1(nome)));
    menu(nullptr, QStringLiteral("&Administração"),
         {QStringLiteral("alCentralRelacionamento"), QStringLiteral("alLocacao"), QStringLiteral("alVenda"),
          QStringLiteral("alReservaImovel"), QStringLiteral("alGerenciamentoFilaCorretor")});
    QMenu *financeiro = menu(nullptr, QStringLiteral("&Financeiro"), {QStringLiteral("alContasCorrentes")});
    menu(financeiro, QStringLiteral("Contas a &Pagar"),
         {QStringLiteral("alContasPagarLancamentos"), QStringLiteral("alContasPagarLancamentosAberto")},
         QStringLiteral("menuContasPagarSubMenu"));
    menu(financeiro, QStringLiteral("Contas a &Receber"),
         {QStringLiteral("alContasReceberLancamentos"), QStringLiteral("alContasReceberLancamentosAberto")},
         QStringLiteral("menuContasReceberSubMenu"));
    // Added after the two submenus so that it stands below them.
    financeiro->addAction(acao(QStringLiteral("alFluxoCaixa")));
    QMenu *relatorios = menu(nullptr, QStringLiteral("&Relatórios"), {});
    menu(relatorios, QStringLiteral("&Cadastro"),
         {QStringLiteral("alRelPreCadastro"), QStringLiteral("alRelImovel"), QStringLiteral("alRelProprietario"),
          QStringLiteral("alRelIC"), QStringLiteral("alRelOutros"), QStringLiteral("alRelFiadorAvalista"),
          QStringLiteral("alRelCorretor")},
         QStringLiteral("menuRelCadastro"));
    menu(relatorios, QStringLiteral("&Administração"),
         {QStringLiteral("alRelLocacao"), QStringLiteral("alRelVenda"), QStringLiteral("alRelBoletoBancario"),
          QStringLiteral("alRelRepasse"), QStringLiteral("alRelRecibo"), QStringLiteral("alDimob"),
          QStringLiteral("alRelNotaPromissoria"), QStringLiteral("alCheque")},
         QStringLiteral("menuRelAdministracao"));
    menu(relatorios, QStringLiteral("&Financeiro"),
         {QStringLiteral("alRelContasCorrentes"), QStringLiteral("alRelFluxoCaixa"), QStringLiteral("alRelContasPagarLancamentos"),
          QStringLiteral("alRelContasPagarLancamentosAberto"), QStringLiteral("alRelContasReceberLancamentos"),
          QStringLiteral("alRelContasReceberLancamentosAberto")},
         QStringLiteral("menuRelFinanceiro"));
    menu(nullptr, QStringLiteral("A&dministrador"),
         {QStringLiteral("alParametrizacao"), QStringLiteral("alConfigurarBoleto"), QStringLiteral("alUsuariosGrupos"),
          QStringLiteral("alFerramentas")},
         QStringLiteral("menuAdministrador"));
    menu(nullptr, QStringLiteral("&Janelas"),
         {QStringLiteral("alCascata"), QStringLiteral("alLadoHorizontal"), QStringLiteral("alLadoVertical")});
    menu(nullptr, QStringLiteral("&Ajuda"),
         {QStringLiteral("alSuporteRemoto"), QStringLiteral("alSuporteOnline"), QStringLiteral("alEnviarEmail"),
          QStringLiteral("alConfiguracoes"), QStringLiteral("alAtualizarRecebimento"), QStringLiteral("alAgenda"),
          QStringLiteral("-"), QStringLiteral("alAtualizacao"), QStringLiteral("alSobre")});
    menu(nullptr, QStringLiteral("&Sair"), {QStringLiteral("alReiniciar"), QStringLiteral("alFechar")});
}

void TfrmPrincipal::barraCriar()
{
    // The menu line and the tool bar share one dark band.
    const QString faixa = QStringLiteral("QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #535353, "
                                         "stop:1 #3a3a3a); border: none; spacing: 0px; }"
                                         "QToolButton { color: white; font-family: Arial; padding: 2px 6px; }"
                                         "QToolButton:hover, QToolButton:pressed, QToolButton:checked { background: #6b6b6b; }"
                                         "QToolButton:disabled { color: #9a9a9a; }");
    m_tfXPMenuBar = new TtfXPMenuBar(this);
    m_tfXPMenuBar->setObjectName(QStringLiteral("tfXPMenuBar"));
    m_tfXPMenuBar->setStyleSheet(faixa);
    m_tfXPMenuBar->setMenu(m_mainMenu);
    for (QToolButton *botao : m_tfXPMenuBar->botoes())
        botao->setMinimumHeight(20);
    menuFaixaEsticar();
    addToolBar(Qt::TopToolBarArea, m_tfXPMenuBar);
    addToolBarBreak(); // the tool bar keeps a whole row: its buttons do not fit beside the menu
    QToolBar *barra = addToolBar(QStringLiteral("ToolBar"));
    barra->setObjectName(QStringLiteral("ToolBar"));
    barra->setStyleSheet(faixa);
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QStringList itens{QStringLiteral("alPesquisaImovel"), QStringLiteral("-"), QStringLiteral("alPreCadastro"),
                            QStringLiteral("alImovel"), QStringLiteral("alProprietario"), QStringLiteral("alIC"),
                            QStringLiteral("-"), QStringLiteral("alCentralRelacionamento"), QStringLiteral("alLocacao"),
                            QStringLiteral("alVenda"), QStringLiteral("alReservaImovel"), QStringLiteral("-"),
                            QStringLiteral("alContasCorrentes"), QStringLiteral("alContasReceberLancamentos"),
                            QStringLiteral("alContasPagarLancamentos"), QStringLiteral("alFluxoCaixa"), QStringLiteral("-"),
                            QStringLiteral("alSobre"), QStringLiteral("alEnviarEmail"), QStringLiteral("alConteudo"),
                            QStringLiteral("-"), QStringLiteral("alNotificacoes")};
    m_toolBar = barra;
    // Kept in order because the first and the last get the names the permissions refer to. A
    // separator added before the first or after the last one would take over its name.
    QList<QAction *> separadores;
    for (const QString &item : itens) {
        if (item == QLatin1String("-"))
            separadores.append(barra->addSeparator());
        else
            barra->addAction(acao(item));
    }
    // The separators the menu gating hides with their buttons: after the property search, before
    // the notifications.
    separadores.constFirst()->setObjectName(QStringLiteral("tb2"));
    separadores.constLast()->setObjectName(QStringLiteral("tb21"));
    // The tool bar repeats a few menu texts that need their menu to be told apart.
    const std::pair<const char *, const char *> rotulos[] = {
        {"alPesquisaImovel", "Pesquisa"}, {"alIC", "Inquilino"},
        {"alCentralRelacionamento", "Central"}, {"alContasCorrentes", "Contas"},
        {"alContasReceberLancamentos", "A Receber"}, {"alContasPagarLancamentos", "A Pagar"},
        {"alLocacao", "Locação"}, {"alVenda", "Venda"}, {"alReservaImovel", "Reserva"}, {"alConteudo", "Ajuda"},
    };
    // Only the button's text is set; the action keeps its own, so the menu still shows the full
    // wording. widgetForAction gives null for an action that is not on the bar, and that entry is
    // skipped.
    for (const auto &[nome, rotulo] : rotulos)
        if (QWidget *botao = barra->widgetForAction(acao(QString::fromLatin1(nome))))
            static_cast<QToolButton *>(botao)->setText(QString::fromUtf8(rotulo));
}

// Called when the bar is built and again after a menu is removed from it, so that the band keeps
// the full width in both cases.
void TfrmPrincipal::menuFaixaEsticar()
{
    // The menu line has its row to itself: its dark band runs across the window.
    m_tfXPMenuBar->setMinimumWidth(0);
    m_tfXPMenuBar->setMaximumWidth(QWIDGETSIZE_MAX);
}

void TfrmPrincipal::papelParedeMenuCriar()
{
    m_popupPapelParede = new QMenu(this);
    m_popupPapelParede->addAction(acao(QStringLiteral("alConteudo")));
    m_popupPapelParede->addAction(acao(QStringLiteral("alSuporteOnline")));
    m_popupPapelParede->addSeparator();
    QAction *alterar = m_popupPapelParede->addAction(QStringLiteral("Alterar papel de parede"));
    QAction *remover = m_popupPapelParede->addAction(QStringLiteral("Remover papel de parede"));
    QAction *salvar = m_popupPapelParede->addAction(QStringLiteral("Salvar papel de parede"));
    ActionGuard::connect(alterar, [this] { papelParedeAlterar(); });
    ActionGuard::connect(remover, [this] { papelParedeRemover(); });
    ActionGuard::connect(salvar, [this] { papelParedeSalvar(); });
    // The entries are enabled at each opening, because the user's row and the wallpaper can change
    // while the window is open. Changing and removing depend on the row; saving depends only on a
    // picture being shown.
    connect(m_area->viewport(), &QWidget::customContextMenuRequested, this, [=, this](const QPoint &ponto) {
        // The wallpaper lives in the user's row: without it there is nothing to change.
        const bool linha = !LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("ID")).isNull();
        alterar->setEnabled(linha);
        remover->setEnabled(linha);
        // The cast holds because the constructor puts an AreaPapelParede in m_area.
        salvar->setEnabled(!static_cast<AreaPapelParede *>(m_area)->imagem.isNull());
        m_popupPapelParede->popup(m_area->viewport()->mapToGlobal(ponto));
    });
}

// Obter gives the function that makes the form, not a form; it goes to MdiWindows::open with the
// class name and the optional top position.
QWidget *TfrmPrincipal::FormularioAbrir(const QString &classe, std::optional<int> topo)
{
    return MdiWindows::open(*m_area, classe, Formularios::Obter(classe), topo);
}

// Asks for an administrator through the login form. The purpose travels in the global
// TelaAutorizacao, so it is set before the form is made. The local guard clears it on each way
// out, an exception included, and as it is declared before the form, it does so after the form is
// gone.
bool TfrmPrincipal::AutorizacaoAdministrador()
{
    Globais().TelaAutorizacao = QStringLiteral("Administrador");
    struct Limpar {
        ~Limpar() { Globais().TelaAutorizacao.clear(); }
    } limpar;
    TfrmLogin autorizacao(m_sm, m_modulos, this);
    return autorizacao.exec() == QDialog::Accepted;
}

// Runs what an action's definition says. The two administrator kinds ask for authorization first
// and, once it is given, fall through to the plain kind below them; a refusal returns without a
// message.
void TfrmPrincipal::executar(const AcaoPrincipal &definicao)
{
    using T = AcaoPrincipal::Tipo;
    // Takes ownership of the form and deletes it when the dialog ends, even by an exception. A
    // widget that is not a QDialog is deleted without being shown.
    const auto dialogo = [](QWidget *formulario) {
        std::unique_ptr<QWidget> dono(formulario);
        if (auto *d = qobject_cast<QDialog *>(formulario))
            d->exec();
    };
    switch (definicao.tipo) {
    case T::FormularioAdministrador:
        if (!AutorizacaoAdministrador())
            return;
        [[fallthrough]];
    case T::Formulario:
        FormularioAbrir(definicao.alvo, definicao.topo);
        return;
    case T::DialogoAdministrador:
        if (!AutorizacaoAdministrador())
            return;
        [[fallthrough]];
    case T::Dialogo:
        if (definicao.nome == QLatin1String("alPesquisaImovel")) {
            // The search from the tool bar hands its pick to the property form.
            for (const char *dados : {"cdsImovelMultimidia", "qryImovelMultimidia", "cdsImovelAnuncio"})
                m_modulos.DMC().dataSet(QLatin1String(dados)).close();
            Globais().PesquisaImovelOrigem.clear();
            Globais().PesquisaImovelDestino = QStringLiteral("Imovel");
        }
        Formularios::Exibir(definicao.alvo);
        return;
    case T::Relatorio: {
        QWidget *relatorio = Formularios::Obter(RelatorioFormulario)();
        // The reports share one form class, so the definition's target is passed as a property,
        // set before the dialog runs.
        relatorio->setProperty("RelatorioTela", definicao.alvo);
        dialogo(relatorio);
        return;
    }
    case T::Comando:
        comando(definicao.nome);
        return;
    }
}

// Opens an address in the user's browser. The base comes from the INI file under the given key,
// with padrao as the fallback, and the path is joined to it as it stands, so the path must bring
// its own slash.
void TfrmPrincipal::enderecoAbrir(const QString &chave, const QString &padrao, const QString &caminho)
{
    const QString base = IniFile::load(m_ambiente.arquivoIni).value(QStringLiteral("Tavrel"), chave, padrao);
    QDesktopServices::openUrl(QUrl(base + caminho));
}

// Carries out the actions that are not simply a form, a dialog or a report, chosen by the action's
// name. A name without a branch here does nothing, so a new command needs both its definition and
// a branch.
void TfrmPrincipal::comando(const QString &nome)
{
    if (nome == QLatin1String("alCascata")) {
        m_area->cascadeSubWindows();
    } else if (nome == QLatin1String("alLadoHorizontal") || nome == QLatin1String("alLadoVertical")) {
        // Side by side: one row of windows (horizontal) or one column (vertical), each as large as fits.
        const QList<QMdiSubWindow *> janelas = m_area->subWindowList();
        // With three windows in an area of 1200 by 900, alLadoHorizontal gives each 1200 by 300 at
        // y 0, 300 and 600, and alLadoVertical gives each 400 by 900 at x 0, 400 and 800. With no
        // windows the loop does not run, so nothing is divided by zero.
        const QSize area = m_area->viewport()->size();
        const bool horizontal = nome == QLatin1String("alLadoHorizontal");
        for (int i = 0; i < janelas.size(); ++i) {
            // Takes a maximized or minimized window back to its normal state before the new
            // geometry is given to it.
            janelas[i]->showNormal();
            if (horizontal)
                janelas[i]->setGeometry(0, i * area.height() / int(janelas.size()), area.width(), area.height() / int(janelas.size()));
            else
                janelas[i]->setGeometry(i * area.width() / int(janelas.size()), 0, area.width() / int(janelas.size()), area.height());
        }
    } else if (nome == QLatin1String("alReiniciar")) {
        if (MensagemSimNao(QStringLiteral("Deseja Reiniciar o Tavrel?"), PromptIcon::Information, PromptButton::No) != PromptButton::Yes)
            throw SilentAbort();
        // closeEvent reads this flag and, when it is set, restarts without asking again whether to
        // leave.
        ReinicioSolicitado = true;
        close();
    } else if (nome == QLatin1String("alFechar")) {
        // Cleared so that a restart asked for earlier does not turn this close into another one.
        ReinicioSolicitado = false;
        close();
    } else if (nome == QLatin1String("alSobre")) {
        // What this opens depends on the mode: the site in the cloud, and locally a dialog, for
        // which a definition is made on the spot and sent back through executar.
        if (m_ambiente.nuvem)
            enderecoAbrir(QStringLiteral("Site"), QStringLiteral("https://www.tavrel.com.br"));
        else
            executar({nome, {}, AcaoPrincipal::Tipo::Dialogo, QStringLiteral("TfrmSobre"), std::nullopt, {}});
    } else if (nome == QLatin1String("alNotificacoes")) {
        m_avisos->NotificacoesExibir();
    } else if (nome == QLatin1String("alSuporteOnline")) {
        enderecoAbrir(QStringLiteral("Suporte"), QStringLiteral("https://suporte.tavrel.com.br"));
    } else if (nome == QLatin1String("alConteudo")) {
        enderecoAbrir(QStringLiteral("Suporte"), QStringLiteral("https://suporte.tavrel.com.br"), QStringLiteral("/kb/"));
    } else if (nome == QLatin1String("alSuporteRemoto")) {
        const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/remoto");
        if (!QFile::exists(programa))
            throw AppError(QStringLiteral("O programa de suporte remoto não está instalado: %1").arg(programa));
        QDesktopServices::openUrl(QUrl::fromLocalFile(programa));
    }
}

void TfrmPrincipal::btnGadgetExibirClick()
{
    // The width itself is the state: 195 is open and 0 is closed. When primeiroShow closes the
    // panel for a duplicated login, the first click therefore opens it.
    const bool aberto = m_pnGadget->width() == LarguraPainel;
    m_pnGadget->setFixedWidth(aberto ? 0 : LarguraPainel);
    m_btnGadgetExibir->setArrowType(aberto ? Qt::LeftArrow : Qt::RightArrow);
}

void TfrmPrincipal::TimerNumCapsTimer()
{
    const QDateTime agora = Clock::now();
    m_dataHora->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
                        + agora.time().toString(QStringLiteral("hh:mm:ss")));
}

// Sends the server a trivial query every six hours and takes any failure as a lost connection. The
// token is then saved and the program restarted.
void TfrmPrincipal::TimerServidorConsultaTimer()
{
    try {
        // Each database gets a query it understands: rdb$database is Firebird's system table with
        // a single row, and NOW() needs no table in MySQL.
        m_sm.Utils().ScriptExecutar(Globais().BancoDadosTipo != QLatin1String("MySQL") ? QStringLiteral("SELECT current_date FROM rdb$database")
                                                                                        : QStringLiteral("SELECT NOW()"));
    } catch (...) {
        // The connection is gone: the next start logs the user in again by itself.
        try {
            // A token that cannot be written is passed over, so that the restart still happens.
            if (!Globais().TokenReconexao.isEmpty())
                ReconexaoArquivo::Gravar(Globais().DiretorioAplicacao, Globais().TokenReconexao);
        } catch (const AppError &) {
        }
        m_ambiente.reiniciar();
    }
}

void TfrmPrincipal::TimerServidorNuvemConsultaTimer()
{
    // Only the round trip matters and the answer is dropped. An error goes to the ActionGuard that
    // wraps this call in the constructor.
    m_sm.Utils().ServidorHora();
}

// Reads the interval in milliseconds, so "60000" means once a minute. The timer is stopped first,
// so a missing key, a text that is not a number, zero or a negative value leaves it off. Zero must
// not reach the timer, which would then fire on each pass of the event loop.
void TfrmPrincipal::ServidorConsultaTimerConfigurar()
{
    bool numero = false;
    const int intervalo = IniFile::load(m_ambiente.arquivoIni)
                              .value(QStringLiteral("Tavrel"), QStringLiteral("ServidorConsulta"), QStringLiteral("0"))
                              .toInt(&numero);
    m_timerServidorNuvemConsulta->stop();
    if (numero && intervalo > 0) {
        m_timerServidorNuvemConsulta->setInterval(intervalo);
        m_timerServidorNuvemConsulta->start();
    }
}

void TfrmPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_primeiroShow)
        return;
    // A window can be shown more than once, and the flag falls before the work starts, so a second
    // show event arriving meanwhile does not run it again.
    m_primeiroShow = false;
    ActionGuard::run([this] { primeiroShow(); });
}

// Fills in what the user sees first. The long texts are read before the wallpaper and the theme,
// which come from them. An error thrown outside the guarded menu step leaves the rest undone, and
// m_primeiraPintura with it.
void TfrmPrincipal::primeiroShow()
{
    ClienteGlobais &g = Globais();
    if (m_ambiente.nuvem) {
        setWindowTitle(QStringLiteral("Tavrel Nuvem"));
        RedesCarregar(m_sm, RedesConta(), g.ContaNuvem);
        m_servidor->setText(m_sm.parametros().conexao.host);
        m_servidor->show();
    }
    // Ends in a slash, which absolutePath leaves out. TimerServidorConsultaTimer later passes this
    // folder on when it saves the reconnection token.
    g.DiretorioAplicacao = QFileInfo(m_ambiente.arquivoIni).absolutePath() + QLatin1Char('/');
    // The settings and the wallpaper are long texts the row brings only when asked.
    LoginPassos::UsuarioLongosLer(m_modulos);
    const QVariant nome = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("NOME"));
    m_nome->setText(nome.isNull() || nome.toString().isEmpty() ? g.UsuarioLogin : nome.toString());
    // The notice takes the list's place and the panel starts closed; its button still opens it to
    // show the text.
    if (g.LoginDuplicado) {
        m_lstUsuariosLogados->hide();
        m_pnGadgetCaption->setText(QStringLiteral("Já existe um usuário logado com este mesmo Login, por isso a lista de usuários "
                                                  "não está disponível. Caso o outro usuário já tenha deslogado do Tavrel, "
                                                  "reinicie para que a lista seja exibida."));
        m_pnGadgetCaption->show();
        m_pnGadget->setFixedWidth(0);
        m_btnGadgetExibir->setArrowType(Qt::LeftArrow);
    }
    // Needs the long texts read above, as the wallpaper is one of them.
    papelParedeCarregar();
    // The user's theme; a name that is not one of the themes leaves the default look.
    TTema(*this).AplicarTema(usuarioJson({QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("Tema")},
                                         QStringLiteral("Nome")));
    // A user without a broker has a null here, which becomes 0.
    const qint32 corretor = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID")).toInt();
    g.CorretorFilaAcesso = m_sm.Corretor().FilaAcesso(corretor);
    g.CorretorImovelAcesso = m_sm.Corretor().ImovelAcesso(corretor);
    ActionGuard::run([this] { MenusPermissaoAplicar(); }); // a failure leaves the menus whole, the start goes on
    // Set last, so the lists, the pollers and the start-up tasks run only after a complete first
    // show. eventFilter reads it once the first paint is over.
    m_primeiraPintura = true;
}

// The lists the forms look names up in, and the pollers: nothing the first paint shows, so they
// come right after it, before its tasks (which may open forms that use them).
void TfrmPrincipal::listasAbrir()
{
    for (const char *lookup : {"cdsLookupProprietario", "cdsLookupUsuario", "cdsLookupCorretor", "cdsLookupDepartamento",
                               "cdsLookupPlanoConta"})
        m_modulos.DMO().dataSet(QString::fromLatin1(lookup)).open();
    m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")).open();
    // Started after the lists: if one of those fails to open, the exception leaves the pollers
    // stopped.
    m_avisos->PollersIniciar();
}

// Watches for the first paint of the MDI area and hangs the rest of the start on it. The event
// still goes on to the base class, so the paint itself is not held back.
bool TfrmPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_area->viewport() && evento->type() == QEvent::Paint && !m_pintadoUmaVez) {
        m_pintadoUmaVez = true;
        // A zero timer runs when control returns to the event loop, so the paint has finished
        // before the slow work begins.
        QTimer::singleShot(0, this, [this] {
            emit pintado();
            if (m_primeiraPintura) {
                m_primeiraPintura = false;
                // Guarded apart from the tasks below, so a list that fails to open does not keep
                // them from running. Both signals are emitted even when the first show was
                // incomplete.
                ActionGuard::run([this] { listasAbrir(); });
                ActionGuard::run([this] { primeiraPintura(); });
            }
            emit primeiraPinturaConcluida();
        });
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Reads one text from the JSON settings in the user's row: the path Aplicacao, Windows, Agenda
// with the key Exibir gives, for example, "Sim". A value that cannot be had comes back empty, so
// the comparisons with "Sim" treat it as switched off.
QString TfrmPrincipal::usuarioJson(const QStringList &caminho, const QString &chave)
{
    const QString configuracoes = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CONFIGURACOES")).toString();
    try {
        return JsonValorObter(configuracoes, chave, caminho);
    } catch (const AppError &) {
        return {}; // a value the user's settings do not hold
    }
}

// The start-up tasks, in order. An exception in one skips those after it, which the external
// access check relies on to stop the start.
void TfrmPrincipal::primeiraPintura()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    configuracoes.open();
    m_servidorBancoDadosNome = m_sm.Utils().ServidorBancoDados();
    // Without a settings row this gives an invalid value, which reads as 0 or as an empty text, so
    // the tasks that depend on a setting stay off.
    const auto ajuste = [&](const QString &campo) {
        return configuracoes.isActive() && !configuracoes.isEmpty() ? configuracoes.value(campo) : QVariant();
    };
    if (m_ambiente.nuvem) {
        // Comes before the other tasks because it may end the program; its SilentAbort then keeps
        // them from running.
        AcessoExternoVerificar();
        ServidorConsultaTimerConfigurar();
    }
    if (const int dias = ajuste(QStringLiteral("PRECADASTRODISPONIBILIZARDIAS")).toInt(); dias > 0)
        m_sm.PreCadastro().DisponibilizarPreCadastroSemRetorno(dias);
    bool anotacaoPendente = false;
    anotacaoPendente = m_sm.Usuario().AnotacaoPendente(Globais().UsuarioId);
    const QStringList windows{QStringLiteral("Aplicacao"), QStringLiteral("Windows")};
    // A pending note opens the screen even when the user's setting does not ask for it. Triggering
    // the action takes the same path as a click, through executar.
    if (anotacaoPendente || usuarioJson(windows + QStringList{QStringLiteral("Agenda")}, QStringLiteral("Exibir")) == u"Sim")
        acao(QStringLiteral("alCentralRelacionamento"))->trigger();
    if (usuarioJson(windows + QStringList{QStringLiteral("Atualizacao")}, QStringLiteral("Exibir")) == u"Sim")
        acao(QStringLiteral("alAtualizacao"))->trigger();
    // The late charges at start-up, when the user asks for them and overdue instalments exist.
    QAction *encargos = acao(QStringLiteral("alAtualizarRecebimento"));
    // The tests run from left to right, so overdue instalments are looked for only when the user
    // has the action and wants the calculation. An operation that gives no answer counts as
    // nothing overdue.
    if (encargos && encargos->isVisible() && encargos->isEnabled()
        && usuarioJson(windows + QStringList{QStringLiteral("MultaJuros")}, QStringLiteral("CalcularAoAbrir")) == u"Sim"
        && FormulariosAbertos::Executar(QStringLiteral("TfrmAtualizarRecebimento.VerificaVencidos"), {}).value_or(false).toBool())
        encargos->trigger();
    m_sm.Imovel().ExcluirReservaExpiradas();
    if (ajuste(QStringLiteral("IMOVELDATATERMINOINATIVAR")).toString() == QLatin1String("Sim"))
        m_sm.Imovel().VencidosInativar();
    m_avisos->NotificacoesIniciar();
}

// Lets a user whose settings block external access go on only at a computer whose identifier is
// the one the login form reports. Without that setting it returns at once.
void TfrmPrincipal::AcessoExternoVerificar()
{
    if (usuarioJson({QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("AcessoExterno")},
                    QStringLiteral("Bloquear"))
        != QLatin1String("Sim"))
        return;
    const QString computador = QString::number(ComputadorIdentificador());
    Globais().TelaAutorizacao = QStringLiteral("AcessoExterno");
    struct Limpar {
        ~Limpar() { Globais().TelaAutorizacao.clear(); }
    } limpar;
    TfrmLogin autorizacao(m_sm, m_modulos, this);
    // The dialog appears only when the identifiers differ, and its result is not looked at: the
    // second comparison below decides, so the stored identifier must have become this computer's
    // by then.
    if (autorizacao.IniComputadorId() != computador) {
        MensagemInformacao(QStringLiteral("Atenção, você não possui permissão para executar o Tavrel neste computador. Solicite ao "
                                          "administrador que insira o usuário e senha dele, para permitir o uso do Tavrel neste "
                                          "computador."));
        autorizacao.exec();
    }
    if (autorizacao.IniComputadorId() != computador) {
        MensagemInformacao(QStringLiteral("Computador não validado, o Tavrel será fechado."));
        // Asking for the end does not by itself leave this method's callers, so the exception
        // follows to skip the remaining start-up tasks.
        m_ambiente.encerrar(1);
        throw SilentAbort();
    }
}

// Takes the picture from the user's row and repaints the area. An empty field, or bytes that are
// not a JPEG, gives a null image, and the area then draws the name in its place.
void TfrmPrincipal::papelParedeCarregar()
{
    const QByteArray jpeg = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("PAPELPAREDE")).toByteArray();
    auto *area = static_cast<AreaPapelParede *>(m_area);
    area->imagem = jpeg.isEmpty() ? QImage() : QImage::fromData(jpeg, "JPEG");
    m_area->viewport()->update();
}

// Editing goes through UsuarioEditar, whose refusal already throws inside ImagemJpegAbrir, so a
// false result here means that no file was chosen. The record comes back posted; applyUpdates
// sends it before the area is loaded again.
void TfrmPrincipal::papelParedeAlterar()
{
    ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    if (!ImagemJpegAbrir(usuario, QStringLiteral("PAPELPAREDE"), nullptr, [this] { return LoginPassos::UsuarioEditar(m_modulos); }))
        throw SilentAbort();
    usuario.applyUpdates(0);
    papelParedeCarregar();
}

void TfrmPrincipal::papelParedeRemover()
{
    ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    if (!LoginPassos::UsuarioEditar(m_modulos))
        throw SilentAbort();
    // An invalid value stores null, which papelParedeCarregar turns into no picture.
    usuario.setValue(QStringLiteral("PAPELPAREDE"), QVariant());
    usuario.post();
    usuario.applyUpdates(0);
    papelParedeCarregar();
}

void TfrmPrincipal::papelParedeSalvar()
{
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar papel de parede"),
                                                         QStringLiteral("Papel de Parede.jpg"), QStringLiteral("Imagens (*.jpg)"));
    if (arquivo.isEmpty())
        throw SilentAbort();
    // Writes the picture in memory, encoded again. The format is given explicitly, so the file is
    // a JPEG whatever extension the user types.
    if (!static_cast<AreaPapelParede *>(m_area)->imagem.save(arquivo, "JPEG", 90))
        throw AppError(QStringLiteral("Não foi possível gravar a imagem em %1.").arg(arquivo));
}

// Closes the open windows and marks the user offline. Any failure ends the program and throws, so
// closeEvent does not go on to its later steps.
void TfrmPrincipal::UsuarioDesconectar()
{
    m_timerNumCaps->stop();
    try {
        // Works on a copy of the list, as closing windows can change the area's own, and goes from
        // its last window to its first.
        const QList<QMdiSubWindow *> janelas = m_area->subWindowList();
        for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
            (*it)->close();
        // With a duplicated login the same user is also in elsewhere, so the shared status is left
        // alone. Otherwise MySQL marks the cloud, where the row is found by this login's id;
        // locally the user's id is used.
        if (!Globais().LoginDuplicado) {
            const bool nuvem = m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
            m_sm.Usuario().LoginStatusAtualizar(QStringLiteral("OFFLINE"), nuvem ? Globais().UsuarioLogadoId : Globais().UsuarioId);
        }
    } catch (...) {
        m_ambiente.encerrar(1);
        throw SilentAbort();
    }
}

void TfrmPrincipal::SessaoEncerrada()
{
    // The message box keeps handling events while it is open, so the window is disabled first to
    // stop further work behind it.
    setEnabled(false);
    MensagemInformacao(QStringLiteral("Atenção: Você foi desconectado ou acessou o Tavrel de outro computador. Por este motivo, "
                                      "a sua conexão será encerrada."));
    m_ambiente.encerrar(1);
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    // Refused from the start: only the last step below accepts the close, so a "no", an error or
    // an early return keeps the window open.
    event->ignore();
    if (!m_tfXPMenuBar->isEnabled())
        return; // a modal task holds the window
    // A restart skips the question and the logout steps below and leaves the close refused; the
    // environment's function takes over from here.
    if (ReinicioSolicitado) {
        m_ambiente.reiniciar();
        return;
    }
    ActionGuard::run([&] {
        if (MensagemSimNao(QStringLiteral("Deseja sair do Tavrel?"), PromptIcon::Information, PromptButton::No) != PromptButton::Yes)
            throw SilentAbort();
        m_avisos->PollersEncerrar(); // no beat of the user's presence meets the logout's
        m_avisos->notificacoes().hide();
        UsuarioDesconectar();
        if (m_ambiente.pararServidorLocal)
            m_ambiente.pararServidorLocal(); // local mode only: the cloud has none
        event->accept();
    });
}

bool TfrmPrincipal::UsuarioAdmOuAdmFuncao() const
{
    return m_permissoes->UsuarioAdmOuAdmFuncao();
}

bool TfrmPrincipal::UsuarioCorretor() const
{
    return m_permissoes->UsuarioCorretor();
}

bool TfrmPrincipal::CorretorFreeLancer() const
{
    return m_permissoes->CorretorFreeLancer();
}

TProprietarioAcesso TfrmPrincipal::ProprietarioAcesso(bool DataSetReabrir, const QString &WhereAdicional)
{
    return m_permissoes->ProprietarioAcesso(DataSetReabrir, WhereAdicional);
}

// Asks for authorization to change the current record; with no record there is nothing to
// authorize and the answer is no. The user's row is remembered before the login form runs, then
// found again and its rights reloaded, whether the form is accepted, cancelled or throws.
bool TfrmPrincipal::PermissaoAlteracao(ClientDataSet &DataSet, const QString &AnotacaoTelaAutorizacao)
{
    if (!DataSet.isActive() || DataSet.isEmpty())
        return false;
    ClientDataSet &usuario = m_permissoes->usuario();
    const QVariant id = usuario.value(QStringLiteral("ID"));
    struct Restaurar {
        PermissoesUsuario &permissoes;
        ClientDataSet &usuario;
        QVariant id;
        ~Restaurar()
        {
            Globais().TelaAutorizacao.clear();
            // An exception leaving a destructor would end the program, so a failure to restore is
            // only logged.
            try {
                usuario.locate(QStringLiteral("ID"), {id});
                permissoes.DireitosRecarregar();
            } catch (const std::exception &e) {
                qWarning().noquote() << e.what(); // the dialog's own error is the one the user sees
            }
        }
    } restaurar{*m_permissoes, usuario, id};
    // Set after the guard exists, so the guard is sure to clear it.
    Globais().TelaAutorizacao = AnotacaoTelaAutorizacao;
    TfrmLogin autorizacao(m_sm, m_modulos, this);
    return autorizacao.exec() == QDialog::Accepted;
}

// Gives MenusPermissao the means to find and remove entries without knowing the window: each
// target is a function that looks a name up, and null means there is no such entry.
void TfrmPrincipal::MenusPermissaoAplicar()
{
    AlvosMenu alvos;
    alvos.acao = [this](const QString &nome) { return acao(nome); };
    alvos.menuItem = [this](const QString &nome) { return m_mainMenu->findChild<QAction *>(nome); };
    alvos.ferramenta = [this](const QString &nome) -> QAction * {
        // This name stands for the notifications button, whose action already has its own object
        // name. Other names are compared with the bar's actions, among them the separators tb2 and
        // tb21 that barraCriar names.
        if (nome == QLatin1String("tb22"))
            return acao(QStringLiteral("alNotificacoes"));
        for (QAction *a : m_toolBar->actions())
            if (a->objectName() == nome)
                return a;
        return nullptr;
    };
    alvos.barraRemover = [this](const QString &legenda) {
        // The width is set again after each removal, so the dark band still runs across the
        // window.
        m_tfXPMenuBar->RemoveMenu(legenda);
        menuFaixaEsticar();
    };
    alvos.barraAjustar = [] {}; // the window's layout sizes the tool bar
    MenusPermissao(*m_permissoes, std::move(alvos), Globais().BancoDadosTipo).MenusPermissaoAplicar();
}
