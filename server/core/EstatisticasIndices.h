#pragma once

class Connection;

// The planner's picture of the agency's data. Firebird keeps each index's selectivity from when it
// was built or last measured: indexes built on the empty tables of a new schema keep leading it to
// read whole tables once they hold a few years of rentals, until they are measured again (SET
// STATISTICS). MariaDB measures its tables again by itself as they change; ANALYZE TABLE does it at
// once.
namespace EstatisticasIndices {

// Measures every index of the connection's database again (Firebird), or analyses every table
// (MariaDB). Runs outside a transaction: after an upgrade that ran steps, and by the repair of a
// sound database. Not at creation: the tables are empty, the figures would describe nothing. A
// restore, and the repair of a damaged database, build every index anew, which measures it.
void Atualizar(Connection &conexao);

// Atualizar, when this process has not measured the connection's database in the last 24 hours
// (the document jobs call it before selecting: they read the largest tables of the month).
void AtualizarSeAntigas(Connection &conexao);

} // namespace EstatisticasIndices
