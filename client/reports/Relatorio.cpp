/*
 * Drives the modal report window around one TRelatorio, which the constructor wires to the data
 * sets of the client's modules. User operations run through acao into TRelatorio, whose signals
 * then redraw the tree and the naming panel. Tree items carry the ID of their row, and selecting
 * one moves the current record of cdsRelatorio, which the menu, the double click and the tree
 * rebuild read back. The screen name and the offered records must be set before the first show,
 * because that is when showEvent runs OnShow; done closes the data set and drops the records.
 */
#include "client/reports/Relatorio.h"

#include "client/reports/FiltroRegistro.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "ui_Relatorio.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace {

struct Predefinicao {
    // Compared as UTF-8 with RelatorioTela, accents included, so the spelling must match the
    // caller's exactly.
    const char *tela;
    const char *dataSet;
    QStringList campos;
};

// The record lists the main window's report actions offer: the screen's register, all its rows.
const QList<Predefinicao> &Predefinicoes()
{
    static const QList<Predefinicao> tabela{
        {"Pré-Cadastro", "cdsPreCadastro", {QStringLiteral("NOMERAZAO")}},
        {"Imóvel", "cdsImovel", {QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO")}},
        {"Proprietário", "cdsProprietario", {QStringLiteral("NOMERAZAO")}},
        {"Inquilino e Comprador", "cdsInquilinoComprador", {QStringLiteral("NOMERAZAO")}},
        {"Outros", "cdsOutros", {QStringLiteral("NOMERAZAO")}},
        {"Fiador e Avalista", "cdsFiadorAvalista", {QStringLiteral("NOMERAZAO")}},
        {"Corretor", "cdsCorretor", {QStringLiteral("NOMERAZAO")}},
    };
    return tabela;
}

// The in-memory tables other screens fill before printing, offered to templates by name, with the
// screen that fills each: the documents' tables of DMR, and what the finance screens show (the
// account's statement and the cash flow) as their standard templates read it from DMF. The cheques
// go under the name cheque templates know them by.
struct Entregue {
    const char *nome, *tela;
    // True takes the data set from DMF, false from DMR.
    bool financeiro = false;
    const char *conjunto = nullptr; // the module's data set, when not of the same name
};
// An entry without conjunto is looked up under its own name: cdsCheque reads DMR's cdsCheque,
// while frxdbCheque is offered under that name but reads DMR's qryChequeMemoria.
const Entregue DataSetsEntregues[]{{"cdsBoleto", "Boletos bancários"},
                                   {"cdsRecibo", "Recibos"},
                                   {"cdsRepasse", "Demonstrativo de Repasse"},
                                   {"cdsRepasseRelatorio", "Demonstrativo de Repasse"},
                                   {"cdsDimob", "Dimob"},
                                   {"cdsCheque", "Cheque"},
                                   {"frxdbCheque", "Cheque", false, "qryChequeMemoria"},
                                   {"cdsGerarNotaPromissoria", "Nota Promissória"},
                                   {"qryNotaPromissoriaMemoria", "Nota Promissória"},
                                   {"qryArqRetornoBaixadoMemoria", "Arquivo Retorno"},
                                   {"qryArqRetornoRecusadoMemoria", "Arquivo Retorno"},
                                   {"cdsCtaCorrenteDet", "Contas Correntes", true},
                                   {"cdsExibeFluxoCaixa", "Fluxo de Caixa", true}};

// The object name is the key by which PopupMenuPopup finds the action again, with no check for a
// missing one, so a name changed here must change there too.
QAction *itemMenu(QMenu &menu, const char *nome, const QString &texto)
{
    QAction *a = menu.addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

} // namespace

// Relatorio keeps pointers to data sets that belong to the modules, and the form keeps references
// to both arguments, so sm and modulos must outlive it.
TfrmRelatorio::TfrmRelatorio(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmRelatorio>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    ModuloDados &dmc = modulos.DMC();
    ModuloDados &dmo = modulos.DMO();
    ClientDataSet &relatorios = dmc.dataSet(QStringLiteral("cdsRelatorio"));

    UtilsRelatorio.Tela = QStringLiteral("Relatórios");
    UtilsRelatorio.ChvPrimaria = QStringLiteral("ID");
    UtilsRelatorio.FieldLog = QStringLiteral("NOME");
    UtilsRelatorio.DataSetTela = &relatorios;
    UtilsRelatorio.Ligar(dmo, sm);
    Excecao.Ligar(UtilsRelatorio, relatorios);

    Relatorio.Janela = this;
    Relatorio.Utils = &UtilsRelatorio;
    Relatorio.DataSetRelatorio = &relatorios;
    Relatorio.DataSetRelatorioArquivo = &dmc.dataSet(QStringLiteral("cdsRelatorioArquivo"));
    Relatorio.DataSetUsuarioTela = &dmo.dataSet(QStringLiteral("cdsUsuarioTela"));
    // These two copy what UtilsRelatorio holds at this moment, so they come after its set-up
    // above.
    Relatorio.DataSetUsuario = UtilsRelatorio.DataSetUsuario;
    Relatorio.DataSetConfiguracoes = UtilsRelatorio.DataSetConfiguracoes;
    Relatorio.ConexaoConsulta = &modulos.DMR().conexao();
    Relatorio.BancoDadosTipo = Globais().BancoDadosTipo;
    for (const Entregue &e : DataSetsEntregues)
        Relatorio.DataSets.append({QString::fromLatin1(e.nome),
                                   &(e.financeiro ? modulos.DMF() : modulos.DMR()).dataSet(QString::fromLatin1(e.conjunto ? e.conjunto : e.nome)),
                                   QString::fromUtf8(e.tela)});
    // Gives Relatorio the hook through which the screen's and the user's variables reach the
    // template data.
    Relatorio.OnAbrir = [this] { RelatorioAbrir(); };

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    // Ties a menu action to a TRelatorio operation given as a member pointer, and runs it inside
    // acao so that a failure is handled by this form.
    const auto ligar = [this](QAction *a, void (TRelatorio::*operacao)()) {
        connect(a, &QAction::triggered, this, [this, operacao] { acao([this, operacao] { (Relatorio.*operacao)(); }); });
    };
    ligar(itemMenu(*m_menu, "mnuAlterarLayout", QStringLiteral("Alterar layout")), &TRelatorio::MenuAlterar);
    ligar(itemMenu(*m_menu, "mnuClonar", QStringLiteral("Clonar relatório")), &TRelatorio::MenuClonar);
    ligar(itemMenu(*m_menu, "mnuIncluir", QStringLiteral("Incluir relatório")), &TRelatorio::MenuAdicionar);
    ligar(itemMenu(*m_menu, "mnuAtualizar", QStringLiteral("Atualizar relatório")), &TRelatorio::MenuAtualizar);
    ligar(itemMenu(*m_menu, "mnuSalvar", QStringLiteral("Salvar relatório")), &TRelatorio::MenuSalvar);
    m_menu->addSeparator();
    ligar(itemMenu(*m_menu, "mnuNovo", QStringLiteral("Novo relatório")), &TRelatorio::MenuNovo);
    ligar(itemMenu(*m_menu, "mnuNovaPasta", QStringLiteral("Nova pasta")), &TRelatorio::MenuNovaPasta);
    m_menu->addSeparator();
    // Only opens the in-place editor; the typed name comes back through itemChanged below, which
    // does the actual rename.
    connect(itemMenu(*m_menu, "mnuRenomear", QStringLiteral("Renomear")), &QAction::triggered, this, [this] {
        if (QTreeWidgetItem *atual = m_ui->tvwModelo->currentItem())
            m_ui->tvwModelo->editItem(atual);
    });
    ligar(itemMenu(*m_menu, "mnuExcluir", QStringLiteral("Excluir")), &TRelatorio::MenuExcluir);
    connect(m_menu, &QMenu::aboutToShow, this, &TfrmRelatorio::PopupMenuPopup);
    // The tree reports the point in the coordinates of its viewport, not of the whole widget, so
    // the viewport has to map it.
    connect(m_ui->tvwModelo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { m_menu->popup(m_ui->tvwModelo->viewport()->mapToGlobal(ponto)); });

    connect(&Relatorio, &TRelatorio::arvoreMudou, this, &TfrmRelatorio::arvoreMontar);
    connect(&Relatorio, &TRelatorio::painelMudou, this, &TfrmRelatorio::painelMostrar);
    // Works only when the tree already shows the new row; with an unknown id nothing is edited.
    connect(&Relatorio, &TRelatorio::renomearPedido, this, [this](int id) {
        if (QTreeWidgetItem *novo = item(id)) {
            m_ui->tvwModelo->setCurrentItem(novo);
            m_ui->tvwModelo->editItem(novo);
        }
    });
    connect(m_ui->tvwModelo, &QTreeWidget::currentItemChanged, this, [this] { linhaEscolhida(); });
    connect(m_ui->tvwModelo, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) { duploClique(i); });
    // Also fires when code changes an item, so m_montando keeps a rebuild from being taken for a
    // rename.
    connect(m_ui->tvwModelo, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *i) {
        if (m_montando)
            return;
        // Copied now, because the item may already be deleted by a rebuild when the deferred call
        // runs.
        const int id = i->data(0, Qt::UserRole).toInt();
        const QString nome = i->text(0);
        // The tree is rebuilt by the rename: leave the item's own signal first.
        QTimer::singleShot(0, this, [this, id, nome] { acao([this, id, nome] { Relatorio.Renomear(id, nome); }); });
    });
    // editingFinished also comes when the field loses focus, which can happen as the panel closes;
    // without the check a name would be set with no panel open.
    connect(m_ui->edtNome, &QLineEdit::editingFinished, this, [this] {
        if (Relatorio.painel() != TRelatorio::Painel::Nenhum)
            acao([this] { Relatorio.NomeDefinir(m_ui->edtNome->text()); });
    });
    connect(m_ui->cboPastaRaiz, &QComboBox::currentIndexChanged, this, [this](int indice) { Relatorio.EscolherPasta(indice); });
    // The name is stored again before saving, since pressing the button from the keyboard need not
    // take the focus out of the field first. If NomeDefinir throws, Salvar is not reached.
    connect(m_ui->btnOk, &QPushButton::clicked, this, [this] {
        acao([this] {
            Relatorio.NomeDefinir(m_ui->edtNome->text());
            Relatorio.Salvar();
        });
    });
    connect(m_ui->btnCancelar, &QPushButton::clicked, this, [this] { acao([this] { Relatorio.Cancelar(); }); });
    connect(m_ui->btnVisualizar, &QPushButton::clicked, this,
            [this] { acao([this] { Relatorio.Abrir(TRelatorioExibir::reExibir); }); });
    connect(m_ui->btnImprimir, &QPushButton::clicked, this,
            [this] { acao([this] { Relatorio.Abrir(TRelatorioExibir::reImprimir); }); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// The current handler is a program-wide pointer to a member of this form, so it is cleared before
// the member dies. It is left alone when another form has put its own there in the meantime.
TfrmRelatorio::~TfrmRelatorio()
{
    if (TException::ExceptionAtual() == &Excecao)
        TException::ExceptionAtualDefinir(nullptr);
}

// Makes this form's Excecao the current handler before the work starts, so an error is reported
// against this form's data set. The result is false when the work failed, which showEvent uses to
// close the window. The handler stays current afterwards, until another replaces it or the
// destructor clears it.
bool TfrmRelatorio::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Excecao);
    return ActionGuard::run(trabalho);
}

void TfrmRelatorio::setRelatorioTela(const QString &tela)
{
    Relatorio.RelatorioTela = tela;
}

void TfrmRelatorio::PreencheFiltroRegistro(const ClientDataSet &dataSet, const QString &prefixo, bool todos, const QStringList &campos,
                                           const QString &chave)
{
    // The leading :: picks the free function, which this method's own name would otherwise hide.
    // The result replaces a list offered earlier.
    Relatorio.FiltroRegistro = ::PreencheFiltroRegistro(dataSet, prefixo, todos, campos, chave);
}

void TfrmRelatorio::FiltroPredefinidoAplicar()
{
    // RelatorioTela must be set beforehand. A screen outside the table, or one whose data set is
    // not active, leaves FiltroRegistro as it was. For "Imóvel" the list is built from cdsImovel
    // with its four address fields and CODIGO as the key.
    for (const Predefinicao &p : Predefinicoes()) {
        if (Relatorio.RelatorioTela != QString::fromUtf8(p.tela))
            continue;
        ClientDataSet &dataSet = m_modulos.DMC().dataSet(QString::fromLatin1(p.dataSet));
        if (dataSet.isActive())
            PreencheFiltroRegistro(dataSet, QString(), true, p.campos, QStringLiteral("CODIGO"));
    }
}

// The start-up work belongs to the first show only; a show event that comes later just passes to
// QDialog, so the tree and the selection are kept.
void TfrmRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Relatorio.SoftwareVirtual = false;
    if (!acao([this] { Relatorio.OnShow(); })) {
        // Rejecting is left to the event loop, because closing here would hide the dialog while it
        // is still being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_ui->lblTitulo->setText(Relatorio.TelaNome());
    m_ui->tvwModelo->expandAll();
    // Opens on the requested template. Both the row and its tree item must exist; otherwise the
    // selection stays as the tree was built.
    if (!m_modelo.isEmpty() && Relatorio.DataSetRelatorio->locate(QStringLiteral("NOMEARQUIVO"), {m_modelo}))
        if (QTreeWidgetItem *modelo = item(Relatorio.DataSetRelatorio->value(QStringLiteral("ID")).toInt()))
            m_ui->tvwModelo->setCurrentItem(modelo);
}

// Both accepting and rejecting a dialog end here. An open panel is cancelled first, while its data
// set is still open, and the window closes even if that cancel fails.
void TfrmRelatorio::done(int resultado)
{
    if (Relatorio.painel() != TRelatorio::Painel::Nenhum)
        acao([this] { Relatorio.Cancelar(); });
    Relatorio.DataSetRelatorio->close();
    Relatorio.FiltroRegistro.reset();
    QDialog::done(resultado);
}

// Walks the whole tree, nested and collapsed items included, so its cost grows with the number of
// rows.
QTreeWidgetItem *TfrmRelatorio::item(int id) const
{
    for (QTreeWidgetItemIterator i(m_ui->tvwModelo); *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toInt() == id)
            return *i;
    return nullptr;
}

// Rebuilds the tree from the rows of cdsRelatorio, in two passes because a child may come before
// its parent. The selection follows the data set's current record, not the other way round, so
// m_montando silences linhaEscolhida meanwhile. Item pointers from before the call are dead
// afterwards. With the data set closed the tree stays empty.
void TfrmRelatorio::arvoreMontar()
{
    m_montando = true;
    QTreeWidget &arvore = *m_ui->tvwModelo;
    arvore.clear();
    const ClientDataSet &linhas = *Relatorio.DataSetRelatorio;
    if (linhas.isActive()) {
        const int id = linhas.fieldIndex(QStringLiteral("ID")), pai = linhas.fieldIndex(QStringLiteral("RELATORIO_ID"));
        const int nome = linhas.fieldIndex(QStringLiteral("NOME")), icone = linhas.fieldIndex(QStringLiteral("ICONE"));
        QHash<int, QTreeWidgetItem *> itens;
        QList<std::pair<int, QTreeWidgetItem *>> filhos;
        for (int linha = 0; linha < linhas.recordCount(); ++linha) {
            auto *novo = new QTreeWidgetItem(QStringList{linhas.valueAt(linha, nome).toString()});
            novo->setData(0, Qt::UserRole, linhas.valueAt(linha, id));
            novo->setFlags(novo->flags() | Qt::ItemIsEditable);
            // ICONE 0 marks a folder, and a null or non-numeric value also converts to 0.
            const bool pasta = linhas.valueAt(linha, icone).toInt() == 0;
            novo->setIcon(0, style()->standardIcon(pasta ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
            itens.insert(linhas.valueAt(linha, id).toInt(), novo);
            filhos.append({linhas.valueAt(linha, pai).toInt(), novo});
        }
        // A row with RELATORIO_ID 3 goes under the item whose ID is 3. With RELATORIO_ID 0, or
        // when no row has that ID, it becomes a top-level item, so an orphan stays visible.
        for (const auto &[idPai, filho] : filhos) {
            if (QTreeWidgetItem *p = idPai != 0 ? itens.value(idPai) : nullptr)
                p->addChild(filho);
            else
                arvore.addTopLevelItem(filho);
        }
        // Sorting and expanding wait until the links are made, so they reach the nested items too.
        arvore.sortItems(0, Qt::AscendingOrder);
        arvore.expandAll();
        if (!linhas.isEmpty())
            if (QTreeWidgetItem *atual = itens.value(linhas.value(QStringLiteral("ID")).toInt()))
                arvore.setCurrentItem(atual);
    }
    m_montando = false;
}

// Moves the data set to the chosen row, which is what the menu's enabling reads. There is no
// current item when the tree is empty.
void TfrmRelatorio::linhaEscolhida()
{
    if (m_montando)
        return;
    if (QTreeWidgetItem *atual = m_ui->tvwModelo->currentItem())
        Relatorio.DataSetRelatorio->locate(QStringLiteral("ID"), {atual->data(0, Qt::UserRole)});
}

void TfrmRelatorio::painelMostrar()
{
    // The tree and both run buttons stay disabled while the panel is open, so the user cannot move
    // to another row or start a report halfway through naming one.
    const bool aberto = Relatorio.painel() != TRelatorio::Painel::Nenhum;
    m_ui->panNovo->setVisible(aberto);
    m_ui->tvwModelo->setEnabled(!aberto);
    m_ui->btnVisualizar->setEnabled(!aberto);
    m_ui->btnImprimir->setEnabled(!aberto);
    if (!aberto)
        return;
    m_ui->panNovoTitulo->setText(Relatorio.PainelTitulo());
    m_ui->edtNome->setText(Relatorio.DataSetRelatorioArquivo->value(QStringLiteral("NOME")).toString());
    // Clearing and filling the box change its index, which would call EscolherPasta with passing
    // values and overwrite the choice before PastaEscolhida is read below. The block lasts to the
    // end of the method, so setting the index is silent too.
    QSignalBlocker bloqueio(m_ui->cboPastaRaiz);
    m_ui->cboPastaRaiz->clear();
    for (const TRelatorio::PastaRaiz &pasta : Relatorio.PastasRaiz())
        m_ui->cboPastaRaiz->addItem(style()->standardIcon(QStyle::SP_DirIcon), pasta.nome, pasta.id);
    m_ui->cboPastaRaiz->setCurrentIndex(Relatorio.PastaEscolhida());
    m_ui->edtNome->setFocus();
}

void TfrmRelatorio::PopupMenuPopup()
{
    const auto acaoMenu = [this](const char *nome) { return m_menu->findChild<QAction *>(QString::fromLatin1(nome)); };
    const ClientDataSet &linhas = *Relatorio.DataSetRelatorio;
    const bool linha = linhas.isActive() && !linhas.isEmpty() && m_ui->tvwModelo->currentItem();
    // An empty PERMITIRALTERACAO is treated differently by the items below: it still allows
    // deleting and renaming, which are refused only on Nao, but not altering the layout, which
    // needs exactly "Sim".
    const QString permitir = linha ? linhas.value(QStringLiteral("PERMITIRALTERACAO")).toString() : QString();
    // Only a row with a file name is a template; on other rows, such as folders, the items that
    // need a file are disabled. Items not named below stay enabled even with no row selected.
    const bool modelo = linha && !linhas.value(QStringLiteral("NOMEARQUIVO")).toString().isEmpty();
    acaoMenu("mnuExcluir")->setEnabled(linha && permitir != Nao);
    acaoMenu("mnuRenomear")->setEnabled(linha && permitir != Nao);
    acaoMenu("mnuAlterarLayout")->setEnabled(modelo && permitir == QLatin1String("Sim"));
    acaoMenu("mnuClonar")->setEnabled(modelo);
    acaoMenu("mnuAtualizar")->setEnabled(modelo);
    acaoMenu("mnuSalvar")->setEnabled(modelo);
}

void TfrmRelatorio::duploClique(QTreeWidgetItem *clicado)
{
    // Locates the row itself rather than relying on the selection, since Abrir takes no row.
    if (!clicado || !Relatorio.DataSetRelatorio->locate(QStringLiteral("ID"), {clicado->data(0, Qt::UserRole)}))
        return;
    const ClientDataSet &linhas = *Relatorio.DataSetRelatorio;
    // Folders and rows at the root do not open: ICONE 2 with RELATORIO_ID 5 is previewed, ICONE 2
    // with RELATORIO_ID 0 is not.
    if (linhas.value(QStringLiteral("RELATORIO_ID")).toInt() == 0 || linhas.value(QStringLiteral("ICONE")).toInt() == 0)
        return;
    acao([this] { Relatorio.Abrir(TRelatorioExibir::reExibir); });
}

void TfrmRelatorio::RelatorioAbrir()
{
    RelatorioUsuario usuario;
    // Without an active user data set, usuario keeps its default values and the variables are
    // still set.
    if (ClientDataSet *u = Relatorio.DataSetUsuario; u && u->isActive()) {
        usuario.id = u->value(QStringLiteral("ID")).toLongLong();
        usuario.corretorId = u->value(QStringLiteral("CORRETOR_ID")).toLongLong();
        usuario.administrador = u->value(QStringLiteral("ADMINISTRADOR")).toString();
        usuario.administradorLiberarFuncao = u->value(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString();
    }
    // The session name is passed as a function, so m_sm is asked for it only on the screens that
    // use it.
    const QVariantMap variaveis =
        RelatorioVariaveis(Relatorio.TelaNome(), usuario, [this] { return m_sm.Utils().SessaoNome(); });
    for (auto i = variaveis.cbegin(); i != variaveis.cend(); ++i)
        Relatorio.Dados().setVariable(i.key(), i.value());
}
