/*
 * Runs a modal search over receivable or payable instalments. The table name set before showing
 * picks one of two result datasets, and it is read again on each call of pagar() and resultado(),
 * so it must not change until done() clears it. btnPesquisarClick turns the controls and the
 * editor's current person into criteria, gets the SQL from PesquisaFinanceiroConsulta and opens
 * the dataset shown in the grid. A double click passes the chosen row to the matching editor and
 * accepts the dialog. The datasets belong to a module that other screens use, so old results are
 * closed on showing and the grid is unbound on leaving.
 */
#include "client/finance/pesquisa/PesquisaFinanceiro.h"

#include "client/forms/RotinasFormulario.h"
#include "client/finance/Financeiro.h"
#include "client/finance/pesquisa/PesquisaFinanceiroConsulta.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_PesquisaFinanceiro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>

namespace {

const QString Pagar = QStringLiteral("contapagars");

} // namespace

TfrmPesquisaFinanceiro::TfrmPesquisaFinanceiro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmPesquisaFinanceiro>())
{
    m_ui->setupUi(this);
    // The ids of the checked buttons go unchanged into the criteria, so they must keep the
    // numbering described in PesquisaFinanceiroCriterios.
    m_pesquisar = RadioGrupo(*this, QStringLiteral("rbPesquisar"));
    m_procurar = RadioGrupo(*this, QStringLiteral("rbProcurar"));
    DataGrid &grade = *m_ui->DbGridResultadoDocumento;
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.installEventFilter(this);
    ActionGuard::connect(m_ui->btnPesquisar, [this] { btnPesquisarClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(&grade, &QAbstractItemView::doubleClicked, this, [this] { ActionGuard::run([this] { DbGridResultadoDocumentoDblClick(); }); });
    connect(&grade, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        // A title can be clicked before the first search, while the dataset is still closed; then
        // there is nothing to sort.
        ActionGuard::run([this, campo] {
            if (resultado().isActive())
                DataSetOrdenar(resultado(), campo);
        });
    });
}

TfrmPesquisaFinanceiro::~TfrmPesquisaFinanceiro() = default;

bool TfrmPesquisaFinanceiro::pagar() const
{
    // Any other value, an empty one included, means receivables.
    return PesquisaFinanceiroTabela == Pagar;
}

// The payables come through a provider of their own: their keys are not the receivables'.
ClientDataSet &TfrmPesquisaFinanceiro::resultado() const
{
    return m_modulos.DMO().dataSet(pagar() ? QStringLiteral("cdsPesquisaFinanceiroPagar") : QStringLiteral("cdsPesquisaFinanceiro"));
}

void TfrmPesquisaFinanceiro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // A dialog can receive further show events; running FormShow again would close the results on
    // display.
    m_mostrado = true;
    ActionGuard::run([this] { FormShow(); });
}

void TfrmPesquisaFinanceiro::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // Results left by an earlier search are closed before the grid is bound, so the dialog starts
    // empty.
    for (const char *nome : {"cdsPesquisaFinanceiro", "cdsPesquisaFinanceiroPagar", "cdsPesquisaLocacao", "cdsPesquisaVenda"})
        m_modulos.DMO().dataSet(QLatin1String(nome)).close();
    m_ui->DbGridResultadoDocumento->setDataSet(&resultado());
    colunasLarguras();
    m_ui->lblRegistros->setText(QStringLiteral("0"));
    m_ui->txtBusca->setFocus();
}

void TfrmPesquisaFinanceiro::btnPesquisarClick()
{
    PesquisaFinanceiroCriterios criterios;
    criterios.pagar = pagar();
    criterios.texto = m_ui->txtBusca->text();
    criterios.pesquisar = m_pesquisar->checkedId();
    criterios.procurar = m_procurar->checkedId();
    // Within the person the editor stands on; a list not open searches every person.
    const ClientDataSet &pessoas =
        m_modulos.DMF().dataSet(criterios.pagar ? QStringLiteral("cdsCadCtaPagar") : QStringLiteral("cdsCadCtaReceber"));
    const QString chave = pessoas.isActive() && !pessoas.isEmpty() ? PessoaChaveCampo(pessoas) : QString();
    // A missing field or an id of 0 leaves pessoaChave empty, which Montar takes as no restriction
    // by person.
    if (!chave.isEmpty() && pessoas.fieldIndex(chave) >= 0 && pessoas.value(chave).toInt() > 0) {
        criterios.pessoaChave = chave;
        criterios.pessoaId = pessoas.value(chave).toInt();
    }
    const bool mysql = m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
    const PesquisaFinanceiroInstrucao instrucao =
        PesquisaFinanceiroConsulta::Montar(m_modulos.DMO().construtor(QStringLiteral("mscPesquisaFinanceiro")), criterios, mysql);
    ClientDataSet &r = resultado();
    // Closed first, so that the open below runs the new statement. The parameters are replaced as
    // a whole: a person bound by the previous search does not linger when this one has none.
    r.close();
    r.params() = instrucao.parametros;
    r.setCommandText(instrucao.sql);
    r.open();
    m_ui->lblRegistros->setText(QString::number(r.recordCount()) + QStringLiteral(" registros"));
    colunasLarguras();
}

// Widths that show a document, a name and an amount whole.
void TfrmPesquisaFinanceiro::colunasLarguras()
{
    DataGrid &grade = *m_ui->DbGridResultadoDocumento;
    static const std::pair<const char *, int> larguras[] = {{"DOCUMENTO", 190}, {"NOMERAZAO", 220}, {"PARCELA", 55},
                                                            {"VALORPARCELA", 110}, {"VENCIMENTO", 85}, {"DATARECTO", 85},
                                                            {"DOCUMENTOPARCELA", 130}};
    for (const auto &[campo, largura] : larguras)
        grade.setColumnWidth(grade.colunaDoCampo(QLatin1String(campo)), largura);
}

// The editor (opened when it is not) stands on the chosen instalment of that person's document.
void TfrmPesquisaFinanceiro::DbGridResultadoDocumentoDblClick()
{
    // Both aborts below leave before accept(), so a double click without a usable row or person
    // keeps the dialog open.
    ClientDataSet &r = resultado();
    if (!r.isActive() || r.isEmpty())
        throw SilentAbort();
    const QString chave = PessoaChaveCampo(r);
    const qint32 pessoa = chave.isEmpty() || r.fieldIndex(chave) < 0 ? 0 : r.value(chave).toInt();
    if (pessoa <= 0)
        throw SilentAbort();
    QString classe, operacao;
    QVariantList argumentos;
    // The two operations take different first arguments: payables get the name of the person's key
    // field, receivables a pointer to the result dataset itself, which must therefore stay open
    // and on the chosen row during the call.
    if (pagar()) {
        classe = QStringLiteral("TfrmContaPagar");
        operacao = QStringLiteral("TfrmContaPagar.ContaPagarLocalizar");
        argumentos = {chave, pessoa, r.value(QStringLiteral("CONTAPAGAR_ID")), r.value(QStringLiteral("CONTAPAGAR_PARCELA_ID"))};
    } else {
        classe = QStringLiteral("TfrmContaReceber");
        operacao = QStringLiteral("TfrmContaReceber.AbrirParcelamento");
        argumentos = {QVariant::fromValue<QObject *>(&r), pessoa, r.value(QStringLiteral("CONTARECEBER_ID")),
                      r.value(QStringLiteral("CONTARECEBER_PARCELA_ID"))};
    }
    // An editor that is already open gets the operation first; a false answer leads to opening it
    // by class name with the same arguments.
    if (!FormulariosAbertos::Executar(operacao, argumentos))
        Formularios::AbrirExecutar(classe, operacao, argumentos);
    // Comes last because it ends in done(), which clears the table name and unbinds the grid.
    accept();
}

bool TfrmPesquisaFinanceiro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Nothing here is deleted.
    if (objeto == m_ui->DbGridResultadoDocumento && CtrlDeleteTecla(*evento))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void TfrmPesquisaFinanceiro::keyPressEvent(QKeyEvent *event)
{
    // A key the helper does not take goes on to QDialog, which closes the dialog on Escape.
    if (!EnterPesquisaTratar(*event, focusWidget(), m_ui->btnPesquisar, [this] { ActionGuard::run([this] { btnPesquisarClick(); }); }, [this] { focusNextChild(); }))
        QDialog::keyPressEvent(event);
}

// Accepting and rejecting both pass through here, so the cleanup is written once.
void TfrmPesquisaFinanceiro::done(int resultadoDialogo)
{
    // The dataset outlives the dialog, so the grid lets go of it before the dialog ends.
    m_ui->DbGridResultadoDocumento->setDataSet(nullptr);
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    PesquisaFinanceiroTabela.clear();
    QDialog::done(resultadoDialogo);
}
