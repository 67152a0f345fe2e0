#pragma once

#include "bench/support/ClienteBench.h"
#include "client/rentals/administracao/ContratosLista.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>

// The rental administration's contract list (DMA.cdsAdmLocacao) with every status, opened as the
// panel opens it on that day.
inline ClientDataSet &ContratosAdministracaoAbrir(ClienteBench &c, const QDate &hoje)
{
    ClientDataSet &contratos = c.modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacao"));
    TMelroSqlConstrutor construtor;
    construtor.setDataSet(&contratos);
    const QVariantMap parametros = *ContratosLista::Montar(construtor, 0, std::nullopt, hoje);
    construtor.SQLAtribuir_Firebird(-1);
    contratos.close();
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        contratos.setParam(p.key(), p.value());
    contratos.open();
    return contratos;
}
