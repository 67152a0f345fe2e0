#pragma once

#include <QString>

struct Delta;
struct DireitosUsuario;

// What the server asks of the notes (the provider writing anotacaos with their addressees):
// - the author is the session's user unless an administrator authorised the change ("Anotacao");
// - LIDO is the server's: a new note to another user is unread, one to oneself (or to nobody) is
//   read; an edited note addressed to another user is unread for him again;
// - other users' private notes are left out of what a reader gets, unless he is an administrator
//   (the author and the addressee see them): DireitosLeitura reads anotacaos through CondicaoVisiveis.
namespace AnotacoesRegras {

bool Regida(const QString &tabela);
// The notes the user may read, as a condition on anotacaos' own columns; empty for an administrator.
QString CondicaoVisiveis(const DireitosUsuario &direitos);
void AntesGravar(Delta &delta);

} // namespace AnotacoesRegras
