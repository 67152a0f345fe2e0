/*
 * Lets the user prepare the promissory notes of one sale and then open the dialog that prints
 * them. The processing, printing and search buttons run through acao, which makes this form's
 * Exception the current one before the work starts under ActionGuard. ContratoDefinir has to
 * supply a sale id first, because btnProcessarClick refuses to go on while it is 0. The notes
 * themselves are built by NotasPromissorias into data sets shared through DMR, which closeEvent
 * closes again.
 */
#include "client/sales/notapromissoria/NotaPromissoria.h"

#include "client/finance/FormularioDialogo.h"
#include "client/sales/notapromissoria/NotasPromissorias.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_NotaPromissoria.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace {

const QString Tela = QStringLiteral("Nota Promissória");

} // namespace

TfrmNotaPromissoria::TfrmNotaPromissoria(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmNotaPromissoria>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The id is a static member and outlives any one window, so it is reset here as well as in
    // closeEvent; 0 stands for no contract chosen.
    VendaIdNotaPromissoria = 0;
    ClientDataSet &parcelas = modulos.DMR().dataSet(QStringLiteral("cdsGerarNotaPromissoria"));
    UtilsNotaPromissoria.Tela = Tela;
    UtilsNotaPromissoria.Ligar(modulos.DMO(), sm);
    Exception.Ligar(UtilsNotaPromissoria, parcelas);
    Ui::TfrmNotaPromissoria &u = *m_ui;
    u.DbGridRecibo->setDataSet(&parcelas);
    u.DbGridRecibo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u.DbGridRecibo->horizontalHeader()->setStretchLastSection(true);
    connect(u.DbGridRecibo, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] { DataSetOrdenar(m_modulos.DMR().dataSet(QStringLiteral("cdsGerarNotaPromissoria")), campo); });
    });
    connect(u.btnProcessar, &QPushButton::clicked, this, [this] { acao([this] { btnProcessarClick(); }); });
    connect(u.btnImprimir, &QPushButton::clicked, this, [this] { acao([this] { btnImprimirClick(); }); });
    connect(u.btnPesquisar, &QPushButton::clicked, this, [this] {
        acao([] { FormularioDialogo::Abrir(QStringLiteral("TfrmPesquisaImovelVenda"), "PesquisaImovelVendaModo", QStringLiteral("NotaPromissoria")); });
    });
    connect(u.btnSair, &QPushButton::clicked, this, &QWidget::close);
    // The optional third argument fills both ends of the range, so instalment 4 is processed as 4
    // to 4. With two arguments the range boxes keep their text and nothing is processed yet. The
    // caller gets an empty value in either case.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmNotaPromissoria.ContratoDefinir"), [this](const QVariantList &a) -> QVariant {
        acao([this, a] {
            ContratoDefinir(a.value(0).toInt(), a.value(1).toString());
            if (a.size() > 2) {
                m_ui->txtParcelaInicial->setText(a.value(2).toString());
                m_ui->txtParcelaFinal->setText(a.value(2).toString());
                btnProcessarClick();
            }
        });
        return {};
    });
}

TfrmNotaPromissoria::~TfrmNotaPromissoria()
{
    // Exception is a member and dies with the form, so the global pointer must not keep it.
    // Another form may have set its own since, and that one is left in place.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

bool TfrmNotaPromissoria::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void TfrmNotaPromissoria::ContratoDefinir(qint32 vendaId, const QString &contrato)
{
    VendaIdNotaPromissoria = vendaId;
    m_ui->txtContrato->setText(contrato);
    // Shows the start of a contract text that is longer than the box.
    m_ui->txtContrato->setCursorPosition(0);
}

void TfrmNotaPromissoria::btnProcessarClick()
{
    UtilsNotaPromissoria.VerificaPermissao(QStringLiteral("Consulta"));
    if (VendaIdNotaPromissoria == 0) {
        MensagemInformacao(QStringLiteral("Escolha um contrato para continuar..."));
        throw SilentAbort();
    }
    NotasPromissorias::Selecao selecao{VendaIdNotaPromissoria, m_ui->cboxProcessarEntrada->isChecked(), std::nullopt, std::nullopt};
    const QString inicial = m_ui->txtParcelaInicial->text().trimmed(), final = m_ui->txtParcelaFinal->text().trimmed();
    // The range counts only when both boxes are filled: "3" with an empty second box leaves both
    // limits unset and selects every number.
    if (!inicial.isEmpty() && !final.isEmpty()) {
        bool ok1 = false, ok2 = false;
        selecao.inicial = inicial.toInt(&ok1);
        selecao.final = final.toInt(&ok2);
        // toInt rejects text such as "2a"; the abort comes before Processar has touched any data
        // set.
        if (!ok1 || !ok2) {
            MensagemInformacao(QStringLiteral("Informe as parcelas com números inteiros."));
            throw SilentAbort();
        }
    }
    NotasPromissorias(m_sm, m_modulos).Processar(selecao);
}

void TfrmNotaPromissoria::btnImprimirClick()
{
    UtilsNotaPromissoria.VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", Tela);
}

void TfrmNotaPromissoria::closeEvent(QCloseEvent *event)
{
    m_modulos.DMR().dataSet(QStringLiteral("qryNotaPromissoriaMemoria")).close();
    m_modulos.DMR().dataSet(QStringLiteral("cdsGerarNotaPromissoria")).close();
    VendaIdNotaPromissoria = 0;
    QWidget::closeEvent(event);
}
