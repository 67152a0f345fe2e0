#include "server/services/documents/PagadoresUniao.h"

#include <QRegularExpression>

PagadoresUniao::PagadoresUniao(Connection &c, const QString &pessoasSql)
{
    // The same parts kept whole (a text without UNION reads as it is: its receivables with rows that
    // differ are still read again below).
    static const QRegularExpression uniao(QStringLiteral("\\bUNION\\b(?!\\s+ALL\\b)"), QRegularExpression::CaseInsensitiveOption);
    QString todas = pessoasSql;
    todas.replace(uniao, QStringLiteral("UNION ALL"));
    const QString chave = QStringLiteral("CONTARECEBER_ID");
    const LinhaConsulta::Coluna recebivel(chave);
    QList<qint64> varias;
    for (LinhaConsulta &linha : LinhasLer(c, todas)) {
        const qint64 id = linha.Inteiro(recebivel);
        const auto achada = m_pagadores.constFind(id);
        if (achada == m_pagadores.cend())
            m_pagadores.insert(id, std::move(linha));
        else if (!(*achada == linha)) // rows all alike give the same first row either way
            varias << id;
    }
    if (varias.isEmpty())
        return;
    const QString sql = QStringLiteral("SELECT * FROM (") + pessoasSql + QStringLiteral(") pessoas WHERE pessoas.contareceber_id IN (%1)");
    const QHash<qint64, LinhaConsulta> primeiras = LinhasPorChave(LinhasPorChaves(c, sql, varias), chave);
    for (auto it = primeiras.cbegin(); it != primeiras.cend(); ++it)
        m_pagadores.insert(it.key(), it.value());
}

const LinhaConsulta &PagadoresUniao::Pagador(qint64 contaReceberId) const
{
    static const LinhaConsulta nenhum;
    const auto achado = m_pagadores.constFind(contaReceberId);
    return achado == m_pagadores.cend() ? nenhum : *achado;
}
