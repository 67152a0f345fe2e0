// The lead form's network view: a lead of a partner network shown read-only from that network's
// database, its channel and broker as the network knows them, and the partner card.
#include "client/people/PreCadastro.h"

#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PreCadastro.h"
#include "ui_RedeParceiro.h"
#include "client/network/RedeParceiro.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

namespace {

const QString ID = QStringLiteral("ID");
const QString Nenhum = QStringLiteral("(Nenhum)");

} // namespace

void TfrmPreCadastro::redeLigar()
{
    m_ui->imgRede->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(22, 22));
    m_ui->imgRede->installEventFilter(this);
    connect(m_ui->btnRedeProximo, &QToolButton::clicked, this, [this] { acao([this] { RedeNavegar(0); }); });
    connect(m_ui->btnRedeAnterior, &QToolButton::clicked, this, [this] { acao([this] { RedeNavegar(1); }); });
    // "Novo" leaves the network view first: the new lead is the agency's own.
    QPushButton *novo = cabecalho().ui().btnNovo;
    // Removes every connection made from this button's signals so far, or an earlier handler would
    // also run and could start the new lead on the network's data sets.
    novo->disconnect();
    connect(novo, &QPushButton::clicked, this, [this] {
        acao([this] {
            RedeDeixar();
            Novo();
        });
    });
    // The form starts in the agency's view, with the network controls hidden and the rest
    // unlocked.
    redeVisaoAplicar(false);
}

void TfrmPreCadastro::redeVisaoAplicar(bool rede)
{
    // The two groups of controls are opposites: the same flag that shows one hides the other, so
    // the call can be repeated in either direction.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->pnRede), static_cast<QWidget *>(m_ui->imgRede),
                       static_cast<QWidget *>(m_ui->btnRedeAnterior), static_cast<QWidget *>(m_ui->btnRedeProximo)})
        w->setVisible(rede);
    // The agency's own broker and channel lists know nothing of the network's ids: the network panel
    // shows them instead.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->lblCorretor), static_cast<QWidget *>(m_ui->cbxCorretor),
                       static_cast<QWidget *>(m_ui->btnAlterar), static_cast<QWidget *>(m_ui->lblVeiculo),
                       static_cast<QWidget *>(m_ui->cbxVeiculo), static_cast<QWidget *>(m_ui->btnVeiculo)})
        w->setVisible(!rede);
    BloquearCampos(rede);
    BloquearBotoes(rede);
}

void TfrmPreCadastro::BloquearCampos(bool Bloquear)
{
    const Ui::PessoaCabecalho &c = cabecalho().ui();
    // The general-data frame is found as a child of the form, so it must already be built when
    // this runs.
    const Ui::PessoaDadosGerais &g = findChild<PessoaDadosGerais *>()->ui();
    QList<QWidget *> controles{m_ui->btnAlterar, m_ui->btnPerfisEditar, m_ui->cbxVeiculo, m_ui->cbxCorretor, m_ui->btnVeiculo,
                               m_ui->edtRedeCorretor, m_ui->edtRedeVeiculo, m_ui->edtDataGravacao, c.ckbInativo, c.ckbPessoaJuridica,
                               c.txtNome, g.ckbSexoFeminino, g.cbxTipoTelefone1, g.cbxTipoTelefone2, g.cbxTipoTelefone3, g.lblEmails,
                               g.edtEmail1, g.edtEmail2, g.edtFantasia, g.edtRecado, g.edtTelefone1, g.edtTelefone2, g.edtTelefone3};
    // This button is looked up by name and may be absent, so it joins the list only when found.
    if (auto *mascara = findChild<QToolButton *>(QStringLiteral("btnTelefoneMascara")))
        controles << mascara;
    for (QWidget *controle : controles)
        controle->setEnabled(!Bloquear);
    // The broker box opens only by "&Alterar" (or for released functions), as on an own lead.
    if (!Bloquear)
        m_ui->cbxCorretor->setEnabled(usuario().administradorliberarfuncao != QStringLiteral("Não"));
}

void TfrmPreCadastro::BloquearBotoes(bool Bloquear)
{
    // Only what would change or use the lead as the agency's own is listed. "Novo" and the
    // previous/next buttons are left out, as they are the ways on from a locked lead.
    const Ui::PessoaCabecalho &c = cabecalho().ui();
    for (QWidget *botao : {static_cast<QWidget *>(m_ui->btnMigrar), static_cast<QWidget *>(c.btnContratos),
                           static_cast<QWidget *>(c.btnAnotacao), static_cast<QWidget *>(c.btnImprimir),
                           static_cast<QWidget *>(c.btnGravar), static_cast<QWidget *>(c.btnExcluir)})
        botao->setEnabled(!Bloquear);
}

void TfrmPreCadastro::RedePreCadastroAbrir(const QString &rede, qint32 PreCadastroId)
{
    // All three data sets are let go before the network connection is switched, so none is still
    // open on the former source when the providers change.
    dados().cancel();
    DataSetDesconectarDoServidor(dados());
    dados().close();
    perfis().close();
    bairros().close();
    m_sm.Redes().AlterarRedeConexao(rede);
    m_rede = rede;
    // Must be set before anything is displayed: without it PerfilHtmlGerar would look the id up in
    // the agency's database and DialogoParceiroExibir would return at once.
    PreCadastroDaRede = true;
    dados().setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspPreCadastro"));
    perfis().setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspPreCadastroPerfil"));
    // The network knows a lead by that read only (no parameters there).
    dados().setCommandText(QStringLiteral("SELECT * FROM precadastros WHERE precadastros.id = ") + QString::number(PreCadastroId));
    dados().open();
    nomeMostrar();
    depoisExibir();
    // Comes after the display steps, so the locks have the last word over any control those steps
    // enabled.
    redeVisaoAplicar(true);
    RedeVeiculoECorretorExibir(PreCadastroId);
    // A null partner column converts to 0, which the card treats as a lead of nobody.
    DialogoParceiroExibir(dados().value(QStringLiteral("REDE_PARCEIRO_ID")).toInt());
}

void TfrmPreCadastro::RedeDeixar()
{
    // Makes the call harmless on an own lead, so "Novo" and the follow-up page call it without
    // asking which view is shown.
    if (!PreCadastroDaRede)
        return;
    // The flag falls before the form is reopened below, so whatever tests it from here on already
    // works with the agency's data.
    PreCadastroDaRede = false;
    m_rede.clear();
    // Each set is closed before its provider changes, and the empty command text removes the
    // SELECT for the network's lead. The bairros set needs no such step: entering the network view
    // only closed it.
    for (auto [ds, provedor] : {std::pair{&dados(), "dspPreCadastro"}, std::pair{&perfis(), "dspPreCadastroPerfil"}}) {
        ds->close();
        ds->setProvider(&m_sm.dpcDMC(), QString::fromLatin1(provedor));
        ds->setCommandText(QString());
    }
    // Opens no lead, so the form is empty until the caller shows another one; the boxes filled by
    // the network view are then cleared by hand.
    AbrirUnicoPreCadastro(0);
    cabecalho().ui().txtNome->clear();
    m_ui->edtRedeVeiculo->clear();
    m_ui->edtRedeCorretor->clear();
    if (m_parceiro)
        m_parceiro->hide();
    redeVisaoAplicar(false);
}

void TfrmPreCadastro::RedeVeiculoECorretorExibir(qint32 PreCadastroId)
{
    m_ui->pnRede->show();
    // Read-only again whatever happens.
    struct SomenteLeitura {
        Ui::TfrmPreCadastro &ui;
        ~SomenteLeitura()
        {
            ui.edtRedeVeiculo->setReadOnly(true);
            ui.edtRedeCorretor->setReadOnly(true);
        }
    } somenteLeitura{*m_ui};
    // An empty answer is shown as "(Nenhum)", which tells a lead without channel or broker from a
    // box not filled yet.
    const auto mostrar = [](QLineEdit *caixa, const QString &valor) { caixa->setText(valor.isEmpty() ? Nenhum : valor); };
    mostrar(m_ui->edtRedeVeiculo, m_sm.Redes().GetPreCadastroVeiculoComunicacao(m_rede, PreCadastroId));
    mostrar(m_ui->edtRedeCorretor, m_sm.Redes().GetPreCadastroCorretor(m_rede, PreCadastroId));
}

void TfrmPreCadastro::DialogoParceiroExibir(qint32 ParceiroId)
{
    if (!PreCadastroDaRede)
        return;
    // The card is built on first use, belongs to the form and is reused for later leads. Both
    // branches below must therefore set every text, the icon and the handler, or the previous
    // lead's would remain.
    if (!m_parceiro)
        m_parceiro = new TfrmRedeParceiro(LogotipoCache::DoIni(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))), this);
    const TRede &rede = RedesConta().GetRede(m_rede);
    Ui::TfrmRedeParceiro &ui = m_parceiro->ui();
    if (ParceiroId == 0) {
        ui.lblTitulo->setText(QStringLiteral("Este contato não possui vínculo com outros parceiros e pode ser trabalhado livremente"));
        ui.btnProposta->setText(QStringLiteral("Solicitar inativação"));
        ui.btnProposta->setIcon(m_parceiro->imgList(1));
        ui.lblParceiroNome->setText(rede.Nome);
        // Cleared because a lead of nobody has no contact or advertiser code, and the card may
        // still hold those of the last partner.
        ui.lblParceiroContato->clear();
        ui.lblParceiroCodigo->clear();
        // This is a single callback, not a signal: assigning it replaces the other branch's
        // handler, so the button never triggers both requests.
        m_parceiro->OnCriarProprosta = [this](QObject *) { acao([this] { InativacaoSolicitar(); }); };
    } else {
        const TRedeParceiro parceiro = rede.GetParceiro(ParceiroId);
        ui.lblTitulo->setText(QStringLiteral("Este contato pertence a ") + rede.Nome);
        ui.btnProposta->setText(QStringLiteral("Fazer negócio"));
        ui.btnProposta->setIcon(m_parceiro->imgList(0));
        ui.lblParceiroNome->setText(parceiro.NomeRazao);
        ui.lblParceiroContato->setText(parceiro.Telefone);
        ui.lblParceiroCodigo->setText(QStringLiteral("Código do anunciante: ")
                                      + dados().value(QStringLiteral("REDE_PARCEIRO_REGISTRO_CODIGO")).toString());
        // Asked for only when there is a member, as the logo is found by the partner's id and
        // account.
        m_parceiro->GetLogoTipo(ParceiroId, parceiro.Conta);
        m_parceiro->OnCriarProprosta = [this](QObject *) { acao([this] { PropostaCriar(); }); };
    }
    // Placed beside the image before it is shown, so it doesn't appear elsewhere and jump. Pending
    // events are processed in between, which means other handlers may run at this point.
    m_parceiro->PosicaoDefinir(m_ui->imgRede);
    QApplication::processEvents();
    m_parceiro->show();
}

void TfrmPreCadastro::InativacaoSolicitar()
{
    // The message needs the lead's code, so without a network lead on screen it stops before the
    // composer opens.
    if (!PreCadastroDaRede || !dados().isActive() || dados().isEmpty())
        throw SilentAbort();
    const QString codigo = dados().value(QStringLiteral("CODIGO")).toString();
    emailRedigir(RedesConta().GetRede(m_rede).Email, PreCadastroRegras::InativacaoAssunto(codigo),
                 PreCadastroRegras::InativacaoCorpo(codigo, assinatura()));
}

void TfrmPreCadastro::RedeNavegar(int Direcao)
{
    if (!PreCadastroDaRede || !dados().isActive() || dados().isEmpty())
        return;
    // A name that differs from the current lead's means a search, and Direcao is then ignored. The
    // match ignores case and accepts a beginning: "mar" can stop at "Marina". With the name
    // unchanged, 0 moves forward and any other value back.
    const QString digitado = cabecalho().ui().txtNome->text();
    if (dados().value(QStringLiteral("NOMERAZAO")).toString() != digitado)
        dados().locate(QStringLiteral("NOMERAZAO"), {digitado}, {.caseInsensitive = true, .partialKey = true});
    else if (Direcao == 0)
        dados().next();
    else
        dados().prior();
    nomeMostrar();
    // The cursor may have moved, so the panel and the card are filled again from the row now
    // current; otherwise they would name the previous lead's broker and partner.
    RedeVeiculoECorretorExibir(idAtual());
    DialogoParceiroExibir(dados().value(QStringLiteral("REDE_PARCEIRO_ID")).toInt());
}
