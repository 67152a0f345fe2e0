/*
 * Decides by the form of the stored text: a hash goes straight to SenhaHash, and only other text
 * is compared by enciphering the candidate, with a match replaced by a hash on the row.
 */
#include "server/core/SenhaArmazenada.h"

#include "common/TextoCriptografar.h"
#include "platform/data/Connection.h"
#include "server/core/SenhaHash.h"
#include "server/core/TokenAleatorio.h"

bool SenhaArmazenadaConfere(Connection &conexao, const QString &tabela, qint32 id, const QString &armazenada,
                            const QString &senha)
{
    if (SenhaHash::EhHash(armazenada))
        return SenhaHash::Confere(senha, armazenada);
    if (senha.isEmpty() || !TokenAleatorio::Iguais(TextoCriptografar(senha, true).toUtf8(), armazenada.toUtf8()))
        return SenhaNenhumaConfere(senha);
    // Only the table name goes into the text, since an identifier cannot be a bound parameter.
    conexao.execute(QStringLiteral("UPDATE %1 SET senha = :senha WHERE id = :id").arg(tabela),
                    {{QStringLiteral("senha"), SenhaHash::Gerar(senha)}, {QStringLiteral("id"), id}});
    return true;
}

bool SenhaNenhumaConfere(const QString &senha)
{
    // A hash of a random text no password matches.
    static const QString nenhuma = SenhaHash::Gerar(TokenAleatorio::Gerar());
    SenhaHash::Confere(senha, nenhuma);
    return false;
}
