#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class Connection;
class ServerClassRegistry;

// Leads: interest profiles and their neighbourhoods, when a lead was last worked on, the viewed
// status, leads released when their broker does not work on them, and what a lead had moved to the
// tenant or buyer record it becomes.
class TServidorPreCadastro {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    DataPacket Interesses();
    DataPacket Perfis(qint32 PreCadastroId);
    // The profile's neighbourhoods by name, joined by ", ".
    QString PerfilBairros(qint32 PerfilId);
    void DataAtualizacaoRefresh(qint32 PreCadastroId);
    void DefinirStatusVisualizado(qint32 PrecadastroId);
    // Active leads not worked on for Dias days lose their broker.
    void DisponibilizarPreCadastroSemRetorno(qint32 Dias);
    void TransferirAnotacao(qint32 PrecadastroId, qint32 InquilinoCompradorId);
    // Receivables and payables together.
    void TransferirFinanceiro(qint32 PrecadastroId, qint32 InquilinoCompradorId);
    void TransferirReserva(qint32 PrecadastroId, qint32 InquilinoCompradorId);
};

// The lead's interest profiles (the agency's database or a partner network's).
DataPacket PreCadastroPerfisConsultar(Connection &conexao, qint32 PreCadastroId);
