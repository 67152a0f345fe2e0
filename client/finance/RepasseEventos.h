#pragma once

#include <QString>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The event lines of an owner's rental payout instalment (DMF.cdsCtaPagarEventoLocacao) and the
// payout's own value, carried to the rest of the rental when the payable editor saves them: the
// tenant's lines of the same event, the rent instalment, the withholding tax and the owner's
// administration fee. The question a rental with several owners asks comes before any transaction
// (the caller asks it through ValorAlteradoBloqueado); the writes run inside the caller's.
class RepasseEventos {
public:
    RepasseEventos(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    static inline const QString MultiplosProprietarios =
        QStringLiteral("Não é permitida a alteração do valor de repasse, caso exista mais de um proprietário. Para estes casos altere o aluguel.\r\n"
                       "Deseja alterar agora?");

    // The number of owners of the rental (its shares).
    int Proprietarios(qint32 LocacaoId);
    // Whether an edited event line other than the administration fee (event 12) changed its value.
    static bool EventoValorAlterado(const ClientDataSet &Eventos);
    // Whether the current row's VALORPARCELA differs from the stored one.
    static bool ValorMudou(const ClientDataSet &Linha);
    // Whether an instalment row's value differs from the stored one.
    static bool ParcelaValorAlterado(const ClientDataSet &Parcelas);

    // Saves the edited event lines of the instalment and carries them over: the withholding is
    // taken out and posted again where the rental computes it, a single owner's changed event line
    // sets the tenant's (and an administered one the owners' negative lines), the changed base line
    // sets the rent (plus the punctuality bonus the owner does not keep), its description goes to
    // the rent, and the owner's fee is computed again.
    void Gravar(const ClientDataSet &Documento, const ClientDataSet &Parcela, ClientDataSet &Eventos);
    // A single owner's payout instalment whose value changed in the grid: the rent instalment, the
    // owner's share, the fee and the withholding follow. Parcela stands on the row.
    void RepasseValorPropagar(const ClientDataSet &Documento, const ClientDataSet &Parcela);

private:
    void eventoCarregar(const ClientDataSet &evento);

    TSM &m_sm;
    ModulosCliente &m_modulos;
};
