/*
 * Checks how FirebirdLocation::parse splits a database string into host, port and path, over a
 * table of strings run one by one through a parameterised test.
 */
#include "platform/packet/ConnectionSettings.h"

#include <gtest/gtest.h>

namespace {

struct LocationCase {
    const char *name;
    QString database;
    QString host;
    // 0 when the string names no port, with or without a host.
    int port;
    QString path;
};

void PrintTo(const LocationCase &c, std::ostream *out)
{
    *out << c.name;
}

class FirebirdLocationCases : public ::testing::TestWithParam<LocationCase> {};

TEST_P(FirebirdLocationCases, SplitsServerAndPath)
{
    const LocationCase &c = GetParam();
    const FirebirdLocation location = FirebirdLocation::parse(c.database);
    EXPECT_EQ(location.host, c.host);
    EXPECT_EQ(location.port, c.port);
    EXPECT_EQ(location.path, c.path);
    EXPECT_EQ(location.isEmbedded(), c.host.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirebirdLocationCases,
    ::testing::Values(LocationCase{"UnixPath", "/dados/banco.fdb", "", 0, "/dados/banco.fdb"},
                      LocationCase{"DrivePath", "C:\\dados\\banco.fdb", "", 0, "C:\\dados\\banco.fdb"},
                      LocationCase{"Server", "srv:/dados/banco.fdb", "srv", 0, "/dados/banco.fdb"},
                      LocationCase{"ServerPortAndDrive", "srv/3050:C:\\dados\\banco.fdb", "srv", 3050, "C:\\dados\\banco.fdb"},
                      LocationCase{"AddressAndPort", "192.168.0.10/3051:/d/b.fdb", "192.168.0.10", 3051, "/d/b.fdb"},
                      LocationCase{"ColonInPath", "/dados/a:b.fdb", "", 0, "/dados/a:b.fdb"},
                      LocationCase{"RelativeFile", "banco.fdb", "", 0, "banco.fdb"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
