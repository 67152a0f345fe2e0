/*
 * Works out what overdue instalments owe on top of their value and stores it on their rows.
 * AtualizarMultaJuros opens the contract terms, walks the rows and, where it finds a row's terms,
 * calls EncargosCalcular, which measures the delay and takes its base from EncargoValorBase or
 * baseSemEventos. Changes gather in the data set and go out in one applyUpdates at the end, so an
 * error halfway can still drop them all. EncargosCalcular relies on both data sets already
 * standing on the right row.
 */
#include "client/finance/EncargosAtraso.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/IndicesReajuste.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCoreApplication>

namespace {

// Matched without regard to case. Leaving these columns out of the base keeps a charge from being
// calculated on itself or on another charge.
bool encargo(const QString &campo)
{
    return campo.compare(QLatin1String("MULTA"), Qt::CaseInsensitive) == 0 || campo.compare(QLatin1String("JUROS"), Qt::CaseInsensitive) == 0
           || campo.compare(QLatin1String("ATUALIZACAOMONETARIA"), Qt::CaseInsensitive) == 0;
}

// The settlement columns but the charges, rounded to the cent after each addition.
Currency baseSemEventos(const ClientDataSet &vencidos, const TContaReceberPagar &crp)
{
    Currency base;
    for (const QString &linha : crp.FieldsBaixaParcela) {
        const QString campo = linha.trimmed();
        // A listed column that the data set lacks is skipped rather than read.
        if (!encargo(campo) && vencidos.fieldIndex(campo) >= 0)
            base = (base + CampoValor(vencidos, campo)).roundedToCents();
    }
    return base;
}

DecimalExato taxa(const ClientDataSet &contrato, const char *campo)
{
    return DecimalExato::deVariant(contrato.value(QString::fromLatin1(campo)));
}

} // namespace

Currency EncargosAtraso::EncargoValorBase(const QString &Encargo, const ClientDataSet &vencidos, const TContaReceberPagar &crp)
{
    Currency base = baseSemEventos(vencidos, crp);
    for (const QString &chave : crp.FieldsMovimentacaoChave) {
        // Events count only when the controller lists LOCACAO_ID among its keys and the row has a
        // rental and one of the three kinds; any other row keeps the plain base.
        if (chave.trimmed().compare(QLatin1String("LOCACAO_ID"), Qt::CaseInsensitive) != 0)
            continue;
        const QString tipo = vencidos.value(QStringLiteral("TIPORECEITA")).toString();
        if (vencidos.isNull(QStringLiteral("LOCACAO_ID"))
            || (tipo != QLatin1String("LOCACAO") && tipo != QLatin1String("REPASSE") && tipo != QLatin1String("DEPOSITO")))
            continue;
        // The answer is pt_BR text; one that cannot be read raises an AppError, which stops the
        // whole run.
        const Currency eventos = ValorServidorLer(m_sm.AtualizarRecebimento().ValorEvento(
            vencidos.value(QStringLiteral("LOCACAO_ID")).toInt(), vencidos.value(QStringLiteral("PARCELA")).toInt(), Encargo));
        base = (eventos + base).roundedToCents();
    }
    return base;
}

void EncargosAtraso::EncargosCalcular(ClientDataSet &vencidos, const ClientDataSet &contrato, const QString &AtualizacaoMonetaria,
                                      const TContaReceberPagar &crp)
{
    const QDate vencimento = vencidos.value(QStringLiteral("VENCIMENTO")).toDate();
    const qint64 atraso = vencimento.daysTo(Clock::today());
    // The grace decides whether the fine applies, not how much it is: with MULTAAPOS 5, a delay of
    // 5 days charges nothing and one of 6 days the full percentage.
    if (atraso - contrato.value(QStringLiteral("MULTAAPOS")).toInt() > 0) {
        const DecimalExato base = DecimalExato::deCurrency(EncargoValorBase(QStringLiteral("MULTA"), vencidos, crp));
        vencidos.setValue(QStringLiteral("MULTA"), QVariant::fromValue((taxa(contrato, "MULTA").porcento() * base).centavos()));
    }
    if (atraso - contrato.value(QStringLiteral("JUROSAPOS")).toInt() > 0) {
        const DecimalExato base = DecimalExato::deCurrency(EncargoValorBase(QStringLiteral("JUROS"), vencidos, crp));
        // Days count from the due date, not from the end of the grace: 1.000,00 at 0,1 a day, 10
        // days late, gives 1.000,00 x 0,1 x 10 / 100 = 10,00.
        vencidos.setValue(QStringLiteral("JUROS"), QVariant::fromValue((base * taxa(contrato, "JUROS") * atraso).porcento().centavos()));
    }
    if (AtualizacaoMonetaria == QLatin1String("Sim") && atraso - 30 > 0) {
        TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
        const DecimalExato fator = DecimalExato::deDouble(indice.AtualizacaoMonetariaFatorCalcular(contrato, vencimento));
        // Unlike the two charges above, the correction leaves the rental's event lines out of its
        // base.
        const DecimalExato base = DecimalExato::deCurrency(baseSemEventos(vencidos, crp));
        vencidos.setValue(QStringLiteral("ATUALIZACAOMONETARIA"), QVariant::fromValue((fator.porcento() * base).centavos()));
    }
}

Currency EncargosAtraso::AtualizarMultaJuros(const TContaReceberPagar &crp, ClientDataSet &vencidos)
{
    ModuloDados &dmf = m_modulos.DMF();
    ClientDataSet &locacoes = dmf.dataSet(QStringLiteral("cdsCalcularVencidoLocacao"));
    ClientDataSet &vendas = dmf.dataSet(QStringLiteral("cdsCalcularVencidoVenda"));
    ClientDataSet &avulso = dmf.dataSet(QStringLiteral("cdsVencidoAvulsoCalcular"));
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    const auto fechar = [&] {
        locacoes.close();
        vendas.close();
        avulso.close();
    };
    Currency total;
    try {
        // Sets already open are used as they stand. The settings are not closed by fechar, so they
        // stay open after the run.
        for (ClientDataSet *ds : {&locacoes, &vendas, &avulso, &configuracoes})
            if (!ds->isActive())
                ds->open();
        if (!vencidos.isActive())
            VerificaVencidos();
        if (ProgressoMaximo)
            ProgressoMaximo(vencidos.recordCount());
        const QString correcaoLocacao = configuracoes.value(QStringLiteral("ATUALIZACAOMONETARIALOCACAO")).toString();
        const QString correcaoVenda = configuracoes.value(QStringLiteral("ATUALIZACAOMONETARIAVENDA")).toString();
        // Row numbers start at 1. isActive is tested on each pass because processEvents below can
        // run a handler that closes the data set.
        for (int linha = 1; vencidos.isActive() && linha <= vencidos.recordCount(); ++linha) {
            vencidos.setRecNo(linha);
            const QString tipo = vencidos.value(QStringLiteral("TIPORECEITA")).toString();
            vencidos.edit();
            if (tipo == QLatin1String("LOCACAO")) {
                // When the rental is not found the row keeps its charges, but its VALORPARCELA
                // still counts in the total.
                if (locacoes.locate(QStringLiteral("ID"), {vencidos.value(QStringLiteral("LOCACAO_ID"))}))
                    EncargosCalcular(vencidos, locacoes, correcaoLocacao, crp);
            } else if (tipo == QLatin1String("FINANCIAMENTO") || tipo == QLatin1String("ENTRADA")) {
                if (vendas.locate(QStringLiteral("ID"), {vencidos.value(QStringLiteral("VENDA_ID"))}))
                    EncargosCalcular(vencidos, vendas, correcaoVenda, crp);
            } else if (tipo.isEmpty() && !avulso.isEmpty()) {
                EncargosCalcular(vencidos, avulso, QStringLiteral("Não"), crp);
            }
            vencidos.checkBrowseMode();
            total += CampoValor(vencidos, QStringLiteral("VALORPARCELA"));
            if (ProgressoPosicao)
                ProgressoPosicao(linha);
            QCoreApplication::processEvents();
        }
        if (vencidos.isActive() && vencidos.applyUpdates(0) > 0)
            throw AppError(QStringLiteral("Os encargos não foram gravados."));
    } catch (...) {
        // Drops the edit in progress first, then the changes earlier rows left pending.
        if (vencidos.isActive()) {
            vencidos.cancel();
            vencidos.cancelUpdates();
        }
        fechar();
        throw;
    }
    fechar();
    return total;
}

bool EncargosAtraso::VerificaVencidos()
{
    ClientDataSet &vencidos = m_modulos.DMF().dataSet(QStringLiteral("cdsCalcularVencido"));
    vencidos.close();
    vencidos.setParam(QStringLiteral("DATAINICIAL"), QDate(1899, 12, 30));
    // Ends yesterday, because an instalment due today is not late yet.
    vencidos.setParam(QStringLiteral("DATAFINAL"), Clock::today().addDays(-1));
    vencidos.open();
    return !vencidos.isEmpty();
}
