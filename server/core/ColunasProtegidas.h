#pragma once

#include "platform/data/ProviderSafeguards.h"

#include <memory>

// What the server keeps from its clients in every provider (one list, shared by the data modules):
//   usuarios.senha, contacorrentes.senha            never delivered; a new value is stored as the
//                                                   salted hash (SenhaHash)
//   parametrizacaos.emailservidorsenha, siteftpsenha,
//   siteemailsenha, empresaunidadesenha             "*****" when set; written only when a change
//                                                   brings another value
//   parametrizacaos.configuracoes                   the payment methods' credentials in it (MeiosPagamento::
//                                                   Segredos) "*****" when set; "*****" written back keeps them
//   cliente_area_acessos.sessao                     the customer-area token, masked to its last
//                                                   four characters, never written by a client
//   proprietarios.sitesenha, inquilinocompradors.sitesenha
//                                                   the enciphered customer-area password, as stored
//                                                   to users allowed to see it (ColunasProtegidas::
//                                                   ClienteAreaSenhaVisivel), "*****" to the others
// and the schema's routines that change it, which no client SELECT may call.
namespace ColunasProtegidas {

std::shared_ptr<const ProviderSafeguards> Salvaguardas();

// True for a column of that list (table and column in any letter case): what no generic read of a
// server method (DadoObter, the partner-network conditions) may name.
bool Protegida(const QString &tabela, const QString &coluna);

// True when the logged-in user may see the customer-area passwords of that table (proprietarios,
// inquilinocompradors): ADMINISTRADOR or ADMINISTRADORLIBERARFUNCAO "Sim", the user's setting
// Aplicacao/Windows/ClienteArea "Administrador" "Sim", or an administrator's authorisation given in
// this session for that register ("Proprietario", "InquilinoComprador"). False outside a logged-in
// session.
bool ClienteAreaSenhaVisivel(const QString &tabela);

} // namespace ColunasProtegidas
