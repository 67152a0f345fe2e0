#pragma once

#include "server/shared/TLogin.h"

#include <QString>
#include <QVariant>

class ModulosCliente;
class TSM;

// The login's work with the server, without its controls (the login form calls these in order).
namespace LoginPassos {

// Points the session at its database: the profile's number in local mode, the account in cloud
// mode (the account typed in the form, saved as [Banco de Dados] Conta, when the form shows the
// field; else the profile's). Sets the database kind and the cloud account of the client.
void BancoDadosConectar(TSM &sm, TLogin &login, int perfil, bool contaDigitada, const QString &conta);

// The server's answer to a login; the refusal text (the server's own message) when it refused.
struct Verificacao {
    std::optional<TLogin::Acesso> acesso;
    QString recusa;
    bool excedido = false; // the third wrong password: the form ends
};
// TLogin::VerificarSenha; after a refusal the session's database connection is closed, as the next
// attempt connects again.
Verificacao SenhaVerificar(TSM &sm, const QString &login, const QString &senha, qint32 computadorId);

// After a right password: the logged-in user's row (current row of TDMO.cdsUsuario) and rights (of
// the user's group, else of the user), then the presence: in cloud mode the computer for a later
// automatic login and a new presence row after the others of the user went offline; in local mode a
// presence row unless the user is already online today (LoginDuplicado).
void Concluir(TSM &sm, ModulosCliente &modulos, const TLogin::Acesso &acesso, const QString &login, bool nuvem,
              qint32 computadorId);

// Opens the rights of the group when the user has one (grupoId not null), else the user's own.
void DireitosCarregar(ModulosCliente &modulos, const QVariant &usuarioId, const QVariant &grupoId);

// A field of the logged-in user's row; null when the row cannot be read.
QVariant UsuarioCampo(ModulosCliente &modulos, const QString &campo);

// The logged-in user's long texts (CONFIGURACOES, PAPELPAREDE), which the row brings only when asked:
// read into it unless it holds changes of its own (which hold them already). False when the row is
// not the user's.
bool UsuarioLongosLer(ModulosCliente &modulos);

// The logged-in user's row put in edit for a change of his own (false when the row is not his):
// its long texts read first, so what is posted holds them, and no password asked for (the server
// keeps the stored one).
bool UsuarioEditar(ModulosCliente &modulos);

// Whether a purpose of the authorisation prompt needs an administrator.
bool AutorizacaoExigeAdministrador(const QString &finalidade);

} // namespace LoginPassos
