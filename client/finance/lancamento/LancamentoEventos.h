#pragma once

#include <QString>

class ClientDataSet;
class DataGrid;
class FormularioLancamento;
class ModulosCliente;
class TSM;

// An editor's page "Lançamentos": the base line and the event lines of the current instalment of a
// rental document. The user adds events (the event adder), deletes them and changes their values;
// the editor's save writes the changes inside its transaction. What the lines carry to the rest of
// the rental, and which values may be typed, is each side's own.
class LancamentoEventos {
public:
    // lista: the finance module's data set of the lines; origem: the adder's origin ("Contas a Receber").
    LancamentoEventos(FormularioLancamento &formulario, TSM &sm, ModulosCliente &modulos, QString lista, QString origem);
    virtual ~LancamentoEventos() = default;

    ClientDataSet &lista() const;
    bool Alterado() const;
    // Whether the current document is of a kind that has event lines.
    bool TemEventos() const;
    // Only a rental document has event lines: any other shows the refusal and the first page.
    bool TipoPermitido();
    // Reopens the lines of the current instalment; read-only once the instalment is settled.
    void Abrir();
    // The uncaptioned page: the event adder for the current instalment.
    void EventoAdicionar();
    void Excluir(bool todos);
    // Whether the value column may be typed in on the current line (every click and key).
    virtual void ValorColunaRegra() = 0;
    // Inside the editor's save.
    virtual void Gravar() = 0;

protected:
    static constexpr qint32 EventoImpostoRenda = 18;

    static QString texto(const ClientDataSet &ds, const char *campo);
    static qint32 inteiro(const ClientDataSet &ds, const char *campo);
    DataGrid &grade() const;
    // The value column closed on the current line, and why.
    void valorRecusar(const QString &mensagem);
    // The withholding tax's line is the rental's to compute: its value is refused (true) with the reason.
    bool impostoRecusado();

    virtual bool tipoPermitido(const ClientDataSet &doc) const = 0;
    // The side's own parameters of the lines' query, beside the rental, instalment and kind.
    virtual void parametrosDefinir(ClientDataSet &linhas, const ClientDataSet &doc) const { (void)linhas, (void)doc; }
    // How the base line is named in the refusal to delete it ("Aluguel").
    virtual QString linhaBaseNome() const = 0;

    FormularioLancamento &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;

private:
    const QString m_lista;
    const QString m_origem;
};
