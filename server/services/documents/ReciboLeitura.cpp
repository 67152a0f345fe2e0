/*
 * Gathers everything a receipt job composes from into one ReciboLeitura. Three groups of reads are
 * started through LeituraAoLado, each lambda using only the connection it is handed, and the
 * results are joined at the end. Only the last group depends on the selection, whose statement and
 * parameters fetch the month's lines.
 */
#include "server/services/documents/ReciboLeitura.h"

#include "server/core/DMDR.h"
#include "server/services/documents/LeituraAoLado.h"
#include "server/services/documents/ReciboContratos.h"
#include "server/services/documents/ReciboSelecao.h"

#include <tuple>

namespace {

// The statement of the data module's provider `nome` in the dialect of `c`.
QString Selecao(Connection &c, const QString &nome)
{
    TDMR dmr;
    dmr.SQLConectarBancoDados(c);
    return dmr.SelecaoTexto(nome);
}

} // namespace

ReciboLeitura ReciboLeituraLer(const ConnectionSettings &parametros, const ReciboSelecao &selecao)
{
    auto pagadores = LeituraAoLado(parametros, [](Connection &c) {
        return PagadoresUniao(c, Selecao(c, QStringLiteral("dspGerarReciboDet")));
    });
    auto contratos = LeituraAoLado(parametros, [](Connection &c) {
        return std::make_tuple(
            ReciboContratosLer(c, QStringLiteral("locacaos"),
                               {QStringLiteral("datacontrato"), QStringLiteral("datacontratofinal"), QStringLiteral("contratoindeterminado"),
                                QStringLiteral("correspondenciainquilino")}),
            ReciboContratosLer(c, QStringLiteral("vendas"),
                               {QStringLiteral("datacontrato"), QStringLiteral("correspondenciacomprador"), QStringLiteral("renegociado"),
                                QStringLiteral("financiamentoparcelado")}),
            // Every owner once rather than one statement per owner of the month.
            LinhasPorChave(LinhasLer(c, QStringLiteral("SELECT id, nomerazao, cpfcnpj, rgie, tfj FROM proprietarios")), QStringLiteral("ID")));
    });
    // The selection is captured by reference, so this result has to be collected before the
    // function returns.
    auto restante = LeituraAoLado(parametros, [&selecao](Connection &c) {
        ReciboLeitura r;
        const LinhasConsulta configuracoes = LinhasLer(c, Selecao(c, QStringLiteral("dspConfiguracoes")));
        if (!configuracoes.empty())
            r.configuracoes = configuracoes.front();
        // Lines are grouped as they arrive, keeping the statement's order: SELECIONADA_ID 7, 7, 9
        // gives two lines under 7 and one under 9. An instalment without lines gets no key.
        if (!selecao.LinhasSql.isEmpty())
            for (LinhaConsulta &linha : LinhasLer(c, selecao.LinhasSql, selecao.Parametros))
                r.linhasMes[linha.Inteiro(QStringLiteral("SELECIONADA_ID"))].push_back(std::move(linha));
        return r;
    });
    ReciboLeitura l = restante.get();
    l.pagadores = pagadores.get();
    // The three targets have the same type, so the compiler would not notice a tuple built in
    // another order.
    std::tie(l.locacoes, l.vendas, l.proprietarios) = contratos.get();
    return l;
}
