// The lead form: opening one lead, the visibility rule, the save with its profiles and the lead's
// own actions. The profile editor is in PreCadastroPerfis.cpp.
#include "client/people/PreCadastro.h"
#include "client/people/PreCadastroMigracao.h"

#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PreCadastro.h"
#include "client/people/PerfilResumo.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/TelefoneMascara.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <tuple>
#include <utility>
#include <QTimer>

namespace {

const QString ID = QStringLiteral("ID");
const QString CORRETOR_ID = QStringLiteral("CORRETOR_ID");
const QString Comando = QStringLiteral("SELECT * FROM precadastros WHERE precadastros.id = :id ORDER BY nomerazao ASC");

// Rows added before their owner had an id get it now.
void donoAtribuir(ClientDataSet &filhos, const QString &campo, const QVariant &dono)
{
    for (int linha = 1; linha <= filhos.recordCount(); ++linha) {
        filhos.setRecNo(linha);
        if (filhos.isNull(campo)) {
            filhos.edit();
            filhos.setValue(campo, dono);
            filhos.post();
        }
    }
}

} // namespace

TfrmPreCadastro::TfrmPreCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroPessoa(sm, modulos, PessoasDefinicoes::PreCadastro(), parent), m_ui(std::make_unique<Ui::TfrmPreCadastro>())
{
    m_ui->setupUi(this);
    ligar();
    Utils.FieldLog = QStringLiteral("CODIGO");
    Ui::PessoaCabecalho &c = cabecalho().ui();
    c.btnAnotacao->setText(QStringLiteral("Visitas && Anotações"));
    // The lead search is a form of its own, not the person search.
    c.btnPesquisar->disconnect();
    connect(c.btnPesquisar, &QAbstractButton::clicked, this, [this] {
        acao([this] {
            Utils.VerificaPermissao(QStringLiteral("Consulta"));
            Formularios::Exibir(QStringLiteral("TfrmPesquisaPreCadastro"));
        });
    });
    // The arrows walk a table this form never reads whole.
    c.btnAnterior->hide();
    c.btnProximo->hide();
    connect(m_ui->btnMigrar, &QAbstractButton::clicked, this, [this] { acao([this] { MigrarCadastro(); }); });
    m_ui->cbxCorretor->setEnabled(false);
    connect(m_ui->btnAlterar, &QAbstractButton::clicked, this, [this] { acao([this] { CorretorAlterar(); }); });
    connect(m_ui->btnVeiculo, &QAbstractButton::clicked, this, [this] {
        acao([this] {
            TUtils veiculos;
            veiculos.Tela = QStringLiteral("Veiculo de Comunicacao");
            veiculos.Ligar(m_modulos.DMO(), m_sm);
            veiculos.VerificaPermissao(QStringLiteral("Consulta"));
            Formularios::Abrir(QStringLiteral("TfrmVeiculoComunicacao"));
        });
    });
    connect(m_ui->lblParceria, &QLabel::linkActivated, this, [this] { acao([this] { PropostaCriar(); }); });
    m_ui->cbxVeiculo->installEventFilter(this);

    const Ui::PessoaDadosGerais &g = findChild<PessoaDadosGerais *>()->ui();
    for (QWidget *contato : {static_cast<QWidget *>(g.edtEmail1), static_cast<QWidget *>(g.edtEmail2), static_cast<QWidget *>(g.edtTelefone1),
                             static_cast<QWidget *>(g.edtTelefone2), static_cast<QWidget *>(g.edtTelefone3)})
        contato->installEventFilter(this);
    mascaraLigar();
    redeLigar();
    perfisLigar();
    gerenciamentoLigar();
    operacoesRegistrar();
}

TfrmPreCadastro::~TfrmPreCadastro() = default;

void TfrmPreCadastro::operacoesRegistrar()
{
    const auto registrar = [this](const char *nome, std::function<void(const QVariantList &)> f) {
        FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPreCadastro.") + QLatin1String(nome), [this, f](const QVariantList &a) {
            acao([&] { f(a); });
            return QVariant();
        });
    };
    registrar("AbrirUnicoPreCadastro", [this](const QVariantList &a) {
        RedeDeixar();
        AbrirUnicoPreCadastro(a.value(0).toInt());
        nomeMostrar();
        depoisExibir();
        Cadastro.ExisteAnotacao();
    });
    registrar("RedePreCadastroAbrir", [this](const QVariantList &a) { RedePreCadastroAbrir(a.value(0).toString(), a.value(1).toInt()); });
    registrar("PerfilHtmlGerar", [this](const QVariantList &a) { PerfilHtmlGerar(a.value(0).toInt()); });
    registrar("EsconderDados", [this](const QVariantList &) { EsconderDados(); });
    registrar("ImovelVisita", [this](const QVariantList &) { ImovelVisita(); });
}

ClientDataSet &TfrmPreCadastro::perfis() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsPreCadastroPerfil"));
}

ClientDataSet &TfrmPreCadastro::bairros() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsPreCadastroPerfilBairro"));
}

QHash<QString, ClientDataSet *> TfrmPreCadastro::outrosDataSets()
{
    return {{QStringLiteral("perfil"), &perfis()}, {QStringLiteral("gerenciamento"), &gerenciamento()}};
}

void TfrmPreCadastro::AbrirUnicoPreCadastro(qint32 PreCadastroId)
{
    // A stored phone is shown as it was written: no mask over it.
    if (m_mascara)
        m_mascara->Aplicar(TelefoneMascara::SemFormatacao);
    dados().close();
    dados().setCommandText(Comando);
    dados().setParam(ID, PreCadastroId);
    dados().open();
}

void TfrmPreCadastro::abrirDados()
{
    // The settings give a new lead its city and say whether brokers keep their leads' notes.
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    ModuloDados &dmc = m_modulos.DMC();
    ClientDataSet &corretores = dmc.dataSet(QStringLiteral("cdsPreCadastroCorretor"));
    ClientDataSet &veiculos = dmc.dataSet(QStringLiteral("cdsPreCadastroVeiculoComunicacao"));
    for (ClientDataSet *lista : {&corretores, &veiculos}) {
        lista->close();
        lista->open();
    }
    m_ui->cbxCorretor->setLista(&corretores);
    m_ui->cbxVeiculo->setLista(&veiculos);
    AbrirUnicoPreCadastro(0);
    ListaInteressePreencher();
}

void TfrmPreCadastro::reabrir()
{
    AbrirUnicoPreCadastro(idAtual());
}

bool TfrmPreCadastro::localizar(qint32 id)
{
    AbrirUnicoPreCadastro(id);
    return dados().locate(ID, {id});
}

PreCadastroRegras::Usuario TfrmPreCadastro::usuario() const
{
    ClientDataSet &u = m_permissoes.usuario();
    PreCadastroRegras::Usuario r;
    r.administrador = u.value(QStringLiteral("ADMINISTRADOR")).toString();
    r.administradorliberarfuncao = u.value(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString();
    r.corretor_id = u.value(CORRETOR_ID);
    return r;
}

bool TfrmPreCadastro::PreCadastroVisivel() const
{
    return PreCadastroRegras::PreCadastroVisivel(usuario(), dados().isActive() ? dados().value(CORRETOR_ID) : QVariant());
}

QString TfrmPreCadastro::corretorNome() const
{
    return m_ui->cbxCorretor->currentText();
}

void TfrmPreCadastro::dataGravacaoMostrar()
{
    const QVariant quando = dados().isActive() ? dados().value(QStringLiteral("DATAGRAVACAO")) : QVariant();
    m_ui->edtDataGravacao->setText(quando.toDateTime().isValid() ? BrFormat::dateTime(quando.toDateTime()) : QString());
}

void TfrmPreCadastro::EsconderDados()
{
    // A network lead's contacts are what its publisher shows (the server sends no more); the own
    // brokers' rule does not apply to another agency's broker ids.
    const bool visivel = PreCadastroDaRede || PreCadastroVisivel();
    cabecalho().ui().btnContratos->setEnabled(visivel);
    m_ui->btnMigrar->setEnabled(visivel);
    m_ui->pnAviso->setVisible(!visivel);
    m_ui->pnAvisoComplementar->setVisible(!visivel);
    const Ui::PessoaDadosGerais &g = findChild<PessoaDadosGerais *>()->ui();
    for (QWidget *contato : {static_cast<QWidget *>(cabecalho().ui().txtNome), static_cast<QWidget *>(g.edtTelefone1),
                             static_cast<QWidget *>(g.edtTelefone2), static_cast<QWidget *>(g.edtTelefone3),
                             static_cast<QWidget *>(g.edtEmail1), static_cast<QWidget *>(g.edtEmail2)})
        contato->setVisible(visivel);
    findChild<QToolButton *>(QStringLiteral("btnTelefoneMascara"))->setVisible(visivel);
    if (visivel)
        return;
    const QVariant corretor = dados().value(CORRETOR_ID);
    const QString texto = PreCadastroRegras::AvisoTexto(corretorNome(), m_sm.Corretor().Emails(corretor.toInt()),
                                                        m_sm.Corretor().Telefones(corretor.toInt()), dados().value(QStringLiteral("CODIGO")).toString());
    // The warning's line breaks are carriage returns; a label breaks on line feeds.
    QString mostrado = texto;
    mostrado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_ui->lblAviso->setText(mostrado);
    m_ui->lblAvisoComplementar->setText(mostrado);
}

// Only where the agency works with free-lance brokers: a lead's notes for its own broker alone.
void TfrmPreCadastro::AnotacoesOcultar()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    if (configuracoes.value(QStringLiteral("IMOVELCONSULTASOMENTECAPTADOS")).toString() != Sim)
        return;
    cabecalho().ui().btnAnotacao->setEnabled(PreCadastroVisivel() && !dados().isNull(CORRETOR_ID));
}

void TfrmPreCadastro::ImovelVisita()
{
    // The visits are notes of this agency's leads; a network's lead id names another lead here.
    if (PreCadastroDaRede)
        throw AppError(QStringLiteral("Visitas não podem ser registradas em um pré-cadastro da rede."));
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    if (dados().isNull(ID))
        return;
    struct Voltar {
        TfrmPreCadastro &f;
        ~Voltar()
        {
            f.Utils.Tela = QStringLiteral("Pré-Cadastro");
            ActionGuard::run([this] { f.Cadastro.ExisteAnotacao(); });
        }
    } voltar{*this};
    Utils.Tela = QStringLiteral("ImovelVisita");
    auto *notas = new TfrmAnotacao(m_sm, m_modulos, Cadastro, Utils, this);
    notas->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfrmAnotacao> dono(notas);
    notas->Anotacao.AbrirAnotacao(0, 0, QString());
    notas->exec();
}

void TfrmPreCadastro::MigrarCadastro()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    if (!dados().isActive() || dados().isNull(ID))
        throw SilentAbort();
    if (MensagemSimNao(QStringLiteral("Esta opção implicará na exclusão do Pré-Cadastro. Deseja continuar?"), PromptIcon::Information)
        != PromptButton::Yes)
        throw SilentAbort();
    // On a failure the lead stays on the screen as it was, and can be migrated again.
    const qint32 inquilinoId = PreCadastroMigracao::Migrar(m_sm, m_modulos, dados());
    Utils.LogUsuario(QStringLiteral("Exclusão"));
    Formularios::AbrirExecutar(QStringLiteral("TfrmInquilinoComprador"), QStringLiteral("TfrmInquilinoComprador.CadastroExibir"), {inquilinoId});
    // The lead is gone: what was typed on it went with it.
    dados().cancel();
    perfis().cancelUpdates();
    bairros().cancelUpdates();
    AbrirUnicoPreCadastro(0);
    cabecalho().ui().txtNome->clear();
    Novo();
}

void TfrmPreCadastro::mascaraLigar()
{
    const Ui::PessoaDadosGerais &g = findChild<PessoaDadosGerais *>()->ui();
    // The format button sits beside the first phone.
    auto *linha = new QWidget(g.grpContatos);
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *botao = new QToolButton(linha);
    botao->setObjectName(QStringLiteral("btnTelefoneMascara"));
    botao->setArrowType(Qt::DownArrow);
    botao->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto *grade = qobject_cast<QGridLayout *>(g.grpContatos->layout());
    grade->replaceWidget(g.edtTelefone1, linha);
    layout->addWidget(g.edtTelefone1);
    layout->addWidget(botao);
    // A nine-digit number in its mask shows whole in each phone box.
    const int largura = g.edtTelefone1->fontMetrics().horizontalAdvance(QStringLiteral("(99) 99999-99999")) + 12;
    for (QLineEdit *telefone : {static_cast<QLineEdit *>(g.edtTelefone1), static_cast<QLineEdit *>(g.edtTelefone2),
                                static_cast<QLineEdit *>(g.edtTelefone3)})
        telefone->setMinimumWidth(largura);
    m_mascara = new TelefoneMascara(*g.edtTelefone1, *botao, [this] {
        return dados().isActive() && !dados().value(QStringLiteral("TELEFONE1")).toString().isEmpty() &&
               dados().state() != ClientDataSet::State::Insert;
    });
}

// "Clique aqui para propor uma parceria": a proposal to the broker the lead belongs to.
void TfrmPreCadastro::PropostaCriar()
{
    if (!dados().isActive() || dados().isNull(ID))
        throw SilentAbort();
    const QString aplicacaoWeb = IniFile::load(Globais().DiretorioAplicacao + QStringLiteral("Tavrel.ini"))
                                     .value(QStringLiteral("Tavrel"), QStringLiteral("AplicacaoWeb"), QStringLiteral("https://app.tavrel.com.br"));
    // A network lead is known to its network by the publisher's code and id; an own lead by its own.
    const QString codigo = dados().value(PreCadastroDaRede ? QStringLiteral("REDE_PARCEIRO_REGISTRO_CODIGO") : QStringLiteral("CODIGO")).toString();
    const QString registroId = dados().value(PreCadastroDaRede ? QStringLiteral("REDE_PARCEIRO_REGISTRO_ID") : ID).toString();
    const QString para = PreCadastroDaRede ? RedesConta().GetRede(m_rede).Email : m_sm.Corretor().Emails(dados().value(CORRETOR_ID).toInt());
    emailRedigir(para, PreCadastroRegras::PropostaAssunto(codigo), PreCadastroRegras::PropostaCorpo(codigo, registroId, aplicacaoWeb, assinatura()));
}

PreCadastroRegras::Assinatura TfrmPreCadastro::assinatura() const
{
    ClientDataSet &u = m_permissoes.usuario();
    return {u.value(QStringLiteral("NOME")).toString(), u.value(QStringLiteral("TELEFONE")).toString(), u.value(QStringLiteral("EMAIL")).toString()};
}

void TfrmPreCadastro::emailRedigir(const QString &para, const QString &assunto, const QString &corpo)
{
    Formularios::AbrirExecutar(QStringLiteral("TfrmEnviarEmail"), QStringLiteral("TfrmEnviarEmail.EmailRedigir"),
                               {para, QString(), corpo.split(QStringLiteral("\r\n")), assunto});
}

void TfrmPreCadastro::CorretorAlterar()
{
    if (!dados().isActive() || dados().isEmpty())
        return;
    if (Autorizar && Autorizar(dados(), QStringLiteral("PreCadastro")))
        m_ui->cbxCorretor->setEnabled(true);
}

// Another lead with the contact is shown instead when the user asks for it.
void TfrmPreCadastro::ContatoVerificar(const QString &valor, bool email)
{
    if (valor.trimmed().isEmpty() || !dados().isActive())
        return;
    const qint32 id = Cadastro.ExisteContato(QStringLiteral("precadastros"), valor, email ? QStringLiteral("email") : QStringLiteral("telefone"), idAtual());
    if (id != 0 && id != idAtual() &&
        MensagemSimNao(email ? QStringLiteral("Já existe um cadastro com este email. Deseja visualizar os dados?")
                             : QStringLiteral("Já existe um cadastro com este telefone. Deseja visualizar os dados?"),
                       PromptIcon::Question, PromptButton::No) == PromptButton::Yes) {
        dados().cancel();
        perfis().cancelUpdates();
        localizar(id);
        nomeMostrar();
        depoisExibir();
        Cadastro.ExisteAnotacao();
        return;
    }
    EsconderDados();
}

void TfrmPreCadastro::filaAcessoAplicar()
{
    const QString fila = Globais().CorretorFilaAcesso;
    const bool travado = fila == QStringLiteral("Locação") || fila == QStringLiteral("Vendas");
    m_ui->cbxInteresse->setEnabled(!travado);
    if (!travado || !perfis().isActive() || perfis().state() == ClientDataSet::State::Browse)
        return;
    perfis().setValue(QStringLiteral("INTERESSADO"), fila == QStringLiteral("Vendas") ? QStringLiteral("Vender") : QStringLiteral("Alugar"));
}

void TfrmPreCadastro::depoisNovo()
{
    dataGravacaoMostrar();
    ClientDataSet &u = m_permissoes.usuario();
    dados().setValue(CORRETOR_ID, u.value(CORRETOR_ID));
    dados().setValue(QStringLiteral("VEICULOCOMUNICACAO_ID"), 1);
    m_ui->cbxCorretor->setEnabled(u.value(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString() != Nao);
    m_mascara->Aplicar(TelefoneMascara::OitoDigitos);
    DataSetPerfilAbrir();
    perfilNovo();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilEdicao);
    m_ui->txtPerfilResumo->clear();
    EsconderDados();
    AnotacoesOcultar();
}

// A non-administrator deletes only his own broker's leads.
void TfrmPreCadastro::antesExcluir()
{
    if (PreCadastroRegras::ExclusaoPermitida(usuario(), dados().value(CORRETOR_ID)))
        return;
    MensagemInformacao(PreCadastroRegras::ExclusaoNegadaTexto(corretorNome(), dados().value(QStringLiteral("CODIGO")).toString()));
    throw SilentAbort();
}

// A deleted lead gives way to a new one, with its first profile.
void TfrmPreCadastro::depoisExcluir()
{
    if (dados().state() == ClientDataSet::State::Insert)
        depoisNovo();
}

// Before the save: another broker's lead is not changed; the profile's empty ranges become 0 and an
// empty registration time is the server's.
void TfrmPreCadastro::antesNormalizar()
{
    if (!PreCadastroVisivel()) {
        MensagemInformacao(PreCadastroRegras::AlteracaoNegadaTexto(corretorNome()));
        dados().cancel();
        perfis().cancelUpdates();
        bairros().cancelUpdates();
        nomeMostrar();
        throw SilentAbort();
    }
    if (perfilPresente()) {
        if (perfis().state() == ClientDataSet::State::Browse)
            perfis().edit();
        const PerfilInteresse atual = perfilAtual();
        PerfilInteresse preparado = atual;
        PreCadastroRegras::GravacaoPreparar(preparado);
        const QList<std::tuple<const char *, std::optional<double>, std::optional<double>>> reais{
            {"VALORINICIAL", atual.valorinicial, preparado.valorinicial}, {"VALORFINAL", atual.valorfinal, preparado.valorfinal},
            {"AREATERINICIAL", atual.areaterinicial, preparado.areaterinicial}, {"AREATERFINAL", atual.areaterfinal, preparado.areaterfinal},
            {"AREAINICIAL", atual.areainicial, preparado.areainicial}, {"AREAFINAL", atual.areafinal, preparado.areafinal}};
        for (const auto &[campo, antes, depois] : reais)
            if (!antes && depois)
                perfis().setValue(QLatin1String(campo), *depois);
        const QList<std::tuple<const char *, std::optional<int>, std::optional<int>>> inteiros{
            {"DORMITORIO", atual.dormitorio, preparado.dormitorio}, {"VAGA", atual.vaga, preparado.vaga}};
        for (const auto &[campo, antes, depois] : inteiros)
            if (!antes && depois)
                perfis().setValue(QLatin1String(campo), *depois);
        perfis().post();
    }
    if (dados().state() == ClientDataSet::State::Browse)
        dados().edit();
    // The form reads one lead by its id: a new lead takes its id now, so that reading it back after
    // the save (its code) finds it.
    if (dados().isNull(ID)) {
        dados().setValue(ID, m_sm.Utils().ObterId(QStringLiteral("precadastros")));
        dados().setParam(ID, dados().value(ID));
    }
    // The lead row's own profile columns are required: the profile shown, or neutral values.
    const bool comPerfil = perfilPresente();
    for (const auto &[campo, valor] : PreCadastroRegras::PerfilNaFicha(comPerfil ? perfilAtual() : PerfilInteresse()))
        if (dados().fieldIndex(campo) >= 0 && (comPerfil || dados().isNull(campo)))
            dados().setValue(campo, valor);
    if (dados().isNull(QStringLiteral("TELEFONE1")))
        dados().setValue(QStringLiteral("TELEFONE1"), QString());
    if (dados().isNull(QStringLiteral("DATAGRAVACAO")))
        if (const auto agora = BrFormat::parseDateTime(m_sm.Utils().ServidorHora()))
            dados().setValue(QStringLiteral("DATAGRAVACAO"), *agora);
}

// In the save's transaction, after the lead: its last change time (only a save that goes ahead
// counts as work on the lead), then the profiles and their neighbourhoods with the lead's and the
// profile's ids. A failure leaves both lists as they were, pending again.
std::function<void()> TfrmPreCadastro::passoGravar()
{
    return [this] {
        m_perfilCruzar = QVariant();
        const qint32 id = Cadastro.ValorChave;
        ClientDataSet &p = perfis();
        ClientDataSet &b = bairros();
        const auto fotoPerfis = p.snapshot();
        const auto fotoBairros = b.snapshot();
        try {
            m_sm.PreCadastro().DataAtualizacaoRefresh(id);
            if (!p.isActive())
                return;
            p.checkBrowseMode();
            const QVariant perfilId = p.value(ID);
            donoAtribuir(p, QStringLiteral("PRECADASTRO_ID"), id);
            if (!perfilId.isNull())
                p.locate(ID, {perfilId});
            // After the save the properties search opens for this profile when it changed in what
            // the matching reads, or when the lead is new.
            if (!perfilId.isNull()) {
                const PerfilInteresse anterior = PerfilResumo::PerfilDe([&p](const QString &campo) { return p.oldValue(campo); }, {});
                if (dados().isNull(QStringLiteral("CODIGO"))
                    || PreCadastroRegras::PerfilAlterado(perfilAtual(), anterior, dados().value(QStringLiteral("INATIVO")).toString()))
                    m_perfilCruzar = perfilId;
            }
            aplicarAlteracoes(p);
            if (!b.isActive())
                return;
            b.checkBrowseMode();
            donoAtribuir(b, QStringLiteral("PRECADASTRO_PERFIL_ID"), perfilId);
            aplicarAlteracoes(b);
        } catch (...) {
            p.restore(*fotoPerfis);
            b.restore(*fotoBairros);
            throw;
        }
    };
}

void TfrmPreCadastro::depoisGravar()
{
    const qint32 id = Cadastro.ValorChave;
    AbrirUnicoPreCadastro(id);
    nomeMostrar();
    dataGravacaoMostrar();
    ListaInteressePreencher();
    DataSetPerfilAbrir();
    PerfilHtmlGerar(id);
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgResumo);
    EsconderDados();
    const QVariant cruzar = std::exchange(m_perfilCruzar, QVariant());
    if (cruzar.isValid() && perfis().locate(ID, {cruzar})
        && perfis().value(QStringLiteral("TIPOIMOVEL")).toString() != QLatin1String("(Nenhum)"))
        ImoveisPerfilPesquisar();
}

void TfrmPreCadastro::depoisExibir()
{
    dataGravacaoMostrar();
    bairros().close();
    DataSetPerfilAbrir();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgResumo);
    m_ui->cbxCorretor->setEnabled(usuario().administradorliberarfuncao != Nao);
    EsconderDados();
    AnotacoesOcultar();
    PerfilHtmlGerar(idAtual());
}

bool TfrmPreCadastro::perfilPresente() const
{
    return perfis().isActive() && (!perfis().isEmpty() || perfis().state() != ClientDataSet::State::Browse);
}

// A new lead nobody named yet (with the profile the form starts it with) is dropped without asking.
bool TfrmPreCadastro::pendente()
{
    // A network's lead is read-only: whatever was typed over it is nothing to save.
    if (PreCadastroDaRede)
        return false;
    if (dados().isActive() && dados().state() == ClientDataSet::State::Insert && cabecalho().ui().txtNome->text().trimmed().isEmpty())
        return false;
    return RegistroPessoa::pendente() || (perfis().isActive() && DataSetAlterado(perfis())) ||
           (bairros().isActive() && DataSetAlterado(bairros()));
}

void TfrmPreCadastro::depoisFechar()
{
    m_ui->cbxCorretor->setEnabled(false);
    for (const char *nome : {"cdsPreCadastroGerenciamento", "cdsPreCadastroPerfilBairro", "cdsPreCadastroPerfil", "cdsPreCadastroCorretor",
                             "cdsPreCadastroVeiculoComunicacao"})
        m_modulos.DMC().dataSet(QLatin1String(nome)).close();
    // The provider's own statement again for whoever opens the data set next.
    dados().setCommandText(QString());
}

void TfrmPreCadastro::depoisAtivar()
{
    if (!dados().isEmpty())
        PerfilHtmlGerar(idAtual());
    filaAcessoAplicar();
    EsconderDados();
    if (PreCadastroDaRede)
        redeVisaoAplicar(true);
}

bool TfrmPreCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    // The first key in an empty channel box starts from the default channel.
    if (objeto == m_ui->cbxVeiculo && evento->type() == QEvent::KeyPress && m_ui->cbxVeiculo->currentText().isEmpty() && dados().isActive()) {
        if (dados().state() == ClientDataSet::State::Browse)
            dados().edit();
        dados().setValue(QStringLiteral("VEICULOCOMUNICACAO_ID"), 1);
    }
    if (objeto == m_ui->imgRede && evento->type() == QEvent::MouseButtonRelease && PreCadastroDaRede && dados().isActive()) {
        acao([this] { DialogoParceiroExibir(dados().value(QStringLiteral("REDE_PARCEIRO_ID")).toInt()); });
        return true;
    }
    if (evento->type() == QEvent::FocusOut) {
        const Ui::PessoaDadosGerais &g = findChild<PessoaDadosGerais *>()->ui();
        const bool email = objeto == g.edtEmail1 || objeto == g.edtEmail2;
        const bool telefone = objeto == g.edtTelefone1 || objeto == g.edtTelefone2 || objeto == g.edtTelefone3;
        if (email || telefone) {
            const QString valor = objeto == g.edtEmail2 ? g.edtEmail2->toPlainText() : qobject_cast<QLineEdit *>(objeto)->text();
            QTimer::singleShot(0, this, [this, valor, email] { acao([&] { ContatoVerificar(valor, email); }); });
        }
    }
    return RegistroPessoa::eventFilter(objeto, evento);
}
