#pragma once

#include "client/finance/lancamento/LancamentoEventos.h"

class TfrmContaReceber;

// The receivable editor's page "Lançamentos": the rent (or deposit) row and the event rows of the
// current rental instalment. The editor's save writes the changes inside its transaction and
// carries each tenant-side value over to the owners' payout lines, the administration fee and the
// withholding tax.
class ContaReceberEventos : public LancamentoEventos {
public:
    ContaReceberEventos(TfrmContaReceber &formulario, TSM &sm, ModulosCliente &modulos);

    void ValorColunaRegra() override;
    // Inside the editor's save: the events written, then the owners' lines, fee and tax follow.
    void Gravar() override;

protected:
    bool tipoPermitido(const ClientDataSet &doc) const override;
    QString linhaBaseNome() const override { return QStringLiteral("Aluguel"); }

private:
    void linhasProprietarios(const ClientDataSet &evento, bool regraA);
    void aluguelAlterado(const ClientDataSet &aluguel);

    TfrmContaReceber &m_receber;
};
