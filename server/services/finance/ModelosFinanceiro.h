#pragma once

// The standard templates of the finance screens: the settled and refused titles of a bank return
// file, an account's statement and the cash-flow list.
void ModelosFinanceiroRegistrar();
