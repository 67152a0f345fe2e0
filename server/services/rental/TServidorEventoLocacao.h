#pragma once

#include "platform/packet/DataPacket.h"

#include <QSet>
#include <QString>
#include <utility>

class ServerClassRegistry;

// The rental events the desktop client's event forms post, re-price, check and remove, on the
// session's main connection inside the transaction the client holds there (TTransacao). The client
// composes an event's documents and lines and sends them one by one as JSON records; this class
// writes them and answers the event routine's questions. Tabela names "contarecebers" (the tenant
// side) or "contapagars" (the owner side); table, key and kind names arrive only from those sets,
// every value is bound. Amounts travel as pt_BR text ("900", "0" when nothing matches).
class TServidorEventoLocacao {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Every document of the event kind, in every rental.
    void AtualizarDepartamentoEPlanoConta(QString Tabela, qint32 DepartamentoId, qint32 PlanoContaId, qint32 LocacaoEventoId);
    // Every open line of the event kind, both sides, in every rental, times the factor (a number with
    // a decimal point, "1.05"), stored rounded to cents half away from zero.
    void AtualizarValorParcelas(qint32 LocacaoEventoId, QString Porcentagem);
    bool VerificarEventoEmUso(qint32 LocacaoEventoId);
    // True when exactly one open line of the event remains in the rental.
    bool VerificarEventoParcelaEmAberto(qint32 LocacaoId, qint32 LocacaoEventoId, QString TabelaLancamento, QString TabelaLancamentoDet);
    // The same question for several events at once ("7,9"): answers those of them ("9") with exactly
    // one open line left in the rental.
    QString EventosParcelaEmAberto(qint32 LocacaoId, QString LocacaoEventoIds, QString TabelaLancamento, QString TabelaLancamentoDet);
    // {"Quantidade":"n","ValorParcela":"150"}: the distinct non-zero open amounts of the event kind
    // (tenant side unless ModoInquilino is "(Nenhum)"), and the first of them when there is one.
    QString VerificarQuantidadeValoresDiferentes(qint32 LocacaoEventoId, QString ModoInquilino);
    DataPacket ProprietarioEvento(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela);
    // The owner's payout line of that number plus its event lines but events 11 and 18.
    QString ValorParcela(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);
    // ValorParcela of every number at once: {"1":"1000.00","2":"950.00",...}, numbers without lines left out.
    QString ValoresParcelas(qint32 LocacaoId, qint32 ProprietarioId);
    // The owner's event lines of that number, without the positive lines of administered events that
    // do not involve the tenant.
    QString ValorEvento(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);
    QString ValorAluguel(qint32 LocacaoId, qint32 Parcela);

    // A document (TContaReceberPagarInsert) and a line (TContaReceberPagarParcela) from their JSON;
    // plan and department 0 are stored NULL. A line's document gets its lines' sum as amount once
    // the session's run of line calls ends (before its next other call, at the latest when the
    // request ends). The Inserir pair takes the same JSON and refuses an
    // absent record.
    void GerarContaReceberPagar(QString ContaReceberPagarParametros);
    void ContaReceberPagarInserir(QString ContaReceberPagarInsert);
    void GerarContaReceberPagarParcela(QString ContaReceberPagarParcelaParametros);
    void ContaReceberPagarParcelaInserir(QString FinanceiroParcela);

    // The person of the rental's document of that kind without event (TipoFinanceiro is the table's
    // kind column); 0 without one.
    qint32 BuscarChaveEvento(QString Tabela, QString TipoFinanceiro, QString ValorTipoFinanceiro, qint32 LocacaoId);
    // The document holding the event's line of that number; 0 without one.
    qint32 BuscarCadastroId(qint32 Locacao_Id, qint32 LocacaoEvento_Id, qint32 Parcela, QString Tabela);
    DataPacket BuscarCadastroInformacoes(qint32 Locacao_Id, qint32 LocacaoEvento_Id, qint32 Parcela, QString Tabela);
    qint32 QuantidadeParcelas(qint32 Locacao_Id, qint32 LocacaoEvento_Id, qint32 TabelaId, QString Tabela);
    bool VerificarParcelasQuitadas(qint32 Locacao_Id, qint32 LocacaoEvento_Id, QString Tabela);

    // The event's lines of that number, settled ones too.
    void ContaReceberParcelaExcluir(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela);
    void ContaPagarParcelaExcluir(qint32 LocacaoId, qint32 LocacaoEventoId, qint32 Parcela);
    // The event's open lines in the rental, then its documents left without lines: a document that
    // holds a settled line stays with it.
    void ExcluirParcelasTodas(qint32 Locacao_Id, qint32 LocacaoEvento_Id, QString Tabela);
    // The event's open lines whose number has no settled line of the event.
    void ExcluirParcelasEmAberto(qint32 Locacao_Id, qint32 LocacaoEvento_Id, QString Tabela);

    DataPacket InformacaoProprietario(qint32 Locacao_Id, qint32 Proprietario_Id);
    DataPacket InformacaoLocacao(qint32 Locacao_Id);
    DataPacket InformacaoContaReceber(qint32 Locacao_Id, qint32 Parcela);
    // The owner's open fee lines (event 12); Parcela empty for every number, else a whole number.
    DataPacket InformacaoProprietarioContaPagar(qint32 LocacaoId, qint32 Proprietario_Id, QString Parcela);

private:
    // The documents (kind, id) a run of line inserts touched, totalled when the run ends.
    QSet<std::pair<int, qint32>> m_totalizar;
    void totaisGravar();
};
