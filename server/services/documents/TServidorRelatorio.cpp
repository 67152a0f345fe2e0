/*
 * Gives the document jobs their common ground: a checked session name, connection settings, parsed
 * parameters, a log and the clean-up of result rows. A call first passes ConexaoContaParametros,
 * which checks the account and remembers the log folder; a worker, which has no session, can later
 * log through GravarLog. That folder is the only state shared between threads, and one mutex
 * guards both it and the writing of log lines. Bad input ends in an AppError, while a failed log
 * write is only reported by the return value.
 */
#include "server/services/documents/TServidorRelatorio.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/ClienteAreaSessao.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace {

// A static inside a function is built at its first use, so the lock exists even if another file's
// start-up code needs it.
QMutex &travaLogs()
{
    static QMutex trava;
    return trava;
}

// Returns a reference to the shared text: hold travaLogs while reading or changing it.
QString &pastaLogs()
{
    static QString pasta;
    return pasta;
}

} // namespace

QString TServidorRelatorio::PastaLogs()
{
    QMutexLocker trava(&travaLogs());
    return pastaLogs().isEmpty() ? QDir::currentPath() : pastaLogs();
}

bool TServidorRelatorio::GravarLog(const QString &NomeLog, const QString &LogConteudoLinha)
{
    // Null on a worker, which gives the id 0 in the line.
    const Session *sessao = CallContext::current();
    const QDateTime agora = Clock::now();
    const QString linha = QString::number(sessao ? sessao->identity() : 0) + QLatin1Char('[') + BrFormat::date(agora.date())
                          + QLatin1Char(' ') + BrFormat::time(agora.time()) + QStringLiteral("] - ") + LogConteudoLinha
                          + QStringLiteral("\r\n");
    // PastaLogs takes the same lock, and the mutex is not recursive, so the folder must be read
    // before the lock below. The other way round, the thread would wait for itself.
    const QString pasta = PastaLogs();
    QMutexLocker trava(&travaLogs());
    QFile arquivo(QDir(pasta).filePath(NomeLog + QStringLiteral(".TempLog")));
    if (!arquivo.open(QIODevice::Append))
        return false;
    const QByteArray bytes = linha.toUtf8();
    // The comparison is in bytes, not characters: "ã" counts as two in UTF-8. A partial write is a
    // failure too.
    return arquivo.write(bytes) == bytes.size();
}

QDate TServidorRelatorio::DataConverter(const QString &texto)
{
    const std::optional<QDate> data = BrFormat::parseDate(texto);
    if (!data)
        throw AppError(QStringLiteral("'%1' is not a valid date").arg(texto));
    return *data;
}

void TServidorRelatorio::DataValidar(const QString &DataInicial, const QString &DataFinal)
{
    DataConverter(DataInicial);
    DataConverter(DataFinal);
}

QString TServidorRelatorio::ParametroObterValor(Connection &ConexaoBD, const QString &ParametroNome)
{
    // A column name cannot be bound and goes into the text, so only letters, digits and
    // underscores pass, with no digit first.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(ParametroNome).hasMatch())
        throw AppError(QStringLiteral("Parâmetro inválido: %1").arg(ParametroNome));
    Reader r = ConexaoBD.query(QStringLiteral("SELECT %1 FROM parametrizacaos WHERE id = :id").arg(ParametroNome),
                               {{QStringLiteral("id"), 1}});
    // A missing row and a null value both give a null text.
    return r.next() ? r.value(0).toString() : QString();
}

void TServidorRelatorio::DeletarTodos(Connection &conexao, const QString &tabela, const QString &SessaoNome)
{
    // The age test is not tied to the session, so each clean-up also removes what other sessions
    // left behind. At 10:00 on the 3rd, rows stored before 10:00 on the 1st go. The table name is
    // written into the text and must come from the code.
    conexao.execute(QStringLiteral("DELETE FROM %1 WHERE sessao = :sessao OR datagravacao < :data48horasmenos").arg(tabela),
                    {{QStringLiteral("sessao"), SessaoNome}, {QStringLiteral("data48horasmenos"), Clock::now().addSecs(-48 * 3600)}});
}

void TServidorRelatorio::DeletarDaSessao(const QString &tabela, const QString &SessaoNome)
{
    SessaoServidor::ExigirLogin();
    // The session's name is checked before the delete, so a foreign name raises and removes
    // nothing.
    DeletarTodos(SessaoServidor::ConexaoPrincipal(), tabela, SessaoExigir(SessaoNome));
}

ConnectionSettings TServidorRelatorio::ConexaoContaParametros(const QString &Conta)
{
    // A customer-area call works on the database of its user name's account, and on no other.
    const ClienteAreaVinculo *clienteArea = ClienteAreaSessao::Atual();
    if (!clienteArea)
        SessaoServidor::ExigirLogin();
    {
        // Inside a call the container is there: its log folder is the jobs' too.
        const QString pasta = TscServerContainer::instancia().logs().pasta();
        // The block releases the lock before the account check, and the folder is fetched before
        // it is taken. The path is copied, so a worker needs no container to read it.
        QMutexLocker trava(&travaLogs());
        pastaLogs() = pasta;
    }
    // An empty account means the session's own. A customer-area call is compared with its linked
    // account instead of the session's.
    if (!Conta.isEmpty() && Conta != (clienteArea ? clienteArea->Conta : TscServerContainer::GetSessaoConta()))
        throw AppError(QStringLiteral("A conta informada não é a desta sessão."));
    // Returned by value: the job opens its own connection from these settings instead of sharing
    // the session's.
    return clienteArea ? clienteArea->Acesso.Banco : SessaoServidor::ConexaoPrincipal().settings();
}

QString TServidorRelatorio::SessaoExigir(const QString &SessaoNome)
{
    const QString propria = TscServerContainer::SessaoNome();
    if (SessaoNome != propria)
        throw AppError(QStringLiteral("A sessão informada não é a sua."));
    return propria;
}

ParametrosJob::ParametrosJob(const QString &json)
{
    try {
        // As deep as the REST bridge reads: a deeper text could exhaust the stack when freed.
        const Json::Value objeto = Json::parse(json, TscServerContainer::JsonProfundidadeMaxima());
        // Valid JSON that is no object, such as "[1]", leaves through the catch below and gets the
        // same message as a syntax error.
        if (!objeto.is_object())
            throw AppError(QString());
        // Text is stored without quotes, the rest in its JSON form: 12 becomes "12", true becomes
        // "true". Null is stored as an empty text, so its key counts as present.
        for (auto it = objeto.begin(); it != objeto.end(); ++it) {
            const QString chave = QString::fromStdString(it.key());
            if (it->is_string())
                m_valores.insert(chave, QString::fromStdString(it->get<std::string>()));
            else if (it->is_null())
                m_valores.insert(chave, QString());
            else
                m_valores.insert(chave, QString::fromStdString(it->dump()));
        }
    } catch (const std::exception &) {
        throw AppError(QStringLiteral("Erro ao ler os parâmetros"));
    }
}

qint64 ParametrosJob::Inteiro(const QString &chave, qint64 padrao) const
{
    // The default is for an absent key only. A null or empty value is present, fails the
    // conversion and raises; " 12 " gives 12 and "12.0" raises.
    if (!m_valores.contains(chave))
        return padrao;
    bool ok = false;
    const qint64 valor = m_valores.value(chave).trimmed().toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("Erro ao ler os parâmetros"));
    return valor;
}
