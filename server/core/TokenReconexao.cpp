#include "server/core/TokenReconexao.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "server/core/TokenAleatorio.h"

namespace {

const char *const Caminho[] = {"Aplicacao", "Windows", "LoginAutomatico"};

Json::Value configuracoes(Connection &conexao, qint32 usuarioId)
{
    Reader linha = conexao.query(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = :id"), {{QStringLiteral("id"), usuarioId}});
    if (!linha.next())
        throw AppError(QStringLiteral("Usuário não encontrado."));
    const QString texto = linha.value(0).toString();
    return texto.trimmed().isEmpty() ? Json::Value::object() : Json::parseObject(texto);
}

// The LoginAutomatico object, created along the path when missing.
Json::Value &loginAutomatico(Json::Value &raiz)
{
    Json::Value *objeto = &raiz;
    for (const char *nome : Caminho) {
        if (!objeto->contains(nome) || !(*objeto)[nome].is_object())
            (*objeto)[nome] = Json::Value::object();
        objeto = &(*objeto)[nome];
    }
    return *objeto;
}

void gravar(Connection &conexao, qint32 usuarioId, const Json::Value &raiz)
{
    conexao.execute(QStringLiteral("UPDATE usuarios SET configuracoes = :c WHERE id = :id"),
                    {{QStringLiteral("c"), Json::dump(raiz)}, {QStringLiteral("id"), usuarioId}});
}

std::string resumo(const QString &token)
{
    return TokenAleatorio::Resumo(token).toStdString();
}

} // namespace

namespace TokenReconexao {

QString Emitir(Connection &conexao, qint32 usuarioId, qint32 computadorId)
{
    const QString token = TokenAleatorio::Gerar();
    Json::Value raiz = configuracoes(conexao, usuarioId);
    Json::Value &login = loginAutomatico(raiz);
    login["NumeroIdentificacao"] = QString::number(computadorId).toStdString();
    login["Token"] = resumo(token);
    gravar(conexao, usuarioId, raiz);
    return token;
}

bool Consumir(Connection &conexao, qint32 usuarioId, qint32 computadorId, const QString &token)
{
    if (token.isEmpty())
        return false;
    Json::Value raiz = configuracoes(conexao, usuarioId);
    Json::Value &login = loginAutomatico(raiz);
    const std::string guardado = login.value("Token", std::string());
    const std::string esperado = resumo(token);
    const bool confere = TokenAleatorio::Iguais(QByteArray::fromStdString(guardado), QByteArray::fromStdString(esperado))
                         && login.value("NumeroIdentificacao", std::string()) == QString::number(computadorId).toStdString();
    if (confere) {
        login.erase("Token");
        gravar(conexao, usuarioId, raiz);
    }
    return confere;
}

} // namespace TokenReconexao
