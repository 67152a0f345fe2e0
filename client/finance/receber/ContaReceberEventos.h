#pragma once

#include <QString>

class ClientDataSet;
class ModulosCliente;
class QModelIndex;
class TfrmContaReceber;
class TSM;

// The receivable editor's page "Lançamentos": the rent (or deposit) row and the event rows of the
// current rental instalment. The user adds events (the event adder), deletes them and changes their
// values; the editor's save writes the changes inside its transaction and carries each tenant-side
// value over to the owners' payout lines, the administration fee and the withholding tax.
class ContaReceberEventos {
public:
    ContaReceberEventos(TfrmContaReceber &formulario, TSM &sm, ModulosCliente &modulos);

    // Only a rent or a deposit has events: any other document shows the refusal and the first page.
    bool TipoPermitido();
    // Reopens the rows of the current instalment; read-only once the instalment is received.
    void Abrir();
    // The uncaptioned page: the event adder for the current instalment.
    void EventoAdicionar();
    bool Alterado() const;
    // Whether the value column may be typed in on the current row (every click and key).
    void ValorColunaRegra();
    void Excluir(bool todos);
    // Inside the editor's save: the events written, then the owners' lines, fee and tax follow.
    void Gravar();

private:
    ClientDataSet &eventos() const;
    QString configuracao(const char *campo) const;
    void linhasProprietarios(const ClientDataSet &evento, bool regraA);
    void aluguelAlterado(const ClientDataSet &aluguel);

    TfrmContaReceber &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
