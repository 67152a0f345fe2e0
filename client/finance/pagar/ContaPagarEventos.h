#pragma once

#include "client/finance/lancamento/LancamentoEventos.h"

class TfrmContaPagar;

// The payable editor's page "Lançamentos": the base line and the event lines of the current
// instalment of an owner's rental payout or a deposit. The editor's save writes the changes inside
// its transaction (RepasseEventos carries them to the rest of the rental). It also gives the
// instalment's CPMF discount.
class ContaPagarEventos : public LancamentoEventos {
public:
    ContaPagarEventos(TfrmContaPagar &formulario, TSM &sm, ModulosCliente &modulos);

    void ValorColunaRegra() override;
    void Gravar() override;
    // "Descontar CPMF": the instalment's CPMF from its lines and the setting's rate.
    void CpmfDescontar();

protected:
    bool tipoPermitido(const ClientDataSet &doc) const override;
    // Each owner has his own lines.
    void parametrosDefinir(ClientDataSet &linhas, const ClientDataSet &doc) const override;
    QString linhaBaseNome() const override { return QStringLiteral("Repasse"); }

private:
    TfrmContaPagar &m_pagar;
};
