/*
 * Backs up, restores and repairs a Firebird database by running gbak and gfix and renaming files.
 * Restaurar and Reparar both build a new file beside the database and validate it, then give it to
 * trocar, which needs the database already shut and puts the new file in its place. Restaurar
 * shuts it only after the new file has passed; Reparar shuts it first, since it works from a copy
 * of the file. Until the swap, a failure removes the new file and leaves the original where it
 * was.
 */
#include "server/core/FerramentasBanco.h"

#include "platform/core/Errors.h"
#include "platform/core/SystemInfo.h"
#include "platform/data/Connection.h"
#include "schema/AgencySchema.h"
#include "server/core/BackupFirebird.h"
#include "server/core/EstatisticasIndices.h"
#include "server/core/FerramentaFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <filesystem>

namespace {

// 14,400,000 milliseconds, for the steps that read or write a whole database; the shorter limit
// below, 600,000, is for shutting and bringing online.
constexpr int PrazoMs = 4 * 60 * 60 * 1000; // years of an agency's rows take minutes, not hours
constexpr int PrazoCurtoMs = 10 * 60 * 1000;

// The same database server, another file on it.
QString onde(const FirebirdLocation &local, const QString &caminho)
{
    // Host srv with port 3051 gives "srv/3051:/dados/a.fdb", without a port "srv:/dados/a.fdb"; an
    // embedded database is just its path.
    if (local.isEmbedded())
        return caminho;
    return local.port > 0 ? QStringLiteral("%1/%2:%3").arg(local.host).arg(local.port).arg(caminho) : local.host + u':' + caminho;
}

ConnectionSettings em(const ConnectionSettings &banco, const QString &database)
{
    ConnectionSettings outro = banco;
    outro.database = database;
    return outro;
}

// "<pasta>/<nome>-<sufixo>-<aaaammdd-hhmmss>.fdb" beside the database's file.
QString aoLado(const QString &original, const QString &sufixo, const QDateTime &momento)
{
    // The base name runs to the last dot: agencia.2024.fdb with "reparado" on 5 March 2024 at
    // 14:07:09 gives agencia.2024-reparado-20240305-140709.fdb. Staying in the same folder lets
    // the swap be a plain rename instead of a copy.
    const QFileInfo arquivo(original);
    return arquivo.dir().filePath(QStringLiteral("%1-%2-%3.fdb")
                                      .arg(arquivo.completeBaseName(), sufixo, momento.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

void renomear(const QString &de, const QString &para)
{
    // The error_code form keeps a filesystem_error from being raised: trocar catches AppError when
    // it undoes a rename.
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(de).toStdString(), QFile::encodeName(para).toStdString(), erro);
    if (erro)
        throw AppError(QStringLiteral("Não foi possível renomear %1 para %2: %3").arg(de, para, QString::fromLocal8Bit(erro.message().c_str())));
}

void restaurarEm(const ConnectionSettings &banco, const QString &copia, const QString &destino,
                 const FerramentasBanco::Registro &registro)
{
    // With -c gbak creates the database and refuses to write over an existing one. The verbose
    // lines are asked for only when somebody listens to them.
    QStringList argumentos{QStringLiteral("-c"), copia, destino};
    if (registro)
        argumentos.prepend(QStringLiteral("-v"));
    FerramentaFirebird::Executar(QStringLiteral("gbak"), argumentos, banco, PrazoMs, registro);
}

// A full validation; AppError with what it found.
void validar(const ConnectionSettings &banco, const QString &database)
{
    // Rodar and not Executar, so that the error speaks of the validation and names the database.
    const FerramentaFirebird::Resultado r =
        FerramentaFirebird::Rodar(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), database}, banco, PrazoMs);
    if (r.falhou())
        throw AppError(QStringLiteral("A validação do banco de dados %1 encontrou erros: %2").arg(database, r.saida));
}

void desligar(const ConnectionSettings &banco)
{
    // Full shutdown admits no attachment at all, and -force 0 drops the present ones without
    // waiting for them. The file can then be copied or renamed with nobody writing to it.
    FerramentaFirebird::Executar(QStringLiteral("gfix"), {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"),
                                                          QStringLiteral("0"), banco.database},
                                 banco, PrazoCurtoMs);
}

// The database is a separate argument because the file to bring online may be a copy or the kept
// original, not the one banco names.
void ligar(const ConnectionSettings &banco, const QString &database)
{
    FerramentaFirebird::Executar(QStringLiteral("gfix"), {QStringLiteral("-online"), database}, banco, PrazoCurtoMs);
}

// After a failure: the database back online; a failure to do so is told, and the first one raised.
void religar(const ConnectionSettings &banco, const FerramentasBanco::Registro &registro)
{
    try {
        ligar(banco, banco.database);
    } catch (const AppError &e) {
        registro(QStringLiteral("Não foi possível colocar o banco de dados em uso novamente: %1").arg(e.message()));
    }
}

// The database (shut for every attachment) kept under another name, and the new file in its place.
QString trocar(const ConnectionSettings &banco, const QString &novo, const QString &sufixo, const QDateTime &momento,
               const FerramentasBanco::Registro &registro)
{
    const FirebirdLocation local = FirebirdLocation::parse(banco.database);
    const QString mantido = aoLado(local.path, sufixo, momento);
    // If this first rename fails the database is still in its place and only has to come online
    // again.
    try {
        renomear(local.path, mantido);
    } catch (...) {
        religar(banco, registro);
        throw;
    }
    try {
        renomear(novo, local.path);
    } catch (...) {
        // The original goes back to its name before religar, which looks for it under
        // banco.database. If even that fails it is told, and the rename error that started it is
        // the one raised.
        try {
            renomear(mantido, local.path);
        } catch (const AppError &e) {
            registro(e.message());
        }
        religar(banco, registro);
        throw;
    }
    registro(QStringLiteral("O banco de dados anterior foi mantido em %1").arg(mantido));
    // The kept one stays usable: it was shut only to be swapped.
    try {
        ligar(banco, onde(local, mantido));
    } catch (const AppError &e) {
        registro(QStringLiteral("O banco de dados mantido continua desligado: %1").arg(e.message()));
    }
    return mantido;
}

void removerSeExiste(const QString &arquivo)
{
    if (QFileInfo::exists(arquivo))
        QFile::remove(arquivo);
}

void registrarLinhas(const FerramentasBanco::Registro &registro, const QString &texto)
{
    if (!registro)
        return;
    // Trimming also takes the carriage return that a Windows tool leaves before the line break.
    for (const QString &linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        registro(linha.trimmed());
}

} // namespace

namespace FerramentasBanco {

bool NesteComputador(const QString &host)
{
    const QString h = host.trimmed();
    if (h.isEmpty() || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || h.compare(SystemInfo::computerName(), Qt::CaseInsensitive) == 0)
        return true;
    // Compared as text with no name lookup: another alias of this computer answers false, and so
    // does an address written differently from how Qt writes it.
    for (const QHostAddress &endereco : QNetworkInterface::allAddresses())
        if (endereco.toString().compare(h, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Backup(const ConnectionSettings &banco, const QString &arquivo, const Registro &registro, const Registro &saida)
{
    registro(QStringLiteral("Fazendo a cópia de segurança de %1 em %2...").arg(banco.database, arquivo));
    // The function passed here is the proof of the copy: it raises AppError when the copy does not
    // restore or does not validate.
    BackupFirebird::Executar(
        banco, arquivo,
        [&](const QString &copia) {
            registro(QStringLiteral("Verificando a cópia: restaurando-a em um banco de dados de teste..."));
            // The folder and the test database in it are removed when rascunho goes out of scope,
            // also when a step below raises.
            QTemporaryDir rascunho(QDir(QDir::tempPath()).filePath(QStringLiteral("tavrel-prova-XXXXXX")));
            if (!rascunho.isValid())
                throw AppError(QStringLiteral("Não foi possível criar uma pasta temporária para verificar a cópia: %1")
                                   .arg(rascunho.errorString()));
            ConnectionSettings teste = em(banco, rascunho.filePath(QStringLiteral("prova.fdb")));
            teste.user.clear(); // a file of this computer, opened by the embedded engine
            teste.password.clear();
            // No listener is given, so gbak runs without its verbose lines; what it wrote still
            // comes in the error if it fails.
            restaurarEm(teste, copia, teste.database, {});
            validar(teste, teste.database);
            registro(QStringLiteral("Cópia verificada: ela restaura um banco de dados sem erros."));
        },
        saida);
}

Troca Restaurar(const ConnectionSettings &banco, const QString &copia, const QDateTime &momento, const Registro &registro,
                const Registro &saida)
{
    // The place and the backup file are checked before anything is created or shut.
    const FirebirdLocation local = FirebirdLocation::parse(banco.database);
    if (!NesteComputador(local.host))
        throw AppError(QStringLiteral("O backup somente poderá ser restaurado no servidor, ou seja, no computador onde o bancos de "
                                      "dados encontra-se. Restauração não efetuada."));
    if (!QFileInfo(copia).isFile())
        throw AppError(QStringLiteral("O backup %1 não foi encontrado.").arg(copia));
    // The same file in two forms: novo is the plain path, for file operations, and
    // restaurado.database carries the server's host and port, for gbak, gfix and the connection.
    const QString novo = aoLado(local.path, QStringLiteral("restaurado"), momento);
    const ConnectionSettings restaurado = em(banco, onde(local, novo));
    try {
        registro(QStringLiteral("Restaurando %1 em um banco de dados novo: %2").arg(copia, novo));
        restaurarEm(banco, copia, restaurado.database, saida);
        registro(QStringLiteral("Validando o banco de dados restaurado..."));
        validar(banco, restaurado.database);
        {
            Connection conexao(restaurado);
            conexao.open();
            const int versao = AgencySchema::storedVersion(conexao);
            registro(QStringLiteral("Versão do banco de dados restaurado: %1.").arg(versao));
            AgencySchema::checkUpgradable(versao);
        }
    } catch (...) {
        removerSeExiste(novo); // the new file only: the database was not touched
        throw;
    }
    registro(QStringLiteral("Desconectando todos os usuários do banco de dados..."));
    // Users are disconnected only now, once the new file has passed its checks, so they can work
    // during the long restore.
    try {
        desligar(banco);
    } catch (...) {
        removerSeExiste(novo);
        throw;
    }
    // The same moment goes into both names, and the suffix tells the new file from the kept one.
    return {trocar(banco, novo, QStringLiteral("antes-da-restauracao"), momento, registro)};
}

Reparo Reparar(const ConnectionSettings &banco, const QDateTime &momento, const Registro &registro, const Registro &saida)
{
    const FirebirdLocation local = FirebirdLocation::parse(banco.database);
    if (!NesteComputador(local.host))
        throw AppError(QStringLiteral("O banco de dados somente poderá ser reparado no servidor, ou seja, no computador onde ele "
                                      "se encontra."));
    // The folder sits beside the database, so that disk must have room for the copy, its backup
    // and the rebuilt file. It goes away with its contents on return or on an error.
    QTemporaryDir trabalho(QFileInfo(local.path).dir().filePath(QStringLiteral(".tavrel-reparo-XXXXXX")));
    if (!trabalho.isValid())
        throw AppError(QStringLiteral("Não foi possível criar uma pasta de trabalho ao lado do banco de dados: %1").arg(trabalho.errorString()));
    ConnectionSettings copia = em(banco, trabalho.filePath(QStringLiteral("copia.fdb")));
    // The copy is opened as a local file, without the server's credentials; Rodar then uses SYSDBA
    // and no password.
    copia.user.clear();
    copia.password.clear();
    const QString novo = aoLado(local.path, QStringLiteral("reparado"), momento);

    registro(QStringLiteral("Desconectando todos os usuários do banco de dados..."));
    // Shut before copying: a file copied while it is being written could mix old and new pages and
    // show errors the database does not have.
    desligar(banco);
    try {
        registro(QStringLiteral("Copiando o banco de dados para verificá-lo..."));
        if (!QFile::copy(local.path, copia.database))
            throw AppError(QStringLiteral("Não foi possível copiar %1 para %2.").arg(local.path, copia.database));
        ligar(copia, copia.database); // the copy carries the shutdown with it
        registro(QStringLiteral("Validando o banco de dados..."));
        // Rodar and not validar: errors here choose the repair path instead of ending the work.
        const FerramentaFirebird::Resultado validacao = FerramentaFirebird::Rodar(
            QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), copia.database}, copia, PrazoMs);
        if (!validacao.falhou()) {
            registro(QStringLiteral("Nenhum erro encontrado: o banco de dados não foi alterado."));
            // Online again before the connection below, which a shut database would refuse.
            ligar(banco, banco.database);
            // What the repair still does for a sound database: the planner's figures of its rows
            // taken again (a rebuilt one has them from its restore, which builds every index anew).
            Connection conexao(banco);
            conexao.open();
            EstatisticasIndices::Atualizar(conexao);
            return {};
        }
        registrarLinhas(saida, validacao.saida);
        registro(QStringLiteral("A validação encontrou erros. Corrigindo os erros encontrados..."));
        // The outcome of the mend is logged, not judged: the backup, the restore and the
        // validation that follow decide whether the repair worked.
        registrarLinhas(saida, FerramentaFirebird::Rodar(QStringLiteral("gfix"), {QStringLiteral("-mend"), QStringLiteral("-ig"), copia.database},
                                                            copia, PrazoMs)
                                      .saida);
        const QString fbk = trabalho.filePath(QStringLiteral("copia.fbk"));
        registro(QStringLiteral("Reconstruindo o banco de dados..."));
        // -ig reads on past bad checksums, and -g skips garbage collection, which would touch more
        // of a damaged file than a backup needs.
        FerramentaFirebird::Executar(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-ig"), QStringLiteral("-g"), copia.database, fbk},
                                     copia, PrazoMs);
        // Restored with the original's settings and not the copy's, so the new file is made
        // through the server that will serve it.
        restaurarEm(banco, fbk, onde(local, novo), {});
        validar(banco, onde(local, novo));
        registro(QStringLiteral("O banco de dados reconstruído não tem erros."));
    } catch (...) {
        // The failure may come before the new file exists. The original was only read, so bringing
        // it online is enough.
        removerSeExiste(novo);
        religar(banco, registro);
        throw;
    }
    // Swapped while it is still shut: nothing written since the copy is left behind.
    Reparo reparo;
    reparo.reparado = true;
    // Outside the try above, because trocar brings the database online itself when a rename fails.
    reparo.mantido = trocar(banco, novo, QStringLiteral("antes-do-reparo"), momento, registro);
    return reparo;
}

} // namespace FerramentasBanco
