#pragma once

#include <QString>

class Provider;

// The person lookups every screen opens (dspLookupProprietario, dspLookupInquilinoComprador,
// dspLookupFiadorAvalista, dspLookupOutros): a person the user may not consult (an owner outside
// the user's owner access; another person without "Consulta" on its screen) travels with id, code
// and name only: documents as their last four characters, telephones, e-mails and address empty.
namespace LookupsPessoas {

bool Regido(const QString &provider);
// Sets the open's row rule for the session's user.
void AntesAbrir(Provider &provider);

} // namespace LookupsPessoas
