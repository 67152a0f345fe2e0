#pragma once

#include "server/shared/ModuloFinanceiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The financial schedule of a new rental contract, decided on the client without server or screen:
// the tenant's rents and deposit, each owner share's payouts and deposit payables, the insurer's and
// the beneficiaries' payables, and the event and withholding postings that ride on them, as data.
// LocacaoCronogramaEnvio sends it inside the save's transaction.

// What the schedule reads of the contract (cdsLocacao), with the texts the data set stores.
struct LocacaoDados {
    qint32 Id = 0;
    QString ContratoNumero;
    QDate DataVigorar;        // S
    QDate Vencto1Aluguel;     // F
    QDate DataContratoFinal;
    int DiasConcedido = 0;
    Currency ValorLocacao;    // R (the daily rent of a "Temporada (cobrar por dia)")
    int Vigencia = 0;         // V (days of a daily contract)
    QString TipoLocacao;
    QString AluguelUltimoDia; // "Sim"
    QString ModoRepasseLocacao;
    QString TipoGarantia;
    QString DestinoDeposito;
    Currency ValorDeposito;
    int ParcelamentoDeposito = 0;
    Currency TarifaBancaria;
    Currency Desconto;        // percent of the rent
    int DescontoValidade = 0;
    Currency DescontoValor;   // the bonus in money
    int Repasse = 0;          // payout delay in days
    QString RepasseDataFixa;  // "Sim"
    int RepasseDia = 0;
    QString RepassarBonificacao;
    Currency Taxa1Aluguel;
    QString Taxa1AluguelPersonalizada;
    int Taxa1AluguelParcelada = 1;
    QString IrrfCalcularManual;
    QString IrrfCalcularAdm;
    qint32 InquilinoId = 0;   // the first tenant's INQUILINOCOMPRADOR_ID
    qint32 PlanoContaId = 0;  // settings LOCACAO_PLANOCONTA_ID
    qint32 DepartamentoId = 0;
};

struct LocacaoProprietarioDados {
    qint32 ProprietarioId = 0;
    double Porcentagem = 0;
    double TaxaAdministracao = 0;
    Currency TaxaAdministracaoValor;
    double Taxa1Aluguel = 0;
    QString CpfCnpj;
    QString NomeRazao;
};

struct LocacaoBeneficiarioDados {
    qint32 ProprietarioId = 0;
    double Porcentagem = 0;
    QString NomeRazao;
};

struct LocacaoSeguroDados {
    qint32 OutroId = 0;
    QString Tipo;
    QString NumeroApolice;
    QDate VigenciaDe;
    Currency ValorSeguro;
    int Parcela = 0;
    int ParcelaQuantidade = 0;
};

// An event to post through the event adder, with the adder's field names.
struct EventoPedido {
    qint32 EventoId = 0;
    qint32 ChvLocacao = 0;
    qint32 ChvPrincipal = 0;
    QString Documento;
    int Parcela = 1;
    int ParcelaInicial = 1;
    Currency Valor;
    std::optional<Currency> Valor1Aluguel;
    QDate Vencimento;
    int Quantidade = 1;
    std::optional<int> Incremento;
    QString OrigemEvento;
    QString FieldModoEvento;
    QString ValorModoEvento;
    QString Tabela;
    QString TipoFinanceiro;
    QString BreveDescricaoComplemento;
};

// The withholding of one owner payout instalment (posted as event 18 by the tax component).
struct ImpostoPedido {
    int ParcelaAtual = 0;
    qint32 ProprietarioId = 0;
    qint32 LocacaoId = 0;
    QString Documento;
    QDate Vencimento;
    double Participacao = 0;
    QString BreveDescricaoComplemento;
    Currency Valor; // the base the tax is computed on
};

struct ContaReceberGerada {
    TContaReceber Cabecalho;
    QList<TContaReceberParcela> Parcelas;
};

struct ContaPagarGerada {
    TContaPagar Cabecalho;
    QList<TContaPagarParcela> Parcelas;
};

// Everything a generation sends, in the order it is sent. Documents carry no ids: the sender takes
// them from the server as it sends each one.
struct CronogramaGerado {
    int Dias = 30;                              // the first period's day count
    std::optional<ContaReceberGerada> Deposito; // the tenant's deposit
    QList<ContaPagarGerada> DepositosProprietarios;
    QList<EventoPedido> DepositoTaxas;          // the fee on each owner's deposit
    std::optional<ContaReceberGerada> Aluguel;  // absent when no rent falls on or after the cut
    QList<EventoPedido> EventosInquilino;       // tariff, bonus, insurance
    QList<ContaPagarGerada> Seguradoras;
    QList<ContaPagarGerada> Repasses;           // one per owner share with a sent instalment
    QList<EventoPedido> EventosProprietarios;
    QList<ImpostoPedido> Impostos;
    QList<ContaPagarGerada> Beneficiarios;
};

class CronogramaLocacao {
public:
    CronogramaLocacao(LocacaoDados contrato, QList<LocacaoProprietarioDados> proprietarios,
                      QList<LocacaoBeneficiarioDados> beneficiarios, QList<LocacaoSeguroDados> seguros);

    // The schedule; rents and payouts due before dataGerarAluguel are left out (a null date keeps
    // all). hoje decides which payouts are withheld this year.
    CronogramaGerado Gerar(const QDate &dataGerarAluguel, const QDate &hoje) const;

    // Days of the first rental period on 30-day months (1 to 30, or more for an advance contract).
    static int DiasCalcular(const QDate &inicio, const QDate &fim, int diasConcedido);
    // The end of the rental period after the one ending on data.
    static QDate PeriodoFimProximo(const QDate &data);
    // One of the last four days of its month.
    static bool UltimosDiasDoMes(const QDate &data);

    static bool TipoMensal(const QString &tipoLocacao);

private:
    struct Linha;
    QList<Linha> AluguelLinhas(int d) const;
    void AluguelGerar(CronogramaGerado &g, const QDate &corte) const;
    void AluguelTemporadaDiaGerar(CronogramaGerado &g) const;
    void EventosInquilinoGerar(CronogramaGerado &g) const;
    void DepositoGerar(CronogramaGerado &g) const;
    void SegurosGerar(CronogramaGerado &g) const;
    void RepassesGerar(CronogramaGerado &g, const QDate &corte, const QDate &hoje) const;
    void RepasseTemporadaDiaGerar(CronogramaGerado &g) const;
    void EventosProprietarioGerar(CronogramaGerado &g, const LocacaoProprietarioDados &p) const;
    void BeneficiariosGerar(CronogramaGerado &g) const;

    QDate RepasseVencimento(int i) const;
    // The line of owner share `indice` in an amount of the whole property: its percentage of it,
    // and the last share what the others left.
    Currency ParteProprietario(Currency total, int indice) const;
    EventoPedido EventoInquilino(qint32 evento) const;
    EventoPedido EventoProprietario(qint32 evento, const LocacaoProprietarioDados &p) const;
    // The fields every document of the contract shares (person, contract, plan, department, dates).
    void DocumentoPreencher(TFinanceiroTabela &c, const QString &cadastroNome, qint32 cadastroId, const QString &documento) const;
    TContaReceber ReceberCabecalho(const QString &documento, const QString &tipo, Currency valor) const;
    TContaPagar PagarCabecalho(qint32 cadastroId, const QString &documento, const QString &tipo) const;

    LocacaoDados m_c;
    QList<LocacaoProprietarioDados> m_proprietarios;
    QList<LocacaoBeneficiarioDados> m_beneficiarios;
    QList<LocacaoSeguroDados> m_seguros;
    int m_d = 30;
};
