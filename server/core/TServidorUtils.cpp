#include "server/core/TServidorUtils.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlLexer.h"
#include "server/core/AtualizacaoBanco.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/DestinoBanco.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"
#include "platform/rpc/server/ServerClassRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {

QString formatoHora(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The statement the desktop's keep-alive runs, in either dialect: any logged-in session's.
bool ehConsultaManutencao(const QString &sql)
{
    return sql == QLatin1String("SELECT current_date FROM rdb$database") || sql == QLatin1String("SELECT NOW()");
}

bool usuarioAdministrador()
{
    Reader linha = SessaoServidor::ConexaoPrincipal().query(QStringLiteral("SELECT administrador FROM usuarios WHERE id = :id"),
                                                             {{QStringLiteral("id"), SessaoServidor::UsuarioId()}});
    return linha.next() && linha.value(0).toString() == QLatin1String("Sim");
}

// Raw SQL runs for administrators only; every use but the keep-alive's is logged with its user,
// a refused one too, its quoted values left out (a user's password hash, for one).
void sqlLivreExigir(const QString &metodo, const QString &sql)
{
    SessaoServidor::ExigirLogin();
    if (ehConsultaManutencao(sql))
        return;
    const bool administrador = usuarioAdministrador();
    TscServerContainer::instancia().logs().seguranca(QStringLiteral("%1 %2 por %3 (sessão %4): %5")
                                                         .arg(metodo, administrador ? QStringLiteral("executado")
                                                                                    : QStringLiteral("recusado"),
                                                              SessaoServidor::Login())
                                                         .arg(TscServerContainer::SessaoId())
                                                         .arg(SqlLexer::withoutQuotedValues(sql, SessaoServidor::ConexaoPrincipal().kind())));
    if (!administrador)
        throw AppError(QStringLiteral("Somente 'Usuários Administradores' podem executar comandos SQL diretamente."));
}

// The version reached so far while this server upgrades the session's database (see
// AtualizacaoBanco); nothing otherwise. Asked without opening the session's connection, which would
// wait for the upgrade.
std::optional<QString> atualizacaoEmAndamento()
{
    return AtualizacaoBanco::VersaoEmAndamento(DestinoBanco::Parametros(SessaoServidor::Destino()));
}

} // namespace

QString TServidorUtils::ServidorVersao()
{
    QStringList numeros = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (numeros.size() < 4)
        numeros.append(QStringLiteral("0"));
    return numeros.mid(0, 4).join(QLatin1Char('.'));
}

QString TServidorUtils::BancoDadosVersao()
{
    // While the server upgrades the database, what its client waits for: the version reached so far.
    if (const std::optional<QString> andamento = atualizacaoEmAndamento())
        return *andamento;
    Reader linha = SessaoServidor::ConexaoPrincipal().query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos"));
    return linha.next() ? linha.value(0).toString() : QString();
}

qint64 TServidorUtils::ObterId(QString TabelaNome)
{
    SessaoServidor::ExigirLogin();
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!identificador.match(TabelaNome).hasMatch())
        throw AppError(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(TabelaNome));
    return ProximoIdObter(SessaoServidor::ConexaoPrincipal(), TabelaNome);
}

void TServidorUtils::ExecutarQuery(QString Query)
{
    sqlLivreExigir(QStringLiteral("ExecutarQuery"), Query);
    SessaoServidor::ConexaoPrincipal().execute(Query);
    DireitosSessao::DireitosAlterados(); // raw SQL may have changed users or rights
}

void TServidorUtils::ScriptExecutar(QString SQL)
{
    sqlLivreExigir(QStringLiteral("ScriptExecutar"), SQL);
    SessaoServidor::ConexaoPrincipal().query(SQL);
    if (!ehConsultaManutencao(SQL))
        DireitosSessao::DireitosAlterados();
}

QString TServidorUtils::ServidorBancoDados()
{
    return databaseKindName(SessaoServidor::ConexaoPrincipal().kind());
}

bool TServidorUtils::ServidorConectado()
{
    // Pointed at a database being upgraded: connected, and the version check makes the client wait.
    if (atualizacaoEmAndamento())
        return true;
    const Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver();
    return conexao && conexao->isOpen();
}

void TServidorUtils::ServidorDesconectar()
{
    if (Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver())
        conexao->close();
}

QString TServidorUtils::ServidorHora()
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    if (conexao.kind() == DatabaseKind::MySQL)
        return formatoHora(QDateTime::currentDateTime());
    Reader linha = conexao.query(QStringLiteral("select CURRENT_TIMESTAMP as DATA from RDB$DATABASE"));
    linha.next();
    return formatoHora(linha.value(0).toDateTime());
}

QString TServidorUtils::ServidorParametros()
{
    SessaoServidor::ExigirLogin();
    const ConnectionSettings &c = SessaoServidor::ConexaoPrincipal().settings();
    QStringList linhas{QStringLiteral("DriverName=") + databaseKindName(c.kind), QStringLiteral("Database=") + c.database};
    if (c.kind == DatabaseKind::MySQL)
        linhas.append(QStringLiteral("HostName=") + c.host);
    return linhas.join(QStringLiteral("\r\n"));
}

QString TServidorUtils::SessaoNome()
{
    return TscServerContainer::SessaoNome();
}

QString TServidorUtils::SessaoId(QString Conta)
{
    if (SessaoServidor::Logado()) {
        // A local desktop's pollers name "TavrelDesktop"; a session logged in on a profile keeps it.
        const bool mesmaConta = DestinoBanco::EhPerfil(SessaoServidor::Destino()) ? Conta == SessaoServidor::ContaDesktopLocal
                                                                                   : Conta == TscServerContainer::GetSessaoConta();
        if (!mesmaConta)
            throw AppError(QStringLiteral("A conta desta sessão não pode ser trocada depois do login."));
    } else {
        TscServerContainer::SetSessaoConta(Conta);
    }
    return TscServerContainer::SessaoNome();
}

void TServidorUtils::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorUtils>(nome)
        .method(QStringLiteral("ServidorVersao"), &TServidorUtils::ServidorVersao)
        .method(QStringLiteral("BancoDadosVersao"), &TServidorUtils::BancoDadosVersao)
        .method(QStringLiteral("ObterId"), &TServidorUtils::ObterId)
        .method(QStringLiteral("ExecutarQuery"), &TServidorUtils::ExecutarQuery)
        .method(QStringLiteral("ScriptExecutar"), &TServidorUtils::ScriptExecutar)
        .method(QStringLiteral("ServidorBancoDados"), &TServidorUtils::ServidorBancoDados)
        .method(QStringLiteral("ServidorConectado"), &TServidorUtils::ServidorConectado)
        .method(QStringLiteral("ServidorDesconectar"), &TServidorUtils::ServidorDesconectar)
        .method(QStringLiteral("ServidorHora"), &TServidorUtils::ServidorHora)
        .method(QStringLiteral("ServidorParametros"), &TServidorUtils::ServidorParametros)
        .method(QStringLiteral("SessaoNome"), &TServidorUtils::SessaoNome)
        .method(QStringLiteral("SessaoId"), &TServidorUtils::SessaoId);
}
