/*
 * Fills the receivables and their instalments with generated rows, choosing the SQL by the
 * connection's database kind. Ids start at 1 in both tables, so these must be free beforehand, and
 * porConta must be at least 1 because the row number is divided by it.
 */
#pragma once

#include "platform/data/Connection.h"

// An agency's rent receivables: `contas` receivables of `porConta` instalments each, written by the
// database itself in one statement per table, so what a benchmark measures is its own work.
inline void ParcelasAgenciaInserir(Connection &db, int contas, int porConta)
{
    // Firebird loops inside one block, counting from 0. With 12 instalments each, i = 12 gives
    // instalment id 13: receivable 12 / 12 + 1 = 2, number 1, due 2020-01-10.
    if (db.kind() == DatabaseKind::Firebird) {
        db.execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
            "WHILE (i < %1) DO BEGIN "
            "INSERT INTO contarecebers (id, documento, tiporeceita, status, valor) VALUES (:i + 1, 'LOC-' || :i, 'LOCACAO', 'Pendente', 150000); "
            "i = i + 1; END "
            "i = 0; WHILE (i < %2) DO BEGIN "
            "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) "
            "VALUES (:i + 1, :i / %3 + 1, MOD(:i, %3) + 1, 1500.00, DATEADD(MOD(:i, %3) MONTH TO DATE '2020-01-10'), 'Não'); "
            "i = i + 1; END END")
                       .arg(contas)
                       .arg(contas * porConta)
                       .arg(porConta));
        return;
    }
    db.execute(QStringLiteral("INSERT INTO contarecebers (id, documento, tiporeceita, status, valor) "
                              "SELECT seq, CONCAT('LOC-', seq), 'LOCACAO', 'Pendente', 150000 FROM seq_1_to_%1")
                   .arg(contas));
    // MariaDB's sequence table counts from 1, hence seq - 1 to reach the same receivable, number
    // and due date.
    db.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) "
                              "SELECT seq, (seq - 1) DIV %2 + 1, (seq - 1) MOD %2 + 1, 1500.00, "
                              "DATE_ADD('2020-01-10', INTERVAL (seq - 1) MOD %2 MONTH), 'Não' FROM seq_1_to_%1")
                   .arg(contas * porConta)
                   .arg(porConta));
}
