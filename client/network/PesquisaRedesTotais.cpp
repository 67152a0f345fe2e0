/*
 * Parses the counts text into the popup's slots and builds their captions.
 */
#include "client/network/PesquisaRedesTotais.h"

#include <QStringList>

QString TPesquisaRedeObjetos::Texto() const
{
    const QString total = QStringLiteral(" (") + QString::number(RedeTotal) + QLatin1Char(')');
    return (Propria ? QStringLiteral("Ir para meus imóveis") : RedeNome) + total;
}

QList<TPesquisaRedeObjetos> RedesTotaisCarregar(const QString &Totais, const QString &RedeSelecionada, const QString &ContaLogada)
{
    QList<TPesquisaRedeObjetos> objetos;
    for (const QString &entrada : Totais.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A name may itself hold ":"; the total follows the last one.
        const QString nome = entrada.section(QLatin1Char(':'), 0, -2);
        // For "minha:12;RedeSul:5" with "minha" logged in and no network selected, the first entry
        // is skipped and RedeSul becomes slot 1. Numbers follow the kept entries, so skipping
        // leaves no gap.
        const bool propria = nome == ContaLogada;
        if (nome == RedeSelecionada || (propria && RedeSelecionada.isEmpty()))
            continue;
        objetos.append({int(objetos.size()) + 1, nome, entrada.section(QLatin1Char(':'), -1).toInt(), propria});
    }
    return objetos;
}
