/*
 * Turns what is left of an old contract into the terms of the new sale open in the wizard. Aplicar
 * loads the old sale, has receberLer sum up what the buyer settled on each receivable, then copies
 * the terms and lowers the sale value. The financing mode decides the rest: custom tables are
 * rebuilt one by one, a built-in financing gets its remaining count, date and instalment value,
 * and other modes are only recalculated. The results go to the wizard's data sets and to the
 * transfer, which must both outlive the call.
 */
#include "client/sales/financiamento/VendaTransferenciaTermos.h"

#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/TabelasPersonalizadas.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/sales/financiamento/VendaTransferencia.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QList>
#include <algorithm>

using namespace ModosVenda;

namespace {

// The terms the new buyer takes over as they are.
const char *const Copiados[] = {"DATATRANSFERENCIAPOSSE", "TARIFABANCARIA", "CORRESPONDENCIACOMPRADOR", "DESPESA", "TAXAVENDA",
                                "MODOREPASSEVENDA", "COMISSAOVENDA", "COMISSAOCAPTACAO", "COMISSAOINDICACAO", "DESCRICAOIMOVEL",
                                "MODOFINANCIAMENTO", "MULTA", "JUROS", "HONORARIO", "MULTAAPOS", "INDICEREAJUSTE_ID", "REAJUSTEAPOS",
                                "JUROSAPOS", "HONORARIOAPOS", "BOLETO_CONFIGURACAO_ID", "ESCRITURAVALOR", "FINANCIAMENTOTAXAVENDA"};

// One receivable of the buyer: what he paid (its own total, the highest number settled) and the
// first instalment still open (its value in force and due date).
struct Receber {
    // The key by which Aplicar pairs a receivable with a table or with the built-in financing.
    QString documento;
    // The value in force stays zero when no instalment is open.
    Currency pago{}, emVigor{};
    // Stays 0 when nothing is settled, so that the next number, this plus one, is 1.
    int ultimaQuitada = 0;
    // Invalid when no instalment is open, which sends vencimentoSeguinte to its fallback.
    QDate proximoVencimento{};
};

// Asks the server for the sale's receivables, then once more for the instalments of each one kept.
// A receivable without instalments is still listed, with zero totals.
QList<Receber> receberLer(TServidorVendaClient &servidor, qint32 vendaId)
{
    QList<Receber> lista;
    ClientDataSet documentos;
    documentos.loadPacket(servidor.ContaReceber(QString::number(vendaId)));
    for (documentos.first(); !documentos.eof(); documentos.next()) {
        // The owners' commission bills are not the buyer's payments.
        const QString tipo = documentos.value(QStringLiteral("TIPORECEITA")).toString();
        if (tipo != QLatin1String("FINANCIAMENTO") && tipo != QLatin1String("ENTRADA"))
            continue;
        Receber r{documentos.value(QStringLiteral("DOCUMENTO")).toString()};
        ClientDataSet parcelas;
        parcelas.loadPacket(servidor.ContaReceberParcelas(documentos.value(QStringLiteral("ID")).toInt()));
        // Rows are taken in the order the server sends them: the first unsettled one gives the
        // value and due date, and later ones change nothing.
        bool aberta = false;
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            const Currency valor = CampoDinheiro(parcelas, QStringLiteral("VALORPARCELA"));
            if (parcelas.value(QStringLiteral("OK")).toString() == Sim) {
                r.pago = r.pago + valor;
                // The maximum makes the order of settled rows irrelevant: 1, 3, 2 still gives 3.
                r.ultimaQuitada = std::max(r.ultimaQuitada, parcelas.value(QStringLiteral("PARCELA")).toInt());
            } else if (!aberta) {
                aberta = true;
                r.emVigor = valor;
                r.proximoVencimento = parcelas.value(QStringLiteral("VENCIMENTO")).toDate();
            }
        }
        lista << r;
    }
    return lista;
}

// The due date the remaining instalments start from: the first open one's, else the old first
// date moved past the instalments paid.
QDate vencimentoSeguinte(const Receber &r, const QDate &primeiro, int intervalo)
{
    if (r.proximoVencimento.isValid())
        return r.proximoVencimento;
    // With a first date of 10 January, 3 as the last number settled and an interval of 2, the
    // result is 6 months later, 10 July. An interval of 0 counts as 1, and a missing first date
    // stays missing.
    return primeiro.isValid() ? primeiro.addMonths(r.ultimaQuitada * std::max(1, intervalo)) : QDate();
}

} // namespace

void VendaTransferenciaTermos::Aplicar(VendaTransferencia &transferencia)
{
    ClientDataSet anterior;
    // The same provider as the wizard's own sale, so both records can be read by the same field
    // names. The id has to be set before the open.
    anterior.setProvider(&m_modulos.DMA().conexao(), m_c.Venda().providerName());
    anterior.setParam(QStringLiteral("id"), transferencia.VendaAnteriorId);
    anterior.open();
    // Stops before the new sale or the transfer has been touched.
    if (anterior.isEmpty())
        throw AppError(QStringLiteral("Venda não encontrada."));
    TServidorVendaClient &servidor = m_sm.Venda();
    const QList<Receber> recebidos = receberLer(servidor, transferencia.VendaAnteriorId);
    const QString numero = anterior.value(QStringLiteral("CONTRATONUMERO")).toString();

    ClientDataSet &venda = m_c.Venda();
    // Pairs with RegistroPostar at the end; the changes to the sale's fields are made between the
    // two.
    RegistroEditar(venda);
    // A field absent from either data set is skipped rather than treated as an error.
    for (const char *campo : Copiados)
        if (venda.fieldIndex(QString::fromLatin1(campo)) >= 0 && anterior.fieldIndex(QString::fromLatin1(campo)) >= 0)
            venda.setValue(QString::fromLatin1(campo), anterior.value(QString::fromLatin1(campo)));
    venda.setValue(QStringLiteral("DATACONTRATO"), Clock::today());
    // Settled down payments and financing instalments both count. A sale of 300,000 with 20,000
    // and 30,000 settled goes on at 250,000.
    Currency pago;
    for (const Receber &r : recebidos)
        pago = pago + r.pago;
    venda.setValue(QStringLiteral("VALORVENDA"), DinheiroValor(CampoDinheiro(anterior, QStringLiteral("VALORVENDA")) - pago));
    // What was agreed as down payment is paid or goes with the balance: the new buyer owes no entry.
    venda.setValue(QStringLiteral("ENTRADAVALOR"), DinheiroValor(Currency()));
    venda.setValue(QStringLiteral("ENTRADAPARCELADO"), 0);
    venda.setValue(QStringLiteral("ENTRADAVENCTO1PARCELA"), QVariant());

    // The numbering starts from a clean state, so no table name or number from before this call
    // survives in the modes that set none.
    transferencia.NumeracaoContinuar = true;
    transferencia.TabelaNumeroInicial.clear();
    transferencia.ParcelaNumeroInicial = 1;
    transferencia.ParcelaValor = Currency();
    // Asked only now, after MODOFINANCIAMENTO has been copied from the old contract.
    const int modo = m_pagamento.Modo();
    if (modo == Personalizada) {
        m_c.Reabrir(m_c.Parcelamentos(), QStringLiteral("VENDA_ID"), 0);
        // Runs after the sale value and the entry were changed and before the first table is
        // added.
        m_pagamento.Calcular();
        ClientDataSet blocos;
        blocos.loadPacket(servidor.GetFinanciamentoPersonalizado(transferencia.VendaAnteriorId));
        for (blocos.first(); !blocos.eof(); blocos.next()) {
            // The name serves twice: as the key of the table's first number and to find its
            // receivable. With a contract number of 6 characters, the cut at 29 leaves 22 for the
            // name.
            const QString nome = blocos.value(QStringLiteral("NOMETABELA")).toString();
            // The wizard names a table's receivable "<contract>-<table>", cut to 29 characters.
            const auto r = std::find_if(recebidos.cbegin(), recebidos.cend(),
                                        [&](const Receber &x) { return x.documento == (numero + QLatin1Char('-') + nome).left(29); });
            // Without a matching receivable nothing counts as paid: the full count and value
            // remain and the numbering starts at 1.
            const Receber feito = r != recebidos.cend() ? *r : Receber{};
            // A table of 60 with 24 as the last number settled keeps 36 and goes on at number 25.
            const int restantes = CampoInteiro(blocos, QStringLiteral("QUANTIDADEPARCELA")) - feito.ultimaQuitada;
            const Currency financiado = CampoDinheiro(blocos, QStringLiteral("VALORFINANCIADO")) - feito.pago;
            // Either condition is enough to leave the table out, and it then gets no starting
            // number.
            if (restantes <= 0 || financiado <= Currency())
                continue; // paid off
            transferencia.TabelaNumeroInicial.insert(nome, feito.ultimaQuitada + 1);
            m_tabelas.Incluir();
            ClientDataSet &t = m_c.Parcelamentos();
            // These terms pass unchanged; the due date, count and financed value below are worked
            // out from what was paid.
            for (const char *campo : {"NOMETABELA", "BASECALCULOTAXA", "TAXAJUROS", "INTERVALOPARCELA", "INDICEREAJUSTE_ID"})
                t.setValue(QString::fromLatin1(campo), blocos.value(QString::fromLatin1(campo)));
            t.setValue(QStringLiteral("VENCTO1PARCELA"), vencimentoSeguinte(feito, blocos.value(QStringLiteral("VENCTO1PARCELA")).toDate(),
                                                                            CampoInteiro(blocos, QStringLiteral("INTERVALOPARCELA"))));
            t.setValue(QStringLiteral("QUANTIDADEPARCELA"), restantes);
            t.setValue(QStringLiteral("VALORFINANCIADO"), DinheiroValor(financiado));
            // Called once the rate, interval, count and value are all in the row, and before the
            // row is confirmed.
            m_tabelas.ValorFinanciadoSair();
            m_tabelas.Confirmar();
        }
    } else if (ModoPadrao(modo)) {
        // The financing receivable is named by the contract number alone.
        const auto r = std::find_if(recebidos.cbegin(), recebidos.cend(), [&](const Receber &x) { return x.documento == numero; });
        const Receber feito = r != recebidos.cend() ? *r : Receber{};
        // Held at 0 when the last number settled exceeds the count; the instalment value handed
        // over is then zero as well.
        const int restantes = std::max(0, CampoInteiro(anterior, QStringLiteral("FINANCIAMENTOPARCELADO")) - feito.ultimaQuitada);
        transferencia.ParcelaNumeroInicial = feito.ultimaQuitada + 1;
        venda.setValue(QStringLiteral("FINANCIAMENTOTAXAJUROS"), anterior.value(QStringLiteral("FINANCIAMENTOTAXAJUROS")));
        venda.setValue(QStringLiteral("FINANCIAMENTOPARCELADO"), restantes);
        // The interval is fixed at 1, so the fallback date moves one month for each instalment
        // settled.
        venda.setValue(QStringLiteral("FINANCIAMENTOVENCTO1PARCELA"),
                       vencimentoSeguinte(feito, anterior.value(QStringLiteral("FINANCIAMENTOVENCTO1PARCELA")).toDate(), 1));
        // The new buyer pays the instalment in force (readjusted or not), not one priced anew.
        transferencia.ParcelaValor = restantes > 0 ? feito.emVigor : Currency();
        // Comes after the rate, count, due date and instalment value have been set.
        m_pagamento.Calcular();
    } else {
        // No instalments are taken over here: the numbering stays at 1 and only the copied terms
        // and the lowered value count.
        m_pagamento.Calcular();
    }
    RegistroPostar(venda);
}
