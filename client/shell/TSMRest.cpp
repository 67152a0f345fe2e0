// The REST routines of the connection module, which the pollers call on their own threads: they
// touch only the HTTP client they are given and values that do not change after the login.
#include "client/shell/TSM.h"

#include "client/shell/Globais.h"
#include "client/shell/HttpCliente.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/dataset/ClientDataSet.h"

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
    http.autenticacaoDefinir(m_parametros.conexao.userName, Globais().TokenRest);
    const QString url = m_parametros.nuvem
                            ? QStringLiteral("https://%1/tavrel/utils/sessaoid/%2").arg(m_parametros.restHost, Globais().ContaNuvem)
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
    QString resultado;
    try {
        const QString resposta = http.post(url, parametro.toUtf8());
        if (resposta == ResultadoVazio)
            resultado.clear();
        else if (dataSet) {
            ParseDBXJsonResult(resposta, *dataSet);
            resultado = QStringLiteral("DataSet lido");
        } else {
            resultado = ParseJsonResult(resposta);
        }
        if (resultado != SessaoExpirada)
            return resultado;
    } catch (const AppError &e) {
        resultado = e.message();
        if (resultado != SessaoExpirada)
            return resultado;
    }
    // The next call carries a new session, asked for where the expired one came from (without the
    // expired one, which the bridge would refuse again).
    try {
        http.cabecalhoRemover("Pragma");
        const QString sessao = ParseJsonResult(http.get(http.sessaoUrl()));
        http.cabecalhoSubstituir("Pragma", "dssession=" + sessao.toUtf8());
    } catch (const AppError &e) {
        return e.message();
    }
    return resultado;
}

void TSM::CloseSession(HttpCliente &http) const
{
    // The local bridge ends an idle session by itself; the cloud's web API is told.
    if (m_parametros.nuvem)
        http.get(QStringLiteral("https://%1/tavrel/utils/closesession").arg(m_parametros.restHost));
}
