/*
 * Reads a search result to its end and derives the row count and the two averages per m² from it.
 * Calcular first fetches the outstanding packets, then sums each row through dinheiro, and media
 * turns sum and count into text. A closed result gives the default zeros.
 */
#include "client/property/PesquisaImovelTotais.h"

#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

Currency dinheiro(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    // A value that does not fit Currency counts as zero instead of stopping the totals.
    return Currency::fromDouble(valor.toDouble()).value_or(Currency());
}

QString media(Currency soma, int quantidade)
{
    return quantidade > 0 ? (soma / qint64(quantidade)).roundedToCents().toBrText(2) : QStringLiteral("0,00");
}

} // namespace

PesquisaImovelTotais PesquisaImovelTotais::Calcular(ClientDataSet &resultado)
{
    PesquisaImovelTotais t;
    if (!resultado.isActive())
        return t;
    // Must come before recordCount, or the loop would cover only the rows fetched so far.
    while (resultado.hasMorePackets())
        resultado.fetchPacket();
    const int locacao = resultado.fieldIndex(QStringLiteral("VALORLOCACAOM2"));
    const int venda = resultado.fieldIndex(QStringLiteral("VALORVENDAM2"));
    Currency somaLocacao, somaVenda;
    t.registros = resultado.recordCount();
    for (int linha = 0; linha < t.registros; ++linha) {
        const Currency l = locacao < 0 ? Currency() : dinheiro(resultado.valueAt(linha, locacao));
        const Currency v = venda < 0 ? Currency() : dinheiro(resultado.valueAt(linha, venda));
        somaLocacao += l;
        somaVenda += v;
        // Rows at zero stay out of the divisor: 10, 0 and 20 average 30 / 2 = "15,00".
        t.locacaoQuantidade += l > Currency() ? 1 : 0;
        t.vendaQuantidade += v > Currency() ? 1 : 0;
    }
    t.mediaLocacao = media(somaLocacao, t.locacaoQuantidade);
    t.mediaVenda = media(somaVenda, t.vendaQuantidade);
    return t;
}
