/*
 * Issues and redeems a single-use login token kept as a digest in the user's settings JSON. Emitir
 * writes the digest and the computer number; Consumir checks both and erases the digest. Both
 * reach the entry through loginAutomatico.
 */
#include "server/core/TokenReconexao.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "server/core/ConfiguracoesUsuario.h"
#include "server/core/TokenAleatorio.h"

namespace {

const char *const Caminho[] = {"Aplicacao", "Windows", "LoginAutomatico"};

// The LoginAutomatico object, created along the path when missing.
Json::Value &loginAutomatico(Json::Value &raiz)
{
    Json::Value *objeto = &raiz;
    for (const char *nome : Caminho) {
        // Anything at this name that is not an object is replaced by an empty one, losing its old
        // value.
        if (!objeto->contains(nome) || !(*objeto)[nome].is_object())
            (*objeto)[nome] = Json::Value::object();
        objeto = &(*objeto)[nome];
    }
    return *objeto;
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
    ConfiguracoesUsuario::Alterar(conexao, usuarioId, [&](Json::Value &raiz) {
        // There is one entry per user, not per computer: a token issued for computer 7 ends the
        // one issued for computer 5.
        Json::Value &login = loginAutomatico(raiz);
        login["NumeroIdentificacao"] = QString::number(computadorId).toStdString();
        login["Token"] = resumo(token);
    });
    return token;
}

bool Consumir(Connection &conexao, qint32 usuarioId, qint32 computadorId, const QString &token)
{
    if (token.isEmpty())
        return false;
    const ConfiguracoesUsuario::Lidas lidas = ConfiguracoesUsuario::Ler(conexao, usuarioId);
    // Changes go to a copy, because GravarSobre also needs the settings exactly as they were read.
    Json::Value raiz = lidas.raiz;
    Json::Value &login = loginAutomatico(raiz);
    // A missing token reads as empty text, which never equals a 64-digit digest, so a used token
    // cannot match again.
    const std::string guardado = login.value("Token", std::string());
    const std::string esperado = resumo(token);
    const bool confere = TokenAleatorio::Iguais(QByteArray::fromStdString(guardado), QByteArray::fromStdString(esperado))
                         && login.value("NumeroIdentificacao", std::string()) == QString::number(computadorId).toStdString();
    if (!confere)
        return false;
    login.erase("Token");
    // Used up only by the one login whose write lands over the settings it read.
    return ConfiguracoesUsuario::GravarSobre(conexao, usuarioId, lidas, raiz);
}

} // namespace TokenReconexao
