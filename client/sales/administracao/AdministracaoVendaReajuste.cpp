// The readjustment page of the sale administration.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/contracts/ReajustePerguntas.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/IndicesReajuste.h"
#include "client/sales/administracao/ReajusteVenda.h"
#include "client/sales/administracao/ReajusteVendaParcelas.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/ui/ActionGuard.h"
#include "ui_AdministracaoVenda.h"

#include <QScopeGuard>

namespace {

// Proposes, applies and undoes the readjustment of a sale's instalment. ReajusteFigurasExibir
// fills the page from the contract row with a percentage and the value it leads to, and the two
// edit boxes then update each other. btnReajustarClick applies the percentage to the instalments
// and moves the contract's schedule forward; btnCancelarReajusteClick takes the same step back
// from what the contract stored. Both write through contratoOperar, which reloads the list whether
// the operation succeeded or failed. Calculation uses DecimalExato, and cents appear only when a
// value is shown or stored.
const QString SomenteComissao = QStringLiteral("Receber somente comissão");

// Copies the schedule out of the row, so the rules in ReajusteVenda can work out a new one while
// the dataset stays as it is until the setValue calls. The braces fill by position, so the order
// of the three values matters.
ReajusteVenda::Contrato contratoDe(const ClientDataSet &c)
{
    return {c.value(QStringLiteral("REAJUSTEAPOS")).toInt(), c.value(QStringLiteral("REAJUSTEAPOSPROXIMO")).toInt(),
            c.value(QStringLiteral("REAJUSTEPROXIMO")).toDate()};
}

QString dinheiro(const DecimalExato &valor)
{
    return valor.centavos().toBrText(2);
}

// The base is the value left by the last readjustment, so readjustments build on each other: once
// 1.100,00 has been stored in this field, the next one starts from 1.100,00 and not from the
// original instalment.
DecimalExato parcelaAtual(const ClientDataSet &c)
{
    return DecimalExato::deVariant(c.value(QStringLiteral("FINANCIAMENTOVALORREAJUSTADO")));
}

} // namespace

// editingFinished fires when the user leaves the box or presses Enter, not on setText. That is why
// the percentage and value handlers can write into each other's box without starting a loop.
void TfrmAdministracaoVenda::ligarReajuste()
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    connect(u.btnReajustar, &QPushButton::clicked, this, [this] { acao([this] { btnReajustarClick(); }); });
    connect(u.btnCancelarReajuste, &QPushButton::clicked, this, [this] { acao([this] { btnCancelarReajusteClick(); }); });
    connect(u.txtIndiceAplicado, &QLineEdit::editingFinished, this, [this] { acao([this] { txtIndiceAplicadoExit(); }); });
    connect(u.txtValorReajustado, &QLineEdit::editingFinished, this, [this] { acao([this] { txtValorReajustadoExit(); }); });
}

void TfrmAdministracaoVenda::ReajusteFigurasExibir()
{
    const ClientDataSet &c = contratos();
    // Stays 0 for a commission-only contract, a custom table or a contract without an index, and
    // the page then proposes a percentage of zero.
    double p = 0;
    const bool comissao = c.value(QStringLiteral("MODOREPASSEVENDA")).toString() == SomenteComissao;
    const bool personalizada = c.value(QStringLiteral("MODOFINANCIAMENTO")).toString() == QLatin1String("Tabela personalizada");
    // Exactly one of the two is visible. Commission wins over the custom table: when both apply,
    // the description panel shows and the automatic label is hidden.
    m_ui->panelReajusteDescricao->setVisible(comissao || !personalizada);
    m_ui->lblReajusteAutomatico->setVisible(!comissao && personalizada);
    if (!comissao && !personalizada && c.value(QStringLiteral("INDICEREAJUSTE_ID")).toInt() > 0) {
        TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
        // The date passed is the contract's next readjustment, not today's.
        p = indice.IndiceReajusteAcumuladoCalcular(c, false, c.value(QStringLiteral("REAJUSTEPROXIMO")).toDate());
    }
    // The contract's terms the readjustment follows.
    const auto data = [&c](const char *campo) { return c.value(QString::fromLatin1(campo)).toDate().toString(QStringLiteral("dd/MM/yyyy")); };
    // A null date gives an invalid QDate, whose text is empty, so the box goes blank instead of
    // keeping the previous contract's date.
    m_ui->edtReajusteDataContrato->setText(data("DATACONTRATO"));
    m_ui->edtReajusteFim->setText(data("DATACONTRATOFINAL"));
    m_ui->edtReajusteProximo2->setText(data("REAJUSTEPROXIMO"));
    m_ui->edtReajusteValorParcela->setText(dinheiro(parcelaAtual(c)));
    m_ui->edtReajusteParcelado->setText(c.value(QStringLiteral("FINANCIAMENTOPARCELADO")).toString());
    m_ui->edtReajusteApos2->setText(c.value(QStringLiteral("REAJUSTEAPOS")).toString());
    m_ui->edtReajusteIndice->setText(c.value(QStringLiteral("LookupIndiceNome")).toString());
    m_ui->edtIndiceAplicadoUltimo->setText(BrFormat::number(c.value(QStringLiteral("INDICEAPLICADO")).toDouble(), 4, false));
    m_ui->lblIndiceAcumuladoTitulo->setText(QStringLiteral("Índice acumulado (últimos %1 meses):").arg(c.value(QStringLiteral("REAJUSTEAPOS")).toInt()));
    m_ui->lblIndicePeriodo->setText(BrFormat::number(p, 4, false) + QStringLiteral("%"));
    m_ui->txtIndiceAplicado->setText(BrFormat::number(p, 4, false));
    const DecimalExato fator = ReajusteVenda::Fator(DecimalExato::deDouble(p));
    m_ui->txtValorReajustado->setText(dinheiro(ReajusteVenda::Reajustar(parcelaAtual(c), fator)));
    m_ui->btnReajustar->setEnabled(ReajusteVenda::Disponivel(contratoDe(c), Clock::today()));
    // Readjusting sets the flag and cancelling clears it, so only the latest readjustment can be
    // undone, and only once. The contract holds a single INDICEAPLICADO, so an earlier percentage
    // is no longer there to go back by.
    m_ui->btnCancelarReajuste->setEnabled(c.value(QStringLiteral("REAJUSTECANCELAR")).toString() == Sim);
}

void TfrmAdministracaoVenda::txtIndiceAplicadoExit()
{
    if (!linhaAtual() || contratos().value(QStringLiteral("MODOREPASSEVENDA")).toString() == SomenteComissao)
        return;
    // Text that is not a number leaves the value box untouched and says nothing; btnReajustarClick
    // parses both boxes again and refuses there.
    const std::optional<DecimalExato> percentual = DecimalExato::deTexto(m_ui->txtIndiceAplicado->text());
    if (percentual)
        m_ui->txtValorReajustado->setText(dinheiro(ReajusteVenda::Reajustar(parcelaAtual(contratos()), ReajusteVenda::Fator(*percentual))));
}

void TfrmAdministracaoVenda::txtValorReajustadoExit()
{
    if (!linhaAtual() || contratos().value(QStringLiteral("MODOREPASSEVENDA")).toString() == SomenteComissao)
        return;
    const DecimalExato atual = parcelaAtual(contratos());
    const std::optional<DecimalExato> novo = DecimalExato::deTexto(m_ui->txtValorReajustado->text());
    // From a current instalment of zero no percentage can lead to the new value, so the percentage
    // box is left alone.
    if (novo && !atual.zero())
        m_ui->txtIndiceAplicado->setText(ReajusteVenda::PercentualDoValor(atual, *novo).texto());
}

// All refusals and questions come before contratoOperar, so leaving at any of them has written
// nothing.
void TfrmAdministracaoVenda::btnReajustarClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    if (!ReajustePerguntas::Confirmar())
        throw SilentAbort();
    ClientDataSet &c = contratos();
    if (c.value(QStringLiteral("MODOREPASSEVENDA")).toString() == SomenteComissao) {
        MensagemInformacao(QStringLiteral("Este contrato recebe apenas as comissões de venda.\r\nNão é possível, reajusar as comissões.\r\n"
                                          "Verifique para continuar..."));
        throw SilentAbort();
    }
    const std::optional<DecimalExato> percentual = DecimalExato::deTexto(m_ui->txtIndiceAplicado->text());
    const std::optional<DecimalExato> novo = DecimalExato::deTexto(m_ui->txtValorReajustado->text());
    if (!percentual || !novo) {
        MensagemInformacao(QStringLiteral("Informe o índice aplicado e o valor reajustado."));
        throw SilentAbort();
    }
    // Written as "not less" so that an unchanged value asks too: from 1.000,00, both 900,00 and
    // 1.000,00 need the confirmation, and 1.000,01 does not.
    if (!(parcelaAtual(c) < *novo)
        && !ReajustePerguntas::ValorMenorConfirmar(m_ui->txtValorReajustado->text(), QStringLiteral("Valor Reajustado"), QStringLiteral("da parcela")))
        throw SilentAbort();
    // The receivable's id is read from the instalment rows, so they have to be open for this
    // contract before the checks that use it.
    parcelasAbrir();
    if (parcelas().isEmpty()) {
        MensagemInformacao(QStringLiteral("Este contrato não tem parcelas de financiamento para reajustar."));
        throw SilentAbort();
    }
    const qint32 receber = parcelas().value(QStringLiteral("CONTARECEBER_ID")).toInt();
    if (m_sm.Venda().ContaReceberStatus(receber) == QLatin1String("Quitado")) {
        ReajustePerguntas::QuitadoInformar();
        throw SilentAbort();
    }
    // A working copy. Answering No to the overdue question moves only this copy past the missed
    // readjustments, Yes keeps the schedule as it stands, and Cancel stops; the row sees the
    // outcome only inside the operation.
    ReajusteVenda::Contrato contrato = contratoDe(c);
    if (ReajusteVenda::Atrasados(contrato, Clock::today())) {
        const PromptButton resposta = ReajustePerguntas::AtrasadosPerguntar();
        if (resposta == PromptButton::Cancel)
            throw SilentAbort();
        if (resposta == PromptButton::No)
            contrato = ReajusteVenda::AtrasadosPular(contrato, Clock::today());
    }
    const qint32 venda = c.value(QStringLiteral("VENDA_ID")).toInt();
    const DecimalExato fator = ReajusteVenda::Fator(*percentual);
    contratoOperar([&] {
        // Uses the schedule position from before Avancar. Cancelling recovers that position with
        // Recuar, so the two must stay exact opposites or the undo would start at a different
        // instalment.
        ReajusteVendaParcelas(m_sm).Aplicar(venda, receber, contrato.ReajusteAposProximo,
                                            [&fator](const DecimalExato &v) { return ReajusteVenda::Reajustar(v, fator); });
        const ReajusteVenda::Contrato depois = ReajusteVenda::Avancar(contrato);
        c.edit();
        // The percentage is stored because the cancellation rebuilds its factor from this field
        // alone.
        c.setValue(QStringLiteral("INDICEAPLICADO"), percentual->paraDouble());
        c.setValue(QStringLiteral("FINANCIAMENTOVALORREAJUSTADO"), QVariant::fromValue(novo->centavos()));
        c.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), depois.ReajusteAposProximo);
        c.setValue(QStringLiteral("REAJUSTEPROXIMO"), depois.ReajusteProximo);
        c.setValue(QStringLiteral("REAJUSTECANCELAR"), Sim);
        c.post();
        // post only closes the edit in the dataset; aplicar sends it on. Being in the same
        // operation as the instalments, the contract and its instalments change together or not at
        // all.
        aplicar(c);
    });
}

// Reads nothing from the edit boxes: the factor comes from the stored percentage and the schedule
// from Recuar, so text typed on the page has no effect on the undo.
void TfrmAdministracaoVenda::btnCancelarReajusteClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    if (!ReajustePerguntas::CancelamentoConfirmar())
        throw SilentAbort();
    ClientDataSet &c = contratos();
    parcelasAbrir();
    if (parcelas().isEmpty())
        throw SilentAbort();
    const qint32 receber = parcelas().value(QStringLiteral("CONTARECEBER_ID")).toInt();
    const qint32 venda = c.value(QStringLiteral("VENDA_ID")).toInt();
    // Must be taken before the operation, which sets INDICEAPLICADO to zero.
    const DecimalExato fator = ReajusteVenda::Fator(DecimalExato::deVariant(c.value(QStringLiteral("INDICEAPLICADO"))));
    const ReajusteVenda::Contrato antes = ReajusteVenda::Recuar(contratoDe(c));
    contratoOperar([&] {
        ReajusteVendaParcelas(m_sm).Aplicar(venda, receber, antes.ReajusteAposProximo,
                                            [&fator](const DecimalExato &v) { return ReajusteVenda::Desfazer(v, fator); });
        c.edit();
        // The contract's own value goes back by the same factor and function as the instalments,
        // so both return by the same rule.
        c.setValue(QStringLiteral("FINANCIAMENTOVALORREAJUSTADO"), QVariant::fromValue(ReajusteVenda::Desfazer(parcelaAtual(c), fator).centavos()));
        c.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), antes.ReajusteAposProximo);
        c.setValue(QStringLiteral("REAJUSTEPROXIMO"), antes.ReajusteProximo);
        c.setValue(QStringLiteral("INDICEAPLICADO"), 0.0);
        c.setValue(QStringLiteral("REAJUSTECANCELAR"), Nao);
        c.post();
        aplicar(c);
    });
}

// Shared by the readjustment, the renegotiation, the payoff and the rescission. The sale's id is
// kept first because the reload can lose the current row, and locate needs it to return there.
void TfrmAdministracaoVenda::contratoOperar(const std::function<void()> &operacao)
{
    const qint32 venda = contratos().value(QStringLiteral("VENDA_ID")).toInt();
    // Stays false through the operation and the reload, and is raised only when the row has been
    // found again, just before the one explicit call that draws the panel.
    AdmVendaExibirPainel = false;
    const auto fim = qScopeGuard([this, venda] {
        // Whatever happened, the list shows what the database holds.
        if (contratos().state() != ClientDataSet::State::Browse)
            contratos().cancel();
        // Comes after cancel because a failure between edit and post leaves the row open. This
        // call then drops what was posted but not applied.
        contratos().cancelUpdates();
        ContratosFiltrar();
        contratos().locate(QStringLiteral("VENDA_ID"), {venda});
        AdmVendaExibirPainel = true;
        acao([this] { ExibirDadosPainel(); });
    });
    // The guard was declared earlier, so it runs after the transaction has ended either way and
    // the reload reads the final state.
    emTransacao(operacao);
}
