/*
 * Turns a sale's figures into receivable and payable documents and posts them on the server.
 * FinanceiroGerar chooses by ModoRepasse which ones exist: commission receivables from the owners,
 * or the buyer's receivables, joined by the owners' payouts when the mode is Administrada.
 * CorretagemGerar builds the brokers' payables. Both only fill lists in memory from
 * VendaLancamentoDados; Lancar sends them, giving each document its id first. TaxaVerificar may
 * show a message and abort, so it is best passed before a transaction is open.
 */
#include "client/sales/financiamento/VendaLancamentos.h"

#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/TabelaSAC.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <algorithm>
#include <cmath>

using namespace ModosVenda;

namespace VendaLancamentos {

namespace {

using Dados = VendaLancamentoDados;

// Fills what receivables and payables have in common. pessoa names the key that identifies the
// person and pessoaId is its value, so the same document type can serve buyers, owners and
// brokers. The amount and the instalments are left to the caller and the document's id to Lancar.
template <class Documento>
void cabecalho(const Dados &d, Documento &conta, const char *pessoa, qint32 pessoaId, const QString &documento)
{
    conta.FCadastroIdNome = QString::fromLatin1(pessoa);
    conta.FCadastroId = pessoaId;
    conta.FVendaId = d.VendaId;
    conta.FParcelamentoId = 1;
    conta.FPlanoContaId = d.PlanoContaId;
    conta.FDepartamentoId = d.DepartamentoId;
    conta.FDocumento = documento;
    conta.FDataEmissao = d.DataContrato;
    conta.FDataCompetencia = d.DataContrato;
}

DocumentoReceber receber(const Dados &d, const char *pessoa, qint32 pessoaId, const QString &documento, const QString &tipo)
{
    DocumentoReceber r;
    cabecalho(d, r.conta, pessoa, pessoaId, documento);
    r.conta.FTipoReceita = tipo;
    return r;
}

DocumentoPagar pagar(const Dados &d, const char *pessoa, qint32 pessoaId, const QString &documento, const QString &tipo)
{
    DocumentoPagar p;
    cabecalho(d, p.conta, pessoa, pessoaId, documento);
    p.conta.FTipoDespesa = tipo;
    return p;
}

// FContaReceberId is not set here, because the document has no id before Lancar.
TContaReceberParcela parcelaReceber(int numero, const QDate &vencimento, Currency valor, Currency tarifa)
{
    TContaReceberParcela p;
    p.FParcela = numero;
    p.FVencimento = vencimento;
    p.FValorParcela = valor;
    p.FTarifaBancaria = tarifa;
    return p;
}

// The buyer's instalments of a plan: number, due date and amount.
struct Parcela {
    int numero = 0;
    QDate vencimento;
    Currency valor;
};

// The first instalment falls on the given date and the others follow a month apart: three from
// 10/03 are due 10/03, 10/04 and 10/05. Numbering starts at 1 even when a transfer continues that
// of the financing.
QList<Parcela> entradaParcelas(const Dados &d)
{
    QList<Parcela> parcelas;
    const QList<Currency> valores = ParcelasDividir(d.EntradaValor, d.EntradaParcelado);
    for (int k = 1; k <= valores.size(); ++k)
        parcelas.append({k, Dates::addMonths(d.EntradaVencto1Parcela, k - 1), valores[k - 1]});
    return parcelas;
}

// A transfer that continues the numbering gives the first number, never below 1: a
// ParcelaNumeroInicial of 13 with 24 instalments numbers them 13 to 36, and 0 starts at 1.
int financiamentoInicio(const Dados &d)
{
    return d.Transferencia && d.Transferencia->NumeracaoContinuar ? std::max(1, d.Transferencia->ParcelaNumeroInicial) : 1;
}

QList<Parcela> financiamentoParcelas(const Dados &d)
{
    QList<Parcela> parcelas;
    const int inicio = financiamentoInicio(d);
    for (int j = 1; j <= d.FinanciamentoParcelado; ++j) {
        // With JurosAcumulativos the amount depends on j; the other modes repeat
        // FinanciamentoValor. j counts from 1 whatever number the instalment carries, so a
        // continued numbering changes neither amounts nor due dates.
        const Currency valor = d.ModoFinanciamento == JurosAcumulativos
                                   ? ParcelaJurosAcumulativos(d.FinanciamentoValor, j, d.FinanciamentoTaxaJuros)
                                   : d.FinanciamentoValor;
        parcelas.append({inicio + j - 1, Dates::addMonths(d.FinanciamentoVencto1Parcela, j - 1), valor});
    }
    return parcelas;
}

// Keeps the order of d.Proprietarios, because callers match the shares to the owners by index.
QList<double> porcentagens(const Dados &d)
{
    QList<double> p;
    for (const Dados::Proprietario &proprietario : d.Proprietarios)
        p.append(proprietario.Porcentagem);
    return p;
}

// The fee is kept as a negative amount whatever the sign of the value or the rate: 1,000.00 at 5 %
// gives -50.00.
Currency retencao(Currency valor, double taxa)
{
    return -DinheiroArredondar(std::fabs(valor.toDouble() * taxa / 100.0));
}

// Each owner's payout of the buyer's instalments: his share of each, the agency's fee withheld.
void repasses(const Dados &d, const QList<Parcela> &parcelas, const QString &documento, const QString &tipo, double taxa,
              QList<DocumentoPagar> &porProprietario)
{
    QList<QList<Currency>> partes; // by instalment, by owner
    // Each instalment is divided among all owners in one call, before the documents are built
    // owner by owner. For 1,000.00 with shares of 60 and 40 and a fee of 5 %, the owners get
    // 600.00 and 400.00, with -30.00 and -20.00 withheld.
    for (const Parcela &p : parcelas)
        partes.append(PartilhasDividir(p.valor, porcentagens(d)));
    for (qsizetype o = 0; o < d.Proprietarios.size(); ++o) {
        DocumentoPagar doc = pagar(d, "PROPRIETARIO_ID", d.Proprietarios[o].Id, documento, tipo);
        for (qsizetype k = 0; k < parcelas.size(); ++k) {
            TContaPagarParcela p;
            p.FParcela = parcelas[k].numero;
            p.FVencimento = parcelas[k].vencimento;
            p.FValorParcela = partes[k][o];
            p.FRetencaoHonorario = retencao(p.FValorParcela, taxa);
            // The document's amount adds up the gross shares; the fee stays in FRetencaoHonorario
            // and is not deducted here.
            doc.conta.FValor += p.FValorParcela;
            doc.parcelas.append(p);
        }
        // Assigned by index, so the list passed in must already have one entry for each owner.
        porProprietario[o] = doc;
    }
}

void tabelasReceber(const Dados &d, QList<VendaDocumento> &documentos)
{
    QList<Dados::Tabela> tabelas = d.Tabelas;
    // The documents follow the tables' names; tables of the same name keep the order they came in.
    std::stable_sort(tabelas.begin(), tabelas.end(), [](const Dados::Tabela &a, const Dados::Tabela &b) { return a.Nome < b.Nome; });
    for (const Dados::Tabela &t : tabelas) {
        const bool sac = BaseCalculoIndice(t.Base) == Sac;
        int inicio = 1;
        // Each table continues its own numbering, looked up by its name; one that the transfer
        // does not list starts at 1.
        if (d.Transferencia && d.Transferencia->NumeracaoContinuar && d.Transferencia->TabelaNumeroInicial.contains(t.Nome))
            inicio = std::max(1, d.Transferencia->TabelaNumeroInicial.value(t.Nome));
        // Contract number and table name are cut to 29 characters together, so a long pair loses
        // its end.
        DocumentoReceber doc = receber(d, "INQUILINOCOMPRADOR_ID", d.CompradorId, (d.ContratoNumero + QLatin1Char('-') + t.Nome).left(29),
                                       QStringLiteral("FINANCIAMENTO"));
        // A SAC document carries the financed principal, as its interest is recorded on the
        // instalments; the other bases carry ValorTotalFinanciado.
        doc.conta.FValor = sac ? t.ValorFinanciado : t.ValorTotalFinanciado;
        doc.conta.FFinanciamentoSaldoDevedor = t.ValorFinanciado;
        TTabelaSAC schedule;
        if (sac) {
            schedule.ValorFinanciado = t.ValorFinanciado;
            schedule.ParcelaQuantidade = t.Quantidade;
            schedule.TaxaJuros = t.TaxaJuros;
            schedule.Simular();
        }
        for (int j = 1; j <= t.Quantidade; ++j) {
            // Intervalo counts months: with 3, a table starting on 10/01 is due 10/01, 10/04 and
            // 10/07.
            TContaReceberParcela p = parcelaReceber(inicio + j - 1, Dates::addMonths(t.Vencto1Parcela, (j - 1) * t.Intervalo), t.ValorParcela,
                                                    d.TarifaBancaria);
            // The schedule's line replaces the flat ValorParcela and adds its split into interest
            // and amortisation. The count check keeps GetParcela within the lines Simular
            // produced; an instalment beyond them keeps ValorParcela.
            if (sac && j <= schedule.CountParcelas()) {
                const TParcelaSAC &linha = schedule.GetParcela(j);
                p.FValorParcela = linha.Valor;
                p.FFinanciamentoJuros = linha.Juros;
                p.FFinanciamentoAmortizacao = linha.Amortizacao;
                p.FEventoDescricao = QStringLiteral("Amortização");
            }
            doc.parcelas.append(p);
        }
        documentos.append(doc);
    }
}

} // namespace

// The fee is required in the two modes named here and ignored in the others. Null, 0 and 100 are
// refused and other values pass: 6 returns quietly, while 0 shows the message and throws.
void TaxaVerificar(const VendaLancamentoDados &d)
{
    if (d.ModoRepasse != SomenteComissao && d.ModoRepasse != Administrada)
        return;
    if (d.TaxaVenda && *d.TaxaVenda != 0 && *d.TaxaVenda != 100)
        return;
    MensagemInformacao(QStringLiteral("O valor '") + (d.TaxaVenda ? QString::number(*d.TaxaVenda) : QString()) + QStringLiteral("'")
                       + QStringLiteral(" inserido no campo ") + QStringLiteral("'Taxa Administração de Venda' não é válido!")
                       + QStringLiteral("\r\n") + QStringLiteral("Valor nulo, em branco ou inválido.") + QStringLiteral("\r\n")
                       + QStringLiteral("Por favor, verifique para continuar..."));
    throw SilentAbort();
}

QList<VendaDocumento> FinanceiroGerar(const VendaLancamentoDados &d)
{
    QList<VendaDocumento> documentos;
    TaxaVerificar(d);
    const QString n = d.ContratoNumero;

    if (d.ModoRepasse == SomenteComissao) {
        // The commission is divided by the owners' percentages. Each owner owes his part in a
        // single instalment due on the contract date, with no bank tariff.
        const QList<Currency> partes = PartilhasDividir(d.ValorComissaoVenda, porcentagens(d));
        for (qsizetype o = 0; o < d.Proprietarios.size(); ++o) {
            DocumentoReceber doc =
                receber(d, "PROPRIETARIO_ID", d.Proprietarios[o].Id, n + QStringLiteral("-Comissão de Venda"), QStringLiteral("COMISSAO"));
            doc.conta.FValor = partes[o];
            doc.parcelas.append(parcelaReceber(1, d.DataContrato, partes[o], Currency()));
            documentos.append(doc);
        }
    }
    // SomenteComissao ends here with the owners' commissions: no document is made for the buyer.
    if (d.ModoRepasse != ImovelProprio && d.ModoRepasse != Administrada)
        return documentos;

    if (d.ModoFinanciamento == Personalizada) {
        tabelasReceber(d, documentos);
    } else {
        if (d.EntradaValor > Currency()) {
            DocumentoReceber entrada = receber(d, "INQUILINOCOMPRADOR_ID", d.CompradorId, n + QStringLiteral("-ENTRADA"), QStringLiteral("ENTRADA"));
            entrada.conta.FValor = d.EntradaValor;
            for (const Parcela &p : entradaParcelas(d))
                entrada.parcelas.append(parcelaReceber(p.numero, p.vencimento, p.valor, d.TarifaBancaria));
            documentos.append(entrada);
        }
        DocumentoReceber financiamento = receber(d, "INQUILINOCOMPRADOR_ID", d.CompradorId, n, QStringLiteral("FINANCIAMENTO"));
        // Without instalments the balance to pay is taken as the document's amount.
        financiamento.conta.FValor = d.FinanciamentoParcelado > 0 ? d.FinanciamentoValorTotal : d.SaldoPagar;
        for (const Parcela &p : financiamentoParcelas(d))
            financiamento.parcelas.append(parcelaReceber(p.numero, p.vencimento, p.valor, d.TarifaBancaria));
        documentos.append(financiamento);
    }

    // ImovelProprio ends with the buyer's documents; owners are paid out only under Administrada.
    if (d.ModoRepasse != Administrada)
        return documentos;
    const double taxaVenda = d.TaxaVenda.value_or(0);
    // The financing fee is agreed for the instalments of a built-in mode; anything else pays the sale fee.
    const bool taxaFinanciamento = ModoPadrao(d.ModoFinanciamento) && d.FinanciamentoParcelado > 0;
    // One slot for each owner, as repasses needs. The two lists are filled first and joined
    // afterwards, so that an owner's down payment payout stands directly before his financing
    // payout.
    QList<DocumentoPagar> entradas(d.Proprietarios.size());
    QList<DocumentoPagar> financiamentos(d.Proprietarios.size());
    if (d.EntradaValor > Currency())
        repasses(d, entradaParcelas(d), n + QStringLiteral(" - ENTRADA"), QStringLiteral("ENTRADA"), taxaVenda, entradas);
    repasses(d, financiamentoParcelas(d), n, QStringLiteral("REPASSE"), taxaFinanciamento ? d.FinanciamentoTaxaVenda : taxaVenda,
             financiamentos);
    for (qsizetype o = 0; o < d.Proprietarios.size(); ++o) {
        if (d.EntradaValor > Currency())
            documentos.append(entradas[o]);
        documentos.append(financiamentos[o]);
    }
    return documentos;
}

// Makes one payable for each commission that has a broker and skips the rest. The total and the
// instalment amount are both taken from the commission as they are, so they have to agree before
// this call.
QList<VendaDocumento> CorretagemGerar(const VendaLancamentoDados &d)
{
    QList<VendaDocumento> documentos;
    for (const VendaLancamentoDados::Comissao &c : d.Comissoes) {
        if (c.CorretorId <= 0)
            continue;
        DocumentoPagar doc =
            pagar(d, "CORRETOR_ID", c.CorretorId, d.ContratoNumero + QStringLiteral(" - Comissão de ") + c.Tipo, QStringLiteral("CORRETAGEM"));
        // Replaces the sale's account plan, which pagar has just filled in.
        doc.conta.FPlanoContaId = d.ComissaoPlanoContaId;
        doc.conta.FValor = c.Valor;
        for (int k = 1; k <= c.Quantidade; ++k) {
            TContaPagarParcela p;
            p.FParcela = k;
            p.FVencimento = Dates::addMonths(c.Vencto1Parcela, k - 1);
            p.FValorParcela = c.ParcelaValor;
            doc.parcelas.append(p);
        }
        documentos.append(doc);
    }
    return documentos;
}

// Belongs inside the caller's transaction, since one document is spread over several calls. The
// ids are written into the caller's documents and also returned in list order. Receivable and
// payable ids are mixed there, so an id alone does not tell which kind it belongs to.
QList<qint32> Lancar(TSM &sm, QList<VendaDocumento> &documentos)
{
    QList<qint32> ids;
    for (VendaDocumento &documento : documentos) {
        if (auto *r = std::get_if<DocumentoReceber>(&documento)) {
            // The id is fetched before anything is sent, because the document and each of its
            // instalments carry it.
            r->conta.FId = qint32(sm.Utils().ObterId(QStringLiteral("contarecebers")));
            sm.Venda().GerarContaReceber(FinanceiroParaJson(r->conta));
            for (TContaReceberParcela &p : r->parcelas) {
                p.FContaReceberId = r->conta.FId;
                sm.Venda().GerarContaReceberParcela(FinanceiroParaJson(p));
            }
            ids.append(r->conta.FId);
        } else {
            auto &p = std::get<DocumentoPagar>(documento);
            p.conta.FId = qint32(sm.Utils().ObterId(QStringLiteral("contapagars")));
            sm.Venda().GerarContaPagar(FinanceiroParaJson(p.conta));
            for (TContaPagarParcela &parcela : p.parcelas) {
                parcela.FContaPagarId = p.conta.FId;
                sm.Venda().GerarContaPagarParcela(FinanceiroParaJson(parcela));
            }
            ids.append(p.conta.FId);
        }
    }
    return ids;
}

} // namespace VendaLancamentos
