/*
 * Keeps three amounts of a sale in step: the agency's commission, the shares its collaborators
 * take from it and the net left over. A change to the fee or the commission goes through
 * ComissaoVendaCalcular, which restates the net, has the balance computed again and may then
 * recompute the collaborators' rows; a single share is worked out by ComissaoCalcular. Amounts are
 * read from and written to the data sets of the shared VendaContexto, so the current commission
 * row is an implicit argument of the row methods, and the loops here move it.
 */
#include "client/sales/financiamento/ComissoesVenda.h"

#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/TabelasPersonalizadas.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/DecimalRounding.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const QString Comissao = QStringLiteral("VALORCOMISSAOVENDA");
const QString Despesa = QStringLiteral("DESPESA");
const QString Liquida = QStringLiteral("COMISSAOVENDALIQUIDA");

// A row being inserted or edited counts even while the data set is empty; when browsing, at least
// one record is needed.
bool linha(const ClientDataSet &ds)
{
    return ds.isActive() && (ds.state() != ClientDataSet::State::Browse || !ds.isEmpty());
}

} // namespace

// The pending row is posted before VALOR is added up, so the amount just edited is in the sum, and
// the first row becomes the current one. A commission of 6.000,00 with expenses of 500,00 and
// shares of 2.000,00 leaves a net of 3.500,00. The sale record stays in edit.
void ComissoesVenda::CalcularComissaoTotal()
{
    ClientDataSet &comissoes = m_c.Comissoes();
    Currency soma;
    if (comissoes.isActive()) {
        RegistroPostar(comissoes);
        soma = SomaColuna(comissoes, QStringLiteral("VALOR"));
        comissoes.first();
    }
    ClientDataSet &venda = m_c.Venda();
    if (!venda.isActive())
        return;
    RegistroEditar(venda);
    venda.setValue(Liquida, DinheiroValor(CampoDinheiro(venda, Comissao) - CampoDinheiro(venda, Despesa) - soma));
}

void ComissoesVenda::ComissaoVendaCalcular(Modo modo, bool perguntar)
{
    ClientDataSet &venda = m_c.Venda();
    if (!venda.isActive() || (venda.isEmpty() && venda.state() == ClientDataSet::State::Browse))
        return;
    RegistroEditar(venda);
    const Currency vendaValor = CampoDinheiro(venda, QStringLiteral("VALORVENDA"));
    // 250.000,00 at 6 % gives 15.000,00; the other way, 15.000,00 over 250.000,00 gives 6. The
    // sale value is the divisor in the second case, hence the zero test.
    if (modo == Modo::ComissaoDaTaxa)
        venda.setValue(Comissao, DinheiroValor(DinheiroArredondar(vendaValor.toDouble() * CampoReal(venda, QStringLiteral("TAXAVENDA")) / 100.0)));
    else if (!vendaValor.isZero())
        venda.setValue(QStringLiteral("TAXAVENDA"), CampoDinheiro(venda, Comissao).ratio(vendaValor) * 100.0);

    // Has to be read before CalcularComissaoTotal overwrites the field, or there would be no
    // previous net to compare with.
    const Currency antes = CampoDinheiro(venda, Liquida);
    CalcularComissaoTotal();
    if (m_pagamento.ModoRepasse() != ModosVenda::SomenteComissao)
        m_pagamento.Calcular();
    else
        m_tabelas.CalcularParcelamento();
    // A previous net of 0 counts as none stated yet, so a first calculation neither asks nor
    // touches the rows.
    if (antes.isZero() || CampoDinheiro(venda, Liquida) == antes)
        return;
    if (perguntar
        && MensagemSimNao(QStringLiteral("O valor da comissão foi alterado.\r\nDeseja recalcular as Comissões?"), PromptIcon::Information)
               != PromptButton::Yes)
        return;
    ClientDataSet &comissoes = m_c.Comissoes();
    if (comissoes.isActive())
        for (int r = 1; r <= comissoes.recordCount(); ++r) {
            comissoes.setRecNo(r);
            // -1 keeps the row's percentage, so just its amounts follow the new commission; the
            // row is posted before setRecNo moves on.
            ComissaoCalcular(-1);
            RegistroPostar(comissoes);
        }
    // The earlier total subtracted the rows' old amounts, so the net has to be stated once more.
    CalcularComissaoTotal();
}

// Works on the current row and leaves it in edit, so callers that move on must post it. A row
// without CORRETOR_ID is left untouched.
void ComissoesVenda::ComissaoCalcular(int tipo)
{
    ClientDataSet &venda = m_c.Venda();
    ClientDataSet &comissoes = m_c.Comissoes();
    if (!venda.isActive() || !linha(comissoes) || comissoes.isNull(QStringLiteral("CORRETOR_ID")))
        return;
    RegistroEditar(comissoes);
    static const char *const Padroes[] = {"COMISSAOVENDA", "COMISSAOCAPTACAO", "COMISSAOINDICACAO"};
    // The kinds 0 to 2 index Padroes in the order of ColaboradorTipos. A default that comes back
    // null or invalid turns into 0 % through ValorReal.
    if (tipo >= 0 && tipo <= 2 && m_c.corretores) {
        const QVariant padrao = m_c.corretores->lookup(QStringLiteral("ID"), {comissoes.value(QStringLiteral("CORRETOR_ID"))},
                                                       QString::fromLatin1(Padroes[tipo]));
        comissoes.setValue(QStringLiteral("PORCENTAGEM"), ValorReal(padrao));
    }
    // The count divides the share below, so it is checked first.
    const int quantidade = CampoInteiro(comissoes, QStringLiteral("PARCELAQUANTIDADE"));
    if (quantidade < 1)
        m_c.Recusar(CampoInvalidoMensagem(QStringLiteral("Parcelas"), QString::number(quantidade)), QStringLiteral("PARCELAQUANTIDADE"));
    const double base = (CampoDinheiro(venda, Comissao) - CampoDinheiro(venda, Despesa)).toDouble();
    // The instalment is rounded first and VALOR is its multiple, so the instalments add up to
    // VALOR exactly: 10 % of 1.000,00 in 3 gives 33,33 each and a VALOR of 99,99, not 100,00.
    const Currency parcela = DinheiroArredondar(base * CampoReal(comissoes, QStringLiteral("PORCENTAGEM")) / 100.0 / quantidade);
    comissoes.setValue(QStringLiteral("PARCELAVALOR"), DinheiroValor(parcela));
    comissoes.setValue(QStringLiteral("VALOR"), DinheiroValor(parcela * qint64(quantidade)));
}

// Leaves the row in insert, without broker or percentage, for the caller or the user to complete.
// One instalment is preset because ComissaoCalcular refuses a count below 1.
void ComissoesVenda::novaLinha(const QString &tipo)
{
    ClientDataSet &comissoes = m_c.Comissoes();
    if (!comissoes.isActive() && m_c.Reabrir)
        m_c.Reabrir(comissoes, QStringLiteral("VENDA_ID"), m_c.VendaNova() ? QVariant(0) : QVariant(m_c.VendaId()));
    comissoes.append();
    comissoes.setValue(QStringLiteral("ID"), m_c.ObterId(QStringLiteral("venda_comissaos")));
    comissoes.setValue(QStringLiteral("PARCELAQUANTIDADE"), 1);
    comissoes.setValue(QStringLiteral("PARCELAVALOR"), DinheiroValor(Currency()));
    comissoes.setValue(QStringLiteral("PARCELA1VENCIMENTO"), Clock::today());
    comissoes.setValue(QStringLiteral("COLABORADORTIPO"), tipo);
}

bool ComissoesVenda::Incluir()
{
    // A null fee reads as 0 and is refused as well.
    if (CampoReal(m_c.Venda(), QStringLiteral("TAXAVENDA")) <= 0) {
        MensagemInformacao(QStringLiteral("Para incluir comissões, é necessário definir primeiro a comissão da imobiliária."));
        return false;
    }
    novaLinha(ModosVenda::ColaboradorTipos().at(0));
    return true;
}

void ComissoesVenda::Remover()
{
    ClientDataSet &comissoes = m_c.Comissoes();
    if (!comissoes.isActive() || comissoes.isEmpty())
        return;
    comissoes.deleteRecord();
    CalcularComissaoTotal();
}

// The typed amount is turned into a percentage because ComissaoCalcular derives VALOR from
// PORCENTAGEM. Five decimals keep thirds accurate: 1.000,00 of 3.000,00 is 33,33333 %, which
// without expenses and in one instalment gives 1.000,00 back.
void ComissoesVenda::ValorSair()
{
    ClientDataSet &comissoes = m_c.Comissoes();
    if (!linha(comissoes))
        return;
    RegistroEditar(comissoes);
    const Currency comissao = CampoDinheiro(m_c.Venda(), Comissao);
    if (comissao <= Currency())
        return;
    comissoes.setValue(QStringLiteral("PORCENTAGEM"),
                       roundHalfAwayFromZero(CampoDinheiro(comissoes, QStringLiteral("VALOR")).ratio(comissao) * 100.0, 5));
    ComissaoCalcular(-1);
}

void ComissoesVenda::QuantidadeSair()
{
    ClientDataSet &comissoes = m_c.Comissoes();
    if (!linha(comissoes))
        return;
    ComissaoCalcular(-1);
    // ComissaoCalcular returns before its own count check when the row has no broker, so the count
    // is tested again before dividing the stored VALOR.
    const int quantidade = CampoInteiro(comissoes, QStringLiteral("PARCELAQUANTIDADE"));
    if (quantidade >= 1)
        comissoes.setValue(QStringLiteral("PARCELAVALOR"),
                           DinheiroValor(DinheiroArredondar(CampoDinheiro(comissoes, QStringLiteral("VALOR")).toDouble() / quantidade)));
}

// Works in two passes: the rows are first posted with just broker and percentage, since their
// amounts depend on the commission that ComissaoVendaCalcular states afterwards. A kind missing
// from padrao takes the COMISSAOVENDA percentage.
void ComissoesVenda::ColaboradoresPreencher(const QList<Colaborador> &colaboradores)
{
    static const QHash<QString, QString> padrao{{QStringLiteral("Captador"), QStringLiteral("COMISSAOCAPTACAO")},
                                                {QStringLiteral("Indicador"), QStringLiteral("COMISSAOINDICACAO")}};
    bool incluidos = false;
    for (const Colaborador &c : colaboradores) {
        const QVariant porcentagem =
            m_c.corretores ? m_c.corretores->lookup(QStringLiteral("ID"), {c.corretorId}, padrao.value(c.tipo, QStringLiteral("COMISSAOVENDA")))
                           : QVariant();
        // An id that is not positive or not found among the brokers adds no row.
        if (c.corretorId <= 0 || !m_c.corretores || !m_c.corretores->lookup(QStringLiteral("ID"), {c.corretorId}, QStringLiteral("ID")).isValid())
            continue;
        novaLinha(c.tipo);
        ClientDataSet &comissoes = m_c.Comissoes();
        comissoes.setValue(QStringLiteral("CORRETOR_ID"), c.corretorId);
        comissoes.setValue(QStringLiteral("PORCENTAGEM"), ValorReal(porcentagem));
        comissoes.post();
        incluidos = true;
    }
    ComissaoVendaCalcular(Modo::ComissaoDaTaxa);
    ClientDataSet &comissoes = m_c.Comissoes();
    // ComissaoVendaCalcular skips the rows when the previous net was 0, so the new rows get their
    // amounts here.
    if (incluidos)
        for (int r = 1; r <= comissoes.recordCount(); ++r) {
            comissoes.setRecNo(r);
            ComissaoCalcular(-1);
            RegistroPostar(comissoes);
        }
    CalcularComissaoTotal();
}
