#pragma once

#include "client/finance/DecimalExato.h"
#include "client/rentals/administracao/Reajuste.h"

#include <QDate>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The adjustment of a rental's rent on the server, for the contract row it is given (a row of
// DMA.cdsAdmLocacao): the open rent instalments from the adjustment's first number (and the bonus
// lines when REAJUSTEBONIFICACAO is "Sim"), the matching owner and beneficiary payouts, the owners'
// fee lines recomputed once per instalment after the values changed and each document's total made
// the sum of its instalments, all in one server call (TServidorReajusteLocacao); then the
// withholding tax re-posted where a company tenant withholds it, then the contract row. Its cancel divides
// the very same lines by the factor again. No questions and no transaction of its own: the caller
// asks first and runs it in one server transaction (ExecutarEmTransacao).
class ReajusteContrato {
public:
    ReajusteContrato(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // The contract columns the rules read.
    static Reajuste::Contrato ContratoDe(const ClientDataSet &contrato);

    // percentual: the applied index (txtIndiceAplicado); novoAluguel the new rent. With
    // pularAtrasados the periods gone by are skipped first (only the latest is adjusted).
    void ContratoReajustar(ClientDataSet &contrato, const DecimalExato &percentual, const DecimalExato &novoAluguel,
                           bool pularAtrasados, bool reajustarImovel);
    void ReajusteCancelar(ClientDataSet &contrato);
    // False (nothing changed) for a date before the next adjustment.
    bool ReajusteDataAlterar(ClientDataSet &contrato, const QDate &novaData);

    // An owner's payout instalment whose withholding follows its value.
    struct RepasseImposto {
        qint32 ProprietarioId = 0;
        int Parcela = 0;
        QDate Vencimento;
        Currency Valor;
        double Porcentagem = 0;
        double TaxaAdministracao = 0;
        QString CpfCnpj;
        QString NomeRazao;
    };
    // The withholding of that payout on its value (IRRFCALCULARADM "Sim": net of the owner's fee),
    // posted where a company tenant withholds it.
    void ImpostoRendaLancar(const ClientDataSet &contrato, const RepasseImposto &repasse);

private:
    enum class Sentido { Reajustar, Cancelar };
    void linhasAlterar(const ClientDataSet &contrato, const DecimalExato &fator, int primeira, Sentido sentido);
    void contratoGravar(ClientDataSet &contrato);

    TSM &m_sm;
    ModulosCliente &m_modulos;
};
