#pragma once

#include <QtGlobal>

class TSM;

// What renegotiating or rescinding a rental needs first: its rent receivable, with some rent paid.
namespace AluguelQuitado {

// The rental's rent receivable; 0 without one.
qint32 AluguelId(TSM &sm, qint32 locacao);
// Refuses (a message, SilentAbort) a rental without any rent paid; answers its rent receivable.
qint32 Verificar(TSM &sm, qint32 locacao);

} // namespace AluguelQuitado
