/*
 * Parses the built-in town list and merges it into an agency's municipios table. carregar first
 * indexes the rows already there by normalised name and state, then goes through lista once: a
 * missing town is queued, and a town on exactly one row may get its blank codes filled. The queued
 * towns are written at the end, so their ids can be drawn in one block.
 */
#include "schema/Municipios.h"

#include "common/Acentos.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Reader.h"
#include "platform/data/RowsInsert.h"
#include "schema/IdSource.h"
#include "schema/SchemaScripts.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace Municipios {

namespace {

// simplified also turns inner runs of blanks into one, so " São  Paulo " with "sp" gives the same
// key as "Sao Paulo" with "SP".
QString chave(const QString &nome, const QString &uf)
{
    return AcentosSubstituir(nome.simplified()).toUpper() + QLatin1Char('/') + AcentosSubstituir(uf.simplified()).toUpper();
}

struct Existente {
    qint64 id = 0;
    QString codigo, codigoNovo;
};

// A code of the list written into the agency's row where it left that code blank.
void completar(Connection &connection, const char *coluna, qint64 id, const QString &codigo)
{
    connection.execute(QStringLiteral("UPDATE municipios SET %1 = :codigo WHERE id = :id").arg(QLatin1String(coluna)),
                       {{QStringLiteral("codigo"), codigo}, {QStringLiteral("id"), id}});
}

} // namespace

QList<Municipio> lista()
{
    QList<Municipio> municipios;
    const QStringList linhas = SchemaScripts::text(QStringLiteral("data/municipios.tsv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linha : linhas) {
        if (linha.startsWith(QLatin1Char('#')) || linha.startsWith(QLatin1String("NOME\t")))
            continue;
        const QStringList campos = linha.split(QLatin1Char('\t'));
        // Empty fields between tabs are kept by split, so a town without a codigo still counts
        // four.
        if (campos.size() != 4)
            throw DatabaseError(QStringLiteral("Linha inválida na lista de municípios: \"%1\".").arg(linha));
        municipios.append({campos[0], campos[1], campos[2], campos[3]});
    }
    return municipios;
}

void carregar(Connection &connection)
{
    // A list for each key, so that duplicate rows are noticed rather than overwritten.
    QHash<QString, QList<Existente>> existentes;
    // Codes held anywhere in the table, whatever the town, so that filling a blank never gives one
    // code to two rows.
    QSet<QString> codigos, codigosNovos;
    Reader r = connection.query(QStringLiteral("SELECT id, nome, uf, codigo, codigonovo FROM municipios"));
    while (r.next()) {
        const Existente e{r.value(0).toLongLong(), r.value(3).toString().trimmed(), r.value(4).toString().trimmed()};
        existentes[chave(r.value(1).toString(), r.value(2).toString())].append(e);
        codigos.insert(e.codigo);
        codigosNovos.insert(e.codigoNovo);
    }

    std::vector<QVariantList> novos;
    for (const Municipio &m : lista()) {
        const auto achados = existentes.constFind(chave(m.nome, m.uf));
        if (achados == existentes.cend()) {
            // An empty codigo goes in as NULL; codigoNovo goes in as the list has it.
            novos.push_back({m.nome, m.uf, m.codigo.isEmpty() ? QVariant() : QVariant(m.codigo), m.codigoNovo});
            continue;
        }
        // Two rows of the agency for one town: which of them the code belongs to is the agency's call.
        if (achados->size() != 1)
            continue;
        const Existente &e = achados->first();
        if (e.codigo.isEmpty() && !m.codigo.isEmpty() && !codigos.contains(m.codigo)) {
            completar(connection, "codigo", e.id, m.codigo);
            // Recorded at once, so a later town of the same run cannot be given this code too.
            codigos.insert(m.codigo);
        }
        if (e.codigoNovo.isEmpty() && !m.codigoNovo.isEmpty() && !codigosNovos.contains(m.codigoNovo)) {
            completar(connection, "codigonovo", e.id, m.codigoNovo);
            codigosNovos.insert(m.codigoNovo);
        }
    }

    // One id for each queued town; each is put in front of its row to match the column order
    // below.
    const QList<qint64> ids = IdSource::nextBlock(connection, QStringLiteral("municipios"), int(novos.size()));
    for (std::size_t i = 0; i < novos.size(); ++i)
        novos[i].prepend(ids.at(qsizetype(i)));
    RowsInsert::insert(connection, QStringLiteral("municipios"),
                       {QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("uf"), QStringLiteral("codigo"), QStringLiteral("codigonovo")},
                       novos);
}

} // namespace Municipios
