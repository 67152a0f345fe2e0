/*
 * Reads the newest release row of the configured product from the central database. The
 * configuration supplies the product id, the connection runs the query, and the first row fills
 * the result.
 */
#include "server/core/VersoesDiretorio.h"

#include "platform/data/Connection.h"
#include "server/core/ConexaoCentral.h"

VersaoDiretorio VersaoMaisRecente()
{
    const ConfiguracaoDiretorio configuracao = ConexaoCentralConfiguracao();
    auto diretorio = ConexaoCentralConfigurar();
    Reader linha = diretorio->query(QStringLiteral("SELECT url1, url2, versao, sha256 FROM _atualizacaos WHERE produto_id = :produto "
                                                   "ORDER BY id DESC"),
                                    {{QStringLiteral("produto"), configuracao.produto.toLongLong()}});
    VersaoDiretorio versao;
    // Rows come by descending id, so with ids 7 and 9 only 9 is read. Without a row, existe stays
    // false and the texts empty.
    if (linha.next()) {
        versao.existe = true;
        versao.url1 = linha.value(QStringLiteral("url1")).toString();
        versao.url2 = linha.value(QStringLiteral("url2")).toString();
        versao.versao = linha.value(QStringLiteral("versao")).toString();
        versao.sha256 = linha.value(QStringLiteral("sha256")).toString();
    }
    return versao;
}
