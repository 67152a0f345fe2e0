#pragma once

#include "client/finance/Financeiro.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <utility>

// The controls of the cash-flow screen the cash flow writes to; every method does nothing by default.
class FluxoCaixaVisao {
public:
    enum class Rotulo { Entradas, Saidas, Saldo, SaldoContas };
    static constexpr int CorNegativo = 255; // pure red
    static constexpr int CorTexto = -1;     // the window text's colour

    virtual ~FluxoCaixaVisao() = default;
    virtual void RotuloMostrar(Rotulo rotulo, const QString &texto, int cor) { (void)rotulo, (void)texto, (void)cor; }
    virtual void ProgressoMaximo(int maximo) { (void)maximo; }
    virtual void ProgressoPosicao(int posicao) { (void)posicao; }
};

// Fills the session's cash-flow rows (fluxocaixas, through DataSetExibeFluxoCaixa) for a period:
// the open instalments due in it ("A Realizar") or the bank entries posted in it ("Realizado"),
// one row per item or per day, with the running balance from the chosen accounts' balances.
class TFluxoCaixa : public TFinanceiro {
public:
    enum class Tipo { ARealizar, Realizado };                     // the screen's radio items 0 and 1
    enum class Opcoes { IncluirAnteriores, NaoIncluirAnteriores }; // the options combo's items 0 and 1

    using TFinanceiro::TFinanceiro;

    ClientDataSet *DataSetFluxoRealizar = nullptr;  // open instalments of the period (TABELA "CR"/"CP")
    ClientDataSet *DataSetFluxoRealizado = nullptr; // bank entries of the period, by date
    ClientDataSet *DataSetExibeFluxoCaixa = nullptr;
    Tipo TipoFluxoCaixa = Tipo::ARealizar;
    Opcoes OpcoesConta = Opcoes::IncluirAnteriores;
    QDate DataInicial;
    QDate DataFinal;
    FluxoCaixaVisao *Visao = nullptr;
    // Adds to the amount of each instalment of the flow to be realised (the rental events' sums).
    std::function<void(Currency &ValorSomar)> OnRealizarProcessar;

    // Rows of the display set per packet: the screen reads the rows it shows, the chart the days the
    // server sums (Dias).
    static constexpr int LinhasPorPacote = 200;

    void ProcessarFluxoCaixa(bool Agrupado);
    // The flow by day of the last ProcessarFluxoCaixa, as TServidorFluxoCaixa.Dias answered then
    // (read with the totals); empty before the first.
    QString Dias() const;
    // The balances of the accounts chosen for the cash flow (FLUXOCAIXA "Sim").
    Currency SomaSaldoContaCorrente();
    // The receivable (payable) instalment a bank entry settled; 0 when none.
    qint32 VerificarLancamentoContaReceber(qint32 ContaCorrenteLancamentoId);
    qint32 VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId);

private:
    struct Linha;
    FluxoCaixaVisao &visao();
    void saldoInicialInserir(Currency acumulado);
    // The rows built in memory into the display set, applied at once.
    void linhasGravar(const QList<Linha> &linhas);
    void realizarProcessar(bool agrupado);
    void realizadoProcessar(bool agrupado);

    Currency m_saldoContas;
    QString m_dias;
};
