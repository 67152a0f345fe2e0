// The instalments and expenses page of the sale administration: the custom tables' documents, the
// instalment's total, the expenses written on request, the replication, and the pop-up menu of
// slips, receipts, payouts and promissory notes.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoVenda.h"

#include <QHeaderView>

namespace {

// Serves the instalments grid and the documents grid of the sale page. ligarParcelas binds the
// widgets, and the handlers then work on the live datasets returned by parcelas() and
// documentos(). Edited and replicated values stay pending in the instalments dataset until
// parcelasAplicar takes them or cancelUpdates drops them. The menu is a list of captions, and the
// same caption is the key that PopupMenuParcelasExecutar compares, so a text changed in one place
// must be changed in the other. A handler with no row to work on leaves by throwing SilentAbort.
const QString NotaPromissoria = QStringLiteral("TfrmNotaPromissoria");

} // namespace

// Call it once for each page: a second call would connect the lambdas again and run every click
// twice. The handlers can throw SilentAbort, and Qt does not support exceptions leaving a slot, so
// they go through acao; the cancel button only hides the panel and is connected directly.
void TfrmAdministracaoVenda::ligarParcelas()
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    u.gridDespesas->horizontalHeader()->setStretchLastSection(true);

    DataGrid &personalizado = *u.gridDespesasPersonalizado;
    personalizado.setDataSet(&documentos());
    // Keeps a double click from opening a cell editor, because here that gesture opens the
    // receivable.
    personalizado.setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(&personalizado, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { gridDespesasPersonalizadoDblClick(); }); });
    connect(&personalizado, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(documentos(), campo); }); });

    connect(u.btnLancarDespesas, &QPushButton::clicked, this, [this] { acao([this] { btnLancarDespesasClick(); }); });
    // Takes the menu's path by passing its caption, so the check for a current row and the
    // starting count are the same from both places.
    connect(u.btnReplicar, &QPushButton::clicked, this, [this] { acao([this] { PopupMenuParcelasExecutar(QStringLiteral("Replicar Lançamento")); }); });
    connect(u.btnReplicarCancelar, &QPushButton::clicked, u.pnReplicar, &QWidget::hide);
    // The column is read when OK is pressed, not when the panel opened, so the grid's current
    // field at that moment is the one replicated.
    connect(u.btnReplicarOk, &QPushButton::clicked, this, [this] {
        acao([this] {
            ReplicarExecutar(m_ui->gridDespesas->campoAtual(), m_ui->SEReplicar->value());
        });
    });
}

// Hands the dataset and the list of amount fields to TContaReceberPagar and shows its result with
// two decimals. A closed or empty dataset shows zero at once, so the total of the contract seen
// before does not stay on the label.
void TfrmAdministracaoVenda::CalculaConta()
{
    ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty()) {
        m_ui->lblTotalConta->setText(QStringLiteral("0,00"));
        return;
    }
    TContaReceberPagar financeiro(m_sm.Conexao());
    financeiro.DataSetLancamentoDet = &p;
    financeiro.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                                     QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("TARIFABANCARIA")};
    m_ui->lblTotalConta->setText(financeiro.CalculaConta(true).toBrText(2));
}

// The log entry comes last, so a refused permission, an empty grid or a form that fails to open
// leaves no "Consulta" recorded.
void TfrmAdministracaoVenda::gridDespesasPersonalizadoDblClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    const ClientDataSet &d = documentos();
    if (!d.isActive() || d.isEmpty())
        throw SilentAbort();
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                               {QStringLiteral("INQUILINOCOMPRADOR_ID"), d.value(QStringLiteral("INQUILINOCOMPRADOR_ID")), 1, d.value(QStringLiteral("ID"))});
    UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmAdministracaoVenda::btnLancarDespesasClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &p = parcelas();
    if (!linhaAtual() || !p.isActive())
        throw SilentAbort();
    // Closes the row still being edited before the question, so that its values are part of what
    // is applied. A No leaves the edits in the dataset, unapplied.
    p.checkBrowseMode();
    if (MensagemSimNao(QStringLiteral("Confirma o Lançamento de Despesas?")) != PromptButton::Yes)
        throw SilentAbort();
    parcelasAplicar();
}

void TfrmAdministracaoVenda::ReplicarExecutar(const QString &campo, int quantidade)
{
    ClientDataSet &p = parcelas();
    // Hidden before the checks, so that the panel closes on every way out, the abort included.
    m_ui->pnReplicar->hide();
    if (!p.isActive() || p.isEmpty() || campo.isEmpty())
        throw SilentAbort();
    TContaReceberPagar financeiro(m_sm.Conexao());
    // The helper works on the page's own dataset, not on a copy, which is why the replicated
    // values can be seen in the grid before the question and can still be cancelled.
    financeiro.DataSetLancamentoDet = &p;
    // Remembers where the user was: starting on instalment 5, the locate below returns to 5 even
    // if the replication has moved the cursor.
    const QVariant parcela = p.value(QStringLiteral("PARCELA"));
    financeiro.ReplicarLancamento(campo, QString::number(quantidade));
    p.locate(QStringLiteral("PARCELA"), {parcela});
    if (MensagemSimNao(QStringLiteral("Dados replicados. Deseja gravar ?")) != PromptButton::Yes) {
        // Drops the dataset's pending changes, not just the replicated column, so the total has to
        // be calculated again from the restored values.
        p.cancelUpdates();
        CalculaConta();
        return;
    }
    parcelasAplicar();
}

// The list depends on the current row, so it must be asked for again when the row changes. The
// overdue entry needs a due date before today: with today on the 10th, an instalment due on the
// 9th gets it and one due on the 10th does not.
QStringList TfrmAdministracaoVenda::PopupMenuParcelasItens() const
{
    QStringList itens{QStringLiteral("Imprimir Boleto")};
    const ClientDataSet &p = parcelas();
    if (p.isActive() && !p.isEmpty() && p.value(QStringLiteral("VENCIMENTO")).toDate() < Clock::today())
        itens << QStringLiteral("Imprimir Boleto com Nova Data (Vencido)");
    itens << QStringLiteral("Imprimir Carnê de Boletos") << QStringLiteral("Imprimir Recibo") << QStringLiteral("Imprimir Repasse")
          << QStringLiteral("Imprimir Nota Promissória") << QStringLiteral("Abrir / Editar Repasse") << QStringLiteral("Replicar Lançamento");
    return itens;
}

void TfrmAdministracaoVenda::PopupMenuParcelasExecutar(const QString &item)
{
    ClientDataSet &p = parcelas();
    if (item == QStringLiteral("Replicar Lançamento")) {
        if (!p.isActive() || p.isEmpty())
            throw SilentAbort();
        // Starts at 2 each time, so a count typed earlier is not carried over.
        m_ui->SEReplicar->setValue(2);
        m_ui->pnReplicar->show();
        return;
    }
    if (!p.isActive() || p.isEmpty())
        throw SilentAbort();
    // Kept as a callable so that boletoImprimir receives the lookup without it having run. The
    // receipt and the promissory note call it themselves, after their checks have passed.
    const auto emailCompradores = [this] {
        CadastroComprador.BuscarEmailDe(m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaComprador")), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    };
    // The prefix covers both the plain slip and the one with a new date; the booklet's caption
    // does not begin that way and needs its own test. The caption is passed on so that
    // boletoImprimir can tell the three apart.
    if (item.startsWith(QLatin1String("Imprimir Boleto")) || item == QStringLiteral("Imprimir Carnê de Boletos")) {
        boletoImprimir(item, emailCompradores);
    } else if (item == QLatin1String("Imprimir Recibo")) {
        UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
        if (p.isNull(QStringLiteral("VENDA_ID")))
            throw SilentAbort();
        emailCompradores();
        reciboImprimir(false);
    } else if (item == QLatin1String("Imprimir Repasse")) {
        if (p.isNull(QStringLiteral("VENDA_ID")))
            throw SilentAbort();
        ContaReceberServicos::RepasseImprimir(m_sm, m_modulos, p, p, [this] {
            CadastroProprietario.BuscarEmailDe(m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaProprietario")), QStringLiteral("PROPRIETARIO_ID"));
        });
    } else if (item == QStringLiteral("Imprimir Nota Promissória")) {
        UtilsNotaPromissoria.VerificaPermissao(QStringLiteral("Consulta"));
        if (p.isNull(QStringLiteral("VENDA_ID")))
            throw SilentAbort();
        emailCompradores();
        const ClientDataSet &c = contratos();
        Formularios::AbrirExecutar(NotaPromissoria, NotaPromissoria + QStringLiteral(".ContratoDefinir"),
                                   {c.value(QStringLiteral("VENDA_ID")),
                                    c.value(QStringLiteral("CONTRATONUMERO")).toString() + QStringLiteral(" - ") + c.value(QStringLiteral("ENDERECO")).toString(),
                                    p.value(QStringLiteral("PARCELA"))});
    } else if (item == QLatin1String("Abrir / Editar Repasse")) {
        UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
        if (p.isNull(QStringLiteral("VENDA_ID")))
            throw SilentAbort();
        // A payout that does not open stops here, so neither the annotation check nor the log
        // entry runs for it.
        if (!repasseAbrir())
            throw SilentAbort();
        Cadastro.ExisteAnotacao();
        UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    }
}
