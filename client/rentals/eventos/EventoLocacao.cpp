/*
 * Keeps the register of rental event types, one row of cdsEventoLocacao at a time, with a search
 * panel and a batch panel for revaluing instalments. The buttons run through Exception.Executar,
 * and the methods stop an action by throwing: Cancel at the save question raises SilentAbort,
 * which also ends the step that asked for the save, be it a move, a new row or closing. Whatever
 * changes the current row ends in TravasAplicar, which decides what may be edited from the row's
 * ID and from emUso. That answer is cached per ID and has to be reset when a row is saved or
 * deleted.
 */
#include "client/rentals/eventos/EventoLocacao.h"

#include "client/finance/FormularioDialogo.h"
#include "client/finance/PlanoContaServicos.h"
#include "client/people/Departamento.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_EventoLocacao.h"

#include <QCloseEvent>
#include <QLocale>
#include <QTimer>

using namespace EventoLocacaoRegras;

namespace {

const QString Nenhum = QStringLiteral("(Nenhum)");
// In milliseconds, as QTimer takes it: the notice stays for 11 seconds.
constexpr int AvisoDuracao = 11000;

// Zero is the number of errors tolerated, and the return value is the number found, so a single
// rejected row ends the action. A closed dataset has nothing to send.
void aplicar(ClientDataSet &dataSet)
{
    if (dataSet.isActive() && dataSet.applyUpdates(0) > 0)
        throw SilentAbort(); // the translator has told why
}

// Reads a number in Brazilian notation: the points that group thousands are removed first, so
// "1.234,5" becomes 1234.5. Unreadable or empty text counts as 0.
double numero(const QString &texto)
{
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(QString(texto).remove(QLatin1Char('.')), &ok);
    return ok ? v : 0;
}

// Four decimals, so 2.5 is shown as "2,5000"; numero reads this form back.
QString porcentagemTexto(double p)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(p, 'f', 4);
}

} // namespace

TfrmEventoLocacao::TfrmEventoLocacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmEventoLocacao>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    // The window deletes itself once a close is accepted, so no pointer to it may be kept past
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    Utils.Tela = QStringLiteral("Eventos de Locação");
    Utils.FieldLog = QStringLiteral("CODIGO");
    Utils.DataSetTela = &eventos();
    Utils.Ligar(modulos.DMO(), sm);
    // The two lists pair by position: the first key belongs to the first screen name, so an
    // addition to one needs its counterpart at the same place in the other.
    Exception.ForeignKeyNome = {QStringLiteral("FK12CONTAPAGARS"), QStringLiteral("FK12CONTARECEBERS")};
    Exception.ForeignKeyTela = {QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Receber")};
    Exception.Ligar(Utils, eventos());
    m_binder = new DataBinder(this, eventos());
    m_ui->cbPlanoConta->setLista(&modulos.DMC().dataSet(QStringLiteral("cdsPlanoConta")));
    m_ui->cbDepartamento->setLista(&modulos.DMC().dataSet(QStringLiteral("cdsDepartamento")));

    ClientDataSet &pesquisa = modulos.DMC().dataSet(QStringLiteral("cdsEventoLocacaoPesquisa"));
    DataGrid &grade = *m_ui->gridPesquisa;
    grade.setDataSet(&pesquisa);
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The captured reference is to the module's dataset and not to something local, so it is still
    // good after the constructor returns.
    connect(&grade, &DataGrid::tituloClicado, this, [&pesquisa](const QString &campo) { DataSetOrdenar(pesquisa, campo); });
    connect(&grade, &QAbstractItemView::doubleClicked, this, [this] { Exception.Executar([this] { PesquisaEscolher(); }); });
    m_ui->grpPesquisa->hide();
    m_ui->grpLote->hide();
    m_ui->lblAviso->hide();
    m_aviso = new QTimer(this);
    m_aviso->setSingleShot(true);
    connect(m_aviso, &QTimer::timeout, m_ui->lblAviso, &QWidget::hide);

    // Connects a button so that its action runs under Exception.Executar. The function is copied
    // into the slot, because the parameter is gone by the time of a click.
    const auto botao = [this](QAbstractButton *b, const std::function<void()> &f) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { Exception.Executar(f); });
    };
    // Pending edits are settled first; if the user cancels there, the exception keeps Novo from
    // running and the current row stays.
    botao(m_ui->btnNovo, [this] { pendentesGravar(); Novo(); });
    botao(m_ui->btnGravar, [this] { Gravar(); });
    botao(m_ui->btnExcluir, [this] { Excluir(); });
    botao(m_ui->btnProximo, [this] { Navegar(true); });
    botao(m_ui->btnAnterior, [this] { Navegar(false); });
    botao(m_ui->btnPesquisa, [this] { PesquisaAlternar(); });
    botao(m_ui->btnPesquisar, [this] { Pesquisar(); });
    botao(m_ui->btnLote, [this] { LoteIniciar(); });
    botao(m_ui->btnLoteOk, [this] { LoteConfirmar(); });
    botao(m_ui->btnLoteCancelar, [this] { LoteFechar(); });
    botao(m_ui->btnImprimir, [this] { Imprimir(); });
    botao(m_ui->chkPagamentoAdministrado, [this] { AdministradoAlterado(); });
    botao(m_ui->btnPlanoConta, [this] {
        // A separate TUtils, because the permission belongs to the chart of accounts and the
        // window's own Utils carries the event screen's name.
        TUtils plano;
        plano.Tela = QStringLiteral("Plano de Contas");
        plano.Ligar(m_modulos.DMO(), m_sm);
        plano.VerificaPermissao(QStringLiteral("Consulta"));
        PlanoContaServicos::ContaEscolher(QStringLiteral("EventoLocacao"));
    });
    botao(m_ui->btnDepartamento, [this] {
        TUtils departamentos;
        departamentos.Tela = QStringLiteral("Departamentos");
        departamentos.Ligar(m_modulos.DMO(), m_sm);
        departamentos.VerificaPermissao(QStringLiteral("Consulta"));
        // Modo is static, so it is set before the form is opened by its class name.
        TfrmDepartamento::Modo = QStringLiteral("EventoLocacao");
        Formularios::Abrir(QStringLiteral("TfrmDepartamento"));
    });
    connect(m_ui->edtPesquisa, &QLineEdit::returnPressed, this, [this] { Exception.Executar([this] { Pesquisar(); }); });
    connect(m_ui->edtLoteNovo, &QLineEdit::editingFinished, this, [this] { LoteNovoValorSaida(); });
    connect(m_ui->edtLotePorcentagem, &QLineEdit::editingFinished, this, [this] { LotePorcentagemSaida(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QWidget::close);
    Exception.Executar([this] {
        // These two lists feed the combo boxes and are opened only if closed. The event types are
        // always reopened, so the screen starts from current data.
        for (const char *lista : {"cdsDepartamento", "cdsPlanoConta"}) {
            ClientDataSet &ds = m_modulos.DMC().dataSet(QString::fromLatin1(lista));
            if (!ds.isActive())
                ds.open();
        }
        eventos().close();
        eventos().open();
        TravasAplicar();
    });
}

TfrmEventoLocacao::~TfrmEventoLocacao() = default;

ClientDataSet &TfrmEventoLocacao::eventos() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsEventoLocacao"));
}

// Asks the server once per row and remembers the answer together with the ID it belongs to, since
// TravasAplicar calls this after each move. A row without an ID has not been saved yet and counts
// as not in use, with no call made.
bool TfrmEventoLocacao::emUso()
{
    const QVariant id = eventos().isEmpty() ? QVariant() : eventos().value(QStringLiteral("ID"));
    if (id.isNull() || !id.isValid())
        return false;
    if (m_emUsoId != id) {
        m_emUso = m_sm.EventoLocacao().VerificarEventoEmUso(id.toInt());
        m_emUsoId = id;
    }
    return m_emUso;
}

void TfrmEventoLocacao::TravasAplicar()
{
    const QVariant id = eventos().isEmpty() ? QVariant() : eventos().value(QStringLiteral("ID"));
    const Travas t = TravasDe(id, emUso());
    // The general lock goes first, and the block below narrows it for the two mode groups. In the
    // reverse order this loop would unlock groups that the type's use should keep locked.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->edtNome, m_ui->grpInquilino, m_ui->grpProprietario, m_ui->chkInativo})
        w->setEnabled(t.cadastro);
    if (t.cadastro) {
        m_ui->grpInquilino->setEnabled(t.modos);
        // The owner's mode is also locked while the agency pays, because AdministradoAlterado has
        // then set it to the "none" value.
        m_ui->grpProprietario->setEnabled(t.modos && !m_ui->chkPagamentoAdministrado->isChecked());
    }
    m_ui->chkPagamentoAdministrado->setEnabled(t.cadastro && t.modos);
    if (t.aviso) {
        m_ui->lblAviso->show();
        // Starting a running timer restarts it, so moving to another row that needs the notice
        // gives it the full time again.
        m_aviso->start(AvisoDuracao);
    } else {
        m_aviso->stop();
        m_ui->lblAviso->hide();
    }
}

void TfrmEventoLocacao::AdministradoAlterado()
{
    if (m_ui->chkPagamentoAdministrado->isChecked()) {
        // A value set from code is sent to the dataset explicitly, so that the row holds what the
        // combo box shows. Unchecking does not bring the earlier mode back; it only unlocks the
        // group if the type's locks allow it.
        m_ui->cbModoProprietario->setValor(Nenhum);
        m_binder->enviar(m_ui->cbModoProprietario);
    }
    m_binder->enviar(m_ui->chkPagamentoAdministrado);
    TravasAplicar();
}

// Settles unsaved edits before the window leaves the row. The widgets are sent first, otherwise
// DataSetAlterado would miss the field still being typed. Without the permission to alter, nothing
// is asked or saved here.
void TfrmEventoLocacao::pendentesGravar()
{
    m_binder->enviar();
    if (Utils.ExistePermissao(TUtilsPermissaoTipo::uptAlteracao) && DataSetAlterado(eventos()))
        Gravar();
}

void TfrmEventoLocacao::Novo()
{
    m_ui->grpPesquisa->hide();
    LoteFechar();
    ClientDataSet &e = eventos();
    e.append();
    // Both modes and the eight options get explicit starting values, since other code compares
    // them as text, as EventoInsercao does with the tenant's mode and PAGAMENTOADMINISTRADO.
    e.setValue(QStringLiteral("MODOEVENTOINQUILINO"), Nenhum);
    e.setValue(QStringLiteral("MODOEVENTOPROPRIETARIO"), Nenhum);
    for (const char *opcao : {"COBRARMULTA", "COBRARJUROS", "ATUALIZARMONETARIAMENTE", "DESCONTARCPMF", "COBRARADMINISTRACAOMENSAL",
                              "PAGAMENTOADMINISTRADO", "EVENTOSOMARDIMOB", "INATIVO"})
        e.setValue(QString::fromLatin1(opcao), QStringLiteral("Não"));
    TravasAplicar();
    m_ui->edtNome->setFocus();
}

// The answer to the question decides how callers go on. Cancel throws, so a move or a close that
// led here stops; No discards the edits and returns normally, so it continues; Yes saves first and
// then continues.
void TfrmEventoLocacao::Gravar()
{
    LoteFechar();
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    m_binder->enviar();
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    ClientDataSet &e = eventos();
    if (resposta == PromptButton::No) {
        e.cancel();
        e.cancelUpdates();
        TravasAplicar();
        return;
    }
    if (e.state() != ClientDataSet::State::Browse)
        e.post();
    QVariant id = e.value(QStringLiteral("ID"));
    // The type and the copy of its department and account to the documents posted with it, together.
    ExecutarEmTransacao(m_sm, [&] {
        // A new type has no ID yet. It is drawn from the server and written into the row before
        // aplicar, as the calls after it need the same ID.
        if (id.isNull() || !id.isValid()) {
            id = qint32(m_sm.Utils().ObterId(QStringLiteral("locacao_eventos")));
            e.edit();
            e.setValue(QStringLiteral("ID"), id);
            e.post();
        }
        // A department or account left empty reads as 0, and 0 is what goes to the server for it.
        const qint32 departamento = e.value(QStringLiteral("DEPARTAMENTO_ID")).toInt();
        const qint32 plano = e.value(QStringLiteral("PLANOCONTA_ID")).toInt();
        aplicar(e);
        for (const char *tabela : {"contapagars", "contarecebers"})
            m_sm.EventoLocacao().AtualizarDepartamentoEPlanoConta(QString::fromLatin1(tabela), departamento, plano, id.toInt());
    });
    // The refresh reloads the rows, so the saved one is found again by its ID.
    e.refresh();
    e.locate(QStringLiteral("ID"), {id});
    // Dropping the remembered ID makes TravasAplicar below ask the server again, even though the
    // row is the same.
    m_emUsoId = QVariant();
    adicionarEventoReabrir(id);
    TravasAplicar();
}

// Keeps an open event adder in step: its list is reloaded and the saved type selected. A deletion
// passes an invalid ID, so the list is reloaded without a selection.
void TfrmEventoLocacao::adicionarEventoReabrir(const QVariant &id)
{
    ClientDataSet &adicionar = m_modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!adicionar.isActive())
        return;
    DataSetReabrir(adicionar);
    if (id.isValid())
        adicionar.locate(QStringLiteral("ID"), {id});
}

void TfrmEventoLocacao::Excluir()
{
    LoteFechar();
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    ClientDataSet &e = eventos();
    if (e.isEmpty())
        return;
    // The built-in types are refused before the user is asked to confirm.
    if (Padrao(e.value(QStringLiteral("ID")))) {
        MensagemInformacao(QStringLiteral("Não é possível excluir este evento!\rEste é um evento padrão criado pela Torvanell e está sendo "
                                          "utilizado pelo tavrel."));
        throw SilentAbort();
    }
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    // Taken before deleteRecord, after which the current row is no longer the deleted one.
    Exception.ChaveValor = e.value(QStringLiteral("ID")).toInt();
    e.deleteRecord();
    try {
        aplicar(e);
    } catch (...) {
        // The row has already gone from the local dataset; when the server rejects the deletion
        // this brings it back, and the exception goes on to Exception.Executar.
        e.cancelUpdates();
        throw;
    }
    adicionarEventoReabrir({});
    m_emUsoId = QVariant();
    TravasAplicar();
}

// Moves one row forward or back. Edits are settled first, and Cancel at that point leaves the
// window on the same row.
void TfrmEventoLocacao::Navegar(bool proximo)
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    pendentesGravar();
    ClientDataSet &e = eventos();
    // Edits that pendentesGravar leaves alone, for want of the permission to alter, are dropped
    // here instead of being posted by the move.
    e.cancel();
    if (proximo)
        e.next();
    else
        e.prior();
    TravasAplicar();
    Utils.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmEventoLocacao::PesquisaAlternar()
{
    // isHidden reflects the panel's own flag, whereas isVisible would also be false while the
    // window itself is not shown.
    const bool mostrar = m_ui->grpPesquisa->isHidden();
    m_ui->grpPesquisa->setVisible(mostrar);
    m_ui->grpCadastro->setTitle(mostrar ? QStringLiteral(" Pesquisa ") : QStringLiteral(" Cadastro "));
    if (mostrar)
        m_ui->edtPesquisa->setFocus();
}

void TfrmEventoLocacao::Pesquisar()
{
    ClientDataSet &pesquisa = m_modulos.DMC().dataSet(QStringLiteral("cdsEventoLocacaoPesquisa"));
    pesquisa.close();
    // The text may stand anywhere in the name, and an empty search becomes "%%", which matches any
    // name. The parameter is set between close and open so that the query runs with the new value.
    pesquisa.setParam(QStringLiteral("nome"), QStringLiteral("%") + m_ui->edtPesquisa->text() + QStringLiteral("%"));
    pesquisa.open();
}

void TfrmEventoLocacao::PesquisaEscolher()
{
    ClientDataSet &pesquisa = m_modulos.DMC().dataSet(QStringLiteral("cdsEventoLocacaoPesquisa"));
    if (!pesquisa.isActive() || pesquisa.isEmpty())
        return;
    // Comes before the panel is hidden, so that Cancel at the save question leaves the search open
    // with its results.
    pendentesGravar();
    m_ui->grpPesquisa->hide();
    m_ui->grpCadastro->setTitle(QStringLiteral(" Cadastro "));
    eventos().locate(QStringLiteral("ID"), {pesquisa.value(QStringLiteral("ID"))});
    TravasAplicar();
}

void TfrmEventoLocacao::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", Utils.Tela);
}

// Opens the batch panel on the current type, after asking the server which values its instalments
// hold. The reply has three outcomes: nothing to change, which gives a message and no panel; one
// shared value, which allows a new amount or a percentage; or several values, where only a
// percentage makes sense and the new amount stays disabled.
void TfrmEventoLocacao::LoteIniciar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &e = eventos();
    // A row not yet saved has no ID, and so no instalments to revalue.
    if (e.isEmpty() || e.isNull(QStringLiteral("ID")))
        return;
    // The register is locked while the batch is open; LoteFechar unlocks it.
    m_ui->grpCadastro->setEnabled(false);
    m_lote = LoteLer(m_sm.EventoLocacao().VerificarQuantidadeValoresDiferentes(e.value(QStringLiteral("ID")).toInt(),
                                                                               e.value(QStringLiteral("MODOEVENTOINQUILINO")).toString()));
    const QString zero = QStringLiteral("0,00");
    m_ui->edtLoteValor->setText(m_lote.tipo == Lote::Um ? m_lote.valor.toBrText() : zero);
    m_ui->edtLoteNovo->setText(zero);
    m_ui->edtLotePorcentagem->setText(porcentagemTexto(0));
    if (m_lote.tipo == Lote::Nenhum) {
        m_ui->grpCadastro->setEnabled(true);
        MensagemInformacao(LoteTexto(m_lote.tipo));
        return;
    }
    m_ui->lblLote->setText(LoteTexto(m_lote.tipo));
    m_ui->edtLoteNovo->setEnabled(m_lote.tipo == Lote::Um);
    m_ui->grpLote->show();
    (m_lote.tipo == Lote::Um ? m_ui->edtLoteNovo : m_ui->edtLotePorcentagem)->setFocus();
}

// Turns a new amount into its percentage, and LotePorcentagemSaida does the reverse. The two do
// not set each other off, because editingFinished comes from the user's editing and not from
// setText. Both need one shared value to start from, hence the early return.
void TfrmEventoLocacao::LoteNovoValorSaida()
{
    if (m_lote.tipo != Lote::Um)
        return;
    const Currency novo = Currency::fromBrText(m_ui->edtLoteNovo->text()).value_or(Currency());
    m_ui->edtLotePorcentagem->setText(porcentagemTexto(PorcentagemDe(m_lote.valor, novo)));
}

void TfrmEventoLocacao::LotePorcentagemSaida()
{
    if (m_lote.tipo != Lote::Um)
        return;
    m_ui->edtLoteNovo->setText(NovoValorDe(m_lote.valor, numero(m_ui->edtLotePorcentagem->text())).toBrText());
}

// Only the percentage is applied, as a factor on the type's instalments. A new amount counts
// through the percentage LoteNovoValorSaida wrote, so it takes effect at the four decimals shown.
// If the transaction throws, the panel stays open with its figures.
void TfrmEventoLocacao::LoteConfirmar()
{
    const double porcentagem = numero(m_ui->edtLotePorcentagem->text());
    const qint32 id = eventos().value(QStringLiteral("ID")).toInt();
    ExecutarEmTransacao(m_sm, [&] { m_sm.EventoLocacao().AtualizarValorParcelas(id, Fator(porcentagem)); });
    LoteFechar();
}

// Also called on the way into Novo, Gravar and Excluir, whether or not the panel is open, so it
// must stay harmless when there is nothing to close.
void TfrmEventoLocacao::LoteFechar()
{
    m_ui->grpLote->hide();
    m_ui->grpCadastro->setEnabled(true);
    m_lote = {};
}

void TfrmEventoLocacao::closeEvent(QCloseEvent *event)
{
    // Executar returns false when the save was cancelled or failed. The close is then ignored and
    // the window stays with its edits; otherwise the dataset is closed and the window goes.
    if (!Exception.Executar([this] { pendentesGravar(); })) {
        event->ignore();
        return;
    }
    eventos().close();
    QWidget::closeEvent(event);
}
