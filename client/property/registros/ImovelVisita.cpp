/*
 * Runs the window for visit notes and the properties shown on each visit. Two data sets move
 * together: the notes, driven by the Anotacao controller, and the visited properties, loaded for
 * one ANOTACAO_ID at a time. User actions pass through acao, which makes this window's exception
 * handler the current one. Saving starts in the note controller, which calls back imoveisGravar
 * with the note's id so that the property rows are stamped and sent with it. The m_gravando flag
 * is raised around each save that this window starts.
 */
#include "client/property/registros/ImovelVisita.h"
#include "client/shell/FormulariosAbertos.h"

#include "ui_ImovelVisita.h"
#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/AnotacaoDescricao.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QApplication>
#include <QHeaderView>
#include <QScopedValueRollback>

namespace {

const QString ID = QStringLiteral("ID");
const QString VisitaTela = QStringLiteral("ImovelVisita");

// Looked up by name at each use. The methods here share this one data set, so its ANOTACAO_ID
// parameter decides whose properties are loaded.
ClientDataSet &imoveisVisitados(ModulosCliente &modulos)
{
    return modulos.DMC().dataSet(QStringLiteral("cdsImovelVisita"));
}

} // namespace

TfrmImovelVisita::TfrmImovelVisita(TSM &sm, ModulosCliente &modulos, TCadastro &cadastro, TUtils &utils, QWidget *parent)
    : QDialog(parent), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmImovelVisita>())
{
    // Closing destroys the window, so a pointer kept by a caller is not valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    ClientDataSet &anotacoes = modulos.DMC().dataSet(QStringLiteral("cdsAnotacao"));
    Anotacao.DataSetAnotacao = &anotacoes;
    Anotacao.ForeignKeys = {QStringLiteral("precadastro_id"), QStringLiteral("imovel_id"), QStringLiteral("empreendimento_id")};
    Anotacao.Cadastro = &cadastro;
    Anotacao.Utils = &utils;
    Anotacao.ConexaoBD = &sm;
    Anotacao.ComboBoxUsuarioDe = m_ui->cbxDe;
    Anotacao.ComboBoxAssunto = m_ui->cbxAssunto;
    // The properties go with the note, in the note's transaction.
    Anotacao.OnGravarAnotacao = [this](TAnotacao &, qint32 &id) { imoveisGravar(id); };
    Exception.Ligar(utils, anotacoes);

    // Rich text where the server keeps it (Firebird), plain text on MySQL.
    if (sm.Utils().ServidorBancoDados() == QLatin1String("MySQL")) {
        // One of the two description editors is removed before the DataBinder is created. On MySQL
        // txtDescricao is null from here on, and AnotacaoDescricao below is given that null.
        delete m_ui->txtDescricao;
        m_ui->txtDescricao = nullptr;
    } else {
        delete m_ui->memDescricao;
        m_ui->memDescricao = nullptr;
    }
    ClientDataSet &ativos = modulos.DMO().dataSet(QStringLiteral("cdsLookupUsuario"));
    ClientDataSet &todos = modulos.DM().dataSet(QStringLiteral("cdsLookupUsuario"));
    ClientDataSet &empreendimentos = modulos.DMC().dataSet(QStringLiteral("cdsEmpreendimento"));
    for (ClientDataSet *ds : {&ativos, &todos, &empreendimentos}) {
        // These three lists are closed and opened so that they are read again for this window; the
        // property lookup below is opened only when it is not active yet.
        ds->close();
        ds->open();
    }
    ClientDataSet &imoveis = modulos.DMO().dataSet(QStringLiteral("cdsLookupImovel"));
    if (!imoveis.isActive())
        imoveis.open();
    m_ui->cbxPara->setLista(&ativos);
    m_ui->cbxDe->setLista(&todos);
    m_ui->cbxEmpreendimento->setLista(&empreendimentos);

    Anotacao.AbrirAnotacao(0, 0, QString());
    // The notes must be open first, because the current note's id selects the properties. Without
    // a note the list is opened for id 0.
    visitadosAbrir(anotacoes.isEmpty() ? 0 : anotacoes.value(ID).toInt());
    ClientDataSet &visitados = imoveisVisitados(modulos);
    new DataBinder(this, anotacoes, {{QStringLiteral("visitados"), &visitados}});
    m_ui->grdImoveis->setDataSet(&visitados);
    Anotacao.BuscarAssuntosParametrizados();
    m_descricao = std::make_unique<AnotacaoDescricao>(m_ui->txtDescricao, anotacoes, this);
    for (DataGrid *grade : {m_ui->grdAnotacao, m_ui->grdImoveis}) {
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->horizontalHeader()->setStretchLastSection(true);
    }
    m_ui->grdImoveis->setColumnWidth(0, 80);
    m_ui->grdAnotacao->setColumnWidth(m_ui->grdAnotacao->colunaDoCampo(QStringLiteral("DATA")), 140);

    // Takes the work by value, because the lambda connected to the button outlives this call.
    const auto clicar = [this](QAbstractButton *botao, std::function<void()> trabalho) {
        connect(botao, &QAbstractButton::clicked, this, [this, trabalho] { acao(trabalho); });
    };
    clicar(m_ui->btnNovo, [this] { Novo(); });
    clicar(m_ui->btnGravar, [this] { btnGravarClick(); });
    clicar(m_ui->btnAlterar, [this] { Alterar(); });
    clicar(m_ui->btnExcluir, [this] { Excluir(); });
    clicar(m_ui->btnAdicionar, [this] { Adicionar(); });
    clicar(m_ui->btnRemover, [this] { Remover(); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_ui->grdAnotacao, &QAbstractItemView::clicked, this, [this] {
        // Alterar may have unlocked the author for the note shown before; choosing a note in the
        // grid locks it again.
        m_ui->cbxDe->setEnabled(false);
        acao([this] { ImoveisMostrar(); });
    });
    connect(m_ui->grdImoveis, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { imovelAbrir(); }); });
    // Moving to another note (the notes' data set, before it scrolls) first saves the properties
    // added to or removed from the one being left.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovelVisita.AlteracoesGravar"), [this] {
        if (!m_gravando && DataSetAlterado(imoveisVisitados(m_modulos)))
            btnGravarClick();
    });
}

TfrmImovelVisita::~TfrmImovelVisita()
{
    // The current handler is a shared pointer to a member of this window. It is cleared only while
    // it still points here, so another window's handler stays in place.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

// The handler is set again for each action, since another window may have made its own current in
// between. The result tells whether the work went through, and reject relies on it to decide on
// closing.
bool TfrmImovelVisita::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void TfrmImovelVisita::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per opening: coming back from the property search shows the window again.
    if (m_ativada)
        return;
    // Set before the work starts, so that a window opened by that work and then closed does not
    // bring the opening steps in a second time.
    m_ativada = true;
    acao([this] {
        // Visit mode returns early: visitaCriar loads and fills the property list itself, and the
        // normal path would read it again for the current note.
        if (Anotacao.Utils && Anotacao.Utils->Tela == VisitaTela) {
            visitaCriar();
            return;
        }
        if (Anotacao.DataSetAnotacao->isEmpty())
            Novo();
        ImoveisMostrar();
    });
    m_ui->grdAnotacao->setFocus();
}

// The parameter is set while the data set is closed and takes effect when it opens. The callers
// pass 0 for a note that has no id yet.
void TfrmImovelVisita::visitadosAbrir(qint32 anotacaoId)
{
    ClientDataSet &visitados = imoveisVisitados(m_modulos);
    visitados.close();
    visitados.setParam(QStringLiteral("ANOTACAO_ID"), anotacaoId);
    visitados.open();
}

void TfrmImovelVisita::AnotacaoAbrir(qint32 AnotacaoId)
{
    m_anotacaoId = AnotacaoId;
    Anotacao.AbrirAnotacao(AnotacaoId, 0, QString());
    visitadosAbrir(AnotacaoId);
}

// Creates and saves the visit note without waiting for the user. The order matters: an unfinished
// edit is dropped, the note is posted, the list is emptied for id 0, the property row is added,
// and only then does the save run. That row carries no ANOTACAO_ID yet; imoveisGravar fills it in.
// With no current property the note is saved alone.
void TfrmImovelVisita::visitaCriar()
{
    ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    if (anotacoes.state() != ClientDataSet::State::Browse)
        anotacoes.cancel();
    Anotacao.Novo();
    anotacoes.setValue(QStringLiteral("ASSUNTO"), QStringLiteral("Apresentação de Imóvel"));
    anotacoes.setValue(QStringLiteral("OCORRENCIA"), QStringLiteral("Visita"));
    anotacoes.setValue(QStringLiteral("DATA"), Clock::now());
    anotacoes.setValue(QStringLiteral("DATAEMITIRAVISO"), Clock::now());
    anotacoes.post();
    visitadosAbrir(0);
    ClientDataSet &visitados = imoveisVisitados(m_modulos);
    const ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
    if (imovel.isActive() && !imovel.isEmpty()) {
        visitados.append();
        visitados.setValue(ID, qint32(m_sm.Utils().ObterId(QStringLiteral("imovel_visitas"))));
        visitados.setValue(QStringLiteral("IMOVEL_ID"), imovel.value(ID));
        visitados.post();
    }
    m_ui->dtpData->setFocus();
    // Goes back to its former value when the scope ends, also when the save throws, so that later
    // scrolls can save again.
    const QScopedValueRollback gravando(m_gravando, true);
    Anotacao.GravarConfirmar();
}

// Runs inside the note's save, with the id the note is saved under. Rows that already have an ID
// and this note's id are left alone; the others are completed. Saving note 12, a row with
// ANOTACAO_ID 12 is skipped, while a newly added row, whose null reads as 0, is stamped with 12.
void TfrmImovelVisita::imoveisGravar(qint32 anotacaoId)
{
    ClientDataSet &visitados = imoveisVisitados(m_modulos);
    if (!visitados.isActive())
        return;
    // Settles a row still being edited before the loop moves through the records.
    visitados.checkBrowseMode();
    // Record numbers start at 1, so the loop runs up to and including the count.
    for (int linha = 1; linha <= visitados.recordCount(); ++linha) {
        visitados.setRecNo(linha);
        if (!visitados.isNull(ID) && visitados.value(QStringLiteral("ANOTACAO_ID")).toInt() == anotacaoId)
            continue;
        visitados.edit();
        if (visitados.isNull(ID))
            visitados.setValue(ID, qint32(m_sm.Utils().ObterId(QStringLiteral("imovel_visitas"))));
        visitados.setValue(QStringLiteral("ANOTACAO_ID"), anotacaoId);
        visitados.post();
    }
    // No error is tolerated: one refused row throws out of the callback, so that the note's save
    // does not go on as if its properties had been stored.
    if (visitados.applyUpdates(0) > 0)
        throw SilentAbort();
    visitados.setParam(QStringLiteral("ANOTACAO_ID"), anotacaoId); // read again as the note's
}

void TfrmImovelVisita::ImoveisMostrar()
{
    const ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    ClientDataSet &visitados = imoveisVisitados(m_modulos);
    // Closing the data set would lose rows not yet sent, so the list stays as it is until they are
    // saved.
    if (visitados.isActive() && visitados.changeCount() > 0)
        return; // rows still to go with their note
    visitados.close();
    // A closed or empty notes data set, or a note without an id, loads the list for id 0.
    visitados.setParam(QStringLiteral("ANOTACAO_ID"),
                       anotacoes.isActive() && !anotacoes.isEmpty() && !anotacoes.isNull(ID) ? anotacoes.value(ID) : QVariant(0));
    visitados.open();
}

void TfrmImovelVisita::Novo()
{
    // The description is sent while the old note is still current; once Anotacao.Novo has run, the
    // text would belong to another record.
    m_descricao->enviar();
    ClientDataSet &visitados = imoveisVisitados(m_modulos);
    visitados.close();
    visitados.setParam(QStringLiteral("ANOTACAO_ID"), 0);
    visitados.open();
    ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    Anotacao.Novo();
    anotacoes.setValue(QStringLiteral("DATA"), Clock::now());
    anotacoes.setValue(QStringLiteral("DATAEMITIRAVISO"), Clock::now());
    // A broker's notes are private unless he says otherwise.
    const ClientDataSet *usuario = Anotacao.Utils ? Anotacao.Utils->DataSetUsuario.data() : nullptr;
    if (usuario && usuario->isActive() && !usuario->isEmpty() && !usuario->isNull(QStringLiteral("CORRETOR_ID")))
        anotacoes.setValue(QStringLiteral("PRIVADO"), QStringLiteral("Sim"));
    anotacoes.post();
    m_ui->cbxDe->setEnabled(false);
    // Shows the new note's description in place of the one sent above.
    m_descricao->mostrar();
    m_ui->dtpData->setFocus();
}

// A note without a lead has nothing to mark, so the server is called only when PRECADASTRO_ID is
// filled.
void TfrmImovelVisita::leadAtualizar()
{
    const ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    if (anotacoes.isActive() && !anotacoes.isEmpty() && !anotacoes.isNull(QStringLiteral("PRECADASTRO_ID")))
        m_sm.PreCadastro().DataAtualizacaoRefresh(anotacoes.value(QStringLiteral("PRECADASTRO_ID")).toInt());
}

void TfrmImovelVisita::btnGravarClick()
{
    m_descricao->enviar();
    // The lead is marked only after the save returns; if the save throws, the mark is not made and
    // the flag is still restored.
    const QScopedValueRollback gravando(m_gravando, true);
    Anotacao.GravarConfirmar();
    leadAtualizar();
}

void TfrmImovelVisita::Alterar()
{
    ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    if (!anotacoes.isActive() || anotacoes.isEmpty() || anotacoes.isNull(ID))
        return;
    // The permission check belongs to the main window, which is searched for among the open
    // windows. The first one found decides, and all it unlocks is the author combo.
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<TfrmPrincipal *>(janela)) {
            if (principal->PermissaoAlteracao(anotacoes, VisitaTela))
                m_ui->cbxDe->setEnabled(true);
            return;
        }
}

void TfrmImovelVisita::Excluir()
{
    // The window is not left without a note: deleting the last one starts a new one, otherwise the
    // properties of the note now current are read.
    Anotacao.Excluir();
    if (Anotacao.DataSetAnotacao->isEmpty())
        Novo();
    else
        ImoveisMostrar();
}

void TfrmImovelVisita::Adicionar()
{
    // The property search appends the property it picks to the list.
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"), {VisitaTela});
}

void TfrmImovelVisita::Remover()
{
    ClientDataSet &visitados = imoveisVisitados(m_modulos);
    if (!visitados.isActive() || visitados.isEmpty())
        return;
    if (MensagemSimNao(QStringLiteral("Deseja remover este imóvel da lista de visitas?"), PromptIcon::Information) != PromptButton::Yes)
        return;
    // Unlike an added property, which waits for the note's save, a removal is sent to the server
    // at once. The refresh then reads the list again.
    visitados.deleteRecord();
    if (visitados.applyUpdates(0) > 0)
        throw SilentAbort();
    visitados.refresh();
}

void TfrmImovelVisita::imovelAbrir()
{
    const ClientDataSet &visitados = imoveisVisitados(m_modulos);
    // A separate gate is set up under the property screen's name, so the right checked is the one
    // for consulting properties and not the one for this window.
    TUtils direito;
    direito.Tela = QStringLiteral("Imóvel");
    direito.Ligar(m_modulos.DMO(), m_sm);
    direito.VerificaPermissao(QStringLiteral("Consulta"));
    if (!visitados.isActive() || visitados.isEmpty())
        return;
    Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"), {visitados.value(QStringLiteral("IMOVEL_ID"))});
    // QDialog turns the close of a visible window into a call to reject, so pending changes go
    // through the same steps as with the exit button.
    close();
}

// The exit button, Escape and the window's close button all end here. If the guarded work fails,
// the window stays open with its data.
void TfrmImovelVisita::reject()
{
    const bool fechou = acao([this] {
        m_descricao->enviar();
        // Read before Fechar, which may settle the changes and leave no trace that there were any.
        const bool pendente = DataSetAlterado(*Anotacao.DataSetAnotacao) || DataSetAlterado(imoveisVisitados(m_modulos));
        Anotacao.Fechar();
        if (pendente)
            leadAtualizar();
    });
    if (fechou)
        QDialog::reject();
}
