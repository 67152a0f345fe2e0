/*
 * Takes a contract from its server totals to one of three outcomes: a balance spread over new
 * rents, a settlement, or changed due dates. The totals are put into the contract row, where the
 * user can adjust balance and count; the renegotiate button sends the page's values back to that
 * row and decides from them. With the due-date box ticked it only opens a panel, and that panel's
 * OK button completes the work. Changes run inside contratoOperar, which reloads the contract
 * list, and refusals show a message and leave through SilentAbort.
 */
#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/finance/Financeiro.h"
#include "client/rentals/administracao/ContratoRenegociacao.h"
#include "client/rentals/alteracoes/AlteracaoVencimento.h"
#include "client/rentals/alteracoes/AluguelQuitado.h"
#include "client/rentals/alteracoes/RenegociacaoPlano.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/MdiWindows.h"
#include "ui_AdministracaoLocacao.h"

#include <QHeaderView>

// The "Renegociação" page: the contract's financial position, its balance spread over new rents or
// the settlement of a contract with nothing left to pay, and the due-date change with its
// day-adjustment rent.

namespace {

// Common start of the refusals that continue with a reason; each caller appends the rest of the
// sentence.
const QString NaoFoiPossivel = QStringLiteral("Não foi possível fazer a renegociação deste contrato,\r\n");

// Never returns, so the checks that call it need no return of their own, and the code after them
// can rely on the condition having passed.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

} // namespace

// Meant to run once per form: a second call would connect the buttons again and run each click
// twice.
void TfrmAdministracaoLocacao::RenegociacaoPaginaPreparar()
{
    Ui::TfrmAdministracaoLocacao &u = *m_ui;
    // The grid shows the same dataset as the instalments page, so both share one current row.
    // Editing is switched off here.
    u.gridAlteracaoVencimento->setDataSet(&parcelas());
    u.gridAlteracaoVencimento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u.gridAlteracaoVencimento->horizontalHeader()->setStretchLastSection(true);
    u.pnAlteracaoVencimento->hide();
    MdiWindows::giveWay(*u.pnAlteracaoVencimento, *u.grpRenegociacao); // the due dates' grid keeps its rows
    connect(u.btnRenegociarContrato, &QPushButton::clicked, this, [this] { acao([this] { btnRenegociarContratoClick(); }); });
    connect(u.btnAlteracaoVencimentoOk, &QPushButton::clicked, this, [this] { acao([this] { AlteracaoVencimentoOkClick(); }); });
    // Cancelling changes only widgets, so it is connected directly and not through acao like the
    // handlers that can abort.
    connect(u.btnAlteracaoVencimentoCancelar, &QPushButton::clicked, this, [this] { AlteracaoVencimentoFechar(); });
    connect(u.cbAlterarDataVencimento, &QAbstractButton::clicked, this, [this] { acao([this] { cbAlterarDataVencimentoClick(); }); });
}

// Reads the contract's totals from the server and places them in the current row for the page to
// show. Perguntar allows the question about a repeated renegotiation; cbAlterarDataVencimentoClick
// passes false, as the user is already at work on the page.
void TfrmAdministracaoLocacao::RenegociacaoTotaisCalcular(bool Perguntar)
{
    if (!linhaAtual())
        return;
    ClientDataSet &c = contratos();
    const qint32 L = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    // Noted before the question, so the contract counts as visited even when the user answers "No"
    // and no totals are calculated.
    m_totaisLocacao = L;
    if (Perguntar && c.value(QStringLiteral("RENEGOCIADO")).toString() == QLatin1String("Sim")
        && c.value(QStringLiteral("STATUS")).toString() == QLatin1String("Ativo")
        && MensagemSimNao(QStringLiteral("Este contrato já foi renegociado.\r\nDeseja calcular 'Saldo a Receber', para renegociar novamente este contrato?"))
               != PromptButton::Yes)
        return;
    auto &locacao = m_sm.Locacao();
    // Turns the server's text amounts into Currency, so the balance below is summed as money and
    // not as text or floating point.
    const auto dinheiro = [](const QString &texto) { return ValorServidorLer(texto); };
    const Currency aVencer = dinheiro(locacao.TotalAReceber(L)), vencido = dinheiro(locacao.TotalVencido(L)),
                   diferenca = dinheiro(locacao.TotalDiferencaEmAberto(L)), juros = dinheiro(locacao.TotalJurosEmAberto(L)),
                   multa = dinheiro(locacao.TotalMultaEmAberto(L)), atualizacao = dinheiro(locacao.TotalAtualizacaoMonetariaEmAberto(L));
    // Pairs each column with its amount. For example, 3.000,00 still to fall due, 1.000,00
    // overdue, 50,00 of penalty and 20,00 of interest make a balance of 4.070,00, and expenses of
    // 200,00 leave it unchanged.
    const QList<std::pair<const char *, Currency>> totais{
        {"TOTALRECEBIDO", dinheiro(locacao.TotalRecebido(L))},
        {"TOTALAVENCER", aVencer},
        {"TOTALVENCIDO", vencido},
        {"TOTALPARCELADO", dinheiro(locacao.Total(L))},
        {"TOTALDIFERENCA", diferenca},
        {"TOTALJUROS", juros},
        {"TOTALATUALIZACAOMONETARIA", atualizacao},
        {"TOTALMULTA", multa},
        {"TOTALDESPESAOUTRA", dinheiro(locacao.TotalDespesas(L))},
        // Other expenses are shown, not added.
        {"SALDOARECEBER", aVencer + vencido + diferenca + juros + multa + atualizacao},
    };
    // The open rents of the contract's rent list: the server's count takes every open line of the
    // contract, a bonus line as one more instalment.
    qint32 abertas = 0;
    const ClientDataSet &alugueis = parcelas();
    // The loaded list is used only if it is empty or its current row belongs to this contract.
    // Otherwise it may still hold another contract's rents, and the server's count is taken.
    if (alugueis.isActive() && (alugueis.isEmpty() || alugueis.value(QStringLiteral("LOCACAO_ID")).toInt() == L)) {
        // Each line whose OK is not "Sim" adds one. valueAt reads by line number, so the current
        // row of the shared list stays where it is.
        for (int linha = 0; linha < alugueis.recordCount(); ++linha)
            abertas += alugueis.valueAt(linha, alugueis.fieldIndex(QStringLiteral("OK"))).toString() != QLatin1String("Sim");
    } else {
        abertas = locacao.QuantidadeParcelasEmAberto(L);
    }
    // A row already being edited or inserted is left in that state, so values the user has entered
    // in other fields are kept.
    if (c.state() == ClientDataSet::State::Browse)
        c.edit();
    for (const auto &[campo, valor] : totais)
        c.setValue(QLatin1String(campo), QVariant::fromValue(valor));
    c.setValue(QStringLiteral("PARCELADOEM"), abertas);
    // The values were set in the dataset behind the bound edits, so they are loaded again to show
    // them.
    m_binder->recarregar();
}

void TfrmAdministracaoLocacao::cbAlterarDataVencimentoClick()
{
    const bool marcado = m_ui->cbAlterarDataVencimento->isChecked();
    // The due-date change does not use balance or count: the Pedido built in
    // AlteracaoVencimentoOkClick carries neither. Unticking makes both editable and recalculates
    // them, which replaces whatever was there.
    m_ui->edtSaldoAReceber->setReadOnly(marcado);
    m_ui->edtParceladoEm->setReadOnly(marcado);
    if (!marcado)
        RenegociacaoTotaisCalcular(false);
}

void TfrmAdministracaoLocacao::btnRenegociarContratoClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    // Sends what was typed on this page into the row before anything is read from it; without this
    // the decision below could use old values.
    m_binder->enviarDentro(m_ui->pageRenegociacao);
    ClientDataSet &c = contratos();
    if (MensagemSimNao(QStringLiteral("Confirma renegociação de contrato?")) != PromptButton::Yes)
        return;
    const qint32 L = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    const Currency saldo = CampoValor(c, QStringLiteral("SALDOARECEBER"));
    // The path depends on the balance and the number of instalments as the user left them, not on
    // freshly read totals.
    const RenegociacaoPlano::Caminho caminho = RenegociacaoPlano::Decidir(saldo, c.value(QStringLiteral("PARCELADOEM")).toInt());
    if (caminho == RenegociacaoPlano::Caminho::Recusar)
        recusar(NaoFoiPossivel + QStringLiteral("pois o saldo a receber é menor ou igual a zero."));
    // The returned id is the receivable on which everything after this works: the "Quitado" check,
    // the new rents and the settlement.
    const qint32 aluguel = AluguelQuitado::Verificar(m_sm, L);
    if (c.isNull(QStringLiteral("NOVADATAVENCTO")))
        recusar(NaoFoiPossivel + QStringLiteral("pois não foi definida a nova data de vencimento."));
    if (m_sm.Locacao().ContaReceberStatus(aluguel) == QLatin1String("Quitado"))
        recusar(NaoFoiPossivel + QStringLiteral("pois todas as parcelas encontram-se 'Quitadas'."));
    const QString status = c.value(QStringLiteral("STATUS")).toString();
    if (status == QLatin1String("Liquidado") || status == QLatin1String("Rescindido"))
        recusar(QStringLiteral("Não foi possível fazer a renegociação deste contrato,\r\npois este encontra-se '%1'.").arg(status));
    if (m_ui->cbAlterarDataVencimento->isChecked()) {
        // The checks above have passed but nothing is written yet. The page stays locked until
        // AlteracaoVencimentoFechar, so a second renegotiation cannot start while the panel is
        // open.
        m_ui->grpRenegociacao->setEnabled(false);
        m_ui->btnRenegociarContrato->setEnabled(false);
        m_ui->pnAlteracaoVencimento->show();
        return;
    }
    if (caminho == RenegociacaoPlano::Caminho::Renegociar) {
        // Count and date are copied out of the row before the transaction starts, so the operation
        // works with the values the checks saw.
        const int quantidade = c.value(QStringLiteral("PARCELADOEM")).toInt();
        const QDate vencimento = c.value(QStringLiteral("NOVADATAVENCTO")).toDate();
        ContratoRenegociacao renegociacao(m_sm, m_modulos);
        contratoOperar(
            [&] {
                renegociacao.Renegociar(c, aluguel, saldo, quantidade, vencimento);
                // Marks the contract in the same transaction as its new rents, so the flag and the
                // rents are stored together.
                renegociadoGravar();
            },
            L);
        parcelasAbrir();
        MensagemInformacao(QStringLiteral("Renegociação efetuada com sucesso!"));
        return;
    }
    // What remains is the settlement path. It has its own question because it ends the contract
    // instead of continuing it.
    if (MensagemSimNao(QStringLiteral("Este contrato será quitado. Confirma quitação ?")) != PromptButton::Yes)
        throw SilentAbort();
    const qint32 imovel = c.value(QStringLiteral("IMOVEL_ID")).toInt();
    // The rent receivable closes at its own paid rents: the page's "Recebido" counts the bonus lines too.
    const Currency recebido = ValorServidorLer(m_sm.Locacao().TotalAluguelRecebido(aluguel));
    contratoOperar(
        [&] {
            // Order of the settlement: the receivable is closed with its received total, the
            // property becomes available, and the contract turns "Liquidado". A failure in one
            // step stops those after it.
            m_sm.Locacao().QuitarContaReceberAtualizarTotal(recebido.toBrText(2, false), aluguel);
            m_sm.Locacao().AlterarStatusImovel(QStringLiteral("Disponível"), imovel);
            m_sm.Locacao().AlterarStatus(QStringLiteral("Liquidado"), L);
        },
        L);
}

// Runs inside the operation given to contratoOperar. The row may already be in edit because
// RenegociacaoTotaisCalcular leaves it so, which is why edit is called only from Browse.
void TfrmAdministracaoLocacao::renegociadoGravar()
{
    ClientDataSet &c = contratos();
    if (c.state() == ClientDataSet::State::Browse)
        c.edit();
    c.setValue(QStringLiteral("RENEGOCIADO"), QStringLiteral("Sim"));
    c.post();
    if (c.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler has told why
}

// Undoes exactly what btnRenegociarContratoClick did to the page when it opened the panel. It
// serves the cancel button, a "Não" and the accepted change.
void TfrmAdministracaoLocacao::AlteracaoVencimentoFechar()
{
    m_ui->pnAlteracaoVencimento->hide();
    m_ui->grpRenegociacao->setEnabled(true);
    m_ui->btnRenegociarContrato->setEnabled(true);
}

void TfrmAdministracaoLocacao::AlteracaoVencimentoOkClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    ClientDataSet &c = contratos();
    // The request is filled from the contract row before any question, and the same object goes to
    // both Preparar and Executar, so what is asked and what is written agree.
    AlteracaoVencimento::Pedido pedido;
    pedido.LocacaoId = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    pedido.Vigencia = c.value(QStringLiteral("VIGENCIA")).toInt();
    pedido.RepasseDias = c.value(QStringLiteral("REPASSE")).toInt();
    pedido.NovoVencimento = c.value(QStringLiteral("NOVADATAVENCTO")).toDate();
    const std::optional<int> dias = AlteracaoVencimento::Preparar(m_sm, parcelas(), pedido);
    // "Não" closes the panel; a refusal leaves it open for another choice.
    if (!dias) {
        AlteracaoVencimentoFechar();
        return;
    }
    // Closed before the write, so the page is usable again even if the operation throws.
    AlteracaoVencimentoFechar();
    contratoOperar(
        [&] {
            // Applies the change with the day count that Preparar returned; the contract is marked
            // as renegotiated in the same transaction.
            AlteracaoVencimento::Executar(m_sm, parcelas(), pedido, *dias);
            renegociadoGravar();
        },
        pedido.LocacaoId);
    // contratoOperar reloads the contracts; the rents with their new dates are opened again here.
    parcelasAbrir();
}
