#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

class ClientDataSet;
class ModulosCliente;
class TImpostoRenda;
class TSM;

// The rental-event adder's work without its window: posting one event type on a rental's
// instalments for one person (IncluirEvento) and removing an event's lines (ExcluirEvento). The
// adder dialog of the rental area, the rental wizard and administration, the withholding tax and
// the finance screens all post through it. An event for a person is one document (a receivable for
// the tenant, a payable for an owner) carrying the rental and the event type, with one line per
// instalment, each line on the instalment number of the rent or payout it rides on.
//
// Caller contract, as for the adder's form: locate the event type in DMF.cdsAdicionarEvento, fill the
// fields the origin uses, set OrigemEvento, and run it inside the caller's server transaction
// (ExecutarEmTransacao): every line goes to the server one by one and a failure must undo them all.
//
//   AdicionarEvento adicionar(sm, modulos);
//   AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
//   adicionar.ChvLocacao = 15; adicionar.ChvPrincipal = inquilino; adicionar.Parcela = 7; ...
//   adicionar.IncluirEvento(0, QString());
class AdicionarEvento {
public:
    AdicionarEvento(TSM &sm, ModulosCliente &modulos);

    // The origin of the current posting (the adder unit's variable): "LocacaoImovel",
    // "LocacaoImovelTaxa1Aluguel", "LocacaoImovelTaxaAdministracao", "LocacaoImovelImpostoRenda",
    // "LocacaoImovelBeneficiarios", "LocacaoImovelTarifaBancaria", "LocacaoImovelSeguro",
    // "LocacaoImovelCobrarUnico", "Deposito", "Contas a Receber", "Contas a Pagar". It decides the
    // amount rule and the date filter.
    static inline QString OrigemEvento;

    qint32 ChvLocacao = 0;
    qint32 ChvPrincipal = 0;   // the tenant (contarecebers) or the owner (contapagars)
    qint32 Parcela = 0;        // instalment number of the first line
    qint32 ParcelaInicial = 1; // first running number of the descriptions' "(n/total)"
    qint32 Quantidade = 0;     // number of lines
    qint32 ChvEvento = 0;      // the event type, kept to go back to after a withholding posting
    qint32 Incremento = 30;    // days of the first rental period (origin "LocacaoImovel")
    QString FieldModoEvento;   // "MODOEVENTOINQUILINO" or "MODOEVENTOPROPRIETARIO"
    QString ValorModoEvento;   // the mode that makes the line positive
    QString Tabela;            // "contarecebers" or "contapagars"
    QString TipoFinanceiro;    // "TIPORECEITA" or "TIPODESPESA"
    QString Documento;
    QString BreveDescricaoComplemento;
    Currency Valor;            // a line's amount
    Currency Valor1Aluguel;    // the first line's amount for "LocacaoImovelTaxa1Aluguel"
    QDate Vencimento;          // the first line's due date; the document's issue and competence
    // The dialog's "Período do evento" in months (1 monthly, 2, 3, 6, 12) and its "Iniciar na
    // parcela", to which ParcelaInicial returns after each posting.
    int PeriodoMeses = 1;
    qint32 ParcelaInicialReiniciar = 1;
    // The screen's instalments (cdsCtaReceberDet or cdsCtaPagarDet): the first number of a period
    // other than monthly, and moved to each line's number. Optional.
    ClientDataSet *QueryDet = nullptr;
    // The shared withholding object: the tax amount of origin "LocacaoImovelImpostoRenda" and the
    // withholding posted again after an owner's line.
    TImpostoRenda *ImpostoRenda = nullptr;

    // The side the next posting goes to, with the mode that makes its lines positive: the tenant's
    // receivable (MODOEVENTOINQUILINO) or an owner's payable (MODOEVENTOPROPRIETARIO).
    void LadoInquilino(const QString &modo);
    void LadoProprietario(const QString &modo);

    // Posts the event type on which DMF.cdsAdicionarEvento stands. TaxaAdministracao and
    // IrrfCalcularManual are the owner's fee percent and withholding setting: given (with Tabela
    // "contapagars"), the owner's fee line and withholding of each instalment are redone.
    void IncluirEvento(double TaxaAdministracao, const QString &IrrfCalcularManual);

    // Removes the event line on which QueryEventoLocacao stands, or with ExcluirTodos every open line
    // of its event on the rental, on both sides; then the owners' fee lines and withholding follow.
    // Query is the screen's document (cdsCtaReceber or cdsCtaPagar); Mensagem names what the screen
    // shows ("Aluguel", "Repasse") in the refusal of a line that is not an event's. Questions come
    // before the removal's own server transaction.
    void ExcluirEvento(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, const QString &Mensagem, bool ExcluirTodos);

private:
    bool parcelaGerar(int i, qint32 documentoId, int ultima, double TaxaAdministracao, const QString &IrrfCalcularManual);
    Currency valorParcela(int i, qint32 numero, bool &continuar) const;
    QString tipoFinanceiroValor() const;
    Currency sinalizar(Currency valor, bool positivo) const;
    bool modoPositivo() const;
    void impostoRefazer(qint32 numero);

    void excluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, bool ExcluirTodos);
    void parcelasEventoExcluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, bool ExcluirTodos, const QString &tabela,
                               const QString &modo, qint32 documento);
    // Every owner's fee lines and withholding, or only somenteProprietario's.
    void taxasRecalcular(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, bool ExcluirTodos, qint32 somenteProprietario = 0);
    void proprietarioExcluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao);
    void proprietarioLinhaExcluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    qint32 m_periodoBase = 0;
    // The fee origin's bases: the owner's payout and event sums per number, read once per event.
    QHash<int, Currency> m_basesTaxa;
};
