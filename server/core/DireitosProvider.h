#pragma once

#include "server/core/TelasProviders.h"

#include <QSet>
#include <QVariantMap>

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
// The ids of the owners a user of that access (not an administrator) may see.
QSet<qint64> ProprietariosVisiveis(ProprietarioAcesso acesso, const DireitosUsuario &direitos);

// Opening needs CONSULTA; the owners apply the access levels instead (the rows the user may not
// see are left out of the answer), and an owner's sub-records answer only for an owner the user
// may see (the owner of each row, or the one the parameters name). AppError with the gate's message
// when refused.
void AntesAbrir(Provider &provider, const TelaProvider &tela, const QVariantMap &parametros = {});
// Every record kind of the changes needs its right (INCLUSAO, ALTERACAO, EXCLUSAO), and an owner's
// sub-records may be written only for an owner the user may see; AppError with the gate's message
// for the first one missing, before anything is written.
void AntesGravar(const TelaProvider &tela, const Delta &delta);

} // namespace DireitosProvider
