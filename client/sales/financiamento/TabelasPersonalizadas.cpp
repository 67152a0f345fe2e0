/*
 * Edits the custom financing tables of a sale and keeps SALDOPAGAR, the balance still to be
 * financed, in step with them. An action starts a row or takes the current one, the field-exit
 * methods recompute the amounts that depend on the field left, and Confirmar or
 * TabelaFinanciamentoInserir checks the row and stores it through gravar. The datasets and the SAC
 * schedule live in the shared VendaContexto, so the methods work on whichever row is current. The
 * financing page and the instalment-plan page share the checks and the storing but differ in when
 * the ID is assigned and how the balance is recomputed.
 */
#include "client/sales/financiamento/TabelasPersonalizadas.h"

#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/TabelaPRICE.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

using namespace ModosVenda;

namespace {

const QString Nome = QStringLiteral("NOMETABELA");
const QString Base = QStringLiteral("BASECALCULOTAXA");
const QString Financiado = QStringLiteral("VALORFINANCIADO");
const QString Quantidade = QStringLiteral("QUANTIDADEPARCELA");
const QString Parcela = QStringLiteral("VALORPARCELA");
const QString Total = QStringLiteral("VALORTOTALFINANCIADO");
const QString Taxa = QStringLiteral("TAXAJUROS");
const QString Intervalo = QStringLiteral("INTERVALOPARCELA");
const QString Vencimento = QStringLiteral("VENCTO1PARCELA");
const QString QtdParcelas = QStringLiteral("Qtd. Parcelas");

// A row to work on: the one being edited or inserted, or the current one.
bool linha(const ClientDataSet &t)
{
    // The state is tested first, so that a row still being inserted counts even while the table
    // holds no stored record.
    return t.isActive() && (t.state() != ClientDataSet::State::Browse || !t.isEmpty());
}

} // namespace

TabelasPersonalizadas::BaseRegras TabelasPersonalizadas::Regras(const QString &base)
{
    const int b = BaseCalculoIndice(base);
    BaseRegras r;
    r.ultimaParcelaVisivel = b == ModosVenda::Sac;
    // The amount of a SAC table is a result of the schedule (its first instalment), so it cannot
    // be typed.
    r.valorSomenteLeitura = b == ModosVenda::Sac;
    r.rotuloValor = b == ModosVenda::Sac ? QStringLiteral("Primeira Parcela: ") : QStringLiteral("Valor da Parcela: ");
    r.taxaHabilitada = b != BaseNenhum;
    return r;
}

bool TabelasPersonalizadas::Sac() const
{
    ClientDataSet &t = m_c.Parcelamentos();
    return linha(t) && BaseCalculoIndice(t.value(Base).toString()) == ModosVenda::Sac;
}

int TabelasPersonalizadas::quantidade() const
{
    return CampoInteiro(m_c.Parcelamentos(), Quantidade);
}

void TabelasPersonalizadas::BaseAplicar()
{
    ClientDataSet &t = m_c.Parcelamentos();
    RegistroEditar(t);
    const int b = BaseCalculoIndice(t.value(Base).toString());
    if (b == ModosVenda::Sac)
        t.setValue(Intervalo, 1);
    if (b == BaseNenhum)
        t.setValue(Taxa, 0.0);
}

void TabelasPersonalizadas::numeracaoReiniciar()
{
    // Alterar and Remover call this before they look for a row, so the flag is cleared even when
    // there is nothing to edit or delete.
    if (m_c.Transferencia)
        m_c.Transferencia->NumeracaoContinuar = false;
}

void TabelasPersonalizadas::Incluir()
{
    // Comes before SALDOPAGAR is read below, because that balance becomes the new table's proposed
    // value.
    m_pagamento.Calcular();
    ClientDataSet &t = m_c.Parcelamentos();
    if (!t.isActive() && m_c.Reabrir)
        m_c.Reabrir(t, QStringLiteral("VENDA_ID"), m_c.Venda().value(QStringLiteral("ID")));
    t.append();
    t.setValue(QStringLiteral("ID"), m_c.ObterId(QStringLiteral("venda_parcelamentos")));
    t.setValue(Intervalo, 0);
    t.setValue(Quantidade, 1);
    t.setValue(Financiado, m_c.Venda().value(QStringLiteral("SALDOPAGAR")));
    t.setValue(Base, BasesCalculo().at(BaseNenhum));
    t.setValue(Taxa, 0.0);
}

void TabelasPersonalizadas::Alterar()
{
    numeracaoReiniciar();
    ClientDataSet &t = m_c.Parcelamentos();
    if (!t.isActive() || t.isEmpty())
        throw SilentAbort();
    ClientDataSet &venda = m_c.Venda();
    RegistroEditar(venda);
    // The table's own value goes back into the balance, since ParcelamentoValidar compares the
    // edited value with SALDOPAGAR. With 20.000,00 left and a table of 30.000,00 the balance
    // becomes 50.000,00, so the table can be raised up to that amount.
    venda.setValue(QStringLiteral("SALDOPAGAR"), DinheiroValor(CampoDinheiro(venda, QStringLiteral("SALDOPAGAR")) + CampoDinheiro(t, Financiado)));
    t.edit();
}

void TabelasPersonalizadas::Remover()
{
    numeracaoReiniciar();
    ClientDataSet &t = m_c.Parcelamentos();
    if (!t.isActive() || t.isEmpty())
        return;
    t.deleteRecord();
    CalcularParcelamento();
}

void TabelasPersonalizadas::Cancelar()
{
    ClientDataSet &t = m_c.Parcelamentos();
    if (t.isActive())
        t.cancel();
    // Recomputing from the sale value also takes out again what Alterar had added to the balance.
    CalcularParcelamento();
}

void TabelasPersonalizadas::CalcularParcelamento()
{
    ClientDataSet &venda = m_c.Venda();
    RegistroEditar(venda);
    // Worked out from VALORVENDA each time rather than adjusted, so repeated calls give the same
    // balance: a sale of 100.000,00 with tables of 30.000,00 leaves 70.000,00.
    venda.setValue(QStringLiteral("SALDOPAGAR"), DinheiroValor(CampoDinheiro(venda, QStringLiteral("VALORVENDA")) - m_pagamento.TabelasFinanciado()));
}

void TabelasPersonalizadas::PlanoEscolher(const QString &nome)
{
    ClientDataSet &t = m_c.Parcelamentos();
    RegistroEditar(t);
    t.setValue(Nome, nome);
    ClientDataSet *planos = m_c.planos;
    // A name that matches no preset plan is still kept as the table's name; the other fields then
    // stay as they are.
    if (!planos || !planos->isActive() || !planos->locate(QStringLiteral("DESCRICAO"), {nome}))
        return;
    t.setValue(QStringLiteral("INDICEREAJUSTE_ID"), planos->value(QStringLiteral("INDICEREAJUSTE_ID")));
    t.setValue(Base, planos->value(QStringLiteral("VENDABASECALCULOTAXA")));
    t.setValue(Taxa, CampoReal(*planos, QStringLiteral("VENDATAXAJUROS")));
    t.setValue(Quantidade, CampoInteiro(*planos, QStringLiteral("NUMEROPARCELA")));
    t.setValue(Intervalo, CampoInteiro(*planos, QStringLiteral("INTERVALO")));
    // Comes last because the amounts depend on the base, rate and count just copied.
    ValorFinanciadoSair();
}

void TabelasPersonalizadas::ValorFinanciadoSair()
{
    ClientDataSet &t = m_c.Parcelamentos();
    if (!linha(t))
        return;
    // SAC instalments differ from row to row, so their total comes from the schedule and not from
    // the multiplication below.
    if (Sac()) {
        TabelaSACAtualizar(true);
        return;
    }
    const int n = quantidade();
    if (n <= 0)
        return;
    RegistroEditar(t);
    const Currency pv = CampoDinheiro(t, Financiado);
    const double taxa = CampoReal(t, Taxa);
    const int base = BaseCalculoIndice(t.value(Base).toString());
    // The plain division is the default; it also stands for the PRICE and compound bases when the
    // rate is 0 or less. For 1.000,00 in 3 at 1 % the amount is 333,33 without a base, 340,02 by
    // PRICE and 343,43 by compound interest (1,030301 × 1.000,00 / 3).
    Currency parcela = DinheiroArredondar(pv.toDouble() / n);
    if (base == Price && taxa > 0)
        parcela = PriceParcela(pv, n, taxa);
    else if (base == BaseJurosCompostos && taxa > 0)
        parcela = DinheiroArredondar(Potencia(1 + taxa / 100.0, n) * pv.toDouble() / n);
    t.setValue(Parcela, DinheiroValor(parcela));
    // The total is the rounded instalment times the count, as in 340,02 × 3 = 1.020,06.
    t.setValue(Total, DinheiroValor(parcela * qint64(n)));
}

void TabelasPersonalizadas::ValorParcelaSair()
{
    ClientDataSet &t = m_c.Parcelamentos();
    const int n = quantidade();
    if (!linha(t) || Sac() || n <= 0)
        return;
    RegistroEditar(t);
    const Currency parcela = CampoDinheiro(t, Parcela);
    const double taxa = CampoReal(t, Taxa);
    if (BaseCalculoIndice(t.value(Base).toString()) == Price && taxa > 0) {
        const double i = taxa / 100.0;
        const double fator = Potencia(1 + i, n);
        // The annuity solved for the principal. At 1 % in 3 the divisor is about 0,340022, so an
        // instalment of 340,02 gives 999,99: the cents lost when the instalment was rounded do not
        // come back.
        t.setValue(Financiado, DinheiroValor(DinheiroArredondar(parcela.toDouble() / (fator * i / (fator - 1)))));
    } else {
        t.setValue(Financiado, DinheiroValor(parcela * qint64(n)));
    }
    t.setValue(Total, DinheiroValor(parcela * qint64(n)));
}

void TabelasPersonalizadas::TabelaSACAtualizar(bool exibir)
{
    ClientDataSet &t = m_c.Parcelamentos();
    const Currency pv = CampoDinheiro(t, Financiado);
    const int n = quantidade();
    m_c.Sac.ValorFinanciado = pv;
    m_c.Sac.ParcelaQuantidade = n;
    m_c.Sac.TaxaJuros = CampoReal(t, Taxa);
    m_c.Sac.LimparParcelas();
    m_c.Sac.Simular();
    // The shared schedule is rebuilt in any case; the row is written only for a positive value in
    // at least two instalments, and otherwise keeps its earlier amounts.
    if (exibir && pv > Currency() && n > 1) {
        RegistroEditar(t);
        t.setValue(Parcela, DinheiroValor(m_c.Sac.GetValorPrimeiraParcela()));
        t.setValue(Total, DinheiroValor(m_c.Sac.ValorTotal()));
    }
}

QString TabelasPersonalizadas::UltimaParcelaTexto() const
{
    // Reads the schedule last simulated, so TabelaSACAtualizar must have run for the current row.
    // A single instalment is already shown as the first one.
    if (!Sac() || m_c.Sac.CountParcelas() < 2)
        return {};
    return m_c.Sac.GetValorUltimaParcela().toBrText();
}

// The checks rely on Recusar ending the action: the first one that fails is the only one reported,
// and nothing after it runs.
void TabelasPersonalizadas::ParcelamentoValidar(bool sac)
{
    ClientDataSet &t = m_c.Parcelamentos();
    // Serving a transfer the rows are filled by the program: there is no field to go back to.
    const auto recusar = [this](const QString &mensagem, const QString &campo) {
        m_c.Recusar(mensagem, m_c.Transferencia ? QString() : campo);
    };
    const int n = quantidade();
    const Currency pv = CampoDinheiro(t, Financiado);
    // A count of 1 passes the general check further down, so a SAC table with one instalment is
    // refused only here, and only when sac is set.
    if (sac && Sac() && n < 2)
        recusar(CampoInvalidoMensagem(QtdParcelas), Quantidade);
    if (t.value(Nome).toString().trimmed().isEmpty())
        recusar(CampoInvalidoMensagem(QStringLiteral("Nome do Financiamento")), Nome);
    if (pv <= Currency())
        recusar(QStringLiteral("Não é possível gerar parcelas para um valor menor ou igual a 0.\r\nVerifique para continuar..."), Financiado);
    // For a table opened by Alterar the balance already includes its former value, so only an
    // increase beyond what is left is refused.
    if (CampoDinheiro(m_c.Venda(), QStringLiteral("SALDOPAGAR")) < pv)
        recusar(QStringLiteral("O valor financiado é maior que o saldo a pagar.\r\nVerifique para continuar..."), Financiado);
    if (n <= 0)
        recusar(CampoInvalidoMensagem(QtdParcelas), Quantidade);
    if (!t.value(Vencimento).toDate().isValid() && n > 0)
        recusar(CampoInvalidoMensagem(QStringLiteral("Vencto. 1º Parcela")), Vencimento);
}

TabelasPersonalizadas::Resultado TabelasPersonalizadas::gravar(bool plano)
{
    ClientDataSet &t = m_c.Parcelamentos();
    // ParcelamentoIncluir appends its row without an ID, so it gets one here before the post;
    // Incluir has already set its own.
    if (plano)
        t.setValue(QStringLiteral("ID"), m_c.ObterId(QStringLiteral("venda_parcelamentos")));
    t.post();
    const QString nome = t.value(Nome).toString().trimmed();
    int iguais = 0;
    const int coluna = t.fieldIndex(Nome);
    // The row just posted is counted too, so a name in use elsewhere gives at least 2. Spaces at
    // the ends and letter case are ignored: "Banco" and " banco" are the same name.
    for (int linha = 0; linha < t.recordCount(); ++linha)
        if (t.valueAt(linha, coluna).toString().trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            ++iguais;
    const bool duplicada = iguais > 1;
    // Deleted before the balance is recomputed, so that the refused table's value is not taken
    // from it.
    if (duplicada)
        t.deleteRecord();
    if (plano)
        CalcularParcelamento();
    else
        m_pagamento.Calcular();
    // The message waits until the row is gone and the amounts are settled.
    if (duplicada) {
        MensagemInformacao(QStringLiteral("Já existe uma tabela com o mesmo nome!\r\nPor favor, escolha outro nome para continuar..."));
        return Resultado::Duplicada;
    }
    return Resultado::Gravada;
}

TabelasPersonalizadas::Resultado TabelasPersonalizadas::Confirmar()
{
    ParcelamentoValidar(true);
    return gravar(false);
}

bool TabelasPersonalizadas::SaldoFinanciado() const
{
    return CampoDinheiro(m_c.Venda(), QStringLiteral("SALDOPAGAR")).isZero();
}

void TabelasPersonalizadas::ParcelamentoIncluir()
{
    // Brings SALDOPAGAR up to date before it is proposed as the new row's value.
    CalcularParcelamento();
    ClientDataSet &t = m_c.Parcelamentos();
    if (!t.isActive() && m_c.Reabrir)
        m_c.Reabrir(t, QStringLiteral("VENDA_ID"), m_c.Venda().value(QStringLiteral("ID")));
    t.append();
    t.setValue(Intervalo, 0);
    t.setValue(Quantidade, 1);
    t.setValue(Financiado, m_c.Venda().value(QStringLiteral("SALDOPAGAR")));
    t.setValue(Base, BasesCalculo().at(BaseNenhum));
    t.setValue(Taxa, 0.0);
}

void TabelasPersonalizadas::PlanoValorSair()
{
    ClientDataSet &t = m_c.Parcelamentos();
    const int n = quantidade();
    if (!linha(t) || n <= 0)
        return;
    RegistroEditar(t);
    // Rate and base play no part on this page, and the total is not written: 1.000,00 in 3 gives
    // 333,33.
    t.setValue(Parcela, DinheiroValor(DinheiroArredondar(CampoDinheiro(t, Financiado).toDouble() / n)));
}

void TabelasPersonalizadas::ValorFinanciadoCalcular()
{
    ClientDataSet &t = m_c.Parcelamentos();
    RegistroEditar(t);
    // The reverse of PlanoValorSair, from the rounded amount: 333,33 × 3 gives 999,99.
    t.setValue(Financiado, DinheiroValor(CampoDinheiro(t, Parcela) * qint64(quantidade())));
}

TabelasPersonalizadas::Resultado TabelasPersonalizadas::TabelaFinanciamentoInserir()
{
    // Passes false, so the SAC minimum of two instalments is not asked for here.
    ParcelamentoValidar(false);
    return gravar(true);
}
