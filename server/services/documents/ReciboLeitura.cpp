#include "server/services/documents/ReciboLeitura.h"

#include "platform/data/Connection.h"
#include "server/core/DMDR.h"
#include "server/services/documents/ReciboContratos.h"
#include "server/services/documents/ReciboSelecao.h"

#include <future>
#include <tuple>

namespace {

// `ler` on a connection of its own, with the data module bound to it.
template <typename Ler>
auto Conectado(const ConnectionSettings &parametros, Ler ler)
{
    Connection c(parametros);
    c.open();
    TDMR dmr;
    dmr.SQLConectarBancoDados(c);
    return ler(c, dmr);
}

} // namespace

ReciboLeitura ReciboLeituraLer(const ConnectionSettings &parametros, const ReciboSelecao &selecao)
{
    ReciboLeitura l;
    auto pagadores = std::async(std::launch::async, [&] {
        return Conectado(parametros, [](Connection &c, TDMR &dmr) {
            return PagadoresUniao(c, dmr.SelecaoTexto(QStringLiteral("dspGerarReciboDet")));
        });
    });
    auto contratos = std::async(std::launch::async, [&] {
        return Conectado(parametros, [](Connection &c, TDMR &) {
            return std::make_tuple(
                ReciboContratosLer(c, QStringLiteral("locacaos"),
                                   {QStringLiteral("datacontrato"), QStringLiteral("datacontratofinal"),
                                    QStringLiteral("contratoindeterminado"), QStringLiteral("correspondenciainquilino")}),
                ReciboContratosLer(c, QStringLiteral("vendas"),
                                   {QStringLiteral("datacontrato"), QStringLiteral("correspondenciacomprador"),
                                    QStringLiteral("renegociado"), QStringLiteral("financiamentoparcelado")}),
                // Every owner once rather than one statement per owner of the month.
                LinhasPorChave(LinhasLer(c, QStringLiteral("SELECT id, nomerazao, cpfcnpj, rgie, tfj FROM proprietarios")),
                               QStringLiteral("ID")));
        });
    });
    Conectado(parametros, [&](Connection &c, TDMR &dmr) {
        const LinhasConsulta configuracoes = LinhasLer(c, dmr.SelecaoTexto(QStringLiteral("dspConfiguracoes")));
        if (!configuracoes.empty())
            l.configuracoes = configuracoes.front();
        if (!selecao.LinhasSql.isEmpty())
            for (LinhaConsulta &linha : LinhasLer(c, selecao.LinhasSql, selecao.Parametros))
                l.linhasMes[linha.Inteiro(QStringLiteral("SELECIONADA_ID"))].push_back(std::move(linha));
    });
    l.pagadores = pagadores.get();
    std::tie(l.locacoes, l.vendas, l.proprietarios) = contratos.get();
    return l;
}
