// The REST routines of the connection module, which the pollers call on their own threads: they
// touch only the HTTP client they are given and values that do not change after the login.
#include "client/shell/TSM.h"

#include "client/shell/Globais.h"
#include "client/shell/HttpCliente.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/dataset/ClientDataSet.h"

#include <QUrl>

namespace {

const QString ResultadoVazio = QStringLiteral(R"({"result":[]})");

// Element 0 of the array of the answer's first pair.
Json::Value elementoZero(const QString &json)
{
    const Json::Value valor = Json::parse(json);
    if (!valor.is_object() || valor.empty() || !valor.begin()->is_array() || valor.begin()->empty())
        throw AppError(QStringLiteral("Resposta inesperada do servidor: %1").arg(json.left(200)));
    return (*valor.begin())[0];
}

} // namespace

QString TSM::ParseJsonResult(const QString &json)
{
    return Json::toQString(elementoZero(json));
}

void TSM::ParseDBXJsonResult(const QString &json, ClientDataSet &dataSet)
{
    const DataPacket tabela = DataPacket::fromJson(elementoZero(json));
    if (tabela.fields.isEmpty())
        return;
    dataSet.close();
    dataSet.clearFields();
    dataSet.loadPacket(tabela);
}

QString TSM::GetSession(HttpCliente &http) const
{
    return GetSession(http, Globais().TokenRest, Globais().ContaNuvem);
}

QString TSM::GetSession(HttpCliente &http, const QString &tokenRest, const QString &contaNuvem) const
{
    http.autenticacaoDefinir(m_parametros.conexao.userName, tokenRest);
    const QString url = m_parametros.nuvem
                            ? QStringLiteral("https://%1/tavrel/utils/sessaoid/%2")
                                  .arg(m_parametros.restHost, QString::fromLatin1(QUrl::toPercentEncoding(contaNuvem)))
                            : m_parametros.restSessaoLocal;
    http.sessaoUrlDefinir(url);
    return ParseJsonResult(http.get(url));
}

void TSM::SetSession(HttpCliente &http, const QString &sessao)
{
    http.cabecalhoAdicionar("Pragma", "dssession=" + sessao.toUtf8());
}

QString TSM::UrlPost(HttpCliente &http, const QString &url, const QString &parametro, ClientDataSet *dataSet) const
{
    return UrlPostResposta(http, url, parametro, dataSet).texto;
}

TSM::RespostaRest TSM::UrlPostResposta(HttpCliente &http, const QString &url, const QString &parametro, ClientDataSet *dataSet) const
{
    RespostaRest resposta;
    try {
        const QString texto = http.post(url, parametro.toUtf8());
        if (texto == ResultadoVazio)
            resposta.texto.clear();
        else if (dataSet) {
            ParseDBXJsonResult(texto, *dataSet);
            resposta.texto = QStringLiteral("DataSet lido");
        } else {
            resposta.texto = ParseJsonResult(texto);
        }
        if (resposta.texto != SessaoExpirada)
            return resposta;
    } catch (const AppError &e) {
        resposta.texto = e.message();
        if (resposta.texto != SessaoExpirada)
            return {e.message(), true};
    }
    resposta.erro = true;
    // The next call carries a new session, asked for where the expired one came from (without the
    // expired one, which the bridge would refuse again).
    try {
        http.cabecalhoRemover("Pragma");
        const QString sessao = ParseJsonResult(http.get(http.sessaoUrl()));
        http.cabecalhoSubstituir("Pragma", "dssession=" + sessao.toUtf8());
    } catch (const AppError &e) {
        return {e.message(), true};
    }
    return resposta;
}

void TSM::CloseSession(HttpCliente &http) const
{
    // Where the session came from: the cloud's bridge and the local one both end it at once.
    http.get(QUrl(http.sessaoUrl()).resolved(QUrl(QStringLiteral("/tavrel/utils/closesession"))).toString());
}
