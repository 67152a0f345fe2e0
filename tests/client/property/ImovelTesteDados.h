#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "tests/support/TextoTeste.h"

#include <QVariantMap>
#include <ostream>
#include <memory>

// In-memory data sets shaped as the property form's: the property row with the columns the rules
// read, its owners' shares, its feature selections and its brokers.
std::unique_ptr<ClientDataSet> ImovelMemoria(const QVariantMap &valores = {});
std::unique_ptr<ClientDataSet> PartilhasMemoria(const QList<double> &porcentagens);
// Each row: {"REFERENTE", "NOME", "URL", "DESCRICAO", "IMOVEL_CARACTERISTICA_OPCAO_ID"}.
std::unique_ptr<ClientDataSet> CaracteristicasMemoria(const QList<QVariantMap> &linhas);
// Each row: {"NOMERAZAO", "COLABORADORTIPO", "CORRETOR_ID"}, and the contact: EMAIL1, EMAIL2, TELEFONE1..3.
std::unique_ptr<ClientDataSet> ComissoesMemoria(const QList<QVariantMap> &linhas);

// Readable texts in the tests' failure messages.
