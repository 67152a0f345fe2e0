/*
 * Reads query results whole into memory as rows that share one column table, and finds values by
 * name or through a Coluna that remembers its position. Ler runs a statement and builds the column
 * table if it was given none; LinhasPorChaves passes the same table from block to block, so the
 * driver is asked for the names once. The serial number in the table tells a Coluna whether its
 * position still holds.
 */
#include "server/services/documents/LinhasConsulta.h"

#include "platform/data/Connection.h"
#include "platform/data/DriverValues.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>

// Copies one value per column of the shared table, so that every position found there is a valid
// index into m_valores.
LinhaConsulta::LinhaConsulta(const Reader &leitor, const Colunas &colunas, DatabaseKind tipo) : m_colunas(colunas), m_tipo(tipo)
{
    const int n = colunas->quantidade;
    m_valores.reserve(n);
    for (int i = 0; i < n; ++i)
        m_valores << leitor.value(i);
}

QVariant LinhaConsulta::Valor(const QString &coluna) const
{
    if (!m_colunas)
        return {};
    // Callers name columns in capitals: the conversion is for the others only.
    const QHash<QString, int> &posicoes = m_colunas->posicoes;
    // "MULTA" is found at once; "Multa" misses, and is found by the second search in capitals.
    auto it = posicoes.constFind(coluna);
    if (it == posicoes.cend())
        it = posicoes.constFind(coluna.toUpper());
    return it == posicoes.cend() ? QVariant() : m_valores.at(*it);
}

QVariant LinhaConsulta::Valor(const Coluna &coluna) const
{
    if (!m_colunas)
        return {};
    // Serials given out start at 1 and a Coluna starts at 0, so its first use looks the name up. A
    // missing name is remembered as -1, and costs no further search on the same statement's rows.
    if (coluna.m_serie != m_colunas->serie) {
        coluna.m_posicao = m_colunas->posicoes.value(coluna.m_nome, -1);
        coluna.m_serie = m_colunas->serie;
    }
    return coluna.m_posicao < 0 ? QVariant() : m_valores.at(coluna.m_posicao);
}

QDate LinhaConsulta::Data(const QVariant &v)
{
    if (v.isNull())
        return {};
    // A timestamp keeps its date and loses its time of day.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

Currency LinhaConsulta::Dinheiro(const QVariant &v, const QString &coluna) const
{
    // A null or a column the statement lacks gives the default Currency, without reaching the
    // driver's conversion.
    if (!v.isValid() || v.isNull())
        return {};
    return DriverValues::toCurrency(v, m_tipo, coluna);
}

bool LinhaConsulta::Nulo(const QString &coluna) const { return Nulo(Valor(coluna)); }
QString LinhaConsulta::Texto(const QString &coluna) const { return Texto(Valor(coluna)); }
QDate LinhaConsulta::Data(const QString &coluna) const { return Data(Valor(coluna)); }
Currency LinhaConsulta::Dinheiro(const QString &coluna) const { return Dinheiro(Valor(coluna), coluna); }

bool LinhaConsulta::Nulo(const Coluna &coluna) const { return Nulo(Valor(coluna)); }
QString LinhaConsulta::Texto(const Coluna &coluna) const { return Texto(Valor(coluna)); }
QDate LinhaConsulta::Data(const Coluna &coluna) const { return Data(Valor(coluna)); }
Currency LinhaConsulta::Dinheiro(const Coluna &coluna) const { return Dinheiro(Valor(coluna), coluna.Nome()); }

namespace {

// The rows of the statement; `colunas` are read from the driver when still empty.
LinhasConsulta Ler(Connection &conexao, const QString &sql, const QVariantMap &parametros, LinhaConsulta::Colunas &colunas)
{
    LinhasConsulta linhas;
    Reader r = conexao.query(sql, parametros);
    if (!colunas) {
        auto estrutura = std::make_shared<LinhaConsulta::Estrutura>();
        // One counter serves all threads that read at the same time, hence atomic: two statements
        // with the same serial would make a Coluna use the wrong position.
        static std::atomic<quint64> series{0};
        estrutura->serie = ++series;
        estrutura->quantidade = r.fieldCount();
        // insert replaces an earlier entry: with ID at positions 0 and 3, the name leads to 3.
        for (int i = 0; i < estrutura->quantidade; ++i)
            estrutura->posicoes.insert(r.fieldName(i).toUpper(), i);
        colunas = std::move(estrutura);
    }
    while (r.next())
        linhas.emplace_back(r, colunas, conexao.kind());
    return linhas;
}

} // namespace

LinhasConsulta LinhasLer(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    LinhaConsulta::Colunas colunas;
    return Ler(conexao, sql, parametros, colunas);
}

LinhasConsulta LinhasPorChaves(Connection &conexao, const QString &sql, QList<qint64> chaves, const QVariantMap &parametros)
{
    // Well under the longest IN list either database takes, and long enough that a year of an
    // agency's contracts takes a few runs.
    constexpr int Bloco = 100;
    // unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    LinhasConsulta linhas;
    if (chaves.isEmpty())
        return linhas;
    QStringList marcadores;
    for (int i = 0; i < Bloco; ++i)
        marcadores << QStringLiteral(":chave%1").arg(i);
    const QString texto = sql.arg(marcadores.join(QStringLiteral(", ")));
    LinhaConsulta::Colunas colunas;
    for (qsizetype inicio = 0; inicio < chaves.size(); inicio += Bloco) {
        // The caller's parameters go with every block; they must not use the names chave0 to
        // chave99, which are overwritten here.
        QVariantMap valores = parametros;
        // With 250 keys there are three runs: the last holds keys 200 to 249 by index, and its
        // other 50 placeholders repeat key 249. mid(1) drops the colon, which the bound name does
        // not carry.
        for (int i = 0; i < Bloco; ++i)
            valores.insert(marcadores[i].mid(1), chaves[std::min(inicio + i, chaves.size() - 1)]);
        for (LinhaConsulta &l : Ler(conexao, texto, valores, colunas))
            linhas.push_back(std::move(l));
    }
    return linhas;
}

QHash<qint64, LinhaConsulta> LinhasPorChave(const LinhasConsulta &linhas, const QString &coluna)
{
    QHash<qint64, LinhaConsulta> porChave;
    // Null keys are skipped, since Inteiro would turn them into 0 and mix them with a real 0.
    for (const LinhaConsulta &l : linhas)
        if (!l.Nulo(coluna) && !porChave.contains(l.Inteiro(coluna)))
            porChave.insert(l.Inteiro(coluna), l);
    return porChave;
}

QList<QList<qint64>> ChavesEmPartes(QList<qint64> chaves, qsizetype partes)
{
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    QList<QList<qint64>> faixas;
    // Rounded up: 10 keys in 4 parts make ranges of 3, 3, 3 and 1, while 5 keys in 4 parts make
    // only three, of 2, 2 and 1. `partes` must be greater than zero.
    const qsizetype tamanho = (chaves.size() + partes - 1) / partes;
    for (qsizetype inicio = 0; inicio < chaves.size(); inicio += tamanho)
        faixas << chaves.mid(inicio, tamanho);
    return faixas;
}
