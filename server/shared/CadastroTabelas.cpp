/*
 * Tells which register table a record belongs to by looking for a positive foreign key among its
 * fields.
 */
#include "server/shared/CadastroTabelas.h"

const QStringList &CadastroTabelas()
{
    static const QStringList tabelas = {
        QStringLiteral("CORRETORS"),    QStringLiteral("FIADORAVALISTAS"), QStringLiteral("INQUILINOCOMPRADORS"),
        QStringLiteral("OUTROS"),       QStringLiteral("PRECADASTROS"),    QStringLiteral("PROPRIETARIOS"),
    };
    return tabelas;
}

QString ChaveEstrangeiraNome(const QString &tabela)
{
    const QString nome = tabela.isEmpty() ? CadastroTabelas().first() : tabela.trimmed();
    // Drops the last letter: "CORRETORS" becomes "CORRETOR_ID". An empty table name gives that
    // same key.
    return nome.left(nome.size() - 1) + QStringLiteral("_ID");
}

QString CadastroTabelaObter(const QVariantMap &campos)
{
    QString resultado;
    for (const QString &tabela : CadastroTabelas()) {
        const QString campo = ChaveEstrangeiraNome(tabela);
        for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
            if (it.key().compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            bool numero = false;
            // The table order decides when several keys are positive.
            if (it.value().toLongLong(&numero) > 0 && numero)
                return tabela;
            // A key that is present but null, zero or not numeric yields "CORRETORS", unless a
            // positive one follows; with no known key the result stays empty.
            resultado = CadastroTabelas().first();
        }
    }
    return resultado;
}
