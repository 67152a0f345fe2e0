/*
 * Answers three yes-or-which questions about a record with one SELECT each. The table name is
 * validated first, even when the value to look for is empty, and only the validated name goes into
 * the SQL, while values are bound.
 */
#include "server/services/people/CadastroVerificacoes.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/DireitosLeitura.h"
#include "server/services/people/CadastroIdentificadores.h"

qint32 ExisteContato(Connection &conexao, const QString &TabelaNome, qint32 CadastroId, const QString &Campo,
                     const QString &Dado)
{
    const QString tabela = CadastroTabelaExigir(TabelaNome);
    // This comes before the contact type is looked at, so an empty value gives 0 even with an
    // unknown Campo.
    if (Dado.isEmpty())
        return 0;
    const QString campo = Campo.toLower();
    QString condicao;
    // The outer parentheses matter: the id test is added with AND, which binds tighter than OR,
    // and without them it would apply to the last column only.
    if (campo == QLatin1String("telefone"))
        condicao = QStringLiteral("((telefone1 = :dado) OR (telefone2 = :dado) OR (telefone3 = :dado))");
    else if (campo == QLatin1String("email"))
        condicao = QStringLiteral("((email1 = :dado) OR (email2 = :dado))");
    else
        throw AppError(QStringLiteral("Tipo de contato inválido: \"%1\".").arg(Campo));
    // The id test leaves out the record being edited, which would otherwise be reported as its own
    // duplicate.
    const QString sql = QStringLiteral("SELECT id, nomerazao FROM %1 WHERE %2 AND (id <> :id)").arg(tabela, condicao);
    return qint32(ConsultaServidor::Inteiro(conexao, DireitosLeitura::Consulta(sql, conexao.kind()),
                                            {{QStringLiteral("dado"), Dado}, {QStringLiteral("id"), CadastroId}}));
}

qint32 ExisteCPFCNPJ(Connection &conexao, const QString &TabelaNome, const QString &CPFCNPJ)
{
    const QString tabela = CadastroTabelaExigir(TabelaNome);
    if (CPFCNPJ.isEmpty())
        return 0;
    // No record is left out here, so the document of a stored person can answer with that person's
    // own id.
    const QString sql = QStringLiteral("select id, cpfcnpj, nomerazao from %1 where cpfcnpj = :cpfcnpj").arg(tabela);
    return qint32(ConsultaServidor::Inteiro(conexao, DireitosLeitura::Consulta(sql, conexao.kind()),
                                            {{QStringLiteral("cpfcnpj"), CPFCNPJ}}));
}

bool VerificaAnotacao(Connection &conexao, const QString &NomeTabela, qint32 CadastroId)
{
    const QString chave = AnotacaoChaveExigir(NomeTabela);
    // The key serves as both column and parameter name, as in "proprietario_id =
    // :proprietario_id". COUNT of a constant counts every matching row.
    return ConsultaServidor::Inteiro(conexao, QStringLiteral("SELECT COUNT('id') AS registro FROM anotacaos WHERE %1 = :%1").arg(chave),
                                     {{chave, CadastroId}}) > 0;
}
