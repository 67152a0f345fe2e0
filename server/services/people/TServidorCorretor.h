#pragma once

#include "platform/packet/DataPacket.h"

#include <QByteArray>
#include <QString>

class ServerClassRegistry;

// The brokers: small reads of a broker's record, the weekly duty roster and its date exceptions,
// who is on duty on a day, the queue of logged-in brokers, commission roles on a property, the
// transfer of a broker's work to another and the broker's photo. Dates travel as "dd/mm/yyyy". The
// writing methods ask the rights the forms ask: "Alteração" on "Corretor" for the transfers and the
// photo; on "Fila de Corretores", "Alteração" for the roster and the queue's order, "Inclusão" or
// "Exclusão" for the date exceptions.
class TServidorCorretor {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    QString VerificarInativo(qint32 CorrretorID);
    QString ImovelAcesso(qint32 CorretorId);
    QString FilaAcesso(qint32 CorretorId);
    // The non-empty e-mails joined by "; ".
    QString Emails(qint32 CorretorId);
    // The non-empty telephones joined by " / ".
    QString Telefones(qint32 CorretorId);
    DataPacket Corretores();
    bool CaptacaoDoCorretor(qint32 CorretorId, qint32 ImovelId);
    bool CaptadorOuColocadorPlaca(qint32 CorretorId, qint32 ImovelId);
    bool ProprietarioPertenceCorretor(qint32 ProprietarioId, qint32 CorretorId, qint32 UsuarioId);
    // {"SemanaDias":{"Domingo":"Sim"|"Não", ... "Sabado":...}}: all "Não" without a roster.
    QString GetCorretorPlantaoDiaDaSemana(qint32 CorretorId);
    // Takes the same JSON; any value other than "Sim" stores "Não". Always answers an empty text.
    QString SetCorretorPlantaoDiaDaSemana(QString JsonSemanaDias, qint32 CorretorId);
    void PlantaoExcessaoCriar(qint32 CorretorId, QString Data, QString Observacao);
    void PlantaoExcessaoExcluir(qint32 CorretorId, QString Data);
    // corretor_id, nomerazao of the brokers on duty that day: rostered on its weekday or with an
    // exception on the date, not both.
    DataPacket GetFilaPorDia(QString SemanaDia, QString Data);
    // fila_ordem, usuario_id, nome, datahora, corretor_id of the brokers of that queue ("Vendas",
    // "Locação" or "Vendas e Locação") online today, in queue order.
    DataPacket CorretoresLogados(QString CorretorFilaAcesso);
    // The three queues in one read: the same columns and filaacesso, of the brokers online today and
    // on duty on that date ("dd/mm/yyyy"), in queue order within each queue.
    DataPacket FilasLogados(QString Data);
    // Sends the user to the end of today's queue.
    void FilaFim(qint32 UsuarioId);
    void TransferirCaptador(qint32 CorrretorID, qint32 CorrretorNovoID);
    void TransferirIndicador(qint32 CorrretorID, qint32 CorrretorNovoID);
    void TransferirColocadorPlaca(qint32 CorrretorID, qint32 CorrretorNovoID);
    void TransferirPreCadastros(qint32 CorrretorID, qint32 CorrretorNovoID);
    void FotoGravar(QByteArray Foto, qint32 CorretorId);
    void FotoRemover(qint32 CorretorId);
};
