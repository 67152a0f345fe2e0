#pragma once

#include <QStringList>
#include <QtGlobal>

class ClientDataSet;
class ModulosCliente;
class TSM;

// "Migrar dados para Inquilino & Comprador": the lead becomes a tenant/buyer. In one server
// transaction a new tenant/buyer row takes the lead's person data, the lead's notes, reservations,
// receivables and payables move to it, and the lead is deleted; any failure leaves everything as it
// was (the lead, its rows and the screen) and the failure reaches the caller with its message. Works whether the tenant form is open or not: the rows go
// through the providers, not through that form.
namespace PreCadastroMigracao {

// The lead's columns the tenant/buyer takes, in the order they are copied.
const QStringList &Campos();

// The new tenant/buyer's id. lead: the lead's row as the lead form shows it (not changed here).
qint32 Migrar(TSM &sm, ModulosCliente &modulos, const ClientDataSet &lead);

} // namespace PreCadastroMigracao
