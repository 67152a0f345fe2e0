#pragma once

// The register of instalment plans refuses to delete a plan a receivable or a payable still names:
// the tables carry no foreign key, and a document left pointing at a missing plan could no longer
// be re-spread by its editor.
void ParcelamentoExclusaoRegistrar();
