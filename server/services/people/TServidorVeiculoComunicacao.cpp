/*
 * Lists the active advertising channels and extracts one channel's kinds of advertisement from the
 * JSON kept in its definicoes column. Both are reads on the session's main connection, registered
 * by name with Direito::Livre().
 */
#include "server/services/people/TServidorVeiculoComunicacao.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"

#include <QStringList>

DataPacket TServidorVeiculoComunicacao::VeiculosComunicacao()
{
    // Null types become empty text, which the descending order places after the named types;
    // within a type, channels go by name.
    return ConsultaServidor::Leitor(SessaoServidor::ConexaoPrincipal(),
                                    QStringLiteral("SELECT id, nome, COALESCE(tipo, '') AS tipo FROM veiculocomunicacaos WHERE inativo = 'Não' "
                                                   "ORDER BY tipo DESC, nome"));
}

QString TServidorVeiculoComunicacao::VeiculoComunicacaoDefinicoes(qint32 VeiculoComunicacaoId)
{
    const QString definicoes = ConsultaServidor::Texto(SessaoServidor::ConexaoPrincipal(),
                                                       QStringLiteral("SELECT definicoes FROM veiculocomunicacaos WHERE id = :veiculocomunicacao_id"),
                                                       {{QStringLiteral("veiculocomunicacao_id"), VeiculoComunicacaoId}});
    // A channel without settings is a normal case and answers empty before any parsing.
    if (definicoes.isEmpty())
        return {};
    const Json::Value objeto = Json::parseObject(definicoes);
    // Emptiness is tested first because an empty object has no first member to look at. The
    // member's name is not checked: {"Tipos":["Simples","Destaque"]} gives "Simples;Destaque".
    if (objeto.empty() || !objeto.begin().value().is_array())
        throw AppError(QStringLiteral("As definições do veículo de comunicação não começam por uma lista de tipos de anúncio."));
    QStringList tipos;
    for (const Json::Value &tipo : objeto.begin().value())
        tipos.append(Json::toQString(tipo));
    return tipos.join(QLatin1Char(';'));
}

void TServidorVeiculoComunicacao::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorVeiculoComunicacao>(nome)
        .method(QStringLiteral("VeiculosComunicacao"), &TServidorVeiculoComunicacao::VeiculosComunicacao, Direito::Livre())
        .method(QStringLiteral("VeiculoComunicacaoDefinicoes"), &TServidorVeiculoComunicacao::VeiculoComunicacaoDefinicoes, Direito::Livre());
}
