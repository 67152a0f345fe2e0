/*
 * Moves the due dates of a rental's open rents, charges the days gained and brings the owners'
 * payouts into line. Preparar asks the user and checks without writing, returning the day count
 * that Executar needs. Executar changes the rents, saves them, and only then updates the payouts
 * from the values it kept. Both start from the row the data set stands on, so the cursor must
 * remain on the chosen rent between the two calls.
 */
#include "client/rentals/alteracoes/AlteracaoVencimento.h"

#include "client/finance/Financeiro.h"
#include "client/rentals/alteracoes/AcertoDias.h"
#include "client/rentals/alteracoes/RescisaoProporcional.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ModuloFinanceiroJson.h"

namespace AlteracaoVencimento {

const QString AcertoDescricao = QStringLiteral("Acerto de dias");

namespace {

const QString Data = QStringLiteral("dd/MM/yyyy");

// Reads the current row and serves both rent and payout lines, which share the OK column.
bool pago(const ClientDataSet &parcelas)
{
    return parcelas.value(QStringLiteral("OK")).toString() == QLatin1String("Sim");
}

struct Repasse {
    qint32 Id = 0;
    double Porcentagem = 0;
};

// The order of this list matters: Executar matches each payout with its share by position.
QList<Repasse> repasses(TSM &sm, qint32 locacao)
{
    ClientDataSet linhas;
    linhas.loadPacket(sm.Locacao().Repasse(locacao));
    QList<Repasse> r;
    for (linhas.first(); !linhas.eof(); linhas.next())
        r.append({linhas.value(QStringLiteral("ID")).toInt(), linhas.value(QStringLiteral("PORCENTAGEM")).toDouble()});
    return r;
}

// The open rents from the chosen one on, by number.
QList<int> movidas(const ClientDataSet &parcelas)
{
    // Rows are read by index, so the cursor stays on the chosen rent. recNo counts from 1 and
    // valueAt from 0, hence the subtraction.
    QList<int> numeros;
    for (int linha = parcelas.recNo(); linha <= parcelas.recordCount(); ++linha)
        if (parcelas.valueAt(linha - 1, parcelas.fieldIndex(QStringLiteral("OK"))).toString() != QLatin1String("Sim"))
            numeros << parcelas.valueAt(linha - 1, parcelas.fieldIndex(QStringLiteral("PARCELA"))).toInt();
    return numeros;
}

} // namespace

// Three outcomes: a day count to go on with, nullopt when the user declines, and SilentAbort when
// there is no rent to move or a check refuses it.
std::optional<int> Preparar(TSM &sm, const ClientDataSet &parcelas, const Pedido &pedido)
{
    if (!parcelas.isActive() || parcelas.isEmpty())
        throw SilentAbort();
    const QDate vencimento = parcelas.value(QStringLiteral("VENCIMENTO")).toDate();
    const QString pergunta = QStringLiteral("A partir do aluguel '%1' com vencimento em '%2' no valor de '%3'\r\nserão alterados os vencimentos.\r\n"
                                            "\r\nEsta operação não poderá ser desfeita. Confirma alteração?")
                                 .arg(parcelas.value(QStringLiteral("PARCELA")).toString(), vencimento.toString(Data),
                                      CampoValor(parcelas, QStringLiteral("VALORPARCELA")).toBrText());
    // No is the preselected answer, because the change cannot be undone.
    if (MensagemSimNao(pergunta, PromptIcon::Question, PromptButton::No) != PromptButton::Yes)
        return std::nullopt;
    const AcertoDias::Contagem contagem = AcertoDias::Contar(vencimento, pedido.NovoVencimento);
    if (!contagem.Recusa.isEmpty()) {
        MensagemInformacao(contagem.Recusa);
        throw SilentAbort();
    }
    const QList<int> numeros = movidas(parcelas);
    // Checks the payouts of every owner before anything is written. One settled payout whose
    // number is among the rents to be moved stops the whole operation; settled payouts of other
    // rents do not matter.
    for (const Repasse &r : repasses(sm, pedido.LocacaoId)) {
        ClientDataSet linhas;
        linhas.loadPacket(sm.Locacao().RepasseParcelas(r.Id));
        for (linhas.first(); !linhas.eof(); linhas.next())
            if (pago(linhas) && numeros.contains(linhas.value(QStringLiteral("PARCELA")).toInt())) {
                MensagemInformacao(QStringLiteral("O repasse do aluguel '%1' já foi pago e o seu vencimento não pode ser alterado.\r\n"
                                                  "Não foi possível processar as alterações.\r\nPor favor verifique para continuar...")
                                       .arg(linhas.value(QStringLiteral("PARCELA")).toInt()));
                throw SilentAbort();
            }
    }
    return contagem.Dias;
}

void Executar(TSM &sm, ClientDataSet &parcelas, const Pedido &pedido, int dias)
{
    // The position and the chosen rent's values are taken first, as the search for the highest
    // number moves the cursor and the later loop overwrites the period and perhaps the value.
    const int escolhida = parcelas.recNo();
    const Currency aluguel = CampoValor(parcelas, QStringLiteral("VALORPARCELA"));
    const QDate periodo = parcelas.value(QStringLiteral("PERIODOINICIO")).toDate();
    const QVariant contaReceber = parcelas.value(QStringLiteral("CONTARECEBER_ID"));
    const Currency acerto = AcertoDias::Acerto(aluguel, dias);
    // Settled rents count too, so that the added instalment, numbered maior + 1, cannot repeat a
    // number in the data set.
    int maior = 0;
    for (parcelas.first(); !parcelas.eof(); parcelas.next())
        maior = qMax(maior, parcelas.value(QStringLiteral("PARCELA")).toInt());

    struct Movida {
        int Parcela;
        QDate Vencimento;
        Currency Valor;
    };
    // Keeps what was actually written to each moved rent, for the payouts updated after the save.
    QList<Movida> alteradas;
    int k = 0;
    // k advances on settled rents as well. With a new date of 10/04 and the second rent settled,
    // the first goes to 10/04 and the third to 10/06.
    for (parcelas.setRecNo(escolhida); !parcelas.eof(); parcelas.next(), ++k) {
        if (pago(parcelas))
            continue; // a settled rent keeps its date but still counts its month
        parcelas.edit();
        // Counted from the requested date and not from the previous row, so a day shortened by one
        // month would not carry into the following ones.
        const QDate novo = Dates::addMonths(pedido.NovoVencimento, k);
        parcelas.setValue(QStringLiteral("VENCIMENTO"), novo);
        // Empty period dates stay empty.
        for (const char *campo : {"PERIODOINICIO", "PERIODOFIM"})
            if (const QDate data = parcelas.value(QLatin1String(campo)).toDate(); data.isValid())
                parcelas.setValue(QLatin1String(campo), AcertoDias::PeriodoMover(data, dias));
        // The days charged now are taken off the rent whose number equals Vigencia, if it is open
        // and within the moved range. With a rent of 1000.00 and 10 days it falls to 666.67, which
        // offsets the 333.33 added below.
        if (parcelas.value(QStringLiteral("PARCELA")).toInt() == pedido.Vigencia)
            parcelas.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(CampoValor(parcelas, QStringLiteral("VALORPARCELA")) - acerto));
        parcelas.post();
        // Recorded after the deduction, so the owners' shares follow the reduced value.
        alteradas.append({parcelas.value(QStringLiteral("PARCELA")).toInt(), novo, CampoValor(parcelas, QStringLiteral("VALORPARCELA"))});
    }
    // d = 0 leaves nothing to charge.
    const QDate hoje = Clock::today();
    if (dias > 0) {
        parcelas.append();
        // The new line joins the same receivable as the chosen rent.
        parcelas.setValue(QStringLiteral("CONTARECEBER_ID"), contaReceber);
        parcelas.setValue(QStringLiteral("PARCELA"), maior + 1);
        parcelas.setValue(QStringLiteral("VENCIMENTO"), hoje);
        parcelas.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(acerto));
        if (periodo.isValid()) {
            parcelas.setValue(QStringLiteral("PERIODOINICIO"), periodo);
            // Fills the gap left by the moved period: a start of 01/04 moved 10 days becomes
            // 11/04, and this line covers 01/04 to 10/04, both ends included.
            parcelas.setValue(QStringLiteral("PERIODOFIM"), periodo.addDays(dias - 1));
        }
        parcelas.setValue(QStringLiteral("OK"), QStringLiteral("Não"));
        parcelas.setValue(QStringLiteral("EVENTODESCRICAO"), AcertoDescricao);
        parcelas.post();
    }
    // Date changes, the deduction and the new line are sent together. An error ends here, before
    // any payout has been touched.
    if (parcelas.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler has told why

    const QList<Repasse> donos = repasses(sm, pedido.LocacaoId);
    QList<double> porcentagens;
    for (const Repasse &r : donos)
        porcentagens << r.Porcentagem;
    for (const Movida &m : alteradas) {
        const QList<Currency> partes = RescisaoProporcional::Partes(m.Valor, porcentagens);
        // Each share goes to the payout at the same index, under the rent's own number. With
        // RepasseDias 5, a rent due on 10/04 is paid out on 15/04.
        for (qsizetype i = 0; i < donos.size(); ++i)
            sm.Locacao().RepasseAtualizarVencimentoValorParcela(donos[i].Id, m.Parcela, partes[i].toBrText(2, false),
                                                               m.Vencimento.addDays(pedido.RepasseDias).toString(Data));
    }
    // The owners receive their part of the day adjustment too, one new payout line each, split by
    // the same percentages.
    if (dias > 0) {
        const QList<Currency> partes = RescisaoProporcional::Partes(acerto, porcentagens);
        for (qsizetype i = 0; i < donos.size(); ++i) {
            TContaPagarParcela p;
            p.FContaPagarId = donos[i].Id;
            p.FVencimento = hoje.addDays(pedido.RepasseDias);
            p.FValorParcela = partes[i];
            // Same number as the tenant's new instalment, which keeps the payout paired with it.
            p.FParcela = maior + 1;
            p.FEventoDescricao = AcertoDescricao;
            sm.Locacao().GerarContaPagarParcela(FinanceiroParaJson(p));
        }
    }
}

} // namespace AlteracaoVencimento
