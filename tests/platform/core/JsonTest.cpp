/*
 * Checks Json parsing, dumping and text conversion. Duplicate member names are settled while
 * parsing, so dumping the parsed value shows which ones were kept; malformed text must raise an
 * AppError that gives line and column.
 */
#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

TEST(Json, KeepsMemberOrderAndTheFirstOfDuplicateNames)
{
    // Names are compared only within one object: the second k of a is dropped, while the k inside
    // x belongs to another object and stays. The last a is dropped in favour of the first.
    const Json::Value doc = Json::parse(QStringLiteral(
        R"({"z":1,"a":{"k":"primeiro","x":{"k":0},"k":"segundo"},"m":[{"k":1,"k":2},{"k":3}],"a":"de novo"})"));
    EXPECT_EQ(Json::dump(doc), uR"({"z":1,"a":{"k":"primeiro","x":{"k":0}},"m":[{"k":1},{"k":3}]})");
}

TEST(Json, DuplicateNameWhoseValueIsAnObjectIsDroppedWhole)
{
    // The dropped object's own members must not count as members of the objects around it.
    const Json::Value doc = Json::parse(QStringLiteral(R"({"a":{"b":1},"a":{"c":2,"d":{"e":3}},"c":4,"e":5})"));
    EXPECT_EQ(Json::dump(doc), uR"({"a":{"b":1},"c":4,"e":5})");
}

TEST(Json, TextConversions)
{
    const Json::Value doc = Json::parseObject(QStringLiteral(R"({"Nome":"José \"Zé\"","N":12,"O":{"a":[1,2]},"V":""})"));
    // A string converts to its bare content, without quotes or escapes; any other value converts
    // to its JSON text.
    EXPECT_EQ(Json::toQString(doc["Nome"]), u"José \"Zé\"");
    EXPECT_EQ(Json::toQString(doc["N"]), u"12");
    EXPECT_EQ(Json::toQString(doc["O"]), uR"({"a":[1,2]})");
    EXPECT_EQ(Json::toQString(doc["V"]), u"");
    EXPECT_EQ(Json::dump(Json::fromQString(QStringLiteral("ação\n"))), u"\"ação\\n\"");
    EXPECT_EQ(Json::toQString(Json::Value()), u"null");
}

TEST(Json, ClearPortugueseErrors)
{
    struct Case { const char *text; const char16_t *start; };
    // Positions count from 1. In the first text the second line has two spaces, "b" in columns 3
    // to 5 and a space, so the unexpected 2 is at column 7. Text that stops early is reported one
    // past its end: five characters give column 6.
    const Case cases[] = {
        {"{\"a\":1,\n  \"b\" 2}", u"JSON inválido na linha 2, coluna 7"},
        {"", u"JSON inválido na linha 1, coluna 1"},
        {"{\"a\":", u"JSON inválido na linha 1, coluna 6"},
    };
    for (const auto &c : cases) {
        try {
            Json::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "parsed " << c.text;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(c.start))) << e.message().toStdString();
        }
    }
    // An array is valid JSON, but parseObject accepts only an object at the top.
    EXPECT_THROW(Json::parseObject(QStringLiteral("[1]")), AppError);
}
