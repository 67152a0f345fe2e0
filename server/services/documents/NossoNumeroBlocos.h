#pragma once

#include <QHash>

class Connection;

// A slip job's our numbers, drawn per slip configuration in blocks: one short committed transaction
// moves the configuration's counter past every number the job expects to need there, and the job
// hands them out one by one. A number drawn is the job's alone, used or not: a job that fails, a
// slip withheld after all or an instalment another job numbered first leaves it unused, never
// given out again.
class NossoNumeroBlocos {
public:
    explicit NossoNumeroBlocos(Connection &conexao) : m_conexao(conexao) {}

    // One more number the job expects to draw from the configuration.
    void Prever(qint64 configuracaoId) { ++m_previstos[configuracaoId]; }
    // The next number of the configuration's block; a new block (of what is still expected, at least
    // one) when the last one is used up.
    qint64 Proximo(qint64 configuracaoId);

    // Moves the configuration's counter `quantidade` on in a transaction of its own and gives the
    // last number drawn; an update conflict with another job is tried again, at most five times.
    static qint64 BlocoTirar(Connection &conexao, qint64 configuracaoId, qint64 quantidade);

private:
    struct Bloco {
        qint64 proximo = 0;
        qint64 ultimo = -1;
    };
    Connection &m_conexao;
    QHash<qint64, qint64> m_previstos;
    QHash<qint64, Bloco> m_blocos;
};
