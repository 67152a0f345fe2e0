/*
 * Runs the search for leads, by text, by origin or by the profile of a property, and opens the
 * chosen one in the lead form. Criterios takes a snapshot of the inputs, pesquisaLocalAbrir turns
 * it into SQL and opens the shared result dataset, and resultadoExibir then adjusts the grid, the
 * count and the print button. For users who take part in networks, m_pesquisaRedes can replace the
 * local result through the callbacks set in the constructor. The global PesquisaPreCadastroTela
 * remembers who asked for the search and decides what a double click does, so it has to be set
 * after clearing the form, which resets it.
 */
#include "client/people/PesquisaPreCadastro.h"

#include "client/people/PesquisaRedePreCadastro.h"
#include "client/people/PreCadastro.h"
#include "client/reports/Relatorio.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "ui_PesquisaPreCadastro.h"

#include <QButtonGroup>
#include <QColor>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <utility>

namespace {

using C = PesquisaPreCadastroCriterios;

// Compared with the STATUS column both when a row is coloured and when a lead is opened, so both
// places must keep using this text.
const QString Pendente = QStringLiteral("Pendente");
const QString RedeTitulo = QStringLiteral("Encontramos pré-cadastros disponíveis com este perfil nas Redes de Imobiliária:");
// Shown only while a network's result is in the grid; GridColunasOcultar drops it from local
// results.
const QString RedeColuna = QStringLiteral("REDE_PARCEIRO_REGISTRO_CODIGO");
// The colour of a site lead nobody has opened yet, the legend's sample.
const QColor CorPendente(0xCC, 0xAA, 0xBC);

// The columns only a user who may see every lead's contacts is shown.
const QStringList &colunasContato()
{
    static const QStringList campos{"NOMERAZAO", "TELEFONE1", "EMAIL1", "ENDERECO", "CIDADE",
                                    "BAIRRO",    "CEP",       "CPFCNPJ", "RGIE",    "APELIDOFANTASIA"};
    return campos;
}

// Amount fields may hold Currency and the others plain numbers; this reads both as double, and a
// null value as 0.
double numero(const QVariant &v)
{
    return v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
}

} // namespace

TfrmPesquisaPreCadastro::TfrmPesquisaPreCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisaPreCadastro>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPesquisaPreCadastro"));
    // Keeps the full designed column list before anything is hidden. GridColunasOcultar filters
    // from this copy each time, so a hidden column can come back.
    m_colunas = m_ui->DbGridResultado->colunas();
    m_utils.Ligar(modulos.DMO(), sm);
    m_utils.Tela = QStringLiteral("Pré-Cadastro");
    m_utils.FieldLog = QStringLiteral("CODIGO");
    m_utils.DataSetTela = &Resultado();

    // A plain user of the cloud has no list of contacts by origin: the site's leads are the
    // administrators' and the brokers' to hand out.
    int itens = int(C::ProcurarItens().size());
    // Only the end of the list can be cut this way: button ids are the item indexes, and removing
    // an entry in the middle would shift the ids that the criteria constants are compared with.
    if (!administrador() && usuarioCorretor().isNull() && mysql())
        --itens;
    m_procurar = new QButtonGroup(this);
    for (int i = 0; i < itens; ++i) {
        auto *botao = new QRadioButton(C::ProcurarItens().at(i), m_ui->rgProcurar);
        // Six buttons to a column: item 7 lands in row 1 of the second column (7 % 6 = 1, 7 / 6 =
        // 1).
        static_cast<QGridLayout *>(m_ui->rgProcurar->layout())->addWidget(botao, i % 6, i / 6);
        m_procurar->addButton(botao, i);
    }
    m_procurar->button(C::Nome)->setChecked(true);
    m_pesquisar = new QButtonGroup(this);
    m_pesquisar->addButton(m_ui->rbPesquisar0, C::Exato);
    m_pesquisar->addButton(m_ui->rbPesquisar1, C::Comecado);
    m_pesquisar->addButton(m_ui->rbPesquisar2, C::QualquerParte);
    m_ui->cboOrigem->setCurrentText(QStringLiteral("Site"));
    m_ui->pnLegenda->hide();

    m_ui->DbGridResultado->setDataSet(&Resultado());
    // Called for each cell and role. An invalid QVariant leaves the default look; only the
    // background of a pending row is changed. The STATUS index is looked up each time because a
    // new query may place the column elsewhere or leave it out.
    m_ui->DbGridResultado->setAparencia([this](int linha, const QString &, int papel) -> QVariant {
        const ClientDataSet &r = Resultado();
        if (papel != Qt::BackgroundRole || !r.isActive())
            return {};
        const int status = r.fieldIndex(QStringLiteral("STATUS"));
        return status >= 0 && r.valueAt(linha, status).toString() == Pendente ? QVariant(CorPendente) : QVariant();
    });
    // Has to exist before GridColunasOcultar, btnLimparPesquisaClick and any search run, as they
    // lead to RedeSelecionada or to the network list itself. Its callbacks capture this window,
    // which is also its parent.
    m_pesquisaRedes = new TPesquisaRedePreCadastro(sm, modulos, this);
    m_pesquisaRedes->ContaLogada = Globais().ContaNuvem;
    // The false here and the true in RedesTotaisExibir select the two forms of the same statement:
    // this one is for the leads, the other for the count per network.
    m_pesquisaRedes->RedeSqlMontar = [this] {
        return PesquisaPreCadastroSql::RedeSql(m_modulos.DMO().construtor(QStringLiteral("mscPesquisaPadrao")), Criterios(), false);
    };
    m_pesquisaRedes->PesquisaLocal = [this] { pesquisaLocalAbrir(); };
    m_pesquisaRedes->Exibicao = [this](bool rede) { resultadoExibir(rede); };
    if (RedesConta().UsuarioParticipante())
        m_pesquisaRedes->Redes = &RedesConta();
    m_ui->imgRede->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(22, 22));
    m_ui->imgRede->setVisible(RedesConta().UsuarioParticipante());
    m_ui->imgRede->installEventFilter(this);
    GridColunasOcultar();
    // The signals are connected before the form is cleared, and the clearing comes last because it
    // uses the button groups, the dataset and the network list set up above.
    ligar();
    operacoesRegistrar();
    btnLimparPesquisaClick();
}

TfrmPesquisaPreCadastro::~TfrmPesquisaPreCadastro() = default;

void TfrmPesquisaPreCadastro::ligar()
{
    ActionGuard::connect(m_ui->btnPesquisar, [this] { btnPesquisarClick(); });
    ActionGuard::connect(m_ui->btnLimparPesquisa, [this] { btnLimparPesquisaClick(); });
    ActionGuard::connect(m_ui->btnImprimir, [this] { btnImprimirClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked answers a user's click but not setChecked, so code that picks a button itself must
    // call rgProcurarClick afterwards, as ProcurarPorDefinir does.
    connect(m_procurar, &QButtonGroup::idClicked, this, [this] { ActionGuard::run([this] { rgProcurarClick(); }); });
    connect(m_ui->DbGridResultado, &QAbstractItemView::doubleClicked, this,
            [this] { ActionGuard::run([this] { DbGridResultadoDblClick(); }); });
    // Sorting is limited to fields of kind Data; a click on the title of any other column, or with
    // no open result, does nothing.
    connect(m_ui->DbGridResultado, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        ActionGuard::run([this, campo] {
            ClientDataSet &r = Resultado();
            if (r.isActive() && r.fieldByName(campo).kind == FieldKind::Data)
                DataSetOrdenar(r, campo);
        });
    });
    // A value typed for sale asks for buyers, one for rent for tenants.
    connect(m_ui->txtValorVenda, &QLineEdit::textEdited, this,
            [this] { interesseMarcar(QStringLiteral("Comprar"), numero(m_ui->txtValorVenda->valor()) != 0); });
    // textEdited fires for typing and not for a value set by code. Typing 1500 checks "Alugar" and
    // going back to 0 unchecks it, while ImovelInteressadoPesquisar can fill the same field
    // without disturbing the interests it has set.
    connect(m_ui->txtValorLocacao, &QLineEdit::textEdited, this,
            [this] { interesseMarcar(QStringLiteral("Alugar"), numero(m_ui->txtValorLocacao->valor()) != 0); });
    for (QWidget *w : {static_cast<QWidget *>(m_ui->lblLegendaExibir), static_cast<QWidget *>(m_ui->ImgLegendaExibir),
                       static_cast<QWidget *>(m_ui->lblBairroSelecionar), static_cast<QWidget *>(m_ui->DbGridResultado)})
        w->installEventFilter(this);
}

void TfrmPesquisaPreCadastro::operacoesRegistrar()
{
    // Builds an operation that records who asked, runs the preparation and then blocks in exec
    // until the dialog closes. The origin is set first, so it is in place when a row is
    // double-clicked.
    const auto modal = [this](const QString &origem, std::function<void()> antes) {
        return [this, origem, antes](const QVariantList &) {
            Globais().PesquisaPreCadastroTela = origem;
            ActionGuard::run(antes);
            exec();
            return QVariant();
        };
    };
    // The notification shows the search itself (Formularios::Exibir) after this.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaPreCadastro.NotificacoesPesquisar"), [this] {
        Globais().PesquisaPreCadastroTela = QStringLiteral("PreCadastroNotificacoes");
        ActionGuard::run([this] { NotificacoesPesquisar(); });
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaPreCadastro.ImovelInteressado"), [this](const QVariantList &a) {
        Globais().PesquisaPreCadastroTela = QStringLiteral("ImovelInteressado");
        ActionGuard::run([this, a] { ImovelInteressadoPesquisar(a.value(0).toMap()); });
        // The search above ran while the window was still hidden, so btnPesquisarClick skipped the
        // network totals. This flag asks showEvent to fetch them once; it must be set before exec,
        // which shows the window.
        m_redesAposMostrar = true;
        exec();
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaPreCadastro.ImovelVisita"),
                                  modal(QStringLiteral("ImovelVisita"), [] {}));
}

// The dataset belongs to the data module and not to this window: a reference is looked up on each
// call, and whatever is opened here is visible to other users of the same dataset.
ClientDataSet &TfrmPesquisaPreCadastro::Resultado() const
{
    return m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPreCadastro"));
}

// Either of the two user fields is enough. The result governs both the offer of the search by
// origin and the contact columns.
bool TfrmPesquisaPreCadastro::administrador() const
{
    return LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("ADMINISTRADOR")).toString() == Sim
           || LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString() == Sim;
}

// A broker id of 0 counts as no broker, so callers need to test for null only.
QVariant TfrmPesquisaPreCadastro::usuarioCorretor() const
{
    const QVariant corretor = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID"));
    return corretor.isNull() || corretor.toLongLong() == 0 ? QVariant() : corretor;
}

bool TfrmPesquisaPreCadastro::mysql() const
{
    return m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
}

// The id is the item's index in ProcurarItens, as given in the constructor; QButtonGroup answers
// -1 when no button is checked.
int TfrmPesquisaPreCadastro::ProcurarPor() const
{
    return m_procurar->checkedId();
}

int TfrmPesquisaPreCadastro::ProcurarItens() const
{
    return int(m_procurar->buttons().size());
}

// An item this user was not offered has no button; the request is then ignored and the earlier
// choice stays.
void TfrmPesquisaPreCadastro::ProcurarPorDefinir(int item)
{
    if (QAbstractButton *botao = m_procurar->button(item)) {
        botao->setChecked(true);
        rgProcurarClick();
    }
}

// Copies the inputs as they stand now, so the local statement, the network statement and the
// network count are all built from the same reading of the form. Empty numeric fields arrive as 0.
PesquisaPreCadastroCriterios TfrmPesquisaPreCadastro::Criterios() const
{
    C c;
    c.ProcurarPor = ProcurarPor();
    c.Pesquisar = m_pesquisar->checkedId();
    c.Busca = m_ui->txtBusca->text();
    c.MostrarInativos = m_ui->ckbMostrarInativo->isChecked();
    c.OrigemContato = m_ui->cboOrigem->currentText();
    c.UsuarioCorretorId = usuarioCorretor();
    PerfilImovelEntrada &p = c.ImovelPerfil;
    p.ValorVenda = numero(m_ui->txtValorVenda->valor());
    p.ValorLocacao = numero(m_ui->txtValorLocacao->valor());
    p.Construida = numero(m_ui->txtConstruida->valor());
    p.AreaUtil = numero(m_ui->txtAreaUtil->valor());
    p.Terreno = numero(m_ui->txtTerreno->valor());
    // The conversion to int drops any fraction: 2.9 would become 2.
    p.Dormitorios = int(numero(m_ui->txtDormitorios->valor()));
    p.Suite = int(numero(m_ui->txtSuite->valor()));
    p.Vaga = int(numero(m_ui->txtVaga->valor()));
    p.Tipo = m_ui->cbxTipoImovel->currentText();
    p.Bairros = PerfilImovelEntrada::BairrosDoTexto(m_ui->txtBairros->text());
    for (int i = 0; i < m_ui->ckbInteresses->count(); ++i)
        if (m_ui->ckbInteresses->item(i)->checkState() == Qt::Checked)
            p.Interesses.append(m_ui->ckbInteresses->item(i)->text());
    return c;
}

// Without network participation this is a plain local search. Otherwise a selected network
// supplies the result in place of the local query, and the totals are refreshed afterwards. They
// are skipped for a search by origin, which has no network icon, and while the window is hidden,
// since the network list is placed relative to that icon.
void TfrmPesquisaPreCadastro::btnPesquisarClick()
{
    if (!RedesConta().UsuarioParticipante()) {
        pesquisaLocalAbrir();
        resultadoExibir(false);
        return;
    }
    if (RedeSelecionada())
        m_pesquisaRedes->DataSetPesquisaSubstituir();
    else {
        pesquisaLocalAbrir();
        resultadoExibir(false);
    }
    if (isVisible() && ProcurarPor() != C::Origem)
        RedesTotaisExibir();
}

bool TfrmPesquisaPreCadastro::RedeSelecionada() const
{
    return !m_pesquisaRedes->RedeSelecionada.isEmpty();
}

// The statement is built before the old result is closed, so an exception while building it leaves
// the grid as it was. The dataset is closed before its provider and command change, and only then
// opened again.
void TfrmPesquisaPreCadastro::pesquisaLocalAbrir()
{
    const C c = Criterios();
    TMelroSqlConstrutor &construtor = m_modulos.DMO().construtor(QStringLiteral("mscPesquisaPadrao"));
    // The database kind is passed along because the statement has to suit the server's dialect;
    // anything other than MySQL is treated as Firebird.
    const QString instrucao = PesquisaPreCadastroSql::Instrucao(construtor, c, mysql() ? DatabaseKind::MySQL : DatabaseKind::Firebird);
    ClientDataSet &r = Resultado();
    r.close();
    r.setProvider(&m_modulos.DMO().conexao(), QStringLiteral("dspPesquisaPreCadastro"));
    r.setCommandText(instrucao);
    r.open();
}

// Runs after the dataset is open, because the number formats are set on the fields of the current
// result. Each field is looked up first, so a result without one of these columns is accepted.
void TfrmPesquisaPreCadastro::resultadoExibir(bool rede)
{
    ClientDataSet &r = Resultado();
    for (const char *campo : {"VALORINICIAL", "VALORFINAL", "AREAINICIAL", "AREAFINAL", "AREATERINICIAL", "AREATERFINAL"})
        if (r.fieldIndex(QString::fromLatin1(campo)) >= 0)
            r.fieldByName(QString::fromLatin1(campo)).displayFormat = QStringLiteral("#,##0.00");
    // A network's leads are not the agency's to print.
    m_ui->btnImprimir->setEnabled(!rede);
    GridColunasOcultar();
    registrosExibir();
}

void TfrmPesquisaPreCadastro::RedesTotaisExibir()
{
    // The totals are an extra to a search already done: if a network call throws, the user gets a
    // message and the rows in the grid stay.
    try {
        m_pesquisaRedes->ContaLogada = Globais().ContaNuvem;
        m_pesquisaRedes->PosicaoDefinir(m_ui->imgRede);
        // The statement is stored before the count because GetSQLCount reads it from there, and
        // the totals are stored before Exibir shows the list.
        m_pesquisaRedes->SQL =
            PesquisaPreCadastroSql::RedeSql(m_modulos.DMO().construtor(QStringLiteral("mscPesquisaPadrao")), Criterios(), true);
        m_pesquisaRedes->Totais = m_sm.Redes().GetSQLCount(m_pesquisaRedes->ContaLogada, RedesConta().GetTodasRedes(), m_pesquisaRedes->SQL);
        m_pesquisaRedes->Exibir();
        m_pesquisaRedes->TituloDefinir(RedeTitulo);
    } catch (const std::exception &) {
        MensagemInformacao(QStringLiteral("Encontramos dificuldade para retornar Pré-Cadastros da Rede. A Rede deve estar disponível "
                                          "dentro de alguns minutos."));
    }
}

void TfrmPesquisaPreCadastro::imgRedeClick()
{
    // With no open result the search runs first, so that the network list does not appear over an
    // unsearched grid.
    if (!Resultado().isActive())
        btnPesquisarClick();
    m_pesquisaRedes->PosicaoDefinir(m_ui->imgRede);
    m_pesquisaRedes->Exibir();
    m_pesquisaRedes->TituloDefinir(RedeTitulo);
}

void TfrmPesquisaPreCadastro::registrosExibir()
{
    const ClientDataSet &r = Resultado();
    m_ui->lblRegistros->setText(QStringLiteral("%1 registros").arg(r.isActive() ? r.recordCount() : 0));
}

// Rebuilds the visible columns from the saved list. Contact columns need an administrator and a
// local result, and the network code column needs a network result. An administrator who switches
// from local to network rows therefore loses the contact columns and gains the code.
void TfrmPesquisaPreCadastro::GridColunasOcultar()
{
    QStringList colunas;
    const bool rede = m_pesquisaRedes && RedeSelecionada();
    const bool contatos = administrador() && !rede;
    for (const QString &coluna : m_colunas) {
        // The field name is the part of the column entry before "=", or the whole entry when there
        // is none.
        const QString campo = coluna.section(QLatin1Char('='), 0, 0);
        if ((contatos || !colunasContato().contains(campo)) && (rede || campo != RedeColuna))
            colunas.append(coluna);
    }
    // Setting the columns only on a difference keeps the grid from being rebuilt at every search.
    if (m_ui->DbGridResultado->colunas() != colunas)
        m_ui->DbGridResultado->setColunas(colunas);
}

// Brings the inputs in line with the chosen kind of search: the profile page works for Perfil
// only, and the origin list takes the place of the search text for Origem. It must run after each
// change of the choice made by code.
void TfrmPesquisaPreCadastro::rgProcurarClick()
{
    const bool perfil = ProcurarPor() == C::Perfil;
    const bool origem = ProcurarPor() == C::Origem;
    m_ui->tsPerfil->setEnabled(perfil);
    m_ui->txtBusca->setEnabled(!perfil);
    if (perfil)
        interessesPreencher();
    m_ui->cboOrigem->setVisible(origem);
    m_ui->txtBusca->setVisible(!origem);
    m_ui->rgPesquisar->setEnabled(!origem);
    m_ui->imgRede->setVisible(!origem && RedesConta().UsuarioParticipante());
}

// Reloads the interests without losing the user's marks: the checked texts are collected before
// clear deletes the items, then matched by text. A marked interest that is no longer offered loses
// its mark.
void TfrmPesquisaPreCadastro::interessesPreencher()
{
    QStringList marcados;
    for (int i = 0; i < m_ui->ckbInteresses->count(); ++i)
        if (m_ui->ckbInteresses->item(i)->checkState() == Qt::Checked)
            marcados.append(m_ui->ckbInteresses->item(i)->text());
    m_ui->ckbInteresses->clear();
    for (const QString &interesse : TfrmPreCadastro::Interesses(m_sm)) {
        auto *item = new QListWidgetItem(interesse, m_ui->ckbInteresses);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(marcados.contains(interesse) ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmPesquisaPreCadastro::interesseMarcar(const QString &interesse, bool marcado)
{
    // The list may still be empty when an operation runs before the window is first shown; without
    // filling it here the mark would find no item and be lost.
    if (m_ui->ckbInteresses->count() == 0)
        interessesPreencher();
    for (QListWidgetItem *item : m_ui->ckbInteresses->findItems(interesse, Qt::MatchExactly))
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Also serves as the initial state at the end of the constructor. It resets the origin to
// "PreCadastro", so a caller acting for another screen must set its own origin afterwards.
void TfrmPesquisaPreCadastro::btnLimparPesquisaClick()
{
    Globais().PesquisaPreCadastroTela = QStringLiteral("PreCadastro");
    for (DbNumberEdit *edit : findChildren<DbNumberEdit *>())
        edit->setValor(0);
    for (DbCurrencyEdit *edit : findChildren<DbCurrencyEdit *>())
        edit->setValor(QVariant::fromValue(Currency()));
    for (int i = 0; i < m_ui->ckbInteresses->count(); ++i)
        m_ui->ckbInteresses->item(i)->setCheckState(Qt::Unchecked);
    m_ui->txtBairros->clear();
    m_ui->cbxTipoImovel->setCurrentText(QStringLiteral("(Todos)"));
    m_procurar->button(C::Nome)->setChecked(true);
    m_ui->rbPesquisar2->setChecked(true);
    // Closing comes before the count is refreshed, so the label shows 0. rgProcurarClick follows
    // because setChecked does not trigger it.
    Resultado().close();
    registrosExibir();
    rgProcurarClick();
}

void TfrmPesquisaPreCadastro::NotificacoesPesquisar()
{
    btnLimparPesquisaClick();
    // Set again because the clearing just above put "PreCadastro" back.
    Globais().PesquisaPreCadastroTela = QStringLiteral("PreCadastroNotificacoes");
    ProcurarPorDefinir(C::Origem);
    m_ui->cboOrigem->setCurrentText(QStringLiteral("Site"));
    btnPesquisarClick();
}

// Fills the profile search from a property's data and runs it. The profile choice comes first, as
// it enables the page and loads the interests to be marked. Keys absent from the map read as null
// and end as 0, false or empty text, so the values of an earlier property do not remain.
void TfrmPesquisaPreCadastro::ImovelInteressadoPesquisar(const QVariantMap &imovel)
{
    const auto v = [&](const char *chave) { return imovel.value(QString::fromLatin1(chave)); };
    ProcurarPorDefinir(C::Perfil);
    interesseMarcar(QStringLiteral("Alugar"), v("locacao").toBool());
    interesseMarcar(QStringLiteral("Comprar"), v("venda").toBool());
    const QString tipo = v("tipo").toString();
    m_ui->cbxTipoImovel->setCurrentText(m_ui->cbxTipoImovel->findText(tipo) >= 0 ? tipo : QStringLiteral("(Todos)"));
    // A null becomes 0, so the field shows a number instead of keeping an undefined value.
    const auto definir = [](auto *edit, const QVariant &valor) { edit->setValor(valor.isNull() ? QVariant(0) : valor); };
    definir(m_ui->txtConstruida, v("construida"));
    definir(m_ui->txtAreaUtil, v("areaUtil"));
    definir(m_ui->txtTerreno, v("terreno"));
    definir(m_ui->txtDormitorios, v("dormitorio"));
    definir(m_ui->txtSuite, v("suite"));
    definir(m_ui->txtVaga, v("vaga"));
    // fromDouble can fail to give a Currency; zero is used then. The cast through numero accepts
    // both Currency and plain numbers from the map.
    m_ui->txtValorVenda->setValor(QVariant::fromValue(Currency::fromDouble(numero(v("valorVenda"))).value_or(Currency())));
    m_ui->txtValorLocacao->setValor(QVariant::fromValue(Currency::fromDouble(numero(v("valorLocacao"))).value_or(Currency())));
    m_ui->txtBairros->setText(v("bairro").toString());
    btnPesquisarClick();
}

void TfrmPesquisaPreCadastro::lblBairroSelecionarClick()
{
    // The neighbourhood picker answers the names chosen, joined by ";", in its property "ListaBairros".
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmBairroSelecao"));
    // The picker is owned here and destroyed on return, so its answer must be read before the end
    // of the method. Cancelling it leaves the text unchanged.
    std::unique_ptr<QWidget> dialogo(fabrica());
    auto *janela = qobject_cast<QDialog *>(dialogo.get());
    if (janela && janela->exec() == QDialog::Accepted)
        m_ui->txtBairros->setText(dialogo->property("ListaBairros").toString());
}

void TfrmPesquisaPreCadastro::DbGridResultadoDblClick()
{
    const ClientDataSet &r = Resultado();
    // Ends the action before a row is read, since there is none to open.
    if (!r.isActive() || r.isEmpty())
        throw SilentAbort();
    // The three search origins just open the lead. For "ImovelVisita" the lead must be open first,
    // because the visit operation then works in that lead form. Any other origin does nothing.
    const QString origem = Globais().PesquisaPreCadastroTela;
    if (origem == QLatin1String("PreCadastro") || origem == QLatin1String("ImovelInteressado")
        || origem == QLatin1String("PreCadastroNotificacoes")) {
        PreCadastroAbrir();
    } else if (origem == QLatin1String("ImovelVisita")) {
        PreCadastroAbrir();
        FormulariosAbertos::Executar(QStringLiteral("TfrmPreCadastro.ImovelVisita"), {});
    }
}

// Marks a pending local lead as viewed, opens the lead form, tells it which lead to load and
// closes this search. The id and the network choice are read at the start, so the later steps do
// not depend on what the opened form does to the shared dataset.
void TfrmPesquisaPreCadastro::PreCadastroAbrir()
{
    ClientDataSet &r = Resultado();
    const qint32 id = r.value(QStringLiteral("ID")).toInt();
    // A network's row is no lead of this agency: its status is the publisher's.
    const bool rede = RedeSelecionada();
    if (!rede && r.value(QStringLiteral("STATUS")).toString() == Pendente)
        m_sm.PreCadastro().DefinirStatusVisualizado(id);
    // The form is opened before the operations below are run, as they are addressed to it by name.
    // A network row needs the network as well as the id, since the id alone would point to a lead
    // of this agency.
    Formularios::Abrir(QStringLiteral("TfrmPreCadastro"));
    if (rede)
        FormulariosAbertos::Executar(QStringLiteral("TfrmPreCadastro.RedePreCadastroAbrir"), {m_pesquisaRedes->RedeSelecionada, id});
    else
        FormulariosAbertos::Executar(QStringLiteral("TfrmPreCadastro.AbrirUnicoPreCadastro"), {id});
    m_utils.LogUsuario(QStringLiteral("Consulta"));
    hide();
    // Opened through exec, the dialog has a caller waiting; accept gives it the Accepted result.
    // Shown without exec, hiding is enough.
    if (isModal())
        accept();
}

void TfrmPesquisaPreCadastro::btnImprimirClick()
{
    // Comes before the report window is created, so the permission is dealt with before anything
    // is shown.
    m_utils.VerificaPermissao(QStringLiteral("Relatório"));
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(QStringLiteral("Pré-Cadastro"));
    const ClientDataSet &r = Resultado();
    // Without an open result the report still opens, but with no records handed over as its
    // filter.
    if (r.isActive())
        relatorio.PreencheFiltroRegistro(r, QString(), false, {QStringLiteral("NOMERAZAO")}, QStringLiteral("CODIGO"));
    relatorio.exec();
}

void TfrmPesquisaPreCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_ui->ckbInteresses->count() == 0)
        ActionGuard::run([this] { interessesPreencher(); });
    rgProcurarClick();
    m_ui->pnLegenda->hide();
    // exchange stands first, so the flag is cleared even when a later condition fails and a later
    // showing does not repeat the request. The zero timer lets this event finish and the window
    // appear before the network call starts and the list is placed by the icon.
    if (std::exchange(m_redesAposMostrar, false) && RedesConta().UsuarioParticipante()
        && Globais().PesquisaPreCadastroTela == QLatin1String("ImovelInteressado") && ProcurarPor() != C::Origem)
        QTimer::singleShot(0, this, [this] { RedesTotaisExibir(); });
}

// Handles the watched widgets that lack a signal for the purpose: hovering shows or hides the
// legend, and releasing the mouse on the icon or the label acts as a click. These events still go
// on to the base class. The neighbourhood label reacts only while the profile page is enabled.
bool TfrmPesquisaPreCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == m_ui->lblLegendaExibir || objeto == m_ui->ImgLegendaExibir) {
        if (tipo == QEvent::Enter)
            m_ui->pnLegenda->show();
        else if (tipo == QEvent::Leave)
            m_ui->pnLegenda->hide();
    } else if (objeto == m_ui->imgRede && tipo == QEvent::MouseButtonRelease) {
        ActionGuard::run([this] { imgRedeClick(); });
    } else if (objeto == m_ui->lblBairroSelecionar && tipo == QEvent::MouseButtonRelease && m_ui->tsPerfil->isEnabled()) {
        ActionGuard::run([this] { lblBairroSelecionarClick(); });
    } else if (objeto == m_ui->DbGridResultado && tipo == QEvent::KeyPress) {
        // Ctrl+Delete would delete the row in the grid: the search deletes nothing.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Returning true swallows the key before the grid sees it; Delete without Ctrl passes
        // through.
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
