#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// Neighbourhoods and cities for the choosers, and a neighbourhood's new name carried into the
// properties and the lead profiles, which keep the name as text.
class TServidorBairro {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    DataPacket Bairros(QString Cidades);
    DataPacket Cidades();
    QString CidadeUf(qint32 BairroId);
    // Both tables or neither; a failure reaches the caller with its message.
    void BairroAtualizar(QString BairroNovo, QString BairroAntigo, QString Cidade, QString Uf);
};
