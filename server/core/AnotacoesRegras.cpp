/*
 * Applies the rules for notes on both sides: AntesGravar checks and completes a delta's records in
 * place, and CondicaoVisiveis gives the SQL condition that limits reading.
 */
#include "server/core/AnotacoesRegras.h"

#include "platform/core/Errors.h"
#include "platform/packet/Delta.h"
#include "platform/rpc/server/CallContext.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"


namespace AnotacoesRegras {

namespace {

// Empty text counts as blank, but a zero does not.
bool vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// Clearing the unchanged mark goes with the new value; otherwise the field would still count as
// untouched.
void definir(DeltaRecord &registro, int campo, const QVariant &valor)
{
    registro.newValues[campo] = valor;
    registro.unchanged[campo] = false;
}

} // namespace

bool Regida(const QString &tabela)
{
    return tabela.trimmed().compare(QLatin1String("anotacaos"), Qt::CaseInsensitive) == 0;
}

QString CondicaoVisiveis(const DireitosUsuario &direitos)
{
    if (direitos.administrador)
        return {};
    // The single arg fills both %1 places. A NULL privado counts as public. The subquery names
    // anotacaos.id, so the outer query must not give that table an alias.
    return QStringLiteral("(privado IS NULL OR privado <> 'Sim' OR usuario_id = %1 OR EXISTS (SELECT 1 FROM anotacao_enviados"
                          " WHERE anotacao_enviados.anotacao_id = anotacaos.id AND anotacao_enviados.usuario_id = %1))")
        .arg(direitos.usuarioId);
}

void AntesGravar(Delta &delta)
{
    const int autor = delta.fieldIndex(QStringLiteral("usuariode_id"));
    const int destinatario = delta.fieldIndex(QStringLiteral("usuariopara_id"));
    const int lido = delta.fieldIndex(QStringLiteral("lido"));
    const qint64 usuario = SessaoServidor::UsuarioId();
    // Looked up once and used for the whole delta.
    const bool autorizado = AutorizacaoSessao::Concedida(CallContext::session(), QStringLiteral("Anotacao"));
    for (DeltaRecord &registro : delta.records) {
        if (registro.kind == DeltaKind::Delete)
            continue;
        if (autor >= 0) {
            const QVariant de = registro.currentValue(autor);
            // An insert may leave the author blank or name the session's user. On an update a real
            // change of author counts, whoever it names: user 7 changing author 9 to 7 needs the
            // authorisation too.
            const bool outroAutor = registro.kind == DeltaKind::Insert
                                        ? !vazio(de) && de.toLongLong() != usuario
                                        : !registro.isUnchanged(autor) && de != registro.oldValues.value(autor);
            if (outroAutor && !autorizado)
                throw AppError(QStringLiteral("O autor da anotação só pode ser alterado com a autorização de um administrador."));
            if (registro.kind == DeltaKind::Insert && vazio(de))
                definir(registro, autor, usuario);
        }
        if (lido < 0 || destinatario < 0)
            continue;
        const QVariant para = registro.currentValue(destinatario);
        // A note without an addressee is treated like one to oneself.
        const bool deOutro = !vazio(para) && para.toLongLong() != usuario;
        // Whatever the client sent in lido is replaced on an insert. On an edit it is replaced
        // only when the addressee is another user, whichever field was edited.
        if (registro.kind == DeltaKind::Insert)
            definir(registro, lido, deOutro ? QStringLiteral("Não") : QStringLiteral("Sim"));
        else if (deOutro)
            definir(registro, lido, QStringLiteral("Não"));
    }
}

} // namespace AnotacoesRegras
