#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TSM;

// The ids of a save's many records drawn in one server call: while an IdsReservados lives, Obter
// hands out its reserved ids of a table first and asks the server one at a time only when they run
// out (or for a table not reserved). Ids left over are simply never used: drawn ids are never given
// back, not even by a rollback.
class IdsReservados {
public:
    IdsReservados(TSM &sm, const QHash<QString, int> &quantidades);
    ~IdsReservados();
    IdsReservados(const IdsReservados &) = delete;
    IdsReservados &operator=(const IdsReservados &) = delete;

    static qint32 Obter(TSM &sm, const QString &tabela);

private:
    TSM &m_sm;
    QHash<QString, QList<qint64>> m_ids;
    IdsReservados *m_anterior;
};
