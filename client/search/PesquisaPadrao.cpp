/*
 * Searches the people registers and hands the chosen person to the forms that asked for one.
 * PesquisaPadraoTela names the mode and must be set before the dialog is first shown, since
 * FormShow, the query, the columns, the printing and the list of callers all depend on it. A
 * search builds SQL from the controls and the user's rights and loads it into the shared
 * cdsPesquisaPadrao; a double click turns the current row into a choice and passes it to the
 * callers. Every way out goes through done, which empties the shared data set and the mode.
 */
#include "client/search/PesquisaPadrao.h"

#include "client/forms/RotinasFormulario.h"
#include "client/search/PesquisaPadraoConsulta.h"
#include "client/search/PesquisaPadraoEscolha.h"
#include "client/search/PesquisaPadraoModos.h"
#include "client/reports/Relatorio.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Permissoes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "common/TelasSistema.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "ui_PesquisaPadrao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

// Id of the search option that works with the two dates; rgProcurarClick enables the date box for
// this one alone.
constexpr int Aniversario = 11;
// Id of the register option under which both the register and the broker columns stay visible.
constexpr int Todos = 6;

// Used both as field names and, followed by "=", as the start of an entry in the grid's column
// list.
const QString Cadastro = QStringLiteral("TIPOCADASTRO");
const QString Corretor = QStringLiteral("LookupNomeCorretor");

} // namespace

TfrmPesquisaPadrao::TfrmPesquisaPadrao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisaPadrao>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPesquisaPadrao"));
    // The ids of these groups are what checkedId later returns, and they go into the search
    // criteria as they are.
    m_pesquisar = RadioGrupo(*this, QStringLiteral("rbPesquisar"));
    m_procurar = RadioGrupo(*this, QStringLiteral("rbProcurar"));
    m_cadastro = RadioGrupo(*this, QStringLiteral("rbCadastro"));
    m_ui->rgCadastro->hide();
    // The full list from the form is kept because colunasExibir removes entries from a copy; a
    // column dropped for one search can return in the next.
    m_colunas = m_ui->DbGridResultado->colunas();
    m_ui->txtDataInicial->setDate(Clock::today());
    m_ui->txtDataFinal->setDate(Clock::today());

    // One entry per register, tying its permission and log helper to its data set. utilsDaTela
    // later finds the helper by comparing tela with the mode's telaRelatorio, so both texts must
    // match exactly.
    const struct {
        TUtils &utils;
        QString tela;
        const char *dataSet;
    } telas[] = {
        {UtilsProprietario, TelasSistema::Proprietario, "cdsProprietario"},
        {UtilsFiadorAvalista, QStringLiteral("Fiador e Avalista"), "cdsFiadorAvalista"},
        {UtilsCorretor, QStringLiteral("Corretor"), "cdsCorretor"},
        {UtilsOutros, QStringLiteral("Outros"), "cdsOutros"},
        {UtilsInquilino, QStringLiteral("Inquilino e Comprador"), "cdsInquilinoComprador"},
    };
    for (const auto &t : telas) {
        t.utils.Ligar(modulos.DMO(), sm);
        t.utils.Tela = t.tela;
        t.utils.FieldLog = QStringLiteral("CODIGO");
        t.utils.DataSetTela = &modulos.DMC().dataSet(QLatin1String(t.dataSet));
    }
    ligar();
}

TfrmPesquisaPadrao::~TfrmPesquisaPadrao() = default;

void TfrmPesquisaPadrao::ligar()
{
    ActionGuard::connect(m_ui->btnPesquisar, [this] { btnPesquisarClick(); });
    ActionGuard::connect(m_ui->btnImprimir, [this] { btnImprimirClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_procurar, &QButtonGroup::idClicked, this, [this] { rgProcurarClick(); });
    connect(m_ui->DbGridResultado, &QAbstractItemView::doubleClicked, this,
            [this] { ActionGuard::run([this] { DbGridResultadoDblClick(); }); });
    connect(m_ui->DbGridResultado, &DataGrid::tituloClicado, this,
            [this](const QString &campo) { ActionGuard::run([this, campo] { DbGridResultadoTitleBtnClick(campo); }); });
    // Lets eventFilter see the grid's keys before the grid handles them.
    m_ui->DbGridResultado->installEventFilter(this);
}

void TfrmPesquisaPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog becomes visible again. A second FormShow would
    // close the results, and in the wide mode add the height of the register box once more.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ActionGuard::run([this] { FormShow(); });
}

void TfrmPesquisaPadrao::FormShow()
{
    // There may be no active window, in which case the dialog keeps its own icon.
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    resultado.close();
    // The lead's broker by name: a field of this dialog's own, taken off again when it closes.
    resultado.clearFields();
    ClientDataSet &corretores = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupTodosCorretores"));
    // The broker's name is not part of the query: CORRETOR_ID of the result row is looked up in ID
    // of the broker list, and NOMERAZAO is shown.
    resultado.addField(ClientField::lookupOf(Corretor, FieldType::String,
                                             {&corretores, QStringLiteral("CORRETOR_ID"), QStringLiteral("ID"),
                                              QStringLiteral("NOMERAZAO")},
                                             50));

    const PesquisaPadraoModo modo = PesquisaPadraoModoDe(PesquisaPadraoTela);
    // In the wide mode the user chooses the register, so the hidden box appears and the dialog
    // grows by its height. Printing is hidden there, and inactive people are included from the
    // start.
    if (modo.amplo) {
        m_ui->rgCadastro->show();
        resize(width(), height() + m_ui->rgCadastro->sizeHint().height());
        setTabOrder(m_ui->ckbMostrarInativo, m_ui->rbCadastro0);
        m_ui->btnImprimir->hide();
        m_ui->ckbMostrarInativo->setChecked(true);
    }
    // button gives null when the mode names no existing option; the choice made in the form's
    // design then stays.
    if (QAbstractButton *tabela = m_cadastro->button(modo.cadastro))
        tabela->setChecked(true);

    m_ui->DbGridResultado->setDataSet(&resultado);
    colunasExibir();
    m_ui->lblRegistros->clear();
    m_ui->txtBusca->setFocus();
}

void TfrmPesquisaPadrao::rgProcurarClick()
{
    // The dates matter only to the birthday search, so the box is disabled for the other options.
    m_ui->gbFiltro->setEnabled(m_procurar->checkedId() == Aniversario);
}

// Collects the controls into criterios and the user's rights into usuario, lets
// PesquisaPadraoConsulta build the statement, and only then touches the result data set.
void TfrmPesquisaPadrao::btnPesquisarClick()
{
    PesquisaPadraoCriterios criterios;
    criterios.tela = PesquisaPadraoTela;
    criterios.procurar = m_procurar->checkedId();
    criterios.pesquisar = m_pesquisar->checkedId();
    criterios.cadastro = m_cadastro->checkedId();
    criterios.mostrarInativos = m_ui->ckbMostrarInativo->isChecked();
    criterios.texto = m_ui->txtBusca->text();
    criterios.inicio = m_ui->txtDataInicial->date();
    criterios.termino = m_ui->txtDataFinal->date();

    // Asked through a function because PermissoesUsuario takes it as one; the same function then
    // decides the dialect of the search.
    const auto dialeto = [this] { return m_sm.Utils().ServidorBancoDados(); };
    PermissoesUsuario permissoes(m_modulos, dialeto);
    // The ids are converted with toLongLong, so a user without a broker gives 0 for CORRETOR_ID.
    PesquisaPadraoUsuario usuario{permissoes.ProprietarioAcesso(false, {}),
                                  LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("ID")).toLongLong(),
                                  LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID")).toLongLong(),
                                  LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("ADMINISTRADOR")).toString() == Sim};
    const bool mysql = dialeto() == QLatin1String("MySQL");
    TMelroSqlConstrutor &construtor = m_modulos.DMO().construtor(QStringLiteral("mscPesquisaPadrao"));
    const PesquisaPadraoInstrucao instrucao = PesquisaPadraoConsulta::Montar(construtor, criterios, usuario, mysql);

    ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    resultado.close();
    // The whole parameter list is replaced, so that nothing from the previous search stays beside
    // the new statement.
    resultado.params() = instrucao.parametros;
    resultado.setCommandText(instrucao.sql);
    ClientDataSet &corretores = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupTodosCorretores"));
    // The lookup column needs the broker list open before the result rows are shown, or it has no
    // names to find.
    if (!corretores.isActive())
        corretores.open();
    resultado.open();
    // Set only after open has succeeded, and before colunasExibir, which keeps the extra columns
    // hidden until a search has run.
    m_buscou = true;
    colunasExibir();
    m_ui->lblRegistros->setText(QString::number(resultado.recordCount()) + QStringLiteral(" registros"));
}

// The table and the lead's broker are shown only by the relationship centre, when they tell
// people apart; the columns get widths that show a name or an address whole.
void TfrmPesquisaPadrao::colunasExibir()
{
    const bool central = m_buscou && PesquisaPadraoTela == QLatin1String("CentralRelacionamento");
    const int tabela = m_cadastro->checkedId();
    DataGrid &grade = *m_ui->DbGridResultado;
    // Through the grid's column list, so the grid keeps them so when the rows are sorted.
    QStringList colunas = m_colunas;
    // The "=" is part of the comparison, so a column whose name merely begins the same way is not
    // removed.
    if (!central || tabela != Todos)
        colunas.removeIf([](const QString &c) { return c.startsWith(Cadastro + QLatin1Char('=')); });
    // In the relationship centre, option 6 keeps both columns, option 5 keeps the broker but not
    // the register, and option 2 shows neither.
    if (!central || (tabela != Todos && tabela != 5))
        colunas.removeIf([](const QString &c) { return c.startsWith(Corretor + QLatin1Char('=')); });
    grade.setColunas(colunas);
    static const std::pair<const char *, int> larguras[] = {
        {"CODIGO", 60},  {"TIPOCADASTRO", 130}, {"NOMERAZAO", 240}, {"LookupNomeCorretor", 170}, {"APELIDOFANTASIA", 140},
        {"ENDERECO", 210}, {"CIDADE", 110},      {"BAIRRO", 110},    {"CEP", 80},                  {"TELEFONE1", 120},
        {"CPFCNPJ", 140},  {"RGIE", 110},        {"EMAIL1", 190},    {"EMAIL2", 190}};
    // Applied again on each call, because the column list has just been set anew.
    for (const auto &[campo, largura] : larguras)
        grade.setColumnWidth(grade.colunaDoCampo(QLatin1String(campo)), largura);
}

void TfrmPesquisaPadrao::DbGridResultadoTitleBtnClick(const QString &campo)
{
    ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    // Only fields of the query itself can be sorted; a click on the looked-up broker's title
    // changes nothing.
    if (resultado.isActive() && resultado.fieldByName(campo).kind == FieldKind::Data)
        DataSetOrdenar(resultado, campo);
}

// Works in a fixed order: copy the person, ask the callers for their target data set, run the
// choice, tell the callers, close. The result data set has to stay open until the last step,
// because accept leads to done, which closes it.
void TfrmPesquisaPadrao::DbGridResultadoDblClick()
{
    ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    // Without a usable row the double click ends silently and the dialog stays open.
    if (!resultado.isActive() || resultado.isEmpty() || resultado.isNull(QStringLiteral("ID")))
        throw SilentAbort();
    // Taken as copies, so the choice no longer depends on where the result's cursor stands. The
    // register name is trimmed and put in lower case for the comparison further on.
    const PesquisaPadraoPessoa pessoa{resultado.value(QStringLiteral("ID")).toInt(),
                                      resultado.value(Cadastro).toString().trimmed().toLower(),
                                      resultado.value(QStringLiteral("NOMERAZAO")).toString(),
                                      resultado.value(QStringLiteral("CODIGO")).toString(),
                                      resultado.value(QStringLiteral("INATIVO")).toString() == Sim};
    const QString tela = PesquisaPadraoTela;
    const QStringList chamadores = chamadoresDaTela(tela);

    PesquisaPadraoEscolha escolha(m_sm, m_modulos);
    for (const QString &classe : chamadores) {
        const std::optional<QVariant> destino = FormulariosAbertos::Executar(PesquisaPadraoEscolhido::OperacaoDestino(classe), {});
        // A caller that gives no answer is skipped. One that answers with something other than a
        // ClientDataSet passes null on.
        if (destino)
            escolha.DestinoDefinir(qobject_cast<ClientDataSet *>(destino->value<QObject *>()));
    }
    TMelroSqlConstrutor &construtor = m_modulos.DMO().construtor(QStringLiteral("mscPesquisaPadrao"));
    // Pairs the owners' condition with the parameters of the last search, which are still held by
    // the result data set.
    const PesquisaPadraoEscolha::FiltroProprietarios filtro{
        PesquisaPadraoConsulta::FiltroProprietarios(construtor, m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL")),
        resultado.params()};
    const PesquisaPadraoEscolhido escolhido = escolha.Executar(tela, pessoa, filtro);
    // Each caller receives the same arguments, worked out once by Executar.
    for (const QString &classe : chamadores)
        FormulariosAbertos::Executar(PesquisaPadraoEscolhido::Operacao(classe), escolhido.Argumentos());
    accept();
}

// The mode's callers; when the dialog stands over one of them, that one alone.
QStringList TfrmPesquisaPadrao::chamadoresDaTela(const QString &tela) const
{
    const QStringList chamadores = PesquisaPadraoModoDe(tela).chamadores;
    // Climbs from the direct parent upwards and compares exact class names, so the nearest
    // matching window wins. With two callers in the mode and the dialog opened over one of them,
    // the other hears nothing of the choice.
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (chamadores.contains(QLatin1String(w->metaObject()->className())))
            return {QLatin1String(w->metaObject()->className())};
    return chamadores;
}

// Gives null when the mode has no report screen or when no helper carries that name;
// btnImprimirClick then tells the user that printing is unavailable.
TUtils *TfrmPesquisaPadrao::utilsDaTela()
{
    const QString tela = PesquisaPadraoModoDe(PesquisaPadraoTela).telaRelatorio;
    for (TUtils *utils : {&UtilsProprietario, &UtilsFiadorAvalista, &UtilsCorretor, &UtilsOutros, &UtilsInquilino})
        if (!tela.isEmpty() && utils->Tela == tela)
            return utils;
    return nullptr;
}

void TfrmPesquisaPadrao::btnImprimirClick()
{
    TUtils *utils = utilsDaTela();
    if (!utils) {
        MensagemInformacao(QStringLiteral("As opções de impressão para esta tela, estão indisponíveis.\r\n"
                                          "Para mais informações, contate o nosso suporte."));
        throw SilentAbort();
    }
    // The permission is checked against the register being searched, since each helper carries its
    // own Tela.
    utils->VerificaPermissao(QStringLiteral("Relatório"));
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(utils->Tela);
    const ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    // Before the first search there is no open result to take a filter from, and the report dialog
    // starts without one.
    if (resultado.isActive())
        relatorio.PreencheFiltroRegistro(resultado, QString(), true, {QStringLiteral("NOMERAZAO")}, QStringLiteral("CODIGO"));
    relatorio.exec();
}

// Returning true swallows Ctrl+Delete, so the grid never gets to act on it.
bool TfrmPesquisaPadrao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Nothing here is deleted.
    if (objeto == m_ui->DbGridResultado && CtrlDeleteTecla(*evento))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void TfrmPesquisaPadrao::keyPressEvent(QKeyEvent *event)
{
    // Keys that the helper does not handle go on to QDialog, which keeps Escape working as a way
    // to close.
    if (!EnterPesquisaTratar(*event, focusWidget(), m_ui->btnPesquisar, [this] { btnPesquisarClick(); }, [this] { focusNextChild(); }))
        QDialog::keyPressEvent(event);
}

// accept, reject and the window's close button all end here, so the cleanup is needed in this one
// place. The grid lets go of the data set before its rows and fields disappear.
void TfrmPesquisaPadrao::done(int resultado)
{
    ClientDataSet &pesquisa = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    m_ui->DbGridResultado->setDataSet(nullptr);
    pesquisa.close();
    // Removes the lookup field added by FormShow; the data set is shared and outlives the dialog.
    pesquisa.clearFields();
    // Cleared so that the mode of this search does not carry over to the next opening.
    PesquisaPadraoTela.clear();
    QDialog::done(resultado);
}
