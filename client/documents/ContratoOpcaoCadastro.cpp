/*
 * Maintains the tree of contract templates held in cdsContratoCadastro, where CONTRATO_ID points a
 * row to its parent and 0 marks a root. Menu entries and tree signals run their handlers through
 * acao; the handlers work on the dataset's current row, and those that store something check the
 * user's right and send the change with aplicar. Inserting and altering end by opening the tree's
 * caption edit, whose text comes back through the renomeado signal to Renomear. Refusals are
 * raised as SilentAbort, which stops the rest of the handler.
 */
#include "client/documents/ContratoOpcaoCadastro.h"

#include "client/documents/ContratoEditor.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/editor/ClientDataSetRecords.h"
#include "common/editor/ContratoVocabulario.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_ContratoOpcaoCadastro.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QStyle>

namespace {

const QString NovoItem = QStringLiteral("Novo item");

} // namespace

TfrmContratoOpcaoCadastro::TfrmContratoOpcaoCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, QStringLiteral("Cadastro de Contrato"),
                          modulos.DMC().dataSet(QStringLiteral("cdsContratoCadastro")), parent),
      m_ui(std::make_unique<Ui::TfrmContratoOpcaoCadastro>())
{
    m_ui->setupUi(this);
    Utils.FieldLog = QStringLiteral("TITULO");
    // The vocabulary has to be in Editor before EditorAbrir can hand that same object to the
    // template editor.
    ContratoVocabulario::Configurar(Editor);
    Editor.NomeSistema = QStringLiteral("Tavrel");

    DataTree &arvore = *m_ui->DBTreeView;
    arvore.setImagens({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    connect(&arvore, &DataTree::renomeado, this,
            [this](const QVariant &id, const QString &titulo) { acao([this, id, titulo] { Renomear(id, titulo); }); });
    connect(&arvore, &QTreeWidget::itemDoubleClicked, this, [this] { acao([this] { RedigirClick(); }); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    // Wraps each entry's work in acao, so an exception thrown by a handler is raised inside it and
    // not straight into Qt's signal delivery.
    const auto item = [this](const QString &texto, std::function<void()> trabalho) {
        QAction *a = m_menu->addAction(texto);
        connect(a, &QAction::triggered, this, [this, trabalho = std::move(trabalho)] { acao(trabalho); });
        return a;
    };
    item(QStringLiteral("Expandir"), [&arvore] { arvore.expandAll(); });
    item(QStringLiteral("Recolher"), [&arvore] { arvore.collapseAll(); });
    m_menu->addSeparator();
    item(QStringLiteral("Redigir Contrato"), [this] { RedigirClick(); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Ítem"))->setEnabled(false);
    item(QStringLiteral("   Inserir"), [this] { InserirClick(); });
    item(QStringLiteral("   Alterar"), [this] { AlterarClick(); });
    item(QStringLiteral("   Apagar"), [this] { ApagarClick(); });
    item(QStringLiteral("   Inserir Raiz"), [this] { InserirRaizClick(); });
    connect(&arvore, &QWidget::customContextMenuRequested, this,
            [this, &arvore](const QPoint &ponto) { m_menu->popup(arvore.viewport()->mapToGlobal(ponto)); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);

    // The editor is built at each call and runs modally, so RedigirClick returns only once it has
    // been closed.
    EditorAbrir = [this] {
        TfrmContratoEditor editor(m_sm, m_modulos, Editor, this);
        editor.exec();
    };
}

TfrmContratoOpcaoCadastro::~TfrmContratoOpcaoCadastro() = default;

ClientDataSet &TfrmContratoOpcaoCadastro::contratos() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsContratoCadastro"));
}

// Closing before opening rereads the rows on each show; the tree is bound only after the dataset
// is open, so it is built from the fresh rows.
void TfrmContratoOpcaoCadastro::FormShow()
{
    ClientDataSet &c = contratos();
    c.close();
    c.open();
    m_ui->DBTreeView->setDataSet(&c);
    m_ui->DBTreeView->collapseAll();
}

// Precondition of the handlers that need a current row: a closed or empty dataset gets the
// message, and the throw keeps the caller from going on.
void TfrmContratoOpcaoCadastro::semLinhaRecusar() const
{
    ClientDataSet &c = contratos();
    if (!c.isActive() || c.isEmpty()) {
        MensagemInformacao(QStringLiteral("Não há um contrato selecionado.") + QStringLiteral("\r\n")
                           + QStringLiteral("Por favor, selecione um contrato para continuar..."));
        throw SilentAbort();
    }
}

void TfrmContratoOpcaoCadastro::aplicar()
{
    ClientDataSet &c = contratos();
    c.checkBrowseMode();
    // No error is tolerated: a result above 0 means the server refused the change, and
    // cancelUpdates drops it so that it is not sent again with the next one.
    if (c.changeCount() > 0 && c.applyUpdates(0) > 0) {
        c.cancelUpdates();
        throw SilentAbort(); // the error translator showed why
    }
}

void TfrmContratoOpcaoCadastro::RedigirClick()
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    semLinhaRecusar();
    EditorAbrir();
}

// Adds a row under pai, stores it and opens its caption for editing. With the current row at ID
// 12, InserirClick gives the new row CONTRATO_ID 12 and ICONE 1; InserirRaizClick gives 0 and 0.
void TfrmContratoOpcaoCadastro::inserir(const QVariant &pai, int icone)
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    ClientDataSet &c = contratos();
    if (!c.isActive())
        c.open();
    const qint64 id = m_sm.Utils().ObterId(QStringLiteral("contratos"));
    c.append();
    c.setValue(QStringLiteral("ID"), id);
    c.setValue(QStringLiteral("CONTRATO_ID"), pai);
    c.setValue(QStringLiteral("TITULO"), NovoItem);
    c.setValue(QStringLiteral("ICONE"), icone);
    c.post();
    // Stored before the caption edit starts: if the server refuses the row, the throw leaves no
    // edit open on it. The row is then located by its id, so that the rename falls on it.
    aplicar();
    c.locate(QStringLiteral("ID"), {id});
    m_ui->DBTreeView->setFocus();
    m_ui->DBTreeView->renomear();
}

void TfrmContratoOpcaoCadastro::InserirClick()
{
    ClientDataSet &c = contratos();
    // Without a current row the parent is 0, so the first item of an empty tree becomes a root.
    const QVariant pai = c.isActive() && !c.isEmpty() ? c.value(QStringLiteral("ID")) : QVariant(0);
    inserir(pai, 1);
}

void TfrmContratoOpcaoCadastro::InserirRaizClick()
{
    inserir(0, 0);
    m_ui->DBTreeView->collapseAll();
    m_ui->DBTreeView->renomear();
}

// Only opens the caption edit; the right to alter is checked in Renomear, when the new text
// arrives.
void TfrmContratoOpcaoCadastro::AlterarClick()
{
    semLinhaRecusar();
    m_ui->DBTreeView->renomear();
}

void TfrmContratoOpcaoCadastro::Renomear(const QVariant &id, const QString &titulo)
{
    ClientDataSet &c = contratos();
    try {
        Utils.VerificaPermissao(QStringLiteral("Alteração"));
    } catch (...) {
        m_ui->DBTreeView->reconstruir(); // the tree shows the stored caption again
        throw;
    }
    // A row that is no longer there or a blank caption drops the edit, and the rebuilt tree shows
    // the stored titles.
    if (!c.locate(QStringLiteral("ID"), {id}) || titulo.trimmed().isEmpty()) {
        m_ui->DBTreeView->reconstruir();
        return;
    }
    c.edit();
    // Spaces at the ends go first, then the cut: a caption of 60 characters keeps its first 50.
    c.setValue(QStringLiteral("TITULO"), titulo.trimmed().left(50));
    c.post();
    aplicar();
}

void TfrmContratoOpcaoCadastro::ApagarClick()
{
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    semLinhaRecusar();
    ClientDataSet &c = contratos();
    const qint64 id = c.value(QStringLiteral("ID")).toLongLong();
    const int pai = c.fieldIndex(QStringLiteral("CONTRATO_ID"));
    // A row with children is not deleted: for ID 12, one row with CONTRATO_ID 12 is enough to
    // refuse. Rows are read by index because deleteRecord below acts on the current row, which
    // must still be the chosen one.
    for (int linha = 0; linha < c.recordCount(); ++linha)
        if (c.valueAt(linha, pai).toLongLong() == id) {
            MensagemInformacao(QStringLiteral("Esta pasta contém modelos. Apague-os antes de apagar a pasta."));
            throw SilentAbort();
        }
    // Asked after the search for children, so the user never confirms a deletion that would then
    // be refused.
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    c.deleteRecord();
    aplicar();
}

void TfrmContratoOpcaoCadastro::closeEvent(QCloseEvent *event)
{
    contratos().close();
    FormularioDocumento::closeEvent(event);
}
