#pragma once

#include "client/admin/ParametrizacaoRegras.h"

#include <QString>

class ClientDataSet;
class ModulosCliente;
class TSM;

// What concluding the set-up wizard writes, once its questions are answered: the payment methods'
// collection accounts (created through the server or reactivated), the methods put back into
// CONFIGURACOES and the settings row applied, all in one server transaction. A step that fails
// names itself in the message, the transaction is cancelled and the row is back as it was before
// (its pending changes kept, for the wizard stays open); after a commit the settings are read again
// by every part of the client.
class ParametrizacaoConclusao {
public:
    ParametrizacaoConclusao(TSM &sm, ModulosCliente &modulos);

    // True when everything was written. On a failure the message has been shown.
    bool Gravar(ParametrizacaoRegras::MeiosPagamentoTela meios);

    // The message of a failed step.
    static QString FalhaMensagem(const QString &etapa, const QString &erro);

private:
    ClientDataSet &empresa();
    ClientDataSet &contas();
    QString contaCobranca(const QString &metodo, bool habilitado, const QString &idArmazenado);
    void etapa(const QString &nome);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    QString m_etapa;
};
