/*
 * Reads the instalments of a sale's receivables and payouts, works out what stays, and then writes
 * the deletions, new rows and totals. The three operations share receberLer and repassesLer for
 * the reading. Each opens its batch only after the last read and the last check, and ends it with
 * send(), so an error raised while reading or computing leaves nothing written.
 */
#include "client/sales/administracao/ParcelasEmAbertoVenda.h"

#include "client/sales/administracao/RenegociacaoVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QList>
#include <algorithm>

namespace {

QString texto(Currency valor)
{
    return valor.toBrText(2, false);
}

struct Receber {
    Currency recebido;
    int ultimaQuitada = 0, quitadas = 0;
};

// Adds up the settled rows only. The highest settled number and the count can differ: with 1, 2
// and 5 settled, ultimaQuitada is 5 and quitadas is 3. Renegociar numbers on from the first,
// Rescindir tests the second.
Receber receberLer(TServidorVendaClient &venda, qint32 id)
{
    ClientDataSet linhas;
    linhas.loadPacket(venda.ContaReceberParcelas(id));
    Receber r;
    for (linhas.first(); !linhas.eof(); linhas.next())
        if (linhas.value(QStringLiteral("OK")).toString() == Sim) {
            r.recebido = r.recebido + CampoDinheiro(linhas, QStringLiteral("VALORPARCELA"));
            ++r.quitadas;
            r.ultimaQuitada = std::max(r.ultimaQuitada, linhas.value(QStringLiteral("PARCELA")).toInt());
        }
    return r;
}

// An owner's payout and the instalments a renegotiation keeps (settled or released): their sum,
// how many, and whether all of them are settled.
struct Repasse {
    qint32 id = 0, proprietario = 0;
    Currency mantido;
    int mantidas = 0;
    bool quitadas = true;
};

// Makes one server read for the payouts and one more for each payout's instalments. A payout
// without kept rows comes back with mantidas 0 and quitadas still true, so mantidas has to be
// looked at first.
QList<Repasse> repassesLer(TServidorVendaClient &venda, qint32 vendaId)
{
    QList<Repasse> repasses;
    ClientDataSet pagar;
    pagar.loadPacket(venda.ContaPagar(vendaId));
    for (pagar.first(); !pagar.eof(); pagar.next()) {
        Repasse r{pagar.value(QStringLiteral("ID")).toInt(), pagar.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), {}};
        ClientDataSet linhas;
        linhas.loadPacket(venda.ContaPagarParcelas(r.id));
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            // A row goes only when it is both unsettled and unreleased. One released but not yet
            // paid stays, counts in mantido and turns quitadas false.
            const bool sai = linhas.value(QStringLiteral("OK")).toString() == Nao && linhas.value(QStringLiteral("REPASSELIBERADO")).toString() == Nao;
            if (sai)
                continue;
            r.mantido = r.mantido + CampoDinheiro(linhas, QStringLiteral("VALORPARCELA"));
            ++r.mantidas;
            r.quitadas = r.quitadas && linhas.value(QStringLiteral("OK")).toString() == Sim;
        }
        repasses << r;
    }
    // In a fixed order: the last payout takes the cent a split leaves.
    std::sort(repasses.begin(), repasses.end(), [](const Repasse &a, const Repasse &b) { return a.id < b.id; });
    return repasses;
}

// The rows deleted here must be the ones the readers left out of recebido and mantido, otherwise
// the totals written afterwards would not match the rows that remain.
void emAbertoExcluir(TServidorVendaClient &venda, qint32 receber, const QList<Repasse> &repasses)
{
    venda.ContaReceberParcelaDeletarEmAberto(receber);
    for (const Repasse &r : repasses)
        venda.ContaPagarParcelaDeletarEmAberto(r.id, Nao);
}

} // namespace

// With instalments 1 to 4 settled for 400.00 and a balance of 1000.00 in 3, the new ones are 5, 6
// and 7 of 333.33, 333.33 and 333.34, and the receivable's total becomes 1400.00.
void ParcelasEmAbertoVenda::Renegociar(const Pedido &pedido)
{
    TServidorVendaClient &venda = m_sm.Venda();
    const Receber receber = receberLer(venda, pedido.receber);
    QList<Repasse> repasses = repassesLer(venda, pedido.venda);
    // The shares follow the order of repasses, because n.repasses is read below with the same
    // index. An owner missing from the map goes in with 0 percent.
    QList<double> porcentagens;
    for (const Repasse &r : std::as_const(repasses))
        porcentagens << pedido.porcentagens.value(r.proprietario);
    const QList<RenegociacaoVenda::NovaParcela> novas =
        RenegociacaoVenda::Parcelas(pedido.saldo, pedido.quantidade, receber.ultimaQuitada, pedido.primeiroVencimento, porcentagens);
    // Checked before the batch opens, so a refusal changes nothing. A balance of 0.02 in 5
    // instalments gives 0.004 each, rounded to 0.00, and is refused.
    for (const RenegociacaoVenda::NovaParcela &n : novas)
        if (n.valor <= Currency())
            throw AppError(QStringLiteral("Não foi possível gerar as parcelas.\r\nO Valor para a parcela '%1' é menor que '0,01'.\r\n"
                                          "Informe menos parcelas para continuar...")
                               .arg(n.valor.toBrText(2)));

    RemoteConnection::Batch lote(m_sm.Conexao());
    // The old open rows go before the new ones are created, since they may hold the very numbers
    // after the last settled one that the new rows take.
    emAbertoExcluir(venda, pedido.receber, repasses);
    for (const RenegociacaoVenda::NovaParcela &n : novas) {
        TContaReceberParcela p;
        p.FContaReceberId = pedido.receber;
        p.FParcela = n.numero;
        p.FVencimento = n.vencimento;
        p.FValorParcela = n.valor;
        venda.GerarContaReceberParcela(FinanceiroParaJson(p));
        for (qsizetype o = 0; o < repasses.size(); ++o) {
            TContaPagarParcela r;
            r.FContaPagarId = repasses[o].id;
            r.FParcela = n.numero;
            r.FVencimento = n.vencimento;
            r.FValorParcela = n.repasses.value(o);
            venda.GerarContaPagarParcela(FinanceiroParaJson(r));
            // mantido starts as the sum of the kept rows and grows here into the payout's new
            // total, written after the loop.
            repasses[o].mantido = repasses[o].mantido + r.FValorParcela;
        }
    }
    venda.ContaReceberTotalAtualizar(pedido.receber, texto(receber.recebido + pedido.saldo));
    for (const Repasse &r : std::as_const(repasses))
        venda.ContaPagarTotalAtualizar(r.id, texto(r.mantido));
    lote.send();
}

// With 3 instalments of 500.00 settled and the rest open, the receivable ends at 1500.00. Payouts
// keep their settled and released rows and get the sum of those as total.
void ParcelasEmAbertoVenda::Quitar(qint32 vendaId, qint32 receberId, qint32 imovel)
{
    TServidorVendaClient &venda = m_sm.Venda();
    const Receber receber = receberLer(venda, receberId);
    const QList<Repasse> repasses = repassesLer(venda, vendaId);
    RemoteConnection::Batch lote(m_sm.Conexao());
    emAbertoExcluir(venda, receberId, repasses);
    venda.QuitarContaReceberAtualizarTotal(texto(receber.recebido), receberId);
    for (const Repasse &r : repasses)
        venda.ContaPagarTotalAtualizar(r.id, texto(r.mantido));
    venda.ImovelAlterarStatus(QStringLiteral("Disponível"), imovel);
    venda.AlterarStatus(QStringLiteral("Liquidado"), vendaId);
    lote.send();
}

// Covers every receivable of the sale, where the other two operations work on the one they are
// given. The status of the sale and of the property is not written here.
void ParcelasEmAbertoVenda::Rescindir(qint32 vendaId)
{
    TServidorVendaClient &venda = m_sm.Venda();
    struct Documento {
        qint32 id;
        Receber quitado;
    };
    QList<Documento> receber;
    ClientDataSet documentos;
    documentos.loadPacket(venda.ContaReceber(QString::number(vendaId)));
    for (documentos.first(); !documentos.eof(); documentos.next()) {
        const qint32 id = documentos.value(QStringLiteral("ID")).toInt();
        receber << Documento{id, receberLer(venda, id)};
    }
    const QList<Repasse> repasses = repassesLer(venda, vendaId);

    RemoteConnection::Batch lote(m_sm.Conexao());
    for (const Documento &d : std::as_const(receber)) {
        venda.ContaReceberParcelaDeletarEmAberto(d.id);
        // Without a settled row nothing is left after the deletion above, so the document itself
        // goes.
        if (d.quitado.quitadas == 0)
            venda.ContaReceberDeletar(d.id);
        else
            venda.QuitarContaReceberAtualizarTotal(texto(d.quitado.recebido), d.id);
    }
    for (const Repasse &r : repasses) {
        venda.ContaPagarParcelaDeletarEmAberto(r.id, Nao);
        // Tested before quitadas, which is also true for a payout that keeps no row. A payout with
        // released but unpaid rows takes the last branch and only has its total lowered.
        if (r.mantidas == 0)
            venda.ContaPagarDeletar(r.id);
        else if (r.quitadas)
            venda.QuitarContaPagarAtualizarTotal(texto(r.mantido), r.id);
        else
            venda.ContaPagarTotalAtualizar(r.id, texto(r.mantido));
    }
    lote.send();
}
