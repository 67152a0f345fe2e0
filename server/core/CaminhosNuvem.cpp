/*
 * Translates a cloud path into the class, method and arguments of a call, or answers nullopt when
 * the path is not one it knows. Traduzir strips the prefix, splits the rest at the slashes and
 * looks the first two parts up in the table from Grupos. Ending the session is handled apart,
 * since it names no class or method. A method missing from the table cannot be reached by these
 * paths.
 */
#include "server/core/CaminhosNuvem.h"

#include <QUrl>

namespace CaminhosNuvem {

namespace {

struct Grupo {
    const char *segmento; // "/tavrel/<segmento>/..."
    const char *classe;
    QStringList metodos;  // the path names them in lower case
};

const QList<Grupo> &Grupos()
{
    static const QList<Grupo> grupos{
        {"usuarios", "TServidorUsuario",
         {QStringLiteral("LoginDataHoraAtualizar"), QStringLiteral("Offline"), QStringLiteral("SemRepostaStatusAtualizar"),
          QStringLiteral("UsuarioLogados"), QStringLiteral("BatePapoNovoObter"), QStringLiteral("BatePapoSalaAtivar")}},
        {"notificacoes", "TServidorNotificacoes",
         {QStringLiteral("MensagensAgendadas"), QStringLiteral("MensagemAgendadaDescricao"), QStringLiteral("ImoveisPendenteQtd"),
          QStringLiteral("ImoveisPendenteUltimoId"), QStringLiteral("PreCadastroPendenteQtd"),
          QStringLiteral("PreCadastroPendenteUltimoId")}},
        {"utils", "TServidorUtils", {QStringLiteral("SessaoId")}},
    };
    return grupos;
}

} // namespace

std::optional<RestRequest::Target> Traduzir(const QByteArray &caminho)
{
    static const QByteArray Prefixo = "/tavrel/";
    if (!caminho.startsWith(Prefixo))
        return std::nullopt;
    // "/tavrel/utils/sessaoid/7/" becomes "utils", "sessaoid", "7" and an empty part, which the
    // next step drops.
    QList<QByteArray> partes = caminho.mid(Prefixo.size()).split('/');
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    if (partes.size() < 2)
        return std::nullopt;
    const QString grupo = QString::fromLatin1(partes[0]);
    const QString metodo = QUrl::fromPercentEncoding(partes[1]);
    RestRequest::Target alvo;
    // The size is part of the test: with a further segment the path goes on to the table, which
    // has no such method, and ends as nullopt.
    if (grupo == QLatin1String("utils") && metodo == QLatin1String("closesession") && partes.size() == 2) {
        alvo.endsSession = true;
        return alvo;
    }
    for (const Grupo &g : Grupos()) {
        if (grupo != QLatin1String(g.segmento))
            continue;
        for (const QString &nome : g.metodos) {
            // Only the table's name is lowered, so a path that says "Offline" with a capital does
            // not match.
            if (nome.toLower() != metodo)
                continue;
            alvo.className = QString::fromLatin1(g.classe);
            // The table's spelling goes into the call, not the path's lower case.
            alvo.methodName = nome;
            // Decoding comes after the split, so an encoded slash (%2F) stays inside its argument
            // instead of starting a new one.
            for (qsizetype i = 2; i < partes.size(); ++i)
                alvo.segments.append(QUrl::fromPercentEncoding(partes[i]));
            return alvo;
        }
    }
    return std::nullopt;
}

} // namespace CaminhosNuvem
