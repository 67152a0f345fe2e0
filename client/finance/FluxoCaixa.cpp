#include "client/finance/FluxoCaixa.h"

#include "common/DataSetRotinas.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QHash>

namespace {

const QString Classe = QStringLiteral("TServidorFluxoCaixa.");

QVariant dinheiro(Currency valor)
{
    return QVariant::fromValue(valor);
}

Currency absoluto(Currency valor)
{
    return valor.isNegative() ? -valor : valor;
}

// A day's row of a grouped flow names what it gathers.
QString descricaoAgrupada(const ClientDataSet &exibe)
{
    if (!CampoValor(exibe, QStringLiteral("SAIDA")).isNegative())
        return QStringLiteral("Recebimentos diversos");
    if (CampoValor(exibe, QStringLiteral("ENTRADA")) > Currency())
        return QStringLiteral("Recebimentos e pagamentos diversos");
    return QStringLiteral("Pagamentos diversos");
}

void periodoAbrir(ClientDataSet &ds, const QDate &inicio, const QDate &fim)
{
    ds.close();
    ds.setParam(QStringLiteral("DATAINICIAL"), inicio);
    ds.setParam(QStringLiteral("DATAFINAL"), fim);
    ds.open();
}

} // namespace

FluxoCaixaVisao &TFluxoCaixa::visao()
{
    static FluxoCaixaVisao nenhuma;
    return Visao ? *Visao : nenhuma;
}

Currency TFluxoCaixa::SomaSaldoContaCorrente()
{
    ClientDataSet &contas = *DataSetContaBaixa;
    m_saldoContas = Currency();
    const int atual = contas.recNo();
    for (contas.first(); !contas.eof(); contas.next()) {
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
    return Chamar(Classe + QStringLiteral("VerificarLancamentoContaReceber"), ContaCorrenteLancamentoId).toInteger();
}

qint32 TFluxoCaixa::VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId)
{
    return Chamar(Classe + QStringLiteral("VerificarLancamentoContaPagar"), ContaCorrenteLancamentoId).toInteger();
}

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
    m_saldoContas = Currency();
    if (!DataSetContaBaixa->isActive())
        DataSetContaBaixa->open();
    if (!DataSetContaBaixa->isEmpty())
        SomaSaldoContaCorrente();
    Chamar(Classe + QStringLiteral("Excluir"));
    if (TipoFluxoCaixa == Tipo::ARealizar)
        realizarProcessar(Agrupado);
    else
        realizadoProcessar(Agrupado);

    const Currency entradas = ValorChamar(Classe + QStringLiteral("EntradasTotal"));
    const Currency saidas = ValorChamar(Classe + QStringLiteral("SaidasTotal"));
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::Entradas, ValorExibir(entradas), FluxoCaixaVisao::CorTexto);
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::Saidas, ValorExibir(saidas),
                          saidas.isZero() ? FluxoCaixaVisao::CorTexto : FluxoCaixaVisao::CorNegativo);
    const Currency saldo = entradas + saidas;
    visao().RotuloMostrar(FluxoCaixaVisao::Rotulo::Saldo, ValorExibir(saldo),
                          saldo.isNegative() ? FluxoCaixaVisao::CorNegativo : FluxoCaixaVisao::CorTexto);
    DataSetFluxoRealizar->close();
    DataSetFluxoRealizado->close();
}

void TFluxoCaixa::realizarProcessar(bool agrupado)
{
    ClientDataSet &fonte = *DataSetFluxoRealizar;
    ClientDataSet &exibe = *DataSetExibeFluxoCaixa;
    periodoAbrir(fonte, DataInicial, DataFinal);
    DataSetReabrir(exibe);
    Currency acumulado = m_saldoContas;
    if (OpcoesConta == Opcoes::IncluirAnteriores) {
        const QString inicio = BrFormat::date(DataInicial);
        acumulado += ValorChamar(Classe + QStringLiteral("RecebimentosVencidoServidor"), inicio)
                     - ValorChamar(Classe + QStringLiteral("PagamentosVencidoServidor"), inicio);
    }
    saldoInicialInserir(acumulado);
    visao().ProgressoMaximo(fonte.recordCount());

    QHash<QDate, int> dias; // the grouped row of each day
    for (fonte.first(); !fonte.eof(); fonte.next()) {
        Currency valor = CampoValor(fonte, QStringLiteral("VALORPARCELA"));
        if (OnRealizarProcessar) {
            Currency somar;
            OnRealizarProcessar(somar);
            valor += somar;
        }
        const bool pagar = fonte.value(QStringLiteral("TABELA")).toString() == QLatin1String("CP");
        const QDate data = fonte.value(QStringLiteral("VENCIMENTO")).toDate();
        const Currency dia = pagar ? -absoluto(valor) : valor;
        const auto existente = agrupado ? dias.constFind(data) : dias.cend();
        if (existente != dias.cend()) {
            exibe.setRecNo(*existente);
            exibe.edit();
            const QString coluna = pagar ? QStringLiteral("SAIDA") : QStringLiteral("ENTRADA");
            exibe.setValue(coluna, dinheiro(CampoValor(exibe, coluna) + dia));
        } else {
            exibe.append();
            exibe.setValue(QStringLiteral("DATA"), data);
            exibe.setValue(QStringLiteral("CONTACORRENTE_ID"), fonte.value(QStringLiteral("CONTACORRENTE_ID")));
            exibe.setValue(QStringLiteral("SAIDA"), dinheiro(pagar ? dia : Currency()));
            exibe.setValue(QStringLiteral("ENTRADA"), dinheiro(pagar ? Currency() : dia));
            exibe.setValue(QStringLiteral("DESCRICAO"), (pagar ? QStringLiteral("Pagto. ") : QStringLiteral("Recto. "))
                                                            + fonte.value(QStringLiteral("NOMERAZAO")).toString().left(12) + QLatin1Char(' ')
                                                            + fonte.value(QStringLiteral("DOCUMENTO")).toString().left(10) + QLatin1Char('/')
                                                            + fonte.value(QStringLiteral("PARCELA")).toString());
            exibe.setValue(pagar ? QStringLiteral("CONTAPAGAR_PARCELA_ID") : QStringLiteral("CONTARECEBER_PARCELA_ID"),
                           fonte.value(QStringLiteral("CONTARECEBERPAGAR_PARCELA_ID")));
        }
        exibe.setValue(QStringLiteral("DIA"), dinheiro(dia));
        if (agrupado)
            exibe.setValue(QStringLiteral("DESCRICAO"), descricaoAgrupada(exibe));
        acumulado += dia;
        exibe.setValue(QStringLiteral("ACUMULADO"), dinheiro(acumulado));
        exibe.post();
        if (agrupado && existente == dias.cend())
            dias.insert(data, exibe.recNo());
        visao().ProgressoPosicao(fonte.recNo());
    }
    if (exibe.applyUpdates(0) > 0)
        throw AppError(QStringLiteral("O fluxo de caixa não foi gravado."));
    DataSetReabrir(exibe);
}

void TFluxoCaixa::realizadoProcessar(bool agrupado)
{
    ClientDataSet &fonte = *DataSetFluxoRealizado;
    ClientDataSet &exibe = *DataSetExibeFluxoCaixa;
    ClientDataSet &contas = *DataSetContaBaixa;
    Currency acumulado = ValorChamar(Classe + QStringLiteral("AcumuladoContaCorrenteServidor"), BrFormat::date(DataInicial));
    periodoAbrir(fonte, DataInicial, DataFinal);
    DataSetReabrir(exibe);
    saldoInicialInserir(acumulado);
    visao().ProgressoMaximo(fonte.recordCount());

    QHash<qint32, bool> noFluxo; // the accounts that make up the cash flow
    for (contas.first(); !contas.eof(); contas.next())
        noFluxo.insert(contas.value(QStringLiteral("ID")).toInt(), contas.value(QStringLiteral("FLUXOCAIXA")).toString() == QLatin1String("Sim"));

    QHash<QDate, int> dias;
    for (fonte.first(); !fonte.eof(); fonte.next()) {
        visao().ProgressoPosicao(fonte.recNo());
        if (!noFluxo.value(fonte.value(QStringLiteral("CONTACORRENTE_ID")).toInt()))
            continue;
        const Currency valor = CampoValor(fonte, QStringLiteral("VALOR"));
        const QDate data = fonte.value(QStringLiteral("DATA")).toDate();
        const auto existente = agrupado ? dias.constFind(data) : dias.cend();
        if (existente != dias.cend()) {
            exibe.setRecNo(*existente);
            exibe.edit();
            const QString coluna = valor.isNegative() ? QStringLiteral("SAIDA") : QStringLiteral("ENTRADA");
            exibe.setValue(coluna, dinheiro(CampoValor(exibe, coluna) + valor));
        } else {
            const qint32 lancamento = fonte.value(QStringLiteral("ID")).toInt();
            exibe.append();
            exibe.setValue(QStringLiteral("DATA"), data);
            exibe.setValue(QStringLiteral("SAIDA"), dinheiro(valor.isNegative() ? valor : Currency()));
            exibe.setValue(QStringLiteral("ENTRADA"), dinheiro(valor.isNegative() ? Currency() : valor));
            exibe.setValue(QStringLiteral("DESCRICAO"), fonte.value(QStringLiteral("HISTORICO")));
            if (const qint32 receber = VerificarLancamentoContaReceber(lancamento))
                exibe.setValue(QStringLiteral("CONTARECEBER_PARCELA_ID"), receber);
            if (const qint32 pagar = VerificarLancamentoContaPagar(lancamento))
                exibe.setValue(QStringLiteral("CONTAPAGAR_PARCELA_ID"), pagar);
            exibe.setValue(QStringLiteral("CONTACORRENTE_ID"), fonte.value(QStringLiteral("CONTACORRENTE_ID")));
        }
        exibe.setValue(QStringLiteral("DIA"), dinheiro(valor));
        acumulado += valor;
        exibe.setValue(QStringLiteral("ACUMULADO"), dinheiro(acumulado.roundedToCents()));
        if (agrupado)
            exibe.setValue(QStringLiteral("DESCRICAO"), descricaoAgrupada(exibe));
        exibe.post();
        if (agrupado && existente == dias.cend())
            dias.insert(data, exibe.recNo());
    }
    if (exibe.applyUpdates(0) > 0)
        throw AppError(QStringLiteral("O fluxo de caixa não foi gravado."));
    DataSetReabrir(exibe);
}
