// The lead form's interest profiles: the summary, the editor (selection and edit pages) and the
// choice of a profile for the properties search.
#include "client/people/PreCadastro.h"

#include "ui_PreCadastro.h"
#include "client/forms/Utils.h"
#include "client/people/PerfilPesquisaImoveis.h"
#include "client/people/PerfilResumo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDialog>
#include <QLabel>
#include <memory>

namespace {

const QString ID = QStringLiteral("ID");
const QString INTERESSADO = QStringLiteral("INTERESSADO");
const QString TIPOIMOVEL = QStringLiteral("TIPOIMOVEL");

} // namespace

void TfrmPreCadastro::perfisLigar()
{
    // Binds a button to a parameterless method of the form and runs it through acao, as the other
    // handlers here do by hand.
    const auto botao = [this](QAbstractButton *b, void (TfrmPreCadastro::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(m_ui->btnPerfisEditar, &TfrmPreCadastro::PerfisEditar);
    botao(m_ui->btnPerfilAdicionar, &TfrmPreCadastro::PerfilAdicionar);
    botao(m_ui->btnPerfilEditar, &TfrmPreCadastro::PerfilEditar);
    botao(m_ui->btnPerfilExcluir, &TfrmPreCadastro::PerfilExcluir);
    botao(m_ui->btnPerfilCancelar, &TfrmPreCadastro::PerfilCancelar);
    botao(m_ui->btnPerfilOk, &TfrmPreCadastro::PerfilOk);
    connect(m_ui->grdPerfis, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { PerfilEditar(); }); });
    // A profile without a type gets "(Nenhum)" once its interest is chosen.
    connect(m_ui->cbxInteresse, &QComboBox::activated, this, [this] {
        acao([this] {
            // The value is written only while the profile is being edited or inserted, and only
            // over a null type, so a type already chosen survives a change of interest.
            if (perfis().isActive() && perfis().state() != ClientDataSet::State::Browse && perfis().isNull(TIPOIMOVEL))
                perfis().setValue(TIPOIMOVEL, QStringLiteral("(Nenhum)"));
        });
    });
    connect(m_ui->lblBairros, &QLabel::linkActivated, this, [this] { acao([this] { BairrosSelecionar(); }); });
    botao(m_ui->btnLocalizarImoveis, &TfrmPreCadastro::ImoveisLocalizar);
    connect(m_ui->grdCruzamento, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { PerfilCruzar(); }); });
    connect(m_ui->btnCruzamentoFechar, &QAbstractButton::clicked, this, [this] { m_ui->stkPerfis->setCurrentWidget(m_ui->pgResumo); });
}

// The neighbourhoods of the profile being edited: those already chosen come ticked; OK replaces
// them all (none chosen: none kept). They reach the database with the lead's next save.
void TfrmPreCadastro::BairrosSelecionar()
{
    if (!perfilPresente())
        throw SilentAbort();
    // The dialog has no parent, so this pointer owns it and frees it on every way out, exceptions
    // included. The data set found below is its child and lives just as long.
    std::unique_ptr<QWidget> dialogo(Formularios::Obter(QStringLiteral("TfrmBairroSelecao"))());
    // The picker is created by its registered name, so the compiler can't check what comes back.
    // Both the dialog type and its data set are tested before any neighbourhood is touched.
    auto *janela = qobject_cast<QDialog *>(dialogo.get());
    auto *escolhidos = dialogo->findChild<ClientDataSet *>(QStringLiteral("cdsBairrosSelecionados"));
    if (!janela || !escolhidos)
        throw Formularios::FormularioAusente("Falha interna do Tavrel: a seleção de bairros não oferece os bairros escolhidos.");
    // A profile just added already has its id from perfilNovo, so neighbourhoods can be attached
    // to it before it is saved.
    const QVariant perfilId = perfis().value(ID);
    bairrosAbrir(perfilId);
    ClientDataSet &b = bairros();
    static const QStringList Campos{QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF")};
    // setRecNo counts records from 1, whereas valueAt, used in bairrosMostrar, counts rows from 0.
    for (int linha = 1; linha <= b.recordCount(); ++linha) {
        b.setRecNo(linha);
        escolhidos->append();
        for (const QString &campo : Campos)
            escolhidos->setValue(campo, b.value(campo));
        escolhidos->post();
    }
    if (janela->exec() != QDialog::Accepted)
        return;
    // Deleting shrinks the set, so the loop goes back to the first row until none is left;
    // counting upwards over the rows would skip some.
    while (!b.isEmpty()) {
        b.first();
        b.deleteRecord();
    }
    for (int linha = 1; linha <= escolhidos->recordCount(); ++linha) {
        escolhidos->setRecNo(linha);
        b.append();
        // Each choice becomes a new row with a new id, even one that was there before. With A and
        // B stored and B and C chosen, two rows are deleted and two inserted, and B changes its
        // id.
        b.setValue(ID, m_sm.Utils().ObterId(QStringLiteral("precadastro_perfil_bairros")));
        b.setValue(QStringLiteral("PRECADASTRO_PERFIL_ID"), perfilId);
        for (const QString &campo : Campos)
            b.setValue(campo, escolhidos->value(campo));
        b.post();
    }
    bairrosMostrar();
}

// The neighbourhoods of that profile in their data set, unless it already holds them (with the
// choices not saved yet).
void TfrmPreCadastro::bairrosAbrir(const QVariant &perfilId)
{
    ClientDataSet &b = bairros();
    const QString parametro = QStringLiteral("precadastro_perfil_id");
    // The parameter left by the last open tells whose rows are held. Reopening for the same
    // profile would read the stored rows again and lose the choices made since.
    if (b.isActive() && b.param(parametro) == perfilId)
        return;
    b.close();
    b.setParam(parametro, perfilId);
    b.open();
}

void TfrmPreCadastro::bairrosMostrar()
{
    QStringList nomes;
    // With no profile shown nothing is opened and the label is emptied, so the previous profile's
    // neighbourhoods don't linger.
    if (perfilPresente()) {
        bairrosAbrir(perfis().value(ID));
        ClientDataSet &b = bairros();
        for (int linha = 0; linha < b.recordCount(); ++linha)
            nomes << b.valueAt(linha, b.fieldIndex(QStringLiteral("BAIRRO"))).toString();
    }
    m_ui->lblBairrosLista->setText(nomes.join(QStringLiteral(", ")));
}

// "Localizar imóveis com este perfil": the property search from a profile of the lead; pending
// changes are saved first (the save itself opens the search when the profile changed).
void TfrmPreCadastro::ImoveisLocalizar()
{
    // The search belongs to the property screen, so the permission is checked with a local TUtils
    // set to that screen and not with the lead form's own.
    TUtils imovel;
    imovel.Tela = QStringLiteral("Imóvel");
    imovel.Ligar(m_modulos.DMO(), m_sm);
    imovel.VerificaPermissao(QStringLiteral("Consulta"));
    if (!dados().isActive() || dados().isNull(ID))
        throw SilentAbort();
    if (pendente()) {
        Gravar();
        return;
    }
    // Read afresh, since nothing is pending at this point: the choice below is made on the
    // profiles as stored.
    DataSetPerfilAbrir();
    if (perfis().isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe perfil para ser cruzado."));
        throw SilentAbort();
    }
    // No profile gives the message, a single one is searched at once because the cursor already
    // stands on it, and two or more bring up the list, where PerfilCruzar continues.
    if (perfis().recordCount() == 1) {
        ImoveisPerfilPesquisar();
        return;
    }
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgCruzamento);
}

// A double click on the cross-match list: the search for that profile.
void TfrmPreCadastro::PerfilCruzar()
{
    if (!perfis().isActive() || perfis().isEmpty())
        throw SilentAbort();
    if (perfis().value(TIPOIMOVEL).toString() == QLatin1String("(Nenhum)")) {
        MensagemInformacao(QStringLiteral("Este perfil não pode ser cruzado, pois, o tipo de imóvel  é igual a '(Nenhum)'."));
        throw SilentAbort();
    }
    ImoveisPerfilPesquisar();
    // Reached only when the search has closed without an error; if it throws, the cross-match list
    // stays in view.
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgResumo);
}

// The property search filled from the current profile, shown until it closes.
void TfrmPreCadastro::ImoveisPerfilPesquisar()
{
    // The neighbourhoods come from the server and not from the bairros data set, so only saved
    // ones take part. ImoveisLocalizar saves pending changes before it gets here.
    const PerfilPesquisaImoveis entrada =
        PerfilPesquisaImoveis::DoPerfil(perfilAtual(), m_sm.PreCadastro().PerfilBairros(perfis().value(ID).toInt()));
    // The global origin is cleared by a destructor, so it is reset even when opening the search
    // throws; otherwise a later search would still seem to come from a lead.
    struct Origem {
        ~Origem() { Globais().PesquisaImovelOrigem.clear(); }
    } origem;
    Globais().PesquisaImovelOrigem = QStringLiteral("Pre-Cadastro");
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.PerfilPesquisar"),
                               {entrada.Mapa()});
}

void TfrmPreCadastro::DataSetPerfilAbrir()
{
    ClientDataSet &p = perfis();
    p.close();
    // A closed lead data set gives a null parameter instead of being read.
    p.setParam(QStringLiteral("precadastro_id"), dados().isActive() ? dados().value(ID) : QVariant());
    p.open();
}

QStringList TfrmPreCadastro::Interesses(TSM &sm)
{
    // The two fixed interests keep the first places. Blank texts and repeats are dropped: stored
    // "Comprar", " " and "Temporada" give "Alugar", "Comprar", "Temporada". The comparison is
    // case-sensitive, so "alugar" would be an item of its own.
    QStringList lista{QStringLiteral("Alugar"), QStringLiteral("Comprar")};
    const DataPacket guardados = sm.PreCadastro().Interesses();
    const int coluna = guardados.fieldIndex(INTERESSADO);
    for (const QVariantList &linha : guardados.rows) {
        const QString interesse = linha.value(coluna).toString();
        if (!interesse.trimmed().isEmpty() && !lista.contains(interesse))
            lista.append(interesse);
    }
    return lista;
}

void TfrmPreCadastro::ListaInteressePreencher()
{
    const QStringList lista = Interesses(m_sm);
    // Clearing the box would lose the current interest, and its signals could pass that on. They
    // are off while the list is replaced, and the value is put back afterwards.
    const QSignalBlocker bloqueio(m_ui->cbxInteresse);
    const QVariant atual = m_ui->cbxInteresse->valor();
    m_ui->cbxInteresse->clear();
    m_ui->cbxInteresse->addItems(lista);
    m_ui->cbxInteresse->setValor(atual);
}

void TfrmPreCadastro::perfilNovo()
{
    ClientDataSet &p = perfis();
    p.append();
    // The id is taken now and not at the save, because the neighbourhood rows refer to it while
    // the profile is still unsaved.
    p.setValue(ID, m_sm.Utils().ObterId(QStringLiteral("precadastro_perfils")));
    if (!dados().isNull(ID))
        p.setValue(QStringLiteral("PRECADASTRO_ID"), dados().value(ID));
    p.setValue(INTERESSADO, QStringLiteral("Alugar"));
    filaAcessoAplicar();
}

PerfilInteresse TfrmPreCadastro::perfilAtual() const
{
    // PerfilDe reads columns through a function, so one routine serves both the current record
    // here and the packet rows in PerfilHtmlGerar. The neighbourhood list is left empty; whoever
    // needs the names gets them separately.
    return PerfilResumo::PerfilDe([this](const QString &campo) { return perfis().value(campo); }, {});
}

// Works from packets and leaves the perfis and bairros data sets alone, so it can run during an
// edit and shows what is stored, not unsaved changes. Each profile costs one more server call for
// its neighbourhoods.
void TfrmPreCadastro::PerfilHtmlGerar(qint32 PreCadastroId)
{
    // A network lead's profiles and their neighbourhoods are read from its network.
    const DataPacket lidos = PreCadastroDaRede ? m_sm.Redes().GetPreCadastroPerfil(m_rede, PreCadastroId) : m_sm.PreCadastro().Perfis(PreCadastroId);
    QList<PerfilInteresse> lista;
    const int id = lidos.fieldIndex(ID);
    for (const QVariantList &linha : lidos.rows) {
        QList<std::optional<QString>> nomes;
        const qint32 perfilId = linha.value(id).toInt();
        const QString bairrosTexto = PreCadastroDaRede ? m_sm.Redes().GetPreCadastroPerfilBairros(m_rede, perfilId)
                                                       : m_sm.PreCadastro().PerfilBairros(perfilId);
        // Empty parts are skipped, so a profile without neighbourhoods gets an empty list and not
        // one blank name; "A, B" gives two names.
        for (const QString &nome : bairrosTexto.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            nomes.append(nome);
        lista.append(PerfilResumo::PerfilDe([&](const QString &campo) { return linha.value(lidos.fieldIndex(campo)); }, nomes));
    }
    // A lead without profiles clears the summary, so that of the lead shown before doesn't remain.
    m_ui->txtPerfilResumo->setHtml(lidos.rows.isEmpty() ? QString() : PerfilResumo::Html(lista));
}

void TfrmPreCadastro::PerfisEditar()
{
    // The button is a toggle: from either editor page it returns to the summary, leaving the data
    // sets untouched.
    if (m_ui->stkPerfis->currentWidget() == m_ui->pgPerfilSelecao || m_ui->stkPerfis->currentWidget() == m_ui->pgPerfilEdicao) {
        m_ui->stkPerfis->setCurrentWidget(m_ui->pgResumo);
        return;
    }
    // Opening again would throw away profile changes not saved yet, so the profiles are read from
    // the server only when there are none.
    if (!DataSetAlterado(perfis()))
        DataSetPerfilAbrir();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilSelecao);
}

void TfrmPreCadastro::PerfilAdicionar()
{
    perfis().checkBrowseMode();
    perfilNovo();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilEdicao);
    bairrosMostrar();
}

void TfrmPreCadastro::PerfilEditar()
{
    if (!perfis().isActive() || perfis().isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe perfil para ser editado."));
        throw SilentAbort();
    }
    // The record enters the edit state before the page appears, since the interest handler writes
    // only outside Browse.
    perfis().edit();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilEdicao);
    bairrosMostrar();
}

void TfrmPreCadastro::PerfilCancelar()
{
    if (perfis().isActive())
        perfis().cancel();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilSelecao);
}

// OK saves the lead with its profiles, after the profile's checks; nothing changed: back to the list.
void TfrmPreCadastro::PerfilOk()
{
    focoLimpar();
    ClientDataSet &p = perfis();
    // Neighbourhoods live in their own data set, so a change made only there must count too, or OK
    // would drop it. That set may never have been opened, hence the isActive test first.
    if (!DataSetAlterado(p) && !(bairros().isActive() && DataSetAlterado(bairros()))) {
        p.cancel();
        m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilSelecao);
        return;
    }
    const QString erro = PreCadastroRegras::PerfilValidar(perfilAtual());
    if (!erro.isEmpty()) {
        MensagemInformacao(erro);
        // The box to focus is recognised by the quoted field name inside the message, so rewording
        // that message in PerfilValidar would lose the focus without any error.
        if (erro.contains(QStringLiteral("'Interesse'")) && m_ui->cbxInteresse->isEnabled())
            m_ui->cbxInteresse->setFocus();
        throw SilentAbort();
    }
    Gravar();
}

void TfrmPreCadastro::PerfilExcluir()
{
    if (!perfis().isActive() || perfis().isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe perfil para ser excluído."));
        throw SilentAbort();
    }
    // The row leaves the local data set only; nothing is applied here, so the database keeps the
    // profile until the lead is saved.
    if (MensagemSimNao(QStringLiteral("Deseja realmente excluir este perfil?"), PromptIcon::Information) == PromptButton::Yes)
        perfis().deleteRecord();
}
