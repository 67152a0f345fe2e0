/*
 * Keeps the financing fields of the current sale record in step with its financing mode and payout
 * mode. ModoEscolher stores the mode, loads the custom tables or copies the configured defaults,
 * and then runs Calcular, which clears unused fields and derives the balance, the instalment and
 * the total. ModoRepasseEscolher ends in ModoEscolher, and EntradaSair calls Calcular directly.
 * The formulas stand apart in two functions that touch no dataset.
 */
#include "client/sales/financiamento/CalculoPagamento.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

using namespace ModosVenda;

namespace {

const QString Modo = QStringLiteral("MODOFINANCIAMENTO");
const QString Repasse = QStringLiteral("MODOREPASSEVENDA");

void zerar(ClientDataSet &venda, std::initializer_list<const char *> campos)
{
    for (const char *campo : campos)
        venda.setValue(QString::fromLatin1(campo), 0);
}

} // namespace

// Gives nothing when n is below 1 or the mode has no formula. The total is n times the rounded
// instalment, so it can differ from the balance: 1000.00 in 3 at rate 0 as SeriePostecipada gives
// 333.33 and 999.99.
std::optional<PagamentoFinanciado> FinanciamentoCalcular(int modo, Currency saldo, int n, double taxa)
{
    if (n < 1)
        return std::nullopt;
    const double s = saldo.toDouble();
    const double i = taxa / 100.0;
    PagamentoFinanciado p;
    switch (modo) {
    case Torvanell:
        // Equal amortisation plus a month's interest on the full balance: 1200.00 in 12 at 1
        // percent gives 100.00 + 12.00 = 112.00.
        p.valor = DinheiroArredondar(s / n + s * i);
        break;
    case JurosCompostos:
        // The balance is compounded over all n periods and then divided: the same 1200.00 gives
        // 112.68.
        p.valor = DinheiroArredondar(s * Potencia(1 + i, n) / n);
        break;
    case SeriePostecipada:
        // Rate 0 needs its own branch, since the annuity formula would divide 0 by 0. At 1
        // percent, 1200.00 in 12 gives 106.62.
        p.valor = taxa != 0 ? DinheiroArredondar(s * i / (1 - Potencia(1 + i, -n))) : DinheiroArredondar(s / n);
        break;
    case JurosAcumulativos:
        // Here valor is the instalment before interest, and instalment k adds k times the rate.
        // For 1200.00 in 12 at 1 percent they run from 101.00 to 112.00 and total 1278.00, so the
        // product used for the other modes would not fit.
        p.valor = DinheiroArredondar(s / n);
        for (int k = 1; k <= n; ++k)
            p.total += ParcelaJurosAcumulativos(p.valor, k, taxa);
        return p;
    default:
        return std::nullopt;
    }
    p.total = p.valor * qint64(n);
    return p;
}

Currency ParcelaJurosAcumulativos(Currency valor, int k, double taxa)
{
    return DinheiroArredondar(valor.toDouble() * (1 + k * taxa / 100.0));
}

int CalculoPagamento::Modo() const
{
    // The :: is needed because inside the class Modo names this method, not the field name
    // constant.
    return ModoFinanciamentoIndice(m_c.Venda().value(::Modo).toString());
}

int CalculoPagamento::ModoRepasse() const
{
    return ModoRepasseIndice(m_c.Venda().value(Repasse).toString());
}

Currency CalculoPagamento::TabelasFinanciado() const
{
    return SomaColuna(m_c.Parcelamentos(), QStringLiteral("VALORFINANCIADO"));
}

// The steps depend on each other: fields are cleared before the balance reads them, and the
// balance is ready before the instalment is computed. The mode is read from the record, so callers
// must store it first.
void CalculoPagamento::Calcular()
{
    ClientDataSet &venda = m_c.Venda();
    RegistroEditar(venda);
    const int m = Modo();
    // The fields a mode has no use for are zeroed first: the balance never counts a dropped down payment.
    if (m == Nenhum || m == Personalizada) {
        venda.setValue(QStringLiteral("ENTRADAVENCTO1PARCELA"), QVariant());
        venda.setValue(QStringLiteral("FINANCIAMENTOVENCTO1PARCELA"), QVariant());
        zerar(venda, {"ENTRADAVALOR", "ENTRADAPARCELADO", "FINANCIAMENTOTAXAJUROS", "FINANCIAMENTOPARCELADO", "FINANCIAMENTOVALOR",
                      "FINANCIAMENTOVALORTOTAL"});
    }
    const Currency vendaValor = CampoDinheiro(venda, QStringLiteral("VALORVENDA"));
    // In the custom mode the balance is what the tables do not cover: a sale of 100000.00 with
    // 80000.00 in tables leaves 20000.00. Other modes subtract the down payment.
    const Currency saldo = m == Personalizada ? vendaValor - TabelasFinanciado() : vendaValor - CampoDinheiro(venda, QStringLiteral("ENTRADAVALOR"));
    venda.setValue(QStringLiteral("SALDOPAGAR"), DinheiroValor(saldo));
    if (m == Nenhum)
        zerar(venda, {"MULTA", "MULTAAPOS", "JUROS", "JUROSAPOS", "HONORARIO", "HONORARIOAPOS"});
    if (m != Personalizada) {
        venda.setValue(QStringLiteral("PRICEAPLICADA"), QStringLiteral("Não"));
        venda.setValue(QStringLiteral("PRICEAPOS"), QVariant());
        // The custom tables of the sale go (the deletions reach the database with the save).
        ClientDataSet &tabelas = m_c.Parcelamentos();
        // Reopened by the sale's id before deleting, so that tables already saved are loaded and
        // removed as well.
        if (m_c.Reabrir)
            m_c.Reabrir(tabelas, QStringLiteral("VENDA_ID"), venda.value(QStringLiteral("ID")));
        if (tabelas.isActive())
            while (!tabelas.isEmpty()) {
                // Deletes from the top until the dataset is empty, so it does not matter where the
                // cursor goes after a deletion.
                tabelas.first();
                tabelas.deleteRecord();
            }
    }
    const int n = CampoInteiro(venda, QStringLiteral("FINANCIAMENTOPARCELADO"));
    // Nenhum and Personalizada get no result here and keep the zeros written above.
    // JurosAcumulativos is left out of the transfer rule because its instalments differ from one
    // another, so one fixed value cannot stand for them.
    if (auto p = FinanciamentoCalcular(m, saldo, n, CampoReal(venda, QStringLiteral("FINANCIAMENTOTAXAJUROS")))) {
        // A transfer's new buyer goes on paying the old contract's instalment.
        if (m_c.Transferencia && !m_c.Transferencia->ParcelaValor.isZero() && m != JurosAcumulativos)
            p = PagamentoFinanciado{m_c.Transferencia->ParcelaValor, m_c.Transferencia->ParcelaValor * qint64(n)};
        venda.setValue(QStringLiteral("FINANCIAMENTOVALOR"), DinheiroValor(p->valor));
        venda.setValue(QStringLiteral("FINANCIAMENTOVALORTOTAL"), DinheiroValor(p->total));
    }
}

// With todas false only the rows marked multa are copied: fine, late interest and fee with their
// day counts. The sale's present values are overwritten.
void CalculoPagamento::configuracoesCopiar(bool todas)
{
    ClientDataSet &venda = m_c.Venda();
    struct Copia {
        const char *venda;
        const char *configuracao;
        bool multa;
    };
    static const Copia copias[] = {{"FINANCIAMENTOTAXAJUROS", "VENDATAXAJUROS", false},
                                   {"INDICEREAJUSTE_ID", "VENDA_INDICEREAJUSTE_ID", false},
                                   {"REAJUSTEAPOS", "VENDAREAJUSTEAPOS", false},
                                   {"MULTA", "VENDAMULTA", true},
                                   {"MULTAAPOS", "VENDAMULTAAPOS", true},
                                   {"JUROS", "VENDAJUROS", true},
                                   {"JUROSAPOS", "VENDAJUROSAPOS", true},
                                   {"HONORARIO", "VENDAHONORARIO", true},
                                   {"HONORARIOAPOS", "VENDAHONORARIOAPOS", true}};
    for (const Copia &c : copias)
        if (todas || c.multa)
            venda.setValue(QString::fromLatin1(c.venda), m_c.Configuracao(QString::fromLatin1(c.configuracao)));
}

CalculoPagamento::Disposicao CalculoPagamento::ModoDisposicao() const
{
    const int m = Modo();
    return m == Nenhum ? Disposicao::Nenhum : m == Personalizada ? Disposicao::Personalizado : Disposicao::Padrao;
}

// An index outside the list counts as Nenhum. The mode is written to the record before Calcular
// and ModoDisposicao, which both read it from there.
CalculoPagamento::Disposicao CalculoPagamento::ModoEscolher(int indice)
{
    ClientDataSet &venda = m_c.Venda();
    RegistroEditar(venda);
    if (indice < 0 || indice >= ModosFinanciamento().size())
        indice = Nenhum;
    // The record is put back to Nenhum and recalculated before the message, so it is already
    // consistent when SilentAbort ends the call.
    if (ModoRepasse() == Administrada && indice == Personalizada) {
        venda.setValue(::Modo, ModosFinanciamento().at(Nenhum));
        Calcular();
        MensagemInformacao(QStringLiteral("Este tipo de financiamento não é permitido para o modo de repase 'Venda administrada pela "
                                          "imobiliária'. Escolha outro tipo de financiamento."));
        throw SilentAbort();
    }
    venda.setValue(::Modo, ModosFinanciamento().at(indice));
    if (indice == Personalizada) {
        ClientDataSet &tabelas = m_c.Parcelamentos();
        // Opened only when still closed, so tables being edited are not reloaded over the user's
        // changes.
        if (!tabelas.isActive() && m_c.Reabrir)
            m_c.Reabrir(tabelas, QStringLiteral("VENDA_ID"), venda.value(QStringLiteral("ID")));
    }
    // Only a new sale takes the defaults; an existing one keeps its own terms. This comes before
    // Calcular because the copied rate enters the instalment.
    if (indice != Nenhum && m_c.VendaNova())
        configuracoesCopiar(indice != Personalizada);
    Calcular();
    return ModoDisposicao();
}

// Tells whether the payout mode allows financing. Without an open sale it answers false and
// changes nothing.
bool CalculoPagamento::ModoRepasseEscolher()
{
    ClientDataSet &venda = m_c.Venda();
    if (!venda.isActive())
        return false;
    const int repasse = ModoRepasse();
    const bool financia = repasse == ImovelProprio || repasse == Administrada;
    if (!financia) {
        RegistroEditar(venda);
        venda.setValue(::Modo, ModosFinanciamento().at(Nenhum));
    }
    // Choosing the stored mode again applies its rules under the new payout mode, so a custom
    // financing is refused here too, and SilentAbort may leave this method.
    ModoEscolher(Modo());
    return financia;
}

// Calcular goes first because it may zero the down payment, and then no count is set. A down
// payment that remains without a count becomes a single instalment.
void CalculoPagamento::EntradaSair()
{
    Calcular();
    ClientDataSet &venda = m_c.Venda();
    if (CampoDinheiro(venda, QStringLiteral("ENTRADAVALOR")) > Currency() && CampoInteiro(venda, QStringLiteral("ENTRADAPARCELADO")) <= 0)
        venda.setValue(QStringLiteral("ENTRADAPARCELADO"), 1);
}

bool CalculoPagamento::TaxaVendaFinanciamentoExibir() const
{
    return ModoRepasse() == Administrada && ModoPadrao(Modo());
}
