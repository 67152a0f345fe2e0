/*
 * Looks up a cloud account's database in the central directory. ContaPadraoLike narrows the
 * contracts to those whose definitions mention the account, and the JSON of the first one, by id,
 * is then walked down to that account's entry. Failures on the way are turned into a few messages
 * for the user, and the four members found become connection parameters.
 */
#include "server/core/ContaDiretorio.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "server/core/ConexaoCentral.h"

namespace {

const QString ErroConta = QStringLiteral("Ocorreu um erro ao obter os dados da sua conta.\rVerifique para continuar...");
const QString ServicoIndisponivel =
    QStringLiteral("O serviço está temporariamente indisponível. Tente novamente em alguns minutos.");

// A missing member gives an empty text instead of throwing, which leaves it to the check at the
// end of ConexaoMySqlObterDados to refuse the account.
QString membro(const Json::Value &conta, const char *nome)
{
    const auto it = conta.find(nome);
    return it == conta.end() ? QString() : Json::toQString(*it).remove(QLatin1Char('"'));
}

} // namespace

QString ContaPadraoLike(const QString &conta)
{
    // The account a_b gives %"conta":"a\_b"%. Unescaped, its underscore would match any character
    // and find axb too.
    QString escapada;
    for (const QChar c : conta) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escapada += QLatin1Char('\\');
        escapada += c;
    }
    return QStringLiteral("%\"conta\":\"") + escapada + QStringLiteral("\"%");
}

TConexaoParametros ConexaoMySqlObterDados(const QString &conta)
{
    QString nome, host, usuario, senha;
    try {
        const ConfiguracaoDiretorio configuracao = ConexaoCentralConfiguracao();
        auto diretorio = ConexaoCentralConfigurar();
        Reader linhas = diretorio->query(QStringLiteral("SELECT definicoes FROM venda_contratos WHERE definicoes LIKE :padrao "
                                                        "AND produto_id = :produto ORDER BY id"),
                                         {{QStringLiteral("padrao"), ContaPadraoLike(conta)},
                                          {QStringLiteral("produto"), configuracao.produto.toLongLong()}});
        if (!linhas.next())
            throw AppError(ErroConta);
        const Json::Value definicoes = Json::parseObject(linhas.value(QStringLiteral("definicoes")).toString());
        // at() throws when a key is absent, and the last catch turns that into the account error.
        // The account is looked up by its exact name here, whatever the LIKE let through.
        const Json::Value &dados = definicoes.at(configuracao.chaveRaiz.toStdString()).at("contas").at(conta.toStdString());
        if (!dados.is_object())
            throw AppError(ErroConta);
        nome = membro(dados, "database_nome");
        host = membro(dados, "database_host");
        usuario = membro(dados, "database_usuario");
        senha = membro(dados, "database_senha");
    } catch (const DatabaseError &e) {
        // The directory itself is down: say so rather than blame the account.
        throw AppError(e.isConnectionFailure() ? ServicoIndisponivel : ErroConta);
    } catch (...) {
        // The AppErrors thrown inside the block pass through here too, including the one for a
        // directory without a configured host, so the user sees the account message for them.
        throw AppError(ErroConta);
    }
    if (nome.isEmpty() || host.isEmpty() || usuario.isEmpty() || senha.isEmpty())
        throw AppError(QStringLiteral("Conta inválida! Verifique para continuar..."));
    return TConexaoParametros::MySql(nome, host, usuario, senha);
}
