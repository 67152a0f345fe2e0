/*
 * Exposes the session's bank-slip processor to remote callers and keeps the notes printed on the
 * slips. The job and the remittance calls go to the processor held by the base class, while the
 * message and the notes go straight to the session's main connection. Calls that take a session
 * name compare it with the caller's own before anything is done. SetParcelaAnotacao relies on
 * GetParcelaAnotacao to decide between a new note and a change. Registrar binds the wire names to
 * the methods and the rights they need.
 */
#include "server/services/documents/TServidorRelatorioBoleto.h"

#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/core/TscServerContainer.h"
#include "server/services/documents/BoletoProcessador.h"
#include "server/services/documents/TServidorRelatorio.h"

#include "platform/core/Clock.h"

namespace {

// Starts at FROM so that the read and both forms of the update put their own columns before it and
// agree on which notes count. The receivable is found through one of its instalments, and the
// instalment number then narrows the notes.
const QString NotaDaParcela = QStringLiteral(
    "FROM anotacaos WHERE contareceber_id = (SELECT contareceber_id FROM contareceber_parcelas WHERE contareceber_parcelas.id = "
    ":contareceber_parcela_id) AND parcela = :parcela AND ocorrencia = 'Exibir no Recibo/Boleto'");

} // namespace

void TServidorRelatorioBoleto::Processar(QString SessaoNome, QString DataVencimento)
{
    // SessaoExigir returns the caller's own name or raises, so the job cannot be started under
    // another session's rows.
    m_processador->Processar(TServidorRelatorio::SessaoExigir(SessaoNome), DataVencimento);
}

QString TServidorRelatorioBoleto::RemessaArquivoGerar(QString Sessao)
{
    return m_processador->RemessaArquivoGerar(TServidorRelatorio::SessaoExigir(Sessao));
}

qint32 TServidorRelatorioBoleto::RemessaArquivoQuantidade()
{
    return m_processador->RemessaArquivoQuantidade();
}

// Removes the session's slips together with rows of any session older than the shared time limit.
void TServidorRelatorioBoleto::DeletarTodos(QString SessaoNome, QString)
{
    TServidorRelatorio::DeletarDaSessao(QStringLiteral("boletos"), SessaoNome);
}

void TServidorRelatorioBoleto::MensagemPersonalizadaDefinir(QString Mensagem)
{
    SessaoServidor::ExigirLogin();
    // Touches the rows already written under the session name, so it has an effect only after the
    // job has stored its slips. The name comes from the server, not from an argument.
    SessaoServidor::ConexaoPrincipal().execute(QStringLiteral("UPDATE boletos SET mensagempersonalizada = :mensagem WHERE sessao = :sessao"),
                                               {{QStringLiteral("mensagem"), Mensagem},
                                                {QStringLiteral("sessao"), TscServerContainer::SessaoNome()}});
}

// ContaReceberId is bound as the id of an instalment, not of a receivable: the query looks up the
// receivable from it. Passing a receivable's id would read the notes of an unrelated instalment,
// or none.
QString TServidorRelatorioBoleto::GetParcelaAnotacao(qint32 Parcela, qint32 ContaReceberId)
{
    SessaoServidor::ExigirLogin();
    Reader r = SessaoServidor::ConexaoPrincipal().query(QStringLiteral("SELECT descricao ") + NotaDaParcela + QStringLiteral(" ORDER BY dataemitiraviso DESC"),
                                                        {{QStringLiteral("contareceber_parcela_id"), ContaReceberId},
                                                         {QStringLiteral("parcela"), QString::number(Parcela)}});
    // The latest note wins; without one the text is empty, which SetParcelaAnotacao reads as
    // "insert".
    return r.next() ? r.value(0).toString() : QString();
}

void TServidorRelatorioBoleto::SetParcelaAnotacao(qint32 Parcela, qint32 UsuarioId, qint32 ContaReceberParcelaId, QString Anotacao)
{
    // Comes first, so a note is neither read nor written under another user's id.
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    Connection &c = SessaoServidor::ConexaoPrincipal();
    const QVariantMap chave{{QStringLiteral("contareceber_parcela_id"), ContaReceberParcelaId},
                            {QStringLiteral("parcela"), QString::number(Parcela)},
                            {QStringLiteral("descricao"), Anotacao}};
    // A note of blanks counts as none. Saving an empty text over a note blanks it, and the next
    // save then inserts a new row instead of filling the blank one.
    if (GetParcelaAnotacao(Parcela, ContaReceberParcelaId).trimmed().isEmpty()) {
        // The id, the note and its delivery row belong to one transaction: if the second insert
        // fails, no note is left without its row in anotacao_enviados.
        TransacaoExecutar(c, [&] {
            const qint64 id = ProximoIdObter(c, QStringLiteral("anotacaos"));
            QVariantMap valores = chave;
            // Adds to the three values shared with the update. One moment is bound once and fills
            // both data and dataemitiraviso.
            valores.insert({{QStringLiteral("id"), id}, {QStringLiteral("usuario_id"), UsuarioId}, {QStringLiteral("dataemitiraviso"), Clock::now()}});
            c.execute(QStringLiteral("INSERT INTO anotacaos (id, contareceber_id, usuario_id, data, descricao, privado, status, assunto, "
                                     "dataemitiraviso, ocorrencia, parcela) VALUES (:id, (SELECT contareceber_id FROM contareceber_parcelas "
                                     "WHERE id = :contareceber_parcela_id), :usuario_id, :dataemitiraviso, :descricao, 'Não', '(Nenhum)', "
                                     "'Anotação de Parcela', :dataemitiraviso, 'Exibir no Recibo/Boleto', :parcela)"),
                      valores);
            // Files the note for the user who wrote it, as unread.
            c.execute(QStringLiteral("INSERT INTO anotacao_enviados (anotacao_id, usuario_id, lido) VALUES (:anotacao_id, :usuario_id, 'Não')"),
                      {{QStringLiteral("anotacao_id"), id}, {QStringLiteral("usuario_id"), UsuarioId}});
        });
        return;
    }
    // Yields a single id in each dialect: the highest on MySQL, the latest by date and then by id
    // on Firebird. Older notes of the instalment keep their text.
    const QString maisNova = c.kind() == DatabaseKind::MySQL
                                 ? QStringLiteral("SELECT MAX(id) AS id ") + NotaDaParcela
                                 : QStringLiteral("SELECT FIRST 1 id ") + NotaDaParcela + QStringLiteral(" ORDER BY dataemitiraviso DESC, id DESC");
    // The extra SELECT around the subquery is needed by MySQL, which refuses an update whose
    // subquery reads the updated table directly; as a derived table it is accepted. The author and
    // the date of the note stay as they were.
    c.execute(QStringLiteral("UPDATE anotacaos SET descricao = :descricao WHERE id = (SELECT id FROM (%1) AS nota)").arg(maisNova), chave);
}

void TServidorRelatorioBoleto::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorRelatorioBoleto;
    // The slips' screen, or the receivables' and the rental administration's, which print them too.
    const Direito Boletos = Direito::Qualquer(TelasSistema::BoletosBancarios)
                                .Ou({TelasSistema::ContasReceber, TelasSistema::ContasReceberAberto}, Direito::Acao::Consulta)
                                .Ou(TelasSistema::AdministracaoLocacao, Direito::Acao::Consulta);
    // The wider right covers the processing and the clean-up, which the other screens need to
    // print slips. The remittance, the message and the notes ask for the slips' own screen. The
    // quoted names are what clients call, so renaming a C++ method must leave them alone.
    RegistrarProcessamento<T>(registro, nome, Boletos)
        .method(QStringLiteral("RemessaArquivoGerar"), &T::RemessaArquivoGerar, Direito::Qualquer(TelasSistema::BoletosBancarios))
        .method(QStringLiteral("RemessaArquivoQuantidade"), &T::RemessaArquivoQuantidade, Direito::Qualquer(TelasSistema::BoletosBancarios))
        .method(QStringLiteral("DeletarTodos"), &T::DeletarTodos, Boletos)
        .method(QStringLiteral("MensagemPersonalizadaDefinir"), &T::MensagemPersonalizadaDefinir, Direito::Qualquer(TelasSistema::BoletosBancarios))
        .method(QStringLiteral("GetParcelaAnotacao"), &T::GetParcelaAnotacao, Direito::Qualquer(TelasSistema::BoletosBancarios))
        .method(QStringLiteral("SetParcelaAnotacao"), &T::SetParcelaAnotacao, Direito::Qualquer(TelasSistema::BoletosBancarios));
}
