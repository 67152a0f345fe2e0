#pragma once

#include <QString>

class ClientDataSet;
class ModulosCliente;
class TfrmContaPagar;
class TSM;

// The payable editor's page "Lançamentos": the base line and the event lines of the current
// instalment of an owner's rental payout or a deposit. The user adds events (the event adder),
// deletes them and changes their values; the editor's save writes the changes inside its
// transaction (RepasseEventos carries them to the rest of the rental). It also gives the
// instalment's CPMF discount.
class ContaPagarEventos {
public:
    ContaPagarEventos(TfrmContaPagar &formulario, TSM &sm, ModulosCliente &modulos);

    ClientDataSet &lista() const;
    // Only a rental payout or a deposit has event lines: any other document shows the refusal and
    // the first page.
    bool TipoPermitido();
    // Reopens the lines of the current instalment; read-only once the instalment is paid.
    void Abrir();
    void EventoAdicionar();
    bool Alterado() const;
    // Whether the value column may be typed in on the current line (every click and key).
    void ValorColunaRegra();
    void Excluir(bool todos);
    // Inside the editor's save.
    void Gravar();
    // "Descontar CPMF": the instalment's CPMF from its lines and the setting's rate.
    void CpmfDescontar();

private:
    TfrmContaPagar &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
