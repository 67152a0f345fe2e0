/*
 * Respreads a contract's balance: it drops the open instalments of the rent and of the owners'
 * payouts, writes the new rents, then gives each owner a payout total, payout lines, fee lines and
 * withholding. The highest paid number and the amount received are read first and drive the rest:
 * new numbers continue from the one, new totals start from the other. RenegociacaoPlano works out
 * both sides from the same balance, count, date and last paid number. The server calls are made
 * one by one, so after a failure midway only the caller's transaction can undo the earlier ones.
 */
#include "client/rentals/administracao/ContratoRenegociacao.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/Financeiro.h"
#include "client/rentals/administracao/ReajusteContrato.h"
#include "client/rentals/alteracoes/RenegociacaoPlano.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QScopeGuard>

namespace {

// Must exist in cdsAdicionarEvento as soon as one owner has a fee rate above zero; otherwise the
// renegotiation stops with an error.
constexpr qint32 EventoTaxaAdministracao = 12;

QString valorTexto(Currency v)
{
    return v.toBrText(2, false);
}

} // namespace

void ContratoRenegociacao::Renegociar(const ClientDataSet &contrato, qint32 aluguel, Currency saldo, int quantidade, const QDate &vencimento)
{
    auto &locacao = m_sm.Locacao();
    const qint32 L = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    // Highest paid number of the rent, the base of all new numbers: with h = 4 and three
    // instalments the new ones are 5, 6 and 7.
    const int h = locacao.MaxParcelaQuitada(aluguel);
    // The rent receivable's own paid rents: the page's "Recebido" also counts the bonus lines, which
    // the balance already holds.
    const Currency recebido = ValorServidorLer(locacao.TotalAluguelRecebido(aluguel));
    locacao.DeletarAluguelEmAberto(L, aluguel);
    locacao.DeletarRepasseEmAberto(L, aluguel);

    // The total covers what was paid plus what is now spread: 3000.00 received and a balance of
    // 6000.00 give 9000.00.
    locacao.ContaReceberAtualizarTotal(aluguel, valorTexto(recebido + saldo));
    for (const RenegociacaoPlano::Linha &l : RenegociacaoPlano::Alugueis(saldo, quantidade, vencimento, h)) {
        TContaReceberParcela p;
        p.FContaReceberId = aluguel;
        p.FVencimento = l.Vencimento;
        p.FParcela = l.Parcela;
        p.FEventoDescricao = QStringLiteral("Aluguel");
        p.FValorParcela = l.Valor;
        locacao.GerarContaReceberParcelas(FinanceiroParaJson(p));
    }

    ClientDataSet taxas;
    taxas.loadPacket(locacao.Proprietarios(L));
    ClientDataSet repasses;
    repasses.loadPacket(locacao.Repasse(L));
    ClientDataSet &tipos = m_modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!tipos.isActive())
        tipos.open();
    // OrigemEvento is shared by all users of AdicionarEvento, so the guard puts the earlier value
    // back on a normal return and on an exception alike.
    const QString origem = AdicionarEvento::OrigemEvento;
    const auto restaurar = qScopeGuard([&] { AdicionarEvento::OrigemEvento = origem; });
    const bool impostoAutomatico = contrato.value(QStringLiteral("IRRFCALCULARMANUAL")).toString() == Nao;
    const int repasseDias = contrato.value(QStringLiteral("REPASSE")).toInt();
    ReajusteContrato imposto(m_sm, m_modulos);
    for (repasses.first(); !repasses.eof(); repasses.next()) {
        const qint32 conta = repasses.value(QStringLiteral("ID")).toInt();
        const qint32 dono = repasses.value(QStringLiteral("PROPRIETARIO_ID")).toInt();
        const double porcentagem = repasses.value(QStringLiteral("PORCENTAGEM")).toDouble();
        // An owner without a row among the contract's owners gets rate 0, and so no fee lines.
        const double taxa = taxas.locate(QStringLiteral("PROPRIETARIO_ID"), {dono}) ? taxas.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble() : 0;
        locacao.ContaPagarAtualizarTotal(valorTexto(RenegociacaoPlano::RepasseTotal(recebido, saldo, porcentagem)), conta);
        const QList<RenegociacaoPlano::Linha> linhas = RenegociacaoPlano::Repasses(saldo, quantidade, vencimento, h, porcentagem);
        for (const RenegociacaoPlano::Linha &l : linhas) {
            TContaPagarParcela p;
            p.FContaPagarId = conta;
            p.FVencimento = l.Vencimento;
            p.FParcela = l.Parcela;
            p.FEventoDescricao = QStringLiteral("Aluguel");
            p.FValorParcela = l.Valor;
            locacao.GerarContaPagarParcela(FinanceiroParaJson(p));
        }
        // An empty plan has no first line to take the fee from, so it is tested together with the
        // rate.
        if (taxa > 0 && !linhas.isEmpty()) {
            // The owner's fee lines of the new numbers, each then recomputed by the server's rule.
            if (!tipos.locate(QStringLiteral("ID"), {EventoTaxaAdministracao}))
                throw AppError(QStringLiteral("O evento 12 (taxa de administração) não está cadastrado ou está inativo."));
            AdicionarEvento::OrigemEvento = QStringLiteral("LocacaoImovelTarifaBancaria");
            AdicionarEvento evento(m_sm, m_modulos);
            evento.ChvLocacao = L;
            evento.ChvPrincipal = dono;
            evento.ChvEvento = EventoTaxaAdministracao;
            evento.Parcela = h + 1;
            evento.ParcelaInicial = h + 1;
            evento.Quantidade = quantidade;
            evento.Documento = contrato.value(QStringLiteral("CONTRATONUMERO")).toString();
            // The fee starts from the first payout line, rounded to cents: 900.00 at 10 % gives
            // 90.00. The loop after IncluirEvento then has the server recompute it number by
            // number, which needs the fee lines to exist already.
            evento.Valor = (linhas.first().Valor * (taxa / 100)).roundedToCents();
            evento.Vencimento = vencimento;
            evento.LadoProprietario(QStringLiteral("Repassar para o proprietário"));
            evento.IncluirEvento(0, QString());
            for (const RenegociacaoPlano::Linha &l : linhas)
                m_sm.ContaPagar().RecalcularTaxaAdm(taxa, L, dono, l.Parcela);
        }
        if (!impostoAutomatico)
            continue;
        // Withholding is posted only where the due date, moved back by the contract's REPASSE
        // days, falls in the current year. With REPASSE 10, a line due on 5 January counts for the
        // year before, one due on 20 January for the new year.
        for (const RenegociacaoPlano::Linha &l : linhas)
            if (l.Vencimento.addDays(-repasseDias).year() == Clock::today().year())
                imposto.ImpostoRendaLancar(contrato, {dono, l.Parcela, l.Vencimento, l.Valor, porcentagem, taxa,
                                                      repasses.value(QStringLiteral("CPFCNPJ")).toString(),
                                                      repasses.value(QStringLiteral("NOMERAZAO")).toString()});
    }
}
