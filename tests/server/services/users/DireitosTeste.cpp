/*
 * Prepares users, groups and rights rows straight in the test database, then acts as a client of
 * the running server, so tests can compare what differently entitled sessions get. The working
 * order is users, then their rights rows, then single rights, then logins. Provider requests
 * travel as CBOR over an open connection and their answers come back decoded. The only state of
 * its own is the list of desktop connections that back the REST clients.
 */
#include "tests/server/services/users/DireitosTeste.h"

#include "platform/rpc/client/TransportPassword.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TelasBanco.h"
#include "server/shared/TLogin.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/DeltaRegistros.h"
#include "tests/support/TestServer.h"

void DireitosTeste::usuarioCriar(qint32 id, const QString &login, bool administrador, qint32 grupo, qint32 corretor)
{
    UsuarioTesteCriar(banco(), id, login, Senha);
    // Zero or a negative number becomes a null QVariant, so the column holds NULL and not an id 0:
    // usuarioCriar(2, "JOSE", false) stores "Não", NULL and NULL.
    banco().execute(QStringLiteral("UPDATE usuarios SET administrador = :a, usuario_grupo_id = :g, corretor_id = :c WHERE id = :id"),
                    {{QStringLiteral("a"), administrador ? QStringLiteral("Sim") : QStringLiteral("Não")},
                     {QStringLiteral("g"), grupo > 0 ? QVariant(grupo) : QVariant()},
                     {QStringLiteral("c"), corretor > 0 ? QVariant(corretor) : QVariant()},
                     {QStringLiteral("id"), id}});
}

void DireitosTeste::grupoCriar(qint32 id, const QString &nome)
{
    inserir(QStringLiteral("usuario_grupos"), {{QStringLiteral("id"), id}, {QStringLiteral("nome"), nome}});
}

void DireitosTeste::telasCompletar()
{
    TelasBanco::Completar(banco());
}

void DireitosTeste::direitoDefinir(const QString &dono, qint32 id, const QString &tela, const QString &coluna, const QString &valor)
{
    const QStringList colunas = coluna == QLatin1String("*")
                                    ? QStringList{"consulta", "inclusao", "alteracao", "exclusao", "relatorio"}
                                    : QStringList{coluna};
    // Column names cannot be bound as SQL values, so both are spliced into the text and must come
    // from the tests themselves. The update changes existing rows only: before telasCompletar(),
    // or with an unknown screen name, it matches nothing and raises no error.
    for (const QString &c : colunas)
        banco().execute(QStringLiteral("UPDATE usuario_permissaos SET %1 = :valor WHERE %2 = :id AND usuario_tela_id = "
                                       "(SELECT id FROM usuario_telas WHERE nome = :tela)")
                            .arg(c, dono),
                        {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), id}, {QStringLiteral("tela"), tela}});
}

std::unique_ptr<RemoteConnection> DireitosTeste::logar(const QString &login)
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(porta(), QStringLiteral("acme|%1|PRINCIPAL").arg(login.toLower()),
                          QString::fromLatin1(TransportPassword::Default)));
    TLogin::VerificarSenha(*c, login, Senha, 0);
    return c;
}

HttpTestClient DireitosTeste::restDe(const QString &login)
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(porta(), QStringLiteral("acme|%1|PRINCIPAL").arg(login.toLower()), QString::fromLatin1(TransportPassword::Default)));
    const TLogin::Acesso acesso = TLogin::VerificarSenha(*c, login, Senha, 0);
    // Moved into the fixture only after the login has given its token, since a local connection
    // would close on return while the REST client still uses that token.
    m_desktops.push_back(std::move(c));
    HttpTestClient h(QStringLiteral("127.0.0.1"), portaHttp());
    h.setBasicAuth(QStringLiteral("acme|%1|PRINCIPAL").arg(login.toLower()), acesso.TokenRest);
    const HttpTestClient::Reply sessao = h.get("/datasnap/rest/TServidorUtils/SessaoId/" + SessaoServidor::ContaDesktopLocal.toUtf8());
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
    // after a bad status the client is still returned.
    EXPECT_EQ(sessao.status, 200) << sessao.body.toStdString();
    // The session id is what follows the first ten characters of the header; a shorter or absent
    // header gives an empty one.
    h.setSession(sessao.header("Pragma").mid(10));
    return h;
}

OpenAnswer DireitosTeste::abrir(RemoteConnection &c, const QString &modulo, const QString &provider, const QVariantMap &parametros)
{
    OpenRequest pedido;
    pedido.params = parametros;
    return OpenAnswer::fromCbor(c.providerRequest(modulo, provider, ProviderOp::Open, pedido.toCbor()));
}

ApplyAnswer DireitosTeste::gravar(RemoteConnection &c, const QString &modulo, const QString &provider, const Delta &delta)
{
    return ApplyAnswer::fromCbor(c.providerRequest(modulo, provider, ProviderOp::Apply, ApplyRequest{delta, 0}.toCbor()));
}

DeltaRecord DireitosTeste::inclusao(const Delta &delta, const QVariantMap &valores)
{
    // Starts from one invalid QVariant per field, so delta.fields must be filled before the record
    // is built.
    return DeltaRegistro(DeltaKind::Insert, delta, QVariantList(delta.fields.size()), valores);
}

DeltaRecord DireitosTeste::alteracao(const Delta &delta, const QVariantList &linha, const QVariantMap &valores)
{
    return DeltaRegistro(DeltaKind::Modify, delta, linha, valores);
}

QVariantList DireitosTeste::linhaDe(const DataPacket &pacote, qint64 id)
{
    const int coluna = pacote.fieldIndex(QStringLiteral("id"));
    for (const QVariantList &linha : pacote.rows)
        if (linha.value(coluna).toLongLong() == id)
            return linha;
    return {};
}

QString DireitosTeste::recusa(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const RemoteError &e) {
        // Only a RemoteError counts as a refusal. Errors listed inside an ApplyAnswer do not
        // throw, so a caller of gravar() must look at them as well.
        return e.serverMessage();
    }
    return QStringLiteral("(aceita)");
}
