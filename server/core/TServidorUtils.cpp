/*
 * Answers a session's calls about the server and its database: versions, the clock, new ids, raw
 * SQL, and the Firebird backup, restore and repair. Work on data goes through the session's main
 * connection, held by SessaoServidor. Raw SQL passes sqlLivreExigir and the tools pass
 * ferramentaExigir, which check login and right, log the outcome and throw on refusal before
 * anything runs. A tool then becomes a job that ferramentaIniciar files under the session's name,
 * and the client follows it by calling FerramentaSituacao. Registrar ties each callable name to
 * its method and the right it asks for.
 */
#include "server/core/TServidorUtils.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlLexer.h"
#include "platform/core/Clock.h"
#include "platform/data/SqlScript.h"
#include "platform/rpc/server/CallContext.h"
#include "server/core/AtualizacaoBanco.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/BackupDestino.h"
#include "server/core/Direito.h"
#include "server/core/FerramentaTrabalho.h"
#include "server/core/FerramentasBanco.h"
#include "server/core/LogsServidor.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/DestinoBanco.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "schema/IdSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// Both refusal texts are used twice, by the checks in this namespace and by the rights given in
// Registrar, so a user reads the same words whichever of the two refuses.
const QString SqlLivreRecusa = QStringLiteral("Somente 'Usuários Administradores' podem executar comandos SQL diretamente.");
const QString FerramentasRecusa = QStringLiteral("Somente 'Usuários Administradores' podem usar as ferramentas do banco de dados.");

// Day first and a 24-hour clock, since hh without an AM/PM mark counts 0 to 23: seven minutes past
// two in the afternoon ends in "14:07:00". ServidorHora sends this text to the client, so a change
// of pattern changes what the client has to parse.
QString formatoHora(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The statement the desktop's keep-alive runs, in either dialect: any logged-in session's.
bool ehConsultaManutencao(const QString &sql)
{
    // The match is exact, in letter case and spacing too: "select now()" or a trailing semicolon
    // makes it ordinary raw SQL, which needs an administrator and is logged.
    return sql == QLatin1String("SELECT current_date FROM rdb$database") || sql == QLatin1String("SELECT NOW()");
}

// Reads the user's row at each call instead of remembering the answer, so a right given or taken
// away counts from the next check. A user whose row is gone is no administrator.
bool usuarioAdministrador()
{
    Reader linha = SessaoServidor::ConexaoPrincipal().query(QStringLiteral("SELECT administrador FROM usuarios WHERE id = :id"),
                                                             {{QStringLiteral("id"), SessaoServidor::UsuarioId()}});
    return linha.next() && linha.value(0).toString() == QLatin1String("Sim");
}

// An administrator, or a user an administrator authorised in this session for the administrator's work.
bool administradorOuAutorizado()
{
    // The session's authorisation is asked first, so the users table is read only when there is
    // none.
    return AutorizacaoSessao::Concedida(CallContext::session(), QStringLiteral("Administrador")) || usuarioAdministrador();
}

// "executado" means that the call was let through, not that it succeeded: the callers write this
// line before the work starts. How a tool's job ended is logged separately by ferramentaIniciar.
void segurancaRegistrar(const QString &metodo, bool executado, const QString &detalhe)
{
    // The detail is put in last, so a "%1" inside it stays as text and is not taken for a
    // placeholder.
    TscServerContainer::instancia().logs().seguranca(QStringLiteral("%1 %2 por %3 (sessão %4): %5")
                                                         .arg(metodo, executado ? QStringLiteral("executado") : QStringLiteral("recusado"),
                                                              SessaoServidor::Login())
                                                         .arg(TscServerContainer::SessaoId())
                                                         .arg(detalhe));
}

// Raw SQL runs for administrators only (ScriptExecutar also for an authorised session); every use but
// the keep-alive's is logged with its user, a refused one too, its quoted values left out (a user's
// password hash, for one).
void sqlLivreExigir(const QString &metodo, const QString &sql, bool autorizacaoAceita = false)
{
    // Login comes before the keep-alive exception: even that statement is refused to a session
    // that has not logged in.
    SessaoServidor::ExigirLogin();
    if (ehConsultaManutencao(sql))
        return;
    // autorizacaoAceita widens the check from the user's own row to an authorisation held by the
    // session. ExecutarQuery leaves it false, ScriptExecutar passes true.
    const bool administrador = autorizacaoAceita ? administradorOuAutorizado() : usuarioAdministrador();
    // Logged before the throw below, otherwise a refused statement would leave no trace.
    segurancaRegistrar(metodo, administrador, SqlLexer::withoutQuotedValues(sql, SessaoServidor::ConexaoPrincipal().kind()));
    if (!administrador)
        throw AppError(SqlLivreRecusa);
}

// The database tools: a local session of an administrator (or an authorised one); logged either way.
ConnectionSettings ferramentaExigir(const QString &metodo, const QString &detalhe)
{
    // Answers the settings of the database to work on, so a tool gets them only by passing these
    // checks. The destination is checked before the right: on a cloud account even an
    // administrator is refused, with the local mode message.
    SessaoServidor::ExigirLogin();
    if (!DestinoBanco::EhPerfil(SessaoServidor::Destino())) {
        segurancaRegistrar(metodo, false, detalhe);
        throw AppError(QStringLiteral("As ferramentas do banco de dados estão disponíveis somente no modo local."));
    }
    const bool permitido = administradorOuAutorizado();
    segurancaRegistrar(metodo, permitido, detalhe);
    if (!permitido)
        throw AppError(FerramentasRecusa);
    // A copy, not a reference: the job keeps it after the call has returned, and a restore or
    // repair goes on while the session's connection is gone.
    const ConnectionSettings banco = SessaoServidor::ConexaoPrincipal().settings();
    // Being a profile does not by itself say which kind of database is behind it, and the tools
    // parse the database text as a Firebird location.
    if (banco.kind != DatabaseKind::Firebird)
        throw AppError(QStringLiteral("As ferramentas do banco de dados estão disponíveis somente no modo local."));
    return banco;
}

// Whose job it is: the session's name, never reused, not its number, which the next session takes
// once this one ends (and with it this one's job and lines).
QString ferramentaDono()
{
    return TscServerContainer::SessaoNome();
}

// The job's steps go to the window and the tools' log; the tools' own lines to the log alone.
using FerramentaPassos = std::function<void(const FerramentaTrabalho::Registro &passo, const FerramentaTrabalho::Registro &saida)>;

// Wraps a tool's work with its logging and hands it to FerramentaTrabalho under this session's
// name. What the caller must refuse has to be refused before this point, so that it reaches the
// client as the call's own error instead of as a failed job.
void ferramentaIniciar(const QString &metodo, const QString &detalhe, FerramentaPassos trabalho)
{
    // Read here, while the call is running, because SessaoServidor's functions without a Session
    // work only inside one. The job carries the login by value.
    const QString login = SessaoServidor::Login();
    FerramentaTrabalho::Iniciar(ferramentaDono(), metodo,
                                [metodo, login, detalhe, trabalho = std::move(trabalho)](const FerramentaTrabalho::Registro &registro) {
                                    LogsServidor &logs = TscServerContainer::instancia().logs();
                                    const auto saida = [&logs](const QString &linha) { logs.ferramenta(linha); };
                                    // passo and saida refer to locals of this lambda, so the work
                                    // must be done with both by the time it returns and must not
                                    // store them for later.
                                    const auto passo = [&registro, &saida](const QString &linha) {
                                        registro(linha);
                                        saida(linha);
                                    };
                                    try {
                                        trabalho(passo, saida);
                                    } catch (const std::exception &e) {
                                        // The failure goes to the tools' log and to the security
                                        // log, then is thrown again so that FerramentaTrabalho
                                        // sees the job fail instead of ending normally.
                                        saida(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
                                        logs.seguranca(QStringLiteral("%1 de %2 (%3) falhou: %4").arg(metodo, login, detalhe, QString::fromUtf8(e.what())));
                                        throw;
                                    }
                                    // Reached only when the work returned without throwing.
                                    logs.seguranca(QStringLiteral("%1 de %2 (%3) concluído.").arg(metodo, login, detalhe));
                                });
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
    // Reached only with no upgrade running, so opening the connection here does not wait for one.
    // A table without rows answers an empty text.
    Reader linha = SessaoServidor::ConexaoPrincipal().query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos"));
    return linha.next() ? linha.value(0).toString() : QString();
}

namespace {

// Lets through a letter or underscore followed by up to 62 letters, digits or underscores:
// "pedido_itens" passes, while "pedido itens", "1pedido" and an empty name throw. ObterId and
// ObterIds both call it before the name reaches the code that hands out ids.
void ObterIdTabelaVerificar(const QString &TabelaNome)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!identificador.match(TabelaNome).hasMatch())
        throw AppError(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(TabelaNome));
}

} // namespace

qint64 TServidorUtils::ObterId(QString TabelaNome)
{
    SessaoServidor::ExigirLogin();
    ObterIdTabelaVerificar(TabelaNome);
    return ProximoIdObter(SessaoServidor::ConexaoPrincipal(), TabelaNome);
}

// Takes a JSON object of table names and counts and answers the same names with their ids:
// {"pedidos":3} may answer {"pedidos":[41,42,43]}. A text that is not a JSON object counts as an
// empty request and answers {}.
QString TServidorUtils::ObterIds(QString Quantidades)
{
    SessaoServidor::ExigirLogin();
    const QJsonObject pedido = QJsonDocument::fromJson(Quantidades.toUtf8()).object();
    QJsonObject resposta;
    for (auto p = pedido.begin(); p != pedido.end(); ++p) {
        // A value that is not a whole number, such as "3" in quotes or 2.5, becomes -1 and is
        // refused below with the negative ones. Zero is accepted, and 10000 is the most one table
        // may ask for in a call.
        const int quantidade = p.value().toInt(-1);
        if (quantidade < 0 || quantidade > 10000)
            throw AppError(QStringLiteral("Quantidade de ids inválida para a tabela \"%1\".").arg(p.key()));
        ObterIdTabelaVerificar(p.key());
        QJsonArray ids;
        for (qint64 id : IdSource::nextBlock(SessaoServidor::ConexaoPrincipal(), p.key(), quantidade))
            ids.append(id);
        resposta.insert(p.key(), ids);
    }
    return QString::fromUtf8(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
}

void TServidorUtils::ExecutarQuery(QString Query)
{
    sqlLivreExigir(QStringLiteral("ExecutarQuery"), Query);
    SessaoServidor::ConexaoPrincipal().execute(Query);
    DireitosSessao::DireitosAlterados(); // raw SQL may have changed users or rights
}

// Runs a script of several statements in one transaction and, on a database error, adds to the
// message what became of the statements before it.
void TServidorUtils::ScriptExecutar(QString SQL)
{
    sqlLivreExigir(QStringLiteral("ScriptExecutar"), SQL, true);
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    // The keep-alive leaves here, before a transaction is opened or the rights are marked as
    // changed. Its result is dropped, as the method answers nothing.
    if (ehConsultaManutencao(SQL)) {
        conexao.query(SQL);
        return;
    }
    // Split before the transaction begins, so an error while splitting leaves nothing to roll
    // back. The list serves only the error message below; run takes the whole text.
    const QList<SqlScript::Statement> instrucoes = SqlScript::split(SQL, conexao.kind());
    // The answer tells whether this call opened the transaction. If not, commit and rollback are
    // left to whoever did, as ending it here would also end the other's work.
    const bool minha = conexao.begin();
    try {
        SqlScript::run(conexao, SQL);
        if (minha)
            conexao.commit();
    } catch (const DatabaseError &e) {
        if (minha)
            conexao.rollback();
        // Needed after a failure too: a COMMIT inside the script, or a change of structure in
        // MySQL, may have kept statements that touched users or rights.
        DireitosSessao::DireitosAlterados();
        // MariaDB ends its transaction at every change of structure: those before stay.
        if (conexao.kind() == DatabaseKind::MySQL)
            throw DatabaseError(e.message() + QStringLiteral("\r\nNo MySQL, os comandos de estrutura (CREATE, ALTER, DROP...) "
                                                             "anteriores a este já foram gravados e não são desfeitos."),
                                e.nativeCode());
        const bool comCommit = std::any_of(instrucoes.cbegin(), instrucoes.cend(), [](const SqlScript::Statement &i) {
            return i.text.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
                   || i.text.compare(QLatin1String("COMMIT WORK"), Qt::CaseInsensitive) == 0;
        });
        // The native code goes along with the longer message, so a caller that tells errors apart
        // by code still can.
        throw DatabaseError(e.message() + (comCommit ? QStringLiteral("\r\nOs comandos anteriores ao último COMMIT do script já foram gravados.")
                                                      : QStringLiteral("\r\nNenhum comando do script foi gravado.")),
                            e.nativeCode());
    } catch (...) {
        // Errors other than the database's own are passed on unchanged once the transaction is
        // undone.
        if (minha)
            conexao.rollback();
        throw;
    }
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
    // ConexaoPrincipal would throw for a session without a connection; here that case is an
    // ordinary false.
    const Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver();
    return conexao && conexao->isOpen();
}

// Closes the connection but leaves it in the session, and does nothing when there is none.
void TServidorUtils::ServidorDesconectar()
{
    if (Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver())
        conexao->close();
}

// The connection is asked for although the time does not come from it: a session without one gets
// its AppError instead of a time.
QString TServidorUtils::ServidorHora()
{
    // The server's clock (the embedded database's too): a made-up calendar shared with the client
    // reaches the date the desktop takes as today.
    SessaoServidor::ConexaoPrincipal();
    return formatoHora(Clock::now());
}

// Answers Name=value lines parted by CR LF, without user name or password. HostName appears for
// MySQL only, as a Firebird host is part of the Database text itself.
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

// Before login this sets the session's account; afterwards it only confirms the one in use,
// compared letter by letter, and throws for another. The answer is the session's name, as
// SessaoNome gives it, and not the number that TscServerContainer::SessaoId holds.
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

void TServidorUtils::BackupIniciar(QString Arquivo)
{
    const ConnectionSettings banco = ferramentaExigir(QStringLiteral("BackupIniciar"), Arquivo);
    if (Arquivo.trimmed().isEmpty())
        throw AppError(QStringLiteral("Informe o arquivo do backup."));
    // The job and its log lines get the path resolved here against the configured backup folders
    // and the database's own path, not the text the client sent. That text appears only in the
    // line ferramentaExigir logs.
    const QString destino = BackupDestino::Resolver(Arquivo, TscServerContainer::instancia().configuracao().pastasBackup,
                                                    FirebirdLocation::parse(banco.database).path);
    ferramentaIniciar(QStringLiteral("BackupIniciar"), destino,
                      [banco, destino](const FerramentaTrabalho::Registro &passo, const FerramentaTrabalho::Registro &saida) {
                          FerramentasBanco::Backup(banco, destino, passo, saida);
                      });
}

void TServidorUtils::RestauracaoIniciar(QString Arquivo)
{
    const ConnectionSettings banco = ferramentaExigir(QStringLiteral("RestauracaoIniciar"), Arquivo);
    // Looks at the end of the name only, in either letter case: "loja.FBK" passes, "loja.zip" does
    // not. The content is not examined here.
    if (!Arquivo.endsWith(QLatin1String(".fbk"), Qt::CaseInsensitive))
        throw AppError(QStringLiteral("Este não é um tipo de backup válido! Restauração não efetuada."));
    // The database text may name another host, and the restore is refused unless that host is this
    // computer.
    if (!FerramentasBanco::NesteComputador(FirebirdLocation::parse(banco.database).host))
        throw AppError(QStringLiteral("O backup somente poderá ser restaurado no servidor, ou seja, no computador onde o bancos de "
                                      "dados encontra-se. Restauração não efetuada."));
    // Taken when the call arrives, so the job works with the time of the request even if it starts
    // later.
    const QDateTime momento = Clock::now();
    ferramentaIniciar(QStringLiteral("RestauracaoIniciar"), Arquivo,
                      [banco, Arquivo, momento](const FerramentaTrabalho::Registro &passo, const FerramentaTrabalho::Registro &saida) {
                          FerramentasBanco::Restaurar(banco, Arquivo, momento, passo, saida);
                      });
}

void TServidorUtils::ReparoIniciar()
{
    const ConnectionSettings banco = ferramentaExigir(QStringLiteral("ReparoIniciar"), QString());
    if (!FerramentasBanco::NesteComputador(FirebirdLocation::parse(banco.database).host))
        throw AppError(QStringLiteral("O banco de dados somente poderá ser reparado no servidor, ou seja, no computador onde ele "
                                      "se encontra."));
    const QDateTime momento = Clock::now();
    ferramentaIniciar(QStringLiteral("ReparoIniciar"), banco.database,
                      [banco, momento](const FerramentaTrabalho::Registro &passo, const FerramentaTrabalho::Registro &saida) {
                          // A run that ends without repairing is still a finished job: the log
                          // says "concluído", and only the missing "Banco de dados reparado." step
                          // tells the difference.
                          const FerramentasBanco::Reparo reparo = FerramentasBanco::Reparar(banco, momento, passo, saida);
                          if (reparo.reparado)
                              passo(QStringLiteral("Banco de dados reparado."));
                      });
}

QString TServidorUtils::FerramentaSituacao(QString &Log)
{
    // No database here: during a restore or a repair the session's connection is gone.
    SessaoServidor::ExigirLogin();
    // Looked up by the session's name, the key ferramentaIniciar used, so a session asks only
    // about its own job.
    const FerramentaTrabalho::Situacao situacao = FerramentaTrabalho::Consultar(ferramentaDono());
    Log = situacao.linhas.join(QLatin1Char('\n'));
    return situacao.estado;
}

// The text is the name a method is registered under, separate from the C++ name, so renaming one
// does not rename the other. Several methods marked Livre, such as ObterId and ServidorParametros,
// ask for the login themselves, and that check must stay in their bodies as long as they are
// registered this way.
void TServidorUtils::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorUtils>(nome)
        .method(QStringLiteral("ServidorVersao"), &TServidorUtils::ServidorVersao, Direito::Livre())
        .method(QStringLiteral("BancoDadosVersao"), &TServidorUtils::BancoDadosVersao, Direito::Livre())
        .method(QStringLiteral("ObterId"), &TServidorUtils::ObterId, Direito::Livre())
        .method(QStringLiteral("ObterIds"), &TServidorUtils::ObterIds, Direito::Livre())
        .method(QStringLiteral("ExecutarQuery"), &TServidorUtils::ExecutarQuery, Direito::Administrador(SqlLivreRecusa))
        // The desktop's keep-alive runs through it for every user; any other script is an
        // administrator's or an authorised session's, which the method asks (and logs).
        .method(QStringLiteral("ScriptExecutar"), &TServidorUtils::ScriptExecutar, Direito::Livre())
        .method(QStringLiteral("ServidorBancoDados"), &TServidorUtils::ServidorBancoDados, Direito::Livre())
        .method(QStringLiteral("ServidorConectado"), &TServidorUtils::ServidorConectado, Direito::Livre())
        .method(QStringLiteral("ServidorDesconectar"), &TServidorUtils::ServidorDesconectar, Direito::Livre())
        .method(QStringLiteral("ServidorHora"), &TServidorUtils::ServidorHora, Direito::Livre())
        .method(QStringLiteral("ServidorParametros"), &TServidorUtils::ServidorParametros, Direito::Livre())
        .method(QStringLiteral("SessaoNome"), &TServidorUtils::SessaoNome, Direito::Livre())
        .method(QStringLiteral("SessaoId"), &TServidorUtils::SessaoId, Direito::Livre())
        .method(QStringLiteral("BackupIniciar"), &TServidorUtils::BackupIniciar, Direito::Administrador(FerramentasRecusa))
        .method(QStringLiteral("RestauracaoIniciar"), &TServidorUtils::RestauracaoIniciar, Direito::Administrador(FerramentasRecusa))
        .method(QStringLiteral("ReparoIniciar"), &TServidorUtils::ReparoIniciar, Direito::Administrador(FerramentasRecusa))
        .method(QStringLiteral("FerramentaSituacao"), &TServidorUtils::FerramentaSituacao, Direito::ProprioUsuario());
}
