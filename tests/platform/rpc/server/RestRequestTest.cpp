#include "platform/core/Errors.h"
#include "platform/rpc/server/RestRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(RestRequestTest, PathsSplitBeforeDecoding)
{
    struct Case {
        QByteArray path;
        bool matches;
        QString className, methodName;
        QStringList segments;
    };
    // One slash at the end is dropped, but an empty segment in the middle is kept as an empty
    // argument: "B//x" gives "" and "x". A plus sign stays a plus, since the form rule that turns
    // it into a space does not apply to paths. An empty class name is no match.
    const Case cases[] = {
        {"/datasnap/rest/TServidorUtils/SessaoId/TavrelDesktop", true, "TServidorUtils", "SessaoId", {"TavrelDesktop"}},
        {"/datasnap/rest/A/B", true, "A", "B", {}},
        {"/datasnap/rest/A/B/", true, "A", "B", {}},
        {"/datasnap/rest/A/B/a%2Fb/%C3%A7/", true, "A", "B", {"a/b", QStringLiteral("ç")}},
        {"/datasnap/rest/A/B//x", true, "A", "B", {"", "x"}},
        {"/datasnap/rest/A/B/a+b", true, "A", "B", {"a+b"}},
        {"/datasnap/rest/A", false, {}, {}, {}},
        {"/datasnap/rest//B", false, {}, {}, {}},
        {"/datasnap/A/B", false, {}, {}, {}},
        {"/tavrel/utils/sessaoid/acme", false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const auto target = RestRequest::parsePath(c.path);
        ASSERT_EQ(target.has_value(), c.matches) << c.path.constData();
        if (!target)
            continue;
        EXPECT_EQ(target->className, c.className);
        EXPECT_EQ(target->methodName, c.methodName);
        EXPECT_EQ(target->segments, c.segments) << c.path.constData();
    }
}

TEST(RestRequestTest, BodiesGiveTheParameters)
{
    EXPECT_EQ(RestRequest::parseBody("").dump(), "[]");
    EXPECT_EQ(RestRequest::parseBody(R"({"_parameters":[1,"a"]})").dump(), R"([1,"a"])");
    // An object without "_parameters" is itself the single parameter, so it comes back wrapped in
    // a list.
    EXPECT_EQ(RestRequest::parseBody(R"({"x":1})").dump(), R"([{"x":1}])");
    EXPECT_THROW(RestRequest::parseBody("[1]"), AppError);
    EXPECT_THROW(RestRequest::parseBody("{"), AppError);
    EXPECT_THROW(RestRequest::parseBody(R"({"_parameters":5})"), AppError);
}

TEST(RestRequestTest, HeadersGiveCredentialsAndSession)
{
    // The split is at the first colon, so a password may contain others: here it is "se:nha".
    const auto basic = RestRequest::parseBasicAuthorization("Basic " + QByteArray("acme|maria|PRINCIPAL:se:nha").toBase64());
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->userName, QStringLiteral("acme|maria|PRINCIPAL"));
    EXPECT_EQ(basic->password, QStringLiteral("se:nha"));
    EXPECT_FALSE(RestRequest::parseBasicAuthorization("Bearer x"));
    EXPECT_FALSE(RestRequest::parseBasicAuthorization("Basic !!!"));
    // Valid base64, but with no colon there is no telling user from password.
    EXPECT_FALSE(RestRequest::parseBasicAuthorization("Basic " + QByteArray("semdoispontos").toBase64()));

    EXPECT_EQ(RestRequest::sessionFromPragma("dssession=abc"), QStringLiteral("abc"));
    EXPECT_EQ(RestRequest::sessionFromPragma("no-cache, dssession=abc"), QStringLiteral("abc"));
    EXPECT_EQ(RestRequest::sessionFromPragma("no-cache"), QString());
}

} // namespace
