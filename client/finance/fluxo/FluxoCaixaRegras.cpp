/*
 * Two helpers between the cash flow screen and the server, both turning its text answers into
 * Currency values. EventosSomar picks the query that fits one instalment row and returns the sum
 * to add. DiasLer reads the JSON of daily totals and rejects the whole answer if one day is
 * malformed, so the chart gets no partial list.
 */
#include "client/finance/fluxo/FluxoCaixaRegras.h"

#include "client/finance/Financeiro.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace FluxoCaixaRegras {

Currency EventosSomar(TSM &sm, const ClientDataSet &linha)
{
    if (linha.isNull(QStringLiteral("LOCACAO_ID")) || !linha.isNull(QStringLiteral("LOCACAO_EVENTO_ID")))
        return {};
    // The name of the field is used twice: to read the person's id from this row, and as an
    // argument telling the server which kind of key that id is.
    const QString chave = PessoaChaveCampo(linha);
    if (chave.isEmpty())
        return {};
    // Any type other than DEPOSITO is asked for as EVENTO.
    const QString tipo = linha.value(QStringLiteral("TIPOFINANCEIRO")).toString() == QLatin1String("DEPOSITO") ? QStringLiteral("DEPOSITO")
                                                                                                               : QStringLiteral("EVENTO");
    const qint32 locacao = linha.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 pessoa = linha.value(chave).toInt();
    const qint32 parcela = linha.value(QStringLiteral("PARCELA")).toInt();
    // Rows marked CP go to the payable query, all others to the receivable one.
    const QString texto = linha.value(QStringLiteral("TABELA")).toString() == QLatin1String("CP")
                              ? sm.FluxoCaixa().SomarEventosContaPagar(locacao, pessoa, parcela, chave, tipo)
                              : sm.FluxoCaixa().SomarEventosContaReceber(locacao, pessoa, parcela, chave, tipo);
    // A blank answer counts as zero and is not passed to the parser.
    return texto.trimmed().isEmpty() ? Currency() : ValorServidorLer(texto);
}

QList<Dia> DiasLer(const QString &resposta)
{
    const QJsonDocument documento = QJsonDocument::fromJson(resposta.toUtf8());
    // An empty array passes and gives an empty list; an object or unreadable text does not.
    if (!documento.isArray())
        throw AppError(QStringLiteral("O servidor respondeu os dias do fluxo de caixa num formato inválido."));
    QList<Dia> dias;
    for (const QJsonValue &v : documento.array()) {
        const QJsonArray dia = v.toArray();
        const QDate data = QDate::fromString(dia.at(0).toString(), QStringLiteral("dd/MM/yyyy"));
        // Checking the size after reading at(0) does no harm, as QJsonArray::at returns an
        // undefined value when out of range, which yields an invalid date. The amounts must come
        // as JSON strings, since toString gives an empty text for a number.
        if (dia.size() != 4 || !data.isValid())
            throw AppError(QStringLiteral("O servidor respondeu os dias do fluxo de caixa num formato inválido."));
        dias.append(Dia{data, ValorServidorLer(dia.at(1).toString()), ValorServidorLer(dia.at(2).toString()),
                        ValorServidorLer(dia.at(3).toString())});
    }
    return dias;
}

} // namespace FluxoCaixaRegras
