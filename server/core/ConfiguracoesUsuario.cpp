/*
 * Reads and rewrites a user's settings JSON under optimistic locking. Ler returns the stored text
 * along with its parsed form, and GravarSobre makes that text a condition of the UPDATE, so a
 * change made in between leaves the row alone. Alterar joins the two in a retry loop.
 */
#include "server/core/ConfiguracoesUsuario.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"

namespace ConfiguracoesUsuario {

Lidas Ler(Connection &conexao, qint32 usuarioId)
{
    Reader linha = conexao.query(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = :id"), {{QStringLiteral("id"), usuarioId}});
    if (!linha.next())
        throw AppError(QStringLiteral("Usuário não encontrado."));
    const QString texto = linha.value(0).toString();
    return {texto, texto.trimmed().isEmpty() ? Json::Value::object() : Json::parseObject(texto)};
}

bool GravarSobre(Connection &conexao, qint32 usuarioId, const Lidas &lidas, const Json::Value &raiz)
{
    QVariantMap parametros{{QStringLiteral("c"), Json::dump(raiz)}, {QStringLiteral("id"), usuarioId}};
    QString sql = QStringLiteral("UPDATE usuarios SET configuracoes = :c WHERE id = :id AND ");
    // NULL and '' both read as an empty text, and an equality test would not match NULL, hence the
    // separate condition.
    if (lidas.texto.isEmpty()) {
        sql += QStringLiteral("(configuracoes IS NULL OR configuracoes = '')");
    } else {
        sql += QStringLiteral("configuracoes = :lido");
        parametros.insert(QStringLiteral("lido"), lidas.texto);
    }
    // Of two writers over the same text one matches no row (MySQL) or meets the other's change
    // (Firebird's update conflict).
    try {
        return conexao.execute(sql, parametros) == 1;
    } catch (const DatabaseError &) {
        // Outside a transaction the error counts as a lost race, and Alterar reads again.
        if (conexao.inTransaction())
            throw; // the transaction's owner decides
        return false;
    }
}

// The callback may run up to five times, each time on a freshly read copy, so it must not
// accumulate effects outside the JSON it receives.
void Alterar(Connection &conexao, qint32 usuarioId, const std::function<void(Json::Value &)> &alterar)
{
    constexpr int Tentativas = 5;
    for (int i = 1;; ++i) {
        const Lidas lidas = Ler(conexao, usuarioId);
        Json::Value raiz = lidas.raiz;
        alterar(raiz);
        if (GravarSobre(conexao, usuarioId, lidas, raiz))
            return;
        if (i == Tentativas)
            throw AppError(QStringLiteral("As configurações do usuário estão sendo alteradas por outra sessão. Tente novamente."));
    }
}

} // namespace ConfiguracoesUsuario
