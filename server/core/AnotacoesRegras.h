#pragma once

#include <QString>

class Connection;
class Provider;
struct Delta;

// What the server asks of the notes (the provider writing anotacaos with their addressees):
// - the author is the session's user unless an administrator authorised the change ("Anotacao");
// - LIDO is the server's: a new note to another user is unread, one to oneself (or to nobody) is
//   read; an edited note addressed to another user is unread for him again;
// - other users' private notes are left out of what a reader gets, unless he is an administrator
//   (the author and the addressee see them).
namespace AnotacoesRegras {

bool Regida(const QString &tabela);
void AntesAbrir(Connection &conexao, Provider &provider);
void AntesGravar(Delta &delta);

} // namespace AnotacoesRegras
