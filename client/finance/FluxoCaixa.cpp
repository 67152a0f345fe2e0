/*
 * Builds the cash flow of a period and shows its totals. ProcessarFluxoCaixa sums the ticked
 * accounts, calls the server's Excluir and then takes one of two paths: realizarProcessar builds
 * the rows here from the instalments falling due, while realizadoProcessar has the server write
 * them. Both end by reopening DataSetExibeFluxoCaixa, and the totals then come from the server's
 * summary. m_saldoContas links the steps: it must be set before realizarProcessar, which starts
 * the running balance from it.
 */
#include "client/finance/FluxoCaixa.h"

#include "common/DataSetRotinas.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Classe = QStringLiteral("TServidorFluxoCaixa.");

// Keeps the amount as a Currency inside the variant, so it does not pass through a double or text.
QVariant dinheiro(Currency valor)
{
    return QVariant::fromValue(valor);
}

Currency absoluto(Currency valor)
{
    return valor.isNegative() ? -valor : valor;
}

void periodoAbrir(ClientDataSet &ds, const QDate &inicio, const QDate &fim)
{
    ds.close();
    ds.setParam(QStringLiteral("DATAINICIAL"), inicio);
    ds.setParam(QStringLiteral("DATAFINAL"), fim);
    ds.open();
}

} // namespace

// Without a Visao, calls go to one shared default view, so the code here need not test for null.
FluxoCaixaVisao &TFluxoCaixa::visao()
{
    static FluxoCaixaVisao nenhuma;
    return Visao ? *Visao : nenhuma;
}

Currency TFluxoCaixa::SomaSaldoContaCorrente()
{
    ClientDataSet &contas = *DataSetContaBaixa;
    m_saldoContas = Currency();
    // The walk moves the cursor of a data set the screen also uses, so the current row is
    // remembered and restored below, unless there was none.
    const int atual = contas.recNo();
    for (contas.first(); !contas.eof(); contas.next()) {
        // Accounts not marked "Sim" are left out: 100,00 "Sim", 50,00 "Não" and -30,00 "Sim" give
        // 70,00.
        if (contas.value(QStringLiteral("FLUXOCAIXA")).toString() == QLatin1String("Sim"))
            m_saldoContas += CampoValor(contas, QStringLiteral("SALDO"));
    }
    if (atual > 0)
        contas.setRecNo(atual);
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::SaldoContas, ValorExibir(m_saldoContas), FluxoCaixaVisao::CorTexto);
    return m_saldoContas;
}

qint32 TFluxoCaixa::VerificarLancamentoContaReceber(qint32 ContaCorrenteLancamentoId)
{
    // toInteger gives 0 when the answer is not a number.
    return Chamar(Classe + QStringLiteral("VerificarLancamentoContaReceber"), ContaCorrenteLancamentoId).toInteger();
}

qint32 TFluxoCaixa::VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId)
{
    return Chamar(Classe + QStringLiteral("VerificarLancamentoContaPagar"), ContaCorrenteLancamentoId).toInteger();
}

// The chart's days as a compact JSON array, filled near the end of ProcessarFluxoCaixa and cleared
// when a new run starts.
QString TFluxoCaixa::Dias() const
{
    return m_dias;
}

// Writes the opening row and applies it at once, ahead of the movements. The balance goes only
// into ACUMULADO; the zeros show that nothing moved, and DATA is left unset.
void TFluxoCaixa::saldoInicialInserir(Currency acumulado)
{
    ClientDataSet &exibe = *DataSetExibeFluxoCaixa;
    exibe.append();
    exibe.setValue(QStringLiteral("ENTRADA"), dinheiro({}));
    exibe.setValue(QStringLiteral("SAIDA"), dinheiro({}));
    exibe.setValue(QStringLiteral("DIA"), dinheiro({}));
    exibe.setValue(QStringLiteral("ACUMULADO"), dinheiro(acumulado));
    exibe.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("[Saldo Inicial]"));
    exibe.post();
    if (exibe.applyUpdates(0) > 0)
        throw AppError(QStringLiteral("O saldo inicial do fluxo de caixa não foi gravado."));
}

void TFluxoCaixa::ProcessarFluxoCaixa(bool Agrupado)
{
    if (!DataSetContaBaixa || !DataSetFluxoRealizar || !DataSetFluxoRealizado || !DataSetExibeFluxoCaixa)
        throw AppError(QStringLiteral("O fluxo de caixa precisa das contas, das parcelas, dos lançamentos e da sua tabela."));
    // A refusal throws here, before any stored row or total is touched.
    Permitido(QStringLiteral("Consulta"));
    DataSetExibeFluxoCaixa->setPacketRecords(LinhasPorPacote);
    m_dias.clear();
    // Reset here because SomaSaldoContaCorrente is skipped when there are no accounts; the balance
    // then starts from zero, not from the last run.
    m_saldoContas = Currency();
    if (!DataSetContaBaixa->isActive())
        DataSetContaBaixa->open();
    if (!DataSetContaBaixa->isEmpty())
        SomaSaldoContaCorrente();
    // Has to run before either branch writes the new rows.
    Chamar(Classe + QStringLiteral("Excluir"));
    if (TipoFluxoCaixa == Tipo::ARealizar)
        realizarProcessar(Agrupado);
    else
        realizadoProcessar(Agrupado);

    // The totals and the chart's days in one read of the rows (the server sums them).
    const QJsonObject resumo = QJsonDocument::fromJson(Chamar(Classe + QStringLiteral("Resumo")).toString().toUtf8()).object();
    m_dias = QString::fromUtf8(QJsonDocument(resumo.value(QStringLiteral("dias")).toArray()).toJson(QJsonDocument::Compact));
    const Currency entradas = ValorServidor(resumo.value(QStringLiteral("entradas")).toString());
    const Currency saidas = ValorServidor(resumo.value(QStringLiteral("saidas")).toString());
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::Entradas, ValorExibir(entradas), FluxoCaixaVisao::CorTexto);
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::Saidas, ValorExibir(saidas),
                          saidas.isZero() ? FluxoCaixaVisao::CorTexto : FluxoCaixaVisao::CorNegativo);
    // Outgoings already carry their minus sign, so the balance is a plain sum: 500,00 and -200,00
    // give 300,00.
    const Currency saldo = entradas + saidas;
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::Saldo, ValorExibir(saldo),
                          saldo.isNegative() ? FluxoCaixaVisao::CorNegativo : FluxoCaixaVisao::CorTexto);
    DataSetFluxoRealizar->close();
    DataSetFluxoRealizado->close();
    Registrar(QStringLiteral("Consulta"));
}

// One row of the display set. A grouped day gathers its items into one row: its ENTRADA and SAIDA
// sum them, DIA is the last item's movement and ACUMULADO the running balance after it.
struct TFluxoCaixa::Linha {
    QDate data;
    QVariant conta;
    Currency entrada, saida, dia, acumulado;
    QString descricao;
    // Only one of the two is filled, by the item that creates the row; a grouped row keeps that
    // first item's key.
    QVariant receberParcela, pagarParcela;

    // Relies on saida being zero or negative: 300,00 in and -120,00 out reads as receipts and
    // payments, -120,00 alone as payments. Once grouped, even a day with a single item gets one of
    // these texts.
    QString descricaoAgrupada() const
    {
        if (!saida.isNegative())
            return QStringLiteral("Recebimentos diversos");
        return entrada > Currency() ? QStringLiteral("Recebimentos e pagamentos diversos") : QStringLiteral("Pagamentos diversos");
    }
};

// Appends all the rows locally and sends them in one applyUpdates, then reopens the set to show
// what the server holds.
void TFluxoCaixa::linhasGravar(const QList<Linha> &linhas)
{
    ClientDataSet &exibe = *DataSetExibeFluxoCaixa;
    for (const Linha &l : linhas) {
        exibe.append();
        exibe.setValue(QStringLiteral("DATA"), l.data);
        exibe.setValue(QStringLiteral("CONTACORRENTE_ID"), l.conta);
        exibe.setValue(QStringLiteral("ENTRADA"), dinheiro(l.entrada));
        exibe.setValue(QStringLiteral("SAIDA"), dinheiro(l.saida));
        exibe.setValue(QStringLiteral("DIA"), dinheiro(l.dia));
        exibe.setValue(QStringLiteral("ACUMULADO"), dinheiro(l.acumulado));
        exibe.setValue(QStringLiteral("DESCRICAO"), l.descricao);
        if (!l.receberParcela.isNull())
            exibe.setValue(QStringLiteral("CONTARECEBER_PARCELA_ID"), l.receberParcela);
        if (!l.pagarParcela.isNull())
            exibe.setValue(QStringLiteral("CONTAPAGAR_PARCELA_ID"), l.pagarParcela);
        exibe.post();
    }
    if (exibe.applyUpdates(0) > 0)
        throw AppError(QStringLiteral("O fluxo de caixa não foi gravado."));
    DataSetReabrir(exibe);
}

void TFluxoCaixa::realizarProcessar(bool agrupado)
{
    ClientDataSet &fonte = *DataSetFluxoRealizar;
    periodoAbrir(fonte, DataInicial, DataFinal);
    DataSetReabrir(*DataSetExibeFluxoCaixa);
    Currency acumulado = m_saldoContas;
    // Adds what was still unsettled before the period: accounts of 1.000,00, overdue receipts of
    // 200,00 and overdue payments of 50,00 open the flow at 1.150,00.
    if (OpcoesConta == Opcoes::IncluirAnteriores) {
        const QString inicio = BrFormat::date(DataInicial);
        acumulado += ValorChamar(Classe + QStringLiteral("RecebimentosVencidoServidor"), inicio)
                     - ValorChamar(Classe + QStringLiteral("PagamentosVencidoServidor"), inicio);
    }
    saldoInicialInserir(acumulado);
    visao().ProgressoMaximo(fonte.recordCount());

    QList<Linha> linhas;
    QHash<QDate, qsizetype> dias; // the grouped row of each day
    for (fonte.first(); !fonte.eof(); fonte.next()) {
        Currency valor = CampoValor(fonte, QStringLiteral("VALORPARCELA"));
        // The handler is called with the source standing on this instalment, and what it puts in
        // somar is added to the value.
        if (OnRealizarProcessar) {
            Currency somar;
            OnRealizarProcessar(somar);
            valor += somar;
        }
        const bool pagar = fonte.value(QStringLiteral("TABELA")).toString() == QLatin1String("CP");
        const QDate data = fonte.value(QStringLiteral("VENCIMENTO")).toDate();
        // Ungrouped, the lookup is skipped and the end iterator stands for "not found", so each
        // instalment gets its own row.
        const auto existente = agrupado ? dias.constFind(data) : dias.cend();
        if (existente == dias.cend()) {
            Linha nova;
            nova.data = data;
            nova.conta = fonte.value(QStringLiteral("CONTACORRENTE_ID"));
            // The name is cut to 12 characters and the document to 10, as in "Recto. Comercio Ger
            // 1234/2".
            nova.descricao = (pagar ? QStringLiteral("Pagto. ") : QStringLiteral("Recto. "))
                             + fonte.value(QStringLiteral("NOMERAZAO")).toString().left(12) + QLatin1Char(' ')
                             + fonte.value(QStringLiteral("DOCUMENTO")).toString().left(10) + QLatin1Char('/')
                             + fonte.value(QStringLiteral("PARCELA")).toString();
            (pagar ? nova.pagarParcela : nova.receberParcela) = fonte.value(QStringLiteral("CONTARECEBERPAGAR_PARCELA_ID"));
            linhas.append(nova);
            // Stores an index, not a reference, because a later append may move the rows in
            // memory.
            if (agrupado)
                dias.insert(data, linhas.size() - 1);
        }
        Linha &l = existente == dias.cend() ? linhas.last() : linhas[*existente];
        // A payable always goes out and a receivable comes in, whatever the amount's sign.
        const Currency movimento = pagar ? -absoluto(valor) : valor;
        (pagar ? l.saida : l.entrada) += movimento;
        l.dia = movimento;
        if (agrupado)
            l.descricao = l.descricaoAgrupada();
        // Grouped, from an opening 1.000,00, a receipt of 300,00 and then a payment of 120,00 on
        // one day leave ENTRADA 300,00, SAIDA -120,00, DIA -120,00 and ACUMULADO 1.180,00.
        acumulado += movimento;
        l.acumulado = acumulado;
        visao().ProgressoPosicao(fonte.recNo());
    }
    linhasGravar(linhas);
}

void TFluxoCaixa::realizadoProcessar(bool agrupado)
{
    // The server writes the rows (by day, summed by the database) and the screen reads back only
    // those it shows: the entries never travel to be grouped here.
    ClientDataSet &contas = *DataSetContaBaixa;
    QJsonArray noFluxo; // the accounts ticked for the cash flow, saved or not
    for (contas.first(); !contas.eof(); contas.next())
        if (contas.value(QStringLiteral("FLUXOCAIXA")).toString() == QLatin1String("Sim"))
            noFluxo.append(contas.value(QStringLiteral("ID")).toInt());
    // The server does the work in a single call, so the progress has just one step.
    visao().ProgressoMaximo(1);
    // The account IDs travel as a JSON array such as [3,7], which is [] when no account is ticked.
    Chamar(Classe + QStringLiteral("RealizadoGravar"), BrFormat::date(DataInicial), BrFormat::date(DataFinal),
           QString::fromUtf8(QJsonDocument(noFluxo).toJson(QJsonDocument::Compact)), agrupado);
    DataSetReabrir(*DataSetExibeFluxoCaixa);
    visao().ProgressoPosicao(1);
}
