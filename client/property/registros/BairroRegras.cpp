/*
 * Holds the rules of the neighbourhood register that need no window: the search filter, the
 * renames found in pending changes and the zone words. The filter tests rows in memory through
 * aceita, while texto puts the same criteria into words.
 */
#include "client/property/registros/BairroRegras.h"

#include "platform/dataset/ClientDataSet.h"

namespace {

// Both an empty text and "(Todas)" count as no choice.
bool escolhido(const QString &valor)
{
    return !valor.isEmpty() && valor != BairroFiltro::Todas;
}

// Inner quotes are doubled so that the text stays one quoted value: D'Oeste becomes 'D''Oeste'.
QString citado(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

bool BairroFiltro::vazio() const
{
    // A name of spaces alone counts as empty.
    return !escolhido(cidade) && !escolhido(zona) && nome.trimmed().isEmpty();
}

bool BairroFiltro::aceita(const RecordValues &linha) const
{
    // Each chosen criterion can only reject a row. City and zone must match in full, the name only
    // in part: "jar" accepts "Jardim Paulista", and "Camp" as a city does not accept "Campinas".
    if (escolhido(cidade) && linha.value(QStringLiteral("CIDADE")).toString().compare(cidade, Qt::CaseInsensitive) != 0)
        return false;
    if (escolhido(zona) && linha.value(QStringLiteral("ZONA")).toString().compare(zona, Qt::CaseInsensitive) != 0)
        return false;
    return nome.trimmed().isEmpty() || linha.value(QStringLiteral("NOME")).toString().contains(nome, Qt::CaseInsensitive);
}

QString BairroFiltro::texto() const
{
    QStringList partes;
    if (escolhido(cidade))
        partes << QStringLiteral("cidade = ") + citado(cidade);
    if (escolhido(zona))
        partes << QStringLiteral("zona = ") + citado(zona);
    if (!nome.trimmed().isEmpty())
        partes << QStringLiteral("nome like ") + citado(QLatin1Char('%') + nome + QLatin1Char('%'));
    // Joining the parts puts " and " only between criteria in use, so an empty filter gives an
    // empty text.
    return partes.join(QStringLiteral(" and "));
}

QList<BairroRenomeacao> BairroRenomeacoes(const ClientDataSet &bairros)
{
    QList<BairroRenomeacao> renomeacoes;
    const int nome = bairros.dataFieldIndex(QStringLiteral("NOME")), cidade = bairros.dataFieldIndex(QStringLiteral("CIDADE")),
              uf = bairros.dataFieldIndex(QStringLiteral("UF"));
    for (const ClientDataSet::Change &mudanca : bairros.changes()) {
        // Inserted rows have no old name and deleted rows no new one, so only modified rows can be
        // renames.
        if (mudanca.kind != ClientDataSet::UpdateKind::Modify)
            continue;
        const QString antigo = mudanca.oldValues.value(nome).toString();
        const QString novo = mudanca.newValues.value(nome).toString();
        // City and state come from the old values, because the texts to be renamed were stored
        // under them. A row whose name stayed the same is left out, even if its zone or city
        // changed.
        if (antigo != novo)
            renomeacoes.append({antigo, novo, mudanca.oldValues.value(cidade).toString(), mudanca.oldValues.value(uf).toString()});
    }
    return renomeacoes;
}

QString BairroZona(const QString &zona)
{
    static const QList<std::pair<QString, QStringList>> zonas{
        {QStringLiteral("Norte"), {QStringLiteral("Zona Norte"), QStringLiteral("Norte")}},
        {QStringLiteral("Sul"), {QStringLiteral("Zona Sul"), QStringLiteral("Sul")}},
        {QStringLiteral("Leste"), {QStringLiteral("Zona Leste"), QStringLiteral("Leste")}},
        {QStringLiteral("Oeste"), {QStringLiteral("Zona Oeste"), QStringLiteral("Oeste")}},
        {QStringLiteral("Centro"), {QStringLiteral("Centro")}},
    };
    // The comparison is exact, including case: "Zona Sul" gives "Sul", while "zona sul" falls
    // through to "Indefinida".
    for (const auto &[palavra, textos] : zonas)
        if (textos.contains(zona))
            return palavra;
    return QStringLiteral("Indefinida");
}
