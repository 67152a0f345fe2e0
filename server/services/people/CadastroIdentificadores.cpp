/*
 * Turns table and column names received as text into names that may be written into SQL. Each
 * function returns a lower-case name or throws AppError, so callers build their statements from
 * the result and not from their own argument. The column check runs the table check first and then
 * asks the database which columns the table has.
 */
#include "server/services/people/CadastroIdentificadores.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ColunasProtegidas.h"
#include "server/shared/CadastroTabelas.h"

#include <QRegularExpression>
#include <QStringList>

QString CadastroTabelaExigir(const QString &tabela)
{
    // The value returned is the list's own entry, so none of the caller's text goes on; "
    // Proprietarios " comes back as "proprietarios".
    for (const QString &cadastro : CadastroTabelas())
        if (cadastro.compare(tabela.trimmed(), Qt::CaseInsensitive) == 0)
            return cadastro.toLower();
    throw AppError(QStringLiteral("Tabela de cadastro inválida: \"%1\".").arg(tabela));
}

QString CadastroColunaExigir(Connection &conexao, const QString &tabela, const QString &coluna)
{
    const QString nomeTabela = CadastroTabelaExigir(tabela);
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString nome = coluna.trimmed().toLower();
    // The pattern is tested first and && stops there on a mismatch, so a malformed name never
    // reaches the database. WHERE 1 = 0 brings no rows but still describes the columns.
    const bool existe = identificador.match(nome).hasMatch() &&
                        conexao.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(nomeTabela)).record().indexOf(nome) >= 0;
    // A protected column gets the same message as one that does not exist.
    if (!existe || ColunasProtegidas::Protegida(nomeTabela, nome))
        throw AppError(QStringLiteral("Campo inválido para a tabela %1: \"%2\".").arg(nomeTabela, coluna));
    return nome;
}

QString AnotacaoChaveExigir(const QString &tabela)
{
    static const QStringList chaves{
        QStringLiteral("corretor_id"),       QStringLiteral("fiadoravalista_id"), QStringLiteral("inquilinocomprador_id"),
        QStringLiteral("outro_id"),          QStringLiteral("precadastro_id"),    QStringLiteral("proprietario_id"),
        QStringLiteral("imovel_id"),         QStringLiteral("contapagar_id"),     QStringLiteral("contareceber_id"),
        QStringLiteral("locacao_id"),        QStringLiteral("venda_id"),          QStringLiteral("contacorrente_lancamento_id"),
        QStringLiteral("contacorrente_id"),  QStringLiteral("empreendimento_id"),
    };
    // A blank table leaves the key empty, which is not in the list, so it is refused below like an
    // unknown one.
    const QString chave = tabela.trimmed().isEmpty() ? QString() : ChaveEstrangeiraNome(tabela).toLower();
    if (!chaves.contains(chave))
        throw AppError(QStringLiteral("Os registros da tabela \"%1\" não têm anotações.").arg(tabela));
    return chave;
}
