#pragma once

#include "client/shell/PollerContexto.h"

#include <QDateTime>
#include <QString>

// The pollers' requests: where each goes and what its body says. Local mode posts the full URL of
// the local service's bridge; the cloud posts the web API's path, which the poller's HTTP client
// sends where its session came from. A body is {"_parameters":[...]} with numbers as JSON numbers
// and texts as strings, or empty.
struct RequisicaoPoller {
    QString url;
    QString corpo;
};

namespace PollerRequisicoes {

RequisicaoPoller Heartbeat(const PollerContexto &c);
RequisicaoPoller Offline(const PollerContexto &c);
RequisicaoPoller SemResposta(const PollerContexto &c);
// The notes that warn between the two moments, as "yyyy-MM-dd hh:mm:ss".
RequisicaoPoller MensagensAgendadas(const PollerContexto &c, const QDateTime &inicio, const QDateTime &fim);
RequisicaoPoller MensagemDescricao(const PollerContexto &c, qint32 anotacaoId);
RequisicaoPoller UsuariosLogados(const PollerContexto &c);
RequisicaoPoller BatePapoNovos(const PollerContexto &c);
RequisicaoPoller BatePapoAtivar(const PollerContexto &c, qint32 salaId);
RequisicaoPoller ImoveisQuantidade(const PollerContexto &c);
RequisicaoPoller ImoveisUltimoId(const PollerContexto &c);
RequisicaoPoller PreCadastrosQuantidade(const PollerContexto &c);
RequisicaoPoller PreCadastrosUltimoId(const PollerContexto &c);

// The first and the last second of the moment's minute.
QDateTime MinutoInicio(const QDateTime &momento);
QDateTime MinutoFim(const QDateTime &momento);

} // namespace PollerRequisicoes
