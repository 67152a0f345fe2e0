/*
 * Prepares the users, sequences and screens in the database, then logs in as MARIA and leaves the
 * session in sm and modulos for the derived tests. The rows come before the login because the
 * session reads them. Taking down goes the other way: windows, modules, connection, then the
 * base's server.
 */
#include "tests/client/users/ClienteUsuariosTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/users/ModuloUsuario.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/core/SenhaHash.h"
#include "server/shared/TLogin.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QWidget>

void ClienteUsuariosTeste::SetUp()
{
    ServicoTeste::SetUp();
    if (IsSkipped())
        return;
    // The globals belong to the process, so values from an earlier test would otherwise carry
    // over.
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', administradorliberarfuncao = 'Não', nome = 'Maria Souza',"
                                   " email = 'maria@imobiliaria.com.br', telefone = '(41) 3333-4444', inativo = 'Não',"
                                   " relatoriocriaralterar = 'Sim', configuracoes = :c WHERE id = 1"),
                    {{QStringLiteral("c"), TUsuario::ConfiguracoesPadrao}});
    // The password is stored hashed, as the server expects, so loginAceito succeeds for ANA with
    // the plain text given here.
    inserir(QStringLiteral("usuarios"), {{"id", 2}, {"login", "ANA"}, {"senha", SenhaHash::Gerar(QStringLiteral("colega2024"))},
                                         {"nome", "Ana Lima"}, {"inativo", "Não"}, {"administrador", "Não"},
                                         {"configuracoes", TUsuario::ConfiguracoesPadrao}});
    // The rows above were written with ids of their own: what the server hands out starts after them.
    for (const char *sequencia : {"usuario_id", "usuario_grupo_id", "anotacao_id"}) {
        const QString nome = QString::fromLatin1(sequencia);
        // Ids below 100 are left for rows that tests insert themselves in these tables, such as
        // notes 10 to 12.
        banco().execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(tipo() == DatabaseKind::Firebird ? nome.toUpper() : nome));
    }
    if (telas() == 0) {
        const QList<QPair<int, const char *>> padrao{
            {1, "Pré-Cadastro"}, {2, "Imóvel"}, {3, "Proprietário"}, {4, "Inquilino e Comprador"}, {5, "Outros"},
            {6, "Fiador e Avalista"}, {7, "Corretor"}, {8, "Cadastro de Contrato"}, {9, "Departamentos"},
            {21, "Central de Relacionamento"}, {22, "Administração de Locação"}, {23, "Administração de Venda"},
            {31, "Contas a Pagar"}, {32, "Contas a Receber"}, {37, "Relatórios"}, {38, "Usuários"}};
        for (const auto &[id, nome] : padrao)
            inserir(QStringLiteral("usuario_telas"), {{"id", id}, {"nome", QString::fromUtf8(nome)}});
    }
    conectar();
}

void ClienteUsuariosTeste::TearDown()
{
    // Open windows hold references to the modules and the connection. Closing them merely
    // schedules their deletion, so the deferred deletes are delivered before either is reset.
    QApplication::closeAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modulos.reset();
    sm.reset();
    ServicoTeste::TearDown();
}

void ClienteUsuariosTeste::conectar()
{
    // Also used in the middle of a test, so the old session is dropped first, modules before the
    // connection they use.
    modulos.reset();
    sm.reset();
    TSM::Parametros p;
    p.conexao = clientOptions(porta(), QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    const TLogin::Acesso acesso = TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senhaUsuario(), 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    LoginPassos::Concluir(*sm, *modulos, acesso, QStringLiteral("MARIA"), false, 0);
}

// Uses a connection of its own, so the session in sm is not disturbed. Any standard exception
// counts as a refusal, a failed connection included: false alone does not prove that the password
// was wrong.
bool ClienteUsuariosTeste::loginAceito(const QString &login, const QString &senha)
{
    RemoteConnection conexao;
    try {
        conexao.open(clientOptions(porta(), QStringLiteral("acme|") + login.toLower() + QStringLiteral("|PRINCIPAL"),
                                   QString::fromLatin1(TransportPassword::Default)));
        TLogin::VerificarSenha(conexao, login, senha, 0);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}


// A value that does not convert to a number gives 0.
int ClienteUsuariosTeste::contagem(const QString &sql, const QVariantMap &parametros)
{
    return valor(sql, parametros).toInt();
}

