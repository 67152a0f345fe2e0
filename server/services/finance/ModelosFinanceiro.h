#pragma once

// The standard templates of the finance screens: the settled and refused titles of a bank return
// file, an account's statement, the cash-flow list and the promissory note.
void ModelosFinanceiroRegistrar();
