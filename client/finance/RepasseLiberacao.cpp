/*
 * Updates the owners' unpaid payouts when a receivable instalment is settled, and takes that back
 * on reversal. The settlement and reversal methods call abrir first, which loads the owner shares
 * and the payouts into two data sets shared through DMF; each payout row is then matched to its
 * owner by PROPRIETARIO_ID before any share or option is read. Edits gather in the payout data set
 * and are applied together, except where the fee routine needs them stored earlier. The fee
 * methods reopen the same owner data set, so its position does not survive a call to them.
 */
#include "client/finance/RepasseLiberacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const QString Sim = QStringLiteral("Sim");
// Joins descriptions on settlement and marks the part to cut on reversal, so both sides must use
// the same text.
const QString Separador = QStringLiteral(" / ");
const QString Gravacao = QStringLiteral("O repasse não foi atualizado.");

// The payouts a receivable settles: the receivable's own kind for a deposit, an entry or an event,
// else the owners' payouts.
QString tipoRepasse(const ClientDataSet &doc)
{
    const QString tipo = doc.value(QStringLiteral("TIPORECEITA")).toString();
    return tipo == QLatin1String("FINANCIAMENTO") || tipo == QLatin1String("LOCACAO") ? QStringLiteral("REPASSE") : tipo;
}

// The owner's share of a settled amount, to the cent.
Currency parte(const ClientDataSet &det, const char *campo, const DecimalExato &p)
{
    // Each owner's share is rounded by itself, so the shares need not add up to the amount: 100.00
    // split at 33.33 percent for three owners gives 33.33 each, 99.99 together.
    return (DecimalExato::deCurrency(CampoValor(det, QString::fromLatin1(campo))) * p).centavos();
}

// Reads the current owner row, so the caller must have located the owner first.
DecimalExato porcentagem(const ClientDataSet &socios)
{
    return DecimalExato::deVariant(socios.value(QStringLiteral("PORCENTAGEM"))).porcento();
}

} // namespace

// Any key other than "LOCACAO_ID" is taken as a sale. The data sets are left open for the caller,
// which fetches them again by name.
void RepasseLiberacao::abrir(const QString &chave, qint32 contrato, TContaReceberPagar &crp)
{
    ClientDataSet &socios = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasse"));
    ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasseDet"));
    const bool locacao = chave == QLatin1String("LOCACAO_ID");
    for (ClientDataSet *ds : {&socios, &repasses}) {
        // Closed before the parameters change, so that opening reads the new contract and not rows
        // kept from an earlier settlement.
        ds->close();
        // The key not in use is set to 0 so that a value from an earlier call does not remain:
        // rental 57 opens with LOCACAO_ID 57 and VENDA_ID 0.
        ds->setParam(QStringLiteral("LOCACAO_ID"), locacao ? contrato : 0);
        ds->setParam(QStringLiteral("VENDA_ID"), locacao ? 0 : contrato);
    }
    socios.open();
    repasses.setParam(QStringLiteral("PARCELA"), crp.DataSetLancamentoDet->value(QStringLiteral("PARCELA")).toInt());
    repasses.setParam(QStringLiteral("TIPODESPESA"), tipoRepasse(*crp.DataSetLancamento));
    repasses.open();
}

bool RepasseLiberacao::garantida(qint32 contaPagar, qint32 parcela, int mesesGarantia)
{
    // No guarantee, or an unset field read as 0, is answered without asking the server.
    if (mesesGarantia <= 0)
        return false;
    ClientDataSet parcelas;
    parcelas.loadPacket(m_sm.Locacao().RepasseParcelas(contaPagar));
    if (parcelas.isEmpty())
        return false;
    parcelas.first(); // ordered by number
    // The guarantee counts from the payout's lowest number, not from 1: starting at 3 with 2
    // months, instalments 3 and 4 are guaranteed and 5 is not, since 5 < 5 fails.
    return parcela < parcelas.value(QStringLiteral("PARCELA")).toInt() + mesesGarantia;
}

void RepasseLiberacao::AtualizarRepasseLocacao(TContaReceberPagar &crp)
{
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    const qint32 locacao = crp.DataSetLancamento->value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 parcela = det.value(QStringLiteral("PARCELA")).toInt();
    abrir(QStringLiteral("LOCACAO_ID"), locacao, crp);
    ClientDataSet &socios = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasse"));
    ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasseDet"));
    const QString descricao = det.value(QStringLiteral("DIFERENCADESCRICAO")).toString();
    bool liberados = false;
    for (int linha = 1; linha <= repasses.recordCount(); ++linha) {
        repasses.setRecNo(linha);
        // Only payouts still marked "Não" in OK are touched. The locate does more than filter: it
        // puts the owner data set on this payout's owner, whose share and options are read below.
        if (repasses.value(QStringLiteral("OK")).toString() != QStringLiteral("Não")
            || !socios.locate(QStringLiteral("PROPRIETARIO_ID"), {repasses.value(QStringLiteral("PROPRIETARIO_ID"))}))
            continue;
        const DecimalExato p = porcentagem(socios);
        repasses.edit();
        // The difference is added to what the payout already holds: 10.00 stored and 20.00 settled
        // at 50 percent gives 20.00. The charges further down replace their old values instead.
        repasses.setValue(QStringLiteral("DIFERENCA"),
                          QVariant::fromValue(CampoValor(repasses, QStringLiteral("DIFERENCA")) + parte(det, "DIFERENCA", p)));
        // The text is cut to 40 characters. A payout without an earlier description gets one that
        // starts with the separator.
        if (!descricao.isEmpty())
            repasses.setValue(QStringLiteral("DIFERENCADESCRICAO"),
                              (repasses.value(QStringLiteral("DIFERENCADESCRICAO")).toString() + Separador + descricao).left(40));
        if (socios.value(QStringLiteral("REPASSARMULTAJUROS")).toString() == Sim)
            for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
                repasses.setValue(QString::fromLatin1(campo), QVariant::fromValue(parte(det, campo, p)));
        // Inside the guarantee both date and release stay as they are; the difference and charges
        // above are still recorded.
        if (!garantida(repasses.value(QStringLiteral("CONTAPAGAR_ID")).toInt(), parcela, socios.value(QStringLiteral("ALUGUELGARANTIDOPOR")).toInt())) {
            // With a fixed payout date the due date is kept, but the payout is still released.
            if (socios.value(QStringLiteral("REPASSEDATAFIXA")).toString() != Sim) {
                // The owner's own number of days applies when REPASSEPERSONALIZADO is "Sim",
                // otherwise the one in REPASSEPROPRIETARIO. A receipt on 10 March with 5 days
                // makes the payout due on 15 March.
                const int dias = socios.value(QStringLiteral("REPASSEPERSONALIZADO")).toString() == Sim
                                     ? socios.value(QStringLiteral("REPASSE")).toInt()
                                     : socios.value(QStringLiteral("REPASSEPROPRIETARIO")).toInt();
                repasses.setValue(QStringLiteral("VENCIMENTO"), det.value(QStringLiteral("DATARECTO")).toDate().addDays(dias));
            }
            repasses.setValue(QStringLiteral("REPASSELIBERADO"), Sim);
        }
        repasses.post();
        // Set for a guaranteed payout as well: it means that at least one unpaid payout was
        // updated, not that its release changed.
        liberados = true;
        // Tested on the payout's own fields, not on the receipt, so charges count only if they are
        // in the payout.
        const bool encargos = !CampoValor(repasses, QStringLiteral("MULTA")).isZero() || !CampoValor(repasses, QStringLiteral("JUROS")).isZero()
                              || !CampoValor(repasses, QStringLiteral("ATUALIZACAOMONETARIA")).isZero();
        // The fee on charges is taken from the payout as stored: applied first then; otherwise the
        // owners' payouts go together after the loop.
        if (socios.value(QStringLiteral("TAXALOCACAOMULTA")).toString() == Sim && encargos) {
            GravacaoConcorrente::Aplicar(repasses, Gravacao);
            // This call closes and reopens the owner data set and leaves it on its last row.
            // Passing false keeps it open for the locate of the next payout. The fee is computed
            // for all owners of the rental, not just this one.
            AtualizarTaxaAdministracao(locacao, parcela, socios, false);
        }
    }
    // Rows already applied inside the loop are no longer pending, so this saves only the rest.
    if (repasses.changeCount() > 0)
        GravacaoConcorrente::Aplicar(repasses, Gravacao);
    // The beneficiary and the insurance of the instalment are the rental's, whatever the owner.
    if (liberados) {
        BeneficiarioRepasseLiberar(parcela, locacao, Sim);
        SeguroRepasseLiberar(parcela, locacao, true);
    }
    // Depends on the instalment number alone, so it runs even if no payout was updated above.
    if (parcela == 1)
        m_sm.ContaPagar().LiberarComissoesDeposito(locacao);
}

void RepasseLiberacao::AtualizarRepasseVenda(TContaReceberPagar &crp)
{
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    abrir(QStringLiteral("VENDA_ID"), crp.DataSetLancamento->value(QStringLiteral("VENDA_ID")).toInt(), crp);
    ClientDataSet &socios = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasse"));
    ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasseDet"));
    // The mode is read from the first owner row, before any locate; with no owners or another mode
    // nothing is changed.
    if (socios.isEmpty() || socios.value(QStringLiteral("MODOREPASSE")).toString() != QStringLiteral("Venda administrada pela imobiliária"))
        return;
    const QString descricao = det.value(QStringLiteral("DIFERENCADESCRICAO")).toString();
    for (int linha = 1; linha <= repasses.recordCount(); ++linha) {
        repasses.setRecNo(linha);
        if (repasses.value(QStringLiteral("OK")).toString() != QStringLiteral("Não")
            || !socios.locate(QStringLiteral("PROPRIETARIO_ID"), {repasses.value(QStringLiteral("PROPRIETARIO_ID"))}))
            continue;
        const DecimalExato p = porcentagem(socios);
        repasses.edit();
        repasses.setValue(QStringLiteral("DIFERENCA"),
                          QVariant::fromValue(CampoValor(repasses, QStringLiteral("DIFERENCA")) + parte(det, "DIFERENCA", p)));
        if (!descricao.isEmpty())
            repasses.setValue(QStringLiteral("DIFERENCADESCRICAO"),
                              (repasses.value(QStringLiteral("DIFERENCADESCRICAO")).toString() + Separador + descricao).left(40));
        // Unlike a rental, a sale passes the charges on without asking an owner option, and no
        // guarantee can hold back the date and release below.
        for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
            repasses.setValue(QString::fromLatin1(campo), QVariant::fromValue(parte(det, campo, p)));
        repasses.setValue(QStringLiteral("VENCIMENTO"), det.value(QStringLiteral("DATARECTO")).toDate().addDays(socios.value(QStringLiteral("REPASSE")).toInt()));
        repasses.setValue(QStringLiteral("REPASSELIBERADO"), Sim);
        repasses.post();
    }
    if (repasses.changeCount() > 0)
        GravacaoConcorrente::Aplicar(repasses, Gravacao);
}

void RepasseLiberacao::CancelarLiberacaoRepasse(const QString &Chave, TContaReceberPagar &crp)
{
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    // A receivable without this kind of contract is left alone before any data set is opened.
    if (crp.DataSetLancamento->isNull(Chave))
        return;
    const qint32 contrato = crp.DataSetLancamento->value(Chave).toInt();
    const qint32 parcela = det.value(QStringLiteral("PARCELA")).toInt();
    abrir(Chave, contrato, crp);
    ClientDataSet &socios = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasse"));
    ClientDataSet &repasses = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasseDet"));
    const QString modo = socios.isEmpty() ? QString() : socios.value(QStringLiteral("MODOREPASSE")).toString();
    // With no owner rows the mode is empty and the reversal ends here, before the beneficiary step
    // as well.
    if (modo != QStringLiteral("Venda administrada pela imobiliária") && modo != QStringLiteral("Locação administrada pela imobiliária"))
        return;
    const bool locacao = Chave == QLatin1String("LOCACAO_ID");
    // Rebuilt just as the settlement appended it, separator included, so it can be compared with
    // the end of the stored text.
    const QString acrescimo = Separador + det.value(QStringLiteral("DIFERENCADESCRICAO")).toString();
    for (int linha = 1; linha <= repasses.recordCount(); ++linha) {
        repasses.setRecNo(linha);
        if (repasses.value(QStringLiteral("OK")).toString() != QStringLiteral("Não")
            || !socios.locate(QStringLiteral("PROPRIETARIO_ID"), {repasses.value(QStringLiteral("PROPRIETARIO_ID"))}))
            continue;
        repasses.edit();
        // What the settlement added goes again: a later settlement adds it once more.
        repasses.setValue(QStringLiteral("DIFERENCA"), QVariant::fromValue(CampoValor(repasses, QStringLiteral("DIFERENCA"))
                                                                           - parte(det, "DIFERENCA", porcentagem(socios))));
        const QString descricao = repasses.value(QStringLiteral("DIFERENCADESCRICAO")).toString();
        // The length test skips an instalment without a description, where only the separator
        // would be left to match. The text is cut only if it still ends with the added part, so
        // one edited since is kept.
        if (acrescimo.size() > Separador.size() && descricao.endsWith(acrescimo))
            repasses.setValue(QStringLiteral("DIFERENCADESCRICAO"), descricao.left(descricao.size() - acrescimo.size()));
        // The guarantee is checked for rentals only; a sale always loses its release.
        if (!locacao || !garantida(repasses.value(QStringLiteral("CONTAPAGAR_ID")).toInt(), parcela, socios.value(QStringLiteral("ALUGUELGARANTIDOPOR")).toInt())) {
            repasses.setValue(QStringLiteral("REPASSELIBERADO"), QStringLiteral("Não"));
            // The date is counted from the instalment's due date again, since the receipt it was
            // based on is undone.
            repasses.setValue(QStringLiteral("VENCIMENTO"),
                              det.value(QStringLiteral("VENCIMENTO")).toDate().addDays(socios.value(QStringLiteral("REPASSE")).toInt()));
        }
        repasses.post();
    }
    if (repasses.changeCount() > 0)
        GravacaoConcorrente::Aplicar(repasses, Gravacao);
    // Limited to rentals because the routine is keyed by rental id, and a sale's id could match an
    // unrelated rental. It runs even if no payout row was changed.
    if (locacao)
        BeneficiarioRepasseLiberar(parcela, contrato, QStringLiteral("Não"));
}

// Hands a one-item list to the overload below, which always reopens the data set; the flag only
// decides whether it stays open afterwards.
void RepasseLiberacao::AtualizarTaxaAdministracao(qint32 LocacaoId, qint32 Parcela, ClientDataSet &socios, bool DataSetClose)
{
    AtualizarTaxaAdministracao(LocacaoId, QList<qint32>{Parcela}, socios);
    if (DataSetClose)
        socios.close();
}

// Reopens the caller's data set for the rental, dropping its previous rows and position, and
// leaves it open. VENDA_ID is set to 0 because an earlier sale may have left its id there.
void RepasseLiberacao::AtualizarTaxaAdministracao(qint32 LocacaoId, const QList<qint32> &Parcelas, ClientDataSet &socios)
{
    socios.close();
    socios.setParam(QStringLiteral("LOCACAO_ID"), LocacaoId);
    socios.setParam(QStringLiteral("VENDA_ID"), 0);
    socios.open();
    // One server call per instalment and owner: 2 instalments and 3 owners make 6. An empty list
    // still reopens the data set.
    for (const qint32 parcela : Parcelas)
        for (int linha = 1; linha <= socios.recordCount(); ++linha) {
            socios.setRecNo(linha);
            RecalcularTaxaAdm(socios.value(QStringLiteral("TAXALOCACAOVENDA")).toDouble(), LocacaoId,
                              socios.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), parcela);
        }
}

void RepasseLiberacao::RecalcularTaxaAdm(double TaxaLocacao, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    m_sm.ContaPagar().RecalcularTaxaAdm(TaxaLocacao, LocacaoId, ProprietarioId, Parcela);
}

double RepasseLiberacao::TaxaLocacaoValor(qint32 LocacaoId, qint32 ProprietarioId)
{
    // The server returns the rate as text; one that cannot be read as a number gives a rate of 0.
    return BrFormat::parseNumber(m_sm.ContaPagar().TaxaLocacaoValor(LocacaoId, ProprietarioId)).value_or(0);
}

void RepasseLiberacao::SeguroRepasseLiberar(qint32 Parcela, qint32 LocacaoId, bool Liberar)
{
    m_sm.ContaPagar().SeguroRepasseLiberar(Parcela, LocacaoId, Liberar);
}

// Takes the text "Sim" or "Não" where the insurance release takes a bool, so the two flags cannot
// be swapped.
void RepasseLiberacao::BeneficiarioRepasseLiberar(qint32 Parcela, qint32 LocacaoId, const QString &Liberar)
{
    m_sm.ContaPagar().BeneficiarioRepasseLiberar(Parcela, LocacaoId, Liberar);
}
