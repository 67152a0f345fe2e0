#pragma once

#include "client/rentals/LocacaoCronogramaEnvio.h"

class ModulosCliente;
class TSM;

// The schedule's event and withholding requests handed to the finance library's posting: the event
// adder (AdicionarEvento) on the event type located in its list, and the withholding tax (TIR).
// Both run inside the caller's server transaction.
namespace LocacaoEventos {
LocacaoCronogramaEnvio::EventoLancar Evento(TSM &sm, ModulosCliente &modulos);
LocacaoCronogramaEnvio::ImpostoLancar Imposto(TSM &sm, ModulosCliente &modulos);
} // namespace LocacaoEventos
