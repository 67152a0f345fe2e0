#pragma once

#include "client/people/PerfilCorrespondencia.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

// The lead's rules that are not about the screen: who may see and change a lead, the texts that tell
// a broker whose lead it is, and the checks of a profile before the save.
namespace PreCadastroRegras {

struct Usuario {
    QString administrador = QStringLiteral("Não");
    QString administradorliberarfuncao = QStringLiteral("Não");
    QVariant corretor_id; // null: no broker
};

// The user may see and change the lead: an administrator, released functions, the lead's own broker,
// or a lead without broker.
bool PreCadastroVisivel(const Usuario &usuario, const QVariant &leadCorretorId);
// A non-administrator deletes only a lead of his own broker (not one without broker).
bool ExclusaoPermitida(const Usuario &usuario, const QVariant &leadCorretorId);

// The warning shown in place of the contacts of a lead the user may not see. Empty e-mail or phone
// texts leave their line out.
QString AvisoTexto(const QString &corretorNome, const QString &emails, const QString &telefones, const QString &codigo);
// Why a lead of another broker is not deleted.
QString ExclusaoNegadaTexto(const QString &corretorNome, const QString &codigo);
// Why changes to a lead of another broker are discarded.
QString AlteracaoNegadaTexto(const QString &corretorNome);

// The partnership proposal about a lead: its subject and body (lines broken by "\r\n"), the lead's
// page on the web application linked (host: "https://..." without a trailing "/"), signed by the user.
struct Assinatura {
    QString nome, telefone, email;
};
QString PropostaAssunto(const QString &codigo);
QString PropostaCorpo(const QString &codigo, const QString &registroId, const QString &aplicacaoWeb, const Assinatura &usuario);
// The request to a network to inactivate a lead of no member the agency has closed a deal with.
QString InativacaoAssunto(const QString &codigo);
QString InativacaoCorpo(const QString &codigo, const Assinatura &usuario);

// The first failing check of a profile with its message; empty when it passes. The useful-area range
// is not checked, and a range with no end passes.
QString PerfilValidar(const PerfilInteresse &perfil);
// Before the save: each empty value, land and built range and the bedrooms and parking become 0
// (suites and the useful area are left as they are).
void GravacaoPreparar(PerfilInteresse &perfil);
// The lead's own row still carries one profile in required columns (from when a lead had a single
// profile): the values the save writes there, those of the profile (prepared), its neutral values
// where the profile has none. Column names in capitals.
QList<QPair<QString, QVariant>> PerfilNaFicha(const PerfilInteresse &perfil);
// The save opens the properties search for the profile when a matching column changed, or when the
// lead is active.
bool PerfilAlterado(const PerfilInteresse &atual, const PerfilInteresse &anterior, const QString &leadInativo);

} // namespace PreCadastroRegras
