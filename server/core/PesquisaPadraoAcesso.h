#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QString>

class Provider;

// The person search (dspPesquisaPadrao) answers only the rows the session's user may see, whatever
// SELECT the client sends: owners by the owner register's access (the non-confidential ones and
// his own for users, also for users without access to the register; those of the properties he
// brokers and his own for brokers), and no other broker's leads for users who are not
// administrators. The rows say their person table in "tipocadastro" and their key in "id" (the
// provider refuses a command text without its fields, these among them).
namespace PesquisaPadraoAcesso {

bool Regida(const QString &provider);
QByteArray Abrir(Provider &provider, const QCborMap &request);

} // namespace PesquisaPadraoAcesso
