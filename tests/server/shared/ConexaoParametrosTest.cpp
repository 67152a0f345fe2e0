/*
 * Checks the record of connection parameters along its whole path: built for Firebird or MySQL,
 * written as JSON, read back, and turned into the settings for opening a database. The written
 * text is compared literally, while reading is expected to be more lenient about order and extra
 * members. Texts that cannot be parameters must end in an AppError with a fixed opening.
 */
#include "server/shared/ConexaoParametros.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(ConexaoParametrosTest, JsonHasTheObjectFormatWithTheEightFieldsInOrder)
{
    const QString texto = TConexaoParametros::Firebird(QStringLiteral("srv/3050:C:\\dados\\b.fdb"), QStringLiteral("SYSDBA"),
                                                       QStringLiteral("masterkey"))
                              .Json();
    // The whole text is compared, so field order, fixed driver texts and the empty HostName are
    // all part of the format. In this raw string the doubled backslashes are JSON escapes for the
    // single ones in the path.
    EXPECT_EQ(texto, QStringLiteral(R"({"type":"ModuloConfiguracao.TConexaoParametros","id":1,"fields":{)"
                                    R"("BancoDados":"Firebird","DriverName":"InterXpress for Firebird",)"
                                    R"("ConnectionName":"InterXpress for Firebird","LoadParamsFromIniFile":"dbxconnections.ini",)"
                                    R"("DataBase":"srv/3050:C:\\dados\\b.fdb","User_Name":"SYSDBA","HostName":"",)"
                                    R"("Password":"masterkey"}})"));
}

TEST(ConexaoParametrosTest, MySqlAccountFillsTheMySqlColumn)
{
    const auto p = TConexaoParametros::MySql(QStringLiteral("acme_db"), QStringLiteral("db.exemplo"),
                                             QStringLiteral("acme"), QStringLiteral("s3nh@"));
    EXPECT_EQ(p.BancoDados, QStringLiteral("MySQL"));
    EXPECT_EQ(p.DriverName, QStringLiteral("MySQL"));
    EXPECT_EQ(p.ConnectionName, QStringLiteral("MySQLConnection"));
    EXPECT_EQ(p.LoadParamsFromIniFile, QStringLiteral("dbxconnections.ini"));
    EXPECT_EQ(p.HostName, QStringLiteral("db.exemplo"));
}

TEST(ConexaoParametrosTest, EveryFieldRoundTripsWithBackslashesQuotesAndAccents)
{
    // The cases aim at escaping: a path that starts with two backslashes, a password holding a
    // quote, a backslash and non-ASCII letters, and a default record whose fields were never
    // filled.
    const TConexaoParametros casos[] = {
        TConexaoParametros::Firebird(QStringLiteral("C:\\dados\\banco.fdb"), QStringLiteral("SYSDBA"), QStringLiteral("x")),
        TConexaoParametros::Firebird(QStringLiteral("\\\\servidor\\compartilhado\\São Paulo.fdb"), QString(), QString()),
        TConexaoParametros::MySql(QStringLiteral("imobiliária"), QStringLiteral("h:3307"), QStringLiteral("joão"),
                                  QStringLiteral("a\"b\\c\u00e7€")),
        TConexaoParametros{},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TConexaoParametros::LerJson(caso.Json()), caso) << caso.Json().toStdString();
}

TEST(ConexaoParametrosTest, FieldsAreTakenByNameAndMissingOnesReadEmpty)
{
    // The fields come in another order, the type is absent and the id differs, yet the known names
    // are still found. Extra is skipped, and the absent User_Name reads as empty.
    const auto p = TConexaoParametros::LerJson(QStringLiteral(
        R"({"fields":{"Password":"p","DataBase":"C:\\x.fdb","BancoDados":"Firebird","Extra":"ignorado"},"id":9})"));
    EXPECT_EQ(p.Password, QStringLiteral("p"));
    EXPECT_EQ(p.DataBase, QStringLiteral("C:\\x.fdb"));
    EXPECT_TRUE(p.User_Name.isEmpty());
}

TEST(ConexaoParametrosTest, TextsThatAreNotParametersAreRefusedWithAMessage)
{
    // Each text fails at its own point: the first two are not JSON, the list is not an object,
    // then fields is absent, then it is a list, and last a field holds a number instead of text.
    for (const char *texto : {"", "nada", "[]", R"({"type":"x"})", R"({"fields":[]})", R"({"fields":{"DataBase":3}})"}) {
        try {
            TConexaoParametros::LerJson(QString::fromUtf8(texto));
            // Reached only when nothing was thrown; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << texto;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Parâmetros de conexão inválidos: "))) << texto;
        }
    }
}

TEST(ConexaoParametrosTest, SettingsTakeTheKindFromBancoDadosAndTheHostOnlyForMySql)
{
    // For Firebird the server stays inside the database text, "srv:" included, and host remains
    // empty.
    const auto fb = TConexaoParametros::Firebird(QStringLiteral("srv:/d/b.fdb"), QStringLiteral("SYSDBA"), QStringLiteral("k"))
                        .Configuracao();
    EXPECT_EQ(fb.kind, DatabaseKind::Firebird);
    EXPECT_EQ(fb.database, QStringLiteral("srv:/d/b.fdb"));
    EXPECT_TRUE(fb.host.isEmpty());

    struct Caso {
        const char *host;
        const char *esperado;
        int porta;
    };
    for (const Caso &c : {Caso{"db.exemplo", "db.exemplo", 0}, Caso{"127.0.0.1:3307", "127.0.0.1", 3307},
                          Caso{"h:abc", "h:abc", 0}}) {
        const auto my = TConexaoParametros::MySql(QStringLiteral("b"), QString::fromUtf8(c.host), QStringLiteral("u"),
                                                  QStringLiteral("s"))
                            .Configuracao();
        EXPECT_EQ(my.kind, DatabaseKind::MySQL);
        EXPECT_EQ(my.host, QString::fromUtf8(c.esperado));
        EXPECT_EQ(my.port, c.porta);
        EXPECT_EQ(my.user, QStringLiteral("u"));
    }
}

} // namespace
