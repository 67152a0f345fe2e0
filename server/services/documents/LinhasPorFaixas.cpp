/*
 * Sorts the keys, reads each long run of consecutive ones with a BETWEEN statement, and gathers
 * the others for a single call to LinhasPorChaves at the end.
 */
#include "server/services/documents/LinhasPorFaixas.h"

#include <algorithm>

LinhasConsulta LinhasPorFaixas(Connection &conexao, const QString &sql, const QString &coluna, QList<qint64> chaves)
{
    // Shorter runs go with the other keys: a statement per run of a few keys costs more than
    // checking them among the others.
    constexpr qsizetype FaixaMinima = 16;
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    const QString faixa = sql.arg(coluna + QStringLiteral(" BETWEEN :faixa_inicio AND :faixa_fim"));
    LinhasConsulta linhas;
    QList<qint64> avulsas;
    for (qsizetype inicio = 0; inicio < chaves.size();) {
        qsizetype fim = inicio + 1;
        // Keys 1 to 20, 30 and 31 give one range from 1 to 20, and leave 30 and 31 for `avulsas`.
        // A duplicate would break a run here, so they are removed first.
        while (fim < chaves.size() && chaves[fim] == chaves[fim - 1] + 1)
            ++fim;
        if (fim - inicio >= FaixaMinima) {
            for (LinhaConsulta &l : LinhasLer(conexao, faixa,
                                              {{QStringLiteral("faixa_inicio"), chaves[inicio]}, {QStringLiteral("faixa_fim"), chaves[fim - 1]}}))
                linhas.push_back(std::move(l));
        } else {
            avulsas << chaves.mid(inicio, fim - inicio);
        }
        inicio = fim;
    }
    // The "%1" inside the inserted condition stays in the text for LinhasPorChaves to fill. With
    // no keys left over, that call runs no statement.
    for (LinhaConsulta &l : LinhasPorChaves(conexao, sql.arg(coluna + QStringLiteral(" IN (%1)")), avulsas))
        linhas.push_back(std::move(l));
    return linhas;
}
