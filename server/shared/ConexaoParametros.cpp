/*
 * Builds, serialises and reads back a set of database connection parameters, and translates it
 * into the settings the connection layer takes. The two factories fill the struct by position, so
 * their value order must follow the declaration order of the fields. Writing and reading JSON both
 * walk one table of names and member pointers, which keeps the two directions in step. Every
 * refusal while reading goes through one function that raises AppError.
 */
#include "server/shared/ConexaoParametros.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <array>
#include <utility>

namespace {

const QString Tipo = QStringLiteral("ModuloConfiguracao.TConexaoParametros");
const QString ArquivoConexoes = QStringLiteral("dbxconnections.ini");

using Campo = std::pair<const char *, QString TConexaoParametros::*>;
// Pairs each JSON name with the member it fills. A new field needs a row here, or it is neither
// written nor read; the array size must grow with it.
const std::array<Campo, 8> Campos = {{
    {"BancoDados", &TConexaoParametros::BancoDados},
    {"DriverName", &TConexaoParametros::DriverName},
    {"ConnectionName", &TConexaoParametros::ConnectionName},
    {"LoadParamsFromIniFile", &TConexaoParametros::LoadParamsFromIniFile},
    {"DataBase", &TConexaoParametros::DataBase},
    {"User_Name", &TConexaoParametros::User_Name},
    {"HostName", &TConexaoParametros::HostName},
    {"Password", &TConexaoParametros::Password},
}};

[[noreturn]] void invalido(const QString &motivo)
{
    throw AppError(QStringLiteral("Parâmetros de conexão inválidos: %1").arg(motivo));
}

} // namespace

TConexaoParametros TConexaoParametros::MySql(const QString &dataBase, const QString &hostName, const QString &usuario,
                                             const QString &senha)
{
    return {QStringLiteral("MySQL"), QStringLiteral("MySQL"), QStringLiteral("MySQLConnection"), ArquivoConexoes,
            dataBase, usuario, hostName, senha};
}

TConexaoParametros TConexaoParametros::Firebird(const QString &localizacao, const QString &usuario, const QString &senha)
{
    const QString driver = QStringLiteral("InterXpress for Firebird");
    return {QStringLiteral("Firebird"), driver, driver, ArquivoConexoes, localizacao, usuario, QString(), senha};
}

QString TConexaoParametros::Json() const
{
    Json::Value campos = Json::Value::object();
    for (const auto &[nome, membro] : Campos)
        campos[nome] = (this->*membro).toStdString();
    Json::Value objeto = Json::Value::object();
    objeto["type"] = Tipo.toStdString();
    objeto["id"] = 1;
    objeto["fields"] = std::move(campos);
    return Json::dump(objeto);
}

// Only "fields" is looked at: "type" and "id" are not checked, and unknown names inside "fields"
// are ignored.
TConexaoParametros TConexaoParametros::LerJson(const QString &texto)
{
    Json::Value objeto;
    try {
        objeto = Json::parseObject(texto);
    } catch (const AppError &e) {
        // The parser's own message is kept as the reason, behind the common prefix.
        invalido(e.message());
    }
    const auto campos = objeto.find("fields");
    if (campos == objeto.end() || !campos->is_object())
        invalido(QStringLiteral("falta o objeto \"fields\"."));
    TConexaoParametros parametros;
    for (const auto &[nome, membro] : Campos) {
        const auto valor = campos->find(nome);
        if (valor == campos->end())
            continue; // a missing field reads empty, as the reader by name leaves it
        // A number, boolean or null is refused rather than converted, so a present field is either
        // a string or an error.
        if (!valor->is_string())
            invalido(QStringLiteral("o campo \"%1\" não é um texto.").arg(QString::fromLatin1(nome)));
        parametros.*membro = QString::fromStdString(valor->get<std::string>());
    }
    return parametros;
}

ConnectionSettings TConexaoParametros::Configuracao() const
{
    ConnectionSettings configuracao;
    configuracao.kind = databaseKindFromName(BancoDados);
    configuracao.database = DataBase;
    configuracao.user = User_Name;
    configuracao.password = Password;
    // For other kinds host and port keep the defaults of ConnectionSettings, and HostName is not
    // used.
    if (configuracao.kind == DatabaseKind::MySQL) {
        const qsizetype doisPontos = HostName.lastIndexOf(QLatin1Char(':'));
        bool numero = false;
        // The port is what follows the last colon, and only if it parses whole as a number:
        // "db:3307" gives host "db" and port 3307, while "db:abc" stays entire as the host with
        // port 0. A colon in first position is not taken as a separator.
        const int porta = doisPontos > 0 ? HostName.mid(doisPontos + 1).toInt(&numero) : 0;
        configuracao.host = numero ? HostName.left(doisPontos) : HostName;
        configuracao.port = numero ? porta : 0;
    }
    return configuracao;
}
