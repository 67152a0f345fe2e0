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

// The gate's message for a screen the user may not consult.
QString ConsultaRecusada(const QString &tela);

// Reading a screen's records needs its CONSULTA (or an alternative screen's); the owners' need some
// owner access (which rows the user sees is DireitosLeitura's). AppError with the gate's message
// when refused.
bool ConsultaPermitida(const TelaProvider &tela, const DireitosUsuario &direitos);
void ConsultaExigir(const TelaProvider &tela);
void ConsultaExigir(const TelaProvider &tela, const DireitosUsuario &direitos);
// A property's owners' shares read with the provider's own statement: for a user who is not the
// owners' administrator, a confidential owner's row travels with only the share and his code (the
// property's screen needs every share); so do the owners of a property a freelance broker may not
// see (ImovelCorretorAcesso). True when the mask is set; the caller then reads the owners whole
// (DireitosLeitura::Estreitamento::proprietariosMascarados).
bool MascaraAplicar(Provider &provider, const TelaProvider &tela);
// Every record kind of the changes needs its right (INCLUSAO, ALTERACAO, EXCLUSAO); AppError with
// the gate's message for the first one missing, before anything is written. An administrative
// screen's changes need an administrator or a session one authorised instead.
void AntesGravar(const TelaProvider &tela, const Delta &delta);

} // namespace DireitosProvider
