// The instalments and expenses page of the sale administration: the grid with its paid-row guard,
// the instalment's total, the expenses written on request, the replication, and the pop-up menu of
// slips, receipts, payouts and promissory notes.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoVenda.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Keys that only move or control: they work on a paid instalment too.
bool teclaNavegacao(int tecla, const QString &texto)
{
    switch (tecla) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Return:
    case Qt::Key_Enter: case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Pause: case Qt::Key_CapsLock:
    case Qt::Key_Insert: case Qt::Key_Delete: case Qt::Key_Backspace: case Qt::Key_Print: case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: case Qt::Key_Space: case Qt::Key_Clear:
        return true;
    default:
        return texto.isEmpty() || !texto.at(0).isPrint();
    }
}

const QString NotaPromissoria = QStringLiteral("TfrmNotaPromissoria");

// The sale's payouts when there are several: the owner whose payout opens.
bool RepasseEscolher(ClientDataSet &repasses, QWidget *pai)
{
    QDialog dialogo(pai);
    dialogo.setObjectName(QStringLiteral("pnRepasseProprietario"));
    dialogo.setWindowTitle(QStringLiteral("Abrir / Editar Repasse"));
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(QStringLiteral("Para esta venda existe mais de um repasse.\nClique no proprietário que deseja abrir o repasse."),
                                 &dialogo));
    auto *grade = new DataGrid(&dialogo);
    grade->setObjectName(QStringLiteral("DbGridProprietario"));
    grade->setColunas({QStringLiteral("CODIGO=Código"), QStringLiteral("NOMERAZAO=Proprietário")});
    grade->setLarguras({QStringLiteral("CODIGO=70"), QStringLiteral("NOMERAZAO=260")});
    grade->setDataSet(&repasses);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grade);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    layout->addWidget(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    QObject::connect(grade, &QAbstractItemView::doubleClicked, &dialogo, &QDialog::accept);
    dialogo.resize(420, 220);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

void TfrmAdministracaoVenda::ligarParcelas()
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    DataGrid &despesas = *u.gridDespesas;
    despesas.setDataSet(&parcelas());
    despesas.horizontalHeader()->setStretchLastSection(true);
    for (const char *campo : {"PARCELA", "VALORPARCELA", "OK"})
        despesas.setSomenteLeitura(QString::fromLatin1(campo), true);
    despesas.installEventFilter(this);
    connect(&despesas, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { gridDespesasDblClick(); }); });
    connect(&despesas, &QAbstractItemView::clicked, this, [this] { acao([this] { CalculaConta(); }); });
    connect(&despesas, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(parcelas(), campo); }); });
    m_menuParcelas = new QMenu(this);
    despesas.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&despesas, &QWidget::customContextMenuRequested, this, [this, &despesas](const QPoint &ponto) {
        m_menuParcelas->clear();
        for (const QString &item : PopupMenuParcelasItens())
            ActionGuard::connect(m_menuParcelas->addAction(item), [this, item] { PopupMenuParcelasExecutar(item); });
        m_menuParcelas->popup(despesas.viewport()->mapToGlobal(ponto));
    });

    DataGrid &personalizado = *u.gridDespesasPersonalizado;
    personalizado.setDataSet(&documentos());
    personalizado.setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(&personalizado, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { gridDespesasPersonalizadoDblClick(); }); });
    connect(&personalizado, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(documentos(), campo); }); });

    connect(u.btnLancarDespesas, &QPushButton::clicked, this, [this] { acao([this] { btnLancarDespesasClick(); }); });
    connect(u.btnReplicar, &QPushButton::clicked, this, [this] { acao([this] { PopupMenuParcelasExecutar(QStringLiteral("Replicar Lançamento")); }); });
    connect(u.btnReplicarCancelar, &QPushButton::clicked, u.pnReplicar, &QWidget::hide);
    connect(u.btnReplicarOk, &QPushButton::clicked, this, [this] {
        acao([this] {
            ReplicarExecutar(m_ui->gridDespesas->campoAtual(), m_ui->SEReplicar->value());
        });
    });
}

void TfrmAdministracaoVenda::parcelasAbrir()
{
    ClientDataSet &p = parcelas();
    p.close();
    p.setParam(QStringLiteral("VENDA_ID"), contratos().value(QStringLiteral("VENDA_ID")));
    p.open();
    if (!p.locate(QStringLiteral("OK"), {Nao}))
        p.first();
    CalculaConta();
}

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

bool TfrmAdministracaoVenda::gridDespesasTecla(int tecla, const QString &texto)
{
    const ClientDataSet &p = parcelas();
    const bool paga = p.isActive() && !p.isEmpty() && p.value(QStringLiteral("OK")).toString() == Sim;
    if (!paga || teclaNavegacao(tecla, texto)) {
        m_ui->gridDespesas->setEditTriggers(paga ? QAbstractItemView::NoEditTriggers
                                                 : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
        return true;
    }
    m_ui->gridDespesas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MensagemInformacao(QStringLiteral("Não é possivel inserir uma despesa nesta parcela, porque ela já foi paga!"));
    return false;
}

void TfrmAdministracaoVenda::gridDespesasDblClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    const ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty())
        throw SilentAbort();
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                               {QStringLiteral("INQUILINOCOMPRADOR_ID"), p.value(QStringLiteral("INQUILINOCOMPRADOR_ID")),
                                p.value(QStringLiteral("CONTARECEBER_PARCELA_ID")), p.value(QStringLiteral("CONTARECEBER_ID"))});
    UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
}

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
    p.checkBrowseMode();
    if (MensagemSimNao(QStringLiteral("Confirma o Lançamento de Despesas?")) != PromptButton::Yes)
        throw SilentAbort();
    parcelasGravar();
}

void TfrmAdministracaoVenda::parcelasGravar()
{
    ClientDataSet &p = parcelas();
    const QVariant parcela = p.value(QStringLiteral("PARCELA"));
    const auto recarregar = qScopeGuard([this, parcela] {
        // What the database holds, also after a refusal.
        parcelas().cancelUpdates();
        parcelas().refresh();
        parcelas().locate(QStringLiteral("PARCELA"), {parcela});
        CalculaConta();
    });
    emTransacao([&] { aplicar(p); });
}

void TfrmAdministracaoVenda::ReplicarExecutar(const QString &campo, int quantidade)
{
    ClientDataSet &p = parcelas();
    m_ui->pnReplicar->hide();
    if (!p.isActive() || p.isEmpty() || campo.isEmpty())
        throw SilentAbort();
    TContaReceberPagar financeiro(m_sm.Conexao());
    financeiro.DataSetLancamentoDet = &p;
    const QVariant parcela = p.value(QStringLiteral("PARCELA"));
    financeiro.ReplicarLancamento(campo, QString::number(quantidade));
    p.locate(QStringLiteral("PARCELA"), {parcela});
    if (MensagemSimNao(QStringLiteral("Dados replicados. Deseja gravar ?")) != PromptButton::Yes) {
        p.cancelUpdates();
        CalculaConta();
        return;
    }
    parcelasGravar();
}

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
    if (item == QLatin1String("Replicar Lançamento")) {
        if (!p.isActive() || p.isEmpty())
            throw SilentAbort();
        m_ui->SEReplicar->setValue(2);
        m_ui->pnReplicar->show();
        return;
    }
    if (!p.isActive() || p.isEmpty())
        throw SilentAbort();
    ClientDataSet &compradores = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaComprador"));
    const auto emailCompradores = [this, &compradores] {
        if (compradores.isActive() && !compradores.isEmpty())
            CadastroComprador.BuscarEmail(compradores.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toString(), QStringLiteral("ID"));
    };
    if (item.startsWith(QLatin1String("Imprimir Boleto")) || item == QLatin1String("Imprimir Carnê de Boletos")) {
        UtilsBoleto.VerificaPermissao(QStringLiteral("Consulta"));
        emailCompradores();
        ContaReceberServicos::BoletoImprimir(p, false, item.contains(QStringLiteral("Carnê")), item.contains(QStringLiteral("Nova Data")));
    } else if (item == QLatin1String("Imprimir Recibo")) {
        UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
        if (p.isNull(QStringLiteral("VENDA_ID")))
            throw SilentAbort();
        emailCompradores();
        // Printed without settling: the settlement waits for the owners' payouts to follow it.
        ContaReceberServicos::ReciboImprimir(p, false);
    } else if (item == QLatin1String("Imprimir Repasse")) {
        if (p.isNull(QStringLiteral("VENDA_ID")))
            throw SilentAbort();
        ContaReceberServicos::RepasseImprimir(m_sm, m_modulos, p, p, [this] {
            ClientDataSet &proprietarios = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaProprietario"));
            if (proprietarios.isActive() && !proprietarios.isEmpty())
                CadastroProprietario.BuscarEmail(proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toString(), QStringLiteral("ID"));
        });
    } else if (item == QLatin1String("Imprimir Nota Promissória")) {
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
        ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse"));
        if (ContaReceberServicos::RepassesAbrir(m_sm, m_modulos, p) > 1 && !RepasseEscolher(repasses, this))
            throw SilentAbort();
        ContaReceberServicos::AbrirContaPagar(m_sm, m_modulos, p);
        Cadastro.ExisteAnotacao();
        UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    }
}
