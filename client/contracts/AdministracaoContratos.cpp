/*
 * Runs what the contract administration windows have in common: the contract list with its filters
 * and quick search, the detail panel, the instalment grid and the commands around them. A
 * Definicao supplies the data set names, texts and flags of one contract kind, and esqueletoLigar
 * takes the widgets, so it must run before the window is shown. The first show filters the list
 * and fills the panel; later activations load the list again and return to the same contract. The
 * flags painelAtivo, desativada and idLocalizar are reached through pointers and steer this:
 * whether list moves redraw the panel, whether an activation reloads, and which contract to
 * select.
 */
#include "client/contracts/AdministracaoContratos.h"

#include "client/forms/RotinasFormulario.h"
#include "client/finance/FormularioDialogo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/MelroSqlConstrutor.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>

namespace {

// Keys that only move or control: they work on a paid instalment too.
bool teclaNavegacao(int tecla, const QString &texto)
{
    // The listed keys count as navigation whatever text they carry, Space, Delete and Backspace
    // included. For the others the text decides: F5 has none and counts as navigation, while "7"
    // is printable and does not.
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

// Sets a flag for the scope's life and restores the value given.
struct FlagRestaurar {
    bool &flag;
    bool valor;
    ~FlagRestaurar() { flag = valor; }
};

} // namespace

AdministracaoContratos::AdministracaoContratos(TSM &sm, ModulosCliente &modulos, Definicao definicao, QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos), m_definicao(std::move(definicao))
{
    // Closing the window also destroys it, so each opening starts from a new object and from the
    // flag values set below.
    setAttribute(Qt::WA_DeleteOnClose);
    *m_definicao.desativada = false;
    *m_definicao.idLocalizar = 0;
    // Each of these helpers stands for another screen. The rights for opening a property or an
    // account are checked through them, as in imovelAbrir, and not through this window's own
    // utils.
    telasLigar({{&UtilsProprietario, "Proprietário"},
                {&UtilsCorretor, "Corretor"},
                {&UtilsImovel, "Imóvel"},
                {&UtilsBoleto, "Boletos bancários"},
                {&UtilsRecibo, "Recibos"},
                {&UtilsContaReceber, "Contas a Receber"},
                {&UtilsContaPagar, "Contas a Pagar"}});
    CadastroProprietario.NomeTabela = QStringLiteral("proprietarios");
    // The payout statements printed from either administration offer the owner's addresses.
    CadastroProprietario.DataSetEmail = &modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
}

// The current exception handler is a global pointer and may still point at this window's member,
// which is about to go. It is cleared only if it is ours, because another window may have put its
// own there since.
AdministracaoContratos::~AdministracaoContratos()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &AdministracaoContratos::contratos() const
{
    return m_modulos.DMA().dataSet(m_definicao.lista);
}

ClientDataSet &AdministracaoContratos::parcelas() const
{
    return m_modulos.DMA().dataSet(m_definicao.parcelas);
}

void AdministracaoContratos::telasLigar(std::initializer_list<std::pair<TUtils *, const char *>> telas)
{
    for (const auto &[utils, tela] : telas) {
        utils->Tela = QString::fromUtf8(tela);
        utils->Ligar(m_modulos.DMO(), m_sm);
    }
}

// The handler is set anew for each action: several windows share the one pointer, and an error
// must reach the window that is acting now.
bool AdministracaoContratos::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

// True only with an open list, a current row and a key in it. Commands that need a contract test
// this before they read its values.
bool AdministracaoContratos::linhaAtual() const
{
    return contratos().isActive() && !contratos().isEmpty() && !contratos().isNull(m_definicao.chave);
}

qint32 AdministracaoContratos::contratoId() const
{
    return contratos().value(m_definicao.chave).toInt();
}

// Runs the work in the server transaction and turns remote and application errors into a
// SilentAbort, so the routine around it still sees a failure.
void AdministracaoContratos::emTransacao(const std::function<void()> &trabalho)
{
    // The transaction routine stops silently on any error: what went wrong is shown first.
    ExecutarEmTransacao(m_sm, [&] {
        try {
            trabalho();
        } catch (const SilentAbort &) {
            // Already a silent stop: it passes on unchanged and without another message.
            throw;
        } catch (const RemoteError &e) {
            // Exception gets the text first; when TrataErros returns true, the text is shown here
            // as it came.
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

// Stores the widgets and connects them to the methods. Call it once: a second call would connect
// the handlers again, and one click would run its command twice. The registrations and the
// development box come last because they use the stored parts.
void AdministracaoContratos::esqueletoLigar(const Partes &partes)
{
    m_partes = partes;
    TUtils &utils = *partes.utils;
    utils.ChvPrimaria = m_definicao.chave;
    utils.FieldLog = QStringLiteral("CONTRATONUMERO");
    utils.DataSetTela = &contratos();
    TCadastro &cadastro = *partes.cadastro;
    cadastro.NomeTabela = m_definicao.tabela;
    cadastro.NomeChavePrimaria = m_definicao.chave;
    cadastro.DataSetTela = &contratos();
    // The note mark is shown by the button's font: bold when the index passed is
    // AnotacaoImageIndex1, normal for any other.
    cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_partes.anotacao->font();
        fonte.setBold(imagem == m_partes.cadastro->AnotacaoImageIndex1);
        m_partes.anotacao->setFont(fonte);
    };
    Exception.Ligar(utils, contratos());

    connect(partes.sair, &QAbstractButton::clicked, this, &QWidget::close);
    // One table ties each button of Partes to its method, and the loop below wires them. The
    // member pointers are applied to the Partes passed in.
    const std::pair<QAbstractButton *Partes::*, void (AdministracaoContratos::*)()> comandos[] = {
        {&Partes::novo, &AdministracaoContratos::btnNovoClick},
        {&Partes::alterar, &AdministracaoContratos::lblContratoClick},
        {&Partes::excluir, &AdministracaoContratos::btnExcluirClick},
        {&Partes::procurar, &AdministracaoContratos::btnProcurarClick},
        {&Partes::imprimir, &AdministracaoContratos::btnImprimirClick},
        {&Partes::imprimirContrato, &AdministracaoContratos::btnImprimirContratoClick},
        {&Partes::anotacao, &AdministracaoContratos::btnAnotacaoClick},
    };
    for (const auto &[botao, executar] : comandos)
        comandoLigar(partes.*botao, executar);
    connect(partes.pesquisaFechar, &QAbstractButton::clicked, this, [this] {
        m_partes.pesquisaNome->clear();
        m_partes.pesquisa->hide();
    });
    partes.pesquisa->hide();
    // The activated signal comes only from a choice by the user. Code that sets an index, as
    // FormShow and ContratoLocalizar do, starts no filtering through it and has to call
    // ContratosFiltrar itself.
    for (QComboBox *caixa : {partes.status, partes.empreendimento})
        connect(caixa, &QComboBox::activated, this, [this] { acao([this] { cbxStatusContratoClick(); }); });

    partes.divisor->setSizes(partes.divisao);
    DataGrid &lista = *partes.lista;
    lista.setDataSet(&contratos());
    lista.horizontalHeader()->setStretchLastSection(true);
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista.installEventFilter(this);
    connect(&lista, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(contratos(), campo); }); });
    connect(&lista, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { imovelAbrir(); }); });
    m_menuContratos = new QMenu(this);
    QAction *retornar = m_menuContratos->addAction(QStringLiteral("&Retornar status do contrato para Ativo"));
    ActionGuard::connect(retornar, [this] { ContratoRetornarParaAtivo(); });
    lista.setContextMenuPolicy(Qt::CustomContextMenu);
    // What the menu offers is decided at each opening. It appears only on a contract row and with
    // at least one visible entry, as an empty menu would pop up otherwise.
    connect(&lista, &QWidget::customContextMenuRequested, this, [this, retornar, &lista](const QPoint &ponto) {
        retornar->setVisible(RetornarStatusVisivel());
        const QList<QAction *> itens = m_menuContratos->actions();
        if (linhaAtual() && std::any_of(itens.cbegin(), itens.cend(), [](const QAction *item) { return item->isVisible(); }))
            m_menuContratos->popup(lista.viewport()->mapToGlobal(ponto));
    });
    partes.pesquisaNome->installEventFilter(this);

    DataGrid &despesas = *partes.parcelas;
    despesas.setDataSet(&parcelas());
    // These columns stay closed to typing even on an unpaid instalment. For the others
    // gridDespesasTecla decides key by key whether the editor may open.
    for (const char *campo : {"PARCELA", "VALORPARCELA", "OK"})
        despesas.setSomenteLeitura(QString::fromLatin1(campo), true);
    despesas.installEventFilter(this);
    connect(&despesas, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { gridDespesasDblClick(); }); });
    connect(&despesas, &QAbstractItemView::clicked, this, [this] { acao([this] { CalculaConta(); }); });
    connect(&despesas, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(parcelas(), campo); }); });
    m_menuParcelas = new QMenu(this);
    despesas.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&despesas, &QWidget::customContextMenuRequested, this, [this, &despesas](const QPoint &ponto) {
        // The entries are asked for again at each opening, so they fit the instalment that is
        // current then. Each action keeps its own copy of the text, which tells
        // PopupMenuParcelasExecutar what to do.
        m_menuParcelas->clear();
        for (const QString &item : PopupMenuParcelasItens())
            ActionGuard::connect(m_menuParcelas->addAction(item), [this, item] { PopupMenuParcelasExecutar(item); });
        m_menuParcelas->popup(despesas.viewport()->mapToGlobal(ponto));
    });

    rotulosLigar({partes.contrato, partes.contratoReajuste});
    operacoesRegistrar();
    empreendimentosCarregar();
}

void AdministracaoContratos::btnImprimirClick()
{
    m_partes.utils->VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", m_partes.utils->Tela);
}

void AdministracaoContratos::btnImprimirContratoClick()
{
    m_partes.utils->VerificaPermissao(QStringLiteral("Relatório"));
    if (!linhaAtual())
        throw SilentAbort();
    m_partes.cadastroPessoas->BuscarEmailDe(m_modulos.DMA().dataSet(m_definicao.pessoas), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    FormularioDialogo::Abrir(QStringLiteral("TfrmImprimirContrato"), {{"Titulo", m_definicao.impressaoTitulo},
                                                                      {"ImprimirContratoTela", m_definicao.impressaoTela},
                                                                      {"ContratoId", contratos().value(m_definicao.chave)}});
}

void AdministracaoContratos::btnAnotacaoClick()
{
    m_partes.utils->VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    TfrmAnotacao anotacoes(m_sm, m_modulos, *m_partes.cadastro, *m_partes.utils, this);
    // The dialog is modal. The note mark is worked out again after it closes, since notes may have
    // been added or removed in it.
    anotacoes.exec();
    m_partes.cadastro->ExisteAnotacao();
}

// Labels have no clicked signal: the hand cursor marks them as clickable, and eventFilter handles
// the mouse release.
void AdministracaoContratos::rotulosLigar(std::initializer_list<QLabel *> rotulos)
{
    for (QLabel *rotulo : rotulos) {
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
    }
}

// The name is the class, a dot and the operation, the same form in which imovelAbrir calls
// "TfrmImovel.AbrirImovel". The function is moved into the registered handler and runs through
// acao when called.
void AdministracaoContratos::operacaoRegistrar(const QString &nome, std::function<void()> executar)
{
    FormulariosAbertos::Registrar(this, m_definicao.classe + QLatin1Char('.') + nome,
                                  [this, executar = std::move(executar)] { acao(executar); });
}

void AdministracaoContratos::operacoesRegistrar()
{
    // The data module's move of the list refreshes the panel only while it is shown and not being changed.
    FormulariosAbertos::Registrar(this, m_definicao.classe + QStringLiteral(".ExibirDadosPainel"), [this] {
        if (*m_definicao.painelAtivo)
            acao([this] { ExibirDadosPainel(); });
    });
    operacaoRegistrar(QStringLiteral("cbxStatusContratoClick"), [this] { cbxStatusContratoClick(); });
    // The arguments are the status index and the contract id. QList::value gives an empty variant
    // for a missing one, which reads as 0.
    FormulariosAbertos::Registrar(this, m_definicao.classe + QStringLiteral(".ContratoLocalizar"), [this](const QVariantList &a) {
        acao([this, a] { ContratoLocalizar(a.value(0).toInt(), a.value(1).toInt()); });
        return QVariant();
    });
    // The wizard saved a contract (a new one too): the list shows it selected.
    FormulariosAbertos::Registrar(this, m_definicao.classe + QLatin1Char('.') + m_definicao.idOperacao, [this](const QVariantList &a) {
        // Both flags are needed: without desativada FormActivate would return at once, and without
        // an id it would go back to the contract selected before.
        acao([this, id = a.value(0).toInt()] {
            *m_definicao.idLocalizar = id;
            *m_definicao.desativada = true;
            FormActivate();
        });
        return QVariant();
    });
}

// Fills the box from the server. Each development's entry carries its ID as item data; the first
// entry has none and means no restriction.
void AdministracaoContratos::empreendimentosCarregar()
{
    QComboBox &caixa = *m_partes.empreendimento;
    m_empreendimentos.loadPacket(m_sm.Imovel().Empreendimentos());
    caixa.clear();
    // "(Todos)" even with no development registered: the box never shows an empty entry.
    caixa.addItem(QStringLiteral("(Todos)"));
    for (m_empreendimentos.first(); !m_empreendimentos.eof(); m_empreendimentos.next())
        caixa.addItem(m_empreendimentos.value(QStringLiteral("NOME")).toString(), m_empreendimentos.value(QStringLiteral("ID")));
    caixa.setCurrentIndex(0);
}

std::optional<qint32> AdministracaoContratos::empreendimentoEscolhido() const
{
    const int indice = m_partes.empreendimento->currentIndex();
    return indice > 0 ? std::optional<qint32>(m_partes.empreendimento->itemData(indice).toInt()) : std::nullopt;
}

// Loads the list with the constructor's SQL in the dialect of the server's database. The set is
// closed first, so the new statement and parameters take effect when it opens.
void AdministracaoContratos::listaAbrir(TMelroSqlConstrutor &construtor, const QVariantMap &parametros)
{
    ClientDataSet &lista = contratos();
    lista.close();
    if (m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(-1);
    else
        construtor.SQLAtribuir_Firebird(-1);
    // The parameters of the filter before are removed, because the new statement may not have
    // them.
    lista.params().clear();
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        lista.setParam(p.key(), p.value());
    lista.open();
    contadorExibir();
}

// Called after each opening of the list; a closed list shows 0.
void AdministracaoContratos::contadorExibir()
{
    m_partes.contador->setText(QStringLiteral("%1 Contratos").arg(contratos().isActive() ? contratos().recordCount() : 0));
}

void AdministracaoContratos::contratoPosicionar(qint32 id)
{
    contratos().locate(m_definicao.chave, {id});
}

// Setting the index does not start the filter, so it is called here. The order matters: the
// contract can be found only in the filtered list, and the panel shows the row that is current.
void AdministracaoContratos::ContratoLocalizar(int status, qint32 id)
{
    m_partes.status->setCurrentIndex(status);
    ContratosFiltrar();
    contratoPosicionar(id);
    ExibirDadosPainel();
}

void AdministracaoContratos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, but FormShow belongs to the first
    // one. The mark is set before the call, so a show event during FormShow does not start it a
    // second time.
    if (m_mostrado)
        return;
    m_mostrado = true;
    acao([this] { FormShow(); });
}

void AdministracaoContratos::FormShow()
{
    // Inside another window the icon is taken from that one; as a window of its own it keeps its
    // icon.
    if (QWidget *principal = window(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // The names the panel looks up may have changed since the session read them.
    for (const QString &lookup : m_definicao.lookups) {
        ClientDataSet &ds = m_modulos.DMO().dataSet(lookup);
        ds.close();
        ds.open();
    }
    // The index is set while the box sends no signal for it, so the filter call below does the
    // first load.
    m_partes.status->setCurrentIndex(1); // the active contracts
    ContratosFiltrar();
    // The flag below goes up last: while the list was being filtered, its moves were not to redraw
    // the panel through the registered ExibirDadosPainel.
    ExibirDadosPainel();
    *m_definicao.painelAtivo = true;
}

// Activations before the first show are ignored, because the list is not loaded yet. Losing the
// activation sets the flag that lets FormActivate reload, since the data may have been changed in
// another window meanwhile.
bool AdministracaoContratos::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_mostrado)
        acao([this] { FormActivate(); });
    else if (event->type() == QEvent::WindowDeactivate)
        *m_definicao.desativada = true;
    return QWidget::event(event);
}

// The panel flag drops first, so that closing the data sets does not call for a redraw of a window
// that is going away. The dependent sets are closed before the contract list.
void AdministracaoContratos::closeEvent(QCloseEvent *event)
{
    *m_definicao.painelAtivo = false;
    *m_definicao.desativada = false;
    for (const QString &nome : m_definicao.fechados)
        m_modulos.DMA().dataSet(nome).close();
    contratos().close();
    QWidget::closeEvent(event);
}

// Loads the list again and returns to a contract. Nothing happens while a row is being inserted or
// edited, since a reload would lose what was typed.
void AdministracaoContratos::FormActivate()
{
    if (!*m_definicao.desativada || !contratos().isActive() || contratos().state() != ClientDataSet::State::Browse)
        return;
    // Keeps the moves of the reload from redrawing the panel over and over. The flag goes back to
    // true on each way out, a throw included.
    const FlagRestaurar painel{*m_definicao.painelAtivo, true};
    *m_definicao.painelAtivo = false;
    qint32 &idLocalizar = *m_definicao.idLocalizar;
    // An id left by another part of the program means a fresh filter, followed by a move to that
    // contract. Without one, the same query runs again and the contract selected now is
    // remembered.
    if (idLocalizar != 0) {
        ContratosFiltrar();
    } else {
        idLocalizar = contratoId();
        contratos().close();
        contratos().open();
        contadorExibir();
    }
    // The exchange hands over the id and leaves 0 behind, so the next activation does not jump
    // back to this contract and painelConcluir's test for 0 holds again.
    contratoPosicionar(std::exchange(idLocalizar, 0));
    m_partes.lista->setFocus();
    ExibirDadosPainel();
}

// Opens one of the dependent sets with the given parameters. It is closed first because a set that
// is already open would keep its old rows. Unlike listaAbrir, it leaves parameters not named here
// as they were.
void AdministracaoContratos::dataSetAbrir(const QString &nome, const QVariantMap &parametros)
{
    ClientDataSet &ds = m_modulos.DMA().dataSet(nome);
    ds.close();
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        ds.setParam(p.key(), p.value());
    ds.open();
}

// Moves the set to its first row, so a caller loses the position it had. A closed or empty set
// gives an empty string and is not moved.
QString AdministracaoContratos::primeiroValor(ClientDataSet &dataSet, const QString &campo)
{
    if (!dataSet.isActive() || dataSet.isEmpty())
        return QString();
    dataSet.first();
    return dataSet.value(campo).toString();
}

// Last step of filling the panel: note mark, log, bound fields and the contract number on both
// labels. The current contract and m_binder must be in place before it.
void AdministracaoContratos::painelConcluir(QWidget *pagina)
{
    m_partes.cadastro->ExisteAnotacao();
    // While a contract is still waiting to be selected, the row shown is only passed through and
    // is not logged as consulted.
    if (*m_definicao.idLocalizar == 0)
        m_partes.utils->LogUsuario(QStringLiteral("Consulta"));
    // Must come before the cursors are set: a QLineEdit that receives new text puts its cursor at
    // the end, and a long text would show its tail.
    m_binder->recarregar();
    // Long texts show their beginning.
    for (QLineEdit *texto : pagina->findChildren<QLineEdit *>())
        texto->setCursorPosition(0);
    m_partes.contrato->setText(contratos().value(QStringLiteral("CONTRATONUMERO")).toString());
    m_partes.contratoReajuste->setText(m_partes.contrato->text());
}

void AdministracaoContratos::imovelAbrir()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Consulta"));
    if (linhaAtual())
        Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"),
                                   {contratos().value(QStringLiteral("IMOVEL_ID"))});
}

// Returns whether the grid may have the key, and sets the edit triggers before the grid sees it.
// On an unpaid instalment "5" opens the editor. On a paid one an arrow key passes with editing
// off, while "5" brings the message and goes no further.
bool AdministracaoContratos::gridDespesasTecla(int tecla, const QString &texto)
{
    const ClientDataSet &p = parcelas();
    const bool paga = p.isActive() && !p.isEmpty() && p.value(QStringLiteral("OK")).toString() == Sim;
    if (!paga || teclaNavegacao(tecla, texto)) {
        m_partes.parcelas->setEditTriggers(paga ? QAbstractItemView::NoEditTriggers
                                                : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
        return true;
    }
    m_partes.parcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MensagemInformacao(QStringLiteral("Não é possível inserir uma despesa nesta parcela, porque ela já foi paga!"));
    return false;
}

// Opens the receivable behind the current instalment, given by the customer's key column with its
// value, the instalment's id and the account's id. The consultation is logged under the Contas a
// Receber screen, and only after the opening call has returned.
void AdministracaoContratos::gridDespesasDblClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    const ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty())
        throw SilentAbort();
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                               {QStringLiteral("INQUILINOCOMPRADOR_ID"), p.value(QStringLiteral("INQUILINOCOMPRADOR_ID")),
                                p.value(QStringLiteral("CONTARECEBER_PARCELA_ID")), p.value(QStringLiteral("CONTARECEBER_ID"))});
    UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
}

// Serves the clickable labels, both grids and the search box. True means that the key is used up
// here; false or the base call lets the widget go on with the event.
bool AdministracaoContratos::eventFilter(QObject *objeto, QEvent *evento)
{
    const Partes &u = m_partes;
    // A release on a label runs its command: the two contract labels share one, the rest go to
    // rotuloClicado. Returning false leaves the label its own handling of the release.
    if (evento->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(objeto)) {
        acao([this, objeto, &u] {
            if (objeto == u.contrato || objeto == u.contratoReajuste)
                lblContratoClick();
            else
                rotuloClicado(objeto);
        });
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (CtrlDeleteTecla(*evento))
        return true; // rows are never deleted from a grid
    // The result is inverted: the method says whether the key may pass, the filter whether it is
    // stopped.
    if (objeto == u.parcelas)
        return !gridDespesasTecla(tecla->key(), tecla->text());
    if (objeto == u.lista || objeto == u.pesquisaNome) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // With the search box open, Enter only ends the search and goes back to the list on
            // the row found; a further Enter there runs listaEnter.
            if (u.pesquisa->isVisible()) {
                u.pesquisaNome->clear();
                u.pesquisa->hide();
                u.lista->setFocus();
            } else {
                acao([this] { listaEnter(); });
            }
            return true;
        }
        // Text typed in the list or in the box feeds one search on NOMERAZAO, so a search can
        // start straight from the list. Backspace is named as well, in case it comes without text.
        if (contratos().isActive() && (!tecla->text().isEmpty() || tecla->key() == Qt::Key_Backspace)) {
            GradePesquisaIncremental(tecla->key(), tecla->text(), QStringLiteral("NOMERAZAO"), *u.lista, contratos(), *u.pesquisaNome,
                                     *u.pesquisa);
            // A key from the search box stops here. From the list, a key whose text is only white
            // space, such as Tab, still goes on to the grid.
            return objeto == u.pesquisaNome || !tecla->text().trimmed().isEmpty();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
