#pragma once

// What the relationship centre's lists send, judged on the server for the session's user whatever
// statement the client sends:
// - a user with a broker does not get the notes addressed to another user that are attached to a
//   lead (the inbox), nor the text of such a note;
// - a broker's birthday list holds only the owners of the properties he has a commission on and
//   his own leads;
// - a user who is no administrator (nor holds released functions) gets only the accounts without
//   a password in the day's balances.
// Other users' private notes are left out everywhere by the notes' own rule (AnotacoesRegras).
namespace CentralAcesso {

void Registrar();

} // namespace CentralAcesso
