#pragma once

#include "server/services/documents/LinhasConsulta.h"

#include <QHash>

class Connection;

// The payer of each receivable for the document jobs: the first row of the statement of every
// receivable's persons (`pessoasSql`, a UNION of the kinds of person a receivable may name, which
// drops repeated rows and orders the rest its own way). Its duplicate-removing sort costs most of
// its time and matters only where a receivable has rows that differ: every row is read without it,
// and the statement itself runs again for just those receivables, so the same payer comes first.
class PagadoresUniao {
public:
    PagadoresUniao() = default;
    PagadoresUniao(Connection &conexao, const QString &pessoasSql);

    // The payer of the receivable, no row when it names no person.
    const LinhaConsulta &Pagador(qint64 contaReceberId) const;

private:
    QHash<qint64, LinhaConsulta> m_pagadores;
};
