/*
 * Passes the open instalments above a given number through a function supplied by the caller and
 * sends the results to the server in one JSON text. ler does the reading and computing for the
 * receivable and for each payout alike, and Aplicar gathers its documents into four lists. The
 * caller's function alone decides the new amounts, so raising and restoring values take the same
 * path.
 */
#include "client/sales/administracao/ReajusteVendaParcelas.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace {

struct Mudanca {
    qint32 id;
    DecimalExato valor, retencao;
};

struct Documento {
    qint32 id = 0;
    DecimalExato total;
    QList<Mudanca> mudancas;
};

QString texto(const DecimalExato &valor)
{
    // Amounts stay DecimalExato through the sums and are brought to cents only here, on their way
    // out.
    return valor.centavos().toBrText(2, false);
}

// The rows of a document with the new values of those that change (open, above the threshold,
// and for payouts unreleased) and the total after the change.
Documento ler(qint32 id, const DataPacket &pacote, int acimaDe, bool repasse, const ReajusteVendaParcelas::Valor &novo)
{
    ClientDataSet linhas;
    linhas.loadPacket(pacote);
    Documento d{id, {}, {}};
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        DecimalExato valor = DecimalExato::deVariant(linhas.value(QStringLiteral("VALORPARCELA")));
        // The threshold itself is left out: with acimaDe 12, instalment 13 is the first to change.
        const bool muda = linhas.value(QStringLiteral("OK")).toString() == Nao && linhas.value(QStringLiteral("PARCELA")).toInt() > acimaDe
                          && (!repasse || linhas.value(QStringLiteral("REPASSELIBERADO")).toString() == Nao);
        if (muda) {
            valor = novo(valor);
            // The retention goes through the same function as the value. A receivable has none,
            // and the zero put here is not sent.
            d.mudancas << Mudanca{linhas.value(QStringLiteral("ID")).toInt(), valor,
                                  repasse ? novo(DecimalExato::deVariant(linhas.value(QStringLiteral("RETENCAOHONORARIO")))) : DecimalExato()};
        }
        // Rows that do not change count with their present value. A settled 100.00 and an open
        // 100.00 raised by 10 percent give 210.00.
        d.total = d.total + valor;
    }
    return d;
}

} // namespace

void ReajusteVendaParcelas::Aplicar(qint32 vendaId, qint32 contaReceberId, int acimaDe, const Valor &novo)
{
    TServidorVendaClient &venda = m_sm.Venda();
    const Documento receber = ler(contaReceberId, venda.ContaReceberParcelas(contaReceberId), acimaDe, false, novo);
    // The sum includes settled and unchanged rows, so it is zero only when the whole document adds
    // up to nothing. The test comes before the payouts are read.
    if (receber.total.zero())
        throw AppError(QStringLiteral("Não é possível fazer o reajuste, pois foi\r\nadicionado manualmente parcelas neste contrato."));
    QList<Documento> repasses;
    ClientDataSet pagar;
    pagar.loadPacket(venda.ContaPagar(vendaId));
    for (pagar.first(); !pagar.eof(); pagar.next()) {
        const qint32 id = pagar.value(QStringLiteral("ID")).toInt();
        repasses << ler(id, venda.ContaPagarParcelas(id), acimaDe, true, novo);
    }

    // The whole set in one call: the server writes each payout instalment's value and retention together.
    QJsonArray parcelasReceber, parcelasPagar, totaisPagar;
    // The entries are positional: id and value here, id, value and retention for payouts, id and
    // total for documents. Their order is part of what the server receives.
    for (const Mudanca &m : receber.mudancas)
        parcelasReceber.append(QJsonArray{m.id, texto(m.valor)});
    for (const Documento &d : std::as_const(repasses)) {
        for (const Mudanca &m : d.mudancas)
            parcelasPagar.append(QJsonArray{m.id, texto(m.valor), texto(m.retencao)});
        // Sent for each payout, even one in which no instalment changed.
        totaisPagar.append(QJsonArray{d.id, texto(d.total)});
    }
    const QJsonObject lista{{QStringLiteral("receber"), parcelasReceber},
                            {QStringLiteral("pagar"), parcelasPagar},
                            {QStringLiteral("totaisReceber"), QJsonArray{QJsonArray{contaReceberId, texto(receber.total)}}},
                            {QStringLiteral("totaisPagar"), totaisPagar}};
    venda.ParcelasValoresAtualizar(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact)));
}
