/*
 * Turns a poller context into the address and JSON body of each request; nothing is sent from
 * here. Each request function names its operation twice, as class and method for the local bridge
 * and as a path for the cloud, and requisicao picks one by c.nuvem. Parameters travel as an array
 * without names, so their order carries their meaning. The minute helpers give the bounds of a
 * whole minute.
 */
#include "client/shell/PollerRequisicoes.h"

#include "platform/core/Json.h"

namespace PollerRequisicoes {

namespace {

struct Destino {
    const char *classe;       // of the local bridge
    const char *metodo;
    const char *caminhoNuvem; // of the web API
};

RequisicaoPoller requisicao(const PollerContexto &c, const Destino &d, const Json::Value &parametros)
{
    RequisicaoPoller r;
    // The cloud address is a path alone, with no host, so the sender has to complete it. The local
    // one is complete, with port 1212 unless the context holds another.
    r.url = c.nuvem ? QString::fromLatin1(d.caminhoNuvem)
                    : QStringLiteral("http://127.0.0.1:%1/datasnap/rest/%2/%3")
                          .arg(c.portaHttpLocal, QString::fromLatin1(d.classe), QString::fromLatin1(d.metodo));
    // A null value leaves the body empty, while an array with no items would still be sent under
    // "_parameters".
    if (!parametros.is_null())
        r.corpo = Json::dump(Json::Value{{"_parameters", parametros}});
    return r;
}

Json::Value lista(std::initializer_list<Json::Value> valores)
{
    // Values are pushed onto an explicit array so that one value stays a list: lista({7}) gives
    // [7].
    Json::Value a = Json::Value::array();
    for (const Json::Value &v : valores)
        a.push_back(v);
    return a;
}

Json::Value texto(const QString &t)
{
    return Json::fromQString(t);
}

QString momento(const QDateTime &m)
{
    // Without an AM/PM mark in the format, hh runs from 00 to 23: 2:07 pm goes out as 14:07:00.
    return m.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// 0 for an administrator: every lead; else the user's broker's.
qint32 corretorDosPreCadastros(const PollerContexto &c)
{
    return c.administrador ? 0 : c.corretorId;
}

} // namespace

RequisicaoPoller Heartbeat(const PollerContexto &c)
{
    // The cloud call carries the presence row of this login, the local one the user's own id.
    return requisicao(c, {"TServidorUsuario", "LoginDataHoraAtualizar", "/tavrel/usuarios/logindatahoraatualizar"},
                      lista({c.nuvem ? c.usuarioLogadoId : c.usuarioId}));
}

RequisicaoPoller Offline(const PollerContexto &c)
{
    return requisicao(c, {"TServidorUsuario", "Offline", "/tavrel/usuarios/offline"}, lista({c.usuarioLogadoId}));
}

RequisicaoPoller SemResposta(const PollerContexto &c)
{
    return requisicao(c, {"TServidorUsuario", "SemRepostaStatusAtualizar", "/tavrel/usuarios/semrepostastatusatualizar"},
                      lista({texto(QStringLiteral("OFFLINE")), 3}));
}

RequisicaoPoller MensagensAgendadas(const PollerContexto &c, const QDateTime &inicio, const QDateTime &fim)
{
    // The user's id goes as text here, unlike the numeric ids of the other requests.
    return requisicao(c, {"TServidorNotificacoes", "MensagensAgendadas", "/tavrel/notificacoes/mensagensagendadas"},
                      lista({texto(QString::number(c.usuarioId)), texto(momento(inicio)), texto(momento(fim))}));
}

RequisicaoPoller MensagemDescricao(const PollerContexto &c, qint32 anotacaoId)
{
    return requisicao(c, {"TServidorNotificacoes", "MensagemAgendadaDescricao", "/tavrel/notificacoes/mensagemagendadadescricao"},
                      lista({anotacaoId}));
}

RequisicaoPoller UsuariosLogados(const PollerContexto &c)
{
    return requisicao(c, {"TServidorUsuario", "UsuarioLogados", "/tavrel/usuarios/usuariologados"}, lista({c.usuarioId}));
}

RequisicaoPoller BatePapoNovos(const PollerContexto &c)
{
    return requisicao(c, {"TServidorUsuario", "BatePapoNovoObter", "/tavrel/usuarios/batepaponovoobter"}, lista({c.usuarioId}));
}

RequisicaoPoller BatePapoAtivar(const PollerContexto &c, qint32 salaId)
{
    return requisicao(c, {"TServidorUsuario", "BatePapoSalaAtivar", "/tavrel/usuarios/batepaposalaativar"},
                      lista({c.usuarioId, salaId}));
}

RequisicaoPoller ImoveisQuantidade(const PollerContexto &c)
{
    // The empty braces make a null value, so this request has no body.
    return requisicao(c, {"TServidorNotificacoes", "ImoveisPendenteQtd", "/tavrel/notificacoes/imoveispendenteqtd"}, {});
}

RequisicaoPoller ImoveisUltimoId(const PollerContexto &c)
{
    return requisicao(c, {"TServidorNotificacoes", "ImoveisPendenteUltimoId", "/tavrel/notificacoes/imoveispendenteultimoid"}, {});
}

RequisicaoPoller PreCadastrosQuantidade(const PollerContexto &c)
{
    return requisicao(c, {"TServidorNotificacoes", "PreCadastroPendenteQtd", "/tavrel/notificacoes/precadastropendenteqtd"},
                      lista({corretorDosPreCadastros(c)}));
}

RequisicaoPoller PreCadastrosUltimoId(const PollerContexto &c)
{
    return requisicao(c, {"TServidorNotificacoes", "PreCadastroPendenteUltimoId", "/tavrel/notificacoes/precadastropendenteultimoid"},
                      lista({corretorDosPreCadastros(c)}));
}

QDateTime MinutoInicio(const QDateTime &momento)
{
    // 14:07:35 becomes 14:07:00, and MinutoFim gives 14:07:59. Built from date and time alone, the
    // result is in local time whatever the time zone of momento.
    return QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute(), 0));
}

QDateTime MinutoFim(const QDateTime &momento)
{
    return QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute(), 59));
}

} // namespace PollerRequisicoes
