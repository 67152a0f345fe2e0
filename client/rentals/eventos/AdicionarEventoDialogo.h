#pragma once

#include "client/rentals/eventos/EventoInsercao.h"

#include <QDialog>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmAdicionarEvento;
}

// "Adicionar Evento": the receivable and payable screens open it by class name after setting
// AdicionarEvento::OrigemEvento; it posts the chosen event type from the screen's selected
// instalment on the tenant and the owners (EventoInsercao). Typing a code selects the type.
class TfrmAdicionarEvento : public QDialog {
    Q_OBJECT
public:
    TfrmAdicionarEvento(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmAdicionarEvento() override;

    Ui::TfrmAdicionarEvento &ui() const { return *m_ui; }
    ClientDataSet &parcelas() const { return *m_parcelas; }
    ClientDataSet &eventos() const;

    // The type whose code was typed; none selected when no code matches.
    void CodigoLocalizar(const QString &codigo);
    EventoInsercao::Dados dados() const;
    void Inserir();
    void EventoCadastroAbrir();

protected:
    void done(int resultado) override;

private:
    std::unique_ptr<Ui::TfrmAdicionarEvento> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    ClientDataSet *m_parcelas = nullptr;
};
