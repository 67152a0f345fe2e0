/*
 * Reads a table of command lines with ArgumentosServidor::ler() and compares the guard, the
 * local-service flag, both ports and the window title with the expected ones.
 */
#include "server/core/ArgumentosServidor.h"

#include <gtest/gtest.h>

namespace {

TEST(ArgumentosServidorTest, ModeGuardAndPortsFollowTheArgumentTable)
{
    struct Case {
        QStringList args;
        bool guarda;
        bool local;
        quint16 tcp;
        quint16 http;
        const char *titulo;
    };
    // The first argument decides the guard, the second the local service and the third its TCP
    // port, in upper or lower case. The port loses its first character whatever it is, so "x1500"
    // gives 1500 and "1500" gives 500. What is left must be a number that fits a port: "-abc", ""
    // and "-70000" fall back to 1211. Without the local service the ports are 443 and 8081, a
    // third argument is ignored and the title is empty.
    const Case cases[] = {
        {{"-multi", "-min", "-1500"}, false, true, 1500, 1212, "Serviço do Tavrel (Porta: 1500)"},
        {{"-MULTI", "-MIN", "-1500"}, false, true, 1500, 1212, "Serviço do Tavrel (Porta: 1500)"},
        {{"-multi", "-min", "1500"}, false, true, 500, 1212, "Serviço do Tavrel (Porta: 500)"},
        {{"-multi", "-min", "x1500"}, false, true, 1500, 1212, "Serviço do Tavrel (Porta: 1500)"},
        {{"-multi", "-min"}, false, true, 1211, 1212, "Serviço do Tavrel (Porta: 1211)"},
        {{"-multi", "-min", "-abc"}, false, true, 1211, 1212, "Serviço do Tavrel (Porta: 1211)"},
        {{"-multi", "-min", ""}, false, true, 1211, 1212, "Serviço do Tavrel (Porta: 1211)"},
        {{"-multi", "-min", "-70000"}, false, true, 1211, 1212, "Serviço do Tavrel (Porta: 1211)"},
        {{"-multi", "-min", "-1212"}, false, true, 1212, 1212, "Serviço do Tavrel (Porta: 1212)"},
        {{}, true, false, 443, 8081, ""},
        {{"-multi"}, false, false, 443, 8081, ""},
        {{"-x", "-min", "-1500"}, true, true, 1500, 1212, "Serviço do Tavrel (Porta: 1500)"},
        {{"-min", "-multi", "-1500"}, true, false, 443, 8081, ""}, // positions matter
    };
    for (const Case &c : cases) {
        const auto a = ArgumentosServidor::ler(c.args);
        // Names the failing case in each message, as all cases share one loop.
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(a.guardaInstanciaUnica, c.guarda) << what;
        EXPECT_EQ(a.servicoLocal, c.local) << what;
        EXPECT_EQ(a.portaTcp, c.tcp) << what;
        EXPECT_EQ(a.portaHttp, c.http) << what;
        EXPECT_EQ(a.tituloJanela(), QString::fromUtf8(c.titulo)) << what;
    }
}

} // namespace
