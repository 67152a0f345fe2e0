#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Session;

// What the authorisation prompts leave in the calling session: the run of wrong passwords typed in
// them (three in a row end them; a right one starts again) and the last authorisation an
// administrator gave, which admin-only work may ask for.
namespace AutorizacaoSessao {

int Falhas();
int RegistrarFalha(); // answers the new count
void FalhasZerar();

struct Autorizacao {
    QString finalidade;   // "Administrador", "AcessoExterno", ...
    qint32 usuarioId = 0; // the administrator who authorised
    QDateTime momento;
};
void Registrar(const Autorizacao &autorizacao);
std::optional<Autorizacao> Ultima(const Session &sessao);
// True when an administrator authorised that purpose in this session (each purpose is kept: the
// users screen's "Administrador" stays while a note's "Anotacao" is given).
bool Concedida(const Session &sessao, const QString &finalidade);

} // namespace AutorizacaoSessao
