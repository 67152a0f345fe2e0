#include "client/finance/fluxo/FluxoCaixaRegras.h"

#include "client/finance/Financeiro.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"

namespace FluxoCaixaRegras {

Currency EventosSomar(TSM &sm, const ClientDataSet &linha)
{
    if (linha.isNull(QStringLiteral("LOCACAO_ID")) || !linha.isNull(QStringLiteral("LOCACAO_EVENTO_ID")))
        return {};
    const QString chave = PessoaChaveCampo(linha);
    if (chave.isEmpty())
        return {};
    const QString tipo = linha.value(QStringLiteral("TIPOFINANCEIRO")).toString() == QLatin1String("DEPOSITO") ? QStringLiteral("DEPOSITO")
                                                                                                               : QStringLiteral("EVENTO");
    const qint32 locacao = linha.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 pessoa = linha.value(chave).toInt();
    const qint32 parcela = linha.value(QStringLiteral("PARCELA")).toInt();
    const QString texto = linha.value(QStringLiteral("TABELA")).toString() == QLatin1String("CP")
                              ? sm.FluxoCaixa().SomarEventosContaPagar(locacao, pessoa, parcela, chave, tipo)
                              : sm.FluxoCaixa().SomarEventosContaReceber(locacao, pessoa, parcela, chave, tipo);
    return texto.trimmed().isEmpty() ? Currency() : ValorServidorLer(texto);
}

QList<Dia> Dias(const ClientDataSet &exibe)
{
    QList<Dia> dias;
    if (!exibe.isActive())
        return dias;
    const int data = exibe.fieldIndex(QStringLiteral("DATA"));
    const int entrada = exibe.fieldIndex(QStringLiteral("ENTRADA"));
    const int saida = exibe.fieldIndex(QStringLiteral("SAIDA"));
    const int acumulado = exibe.fieldIndex(QStringLiteral("ACUMULADO"));
    const auto dinheiro = [&](int linha, int campo) {
        const QVariant v = exibe.valueAt(linha, campo);
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>();
        return v.isValid() ? Currency::fromDouble(v.toDouble()).value_or(Currency()) : Currency();
    };
    for (int linha = 0; linha < exibe.recordCount(); ++linha) {
        const QDate dia = exibe.valueAt(linha, data).toDate();
        if (!dia.isValid())
            continue;
        if (dias.isEmpty() || dias.last().data != dia)
            dias.append(Dia{dia, {}, {}, {}});
        Dia &d = dias.last();
        d.entradas += dinheiro(linha, entrada);
        d.saidas += dinheiro(linha, saida);
        d.saldo = dinheiro(linha, acumulado);
    }
    return dias;
}

} // namespace FluxoCaixaRegras
