#pragma once

class TcbTitulo;

// Whether a return title reports a payment, by its own bank's rules: the liquidation kinds the
// bank's reader assigns, or, for readers that keep only the bank's code, that bank's own list of
// payment codes. The same code means different things at different banks ("21" pays at some and
// confirms a changed instruction at others), so no code is a payment for every bank.
bool OcorrenciaLiquidacao(const TcbTitulo &titulo);
