// Where each poller request goes and what its body says, in both modes.
#include "client/shell/PollerRequisicoes.h"

#include <gtest/gtest.h>

namespace {

// One context serves the whole table: each row is built first with nuvem false and then with nuvem
// true, and the URL and the exact body text are compared each time.
TEST(PollerRequisicoesTest, EveryRequestInBothModes)
{
    PollerContexto c;
    // The three ids differ so that a body shows which one was used. The heartbeat sends 7 locally
    // and 70 on the cloud, Offline sends 70 in both modes, and the lead requests send 8.
    c.usuarioId = 7;
    c.usuarioLogadoId = 70;
    c.corretorId = 8;
    c.portaHttpLocal = QStringLiteral("1212");
    const QDateTime inicio(QDate(2026, 3, 10), QTime(10, 15, 0));
    const QDateTime fim(QDate(2026, 3, 10), QTime(10, 15, 59));
    // A std::function holds both the plain request functions and the lambdas that bind extra
    // arguments such as a message id or a room.
    struct Caso {
        std::function<RequisicaoPoller(const PollerContexto &)> requisicao;
        const char *local;
        const char *nuvem;
        const char *corpoLocal;
        const char *corpoNuvem;
    };
    // The scheduled-messages row sends the user id as a JSON string, "7", where other rows send
    // the number 7. A request without parameters has an empty body, not an empty _parameters
    // array.
    const QList<Caso> casos{
        {PollerRequisicoes::Heartbeat, "TServidorUsuario/LoginDataHoraAtualizar", "/tavrel/usuarios/logindatahoraatualizar",
         R"({"_parameters":[7]})", R"({"_parameters":[70]})"},
        {PollerRequisicoes::Offline, "TServidorUsuario/Offline", "/tavrel/usuarios/offline", R"({"_parameters":[70]})",
         R"({"_parameters":[70]})"},
        {PollerRequisicoes::SemResposta, "TServidorUsuario/SemRepostaStatusAtualizar", "/tavrel/usuarios/semrepostastatusatualizar",
         R"({"_parameters":["OFFLINE",3]})", R"({"_parameters":["OFFLINE",3]})"},
        {[&](const PollerContexto &x) { return PollerRequisicoes::MensagensAgendadas(x, inicio, fim); },
         "TServidorNotificacoes/MensagensAgendadas", "/tavrel/notificacoes/mensagensagendadas",
         R"({"_parameters":["7","2026-03-10 10:15:00","2026-03-10 10:15:59"]})",
         R"({"_parameters":["7","2026-03-10 10:15:00","2026-03-10 10:15:59"]})"},
        {[](const PollerContexto &x) { return PollerRequisicoes::MensagemDescricao(x, 100); }, "TServidorNotificacoes/MensagemAgendadaDescricao",
         "/tavrel/notificacoes/mensagemagendadadescricao", R"({"_parameters":[100]})", R"({"_parameters":[100]})"},
        {PollerRequisicoes::UsuariosLogados, "TServidorUsuario/UsuarioLogados", "/tavrel/usuarios/usuariologados",
         R"({"_parameters":[7]})", R"({"_parameters":[7]})"},
        {PollerRequisicoes::BatePapoNovos, "TServidorUsuario/BatePapoNovoObter", "/tavrel/usuarios/batepaponovoobter",
         R"({"_parameters":[7]})", R"({"_parameters":[7]})"},
        {[](const PollerContexto &x) { return PollerRequisicoes::BatePapoAtivar(x, 41); }, "TServidorUsuario/BatePapoSalaAtivar",
         "/tavrel/usuarios/batepaposalaativar", R"({"_parameters":[7,41]})", R"({"_parameters":[7,41]})"},
        {PollerRequisicoes::ImoveisQuantidade, "TServidorNotificacoes/ImoveisPendenteQtd", "/tavrel/notificacoes/imoveispendenteqtd", "", ""},
        {PollerRequisicoes::ImoveisUltimoId, "TServidorNotificacoes/ImoveisPendenteUltimoId",
         "/tavrel/notificacoes/imoveispendenteultimoid", "", ""},
        {PollerRequisicoes::PreCadastrosQuantidade, "TServidorNotificacoes/PreCadastroPendenteQtd",
         "/tavrel/notificacoes/precadastropendenteqtd", R"({"_parameters":[8]})", R"({"_parameters":[8]})"},
        {PollerRequisicoes::PreCadastrosUltimoId, "TServidorNotificacoes/PreCadastroPendenteUltimoId",
         "/tavrel/notificacoes/precadastropendenteultimoid", R"({"_parameters":[8]})", R"({"_parameters":[8]})"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nuvem);
        // Set again for each row, since the row before leaves it true.
        c.nuvem = false;
        const RequisicaoPoller local = caso.requisicao(c);
        // The local URL is absolute and takes its port from portaHttpLocal. The cloud one below is
        // a path without a host.
        EXPECT_EQ(local.url, QStringLiteral("http://127.0.0.1:1212/datasnap/rest/") + QLatin1String(caso.local));
        EXPECT_EQ(local.corpo, QString::fromUtf8(caso.corpoLocal));
        c.nuvem = true;
        const RequisicaoPoller nuvem = caso.requisicao(c);
        EXPECT_EQ(nuvem.url, QLatin1String(caso.nuvem));
        EXPECT_EQ(nuvem.corpo, QString::fromUtf8(caso.corpoNuvem));
    }
    // An administrator's leads are every broker's.
    c.administrador = true;
    // corretorId is still 8 here, so the 0 comes from the administrator flag. nuvem is still true
    // from the loop.
    EXPECT_EQ(PollerRequisicoes::PreCadastrosQuantidade(c).corpo, QStringLiteral(R"({"_parameters":[0]})"));
}

TEST(PollerRequisicoesTest, TheMinuteBounds)
{
    // The last minute of a year, with milliseconds, shows that the start drops both seconds and
    // milliseconds and that the end is second 59 of the same minute, without rolling over to the
    // next day.
    const QDateTime momento(QDate(2026, 12, 31), QTime(23, 59, 41, 512));
    EXPECT_EQ(PollerRequisicoes::MinutoInicio(momento), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0)));
    EXPECT_EQ(PollerRequisicoes::MinutoFim(momento), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
}

} // namespace
