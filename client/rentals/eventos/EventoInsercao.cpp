/*
 * Posts one event type from a selected instalment onto the contract's tenant and owners. Inserir
 * reads its context from shared state: OrigemEvento picks the receivable or payable pair of
 * datasets, the pair's current rows give the contract and the starting instalment, and the current
 * row of cdsAdicionarEvento gives the type. One AdicionarEvento object then carries all the lines:
 * what they have in common is set once, and the party, amount, mode and table are set before the
 * tenant's line and again for each owner.
 */
#include "client/rentals/eventos/EventoInsercao.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/Financeiro.h"
#include "client/finance/IR.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QScopeGuard>

namespace {

// The text stored in an event type's mode field when that party gets no line; the comparison is
// with this exact text.
const QString Nenhum = QStringLiteral("(Nenhum)");
constexpr qint32 EventoImpostoRenda = 18;

QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

} // namespace

EventoInsercao::EventoInsercao(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos)
{
}

// Counts the starting instalment plus the whole steps that fit after it. From 5 of 12 in steps of
// 2 there is room for 7 / 2 + 1 = 4 lines, on 5, 7, 9 and 11. A step of zero counts as 1 to avoid
// dividing by zero, and a negative result becomes 0.
int EventoInsercao::QuantidadeLimitar(int pedida, int primeira, int ultima, int passo)
{
    return qMax(0, qMin(pedida, (ultima - primeira) / qMax(passo, 1) + 1));
}

EventoInsercao::Resultado EventoInsercao::Inserir(const Dados &dados)
{
    const bool receber = AdicionarEvento::OrigemEvento == QLatin1String("Contas a Receber");
    ClientDataSet &doc = m_modulos.DMF().dataSet(receber ? QStringLiteral("cdsCtaReceber") : QStringLiteral("cdsCtaPagar"));
    ClientDataSet &det = m_modulos.DMF().dataSet(receber ? QStringLiteral("cdsCtaReceberDet") : QStringLiteral("cdsCtaPagarDet"));
    ClientDataSet &evento = m_modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!evento.isActive() || evento.isEmpty()) {
        MensagemInformacao(QStringLiteral("Escolha o evento a ser lançado.\r\nPor favor, verifique para continuar..."));
        return Resultado::Recusado;
    }
    // A document without LOCACAO_ID does not come from a rental, so there is no contract whose
    // tenant and owners could be charged.
    if (!doc.isActive() || doc.isEmpty() || doc.isNull(QStringLiteral("LOCACAO_ID")) || !det.isActive() || det.isEmpty()) {
        MensagemInformacao(QStringLiteral("Um evento só pode ser lançado a partir de uma parcela de locação.\r\nPor favor, verifique para continuar..."));
        return Resultado::Recusado;
    }
    if (evento.value(QStringLiteral("ID")).toInt() == EventoImpostoRenda) {
        MensagemInformacao(QStringLiteral("Atenção! O imposto de renda é calculado e inserido automaticamente."));
        return Resultado::Recusado;
    }
    // Zero is also what the dialog sends for an amount it could not read. Negative amounts pass
    // this check.
    if (dados.Valor.isZero() || dados.Parcelas <= 0 || !dados.Vencimento.isValid()) {
        MensagemInformacao(QStringLiteral("Informe o valor, o 1º vencimento e o número de parcelas do evento.\r\nPor favor, verifique para continuar..."));
        return Resultado::Recusado;
    }
    const QString pergunta = QStringLiteral("Confirma o lançamento do evento '") + texto(evento, "NOME") + QStringLiteral("', \ra partir do aluguel '")
                             + det.value(QStringLiteral("PARCELA")).toString() + QStringLiteral("' com Vencimento em '")
                             + det.value(QStringLiteral("VENCIMENTO")).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                             + QStringLiteral("' no valor de '") + CampoValor(det, QStringLiteral("VALORPARCELA")).toBrText() + QStringLiteral("'.");
    const PromptButton resposta = MensagemSimNaoCancelar(pergunta, PromptIcon::Information);
    // The two refusals differ only in what the dialog does next: after Cancelado it stays open,
    // after Desistiu it closes.
    if (resposta == PromptButton::Cancel)
        return Resultado::Cancelado;
    if (resposta != PromptButton::Yes)
        return Resultado::Desistiu;
    if (texto(det, "OK") == QLatin1String("Sim")) {
        MensagemInformacao(QStringLiteral("Não é possível inserir um evento, em um aluguel quitado!\rCaso deseje inserir um evento para este "
                                          "aluguel, estorne primeiro o aluguel e logo após, insira o evento."));
        return Resultado::Recusado;
    }

    // The screen's instalments as they stand: the highest number bounds the lines.
    int ultima = 0;
    // valueAt reads by row without moving the cursor, so the selected instalment is still the
    // current one for the reads that follow. The highest number is taken because the grid can be
    // sorted by any column and the last row need not be the last instalment.
    const int campoParcela = det.fieldIndex(QStringLiteral("PARCELA"));
    for (int linha = 0; linha < det.recordCount(); ++linha)
        ultima = qMax(ultima, det.valueAt(linha, campoParcela).toInt());

    const qint32 locacao = doc.value(QStringLiteral("LOCACAO_ID")).toInt();
    // The postings walk the screen's instalments; the user's choice is where they leave it.
    const QVariant escolhida = det.value(QStringLiteral("PARCELA"));
    // Runs on success and on an exception alike. The row is found again by instalment number, not
    // by position, and only if the dataset is still open.
    const auto voltar = qScopeGuard([&] {
        if (det.isActive())
            det.locate(QStringLiteral("PARCELA"), {escolhida});
    });
    const qint32 eventoId = evento.value(QStringLiteral("ID")).toInt();
    ExecutarEmTransacao(m_sm, [&] {
        // Shared by every line through the pointer set below, so it is declared ahead of the
        // AdicionarEvento that uses it.
        TIR ir(m_sm, m_modulos);
        AdicionarEvento a(m_sm, m_modulos);
        a.ImpostoRenda = &ir;
        a.QueryDet = &det;
        a.ChvLocacao = locacao;
        a.ChvEvento = eventoId;
        // Read before the first IncluirEvento, while det still stands on the user's choice.
        a.Parcela = det.value(QStringLiteral("PARCELA")).toInt();
        a.Documento = doc.value(QStringLiteral("DOCUMENTO")).toString();
        a.Vencimento = dados.Vencimento;
        a.ParcelaInicial = dados.ParcelaInicial;
        a.ParcelaInicialReiniciar = dados.ParcelaInicial;
        a.PeriodoMeses = dados.PeriodoMeses;
        // A request for more lines than fit is cut without a message.
        a.Quantidade = QuantidadeLimitar(dados.Parcelas, a.Parcela, ultima, dados.PeriodoMeses);
        a.BreveDescricaoComplemento = dados.Complemento.isEmpty() ? QString() : QStringLiteral(" ") + dados.Complemento;

        if (texto(evento, "MODOEVENTOINQUILINO") != Nenhum) {
            // From the receivable side the document itself names the tenant. From the payable side
            // the server is asked for the key, by contract, in contarecebers.
            a.ChvPrincipal = receber ? doc.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt()
                                     : m_sm.EventoLocacao().BuscarChaveEvento(QStringLiteral("contarecebers"), QStringLiteral("TIPORECEITA"),
                                                                              QStringLiteral("LOCACAO"), locacao);
            a.Valor = dados.Valor;
            a.FieldModoEvento = QStringLiteral("MODOEVENTOINQUILINO");
            a.ValorModoEvento = QStringLiteral("Cobrar do inquilino");
            a.Tabela = QStringLiteral("contarecebers");
            a.TipoFinanceiro = QStringLiteral("TIPORECEITA");
            // Zero and an empty text stand where the owners' lines pass their administration fee
            // and IRRF setting.
            a.IncluirEvento(0, QString());
        }

        // A local dataset filled from the server's packet, so no dataset shown on a screen is
        // moved by the loop.
        ClientDataSet proprietarios;
        proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
        const bool administrado = texto(evento, "PAGAMENTOADMINISTRADO") == QLatin1String("Sim");
        // The owners' parts add up to the amount: each rounded to the cent, the last takes the rest.
        Currency repartido;
        for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
            // Three owners at 33,3333% of 100,00 get 33,33 and 33,33, and the last gets 100,00 -
            // 66,66 = 33,34. A sole owner is also the last one and takes the whole amount,
            // whatever PORCENTAGEM says.
            const bool ultimoProprietario = proprietarios.recNo() == proprietarios.recordCount();
            const Currency parte = ultimoProprietario ? dados.Valor - repartido
                                                      : (dados.Valor * (proprietarios.value(QStringLiteral("PORCENTAGEM")).toDouble() / 100)).roundedToCents();
            repartido += parte;
            // All six fields are set again for each owner: the tenant's line left its own values
            // in them, and the second line below changes the amount and the mode.
            a.ChvPrincipal = proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt();
            a.Valor = parte;
            a.FieldModoEvento = QStringLiteral("MODOEVENTOPROPRIETARIO");
            a.ValorModoEvento = QStringLiteral("Repassar para o proprietário");
            a.Tabela = QStringLiteral("contapagars");
            a.TipoFinanceiro = QStringLiteral("TIPODESPESA");
            const double taxa = proprietarios.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble();
            const QString irrf = texto(proprietarios, "IRRFCALCULARMANUAL");
            a.IncluirEvento(taxa, irrf);
            // For an administered payment a part of 50,00 is followed by a line of -50,00, with
            // the same fee and IRRF setting as the first.
            if (administrado) {
                // The agency pays it: the owner's second line gives the amount back.
                a.Valor = -(parte.isNegative() ? -parte : parte);
                a.ValorModoEvento = Nenhum;
                a.IncluirEvento(taxa, irrf);
            }
        }
    });
    // An exception in the transaction leaves the method before this, so Lancado means that the
    // postings went through.
    return Resultado::Lancado;
}
