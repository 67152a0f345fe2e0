#pragma once

#include "client/rentals/LocacaoConjuntos.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class ModulosCliente;
class TSM;

// What a contract starts from, without its window: a property to rent (refusals, the new contract's
// defaults from the settings and the owner shares, the proposed commissions) or a saved contract
// opened again (all its rows; locked when an instalment is settled). The screen's part is given as
// functions.
class LocacaoCarga {
public:
    LocacaoCarga(TSM &sm, ModulosCliente &modulos);

    LocacaoConjuntos ds;

    // The code edit shows the property's code; the account button comes alive; the controls that
    // change the schedule are locked or freed.
    std::function<void(const QString &codigo)> CodigoMostrar;
    std::function<void()> ContaBancariaHabilitar;
    std::function<void(bool bloquear)> BloquearControles;

    // The property on which origem stands (the wizard's property row, or the property search's
    // result): false when it was refused (message shown, nothing loaded).
    bool AbreImovel(ClientDataSet &origem);
    // A renewal's new contract on the old contract's property (still rented: the renewal frees it in
    // the transaction that saves the copy): the contract's columns as the administration copied them,
    // then its people, given as {tenant ids, guarantor ids, [beneficiary owner id, share] pairs}.
    bool RenovacaoCarregar(qint32 imovelId, const QVariantMap &colunas, const QVariantList &pessoas);
    // The property of that code, or "Imóvel não encontrado!".
    bool ImovelPorCodigo(qint32 codigo);
    // A saved contract with all its rows; true when an instalment of it is settled (locked).
    bool ContratoAbrir(qint32 locacaoId);
    // The property's first collaborator of that type ("Captador", "Indicador") as a commission row,
    // when the collaborator is an active broker.
    void ComissaoImovelCarregar(qint32 codigo, const QString &colaboradorTipo);
    // Whether a rent or payout of the contract is settled.
    bool ParcelaQuitada(qint32 locacaoId);

private:
    bool imovelAbrir(ClientDataSet &origem, bool renovacao);
    void pessoasAcrescentar(ClientDataSet &destino, const QString &tabela, const QString &campo, const QVariantList &pessoas);
    void reabrir(ClientDataSet &dataSet, const QString &parametro, const QVariant &valor);
    QVariant configuracao(const QString &campo) const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
};
