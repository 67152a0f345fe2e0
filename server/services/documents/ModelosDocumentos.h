#pragma once

// The standard templates of the document screens: receipts, bank slips, owner payout statements, cheques and
// the contract layout, registered for the databases that lack them.
void ModelosDocumentosRegistrar();
