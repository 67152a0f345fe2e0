#pragma once

// A new agency's first year through the desktop client's windows, stage by stage; each stage checks
// what a user would see before the next begins. The same year runs on an agency of a local
// installation and on each account of a cloud server.
#include "client/shell/ProgramaCliente.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/data/Connection.h"
#include "tests/support/TextoTeste.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class TfrmPrincipal;

// The agency's calendar: the client and the server follow this file, so the year is the same on
// every day the run is made.
class Calendario {
public:
    explicit Calendario(const QString &pasta);
    ~Calendario();
    Calendario(const Calendario &) = delete;
    Calendario &operator=(const Calendario &) = delete;
    void irPara(const QDateTime &momento) const;

private:
    QString m_arquivo;
};

// Where an agency lives for the run: its files, its database (read to check the year, never written),
// the client's options that reach its server, the prompts' script.
class Agencia {
public:
    virtual ~Agencia() = default;
    virtual QString pasta() const = 0;
    virtual Connection &banco() = 0;
    virtual ProgramaCliente::Opcoes opcoes() const = 0;
    virtual ScriptedPrompts &prompts() = 0;
};

class AnoAgencia {
public:
    AnoAgencia(Agencia &agencia, const Calendario &calendario);
    // The whole year, checked to the cent at its end.
    void ano();
    // Told the name of each stage as it ends (the benchmark times them).
    void etapasObservar(std::function<void(const QString &)> etapaConcluida) { m_etapaConcluida = std::move(etapaConcluida); }

private:
    // January: the first user's first start, the agency's set-up, an attendant who sees the
    // registers and none of the finance screens.
    void primeiroAcesso();
    // January still: the people of the year entered in their registers.
    void pessoas();
    // January still: Curitiba with its codes for the tax files, in the municipalities' register
    // (a new agency's database has none).
    void municipios();
    // January still: the banks, the currency and the agency's two accounts, at banks 237 and 341.
    void contasBancarias();
    // January still: the chart of accounts, a department and the adjustment index, then the set-up
    // wizard's rental page pointed at them.
    void planoContas();
    // February: a lead looking for a two-bedroom flat to rent between R$ 2.000 and R$ 3.000.
    void interessado();
    // February: the property's registers (a sub-type, a feature) and the flat itself, owned 60/40.
    void imovel();
    // February: the flat let to Bruno Lima for 12 months through the wizard, rent due on the 10th.
    void locacao();
    // A month's slips: the job for the month's instalments at the account of bank 237, the slips'
    // text as printed (into `impresso` when given), the remittance file for the bank. Returns the file.
    QString boletosDoMes(const QDate &mes, QString *impresso = nullptr);
    // June: the agency's own event types registered (a repair the owners pay, a water bill the
    // tenant pays), then both posted on the rent due that day from its receivable, as staff do.
    void eventos(const QDate &vencimento);
    // The owners' payouts of the month paid from the account at bank 237, in the open payables' window
    // (of a session of its own, or of the session given).
    void repassesPagar(const QDate &pagamento);
    void repassesPagar(TfrmPrincipal &principal, const QDate &pagamento);
    // A month paid on time, in two sessions: the slips on the 1st; on the 12th the bank's return of
    // the 11th imported and the owners paid.
    void mesPago(const QDate &mes);
    // The month's receipts (by the day they were received) and the owners' payout statements, printed;
    // their texts as read from the previews.
    std::pair<QString, QString> documentosDoMes(const QDate &mes);
    // Year end, in the declaration window: the year's rents processed and their declaration written,
    // then the contributions file of one month with the agency's accountant.
    struct Declaracoes {
        QStringList totais, dimob, contribuicoes; // the window's totals, the two files' lines
    };
    Declaracoes declaracaoAnual(const QDate &mesContribuicoes);
    // The bank's return file imported in the open receivables' window; the settled count it shows.
    // With `tolerancia` the box that settles titles whose late charges differ from the list's is ticked.
    QString retornoImportar(const QString &arquivo, bool tolerancia = false);
    QString retornoImportar(TfrmPrincipal &principal, const QString &arquivo, bool tolerancia);
    // The main window of a session of the first user, for a stage's work.
    void sessao(const std::function<void(TfrmPrincipal &)> &trabalho);
    // The client run to its end, its windows closed if the script loses its way.
    int executar(ProgramaCliente &programa);
    // Year end: the realised cash flow of the account at bank 237 in its window; the days its chart
    // draws and the text of the printed flow.
    std::pair<qsizetype, QString> fluxoCaixa();
    // The contract's anniversary (February 2027): the index's rates of its year typed into the
    // register, twelve rents added with the contract's end moved a year on, those rents adjusted.
    void renovacao();
    // February 2027: Rui Prado's second flat put up for sale, then sold to Bruno Lima through the
    // wizard, administered by the agency, in 24 monthly instalments of a Price table at 1 %; the first
    // two received in the open receivables.
    void imovelAVenda();
    void venda();

    // Marks the end of a stage of the year.
    void etapa(const QString &nome);

    Agencia &inst;
    const Calendario &calendario;
    std::function<void(const QString &)> m_etapaConcluida;
};
