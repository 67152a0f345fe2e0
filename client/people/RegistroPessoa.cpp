/*
 * Runs a person register's window over one shared client data set, m_dados: clicks become guarded
 * actions that move, edit or save the current row. A derived form calls ligar() once its widgets
 * exist; the first showEvent then opens the data, strips controls without a field, builds the
 * binder and starts a new person. Saving, deleting and moving go through Cadastro, while the
 * virtual hooks let a form add its own steps around them. The name box is refreshed by hand, so
 * code that changes the current row calls nomeMostrar() and then the display hook.
 */
#include "client/people/RegistroPessoa.h"

#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PessoaEndereco.h"
#include "client/forms/DBEditNumero.h"
#include "common/RegistroNovoPadroes.h"
#include "client/forms/EnterTabulacao.h"
#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/people/CadastroRetorno.h"
#include "client/people/GradesColunas.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/PessoaEndereco.h"
#include "client/people/PessoaNormalizacao.h"
#include "client/people/TipoCadastro.h"
#include "client/reports/Relatorio.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/Acentos.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString ID = QStringLiteral("ID");
const QString NOMERAZAO = QStringLiteral("NOMERAZAO");
// The contract printer, another area's, opens by class name.
const QString ImprimirContrato = QStringLiteral("TfrmImprimirContrato");

// The main window's authorisation prompt; false without a main window.
bool autorizarNaPrincipal(ClientDataSet &dataSet, const QString &finalidade)
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<TfrmPrincipal *>(janela))
            return principal->PermissaoAlteracao(dataSet, finalidade);
    return false;
}

} // namespace

// definicao is kept as a reference and read long after construction, so it must outlive the
// window. m_dados refers to a data set of the module, not to one this form owns, which is why
// closeEvent closes it explicitly.
RegistroPessoa::RegistroPessoa(TSM &sm, ModulosCliente &modulos, const PessoaDefinicao &definicao, QWidget *parent)
    : QWidget(parent), Cadastro(Utils), Autorizar(autorizarNaPrincipal), m_sm(sm), m_modulos(modulos), m_def(definicao),
      m_dados(modulos.DMC().dataSet(definicao.dataSet)),
      m_permissoes(modulos, [] { return Globais().BancoDadosTipo; })
{
    // An accepted close deletes the window, so deferred work must use it as its context object, as
    // eventFilter's timers do.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(definicao.classe.mid(1)); // frmProprietario ...
    ModuloDados &dmo = modulos.DMO();
    Utils.Tela = definicao.tela;
    Utils.FieldLog = QStringLiteral("CODIGO");
    Utils.DataSetTela = &m_dados;
    Utils.Ligar(dmo, sm);

    Exception.ForeignKeyNome = definicao.referenciasNome;
    Exception.ForeignKeyTela = definicao.referenciasTela;
    Exception.Ligar(Utils, m_dados);

    Cadastro.NomeField = NOMERAZAO;
    Cadastro.NomeTabela = definicao.tabela;
    Cadastro.DataSetTela = &m_dados;
    Cadastro.ConsultaPermissao = true;
    Cadastro.CadastroComCodigo = true;
    Cadastro.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    if (!definicao.lookup.isEmpty())
        Cadastro.DataSetLookup = {&dmo.dataSet(definicao.lookup)};
    Cadastro.Cep = TCep::DoIni();

    // Operations are registered under the class name, for example
    // "TfrmProprietario.CadastroExibir". A missing argument reads as id 0, and the empty QVariant
    // returned tells the caller nothing about whether the action ended early.
    const QString operacao = definicao.classe + QLatin1Char('.');
    FormulariosAbertos::Registrar(this, operacao + QStringLiteral("CadastroExibir"), [this](const QVariantList &a) {
        acao([this, id = a.value(0).toInt()] { CadastroExibir(id); });
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, ::PesquisaPadraoEscolhido::Operacao(definicao.classe), [this](const QVariantList &a) {
        acao([this, id = ::PesquisaPadraoEscolhido::De(a).Id] { PesquisaPadraoEscolhido(id); });
        return QVariant();
    });
}

RegistroPessoa::~RegistroPessoa()
{
    // The current translator is a global pointer into this object. It is cleared only while it
    // still points here, since another form may have put its own in place since.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

bool RegistroPessoa::acao(const std::function<void()> &trabalho)
{
    // Set on each action because forms share one current translator and the last to act holds it.
    // The data set is reset too, as aplicarAlteracoes points the translator at other data sets for
    // a while.
    TException::ExceptionAtualDefinir(&Exception);
    Exception.DataSetTela = &m_dados;
    return ActionGuard::run(trabalho);
}

void RegistroPessoa::ligar()
{
    // The head and the general data are required and their absence stops the form here. The
    // address part and the tab pages may be null, so code that uses m_endereco tests it first.
    m_cabecalho = findChild<PessoaCabecalho *>();
    m_dadosGerais = findChild<PessoaDadosGerais *>();
    m_endereco = findChild<PessoaEndereco *>();
    m_paginas = findChild<QTabWidget *>(QStringLiteral("paginas"));
    if (!m_cabecalho || !m_dadosGerais)
        throw AppError(QStringLiteral("O formulário %1 não tem o cabeçalho e os dados gerais de uma pessoa.").arg(m_def.classe));
    Ui::PessoaCabecalho &c = m_cabecalho->ui();
    Cadastro.Nome = c.txtNome;
    // The callback is kept by the controller, so it holds a QPointer: once the button is destroyed
    // the pointer reads null and the call does nothing.
    Cadastro.BotaoAnotacao = [botao = QPointer<QPushButton>(c.btnAnotacao)](int imagem) {
        // The notes button stands out when the person has notes.
        if (botao)
            botao->setStyleSheet(imagem == 7 ? QStringLiteral("font-weight: bold; color: #a00000;") : QString());
    };
    // The document edits are picked by their type at this moment. The list holds pointers, so a
    // later switch between CPF and CNPJ in pessoaTipoAplicar reaches the same edit, and
    // camposAusentesOcultar takes out those without a field.
    for (TDBEditNum *documento : findChildren<TDBEditNum *>())
        if (documento->EditType == TEditTypes::etCPF || documento->EditType == TEditTypes::etCGC)
            Cadastro.CPFCNPJ.append(documento);

    const auto botao = [this](QAbstractButton *b, void (RegistroPessoa::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(c.btnNovo, &RegistroPessoa::Novo);
    botao(c.btnGravar, &RegistroPessoa::Gravar);
    botao(c.btnExcluir, &RegistroPessoa::Excluir);
    botao(c.btnAnterior, &RegistroPessoa::Anterior);
    botao(c.btnProximo, &RegistroPessoa::Proximo);
    botao(c.btnAnotacao, &RegistroPessoa::Anotacoes);
    botao(c.btnPesquisar, &RegistroPessoa::Pesquisar);
    botao(c.btnImprimir, &RegistroPessoa::Imprimir);
    botao(c.btnContratos, &RegistroPessoa::ContratosImprimir);
    // Connected without acao because closeEvent guards its own work and decides there whether the
    // window may go.
    connect(c.btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    c.btnContratos->setVisible(!m_def.contratoTitulo.isEmpty());

    // The name's first letter becomes a capital as it is typed, the caret staying where it was.
    connect(c.txtNome, &QLineEdit::textEdited, this, [nome = c.txtNome](const QString &texto) {
        // With "maria" typed and the caret after the "m", setText gives "Maria" and sends the
        // caret to the end, so position 1 is put back. setText does not emit textEdited, so this
        // slot does not call itself.
        const QString maiuscula = PrimeiraMaiuscula(texto);
        if (maiuscula != texto) {
            const int cursor = nome->cursorPosition();
            nome->setText(maiuscula);
            nome->setCursorPosition(cursor);
        }
    });
    c.ckbPessoaJuridica->setVisible(m_def.pessoaTipo);
    connect(c.ckbPessoaJuridica, &QCheckBox::toggled, this, [this] { pessoaTipoAplicar(); });
    c.ckbPessoaJuridica->installEventFilter(this);
    c.lblCodigo->hide();
    c.edtCodigo->hide();

    Ui::PessoaDadosGerais &g = m_dadosGerais->ui();
    g.edtCPFCNPJ->installEventFilter(this);
    g.lblEmails->installEventFilter(this);
    g.lblEmails->setCursor(Qt::PointingHandCursor);
    if (m_endereco) {
        Ui::PessoaEndereco &e = m_endereco->ui();
        e.edtCep->installEventFilter(this);
        e.lblCep->installEventFilter(this);
        e.lblCep->setCursor(Qt::PointingHandCursor);
        // activated comes from the user's choice, not from a program change of the index, so
        // showing another person's city does not write to the row.
        connect(e.cbxCidade, &QComboBox::activated, this, [this](int indice) { acao([this, indice] { cidadeEscolhida(indice); }); });
    }
    GradesColunasAjustar(*this);
    new EnterTabulacao(this);
}

void RegistroPessoa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    // Set before the work starts: a show event arriving while primeiroShow is still running, or a
    // later hide and show, must not open the data and insert a new person again.
    m_mostrado = true;
    acao([this] { primeiroShow(); });
}

void RegistroPessoa::primeiroShow()
{
    if (QWidget *principal = QApplication::activeWindow(); principal && principal != window())
        setWindowIcon(principal->windowIcon());
    if (auto *janela = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(janela, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
            // Acts on the change from inactive to active alone. Maximising a window that is
            // already active also changes its state, but must not read the data again.
            if (!(antes & Qt::WindowActive) && (agora & Qt::WindowActive))
                acao([this] { Ativar(); });
        });
    ClientDataSet &municipios = m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
    if (!municipios.isActive())
        municipios.open();
    // The order from here matters. The list needs the municipalities open, camposAusentesOcultar
    // needs the register's fields to be known, and the binder is built after controls without a
    // field have lost their "campo". Novo comes last because its focoLimpar and pending check use
    // the binder.
    municipiosPreencher();
    abrirDados();
    camposAusentesOcultar();
    codigoDigitavelAplicar();
    prepararControles();
    m_binder = new DataBinder(this, m_dados, outrosDataSets());
    pessoaTipoAplicar();
    Novo();
}

void RegistroPessoa::abrirDados()
{
    // A data set that is already open is left as it is; reabrir is the method that forces a new
    // read.
    if (!m_dados.isActive())
        m_dados.open();
}

void RegistroPessoa::reabrir()
{
    // Closing loses the current position, so a caller that wants the same person must note the id
    // first and locate it again, as Ativar does.
    m_dados.close();
    m_dados.open();
}

// Controls of fields the register's table does not keep are hidden, with their labels, and a group
// left with no field goes too.
void RegistroPessoa::camposAusentesOcultar()
{
    const QList<QWidget *> controles = findChildren<QWidget *>();
    for (QWidget *controle : controles) {
        const QString campo = controle->property("campo").toString();
        // Left alone are controls with no field, controls bound to another data set through
        // "dataset", and controls whose field exists here.
        if (campo.isEmpty() || !controle->property("dataset").toString().isEmpty() || m_dados.fieldIndex(campo) >= 0)
            continue;
        // Clearing "campo" makes the control count as unbound, which the group test below relies
        // on.
        controle->setProperty("campo", QVariant());
        controle->hide();
        // For a control that is not a document edit the cast gives null, which ligar does not put
        // in the list, so nothing is removed.
        Cadastro.CPFCNPJ.removeAll(qobject_cast<TDBEditNum *>(controle));
    }
    // isHidden is true for a widget hidden on purpose, whereas isVisible would also be false for
    // fields on a page not yet shown. A label without a buddy is not reached and stays.
    for (QLabel *rotulo : findChildren<QLabel *>())
        if (rotulo->buddy() && rotulo->buddy()->isHidden())
            rotulo->hide();
    for (QGroupBox *grupo : findChildren<QGroupBox *>()) {
        bool algum = false;
        for (QWidget *w : grupo->findChildren<QWidget *>())
            algum = algum || !w->property("campo").toString().isEmpty();
        // A group with a button stays even without fields, and so does one with no child widgets
        // at all. A control of another data set still has its "campo", so it keeps its group too.
        if (!algum && !grupo->findChildren<QWidget *>().isEmpty() && grupo->findChild<QAbstractButton *>() == nullptr)
            grupo->hide();
    }
}

// Where the settings allow it (the register's own switch), the code is typed and checked at save.
void RegistroPessoa::codigoDigitavelAplicar()
{
    // Without a setting named in the definition, the code label and box stay hidden, as ligar left
    // them.
    if (m_def.codigoAlterar.isEmpty())
        return;
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    const bool codigo = configuracoes.value(m_def.codigoAlterar).toString() == Sim;
    m_cabecalho->ui().lblCodigo->setVisible(codigo);
    m_cabecalho->ui().edtCodigo->setVisible(codigo);
    Cadastro.VerificarCodigo = codigo;
}

void RegistroPessoa::municipiosPreencher()
{
    if (!m_endereco)
        return;
    ClientDataSet &municipios = m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
    QComboBox &cidades = *m_endereco->ui().cbxCidade;
    const int nome = municipios.fieldIndex(QStringLiteral("NOME"));
    const int uf = municipios.fieldIndex(QStringLiteral("UF"));
    if (nome < 0 || uf < 0)
        return;
    // Each item shows the city name and carries the state as its data, for example "Campinas" with
    // "SP". cidadeEscolhida depends on that pairing to tell apart cities of the same name in
    // different states.
    for (int linha = 0; linha < municipios.recordCount(); ++linha)
        cidades.addItem(municipios.valueAt(linha, nome).toString(), municipios.valueAt(linha, uf));
}

// The municipality picked in the list gives the city and its state.
void RegistroPessoa::cidadeEscolhida(int indice)
{
    const QComboBox &cidades = *m_endereco->ui().cbxCidade;
    const QString uf = cidades.itemData(indice).toString();
    // An item without a state writes nothing, so CIDADE and UF change together or not at all.
    if (uf.isEmpty())
        return;
    if (m_dados.state() == ClientDataSet::State::Browse)
        m_dados.edit();
    m_dados.setValue(QStringLiteral("CIDADE"), cidades.itemText(indice));
    m_dados.setValue(QStringLiteral("UF"), uf);
}

qint32 RegistroPessoa::idAtual() const
{
    // 0 stands for no saved person: the data set is closed, or the row is new and its ID still
    // null. Callers compare against it on that basis.
    return m_dados.isActive() ? m_dados.value(ID).toInt() : 0;
}

void RegistroPessoa::nomeMostrar()
{
    // setText does not emit textEdited, so a stored name is shown as it is, without the capital
    // that typing gets.
    m_cabecalho->ui().txtNome->setText(m_dados.isActive() ? m_dados.value(NOMERAZAO).toString() : QString());
}

void RegistroPessoa::focoLimpar()
{
    // The widgets are sent before the focus goes. clearFocus then raises FocusOut, so eventFilter
    // may run PessoaJuridicaSair at once, or queue DocumentoSair or CepBuscar for the next turn of
    // the event loop.
    if (m_binder)
        m_binder->enviar();
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
}

void RegistroPessoa::aplicarAlteracoes(ClientDataSet &dataSet)
{
    dataSet.checkBrowseMode();
    Exception.DataSetTela = &dataSet;
    Exception.Carregar();
    // Points the translator back at the register on every way out, including an exception from
    // applyUpdates or the SilentAbort below. Without it, the register's next error would be
    // translated for the wrong data set.
    struct Voltar {
        RegistroPessoa &r;
        ~Voltar()
        {
            r.Exception.DataSetTela = &r.m_dados;
            r.Exception.Carregar();
        }
    } voltar{*this};
    // Called with a tolerance of 0 errors; a positive result means changes were refused, and the
    // abort keeps the caller's later steps from running as if they were saved.
    if (dataSet.applyUpdates(0) > 0)
        throw SilentAbort();
}

void RegistroPessoa::Novo()
{
    // Typed values must reach the row before the test for pending changes. If Gravar throws,
    // Incluir is not reached, so the person on screen is not replaced by a new one.
    focoLimpar();
    // Pending changes are offered for saving the register's way (its normalisation and steps).
    if (m_binder && m_dados.isActive() && Utils.VerificaPermissao(QStringLiteral("Sair")) && pendente())
        Gravar();
    else if (RegistroNovoSoPadroes(m_dados))
        m_dados.cancel(); // an untouched new person gives way; nothing of it is kept
    Cadastro.Incluir();
    Cadastro.CidadeUfPadrao(m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio")));
    depoisNovo();
    // What the register itself put in (the user, the broker's access, the photo) is no input: left
    // untouched, the new person asks nothing.
    RegistroNovoPadroesDefinir(m_dados);
}

// The person kind shows its panel, names its fields and checks its document.
void RegistroPessoa::pessoaTipoAplicar()
{
    // A register whose definition has no person kinds treats everyone as a natural person,
    // whatever the hidden box holds.
    const bool juridica = m_def.pessoaTipo && m_cabecalho->ui().ckbPessoaJuridica->isChecked();
    Ui::PessoaDadosGerais &g = m_dadosGerais->ui();
    g.pnPessoaJuridica->setVisible(juridica);
    g.pnPessoaFisica->setVisible(!juridica);
    m_cabecalho->ui().lblNome->setText(juridica ? QStringLiteral("Razão Social:") : QStringLiteral("Nome:"));
    g.lblDocumento->setText(juridica ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"));
    g.lblRG->setText(juridica ? m_def.rotuloInscricao : QStringLiteral("RG:"));
    g.lblNascimento->setText(juridica ? QStringLiteral("Abertura:") : QStringLiteral("Nascimento:"));
    g.edtCPFCNPJ->EditType = juridica ? TEditTypes::etCGC : TEditTypes::etCPF;
    g.ckbSexoFeminino->setEnabled(!juridica);
}

// The normalisation, when the person kind is left.
void RegistroPessoa::PessoaJuridicaSair()
{
    if (!m_dados.isActive())
        return;
    PessoaNormalizar(m_dados, m_def);
}

void RegistroPessoa::Gravar()
{
    focoLimpar();
    // The normalisation writes to the row, so a row at rest is put into edit first; one being
    // inserted or edited goes on in its state.
    if (m_dados.state() == ClientDataSet::State::Browse)
        m_dados.edit();
    antesNormalizar();
    PessoaNormalizar(m_dados, m_def);
    // Read before the save, because afterwards the row may already carry an ID and a new person
    // could no longer be told from an existing one.
    const bool novo = m_dados.isNull(ID);
    // A false result skips depoisGravar without restoring anything. On an exception the restoring
    // runs in a guard of its own, so a failure there does not take the place of the error that is
    // thrown on.
    try {
        if (Cadastro.Gravar(passoGravar()))
            depoisGravar();
    } catch (...) {
        // The row was written and taken as saved, then a later step of the save failed and the
        // server undid it all: the row goes back to what the user had, pending again.
        if (m_dados.isActive() && m_dados.state() == ClientDataSet::State::Browse && m_dados.changeCount() == 0)
            ActionGuard::run([this, novo] { pendenteRepor(novo); });
        throw;
    }
}

void RegistroPessoa::pendenteRepor(bool novo)
{
    // The values are copied before refresh, which replaces the row with what the server holds.
    // Only data fields are taken, since calculated ones are not the user's input.
    QVariantMap valores;
    for (int i = 0; i < m_dados.fieldCount(); ++i)
        if (m_dados.field(i).kind == FieldKind::Data)
            valores.insert(m_dados.field(i).name(), m_dados.value(i));
    const QVariant id = valores.value(ID);
    if (novo)
        valores.remove(QStringLiteral("CODIGO")); // the server numbers it when it is saved
    m_dados.refresh();
    // A person who existed before the save but is not found after the refresh is inserted as well,
    // so the typed values still have a row to go to.
    if (novo || !m_dados.locate(ID, {id}))
        m_dados.insert();
    else
        m_dados.edit();
    // Only values that differ are set, so fields equal to the fresh row are not marked as changed.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!cellsEqual(m_dados.value(it.key()), it.value(), m_dados.fieldByName(it.key()).def.type))
            m_dados.setValue(it.key(), it.value());
    nomeMostrar();
}

void RegistroPessoa::Excluir()
{
    focoLimpar();
    // Taken while the person is still the current row; once the deletion has run, idAtual could
    // give another person or 0.
    Exception.ChaveValor = idAtual();
    antesExcluir();
    Cadastro.Excluir();
    depoisExcluir();
}

void RegistroPessoa::Mover(bool proximo)
{
    focoLimpar();
    antesMover();
    // moverConsultaPermissao decides the permission check for this one move. Repor puts the former
    // setting back even when the move throws, so that the override does not leak into later
    // actions.
    const bool permissao = Cadastro.ConsultaPermissao;
    Cadastro.ConsultaPermissao = moverConsultaPermissao();
    struct Repor {
        TCadastro &c;
        bool p;
        ~Repor() { c.ConsultaPermissao = p; }
    } repor{Cadastro, permissao};
    Cadastro.ProximoAnterior(proximo ? QStringLiteral("Proximo") : QStringLiteral("Anterior"));
    depoisMover();
    depoisExibir();
}

bool RegistroPessoa::localizar(qint32 id)
{
    // Forms may override this to bring the person in their own way, so the display methods call it
    // instead of locate. Ativar locates directly, as it has just read the data again.
    if (!m_dados.isActive())
        m_dados.open();
    return m_dados.locate(ID, {id});
}

// A document another person of the table holds shows that person instead (the edit is
// given up); the record's own document changes nothing. The server finds only the people the user
// may see.
void RegistroPessoa::DocumentoSair()
{
    const TDBEditNum &documento = *m_dadosGerais->ui().edtCPFCNPJ;
    if (!documento.Checagem() || !m_dados.isActive())
        return;
    const qint32 id = Cadastro.ExisteCPFCNPJ(m_def.tabela, documento.valor().toString());
    // With person 12 on screen, a result of 0 or 12 ends here, while 30 gives up the edit and
    // shows person 30. On a new person idAtual is 0, so any holder found is shown instead.
    if (id == 0 || id == idAtual())
        return;
    if (m_dados.state() != ClientDataSet::State::Browse)
        m_dados.cancel();
    localizar(id);
    nomeMostrar();
    depoisExibir();
    Cadastro.ExisteAnotacao();
    MensagemInformacao(QStringLiteral("Existe um cadastro com este documento!"));
}

// Leaving the CEP fills the empty address fields; a click on "Cep.:" overwrites them.
void RegistroPessoa::CepBuscar(bool forcar)
{
    if (!m_endereco || !m_dados.isActive())
        return;
    // Sent first so that the row holds the address as typed when the lookup decides which fields
    // are empty.
    if (m_binder)
        m_binder->enviar();
    const QString cep = m_endereco->ui().edtCep->valor().toString();
    if (Cadastro.CepBuscar(cep, false, forcar))
        m_endereco->ui().edtNumero->setFocus();
}

// "E-mail's:": the composer addressed to the person.
void RegistroPessoa::EmailRedigir()
{
    Cadastro.BuscarEmail(m_def.chaveEmail, ID);
    // The addresses come from the widgets, so one typed but not yet saved is used too.
    const Ui::PessoaDadosGerais &g = m_dadosGerais->ui();
    Formularios::AbrirExecutar(QStringLiteral("TfrmEnviarEmail"), QStringLiteral("TfrmEnviarEmail.EmailRedigir"),
                               {g.edtEmail1->text(), g.edtEmail2->toPlainText()});
}

// "Anotações": the notes of the person, when saved.
void RegistroPessoa::Anotacoes()
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    if (m_dados.isNull(ID))
        return;
    auto *notas = new TfrmAnotacao(m_sm, m_modulos, Cadastro, Utils, this);
    // The unique_ptr owns the dialog, so deletion on close must be off or the dialog would be
    // destroyed twice. It also has to survive exec, whose return precedes the end of this method.
    notas->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfrmAnotacao> dono(notas);
    notas->Anotacao.AbrirAnotacao(0, 0, QString());
    notas->exec();
    Cadastro.ExisteAnotacao();
}

// "Pesquisar": the person search over the register.
void RegistroPessoa::Pesquisar()
{
    if (pesquisaConsultaPermissao())
        Utils.VerificaPermissao(QStringLiteral("Consulta"));
    // A static of the search form, so it is set right before the dialog is built; another register
    // may have left its own value there.
    TfrmPesquisaPadrao::PesquisaPadraoTela = m_def.pesquisaTela;
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec(); // a pick comes back through "<class>.PesquisaPadraoEscolhido"
    Cadastro.ExisteAnotacao();
}

// "Imprimir": the report list with the person on screen.
void RegistroPessoa::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    Cadastro.BuscarEmail(m_def.chaveEmail, ID);
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(m_def.tela);
    relatorio.PreencheFiltroRegistro(m_dados, QString(), false, {NOMERAZAO}, QStringLiteral("CODIGO"));
    relatorio.exec();
}

// "Imprimir Contratos & Cartas".
void RegistroPessoa::ContratosImprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // An unsaved person has no ID to print for, so the action ends silently. Imprimir has no such
    // test and opens the report list anyway.
    if (m_dados.isNull(ID))
        throw SilentAbort();
    Cadastro.BuscarEmail(m_def.chaveEmail, ID);
    Formularios::ExibirCom(ImprimirContrato, {{QStringLiteral("Titulo"), m_def.contratoTitulo},
                                              {QStringLiteral("ImprimirContratoTela"), m_def.contratoTipo}});
}

// Coming back to the window: an edit in progress stays; otherwise the data set is read again on the same person.
void RegistroPessoa::Ativar()
{
    if (!m_dados.isActive() || !m_binder)
        return;
    // The abort ends the action before the reread, which would drop what the user is typing, and
    // skips depoisAtivar as well.
    if (m_dados.state() != ClientDataSet::State::Browse)
        throw SilentAbort();
    const qint32 id = idAtual();
    reabrir();
    // If the person is gone after the reread, for example deleted elsewhere, the window falls back
    // to a new person.
    if (!m_dados.locate(ID, {id}))
        Novo();
    else
        nomeMostrar();
    depoisAtivar();
}

void RegistroPessoa::CadastroExibir(qint32 id)
{
    // An unsaved new person is given up without a question, because the caller asked for a
    // specific one.
    if (m_dados.isActive() && m_dados.state() == ClientDataSet::State::Insert)
        m_dados.cancel();
    localizar(id);
    nomeMostrar();
    depoisExibir();
    Cadastro.ExisteAnotacao();
    Utils.LogUsuario(QStringLiteral("Consulta"));
}

void RegistroPessoa::PesquisaPadraoEscolhido(qint32 id)
{
    // No locate is needed when the search has left the data set on its pick. An id of 0 or less
    // keeps the current person and just refreshes the display.
    if (id > 0 && m_dados.isActive() && m_dados.value(ID).toInt() != id)
        localizar(id);
    nomeMostrar();
    depoisExibir();
    Cadastro.ExisteAnotacao();
    Utils.LogUsuario(QStringLiteral("Consulta"));
}

// What closing offers to save. A name typed and not saved counts too.
bool RegistroPessoa::pendente()
{
    if (!m_dados.isActive())
        return false;
    const QString nome = m_cabecalho->ui().txtNome->text();
    // The name box is compared by itself because its text can differ from the row: with "Ana"
    // stored, "Ana Lima" counts as pending. An empty box does not count by itself.
    return DataSetAlterado(m_dados) || (!nome.isEmpty() && nome != m_dados.value(NOMERAZAO).toString());
}

void RegistroPessoa::closeEvent(QCloseEvent *event)
{
    // A save that throws makes acao return false, and the close is then refused with the data
    // still open for correction.
    const bool pode = acao([this] {
        // The finance form that opened the register gets this person.
        const QString origem = TfrmTipoCadastro::TipoCadastroOrigem;
        const qint32 id = idAtual();
        if (CadastroRetornar(m_modulos.DMF(), origem, m_def.chaveFinanceiro, id))
            FormulariosAbertos::Executar(CadastroRetornoOperacao(origem), {id, m_dados.value(NOMERAZAO)});
        // Reset so that a later closing does not hand its person to the same finance form again.
        TfrmTipoCadastro::TipoCadastroOrigem = QStringLiteral(" ");
        focoLimpar();
        if (m_binder && Utils.VerificaPermissao(QStringLiteral("Sair")) && pendente())
            Gravar();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    // Guarded apart from the steps above: the close is already decided, and an error in the hook
    // no longer stops it.
    ActionGuard::run([this] { depoisFechar(); });
    m_dados.close();
    QWidget::closeEvent(event);
}

bool RegistroPessoa::eventFilter(QObject *objeto, QEvent *evento)
{
    const Ui::PessoaDadosGerais &g = m_dadosGerais->ui();
    const bool clique = evento->type() == QEvent::MouseButtonRelease;
    const bool saida = evento->type() == QEvent::FocusOut;
    // After the edit's own handling of its leaving (the check and the layout).
    const auto depois = [this](void (RegistroPessoa::*f)()) {
        // With this window as the context, a call still waiting when the window is destroyed is
        // dropped.
        QTimer::singleShot(0, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    if (saida && objeto == g.edtCPFCNPJ)
        depois(&RegistroPessoa::DocumentoSair);
    else if (saida && objeto == m_cabecalho->ui().ckbPessoaJuridica)
        acao([this] { PessoaJuridicaSair(); });
    else if (clique && objeto == g.lblEmails)
        acao([this] { EmailRedigir(); });
    else if (m_endereco && saida && objeto == m_endereco->ui().edtCep)
        QTimer::singleShot(0, this, [this] { acao([this] { CepBuscar(false); }); });
    else if (m_endereco && clique && objeto == m_endereco->ui().lblCep)
        acao([this] { CepBuscar(true); });
    // The filter observes without consuming: the base returns false, so the widget still handles
    // its own focus and mouse events.
    return QWidget::eventFilter(objeto, evento);
}
