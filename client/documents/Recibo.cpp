/*
 * Prepares receipts through a job, lets the user assign each an owner and correct its texts, then
 * prints the ticked ones. Processing turns the form's choices into a filter and has the job fill
 * cdsRecibo, the dataset that the grid, the owner editor, the text panel and printing work on.
 * Edits gather in that dataset until Imprimir applies them, so processing has to come first. A
 * registered operation lets other forms ask for a single receipt through the same processing and
 * printing steps. Refused steps throw SilentAbort, which stops whatever would have followed.
 */
#include "client/documents/Recibo.h"

#include "client/finance/DocumentoTrabalho.h"
#include "client/finance/DocumentoTrabalhoProgresso.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "ui_Recibo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// Shows the reason, then throws. Since it does not return, code after a call can rely on the
// refused condition being false.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

// The signing owner is picked from the owners' list; the cell shows the owner's name.
class ProprietarioDelegate : public QStyledItemDelegate {
public:
    // Keeps references to both datasets, so they must outlive the delegate. The model index is
    // ignored throughout: the editor reads and writes the current record of the receipts, which
    // therefore has to be the row being edited.
    ProprietarioDelegate(ClientDataSet &recibos, ClientDataSet &proprietarios, QObject *parent)
        : QStyledItemDelegate(parent), m_recibos(recibos), m_proprietarios(proprietarios)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        // The blank first entry carries an invalid QVariant, so choosing it removes the owner from
        // the receipt.
        combo->addItem(QString(), QVariant());
        const int id = m_proprietarios.fieldIndex(QStringLiteral("ID"));
        const int nome = m_proprietarios.fieldIndex(QStringLiteral("NOMERAZAO"));
        for (int linha = 0; linha < m_proprietarios.recordCount(); ++linha)
            combo->addItem(m_proprietarios.valueAt(linha, nome).toString(), m_proprietarios.valueAt(linha, id));
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // findData answers -1 when the receipt's owner is not in the list; qMax turns that into 0,
        // the blank entry.
        combo->setCurrentIndex(qMax(0, combo->findData(m_recibos.value(QStringLiteral("PROPRIETARIO_ID")))));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override
    {
        const QVariant id = static_cast<QComboBox *>(editor)->currentData();
        // The record may already be in edit, for instance after another cell was changed, so
        // edit() is called only from Browse.
        if (m_recibos.state() == ClientDataSet::State::Browse)
            m_recibos.edit();
        m_recibos.setValue(QStringLiteral("PROPRIETARIO_ID"), id);
        // Posting completes the change in the dataset only; Imprimir is what applies it.
        m_recibos.post();
    }

private:
    ClientDataSet &m_recibos;
    ClientDataSet &m_proprietarios;
};

} // namespace

TfrmRecibo::TfrmRecibo(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, QStringLiteral("Recibos"), modulos.DMR().dataSet(QStringLiteral("cdsRecibo")), parent),
      m_ui(std::make_unique<Ui::TfrmRecibo>())
{
    m_ui->setupUi(this);
    Utils.ChvPrimaria = QStringLiteral("ID");
    Utils.FieldLog = QStringLiteral("DOCUMENTO");
    ClientDataSet &recibos = modulos.DMR().dataSet(QStringLiteral("cdsRecibo"));
    // Both dates start at today, so the first filter covers a single day.
    m_ui->edtDataInicial->setValor(Clock::today());
    m_ui->edtDataFinal->setValor(Clock::today());
    DataGrid &grade = *m_ui->DbGridRecibo;
    grade.setDataSet(&recibos);
    for (const char *campo : {"VENCIMENTO", "DOCUMENTO", "NOMERAZAO", "VALOR"})
        grade.setSomenteLeitura(QString::fromLatin1(campo), true);
    // Columns not locked above stay editable. Typing alone does not open an editor; a click on the
    // selected cell, a double click or the edit key does.
    grade.setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grade.horizontalHeader()->setStretchLastSection(true);

    auto *repetir = new QAction(QStringLiteral("Repetir para Todos Abaixo"), &grade);
    auto *limpar = new QAction(QStringLiteral("Limpar Proprietário"), &grade);
    grade.addActions({repetir, limpar});
    connect(repetir, &QAction::triggered, this, [this] { acao([this] { RepetirParaTodosAbaixo(); }); });
    connect(limpar, &QAction::triggered, this, [this] { acao([this] { LimparProprietario(); }); });
    // Sorting needs an open dataset, and before the first processing cdsRecibo may be closed, so a
    // title click is then ignored.
    connect(&grade, &DataGrid::tituloClicado, this, [this, &recibos](const QString &campo) {
        acao([&recibos, campo] {
            if (recibos.isActive())
                DataSetOrdenar(recibos, campo);
        });
    });

    // An invalid QVariant stands for no particular instalment, so the button processes the whole
    // filter.
    aoClicar(m_ui->btnProcessar, [this] { ProcessarRecibo(QVariant()); });
    aoClicar(m_ui->btnImprimir, [this] { Imprimir(false); });
    aoClicar(m_ui->btnAlterarReferencia, [this] { AlterarReferencia(); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);

    // Arguments by position: 0 the instalment dataset as a QObject, 1 the name of its id column, 2
    // whether to preview. Id and due date come from the dataset's current row. If argument 0 is
    // missing or of another type, the cast gives null and the request ends silently, as it does
    // for an empty list.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmRecibo.ReciboImprimir"), [this](const QVariantList &a) {
        const auto *parcelas = qobject_cast<const ClientDataSet *>(a.value(0).value<QObject *>());
        if (!parcelas || parcelas->isEmpty())
            throw SilentAbort();
        ReciboImprimir(parcelas->value(a.value(1).toString()), parcelas->value(QStringLiteral("VENCIMENTO")).toDate(), a.value(2).toBool());
        return QVariant();
    });
    // The lambda reads the controls when the variables are asked for, so the templates get the
    // dates as they stand at that moment, including those set by ReciboImprimir. Requests for
    // other screens are left untouched.
    RelatorioVariaveisOferecer([this](const QString &tela, QVariantMap &variaveis) {
        if (tela != QLatin1String("Recibos"))
            return;
        variaveis.insert(QStringLiteral("SessaoNome"), m_sm.Utils().SessaoNome());
        variaveis.insert(QStringLiteral("ReciboVencimentoInicial"), m_ui->edtDataInicial->valor());
        variaveis.insert(QStringLiteral("ReciboVencimentoFinal"), m_ui->edtDataFinal->valor());
    });
}

TfrmRecibo::~TfrmRecibo() = default;

// The payers of the filter, and the owners a receipt may be signed by.
void TfrmRecibo::FormShow()
{
    PessoasComboPreencher(*m_ui->cbProprietario, m_modulos.DMO().dataSet(QStringLiteral("cdsLookupInquilinoComprador")));
    ClientDataSet &proprietarios = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario"));
    // The owners' list belongs to a data module and may already be open; it is opened only if
    // needed. The delegate reads it each time it builds an editor, so it must stay open while the
    // grid is in use.
    if (!proprietarios.isActive())
        proprietarios.open();
    DataGrid &grade = *m_ui->DbGridRecibo;
    const int coluna = grade.colunaDoCampo(QStringLiteral("LookupProprietario"));
    // A negative index means the grid has no such column, and then no delegate is installed. The
    // grid is the delegate's parent and frees it.
    if (coluna >= 0)
        grade.setItemDelegateForColumn(
            coluna, new ProprietarioDelegate(m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo")), proprietarios, &grade));
}

TfrmRecibo::Escolhas TfrmRecibo::escolhas() const
{
    Escolhas e;
    if (m_ui->cbProprietario->currentText() != Todos)
        e.pagador = m_ui->cbProprietario->currentData().toLongLong();
    e.tipoData = m_ui->rbDataRecebimento->isChecked() ? QStringLiteral("datarecto") : QStringLiteral("vencimento");
    e.administracao = m_ui->rbProcessarLocacao->isChecked() ? QStringLiteral("locacao_id")
                      : m_ui->rbProcessarVenda->isChecked() ? QStringLiteral("venda_id")
                                                            : QString();
    return e;
}

// Combines the given instalment, if any, with the form's current payer, date and kind choices.
void TfrmRecibo::ProcessarRecibo(const QVariant &ChvContaReceberDet)
{
    processar(ChvContaReceberDet, escolhas());
}

// Common path of the button and of ReciboImprimir. The dates are read from the form, while payer,
// date type and kind come from the caller, so a caller that needs other dates must set them on the
// form beforehand.
void TfrmRecibo::processar(const QVariant &parcela, const Escolhas &e)
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    // The cloud account is passed only when the database is MySQL; otherwise the job gets an empty
    // string.
    DocumentoTrabalho trabalho(m_sm.Conexao(), DocumentoTrabalho::Tipo::Recibo,
                               Globais().BancoDadosTipo == QLatin1String("MySQL") ? Globais().ContaNuvem : QString());
    DocumentoTrabalho::ReciboFiltro filtro;
    filtro.DataInicial = m_ui->edtDataInicial->valor().toDate();
    filtro.DataFinal = m_ui->edtDataFinal->valor().toDate();
    filtro.TipoData = e.tipoData;
    filtro.InquilinoCompradorId = e.pagador;
    filtro.TipoAdministracaoNomeId = e.administracao;
    // An invalid or null instalment becomes 0, meaning that none was given; 57, for example, goes
    // through as 57.
    filtro.ContaReceberParcelaId = parcela.isValid() && !parcela.isNull() ? parcela.toLongLong() : 0;
    DocumentoTrabalhoProgresso visao(this, m_ui->Progresso, QStringLiteral("Processando os recibos..."));
    // Logging from a destructor records the query even when Executar throws.
    struct Registrar {
        TUtils &utils;
        ~Registrar() { utils.LogUsuario(QStringLiteral("Consulta")); }
    } registrar{Utils};
    // The job's result goes into cdsRecibo, which the grid already shows, so the columns are
    // resized only afterwards, when there are contents to measure.
    trabalho.Executar(trabalho.ReciboFiltroMontar(filtro), visao, &m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo")));
    m_ui->DbGridRecibo->resizeColumnsToContents();
}

void TfrmRecibo::ReciboImprimir(const QVariant &ContaReceberParcelaId, const QDate &Vencimento, bool VisualizarImpressao)
{
    // Start and end both become the due date, narrowing the period to that day: 10 March gives 10
    // March to 10 March. The form keeps these dates afterwards.
    m_ui->edtDataInicial->setValor(Vencimento);
    m_ui->edtDataFinal->setValor(Vencimento);
    // One instalment asked for by id: no payer, kind or date choice of the form may leave it out.
    processar(ContaReceberParcelaId, {0, QStringLiteral("vencimento"), QString()});
    Utils.LogUsuario(QStringLiteral("Consulta"));
    Imprimir(VisualizarImpressao);
}

// Saves pending edits, checks the text and prints only the ticked receipts. With
// VisualizarImpressao it tries the default template first and falls back to the report chooser.
void TfrmRecibo::Imprimir(bool VisualizarImpressao)
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    ClientDataSet &recibos = m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo"));
    if (!recibos.isActive() || recibos.isEmpty() || recibos.isNull(QStringLiteral("ID")))
        recusar(QStringLiteral("Processe os Recibos que deseja imprimir."));
    // The order matters: the text panel first hands its contents to the record, then
    // checkBrowseMode completes the open edit, and only then are the changes applied. Applying
    // earlier would leave the latest text out.
    if (m_binder)
        m_binder->enviar();
    recibos.checkBrowseMode();
    if (recibos.changeCount() > 0 && recibos.applyUpdates(0) > 0)
        throw SilentAbort(); // the error translator showed why
    // Checked again because completing and applying the edits may have changed the dataset or its
    // current record.
    if (recibos.isEmpty() || recibos.isNull(QStringLiteral("ID")))
        recusar(QStringLiteral("Selecione o Recibo que deseja imprimir."));
    // blockCount counts paragraphs, not wrapped screen lines: with a maximum of 11, eleven pass
    // and twelve are refused.
    if (m_ui->memoDescricao->document()->blockCount() > DescricaoLinhasMaximo)
        recusar(QStringLiteral("O número de linhas permitido para o campo: ''Descrição'' do recibo foi excedido. Por favor, verifique "
                               "para continuar..."));
    // Templates print the ticked receipts.
    recibos.setFilter([](const RecordValues &r) { return r.value(QStringLiteral("OK")).toString() == Sim; });
    recibos.setFiltered(true);
    // Removes the filter on every way out, including the early return and exceptions, so the grid
    // shows the unticked receipts again.
    struct Desfazer {
        ClientDataSet &d;
        ~Desfazer() { d.setFiltered(false); }
    } desfazer{recibos};
    if (VisualizarImpressao) {
        ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        if (!configuracoes.isActive())
            configuracoes.open();
        // True means the default template was opened and the work is done. Otherwise the user is
        // told and the chooser below opens instead.
        if (RelatorioPadraoAbrir(QStringLiteral("Recibos"), configuracoes.value(QStringLiteral("RELATORIORECIBO_ID"))))
            return;
        MensagemInformacao(QStringLiteral("Não foi localizado o recibo padrão.\rVerifique nas paramatrizações, e tente novamente..."));
    }
    RelatoriosMostrar(QStringLiteral("Recibos"));
}

// Copies the current receipt's owner to it and to each one after it, in the dataset's present
// order. On record 3 of 5 it writes 3, 4 and 5, then goes back to 3.
void TfrmRecibo::RepetirParaTodosAbaixo()
{
    ClientDataSet &recibos = m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo"));
    if (!recibos.isActive() || recibos.isEmpty())
        throw SilentAbort();
    // Completes an open edit first, so the owner copied is the settled one and the loop can move
    // between records.
    recibos.checkBrowseMode();
    const QVariant proprietario = recibos.value(QStringLiteral("PROPRIETARIO_ID"));
    // Without an owner there is nothing to repeat; stopping here keeps the rows below from being
    // blanked.
    if (!proprietario.isValid() || proprietario.isNull())
        throw SilentAbort();
    const int atual = recibos.recNo();
    for (int linha = atual; linha <= recibos.recordCount(); ++linha) {
        recibos.setRecNo(linha);
        recibos.edit();
        recibos.setValue(QStringLiteral("PROPRIETARIO_ID"), proprietario);
        recibos.post();
    }
    recibos.setRecNo(atual);
}

// Affects the current receipt only. The invalid QVariant leaves the receipt without an owner.
void TfrmRecibo::LimparProprietario()
{
    ClientDataSet &recibos = m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo"));
    if (!recibos.isActive() || recibos.isEmpty())
        return;
    if (recibos.state() == ClientDataSet::State::Browse)
        recibos.edit();
    recibos.setValue(QStringLiteral("PROPRIETARIO_ID"), QVariant());
    recibos.post();
}

void TfrmRecibo::AlterarReferencia()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    // The panel's visibility is the toggle's only state: a hidden panel is about to open, a
    // visible one to close.
    const bool mostrar = !m_ui->gbDescricao->isVisible();
    ClientDataSet &recibos = m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo"));
    // The texts are those of the prepared receipts: bound once there are some.
    if (!m_binder && recibos.isActive())
        m_binder = std::make_unique<DataBinder>(m_ui->gbDescricao, recibos);
    // On closing, the typed texts are handed to the record before the panel disappears.
    if (!mostrar && m_binder)
        m_binder->enviar();
    m_ui->gbDescricao->setVisible(mostrar);
    // The options are locked while the texts are open, and released when the panel closes.
    m_ui->gbOpcoes->setEnabled(!mostrar);
}

// The datasets belong to the data module and outlive the form, so they are closed here; otherwise
// the next form would find the old receipts still loaded.
void TfrmRecibo::closeEvent(QCloseEvent *event)
{
    m_modulos.DMR().dataSet(QStringLiteral("cdsRecibo")).close();
    m_modulos.DMR().dataSet(QStringLiteral("cdsEventosReceber")).close();
    FormularioDocumento::closeEvent(event);
}
