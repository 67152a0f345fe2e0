/*
 * Decides how much of a property the current user may see and change, and sets the form
 * accordingly. VerificaEnderecoOcultar collects the facts, ImovelVisoes::Decidir turns them into
 * m_visao, and aplicar carries that out on the widgets, with travar and BloquearControles doing
 * the locking. AbrirImovelRede shows a property of a partner network by pointing the shared
 * datasets at the network's provider; RedeRestaurar must run before they serve the agency's own
 * data again. m_daRede and m_rede hold that mode and also choose who receives the proposal
 * e-mails.
 */
#include "client/property/ImovelPaginaVisoes.h"

#include "client/network/RedeParceiro.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/property/PesquisaImovel.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/RedeConsultas.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Imovel.h"
#include "ui_RedeParceiro.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Shown in place of the real address type and street when aplicar masks the address.
const QString Outros = QStringLiteral("Outros");
const QString NaoInformado = QStringLiteral("Não informado");

QString usuarioTexto(ModulosCliente &modulos, const char *campo)
{
    return LoginPassos::UsuarioCampo(modulos, QString::fromLatin1(campo)).toString();
}

// A widget added at the end of a group box's layout, whatever its kind.
void acrescentar(QWidget &grupo, QWidget *w)
{
    // A box layout takes the widget at its end. A grid gets a new last row, where the span of -1
    // stretches the widget to the right edge. With another kind of layout the widget stays an
    // unplaced child.
    if (auto *caixa = qobject_cast<QBoxLayout *>(grupo.layout()))
        caixa->addWidget(w);
    else if (auto *grade = qobject_cast<QGridLayout *>(grupo.layout()))
        grade->addWidget(w, grade->rowCount(), 0, 1, -1);
}

} // namespace

// Builds the extra widgets once and hidden; aplicar later shows or hides them. They are children
// of the form or its group boxes, so Qt deletes them, and the form's ui must be set up before this
// runs.
ImovelPaginaVisoes::ImovelPaginaVisoes(TfrmImovel &form, TSM &sm, ModulosCliente &modulos)
    : QObject(&form), m_form(form), m_sm(sm), m_modulos(modulos)
{
    Ui::TfrmImovel &u = form.ui();
    // The owners' blocking panel stands in for the grid.
    m_painelProprietarios = new QLabel(u.grpProprietarios);
    m_painelProprietarios->setObjectName(QStringLiteral("pnlProprietariosBloqueio"));
    m_painelProprietarios->setAlignment(Qt::AlignCenter);
    m_painelProprietarios->setWordWrap(true);
    m_painelProprietarios->setMinimumHeight(60);
    m_painelProprietarios->setStyleSheet(QStringLiteral("background: #F2F2F2; color: #7A1F1F; border: 1px solid #C8C8C8;"));
    m_painelProprietarios->hide();
    acrescentar(*u.grpProprietarios, m_painelProprietarios);

    m_rotulos = new QFrame(u.grpCorretores);
    m_rotulos->setObjectName(QStringLiteral("pnlCaptadorContato"));
    m_rotulos->setStyleSheet(QStringLiteral("QFrame#pnlCaptadorContato { background: #FFFFE1; border: 1px solid #D8D2A0; }"));
    auto *linhas = new QVBoxLayout(m_rotulos);
    linhas->setContentsMargins(6, 4, 6, 4);
    linhas->setSpacing(2);
    m_rotuloNome = new QLabel(m_rotulos);
    m_rotuloNome->setObjectName(QStringLiteral("lblCaptadorAviso"));
    m_rotuloNome->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_rotuloEmail = new QLabel(m_rotulos);
    m_rotuloEmail->setObjectName(QStringLiteral("lblCaptadorEmail"));
    m_rotuloTelefone = new QLabel(m_rotulos);
    m_rotuloTelefone->setObjectName(QStringLiteral("lblCaptadorTelefone"));
    auto *proposta = new QLabel(QStringLiteral("<a href=\"#\">Clique aqui para propor uma parceria</a>"), m_rotulos);
    proposta->setObjectName(QStringLiteral("lblParceriaPropor"));
    connect(proposta, &QLabel::linkActivated, this, [this] { ActionGuard::run([this] { ParceriaPropostaEnviar(); }); });
    for (QLabel *l : {m_rotuloNome, m_rotuloEmail, m_rotuloTelefone, proposta}) {
        // The link needs browser interaction to emit linkActivated. The contact lines are only
        // selectable, so that the user can copy them.
        l->setTextInteractionFlags(l == proposta ? Qt::TextBrowserInteraction : Qt::TextSelectableByMouse);
        linhas->addWidget(l);
    }
    m_rotulos->hide();
    acrescentar(*u.grpCorretores, m_rotulos);

    m_icone = new QToolButton(&form);
    m_icone->setObjectName(QStringLiteral("imgRedeParceiro"));
    m_icone->setText(QStringLiteral("Parceiro"));
    m_icone->setToolTip(QStringLiteral("Exibir dados do parceiro."));
    m_icone->setAutoRaise(true);
    m_icone->hide();
    if (auto *barra = qobject_cast<QBoxLayout *>(u.btnSair->parentWidget()->layout())) {
        // The icon goes just before the exit button. indexOf gives -1 when the button is not
        // directly in this layout, and the icon is then appended at the end.
        const int sair = barra->indexOf(u.btnSair);
        barra->insertWidget(sair < 0 ? barra->count() : sair, m_icone);
    }
    connect(m_icone, &QToolButton::clicked, this, [this] { ActionGuard::run([this] { parceiroExibir(); }); });
}

ImovelPaginaVisoes::~ImovelPaginaVisoes() = default;

qint32 ImovelPaginaVisoes::corretorId() const
{
    // A user without a broker gives 0, as an empty value converts to 0.
    return LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID")).toInt();
}

// Run this whenever another record is shown or the mode changes: m_visao describes one property
// and one user. Without an open record the ID goes in as 0.
void ImovelPaginaVisoes::VerificaEnderecoOcultar()
{
    ClientDataSet &imovel = m_form.imovel();
    const bool registro = imovel.isActive() && !imovel.isEmpty();
    ImovelVisoes::Entrada e;
    e.daRede = m_daRede;
    e.imovelId = registro ? imovel.value(QStringLiteral("ID")).toInt() : 0;
    if (m_daRede) {
        try {
            // Both flags are set after the lookup has succeeded, so a failed lookup leaves them as
            // Entrada initialises them.
            const TRedeParceiro parceiro = RedesConta().GetRede(m_rede).GetParceiro(imovel.value(QStringLiteral("REDE_PARCEIRO_ID")).toInt());
            e.parceiroEnderecoExibir = parceiro.ImovelEnderecoExibir;
            e.parceiroProprietarioExibir = parceiro.ProprietarioDadosExibir;
        } catch (const AppError &) {
            // A member the network no longer lists shows nothing of its own.
        }
    } else {
        ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        // Closed or empty settings count as not freelance.
        e.freelancer = configuracoes.isActive() && !configuracoes.isEmpty()
                       && configuracoes.value(QStringLiteral("IMOVELCONSULTASOMENTECAPTADOS")).toString() == Sim;
        e.administrador = usuarioTexto(m_modulos, "ADMINISTRADOR") == Sim || usuarioTexto(m_modulos, "ADMINISTRADORLIBERARFUNCAO") == Sim;
        const qint32 corretor = corretorId();
        const qint32 id = e.imovelId;
        // These three are passed as functions, so the server is asked only if Decidir calls them.
        // Broker and property IDs are captured by value and do not depend on where the record's
        // cursor stands later.
        e.captacaoDoCorretor = [this, corretor, id] { return m_sm.Corretor().CaptacaoDoCorretor(corretor, id); };
        e.captadorOuColocadorPlaca = [this, corretor, id] { return m_sm.Corretor().CaptadorOuColocadorPlaca(corretor, id); };
        e.neutro = [this, id] { return m_sm.Imovel().Neutro(id); };
    }
    m_visao = ImovelVisoes::Decidir(e);
    aplicar();
}

// Carries out m_visao and can be repeated. The order matters in two places: the address edits must
// already hold the record's values before they are masked, and the history tab is set after
// travar.
void ImovelPaginaVisoes::aplicar()
{
    Ui::TfrmImovel &u = m_form.ui();
    // There is no branch that puts the real address back. A caller has to fill the edits again
    // first, as AbrirImovelRede does with EnderecoExibir.
    if (m_visao.enderecoMascarar) {
        // Only the unbound edits change: the record keeps what the server sent.
        u.cbxTipoEndereco->setCurrentText(Outros);
        u.txtEndereco->setText(NaoInformado);
        u.txtNumero->setText(QStringLiteral("s/n"));
        u.txtComplemento->clear();
        u.txtCep->clear();
    }
    m_painelProprietarios->setText(m_visao.painelTexto);
    // Panel and grid get opposite visibility, so just one of them takes the space in the group
    // box.
    m_painelProprietarios->setVisible(m_visao.painelProprietarios);
    u.grdProprietarios->setVisible(!m_visao.painelProprietarios);
    u.cbxEmpreendimento->setEnabled(m_visao.empreendimentoLigado && !m_visao.bloquear);
    u.grpDocumentacao->setVisible(m_visao.documentacao);
    m_icone->setVisible(m_visao.iconeParceiro);
    // Filled before being shown, so the labels do not appear with the previous property's contact.
    // This also loads m_captador, which the link's proposal uses.
    if (m_visao.rotulosCaptador)
        rotulosPreencher();
    m_rotulos->setVisible(m_visao.rotulosCaptador);
    travar(m_visao.bloquear);
    // The map shows any property; the history only a saved one, unless the view is locked.
    ClientDataSet &imovel = m_form.imovel();
    const bool salvo = imovel.isActive() && !imovel.isEmpty() && imovel.value(QStringLiteral("ID")).toInt() > 0;
    u.pagImovel->setTabEnabled(TfrmImovel::Mapa, true);
    // Must follow travar: unlocking enables this tab through BloquearControles, even for an
    // unsaved property, and this line corrects that.
    u.pagImovel->setTabEnabled(TfrmImovel::Historico, salvo && !m_visao.bloquear);
    // The partner window opens by itself with such a property and is hidden again when the next
    // one has no partner icon.
    if (m_visao.iconeParceiro)
        parceiroExibir();
    else if (m_parceiro)
        m_parceiro->hide();
}

// Locks or unlocks the fields and buttons of the main page. A repeated lock is applied again,
// while an unlock without an earlier lock returns at once.
void ImovelPaginaVisoes::travar(bool travar)
{
    // Unlocking undoes only what a lock did: other rules keep their own states.
    if (!travar && !m_travado)
        return;
    m_travado = travar;
    Ui::TfrmImovel &u = m_form.ui();
    for (QWidget *w : std::initializer_list<QWidget *>{u.cbxTipoEndereco, u.cbxCidade, u.cbxUF, u.cbxBairro, u.cbxTipo, u.cbxSubtipo,
                                                       u.txtValorVenda, u.txtValorLocacao, u.btnProprietarioInserir,
                                                       u.btnProprietarioApagar, u.btnProprietarioApagarTodos, u.btnCorretorInserir,
                                                       u.btnCorretorRemover})
        w->setEnabled(!travar);
    // Read-only rather than disabled, so the address text can still be selected and copied.
    for (QLineEdit *e : {u.txtEndereco, u.txtNumero, u.txtComplemento, u.txtCep})
        e->setReadOnly(travar);
    if (!travar)
        u.cbxEmpreendimento->setEnabled(true);
    // The empty image list leaves the buttons' images alone; the second argument includes the new
    // and send-link buttons.
    BloquearControles({}, true, !travar);
}

// Despite its name it also unlocks, when habilitado is true. The images are matched to the buttons
// by position, so the order of this list is part of the contract with callers. With two images,
// btnImprimir and btnAnotacao receive them and the other buttons keep theirs.
void ImovelPaginaVisoes::BloquearControles(const QVariantList &imagens, bool novoEmail, bool habilitado)
{
    Ui::TfrmImovel &u = m_form.ui();
    QList<QWidget *> botoes{u.btnImprimir, u.btnAnotacao, u.btnClonar, u.btnExcluir, u.btnGravar, u.btnImprimirContratos,
                            u.btnIndisponibilidade, u.btnCondominio, u.btnVisita, u.btnAlterarCaracteristicas};
    // Appended last, at positions 10 and 11, so that the image positions of the ten buttons before
    // them are the same with or without these two.
    if (novoEmail)
        botoes << u.btnNovo << u.btnEnviarLink;
    for (int i = 0; i < botoes.size(); ++i) {
        botoes[i]->setEnabled(habilitado);
        if (i < imagens.size())
            botoes[i]->setProperty("imagem", imagens[i]);
    }
    for (TfrmImovel::Pagina pagina : {TfrmImovel::Anuncios, TfrmImovel::Historico, TfrmImovel::Preview})
        u.pagImovel->setTabEnabled(pagina, habilitado);
    // The featured page was about the property picked for a slot, not the one shown now.
    if (std::exchange(TfrmPesquisaImovel::UltimaEscolhaDestino, QString()) == QLatin1String("ImovelDestaque"))
        m_form.PaginaMostrar(TfrmImovel::Principal);
}

// Keeps the whole result in m_captador, since ParceriaPropostaEnviar later needs the separate
// addresses and the title, not just the label texts.
void ImovelPaginaVisoes::rotulosPreencher()
{
    ClientDataSet &comissoes = m_form.Gravacao().comissoes;
    m_captador = ImovelVisoes::CaptadorRotulos(comissoes);
    m_rotuloNome->setText(m_captador.titulo);
    m_rotuloEmail->setText(m_captador.email);
    m_rotuloTelefone->setText(m_captador.telefone);
}

// Points one shared dataset at the network's provider with its own SQL and opens it. The dataset
// is closed before provider and command change, so that no rows of the previous source remain. An
// AppError ends here, which lets the caller go on with the next dataset.
void ImovelPaginaVisoes::redeDataSetAbrir(const char *nome, const char *provedor, const QString &sql)
{
    ClientDataSet &ds = m_modulos.DMC().dataSet(QString::fromLatin1(nome));
    DataSetDesconectarDoServidor(ds);
    ds.close();
    ds.setProvider(&m_sm.dpcDMRedes(), QString::fromLatin1(provedor));
    ds.setCommandText(sql);
    try {
        ds.open();
    } catch (const AppError &) {
        // What the network does not give stays empty; the rest of the property shows.
        DataSetDesconectarDoServidor(ds);
    }
}

// The property dataset must already hold the network's rows: it is only positioned here, not
// opened. RedeRestaurar undoes the switch.
void ImovelPaginaVisoes::AbrirImovelRede(const QString &rede, qint32 id)
{
    // Set before anything else, because VerificaEnderecoOcultar and parceiroExibir choose their
    // network branch by these two members.
    m_daRede = true;
    m_rede = rede;
    ClientDataSet &imovel = m_form.imovel();
    imovel.locate(QStringLiteral("ID"), {id});
    m_form.subRegistrosFechar();
    m_form.EnderecoExibir();
    // The connection has to be switched to this network before the three datasets below are
    // opened, as they read through dpcDMRedes.
    m_sm.Redes().AlterarRedeConexao(rede);
    redeDataSetAbrir("cdsImovelProprietario", "dspImovelProprietario", m_sm.Redes().GetImovelProprietarioSql(id));
    redeDataSetAbrir("cdsImovelComissaos", "dspImovelComissaos", m_sm.Redes().GetImovelComissaosSql(id));
    // arg applies to the appended literal alone, so a percent sign in the shared query is not
    // touched. For id 57 the text ends in "WHERE imovel_id = 57 ORDER BY categoria, posicao".
    redeDataSetAbrir("cdsImovelMultimidia", "dspImovelMultimidia", RedeConsultas::ImovelMultimidias() + QStringLiteral(" WHERE imovel_id = %1 ORDER BY categoria, posicao").arg(id));
    m_form.ComissoesExibir();
    m_form.PaginaMostrar(TfrmImovel::Principal);
    TfrmImovel::ImovelAtualId = id;
    // Comes after EnderecoExibir, so that the mask is written over the address and not the other
    // way round, and after the datasets are open.
    VerificaEnderecoOcultar();
    // Follows the opening of cdsImovelMultimidia, so the icon can reflect this property's media.
    m_form.PaginaMultimidia().FotoIconeDefinir();
}

// Does nothing outside network mode, so it can be called before opening any property of the
// agency. The datasets are left closed, and whoever needs them opens them again.
void ImovelPaginaVisoes::RedeRestaurar()
{
    if (!m_daRede)
        return;
    m_daRede = false;
    m_rede.clear();
    const auto restaurar = [this](const char *dataSet, ProviderConnection &conexao, const char *provedor) {
        ClientDataSet &ds = m_modulos.DMC().dataSet(QString::fromLatin1(dataSet));
        ds.close();
        ds.setProvider(&conexao, QString::fromLatin1(provedor));
        // The network's SQL is cleared, otherwise it would stay set for the agency's own provider.
        ds.setCommandText(QString());
    };
    // cdsImovel is put back too, although AbrirImovelRede does not switch it itself.
    restaurar("cdsImovel", m_sm.dpcDMC(), "dspImovel");
    // Provider names cannot be derived from the dataset's: this one is MdspImovelProprietario here
    // but dspImovelProprietario on the network side.
    restaurar("cdsImovelProprietario", m_sm.dpcDMC(), "MdspImovelProprietario");
    restaurar("cdsImovelComissaos", m_sm.dpcDMC(), "dspImovelComissaos");
    restaurar("cdsImovelMultimidia", m_sm.dpcDMC(), "dspImovelMultimidia");
    m_icone->hide();
    if (m_parceiro)
        m_parceiro->hide();
    FormulariosAbertos::Executar(QStringLiteral("TfrmPesquisaImovel.RedeLimpar"));
}

// One window is created on first use and then reused, so each call sets the texts, the icon and
// the button's handler for the property now shown.
void ImovelPaginaVisoes::parceiroExibir()
{
    if (!m_daRede)
        return;
    if (!m_parceiro) {
        m_parceiro = new TfrmRedeParceiro(LogotipoCache::DoIni(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))), &m_form);
        // A tool window floats above its parent form and leaves the form usable.
        m_parceiro->setWindowFlag(Qt::Tool);
    }
    ClientDataSet &imovel = m_form.imovel();
    const qint32 parceiroId = imovel.value(QStringLiteral("REDE_PARCEIRO_ID")).toInt();
    const TRede &rede = RedesConta().GetRede(m_rede);
    auto &ui = m_parceiro->ui();
    // A positive partner ID means a partner's property, offered for business. An empty one
    // converts to 0 and is treated as the network's own, where the button asks for inactivation
    // instead.
    if (parceiroId > 0) {
        const TRedeParceiro parceiro = rede.GetParceiro(parceiroId);
        ui.lblTitulo->setText(QStringLiteral("Este imóvel pertence a ") + rede.Nome);
        ui.btnProposta->setText(QStringLiteral("Fazer negócio"));
        ui.btnProposta->setIcon(m_parceiro->imgList(0));
        ui.lblParceiroNome->setText(parceiro.NomeRazao);
        ui.lblParceiroContato->setText(parceiro.Telefone);
        ui.lblParceiroCodigo->setText(QStringLiteral("Código do anunciante: ") + imovel.value(QStringLiteral("REDE_PARCEIRO_REGISTRO_CODIGO")).toString());
        ui.lblParceiroCodigo->show();
        // Replaced on each call, since the same button sends a proposal for one property and an
        // inactivation request for another.
        m_parceiro->OnCriarProprosta = [this](QObject *) { ActionGuard::run([this] { ParceriaPropostaEnviar(); }); };
        if (LogotipoBuscar)
            m_parceiro->GetLogoTipo(parceiroId, parceiro.Conta);
    } else {
        ui.lblTitulo->setText(QStringLiteral("Caso tenha um comprador para o imóvel, solicite a inativação do mesmo."));
        ui.btnProposta->setText(QStringLiteral("Solicitar inativação"));
        ui.btnProposta->setIcon(m_parceiro->imgList(1));
        ui.lblParceiroNome->setText(rede.Nome);
        // Cleared, and the code hidden below, because the reused window may still hold the
        // previous partner's details.
        ui.lblParceiroContato->clear();
        ui.lblParceiroCodigo->hide();
        m_parceiro->OnCriarProprosta = [this](QObject *) { ActionGuard::run([this] { InativacaoSolicitar(); }); };
    }
    m_parceiro->PosicaoDefinir(m_icone);
    m_parceiro->show();
}

ImovelVisoes::Remetente ImovelPaginaVisoes::remetente() const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // The values are matched by position: name, company, telephone, e-mail. The company stays
    // empty while the settings are closed.
    return {usuarioTexto(m_modulos, "NOME"), configuracoes.isActive() ? configuracoes.value(QStringLiteral("EMPRESANOMERAZAO")).toString() : QString(),
            usuarioTexto(m_modulos, "TELEFONE"), usuarioTexto(m_modulos, "EMAIL")};
}

QString ImovelPaginaVisoes::aplicacao() const
{
    // The ini file is loaded again on each call, so a changed value applies to the next message.
    return IniFile::load(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))).value(QStringLiteral("Web"), QStringLiteral("Aplicacao"));
}

namespace {

// Opens the e-mail form with the message filled in. The arguments are matched by position, the
// second being left empty, and the body goes as a list of lines: "a\nb" becomes two entries.
void redigir(const ImovelVisoes::Mensagem &m)
{
    Formularios::AbrirExecutar(QStringLiteral("TfrmEnviarEmail"), QStringLiteral("TfrmEnviarEmail.EmailRedigir"),
                               {m.para, QString(), m.corpo.split(QLatin1Char('\n')), m.assunto});
}

} // namespace

// Serves both the partner window and the link under the lister's contact. For a network property
// the message goes to the partner and quotes the partner's own code and ID, not those of the
// record.
void ImovelPaginaVisoes::ParceriaPropostaEnviar()
{
    ClientDataSet &imovel = m_form.imovel();
    if (m_daRede) {
        const TRedeParceiro parceiro = RedesConta().GetRede(m_rede).GetParceiro(imovel.value(QStringLiteral("REDE_PARCEIRO_ID")).toInt());
        redigir(ImovelVisoes::PropostaParceria(parceiro.Email, parceiro.NomeRazao, imovel.value(QStringLiteral("REDE_PARCEIRO_REGISTRO_CODIGO")).toString(),
                                               imovel.value(QStringLiteral("REDE_PARCEIRO_REGISTRO_ID")).toString(), aplicacao(), remetente()));
        return;
    }
    // A freelance broker's proposal goes to the lister, about the agency's own code and id.
    const QString para = m_captador.email1.isEmpty() ? m_captador.email2 : m_captador.email1;
    // Drops the title's first line and keeps the rest as the name: "A\r\nB" gives "B", and a title
    // of one line gives an empty name.
    const QString nome = m_captador.titulo.section(QStringLiteral("\r\n"), 1);
    redigir(ImovelVisoes::PropostaParceria(para, nome, imovel.value(QStringLiteral("CODIGO")).toString(),
                                           imovel.value(QStringLiteral("ID")).toString(), aplicacao(), remetente()));
}

// Reached from the partner window when the property has no partner ID. It needs m_rede, and writes
// to the network's own address with the record's CODIGO and ID.
void ImovelPaginaVisoes::InativacaoSolicitar()
{
    ClientDataSet &imovel = m_form.imovel();
    const TRede &rede = RedesConta().GetRede(m_rede);
    redigir(ImovelVisoes::InativacaoSolicitar(rede.Email, imovel.value(QStringLiteral("CODIGO")).toString(),
                                              imovel.value(QStringLiteral("ID")).toString(), aplicacao(), remetente()));
}
