#pragma once

#include <QString>

class ServerClassRegistry;

// The receivable and payable questions of the finance screens, on the session's main connection
// (inside the client's transaction when one is open). Table and column names arrive from the client
// and are taken only from the finance sets (FinanceiroIdentificadores); every value is bound.
// Amounts are returned as text in the general pt_BR form ("1234,5"; "0" when nothing matches),
// dates are read as "dd/mm/yyyy".
class TServidorContaReceberPagar {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Settled (ok 'Sim') and all instalments of one document.
    QString ValorTotalPago(QString TabelaLancamento, QString TabelaLancamentoDet, qint32 TabelaLancamentoId);
    QString ValorTotalParcelado(QString TabelaLancamento, QString TabelaLancamentoDet, qint32 TabelaLancamentoId);
    // Empty when the person has no document of that text in the table, else {"id":"..","<key>":".."}.
    QString VerificarDocumento(QString IdEstrangeiroNome, QString FTabelaLancamento, QString Documento,
                               qint32 IdEstrangeiro);
    // The total of an open-items screen (QueryTotal must be one of TotaisEmAberto's, blanks and a
    // final ";" aside) over the period; ValorTotalVencido ends it yesterday at the latest.
    QString ValorTotalVencido(QString QueryTotal, QString DataInicial, QString DataFinal);
    QString ValorTotalEmAberto(QString QueryTotal, QString DataInicial, QString DataFinal);
    // True when the document has no open instalment left.
    bool VerificarUltimaParcelaQuitada(QString TabelaLancamento, QString TabelaLancamentoDet, qint32 FTabelaLancamentoId);
    bool VerificarContaQuitada(QString TabelaLancamento, qint32 FTabelaLancamentoId);
    void AtualizarStatusQuitado(QString TabelaLancamento, QString FChave, qint32 FChaveValor);
    // A settlement run's documents ("12,15") at once: each without an open instalment that was not
    // "Quitado" yet becomes so; answers those ids, in the order given.
    QString StatusQuitadoAtualizar(QString TabelaLancamento, QString TabelaLancamentoDet, QString Ids);
    // An open-items window's save in one call (QuitacaoLote: the rows' JSON, every ticked row settled
    // with what it carries); all or nothing. Answers the documents that became "Quitado" ("12,15").
    QString ParcelasQuitar(QString TabelaLancamento, QString Linhas);
    // Delete the documents whose FChave column holds the value, with their instalments; refused
    // when one of those instalments is settled.
    void ExcluirContaReceber(QString FChave, qint32 FChaveValor);
    void ExcluirContaPagar(QString FChave, qint32 FChaveValor);
    // True when no instalment of the documents is settled.
    bool VerificarParcelasQuitadas(QString FTabela, QString FChave, qint32 FChaveValor);
    // True when an instalment of the documents has a digit in its documentoparcela (a slip number).
    bool VerificarDocumentoParcela(QString FTabela, QString FChave, qint32 FChaveValor);
    // "Habilitar" / "Desabilitar" the settled-instalment guard of the table for this session only;
    // the database kind is the connection's own, so ServidorBancoDados is not needed. Other words
    // do nothing.
    void TriggerAlterarServidor(QString TipoAlteracao, QString ServidorBancoDados, QString Tabela);
    QString LancamentoValor(qint32 ContaCorrenteLancamentoId);
    void LancamentoExcluir(qint32 ContaCorrenteLancamentoId);
    // Months between the instalments of a sale's plan; 0 without one.
    qint32 VendaIntervaloParcela(qint32 VendaId, QString NomeTabela);
    // The settled instalments' sum of the document whose key (IdEstrangeiroNome, the instalment
    // table's own document key) holds IdEstrangeiro.
    QString TotalQuitado(QString TabelaDetalhe, QString IdEstrangeiroNome, qint32 IdEstrangeiro);
    // Instalment number Parcela of the document, settled or not.
    void ExcluirParcela(QString Tabela, qint32 TabelaId, qint32 Parcela);
    // Instalment number Parcela of every event document (kind "EVENTO") of the rental, settled or not;
    // the documents and the other instalments stay.
    void ExcluirEvento(QString Tabela, QString TabelaDetalhe, QString TipoReceitaDespesa, qint32 LocacaoId, qint32 Parcela);
};
