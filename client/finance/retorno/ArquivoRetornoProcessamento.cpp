/*
 * Matches the titles of a bank return file to open instalments, marks the paid ones as received
 * and lists each title as settled or refused. Ler loads the file; Processar then empties the
 * result lists, widens the host's period to the file's dates, indexes the open rows by document
 * number and takes the titles in file order. Unless only marks were asked for, the host settles
 * the marked rows at the end. Two members link these steps: m_marcadas keeps a row from serving
 * two titles, and m_fila holds the bonus removals that run inside the settlement through the
 * controller's OnBaixaPendencias hook.
 */
#include "client/finance/retorno/ArquivoRetornoProcessamento.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/EdicoesPendentes.h"
#include "client/finance/retorno/ArquivoRetornoHospede.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"
#include "slips/cbLiquidacao.h"

#include <QSignalBlocker>
#include <algorithm>
#include <memory>
#include <vector>

using namespace ArquivoRetornoRegras;

namespace {

const QString Baixados = QStringLiteral("qryArqRetornoBaixadoMemoria");
const QString Recusados = QStringLiteral("qryArqRetornoRecusadoMemoria");

// Keeps the digits and drops leading zeros, so padded and punctuated account numbers compare
// equal: "0012-3" gives "123". A text of zeros or without digits gives an empty string, which
// callers must not take for a match.
QString digitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

QVariant dinheiro(Currency valor)
{
    return QVariant::fromValue(valor.toDouble());
}

Currency campo(const ClientDataSet &ds, const char *nome)
{
    return CampoValor(ds, QString::fromLatin1(nome));
}

// The grids of the data sets hear of a run's thousands of edits and appends once, at its end: each
// change redrew them whole, which took longer than the titles themselves.
class VisoesAdiadas {
public:
    explicit VisoesAdiadas(std::initializer_list<ClientDataSet *> dataSets) : m_dataSets(dataSets)
    {
        for (ClientDataSet *ds : m_dataSets)
            m_bloqueios.push_back(std::make_unique<QSignalBlocker>(ds));
    }
    // The blockers go first, or the signals below would be swallowed. recNo counts from 1 and the
    // signal carries a row from 0, hence the subtraction. This also runs when the loop is
    // cancelled or throws, so the grids are redrawn in those cases too.
    ~VisoesAdiadas()
    {
        m_bloqueios.clear();
        for (ClientDataSet *ds : m_dataSets) {
            emit ds->rowsReset();
            if (ds->isActive())
                emit ds->currentRowChanged(ds->recNo() - 1);
        }
    }
    VisoesAdiadas(const VisoesAdiadas &) = delete;
    VisoesAdiadas &operator=(const VisoesAdiadas &) = delete;

private:
    QList<ClientDataSet *> m_dataSets;
    std::vector<std::unique_ptr<QSignalBlocker>> m_bloqueios;
};

// The values are given by position, so their order must follow the members of Valores.
Valores valores(const TcbTitulo &t)
{
    return {t.ValorDocumento, t.ValorDesconto, t.ValorAbatimento, t.ValorMoraJuros, t.ValorPago};
}

QString contaNumero(const TcbTitulo &t)
{
    const TcbContaBancaria &c = t.Cedente.ContaBancaria;
    return c.NumeroConta + QLatin1Char('-') + c.DigitoConta;
}

} // namespace

ArquivoRetornoProcessamento::ArquivoRetornoProcessamento(TSM &sm, ModulosCliente &modulos, ArquivoRetornoHospede &hospede)
    : m_sm(sm), m_modulos(modulos), m_hospede(hospede)
{
    // The queued writes are a step of the settlement: inside its transaction, before the amounts.
    TContaReceberPagar &c = m_hospede.Controlador();
    m_pendenciasOriginal = c.OnBaixaPendencias;
    c.OnBaixaPendencias = [this] {
        filaExecutar();
        if (m_pendenciasOriginal)
            m_pendenciasOriginal();
    };
}

// Puts the earlier hook back, because the installed one captures this object. The host must
// therefore outlive it, and a hook set on top of this one in the meantime is lost.
ArquivoRetornoProcessamento::~ArquivoRetornoProcessamento()
{
    m_hospede.Controlador().OnBaixaPendencias = m_pendenciasOriginal;
}

// The earlier file's titles go before the new file is read, so a failed read cannot leave them to
// be settled under the new name.
void ArquivoRetornoProcessamento::Ler(const QString &arquivo)
{
    m_cobranca.Titulos.Clear();
    m_cobranca.NomeArquivo = arquivo;
    m_cobranca.LerRetorno();
}

// Looks at the first title only and takes its account as that of the whole file. The list may keep
// the number with or without its check digit: for number "0001234" and digit "5", both "1234" and
// "1234-5" match. The first match wins, and the result is invalid when there are no titles, the
// list is closed or nothing fits.
QVariant ArquivoRetornoProcessamento::ContaDoArquivo(const ClientDataSet &contas) const
{
    if (m_cobranca.Titulos.Count() == 0 || !contas.isActive())
        return {};
    const TcbContaBancaria &c = m_cobranca.Titulos.Items(0).Cedente.ContaBancaria;
    const QString semDigito = digitos(c.NumeroConta);
    const QString comDigito = digitos(c.NumeroConta + c.DigitoConta);
    // Without this, an account whose text has no digits would match a file that carries no number.
    if (semDigito.isEmpty())
        return {};
    const int conta = contas.fieldIndex(QStringLiteral("CONTA"));
    for (int linha = 0; linha < contas.recordCount(); ++linha) {
        const QString numero = digitos(contas.valueAt(linha, conta).toString());
        if (numero == semDigito || numero == comDigito)
            return contas.valueAt(linha, contas.fieldIndex(QStringLiteral("ID")));
    }
    return {};
}

ArquivoRetornoProcessamento::Resultado ArquivoRetornoProcessamento::Processar(const Opcoes &opcoes,
                                                                              const std::function<bool(int)> &progresso)
{
    // r refers to the member and not to a local, so the counts and gravado remain readable after
    // an exception leaves this method.
    Resultado &r = m_resultado;
    r = Resultado{};
    r.encontrados = m_cobranca.Titulos.Count();
    listasEsvaziar();
    m_fila.clear();
    m_marcadas.clear();
    if (r.encontrados == 0)
        return r;
    // The period comes before the index: widening it can list the instalments again, which would
    // make indexed row numbers point to other rows.
    periodoAlargar();
    indiceMontar();
    ClientDataSet &lista = m_hospede.Lista();
    // The user's own marks, to be typed back when the run is cancelled.
    EdicoesPendentes doUsuario(lista, QStringLiteral("ID"));
    {
        const VisoesAdiadas adiadas({&lista, &m_modulos.DMR().dataSet(Baixados), &m_modulos.DMR().dataSet(Recusados)});
        for (int i = 0; i < r.encontrados; ++i) {
            // Asked before the title is touched, so title i is not processed when the answer is
            // no. The queue is emptied too, otherwise a later "Gravar" by the user could remove
            // bonuses on behalf of a cancelled run. What was already written to the two result
            // lists stays there.
            if (progresso && !progresso(i)) {
                r.cancelado = true;
                m_fila.clear();
                m_marcadas.clear();
                doUsuario.reaplicar();
                return r;
            }
            titulo(m_cobranca.Titulos.Items(i), opcoes, r);
        }
    }
    // When only marks were asked for, the rows stay ticked and m_fila stays filled, so the
    // window's own "Gravar" still finds the bonus removals.
    if (!opcoes.naoBaixar && lista.isActive()) {
        m_hospede.Liquidar();
        // Set between the two calls on purpose: an error in Liquidar leaves it false and the file
        // may be run again, while an error in LiquidacaoConcluir leaves it true and the panel
        // keeps the button off.
        r.gravado = true;
        m_hospede.LiquidacaoConcluir();
    }
    return r;
}

// Only widens the period: with 01/03 to 31/03 set, a title due on 20/02 and paid on 05/04 gives
// 20/02 to 05/04. Invalid dates are skipped, and a bound that was not set takes the first valid
// date.
void ArquivoRetornoProcessamento::periodoAlargar()
{
    QDate de = m_hospede.De(), ate = m_hospede.Ate();
    const QDate antes = de, depois = ate;
    for (int i = 0; i < m_cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = m_cobranca.Titulos.Items(i);
        for (const QDate &d : {t.DataVencimento, t.DataOcorrencia}) {
            if (!d.isValid())
                continue;
            if (!de.isValid() || d < de)
                de = d;
            if (!ate.isValid() || d > ate)
                ate = d;
        }
    }
    ClientDataSet &lista = m_hospede.Lista();
    // Nothing to widen and a list already open: it is not read again. A closed list goes on even
    // with the same dates, since PeriodoDefinir is what fills it.
    if (de == antes && ate == depois && lista.isActive())
        return;
    // Must be taken before PeriodoDefinir, which drops unsaved marks; they are put back on the new
    // list afterwards.
    EdicoesPendentes marcas(lista, QStringLiteral("ID"));
    m_hospede.PeriodoDefinir(de, ate);
    if (!marcas.vazio())
        marcas.reaplicar();
}

// Maps each key of a document number to the rows that carry it, counted from 0. One document may
// have several keys and one key several rows. The numbers hold only while the list keeps its rows
// and their order.
void ArquivoRetornoProcessamento::indiceMontar()
{
    m_indice.clear();
    ClientDataSet &lista = m_hospede.Lista();
    if (!lista.isActive())
        return;
    // A long list comes in packets: a title whose row was not read yet would be "not found".
    while (lista.fetchPacket(64)) {
    }
    const int documento = lista.fieldIndex(QStringLiteral("DOCUMENTOPARCELA"));
    for (int linha = 0; linha < lista.recordCount(); ++linha)
        for (const QString &chave : Chaves(lista.valueAt(linha, documento).toString()))
            m_indice[chave].append(linha);
}

// Closing and creating again leaves both lists open and empty. m_detalhes goes with them because
// recusar adds to it and to the refused list together.
void ArquivoRetornoProcessamento::listasEsvaziar()
{
    m_detalhes.clear();
    for (const QString &nome : {Baixados, Recusados}) {
        ClientDataSet &ds = m_modulos.DMR().dataSet(nome);
        ds.close();
        ds.createDataSet();
    }
}

// Sends the title down one of three ways by the number of open rows found: none looks among
// instalments already settled, several refuse it, and exactly one is checked against its amounts.
void ArquivoRetornoProcessamento::titulo(const TcbTitulo &t, const Opcoes &opcoes, Resultado &r)
{
    const QString banco = t.Cedente.ContaBancaria.Banco.Codigo();
    const QString numero = NumeroBusca(banco, t.Carteira, t.NossoNumero);
    if (!m_hospede.Lista().isActive()) {
        naoEncontrado(t, numero, r);
        return;
    }
    const QList<int> linhas = linhasDoNumero(t, banco, numero);
    if (linhas.isEmpty()) {
        naoEncontrado(t, numero, r);
        return;
    }
    if (linhas.size() > 1) {
        // Which of them was paid cannot be told: another person's instalment may carry it.
        recusar(t, numero, QStringLiteral("Mais de uma parcela em aberto com este nosso número. Verifique."), t.ValorDocumento, false);
        ++r.recusados;
        return;
    }
    // encontrado takes no row argument; it works on the list's current record, so the list must be
    // placed first.
    m_hospede.Lista().setRecNo(linhas.first());
    encontrado(t, numero, opcoes, r);
}

// Returns record numbers counted from 1, as setRecNo wants them, while m_indice counts from 0. The
// index only supplies candidates; Corresponde decides on the row's present document text.
QList<int> ArquivoRetornoProcessamento::linhasDoNumero(const TcbTitulo &t, const QString &banco, const QString &numero)
{
    ClientDataSet &lista = m_hospede.Lista();
    const int documento = lista.fieldIndex(QStringLiteral("DOCUMENTOPARCELA"));
    const int id = lista.fieldIndex(QStringLiteral("ID"));
    const auto procurar = [&](const QString &n) {
        QList<int> achadas;
        QList<int> candidatas = m_indice.value(ChaveBusca(banco, n));
        if (banco == QLatin1String("748"))
            candidatas += m_indice.value(n.toUpper());
        // For bank 748 two keys are looked up and the same row may come from both. Left in twice
        // it would count as two rows, and titulo would refuse the title as ambiguous.
        std::sort(candidatas.begin(), candidatas.end());
        candidatas.erase(std::unique(candidatas.begin(), candidatas.end()), candidatas.end());
        for (const int linha : std::as_const(candidatas)) {
            // A row this run already took belongs to another title of the file.
            if (m_marcadas.contains(lista.valueAt(linha, id).toLongLong()))
                continue;
            if (Corresponde(banco, n, lista.valueAt(linha, documento).toString()))
                achadas.append(linha + 1);
        }
        return achadas;
    };
    QList<int> achadas = procurar(numero);
    // Bank 341's wallet 112 may have the slip under the agency's own number: the row takes the
    // bank's number and digit, written with the row's other marks.
    if (banco == QLatin1String("341") && t.Carteira.trimmed() == QLatin1String("112")) {
        // The second number is tried only when the bank's own number found nothing.
        if (achadas.isEmpty())
            achadas = procurar(NumeroBusca(QString(), QString(), t.SeuNumero));
        if (achadas.size() == 1) {
            lista.setRecNo(achadas.first());
            lista.edit();
            lista.setValue(QStringLiteral("DOCUMENTOPARCELA"), NumeroBusca(QString(), QString(), t.NossoNumero) + QLatin1Char('-')
                                                                   + t.DigitoNossoNumero());
            lista.post();
            // The new number is indexed as well, so later titles of the file can find the row by
            // it. Keys of the old number stay, but Corresponde compares with the changed text. The
            // subtraction turns the record number back into an index row.
            for (const QString &chave : Chaves(lista.value(QStringLiteral("DOCUMENTOPARCELA")).toString()))
                m_indice[chave].append(achadas.first() - 1);
        }
    }
    return achadas;
}

// Works on the list's current record. It compares what the bank received with what the instalment
// asks, then either refuses the title or ticks the row and fills in its receipt; the database
// write comes later, with the settlement.
void ArquivoRetornoProcessamento::encontrado(const TcbTitulo &t, const QString &numero, const Opcoes &opcoes, Resultado &r)
{
    ClientDataSet &lista = m_hospede.Lista();
    TContaReceberPagar &c = m_hospede.Controlador();
    const bool liquida = OcorrenciaLiquidacao(t);

    // A late payment loses the rent's punctuality bonus: the amount is checked without it, and it
    // is removed when the row is settled.
    Currency bonificacao;
    const qint32 locacao = lista.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 parcela = lista.value(QStringLiteral("PARCELA")).toInt();
    const bool perdeBonificacao = liquida && locacao > 0
                                  && BonificacaoPerdida(lista.value(QStringLiteral("VENCIMENTO")).toDate(), t.DataOcorrencia);
    // The server is asked only for a rent that was paid late. An empty answer means no bonus and
    // leaves the amount at zero.
    if (perdeBonificacao) {
        const QString texto = m_sm.ContaReceber().BonificacaoValor(locacao, parcela);
        bonificacao = texto.trimmed().isEmpty() ? Currency() : ValorServidorLer(texto);
    }

    const Valores v = valores(t);
    const Currency encargos = campo(lista, "MULTA") + campo(lista, "JUROS") + campo(lista, "ATUALIZACAOMONETARIA");
    const Currency semEncargos = c.CalculaConta(false) - bonificacao;
    const Currency comEncargos = c.CalculaConta(true) - bonificacao;
    // A title whose event is not a settlement is refused without comparing amounts, as no payment
    // took place.
    const Conferencia conferencia = liquida ? Conferir(v, semEncargos, comEncargos, encargos, opcoes.tolerancia) : Conferencia::Recusada;

    // A refused title leaves its instalment as it was: an open instalment carries no receipt.
    if (conferencia == Conferencia::Recusada) {
        // Event "02" merely confirms the slip's entry, yet it is listed and counted among the
        // refused because there is nothing to settle.
        QString ocorrencia;
        if (liquida)
            ocorrencia = QStringLiteral("Os valores são diferentes.");
        else if (t.OcorrenciaOriginal.trimmed() == QLatin1String("02"))
            ocorrencia = QStringLiteral("Entrada confirmada.");
        else
            ocorrencia = t.DescricaoOcorrenciaOriginal + QStringLiteral(". ") + t.DescricaoMotivoRejeicaoComando;
        recusar(t, numero, ocorrencia, comEncargos, true);
        ++r.recusados;
        return;
    }

    lista.edit();
    lista.setValue(QStringLiteral("DATARECTO"), t.DataCredito);
    // filaExecutar compares this date with the one kept in m_fila, so both must come from
    // DataOcorrencia.
    lista.setValue(QStringLiteral("DATARECTOEFETIVO"), t.DataOcorrencia);
    lista.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
    lista.setValue(QStringLiteral("CONTACORRENTE_ID"), opcoes.contaId);
    lista.setValue(QStringLiteral("OK"), QStringLiteral("Sim"));
    // The row books what the bank received: charges other than its own become its fine, and the
    // late charge of a rent or sale is booked as fine.
    const Currency recebidos = EncargosRecebidos(conferencia, v, encargos);
    const bool contrato = locacao > 0 || lista.value(QStringLiteral("VENDA_ID")).toInt() > 0;
    // Compared in cents, so a difference below one cent rewrites nothing. If the row has 10.00 of
    // charges and 12.50 were received, the fine becomes 12.50; interest and correction must go to
    // zero or they would be charged on top. For a rent or sale with a late charge, equal totals
    // are rewritten too: fine 4.00 and interest 6.00 become fine 10.00.
    if (recebidos.roundedToCents() != encargos.roundedToCents() || (contrato && !t.ValorMoraJuros.isZero())) {
        lista.setValue(QStringLiteral("MULTA"), dinheiro(recebidos));
        lista.setValue(QStringLiteral("JUROS"), dinheiro(Currency()));
        lista.setValue(QStringLiteral("ATUALIZACAOMONETARIA"), dinheiro(Currency()));
    }
    lista.post();
    const qint64 id = lista.value(QStringLiteral("ID")).toLongLong();
    // Kept by ID, so linhasDoNumero skips this row for the rest of the file.
    m_marcadas.insert(id);
    if (perdeBonificacao)
        m_fila.insert(id, Fila{locacao, parcela, t.DataOcorrencia});
    // The amount is calculated again, not taken from comEncargos, because the row's charges may
    // just have been replaced.
    baixadoListar(t, numero, QString(), campo(lista, "VALORPARCELA"), c.CalculaConta(true) - bonificacao, true);
    ++r.baixados;
}

// Before refusing, asks the server whether the number belongs to an instalment settled earlier. If
// so, the title is listed and counted as settled with a note, although this run writes nothing for
// it. When several come back, the first is shown.
void ArquivoRetornoProcessamento::naoEncontrado(const TcbTitulo &t, const QString &numero, Resultado &r)
{
    ClientDataSet quitadas;
    // A number kept as year + five digits is found in any year (the return carries only the five).
    const bool comAno = ChaveBusca(t.Cedente.ContaBancaria.Banco.Codigo(), numero).startsWith(QLatin1String("748:"));
    quitadas.loadPacket(comAno ? m_sm.ContaReceber().VerificarDocumentoAnoParcelasQuitadas(numero)
                               : m_sm.ContaReceber().VerificarDocumentoParcelasQuitadas(numero));
    if (quitadas.isEmpty()) {
        recusar(t, numero, QStringLiteral("Este boleto não foi localizado."), t.ValorDocumento, false);
        ++r.recusados;
        return;
    }
    quitadas.first();
    ClientDataSet &baixados = m_modulos.DMR().dataSet(Baixados);
    // The last argument is false because the list's current record is not this title's instalment.
    // The appended row is then edited to take the document, person and due date from the settled
    // instalment.
    baixadoListar(t, numero, QStringLiteral("Boleto quitado anteriormente."), CampoValor(quitadas, QStringLiteral("VALORPARCELA")),
                  Currency(), false);
    baixados.edit();
    for (const char *nome : {"PARCELA", "DOCUMENTO", "NOMERAZAO", "VENCIMENTO"})
        baixados.setValue(QString::fromLatin1(nome), quitadas.value(QString::fromLatin1(nome)));
    baixados.post();
    ++r.baixados;
}

// Adds one row to the settled list; counting is left to the caller. With linha true the list's
// current record must be the title's instalment, since document, person and due date are copied
// from it. With false those fields and aReceber are left out.
void ArquivoRetornoProcessamento::baixadoListar(const TcbTitulo &t, const QString &numero, const QString &ocorrencia,
                                                Currency valorParcela, Currency aReceber, bool linha)
{
    ClientDataSet &baixados = m_modulos.DMR().dataSet(Baixados);
    const ClientDataSet &lista = m_hospede.Lista();
    baixados.append();
    if (linha) {
        for (const char *nome : {"DOCUMENTO", "PARCELA", "NOMERAZAO", "VENCIMENTO"})
            baixados.setValue(QString::fromLatin1(nome), lista.value(QString::fromLatin1(nome)));
        baixados.setValue(QStringLiteral("VALORARECEBER"), dinheiro(aReceber));
    }
    baixados.setValue(QStringLiteral("VALORPARCELA"), dinheiro(valorParcela));
    baixados.setValue(QStringLiteral("DATARECTO"), t.DataCredito);
    baixados.setValue(QStringLiteral("NOSSONUMERO"), numero);
    baixados.setValue(QStringLiteral("VALORDOCUMENTO"), dinheiro(t.ValorDocumento));
    baixados.setValue(QStringLiteral("VALORMULTA"), dinheiro(t.ValorMoraJuros));
    baixados.setValue(QStringLiteral("VALORDESCONTO"), dinheiro(t.ValorDesconto));
    baixados.setValue(QStringLiteral("VALORTOTAL"), dinheiro(valores(t).recebido().roundedToCents()));
    baixados.setValue(QStringLiteral("TARIFABANCARIA"), dinheiro(t.ValorDespesaCobranca));
    baixados.setValue(QStringLiteral("VALORBRUTO"), dinheiro(t.ValorDocumento));
    baixados.setValue(QStringLiteral("CEDENTE"), t.Cedente.Nome);
    // Keeps what follows the last slash, cut to 20 characters: "/retornos/CB110301.RET" gives
    // "CB110301.RET".
    baixados.setValue(QStringLiteral("NOMEARQUIVO"), m_cobranca.NomeArquivo.section(QLatin1Char('/'), -1).left(20));
    baixados.setValue(QStringLiteral("NUMEROCONTA"), contaNumero(t));
    baixados.setValue(QStringLiteral("OCORRENCIA"), ocorrencia);
    baixados.post();
}

// Adds the title to the refused list and its texts to m_detalhes; the caller counts it.
// valorParcela is the instalment's amount with charges when a row was found, otherwise the title's
// own document value. linha has the same meaning as in baixadoListar.
void ArquivoRetornoProcessamento::recusar(const TcbTitulo &t, const QString &numero, const QString &ocorrencia, Currency valorParcela,
                                          bool linha)
{
    detalheAcrescentar(t);
    ClientDataSet &recusados = m_modulos.DMR().dataSet(Recusados);
    const ClientDataSet &lista = m_hospede.Lista();
    recusados.append();
    if (linha)
        for (const char *nome : {"PARCELA", "NOMERAZAO", "VENCIMENTO"})
            recusados.setValue(QString::fromLatin1(nome), lista.value(QString::fromLatin1(nome)));
    recusados.setValue(QStringLiteral("DATARECTO"), t.DataCredito);
    recusados.setValue(QStringLiteral("NOSSONUMERO"), numero);
    recusados.setValue(QStringLiteral("VALORDOCUMENTO"), dinheiro(t.ValorDocumento));
    recusados.setValue(QStringLiteral("VALORMULTA"), dinheiro(t.ValorMoraJuros));
    recusados.setValue(QStringLiteral("VALORDESCONTO"), dinheiro(t.ValorDesconto));
    recusados.setValue(QStringLiteral("VALORTOTAL"), dinheiro(valores(t).recebido().roundedToCents()));
    recusados.setValue(QStringLiteral("VALORPARCELA"), dinheiro(valorParcela));
    recusados.setValue(QStringLiteral("VALORBRUTO"), dinheiro(t.ValorDocumento));
    recusados.setValue(QStringLiteral("CEDENTE"), t.Cedente.Nome);
    recusados.setValue(QStringLiteral("NOMEARQUIVO"), m_cobranca.NomeArquivo.section(QLatin1Char('/'), -1));
    recusados.setValue(QStringLiteral("NUMEROCONTA"), contaNumero(t));
    // The text may be the bank's event and rejection descriptions joined together, so it is cut to
    // 100 characters.
    recusados.setValue(QStringLiteral("OCORRENCIA"), ocorrencia.left(100));
    recusados.post();
}

// Keeps the title as ready-made texts. A missing date becomes an empty text, and late charge and
// fine are added into one amount: 2.00 and 1.50 give 3.50.
void ArquivoRetornoProcessamento::detalheAcrescentar(const TcbTitulo &t)
{
    const auto data = [](const QDate &d) { return d.isValid() ? BrFormat::date(d) : QString(); };
    m_detalhes.append(Detalhe{t.NossoNumero, t.OcorrenciaOriginal, data(t.DataOcorrencia), data(t.DataVencimento), data(t.DataCredito),
                              t.ValorDocumento.toBrMoney(), t.ValorDesconto.toBrMoney(), (t.ValorMoraJuros + t.ValorMulta).toBrMoney(),
                              t.ValorDespesaCobranca.toBrMoney()});
}

// Called by the controller's hook during a settlement and acts on the list's current record,
// whether this import or the user's own "Gravar" started it. Unticked rows and rows without a
// queued removal are passed over.
void ArquivoRetornoProcessamento::filaExecutar()
{
    const ClientDataSet &lista = m_hospede.Lista();
    if (!lista.isActive() || lista.value(QStringLiteral("OK")).toString() != QLatin1String("Sim"))
        return;
    const auto f = m_fila.constFind(lista.value(QStringLiteral("ID")).toLongLong());
    // After a run that only marks, the user may still change the date. If a payment queued for
    // 10/04 now says 05/04, the lateness found earlier no longer describes the row, so its bonus
    // is kept.
    if (f == m_fila.cend() || lista.value(QStringLiteral("DATARECTOEFETIVO")).toDate() != f->pagamento)
        return;
    // The entry is not taken out of the queue, so a settlement tried again after a failure finds
    // it once more; the next run or a cancelled one empties the queue.
    m_sm.EventoLocacao().ContaReceberParcelaExcluir(f->locacao, 2, f->parcela);
}
