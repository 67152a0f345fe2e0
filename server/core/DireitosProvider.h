#pragma once

#include "server/core/TelasProviders.h"

class Provider;
struct Delta;
struct DireitosUsuario;

// The screen rights of the session's user on a provider that belongs to a screen, with the
// permission gate's rules and messages: a right is refused only by "Não".
namespace DireitosProvider {

// How far the user reaches the owners: all of them, the non-confidential ones and his own, those
// of the properties he brokers and his own, or none.
enum class ProprietarioAcesso { Administrador, Usuario, Corretor, SemAcesso };
ProprietarioAcesso AcessoProprietarios(const DireitosUsuario &direitos);

// Opening needs CONSULTA; the owners apply the access levels instead (the rows the user may not
// see are left out of the answer). AppError with the gate's message when refused.
void AntesAbrir(Provider &provider, const TelaProvider &tela);
// Every record kind of the changes needs its right (INCLUSAO, ALTERACAO, EXCLUSAO); AppError with
// the gate's message for the first one missing, before anything is written.
void AntesGravar(const TelaProvider &tela, const Delta &delta);

} // namespace DireitosProvider
