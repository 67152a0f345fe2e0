// Posting a rental event: its document, then one line per instalment.
#include "client/finance/AdicionarEvento.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/Financeiro.h"
#include "client/finance/IdsReservados.h"
#include "client/finance/ImpostoRenda.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A side whose mode field holds this text gets no posting, except for the administered case that
// IncluirEvento lets through.
const QString Nenhum = QStringLiteral("(Nenhum)");
// Event type ID of the withholding itself. Lines of this type must not trigger the withholding
// again, so the code compares against it before redoing the tax.
constexpr qint32 EventoImpostoRenda = 18;

// Gives the shared dataset itself, not a copy: whoever moves its cursor changes the event type
// that the next reads see. It throws when the dataset is closed or empty, so callers can read
// fields without checking.
ClientDataSet &eventoTipo(ModulosCliente &modulos)
{
    ClientDataSet &evento = modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!evento.isActive() || evento.isEmpty())
        throw AppError(QStringLiteral("Nenhum tipo de evento foi escolhido."));
    return evento;
}

QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

Currency positivo(Currency v)
{
    return v.isNegative() ? -v : v;
}

} // namespace

AdicionarEvento::AdicionarEvento(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos)
{
}

// The line is positive when the event type's mode on this side equals ValorModoEvento. An
// administered payment also counts as positive when the side was set up with "(Nenhum)" as its
// mode.
bool AdicionarEvento::modoPositivo() const
{
    const ClientDataSet &evento = eventoTipo(m_modulos);
    return evento.value(FieldModoEvento).toString() == ValorModoEvento
           || (texto(evento, "PAGAMENTOADMINISTRADO") == QLatin1String("Sim") && ValorModoEvento == Nenhum);
}

// The sign the amount came with is dropped first, so the mode alone decides: -50 becomes 50 in the
// positive mode, and 50 becomes -50 in the other.
Currency AdicionarEvento::sinalizar(Currency valor, bool positivo_) const
{
    return positivo_ ? positivo(valor) : -positivo(valor);
}

// The two finance screens hand on the nature of the document they are showing: an event added to a
// deposit is itself marked "DEPOSITO". A closed or empty screen dataset counts as no deposit,
// which leaves "EVENTO".
QString AdicionarEvento::tipoFinanceiroValor() const
{
    const auto deposito = [&](const char *dataSet, const char *campo) {
        const ClientDataSet &doc = m_modulos.DMF().dataSet(QString::fromLatin1(dataSet));
        return doc.isActive() && !doc.isEmpty() && texto(doc, campo) == QLatin1String("DEPOSITO");
    };
    if (OrigemEvento == QLatin1String("Deposito") || (OrigemEvento == QLatin1String("Contas a Pagar") && deposito("cdsCtaPagar", "TIPODESPESA"))
        || (OrigemEvento == QLatin1String("Contas a Receber") && deposito("cdsCtaReceber", "TIPORECEITA")))
        return QStringLiteral("DEPOSITO");
    return QStringLiteral("EVENTO");
}

// These four fields belong together and must change together: Tabela picks the document and line
// tables, FieldModoEvento the mode that is read, and TipoFinanceiro the field the document's kind
// goes into.
void AdicionarEvento::LadoInquilino(const QString &modo)
{
    FieldModoEvento = QStringLiteral("MODOEVENTOINQUILINO");
    ValorModoEvento = modo;
    Tabela = QStringLiteral("contarecebers");
    TipoFinanceiro = QStringLiteral("TIPORECEITA");
}

void AdicionarEvento::LadoProprietario(const QString &modo)
{
    FieldModoEvento = QStringLiteral("MODOEVENTOPROPRIETARIO");
    ValorModoEvento = modo;
    Tabela = QStringLiteral("contapagars");
    TipoFinanceiro = QStringLiteral("TIPODESPESA");
}

// Sends the document first and then its lines, which refer to it by the reserved ID. The work for
// one line is in parcelaGerar; what must be the same for the whole posting is read here, before
// the loop.
void AdicionarEvento::IncluirEvento(double TaxaAdministracao, const QString &IrrfCalcularManual)
{
    ClientDataSet &evento = eventoTipo(m_modulos);
    const bool pagar = Tabela == QLatin1String("contapagars");
    const bool administrado = texto(evento, "PAGAMENTOADMINISTRADO") == QLatin1String("Sim");
    // An event type with no mode on this side posts nothing. The exception is an administered
    // payment whose owner mode is also "(Nenhum)", which still gets its document and lines.
    if (evento.value(FieldModoEvento).toString() == Nenhum && !(administrado && texto(evento, "MODOEVENTOPROPRIETARIO") == Nenhum))
        return;

    TContaReceberPagarInsert documento;
    // The ID is reserved before the document is sent because each line needs it in FTabelaId.
    documento.FId = IdsReservados::Obter(m_sm, Tabela);
    documento.FParcelamentoId = 1;
    documento.FPlanoContaId = evento.value(QStringLiteral("PLANOCONTA_ID")).toInt();
    documento.FDepartamentoId = evento.value(QStringLiteral("DEPARTAMENTO_ID")).toInt();
    documento.FLocacaoId = ChvLocacao;
    documento.FLocacaoEventoId = evento.value(QStringLiteral("ID")).toInt();
    documento.FCadastroId = pagar ? QStringLiteral("PROPRIETARIO_ID") : QStringLiteral("INQUILINOCOMPRADOR_ID");
    documento.FCadastroIdValor = ChvPrincipal;
    documento.FTabela = Tabela;
    documento.FTipoFinanceiro = TipoFinanceiro;
    documento.FTipoFinanceiroValor = tipoFinanceiroValor();
    documento.FDocumento = Documento.left(40) + QStringLiteral(" - ") + texto(evento, "BREVEDESCRICAO");
    documento.FDataEmissao = Vencimento;
    documento.FDataCompetencia = Vencimento;
    // The server sets the amount to the lines' sum as each line arrives.
    documento.FValor = Currency();
    m_sm.EventoLocacao().GerarContaReceberPagar(FinanceiroParaJson(documento));

    // Fixed before the loop, since parcelaGerar advances ParcelaInicial. Twelve lines starting at
    // 3 end at 14, so the descriptions run from "(3/14)" to "(14/14)".
    const int ultima = Quantidade + ParcelaInicial - 1;
    // Kept because parcelaGerar moves this cursor to each line's number; it is used below to go
    // back to the user's row.
    const QVariant inicio = QueryDet && QueryDet->isActive() ? QueryDet->value(QStringLiteral("PARCELA")) : QVariant();
    // A period other than monthly steps from the instalment selected on the screen.
    if (PeriodoMeses != 1) {
        const ClientDataSet &tela = QueryDet ? *QueryDet
                                             : m_modulos.DMF().dataSet(OrigemEvento == QLatin1String("Contas a Receber")
                                                                           ? QStringLiteral("cdsCtaReceberDet")
                                                                           : QStringLiteral("cdsCtaPagarDet"));
        // Must be read before the loop for the same reason: once the cursor moves, the selected
        // instalment is lost. Without an open dataset the count starts from Parcela.
        m_periodoBase = tela.isActive() ? tela.value(QStringLiteral("PARCELA")).toInt() : Parcela;
    }
    // The object can be used for several postings, so sums left from an earlier owner must not
    // reach this one.
    m_basesTaxa.clear();
    // The owner is the one on which cdsLocacaoProprietario stands, so the caller must have located
    // it. A number that is absent from the reply later reads as a zero base.
    if (OrigemEvento == QLatin1String("LocacaoImovelTaxaAdministracao")) {
        const ClientDataSet &proprietario = m_modulos.DMA().dataSet(QStringLiteral("cdsLocacaoProprietario"));
        const QJsonObject somas = QJsonDocument::fromJson(
                                      m_sm.EventoLocacao().ValoresParcelas(ChvLocacao, proprietario.value(QStringLiteral("PROPRIETARIO_ID")).toInt()).toUtf8())
                                      .object();
        for (auto s = somas.begin(); s != somas.end(); ++s)
            m_basesTaxa.insert(s.key().toInt(), ValorServidorLer(s.value().toString()));
    }
    // parcelaGerar returns false when no further lines are due, which ends the posting before
    // Quantidade is reached.
    for (int i = 1; i <= Quantidade; ++i)
        if (!parcelaGerar(i, documento.FId, ultima, TaxaAdministracao, IrrfCalcularManual))
            break;
    if (PeriodoMeses != 1 && inicio.isValid() && QueryDet && QueryDet->isActive())
        QueryDet->locate(QStringLiteral("PARCELA"), {inicio});
    // The loop left ParcelaInicial past the last line; without this the next posting would go on
    // counting from there.
    ParcelaInicial = ParcelaInicialReiniciar;
}

// Chooses the amount rule by OrigemEvento. The sign is part of the result, numero matters only to
// the withholding, and continuar is touched only when the lines must stop.
Currency AdicionarEvento::valorParcela(int i, qint32 numero, bool &continuar) const
{
    const ClientDataSet &evento = eventoTipo(m_modulos);
    const bool mesmoModo = evento.value(FieldModoEvento).toString() == ValorModoEvento;
    if (OrigemEvento == QLatin1String("LocacaoImovel")) {
        if (Incremento == 30)
            return mesmoModo ? Valor : -positivo(Valor);
        if (Incremento > 30)
            return Valor;
        // A first period shorter than 30 days splits one rent between the first and last lines.
        // With Valor 900 and Incremento 10 the first line is 300, the last 600 and those between
        // 900. The last line is the remainder, so the two always add up to Valor.
        const Currency proporcional = Valor / qint64(30) * qint64(Incremento);
        if (i == 1)
            return proporcional;
        return i == Quantidade ? Valor - proporcional : Valor;
    }
    if (OrigemEvento == QLatin1String("LocacaoImovelTaxa1Aluguel"))
        return -positivo(i == 1 ? Valor1Aluguel : Valor);
    if (OrigemEvento == QLatin1String("LocacaoImovelTaxaAdministracao")) {
        ModulosCliente &modulos = m_modulos;
        const ClientDataSet &proprietario = modulos.DMA().dataSet(QStringLiteral("cdsLocacaoProprietario"));
        const ClientDataSet &locacao = modulos.DMA().dataSet(QStringLiteral("cdsLocacao"));
        // Read once before the lines (IncluirEvento): fee lines never enter these sums.
        const Currency base = m_basesTaxa.value(i);
        // The percentage is applied in exact decimals and brought to cents only at the end. A 10%
        // fee on a base of 1,000.00 gives -100.00, negative because it reduces the owner's payout.
        const Currency taxa = -positivo((DecimalExato::deVariant(proprietario.value(QStringLiteral("TAXAADMINISTRACAO"))).porcento()
                                         * DecimalExato::deCurrency(base))
                                            .centavos());
        const bool primeiroAluguel = locacao.value(QStringLiteral("TAXA1ALUGUEL")).toDouble() > 0;
        const int vigencia = locacao.value(QStringLiteral("VIGENCIA")).toInt();
        if (i == 1)
            return primeiroAluguel ? Currency() : taxa;
        // With a first-rent fee the ordinary fee ends with the rental's term: for a VIGENCIA of
        // 12, i = 13 stops the loop in IncluirEvento.
        if (i == vigencia + 1 && primeiroAluguel) {
            continuar = false;
            return {};
        }
        return taxa;
    }
    if (OrigemEvento == QLatin1String("LocacaoImovelImpostoRenda")) {
        if (!ImpostoRenda)
            throw AppError(QStringLiteral("O imposto de renda precisa do seu componente."));
        // The tax is worked out on Valor plus the instalment's other events, then made negative
        // whatever sign Calcular returns.
        return -positivo(ImpostoRenda->Calcular(ImpostoRenda->ParcelaTotalEventos(ChvLocacao, numero) + Valor, Vencimento));
    }
    return sinalizar(Valor, modoPositivo());
}

// Builds and posts line i, counted from 1, and returns whether IncluirEvento should go on. Besides
// posting, it advances ParcelaInicial and moves the QueryDet cursor.
bool AdicionarEvento::parcelaGerar(int i, qint32 documentoId, int ultima, double TaxaAdministracao, const QString &IrrfCalcularManual)
{
    ClientDataSet &evento = eventoTipo(m_modulos);
    const qint32 eventoId = evento.value(QStringLiteral("ID")).toInt();
    TContaReceberPagarParcela linha;
    linha.FTabela = Tabela;
    linha.FTabelaDetalhe = Tabela == QLatin1String("contapagars") ? QStringLiteral("contapagar_parcelas") : QStringLiteral("contareceber_parcelas");
    linha.FTabelaId = documentoId;
    linha.FVencimento = Dates::addMonths(Vencimento, i - 1);
    linha.FParcela = Parcela + i - 1;
    // Both number and due date step by the period. From instalment 3 with a period of 2, the lines
    // take numbers 3, 5 and 7, due 0, 2 and 4 months after Vencimento.
    if (PeriodoMeses != 1) {
        linha.FParcela = m_periodoBase + (i - 1) * PeriodoMeses;
        linha.FVencimento = Dates::addMonths(Vencimento, (i - 1) * PeriodoMeses);
    }
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    const QString breve = texto(evento, "BREVEDESCRICAO");
    // Withholding lines carry no "(n/total)"; the owner's details are added to them only when the
    // setting says "Sim".
    if (eventoId != EventoImpostoRenda)
        linha.FEventoDescricao = breve + BreveDescricaoComplemento + QStringLiteral(" (%1/%2)").arg(ParcelaInicial).arg(ultima);
    else
        linha.FEventoDescricao = texto(configuracoes, "LOCACAOIRRFEXIBIRDADOSPROP") == QLatin1String("Sim") ? breve + BreveDescricaoComplemento : breve;
    // Advances before the amount is known, so a first fee line that is left out still uses up its
    // number and the next one reads "(2/12)".
    ++ParcelaInicial;

    bool continuar = true;
    linha.FValorParcela = valorParcela(i, linha.FParcela, continuar);
    if (QueryDet && QueryDet->isActive())
        QueryDet->locate(QStringLiteral("PARCELA"), {linha.FParcela});
    if (OrigemEvento == QLatin1String("LocacaoImovelTaxaAdministracao") && i == 1 && linha.FValorParcela.isZero())
        return true;

    // These origins post their lines whatever the date. The others are held back when the setting
    // has a valid starting date that lies after the month being tested; an empty setting holds
    // nothing back.
    static const QStringList semFiltro{QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Pagar"), QStringLiteral("Deposito"),
                                       QStringLiteral("LocacaoImovelImpostoRenda")};
    const QDate aPartir = configuracoes.value(QStringLiteral("LOCACAOGERARALUGUEISAPARTIR")).toDate();
    if (semFiltro.contains(OrigemEvento) || !aPartir.isValid() || Dates::addMonths(Vencimento, i - 1) >= aPartir)
        m_sm.EventoLocacao().GerarContaReceberPagarParcela(FinanceiroParaJson(linha));

    // Callers that pass 0 and an empty text, as the finance example in the header does, skip this
    // whole step. It comes after the line is posted so that the fee is worked out with that line
    // in place.
    if (TaxaAdministracao != 0 && !IrrfCalcularManual.isEmpty() && Tabela == QLatin1String("contapagars")) {
        const qint32 numero = Parcela + i - 1;
        m_sm.ContaPagar().RecalcularTaxaAdm(TaxaAdministracao, ChvLocacao, ChvPrincipal, numero);
        const bool administrado = texto(evento, "PAGAMENTOADMINISTRADO") == QLatin1String("Sim");
        // Only a withholding that already exists is redone, and only when the owner's setting is
        // "Não". The test against the withholding's own event type keeps a tax line from redoing
        // the tax.
        if (ImpostoRenda && eventoId != EventoImpostoRenda && IrrfCalcularManual == QStringLiteral("Não") && (!administrado || ValorModoEvento == Nenhum)
            && ImpostoRenda->ExisteIR(ChvLocacao, numero))
            impostoRefazer(numero);
    }
    return continuar;
}

// Replaces the instalment's withholding for all owners of the rental. ImpostoRenda must be set,
// which parcelaGerar checks before calling.
void AdicionarEvento::impostoRefazer(qint32 numero)
{
    ClientDataSet &evento = eventoTipo(m_modulos);
    // The old lines go first; posting the new ones beside them would withhold twice.
    ImpostoRenda->EventoExcluir(ChvLocacao, numero);
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(ChvLocacao));
    const Currency aluguel = ValorServidorLer(m_sm.EventoLocacao().ValorAluguel(ChvLocacao, numero));
    // OrigemEvento is static and shared by every posting, so the caller's value is put back once
    // the tax is posted. Otherwise the caller's next line could be priced by another origin's
    // rule.
    const QString origem = OrigemEvento;
    // The tax object is shared and keeps its fields between calls, so all the inputs are set again
    // for each owner.
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        ImpostoRenda->LocacaoId = ChvLocacao;
        ImpostoRenda->ParcelaAtual = numero;
        ImpostoRenda->Documento = QString::number(ChvLocacao);
        ImpostoRenda->Vencimento = Vencimento;
        ImpostoRenda->Quantidade = 1;
        ImpostoRenda->Participacao = proprietarios.value(QStringLiteral("PORCENTAGEM")).toDouble();
        ImpostoRenda->BreveDescricaoComplemento = TImpostoRenda::Complemento(proprietarios.value(QStringLiteral("CPFCNPJ")).toString(),
                                                                              proprietarios.value(QStringLiteral("LookupNomeRazao")).toString());
        ImpostoRenda->LancarEventoImpostoRenda(proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt(),
                                               ImpostoRenda->BaseCalcular(proprietarios, aluguel, numero));
    }
    OrigemEvento = origem;
    // The tax posting can leave the shared event cursor on the withholding type. Going back to
    // ChvEvento lets the caller's next line read its own event type; with ChvEvento at 0 the
    // cursor stays where it is.
    if (evento.value(QStringLiteral("ID")).toInt() == EventoImpostoRenda && ChvEvento != 0)
        evento.locate(QStringLiteral("ID"), {ChvEvento});
}
