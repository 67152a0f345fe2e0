/*
 * Raises the values of sale plan blocks that are due, each kind of block coming from its own
 * server query. AtualizarVendaPersonalizada runs the yearly pass first and then a gate that asks
 * one question and calls the PRICE, monthly interest and index passes. Every pass works out a
 * value or a factor here and sends it as text, in the same transaction as the block's new next
 * date. Passes that can lag several months or years repeat until the block has caught up. A
 * declined question ends only its own step, while a SilentAbort ends the whole run.
 */
#include "client/finance/ReajustePlanoVenda.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/Financeiro.h"
#include "client/finance/IndicesReajuste.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/Numeros.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/TransacaoServidor.h"

#include <QCoreApplication>
#include <QHash>
#include <cmath>

namespace {

const QString Aguarde = QStringLiteral("Aguarde, enquanto o Tavrel atualiza as parcelas...");
const QString Concluida = QStringLiteral("A atualização das parcelas foi concluída.");

QString dataTexto(const QDate &data)
{
    return BrFormat::date(data);
}

QString dataHoraTexto(const QDate &data)
{
    return BrFormat::dateTime(QDateTime(data, QTime(0, 0)));
}

// A factor as the server reads it: a point for decimals.
QString fatorTexto(const DecimalExato &fator)
{
    // The factor is rounded here to nine places, so a longer accumulated rate does not travel at
    // full length.
    return fator.arredondado(9).texto(true);
}

QDate primeiroDia(const QDate &data)
{
    return QDate(data.year(), data.month(), 1);
}

QVariant campo(const ClientDataSet &ds, const char *nome)
{
    return ds.value(QString::fromLatin1(nome));
}

// Ends the run when a block comes back with the date it already had when treated. Without this
// stop the query loop of the yearly pass would pick the same block again and again, raising its
// value each time.
[[noreturn]] void dataParada(const QVariant &contrato)
{
    MensagemInformacao(QStringLiteral("O próximo reajuste do parcelamento do contrato '%1' não avançou de data.\r\n"
                                      "Nada mais foi reajustado. Por favor, verifique para continuar...")
                           .arg(contrato.toString()));
    throw SilentAbort();
}

} // namespace

QString ReajustePlanoVenda::DocumentoNome(const QVariant &ContratoNumero, const QString &NomeTabela)
{
    // The cut comes after joining, so a six-digit contract number leaves 22 characters for the
    // table's name. A number that does not convert becomes 0.
    return (QString::number(ContratoNumero.toLongLong()) + QLatin1Char('-') + NomeTabela).left(29);
}

// Gets the power as exp(n × ln(1 + i)). For 1.000,00 at 1 % over 12, q is about 1,126825 and the
// instalment 88,85. Rate and quantity must both differ from zero, since otherwise q − 1 is zero
// and the division has no usable result.
Currency ReajustePlanoVenda::PrestacaoPrice(Currency ValorFinanciado, double TaxaJurosPercentual, int Quantidade)
{
    const double i = TaxaJurosPercentual / 100;
    const double q = std::exp(Quantidade * std::log(1 + i));
    return *Currency::fromDouble(Arredondar(2, ValorFinanciado.toDouble() * i * q / (q - 1)));
}

// Each month grows the result of the month before, not the starting value: 1.000,00 at 1 % with
// index rates of 0,5 % and 0,4 % goes to 1.015,00 and then to 1.029,21. An unreadable rate raises
// AppError instead of counting as zero, and the yearly pass turns that into a message naming the
// contract.
Currency ReajustePlanoVenda::JurosCompostosComIndice(Currency Valor, double TaxaJurosPercentual, const QStringList &TaxasIndice)
{
    DecimalExato v = DecimalExato::deCurrency(Valor);
    const DecimalExato taxa = DecimalExato::deDouble(TaxaJurosPercentual).porcento();
    for (const QString &texto : TaxasIndice) {
        const std::optional<DecimalExato> indice = DecimalExato::deTexto(texto);
        if (!indice)
            throw AppError(QStringLiteral("Taxa de índice ilegível: \"%1\".").arg(texto));
        v = v + v * (taxa + indice->porcento());
    }
    return v.centavos();
}

// A PriceApos before the publication day starts the count one month back, and the result is then
// pushed past the month of the first due date. With PriceApos on 5 March, publication on day 10
// and a first due date of 20 February, the start is 1 February and the result 1 March.
QDate ReajustePlanoVenda::PriceProximoReajuste(const QDate &PriceApos, int DiaPublicacao, const QDate &Vencimento1Parcela)
{
    QDate m = PriceApos.day() < DiaPublicacao ? Dates::addMonths(PriceApos, -1) : PriceApos;
    m = primeiroDia(m);
    const QDate v1 = primeiroDia(Vencimento1Parcela);
    while (m <= v1)
        m = Dates::addMonths(m, 1);
    return m;
}

void ReajustePlanoVenda::status(const QString &texto)
{
    if (Status)
        Status(texto);
}

// A negative argument leaves that side of the progress display as it is, so progresso(-1, -1) only
// lets the window handle its events. The passes run in the window's own thread and would otherwise
// leave it unpainted until they end.
void ReajustePlanoVenda::progresso(int maximo, int linha)
{
    if (maximo >= 0 && ProgressoMaximo)
        ProgressoMaximo(maximo);
    if (linha >= 0 && ProgressoPosicao)
        ProgressoPosicao(linha);
    QCoreApplication::processEvents();
}

void ReajustePlanoVenda::AtualizarVendaPersonalizada()
{
    // Declining the yearly question returns normally, so the next step still runs and asks its
    // own.
    AtualizarJurosCompostosComIndice();
    AtualizarVendaPriceOuJurosCompostos();
}

void ReajustePlanoVenda::AtualizarJurosCompostosComIndice()
{
    if (MensagemSimNao(QStringLiteral("Deseja processar o reajuste dos parcelamentos de venda?"), PromptIcon::Information, PromptButton::No)
        != PromptButton::Yes)
        return;
    status(Aguarde);
    if (Marquee)
        Marquee(true);
    const QDate hoje = Clock::today();
    QHash<qint32, QDate> tratados; // block -> the date it had when treated
    // A treated block moves forward one year only, so the query is repeated until nothing is due.
    // A block two years behind comes back in the next round with its later date.
    for (;;) {
        ClientDataSet blocos;
        blocos.loadPacket(m_sm.AtualizarRecebimento().InformacaoJurosCompostosComIndice(hoje.year(), hoje.month()));
        if (blocos.isEmpty())
            break;
        for (blocos.first(); !blocos.eof(); blocos.next()) {
            const qint32 id = campo(blocos, "VENDA_PARCELAMENTO_ID").toInt();
            const QDate proximo = campo(blocos, "REAJUSTEPROXIMO").toDate();
            // The same block with another date is normal catching up; the same date means the last
            // write did not move it.
            if (tratados.contains(id) && tratados.value(id) == proximo)
                dataParada(campo(blocos, "CONTRATONUMERO"));
            tratados.insert(id, proximo);
            const QVariant contrato = campo(blocos, "CONTRATONUMERO");
            QStringList taxas;
            try {
                // The range is the twelve months that end at the due date: for 10 March 2024 it
                // starts on 10 March 2023. The rates come back in one text, separated by bars.
                taxas = m_sm.AtualizarRecebimento()
                            .GetArrayIndiceAcumulado(campo(blocos, "INDICEREAJUSTE_ID").toInt(), dataTexto(Dates::addMonths(proximo, -12)),
                                                     dataTexto(proximo))
                            .split(QLatin1Char('|'));
            } catch (const std::exception &) {
                MensagemInformacao(QStringLiteral("Ocorreu um erro ao obter os índices de reajuste. Verifique se a tabela referente ao "
                                                  "índice do contrato '")
                                   + contrato.toString() + QStringLiteral("' ") + QStringLiteral("está preenchida corretamente."));
                // Blocks treated earlier in the run keep their new values, and since their dates
                // have moved too, a later run does not raise them again.
                throw SilentAbort();
            }
            Currency valor;
            try {
                valor = JurosCompostosComIndice(CampoValor(blocos, QStringLiteral("VALORPARCELAREAJUSTADO")),
                                                campo(blocos, "TAXAJUROS").toDouble(), taxas);
            } catch (const AppError &) {
                MensagemInformacao(QStringLiteral("Ocorreu um erro ao calcular o índices junto a taxa de juros. Verifique se a tabela "
                                                  "referente ao índice do contrato '")
                                   + contrato.toString() + QStringLiteral("' ") + QStringLiteral("está preenchida corretamente."));
                throw SilentAbort();
            }
            const int apos = campo(blocos, "REAJUSTEAPOSPROXIMO").toInt();
            // A year is one instalment when they are twelve months apart and twelve instalments
            // otherwise: 12 becomes 13 or 24. The value update below still needs the old position,
            // as apos + 1, while novoApos is stored for next year.
            const int novoApos = campo(blocos, "INTERVALOPARCELA").toInt() == 12 ? apos + 1 : apos + 12;
            const QString documento = DocumentoNome(contrato, campo(blocos, "NOMETABELA").toString());
            const QString valorTexto = valor.toBrText(2, false);
            TransacaoServidorExecutar(m_sm.Conexao(), [&] {
                m_sm.ContaReceber().VendaParcelamentoValorAtualizar(documento, valorTexto, campo(blocos, "VENDA_ID").toInt(), apos + 1);
                m_sm.AtualizarRecebimento().VendaParcelamentoInformacaoReajusteAtualizar(id, novoApos, dataTexto(Dates::addMonths(proximo, 12)),
                                                                                         valorTexto);
            });
            progresso(-1, -1);
        }
    }
    // Also shown when the first query finds no block due.
    MensagemInformacao(Concluida);
    if (Marquee)
        Marquee(false);
    progresso(-1, 0);
}

void ReajustePlanoVenda::AtualizarVendaPriceOuJurosCompostos()
{
    const QDate hoje = Clock::today();
    ClientDataSet blocos;
    blocos.loadPacket(m_sm.AtualizarRecebimento().InformacaoVendaPersonalizada(hoje.year(), hoje.month()));
    // The empty test comes first, so the user is not asked when no block is due.
    if (blocos.isEmpty()
        || MensagemSimNao(QStringLiteral("Deseja reajustar automaticamente os valores das parcelas de vendas?"), PromptIcon::Information,
                          PromptButton::No)
               != PromptButton::Yes)
        return;
    // These rows only tell which passes are needed; each pass loads its own blocks, so the row
    // that locate stops on does not matter.
    if (blocos.locate(QStringLiteral("BASECALCULOTAXA"), {QStringLiteral("Price (à aplicar)")}))
        AtualizarPrice();
    if (blocos.locate(QStringLiteral("BASECALCULOTAXA"), {QStringLiteral("Juros compostos (à aplicar)")}))
        AtualizarJurosCompostos();
    // Runs whichever kinds were found, as its own query decides what is due.
    AtualizarIndiceReajuste();
}

void ReajustePlanoVenda::AtualizarPrice()
{
    const QDate hoje = Clock::today();
    ClientDataSet blocos;
    blocos.loadPacket(m_sm.AtualizarRecebimento().InformacaoPrice(hoje.year(), hoje.month()));
    TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
    for (blocos.first(); !blocos.eof(); blocos.next()) {
        // Null fields read as 0, so a block without an index or without a REAJUSTEAPOS is left
        // alone.
        if (campo(blocos, "INDICEREAJUSTE_ID").toInt() <= 0 || campo(blocos, "REAJUSTEAPOS").toInt() <= 0)
            continue;
        const QDate priceApos = campo(blocos, "PRICEAPOS").toDate();
        const DecimalExato acumulado = DecimalExato::deDouble(indice.IndiceReajusteAcumuladoCalcular(blocos, true, priceApos));
        // The financed amount is corrected first and the instalment is then computed from it:
        // 100.000,00 with 5 % accumulated becomes 105.000,00.
        const Currency financiado = (DecimalExato::deCurrency(CampoValor(blocos, QStringLiteral("VALORFINANCIADO")))
                                     * (acumulado.porcento() + DecimalExato::deInteiro(1)))
                                        .paraCurrency();
        const int n = campo(blocos, "QUANTIDADEPARCELA").toInt();
        const Currency prestacao = PrestacaoPrice(financiado, campo(blocos, "TAXAJUROS").toDouble(), n);
        // Built from the rounded instalment, so the document equals the sum of its parts: 12 ×
        // 88,85 is 1.066,20, whatever the unrounded formula would give.
        const Currency total = prestacao * qint64(n);
        const qint32 venda = campo(blocos, "VENDA_ID").toInt();
        const QString documento = DocumentoNome(campo(blocos, "CONTRATONUMERO"), campo(blocos, "NOMETABELA").toString());
        const QDate proximo = PriceProximoReajuste(priceApos, campo(blocos, "DIAPUBLICACAO").toInt(), campo(blocos, "VENCTO1PARCELA").toDate());
        TransacaoServidorExecutar(m_sm.Conexao(), [&] {
            m_sm.AtualizarRecebimento().ReajustarValorDocumento(venda, total.toBrText(2, false), documento);
            m_sm.AtualizarRecebimento().ReajustarValorParcela(venda, prestacao.toBrText(2, false), documento);
            m_sm.AtualizarRecebimento().VendaAtualizarTabela(venda);
            m_sm.AtualizarRecebimento().VendaParcelamentoReajusteAposProximoAtualizar(campo(blocos, "VENDA_PARCELAMENTO_ID").toInt(),
                                                                                     dataHoraTexto(proximo));
        });
    }
}

void ReajustePlanoVenda::AtualizarJurosCompostos()
{
    const QDate hoje = Clock::today();
    ClientDataSet blocos;
    blocos.loadPacket(m_sm.AtualizarRecebimento().InformacaoJurosCompostos(hoje.year(), hoje.month()));
    TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
    const QDate corrente = primeiroDia(hoje);
    for (blocos.first(); !blocos.eof(); blocos.next()) {
        const qint32 id = campo(blocos, "VENDA_PARCELAMENTO_ID").toInt();
        const qint32 venda = campo(blocos, "VENDA_ID").toInt();
        const QString documento = DocumentoNome(campo(blocos, "CONTRATONUMERO"), campo(blocos, "NOMETABELA").toString());
        // The current month is included, so a block due since January and run in March takes three
        // steps. Each month has its own transaction: a stop halfway leaves the finished months in
        // place and the date at the next one to do.
        for (QDate m = primeiroDia(campo(blocos, "REAJUSTEPROXIMO").toDate()); m <= corrente; m = Dates::addMonths(m, 1)) {
            ClientDataSet plano;
            // Reloaded every month because the previous step moved REAJUSTEPROXIMO on the server.
            // With the first copy, each step would compute the same next date again.
            plano.loadPacket(m_sm.AtualizarRecebimento().InformacaoVendaParcelamento(id));
            QString fator = QStringLiteral("1");
            if (campo(plano, "INDICEREAJUSTE_ID").toInt() > 0) {
                const DecimalExato acumulado = DecimalExato::deDouble(indice.IndiceReajusteAcumuladoCalcular(plano, false, m));
                // Only a positive accumulated rate changes the factor; zero or a fall in the index
                // leaves it at 1, and the month then carries interest alone.
                if (DecimalExato::deInteiro(0) < acumulado)
                    fator = fatorTexto(acumulado.porcento() + DecimalExato::deInteiro(1));
            }
            // Interest travels apart from the index, as a factor of its own: 1 % is sent as 1 plus
            // 0,01.
            const QString taxa = fatorTexto(DecimalExato::deVariant(campo(plano, "TAXAJUROS")).porcento() + DecimalExato::deInteiro(1));
            // Taken from the stored date and not from m, which is always a first day, so the block
            // keeps its day of the month.
            const QDate proximo = Dates::addMonths(campo(plano, "REAJUSTEPROXIMO").toDate(), 1);
            TransacaoServidorExecutar(m_sm.Conexao(), [&] {
                m_sm.AtualizarRecebimento().ReajustarValorParcelaJuros(venda, fator, taxa, documento, dataTexto(m));
                m_sm.AtualizarRecebimento().AtualizarReajusteProximoVenda(
                    venda, campo(plano, "REAJUSTEAPOS").toInt() + campo(plano, "REAJUSTEAPOSPROXIMO").toInt());
                m_sm.AtualizarRecebimento().VendaParcelamentoReajusteAposProximoAtualizar(id, dataHoraTexto(proximo));
            });
            progresso(-1, -1);
        }
        // Sends no amount, so it has to wait until the last month's instalments are rewritten.
        m_sm.AtualizarRecebimento().ReajustarValorDocumentoJuros(venda, documento);
    }
}

void ReajustePlanoVenda::AtualizarIndiceReajuste()
{
    const QDate hoje = Clock::today();
    ClientDataSet blocos;
    blocos.loadPacket(m_sm.AtualizarRecebimento().InformacaoIndiceReajuste(hoje.year(), hoje.month()));
    status(Aguarde);
    progresso(blocos.recordCount(), 0);
    TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    const bool mesCorrente = configuracoes.value(QStringLiteral("VENDAREAJUSTEMESCORRENTE")).toString() == QLatin1String("Sim");
    // The last day of the current month, found as the day before the next month's first: 29
    // February in a leap year.
    const QDate fimMes = Dates::addMonths(primeiroDia(hoje), 1).addDays(-1);
    // Walks by record number, which starts at 1, because the same number drives the progress bar.
    for (int linha = 1; linha <= blocos.recordCount(); ++linha) {
        blocos.setRecNo(linha);
        const qint32 venda = campo(blocos, "VENDA_ID").toInt();
        const QString documento = DocumentoNome(campo(blocos, "CONTRATONUMERO"), campo(blocos, "NOMETABELA").toString());
        // The comparison is strict: a date on the last day of the current month waits for a run in
        // the next month.
        for (QDate m = campo(blocos, "REAJUSTEPROXIMO").toDate(); fimMes > m; m = Dates::addMonths(m, 1)) {
            const DecimalExato acumulado = DecimalExato::deDouble(indice.IndiceReajusteAcumuladoCalcular(blocos, false, m));
            // A zero rate writes nothing and leaves the stored date where it is, so the month is
            // tried again in the next run unless a later month of this loop moves the date.
            if (acumulado.zero())
                continue;
            TransacaoServidorExecutar(m_sm.Conexao(), [&] {
                // A negative rate leaves the instalments unchanged, but the date below still
                // moves, so the month counts as treated.
                if (DecimalExato::deInteiro(0) < acumulado)
                    m_sm.AtualizarRecebimento().ReajustarValorParcelaIndiceReajuste(
                        venda, fatorTexto(acumulado.porcento() + DecimalExato::deInteiro(1)), documento,
                        dataTexto(mesCorrente ? m : Dates::addMonths(m, 1)));
                m_sm.AtualizarRecebimento().VendaParcelamentoReajusteAposProximoAtualizar(campo(blocos, "VENDA_PARCELAMENTO_ID").toInt(),
                                                                                         dataTexto(Dates::addMonths(m, 1)));
            });
        }
        // Called once the months are done, even if none of them changed a value.
        m_sm.AtualizarRecebimento().ReajustarValorDocumentoIndiceReajuste(venda, documento);
        progresso(-1, linha);
    }
    MensagemInformacao(Concluida);
}
