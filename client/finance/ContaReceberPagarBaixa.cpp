// Settling the ticked instalments of the grid: check them all, then write them in one transaction.
#include "client/finance/ContaReceberPagar.h"

#include "client/finance/EdicoesPendentes.h"
#include "client/finance/GravacaoConcorrente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "server/shared/CadastroTabelas.h"
#include "server/shared/QuitacaoColunas.h"
#include "server/shared/TransacaoServidor.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace {

const QString Classe = QStringLiteral("TServidorContaReceberPagar.");
const QString Fim = QStringLiteral("\r\nPor favor, verifique para continuar...");

// An invalid variant and a null one count alike as missing.
bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString texto(const ClientDataSet &ds, const QString &campo)
{
    const QVariant v = ds.value(campo);
    if (v.metaType().id() == QMetaType::QDate)
        return BrFormat::date(v.toDate());
    return v.toString();
}

// "O valor 'X' inserido no campo 'L' não é válido!" with its reason and the closing line.
QString invalido(const ClientDataSet &ds, const QString &campo, const QString &motivo = QStringLiteral("\r\nValor nulo, em branco ou inválido."))
{
    // Both texts go in through a single arg call, so a "%2" typed into the value is not itself
    // replaced.
    return QStringLiteral("O valor '%1' inserido no campo '%2' não é válido!").arg(texto(ds, campo), ds.fieldByName(campo).label()) + motivo + Fim;
}

} // namespace

// What the checks gather about one ticked row, enough for baixaGravar to build the bank entry
// without going back to the grid. The row is remembered by its number, so the grid must keep its
// rows and order from baixasPreparar until the writing is done.
struct TContaReceberPagar::Baixa {
    int linha = 0; // the row's number in the grid
    qint32 conta = 0;
    QDate data;
    Currency valor; // signed: receipts positive, payments negative
    QString historico;
    QVariant documento;
    QVariant operacao;
    qint32 documentoId = 0;
};

// Stops at the first failed check, since recusar does not return, so the order of the checks
// decides which message the user sees. The grid must be bound and on the row to check. On success
// the cursor of DataSetContaBaixa is left on the row's account.
void TContaReceberPagar::VerificaGrade()
{
    ClientDataSet &det = *DataSetLancamentoDet;
    const QString data = campoData();
    ClientDataSet *contas = DataSetContaBaixa;
    const QVariant contaId = det.value(QStringLiteral("CONTACORRENTE_ID"));
    // The account list may be unbound. contaAchada is then false, the checks on the account's
    // state and opening date are skipped, and the last check asks only that the row has an account
    // id.
    const bool contaAchada = contas && !nulo(contaId) && contas->locate(QStringLiteral("ID"), {contaId});
    if (contaAchada && contas->value(QStringLiteral("INATIVO")).toString() == QLatin1String("Sim"))
        recusar(QStringLiteral("A Conta '%1' inserida no campo '%2' está inativa.").arg(contas->value(QStringLiteral("CONTA")).toString(),
                                                                                        contas->fieldByName(QStringLiteral("CONTA")).label())
                + Fim);
    // Tested before the date is read, so the comparisons below work on a filled column.
    if (det.isNull(data))
        recusar(invalido(det, data));
    const QDate dia = det.value(data).toDate();
    // Both limits are inclusive: an account opened on 10/03 refuses 09/03 and accepts 10/03, and
    // today's date passes the next check.
    if (contaAchada && !contas->isNull(QStringLiteral("DATAABERTURA")) && dia < contas->value(QStringLiteral("DATAABERTURA")).toDate())
        recusar(invalido(det, data, QStringLiteral("\r\nA data é anterior a data de abertura da conta corrente.")));
    if (dia > Clock::today())
        recusar(invalido(det, data, QStringLiteral("\r\nA data é superior a data de hoje '%1'.").arg(BrFormat::date(Clock::today()))));
    if (det.isNull(QStringLiteral("DOCUMENTOPARCELA")))
        recusar(invalido(det, QStringLiteral("DOCUMENTOPARCELA")));
    const QString operacao = det.value(QStringLiteral("OPERACAO")).toString();
    if (operacao != QLatin1String("Dinheiro") && operacao != QLatin1String("Cheque"))
        recusar(invalido(det, QStringLiteral("OPERACAO")));
    // An account missing from the active accounts cannot take the entry: its balance would go
    // to whichever account happened to be current.
    if (nulo(contaId) || (contas && !contaAchada))
        recusar(invalido(det, QStringLiteral("CONTACORRENTE_ID")));
}

Currency TContaReceberPagar::somaCampos(bool IncluirMultaJuros) const
{
    static const QStringList encargos{QStringLiteral("MULTA"), QStringLiteral("JUROS"), QStringLiteral("ATUALIZACAOMONETARIA")};
    Currency total;
    for (const QString &linha : FieldsBaixaParcela) {
        const QString campo = linha.trimmed();
        // The column list is set by the screen, so names are trimmed and compared without regard
        // to case.
        if (!IncluirMultaJuros && encargos.contains(campo, Qt::CaseInsensitive))
            continue;
        // Rounded after each column, not once at the end: 0,004 and 0,004 total 0,00 here, where
        // rounding their sum of 0,008 would give 0,01.
        total = (CampoValor(*DataSetLancamentoDet, campo) + total).roundedToCents();
    }
    return total;
}

Currency TContaReceberPagar::CalculaConta(bool IncluirMultaJuros)
{
    Currency total = somaCampos(IncluirMultaJuros);
    // The handler fills a fresh amount that is added to the columns' total. It can be negative,
    // which is one way the total can fall below zero.
    if (OnCalculaConta) {
        Currency somar;
        OnCalculaConta(somar);
        total += somar;
    }
    if (Visao)
        Visao->RotuloMostrar(ContaReceberPagarVisao::Rotulo::TotalConta, ValorExibir(total));
    return total;
}

QString TContaReceberPagar::pessoaNome()
{
    ClientDataSet &det = *DataSetLancamentoDet;
    // Only these two screens mix persons in one grid; elsewhere the current row of DataSetCadastro
    // is taken as the person.
    const bool emAberto = Tela == QLatin1String("Contas a Receber em aberto") || Tela == QLatin1String("Contas a Pagar em aberto");
    if (DataSetCadastro && emAberto) {
        const QString chave = PessoaChaveCampo(det);
        if (!DataSetCadastro->isActive())
            DataSetCadastro->open();
        // A person not found gives an empty name, not the name of whichever record happened to be
        // current.
        if (!DataSetCadastro->locate(chave, {det.value(chave)}))
            return {};
    }
    if (DataSetCadastro && DataSetCadastro->isActive() && !DataSetCadastro->isEmpty())
        return DataSetCadastro->value(QStringLiteral("NOMERAZAO")).toString();
    // Without loaded persons the grid's own NOMERAZAO is used, if it has that column; otherwise
    // the name is empty.
    return det.fieldIndex(QStringLiteral("NOMERAZAO")) >= 0 ? det.value(QStringLiteral("NOMERAZAO")).toString() : QString();
}

// Checks the current row and turns it into a Baixa without writing to any data set. A refusal
// leaves by exception, so baixasPreparar returns either the complete list or nothing.
TContaReceberPagar::Baixa TContaReceberPagar::baixaPreparar(const QString &documento, const QString &nome)
{
    ClientDataSet &det = *DataSetLancamentoDet;
    VerificaGrade();
    // On the server the row's events are added there, and a negative total refused there.
    const Currency a = BaixaNoServidor ? somaCampos(true) : CalculaConta(true);
    // A total of zero passes; only one below zero is refused.
    if (!BaixaNoServidor && a.isNegative()) {
        recusar(pagar() ? QStringLiteral("Não é possível pagar uma parcela, com valor negativo!\r\nO valor a ser pago %1 é menor que 0,00.")
                              .arg(a.toBrText(2, false))
                        : QStringLiteral("Não é possível receber uma parcela, com valor negativo!\r\nO valor a receber %1 é menor que 0,00.")
                              .arg(a.toBrText(2, false)));
    }
    Baixa b;
    b.linha = det.recNo();
    b.conta = det.value(QStringLiteral("CONTACORRENTE_ID")).toInt();
    b.data = det.value(campoData()).toDate();
    // A payment of 150,00 is kept as -150,00, so entries and balances can be added up later
    // without asking which side they came from.
    b.valor = pagar() ? -a : a;
    // Name and document are shortened so that the instalment number at the end has a better chance
    // of fitting the column: name "ABCDEFGHIJKLMNOP", document 123, instalment 2 gives "Recto.
    // ABCDEFGHIJKL 123/2".
    b.historico = (pagar() ? QStringLiteral("Pagto. ") : QStringLiteral("Recto. ")) + nome.left(12) + QLatin1Char(' ')
                  + documento.left(40) + QLatin1Char('/') + det.value(QStringLiteral("PARCELA")).toString();
    b.documento = det.value(QStringLiteral("DOCUMENTOPARCELA"));
    b.operacao = det.value(QStringLiteral("OPERACAO"));
    b.documentoId = det.value(documentoChave()).toInt();
    return b;
}

// Walks the whole grid and leaves the cursor at its end, so a caller that needs the position must
// restore it. The list is empty when no row qualifies.
QList<TContaReceberPagar::Baixa> TContaReceberPagar::baixasPreparar()
{
    ClientDataSet &det = *DataSetLancamentoDet;
    QList<Baixa> baixas;
    // The grid's own DOCUMENTO wins when the column exists, as its rows may belong to different
    // documents; otherwise all rows take the number of the current document.
    const bool documentoNaGrade = det.fieldIndex(QStringLiteral("DOCUMENTO")) >= 0;
    const QString documentoAtual = !documentoNaGrade && DataSetLancamento && DataSetLancamento->isActive()
                                       ? DataSetLancamento->value(QStringLiteral("DOCUMENTO")).toString()
                                       : QString();
    // The document screens settle one person's rows; the open-items screens each row's own.
    const bool emAberto = Tela == QLatin1String("Contas a Receber em aberto") || Tela == QLatin1String("Contas a Pagar em aberto");
    const QString nomeAtual = emAberto ? QString() : pessoaNome();
    for (det.first(); !det.eof(); det.next()) {
        // A ticked row that already has a bank entry is passed over, which keeps it from being
        // booked twice.
        if (det.value(QStringLiteral("OK")).toString() == QLatin1String("Sim") && det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))) {
            const QString nome = emAberto ? pessoaNome() : nomeAtual;
            baixas.append(baixaPreparar(documentoNaGrade ? det.value(QStringLiteral("DOCUMENTO")).toString() : documentoAtual, nome));
        }
    }
    return baixas;
}

void TContaReceberPagar::baixaPendenciasGravar()
{
    if (!OnBaixaPendencias)
        return;
    ClientDataSet &det = *DataSetLancamentoDet;
    // This condition must stay the same as the one in baixasPreparar, or a row could be booked
    // without its pending writes, or have them made without being booked.
    for (det.first(); !det.eof(); det.next())
        if (det.value(QStringLiteral("OK")).toString() == QLatin1String("Sim") && det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")))
            OnBaixaPendencias();
}

void TContaReceberPagar::BaixaVerificar()
{
    if (!DataSetLancamentoDet || !DataSetLancamentoDet->isActive())
        return;
    ClientDataSet &det = *DataSetLancamentoDet;
    // Ends an edit in progress before the walk moves off its row.
    det.checkBrowseMode();
    const int atual = det.recNo();
    // The list is dropped: only the refusals count here, and BaixaParcela builds it anew inside
    // the transaction, after the pending writes.
    baixasPreparar();
    // Reached only when all rows passed; after a refusal recusar has already reloaded the grid and
    // placed its cursor.
    if (atual > 0)
        det.setRecNo(atual);
}

// Checks, writes through gravar, then reloads the grid. Inside a screen's transaction the separate
// pass of BaixaVerificar is left to the screen, though baixasPreparar still checks each row it
// books, and the settled documents stay in m_avisar until the screen calls MudancasStatusAvisar.
void TContaReceberPagar::BaixaParcela()
{
    if (!DataSetLancamentoDet || !DataSetContaDet || !DataSetContaBaixa)
        throw AppError(QStringLiteral("A baixa precisa das parcelas, dos lançamentos e das contas correntes."));
    ClientDataSet &det = *DataSetLancamentoDet;
    det.checkBrowseMode();
    const QVariant parcela = det.value(QStringLiteral("PARCELA"));
    // Asked before gravar opens anything: an open transaction at this point belongs to the calling
    // screen.
    const bool propria = !TransacaoServidorAberta(Conexao());
    if (propria) {
        m_avisar.clear();
        // The refusals come before the transaction is opened.
        BaixaVerificar();
    }
    // Built before the run touches the grid, so what is typed back after a conflict is the user's
    // edits and not the run's own.
    EdicoesPendentes marcas(det, QStringLiteral("ID"));
    visao().ProgressoMaximo(det.recordCount());
    const auto gravar = [&] {
        GravacaoConcorrente::Executar(
            Conexao(),
            [&] {
                // The calls without an answer (releases, status) travel with the run's next request.
                RemoteConnection::Batch lote(Conexao());
                // This block can run again after a conflict, so the documents noted by the failed
                // try are cleared first.
                m_quitado.clear();
                baixaPendenciasGravar();
                if (BaixaNoServidor)
                    baixaServidor(baixasPreparar());
                else
                    baixaGravar(baixasPreparar());
                // Sends the calls still waiting, which matters when no later request carried them.
                lote.send();
            },
            [&](bool conflito) {
                // Nothing of the run was kept: the entries and the balances as the server has them, the
                // grid too (with the user's marks again when only another station's writing was in the way).
                m_avisar.clear();
                // Closing drops the entries appended by the failed try; baixaGravar opens the data
                // set again when it needs it.
                DataSetContaDet->close();
                DataSetReabrir(*DataSetContaBaixa);
                if (conflito)
                    marcas.reaplicar();
                else
                    DataSetReabrir(det);
                det.locate(QStringLiteral("PARCELA"), {parcela});
            });
    };
    try {
        gravar();
    } catch (const AppError &e) {
        // The server's refusal of a row (a total negative with its events, an account closed, a row
        // settled elsewhere) reaches the user as the checks before the run do.
        if (!BaixaNoServidor || !propria)
            throw;
        MensagemInformacao(e.message());
        // The message has been shown by now, so the action ends without a second one.
        throw SilentAbort();
    }
    // A row-by-row run has already put its changes into DataSetContaBaixa, so only the grid is
    // reloaded in that case.
    if (BaixaNoServidor)
        ClientDataSet::reopenTogether({&det, DataSetContaBaixa}); // the balances the server changed
    else
        DataSetReabrir(det);
    det.locate(QStringLiteral("PARCELA"), {parcela});
    DataSetContaDet->close();
    if (propria)
        MudancasStatusAvisar();
}

// The order follows the links: bank entries first, so the instalments can refer to their ids, then
// balances, then instalments, and last the status check, which has to see the instalments applied.
// An empty list still runs the screen's handler, and the status step then falls back to the grid's
// current row.
void TContaReceberPagar::baixaGravar(const QList<Baixa> &baixas)
{
    ClientDataSet &det = *DataSetLancamentoDet;
    ClientDataSet &lancamentos = *DataSetContaDet;
    ClientDataSet &contas = *DataSetContaBaixa;
    const QString naoGravada = QStringLiteral("A baixa não foi gravada.");

    if (!lancamentos.isActive())
        lancamentos.open();
    // A size of 0 means no limit, and the text then goes in uncut.
    const int historicoTamanho = lancamentos.fieldByName(QStringLiteral("HISTORICO")).def.size;
    // The run's entries take their ids in one call.
    const QString tabelaLancamentos = QStringLiteral("contacorrente_lancamentos");
    const QList<qint64> ids = IdsServidorObter(Conexao(), {{tabelaLancamentos, int(baixas.size())}}).value(tabelaLancamentos);
    // The loop below takes ids by position, one for each row, so a shorter answer must stop the
    // run here.
    if (ids.size() < baixas.size())
        throw AppError(naoGravada);
    // Two receipts of 100,00 and 50,00 on one account add up to a single change of 150,00, so the
    // account is edited once.
    QMap<qint32, Currency> saldos;
    for (int i = 0; i < baixas.size(); ++i) {
        const Baixa &b = baixas[i];
        const qint64 id = ids[i];
        lancamentos.append();
        lancamentos.setValue(QStringLiteral("ID"), id);
        lancamentos.setValue(QStringLiteral("CONTACORRENTE_ID"), b.conta);
        lancamentos.setValue(QStringLiteral("VALOR"), QVariant::fromValue(b.valor));
        lancamentos.setValue(QStringLiteral("DATA"), b.data);
        lancamentos.setValue(QStringLiteral("HISTORICO"), historicoTamanho > 0 ? b.historico.left(historicoTamanho) : b.historico);
        lancamentos.setValue(QStringLiteral("DOCUMENTO"), b.documento);
        lancamentos.setValue(QStringLiteral("OPERACAO"), b.operacao);
        lancamentos.post();
        saldos[b.conta] += b.valor;
    }
    GravacaoConcorrente::Aplicar(lancamentos, naoGravada);

    // One change per account; the server adds it to the balance it holds.
    for (auto s = saldos.cbegin(); s != saldos.cend(); ++s) {
        // Located by id because the checks left the cursor on the account of the last row
        // examined.
        if (!contas.locate(QStringLiteral("ID"), {s.key()}))
            throw AppError(QStringLiteral("Conta corrente %1 não encontrada.").arg(s.key()));
        contas.edit();
        contas.setValue(QStringLiteral("SALDO"), QVariant::fromValue(CampoValor(contas, QStringLiteral("SALDO")) + s.value()));
        contas.post();
    }
    GravacaoConcorrente::Aplicar(contas, naoGravada);

    // Each row learns its entry; then every row, ticked or not, goes through the screen's handler
    // with its edits not yet applied.
    for (int i = 0; i < baixas.size(); ++i) {
        // ids[i] belongs to baixas[i] here just as when the entries were appended; changing the
        // order of either list would link rows to the wrong entries.
        det.setRecNo(baixas[i].linha);
        det.edit();
        det.setValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"), ids[i]);
        det.post();
        m_quitado.append(baixas[i].documentoId);
    }
    if (OnBaixaParcela) {
        // Each pass sets the row by number, so a handler that moves the grid's cursor does not
        // upset the walk.
        for (int linha = 1; linha <= det.recordCount(); ++linha) {
            det.setRecNo(linha);
            OnBaixaParcela();
            visao().ProgressoPosicao(linha);
        }
    }
    // Applied after the handlers, so what they changed in the rows is written together with the
    // links.
    if (det.changeCount() > 0)
        GravacaoConcorrente::Aplicar(det, naoGravada);
    MudarStatusLancamento();
}

// Packs the grid into one JSON array and leaves the settlement to the server. None of
// baixaGravar's steps run, so m_quitado stays empty and the settled documents come from the
// server's answer straight into m_avisar.
void TContaReceberPagar::baixaServidor(const QList<Baixa> &baixas)
{
    ClientDataSet &det = *DataSetLancamentoDet;
    const QStringList &colunas = QuitacaoColunas(pagar());
    // Null is tested first because a null variant can still carry a type. Amounts travel as text
    // with four decimals, 150,5 as "150,5000", which keeps them out of JSON's floating-point
    // numbers.
    const auto valorJson = [](const QVariant &v) -> QJsonValue {
        if (!v.isValid() || v.isNull())
            return QJsonValue::Null;
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toBrText(4, false);
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
            return v.toLongLong();
        return v.toString();
    };
    // Holds pointers into baixas, so that list must not change while the map is in use.
    QHash<int, const Baixa *> porLinha;
    for (const Baixa &b : baixas)
        porLinha.insert(b.linha, &b);
    // Every row the user changed goes with the window's columns; a ticked one is settled.
    QJsonArray linhas;
    for (int linha = 1; linha <= det.recordCount(); ++linha) {
        det.setRecNo(linha);
        // A null pointer here means the row is not being settled.
        const Baixa *b = porLinha.value(linha);
        QJsonObject valores;
        bool mudou = false;
        for (const QString &coluna : colunas) {
            // A column the window does not load is left out, not sent as null, so it cannot pass
            // for a value the user cleared.
            if (det.fieldIndex(coluna) < 0)
                continue;
            const QVariant v = det.value(coluna);
            // One changed column is enough to send the row, but the loop goes on so that all its
            // columns are included.
            mudou = mudou || v != det.oldValue(coluna);
            valores.insert(coluna, valorJson(v));
        }
        if (!b && !mudou)
            continue;
        QJsonObject o{{QStringLiteral("id"), det.value(QStringLiteral("ID")).toLongLong()}, {QStringLiteral("quitar"), b != nullptr},
                      {QStringLiteral("colunas"), valores}};
        if (b) {
            o.insert(QStringLiteral("historico"), b->historico);
            // Takes off the sign that baixaPreparar gave to payments: -150,00 goes out as an
            // amount of 150,00.
            o.insert(QStringLiteral("valor"), (pagar() ? -b->valor : b->valor).toBrText(2, false));
        }
        linhas.append(o);
    }
    // With nothing ticked or changed the server is not called.
    if (linhas.isEmpty())
        return;
    const QString quitados =
        Chamar(Classe + QStringLiteral("ParcelasQuitar"), TabelaLancamento, QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)))
            .toString();
    // The answer is a comma-separated list of document ids: "12,15,12" adds 12 and 15 once each,
    // and an empty answer adds none.
    for (const QString &id : quitados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!m_avisar.contains(id.toInt()))
            m_avisar.append(id.toInt());
}

void TContaReceberPagar::MudarStatusLancamento()
{
    // With no settled row noted, the document of the grid's current row is examined, and the list
    // is sure to have a last item below.
    if (m_quitado.isEmpty())
        m_quitado.append(DataSetLancamentoDet->value(documentoChave()).toInt());
    // On this screen only the last noted document is examined: of 7 and 9, just 9. Other screens
    // ask about all of them.
    const QList<int> examinar = Tela == QLatin1String("Contas a Receber") ? QList<int>{m_quitado.last()} : m_quitado;
    QStringList pedir;
    // A document already waiting for its notice is not asked about again.
    for (const int id : examinar)
        if (!m_avisar.contains(id))
            pedir.append(QString::number(id));
    if (pedir.isEmpty())
        return;
    // The run's documents in one call: those left without an open instalment become "Quitado".
    const QString quitados =
        Chamar(Classe + QStringLiteral("StatusQuitadoAtualizar"), TabelaLancamento, TabelaLancamentoDet, pedir.join(QLatin1Char(','))).toString();
    for (const QString &id : quitados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_avisar.append(id.toInt());
}

void TContaReceberPagar::MudancasStatusAvisar()
{
    // The list is emptied before the first handler runs, so a handler that starts another
    // settlement cannot disturb this loop or have old documents announced twice. It is emptied
    // even when no handler is set.
    const QList<int> avisar = std::exchange(m_avisar, {});
    if (!OnMudarStatusLancamento)
        return;
    for (const int id : avisar)
        OnMudarStatusLancamento(id);
}
