#include "client/finance/EventosQuitacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace EventosQuitacao {

namespace {

bool pagar(const TContaReceberPagar &crp)
{
    return crp.TabelaLancamento.compare(QLatin1String("contapagars"), Qt::CaseInsensitive) == 0;
}

// Reopens the list on the instalment's rental and number; the person of a payout for payables.
void abrir(TContaReceberPagar &crp, ClientDataSet &eventos, bool sempreProprietario)
{
    const ClientDataSet &doc = *crp.DataSetLancamento;
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    eventos.close();
    eventos.setParam(QStringLiteral("LOCACAO_ID"), doc.value(QStringLiteral("LOCACAO_ID")).toInt());
    eventos.setParam(QStringLiteral("PARCELA"), det.value(QStringLiteral("PARCELA")).toInt());
    if (pagar(crp)) {
        const QString chave = sempreProprietario ? QStringLiteral("PROPRIETARIO_ID") : PessoaChaveCampo(doc);
        eventos.setParam(chave, doc.value(chave).toInt());
        const QString tipo = doc.value(QStringLiteral("TIPODESPESA")).toString();
        eventos.setParam(QStringLiteral("TIPODESPESA"), tipo);
        eventos.setParam(QStringLiteral("TIPODESPESADIFERENTE"), tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO"));
    } else {
        const QString tipo = doc.value(QStringLiteral("TIPORECEITA")).toString();
        eventos.setParam(QStringLiteral("TIPORECEITA"), tipo);
        eventos.setParam(QStringLiteral("TIPORECEITADIFERENTE"), tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO"));
    }
    eventos.open();
}

bool administradoPositivo(const ClientDataSet &eventos)
{
    return eventos.value(QStringLiteral("PAGAMENTOADMINISTRADO")).toString() == QLatin1String("Sim")
           && CampoValor(eventos, QStringLiteral("VALORPARCELA")) > Currency();
}

// Settled with the reversed instalment: on its entry, or on none (an entry of 0,00 is not linked to
// the lines it settled, nor were a payout's lines settled before payments linked them).
bool pagoComOEstornado(const ClientDataSet &eventos, qint32 lancamento)
{
    const QVariant proprio = eventos.value(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"));
    return proprio.isNull() || !proprio.isValid() || proprio.toInt() == 0 || proprio.toInt() == lancamento;
}

} // namespace

void EventosQuitar(TSM &sm, TContaReceberPagar &crp, ClientDataSet &eventos)
{
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    const bool paga = pagar(crp);
    const QVariant lancamento = det.value(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"));
    // The entry the run just wrote for the instalment: the lines link to it when it moved money. A
    // payment's entry is negative: a payout's lines name the payment that settled them, so its
    // reversal reopens exactly those.
    bool entradaComValor = true;
    if (crp.DataSetContaDet && crp.DataSetContaDet->isActive() && crp.DataSetContaDet->locate(QStringLiteral("ID"), {lancamento}))
        entradaComValor = !CampoValor(*crp.DataSetContaDet, QStringLiteral("VALOR")).isZero();
    abrir(crp, eventos, false);
    const QString tabelaDet = paga ? QStringLiteral("contapagar_parcelas") : QStringLiteral("contareceber_parcelas");
    const QString data = paga ? QStringLiteral("DATAPAGTO") : QStringLiteral("DATARECTO");
    const auto quitar = [&] {
        return !eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID")) && eventos.value(QStringLiteral("OK")).toString() == QStringLiteral("Não")
               && !(paga && administradoPositivo(eventos));
    };
    // Which events are down to their last open line, asked for all the lines at once (before any is settled).
    QStringList pedir;
    for (int linha = 1; linha <= eventos.recordCount(); ++linha) {
        eventos.setRecNo(linha);
        if (quitar())
            pedir.append(eventos.value(QStringLiteral("LOCACAO_EVENTO_ID")).toString());
    }
    if (pedir.isEmpty())
        return;
    const QStringList ultimos = sm.EventoLocacao()
                                    .EventosParcelaEmAberto(crp.DataSetLancamento->value(QStringLiteral("LOCACAO_ID")).toInt(),
                                                            pedir.join(QLatin1Char(',')), crp.TabelaLancamento, tabelaDet)
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int linha = 1; linha <= eventos.recordCount(); ++linha) {
        eventos.setRecNo(linha);
        if (!quitar())
            continue;
        const bool ultima = ultimos.contains(eventos.value(QStringLiteral("LOCACAO_EVENTO_ID")).toString());
        eventos.edit();
        if (ultima)
            eventos.setValue(QStringLiteral("STATUS"), QStringLiteral("Quitado"));
        eventos.setValue(data, det.value(data));
        eventos.setValue(QStringLiteral("DOCUMENTOPARCELA"), det.value(QStringLiteral("DOCUMENTOPARCELA")));
        eventos.setValue(QStringLiteral("OPERACAO"), det.value(QStringLiteral("OPERACAO")));
        eventos.setValue(QStringLiteral("CONTACORRENTE_ID"), det.value(QStringLiteral("CONTACORRENTE_ID")));
        if (entradaComValor)
            eventos.setValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"), lancamento);
        eventos.setValue(QStringLiteral("OK"), QStringLiteral("Sim"));
        eventos.post();
    }
    if (eventos.changeCount() > 0)
        GravacaoConcorrente::Aplicar(eventos, QStringLiteral("Os eventos da parcela não foram quitados."));
}

void EstornarEvento(TSM &sm, ClientDataSet &eventos, TContaReceberPagar &crp)
{
    (void)sm;
    const bool paga = pagar(crp);
    abrir(crp, eventos, true);
    for (int linha = 1; linha <= eventos.recordCount(); ++linha) {
        eventos.setRecNo(linha);
        if (eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID")) || (paga && administradoPositivo(eventos)))
            continue;
        // A line paid on its own carries its own bank entry: that payment still stands.
        if (!pagoComOEstornado(eventos, crp.LancamentoEstornadoId))
            continue;
        eventos.edit();
        eventos.setValue(QStringLiteral("STATUS"), QStringLiteral("Pendente"));
        eventos.setValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"), QVariant());
        eventos.setValue(QStringLiteral("OK"), QStringLiteral("Não"));
        eventos.post();
    }
    if (eventos.changeCount() > 0)
        GravacaoConcorrente::Aplicar(eventos, QStringLiteral("Os eventos da parcela não foram reabertos."));
}

} // namespace EventosQuitacao
