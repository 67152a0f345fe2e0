/*
 * Edits the yearly income-tax tables and the brackets of the current one. Both datasets are
 * borrowed from the DMC module, and nothing links them: the code itself calls faixasAbrir after
 * the table cursor moves, so that the brackets match the row shown. Button work passes through
 * acao, which first makes this window's Exception the current one. Gravar joins the parts: it
 * writes table and brackets in one transaction, reopens both on the saved row and, if there are
 * brackets, calls impostoLancar.
 */
#include "client/finance/receber/ImpostoRendaTabela.h"

#include "ui_ImpostoRendaTabela.h"
#include "client/finance/IR.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QDialog>
#include <QKeyEvent>

TfrmImpostoRenda::TfrmImpostoRenda(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmImpostoRenda>()),
      m_tabelas(modulos.DMC().dataSet(QStringLiteral("cdsImpostoRendaTabela"))),
      m_faixas(modulos.DMC().dataSet(QStringLiteral("cdsImpostoRendaTabelaDet")))
{
    // Closing deletes the object, so the window must be created with new and no pointer to it may
    // be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    UtilsImpostoRenda.Tela = QStringLiteral("Imposto de Renda");
    UtilsImpostoRenda.DataSetTela = &m_tabelas;
    UtilsImpostoRenda.Ligar(modulos.DMO(), sm);
    Exception.Ligar(UtilsImpostoRenda, m_tabelas);
    // No pointer is kept here; Gravar looks the binders up among the window's children.
    new DataBinder(m_ui->grpTabela, m_tabelas);
    m_ui->GridImpostoRendaTabela->installEventFilter(this);
    m_ui->pnlAtualizacaoIRRF->hide();
    const auto botao = [this](QAbstractButton *b, std::function<void()> trabalho) {
        connect(b, &QAbstractButton::clicked, this, [this, trabalho] { acao(trabalho); });
    };
    botao(m_ui->btnNovo, [this] { Novo(); });
    botao(m_ui->btnGravar, [this] { Gravar(); });
    botao(m_ui->btnExcluir, [this] { Excluir(); });
    botao(m_ui->btnImprimir, [this] { Imprimir(); });
    botao(m_ui->btnIncluirBase, [this] { IncluirBase(); });
    botao(m_ui->btnExcluirBase, [this] { ExcluirBase(); });
    botao(m_ui->btnAnterior, [this] { Mover(false); });
    botao(m_ui->btnProximo, [this] { Mover(true); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(m_ui->GridImpostoRendaTabela, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (m_faixas.isActive())
                DataSetOrdenar(m_faixas, campo);
        });
    });
}

TfrmImpostoRenda::~TfrmImpostoRenda()
{
    // The current handler is a global pointer to a member of this window and would dangle once the
    // window is gone. The comparison keeps a handler set meanwhile by another window.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

bool TfrmImpostoRenda::acao(const std::function<void()> &trabalho)
{
    // Set again on each action, since another window may have put its own handler there in
    // between.
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

bool TfrmImpostoRenda::event(QEvent *e)
{
    const bool tratado = QWidget::event(e);
    // Qt sends Show again when a hidden window reappears; the flag keeps a later one from
    // reopening the tables and losing the position and unsaved edits.
    if (e->type() == QEvent::Show && m_primeiroShow) {
        m_primeiroShow = false;
        acao([this] {
            DataSetReabrir(m_tabelas);
            // A new table has no ID until Gravar draws one, so a required ID would stand in the
            // way of posting the row.
            for (const char *campo : {"ID"})
                if (m_tabelas.fieldIndex(QString::fromLatin1(campo)) >= 0)
                    m_tabelas.fieldByName(QString::fromLatin1(campo)).def.required = false;
            m_tabelas.last();
            faixasAbrir();
        });
    }
    return tratado;
}

bool TfrmImpostoRenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->GridImpostoRendaTabela && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Ctrl+Delete ends here, so the grid never gets it; brackets are removed through
        // ExcluirBase.
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
        // The filter runs before the grid handles the key, so the triggers set here already apply
        // to this same key: Space opens no editor, while typing 5 starts one. They stay as set
        // until the next key press.
        const bool parar = tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Space
                           || tecla->key() == Qt::Key_Insert;
        m_ui->GridImpostoRendaTabela->setEditTriggers(parar ? QAbstractItemView::NoEditTriggers
                                                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                                  | QAbstractItemView::AnyKeyPressed);
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmImpostoRenda::faixasAbrir()
{
    // Closed before the checks, so a missing or unsaved table is not left with the brackets of the
    // row shown before.
    m_faixas.close();
    if (!m_tabelas.isActive() || m_tabelas.isEmpty() || m_tabelas.isNull(QStringLiteral("ID")))
        return;
    m_faixas.setParam(QStringLiteral("IMPOSTORENDATABELA_ID"), m_tabelas.value(QStringLiteral("ID")).toInt());
    m_faixas.open();
    if (m_faixas.fieldIndex(QStringLiteral("ID")) >= 0)
        m_faixas.fieldByName(QStringLiteral("ID")).def.required = false;
    m_ui->GridImpostoRendaTabela->setDataSet(&m_faixas);
}

void TfrmImpostoRenda::Mover(bool proximo)
{
    if (!m_tabelas.isActive())
        return;
    // A pending edit is settled before the cursor leaves the row.
    m_tabelas.checkBrowseMode();
    if (proximo)
        m_tabelas.next();
    else
        m_tabelas.prior();
    faixasAbrir();
}

void TfrmImpostoRenda::Novo()
{
    // Unsaved work goes through Gravar and its question first. Answering No discards it and comes
    // back here; Cancel throws, so the new row is never started.
    if (UtilsImpostoRenda.VerificaPermissao(QStringLiteral("Sair")) && (DataSetAlterado(m_tabelas) || (m_faixas.isActive() && DataSetAlterado(m_faixas))))
        Gravar();
    m_faixas.close();
    if (!m_tabelas.isActive())
        m_tabelas.open();
    m_tabelas.append();
    m_ui->edtAnoCalendario->setFocus();
}

void TfrmImpostoRenda::IncluirBase()
{
    // A bracket points to its table by ID, which a table not yet saved does not have.
    if (!m_tabelas.isActive() || m_tabelas.isNull(QStringLiteral("ID"))) {
        MensagemInformacao(QStringLiteral("Para incluir uma base de cálculo, é necessário gravar um ano calendário"));
        throw SilentAbort();
    }
    if (!m_faixas.isActive())
        faixasAbrir();
    // Unlike the table's ID, which waits for Gravar, a bracket's is drawn at once, and before
    // append(), so a failing call leaves no half-filled row.
    const qint64 id = m_sm.Utils().ObterId(QStringLiteral("impostorendatabela_aliquotas"));
    m_faixas.append();
    m_faixas.setValue(QStringLiteral("ID"), id);
    m_faixas.setValue(QStringLiteral("IMPOSTORENDATABELA_ID"), m_tabelas.value(QStringLiteral("ID")));
    m_ui->GridImpostoRendaTabela->setFocus();
}

// Nothing is sent from here: the removal waits for Gravar, where answering No takes it back
// through cancelUpdates().
void TfrmImpostoRenda::ExcluirBase()
{
    if (m_faixas.isActive() && !m_faixas.isEmpty())
        m_faixas.deleteRecord();
}

void TfrmImpostoRenda::Gravar()
{
    UtilsImpostoRenda.VerificaPermissao(QStringLiteral("Alteração"));
    for (DataBinder *binder : findChildren<DataBinder *>())
        binder->enviar();
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        for (ClientDataSet *ds : {&m_tabelas, &m_faixas})
            if (ds->isActive()) {
                // cancel() drops the row still being edited, cancelUpdates() the changes already
                // posted but not sent; both are needed to return to the loaded data.
                ds->cancel();
                ds->cancelUpdates();
            }
        return;
    }
    QVariant id;
    ExecutarEmTransacao(m_sm, [&] {
        m_tabelas.checkBrowseMode();
        // A null ID reads as 0, so a new row gets a number from the server, while a saved one, say
        // 7, keeps its own. It must be set before applyUpdates sends the row.
        if (m_tabelas.value(QStringLiteral("ID")).toInt() <= 0) {
            m_tabelas.edit();
            m_tabelas.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("impostorendatabelas")));
            m_tabelas.post();
        }
        id = m_tabelas.value(QStringLiteral("ID"));
        // No error is tolerated (0), and throwing is what carries a failure out of the
        // transaction's work, so brackets are not written after a refused table.
        if (m_tabelas.applyUpdates(0) > 0)
            throw SilentAbort();
        // While the brackets are written, errors should refer to their dataset. The destructor of
        // voltar puts the table back, on a throw as well.
        Exception.DataSetTela = &m_faixas;
        struct Voltar {
            TException &e;
            ClientDataSet &tabelas;
            ~Voltar() { e.DataSetTela = &tabelas; }
        } voltar{Exception, m_tabelas};
        if (m_faixas.isActive()) {
            m_faixas.checkBrowseMode();
            if (m_faixas.applyUpdates(0) > 0)
                throw SilentAbort();
        }
    });
    // Reopening loses the position, hence the ID kept from inside the transaction. The brackets
    // come last because faixasAbrir reads the ID of the row located.
    DataSetReabrir(m_tabelas);
    m_tabelas.locate(QStringLiteral("ID"), {id});
    faixasAbrir();
    if (m_faixas.isActive() && !m_faixas.isEmpty())
        impostoLancar();
}

// The withholding of the table's years, each year in one transaction.
void TfrmImpostoRenda::impostoLancar()
{
    m_ui->pnlAtualizacaoIRRF->show();
    // Hides the progress panel on the way out, also when the posting throws.
    struct Esconder {
        QWidget *painel;
        ~Esconder() { painel->hide(); }
    } esconder{m_ui->pnlAtualizacaoIRRF};
    TIR ir(m_sm, m_modulos);
    // At least 1, because a QProgressBar with the range 0 to 0 shows a busy animation instead of
    // progress.
    ir.ProgressoMaximo = [this](int maximo) { m_ui->ProgressoIRRF->setRange(0, qMax(1, maximo)); };
    ir.ProgressoPosicao = [this](int linha) { m_ui->ProgressoIRRF->setValue(linha); };
    ClientDataSet &atualizar = m_modulos.DMF().dataSet(QStringLiteral("cdsImpostoRendaAtualizar"));
    const QDate de = m_tabelas.value(QStringLiteral("VALIDODE")).toDate();
    const QDate ate = m_tabelas.value(QStringLiteral("VALIDOATE")).toDate();
    // A validity inside one year is posted once: 01/01/2015 to 31/12/2015 makes one call. From
    // 01/04/2015 to 31/03/2016 the years differ and the end date gets its own call. An empty date
    // is skipped.
    if (de.isValid())
        ir.Atualizar(ir, de, atualizar);
    if (ate.isValid() && (!de.isValid() || ate.year() != de.year()))
        ir.Atualizar(ir, ate, atualizar);
}

void TfrmImpostoRenda::Excluir()
{
    UtilsImpostoRenda.VerificaPermissao(QStringLiteral("Exclusão"));
    // Filled before the question and the checks, with 0 when there is no row, so the handler does
    // not keep the key of an earlier deletion.
    Exception.ChaveValor = m_tabelas.isActive() && !m_tabelas.isEmpty() ? m_tabelas.value(QStringLiteral("ID")).toInt() : 0;
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    if (!m_tabelas.isActive() || m_tabelas.isEmpty() || m_tabelas.isNull(QStringLiteral("ID")))
        throw SilentAbort();
    // ID 6 is refused and 7 goes on; a row without ID has already left above, so a null read as 0
    // does not reach this message.
    if (m_tabelas.value(QStringLiteral("ID")).toInt() <= 6) {
        MensagemInformacao(QStringLiteral("Não é possível excluir esta tabela do IR.\r\nEsta tabela é padrão do sistema."));
        throw SilentAbort();
    }
    m_tabelas.deleteRecord();
    // Unlike a bracket's removal, this one is sent at once. If the server refuses it,
    // cancelUpdates() brings the row back to the list.
    if (m_tabelas.applyUpdates(0) > 0) {
        m_tabelas.cancelUpdates();
        throw SilentAbort();
    }
    if (m_faixas.isActive())
        faixasAbrir();
    m_tabelas.append();
}

void TfrmImpostoRenda::Imprimir()
{
    UtilsImpostoRenda.VerificaPermissao(QStringLiteral("Relatório"));
    const Formularios::Fabrica fabrica = Formularios::Obter(RelatorioFormulario);
    // The pointer owns the report form, which is destroyed on return; exec() blocks until the user
    // closes it, and the property is set before that so the form can read it.
    std::unique_ptr<QWidget> relatorio(fabrica());
    relatorio->setProperty("RelatorioTela", QStringLiteral("Imposto de Renda"));
    if (auto *dialogo = qobject_cast<QDialog *>(relatorio.get()))
        dialogo->exec();
}
