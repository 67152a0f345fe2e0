#include "server/services/documents/LinhasConsulta.h"

#include "platform/data/Connection.h"
#include "platform/data/DriverValues.h"

#include <QDateTime>

LinhaConsulta::LinhaConsulta(const Reader &leitor, const QStringList &colunas, DatabaseKind tipo) : m_tipo(tipo)
{
    for (int i = 0; i < colunas.size(); ++i)
        m_valores.insert(colunas[i], leitor.value(i));
}

bool LinhaConsulta::Nulo(const QString &coluna) const
{
    const QVariant v = Valor(coluna);
    return !v.isValid() || v.isNull();
}

QString LinhaConsulta::Texto(const QString &coluna) const
{
    const QVariant v = Valor(coluna);
    return v.isNull() ? QString() : v.toString();
}

QDate LinhaConsulta::Data(const QString &coluna) const
{
    const QVariant v = Valor(coluna);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

Currency LinhaConsulta::Dinheiro(const QString &coluna) const
{
    const QVariant v = Valor(coluna);
    if (!v.isValid() || v.isNull())
        return {};
    return DriverValues::toCurrency(v, m_tipo, coluna);
}

namespace {

// The rows of the statement; `colunas` are read from the driver when still empty.
LinhasConsulta Ler(Connection &conexao, const QString &sql, const QVariantMap &parametros, QStringList &colunas)
{
    LinhasConsulta linhas;
    Reader r = conexao.query(sql, parametros);
    if (colunas.isEmpty())
        for (int i = 0, n = r.fieldCount(); i < n; ++i)
            colunas << r.fieldName(i).toUpper();
    while (r.next())
        linhas.emplace_back(r, colunas, conexao.kind());
    return linhas;
}

} // namespace

LinhasConsulta LinhasLer(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    QStringList colunas;
    return Ler(conexao, sql, parametros, colunas);
}

LinhasConsulta ConsultaRepetida::Ler(Connection &conexao, const QVariantMap &parametros)
{
    return ::Ler(conexao, m_sql, parametros, m_colunas);
}

QHash<qint64, LinhaConsulta> LinhasPorChave(const LinhasConsulta &linhas, const QString &coluna)
{
    QHash<qint64, LinhaConsulta> porChave;
    for (const LinhaConsulta &l : linhas)
        if (!l.Nulo(coluna) && !porChave.contains(l.Inteiro(coluna)))
            porChave.insert(l.Inteiro(coluna), l);
    return porChave;
}
