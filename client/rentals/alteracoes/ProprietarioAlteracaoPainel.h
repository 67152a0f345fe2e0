#pragma once

#include <QGroupBox>
#include <memory>

class ClientDataSet;
class DataGrid;
class QLineEdit;

namespace Ui {
class ProprietarioAlteracaoPainel;
}

// The owner change's panel of the rental administration: the new owners with their shares and
// fees (edited in the grid), the rent instalment the change starts from (digits only) and the
// buttons; the administration does the work.
class ProprietarioAlteracaoPainel : public QGroupBox {
    Q_OBJECT
public:
    ProprietarioAlteracaoPainel(ClientDataSet &novos, QWidget *parent = nullptr);
    ~ProprietarioAlteracaoPainel() override;

    Ui::ProprietarioAlteracaoPainel &ui() const { return *m_ui; }
    QLineEdit &parcela() const;
    DataGrid &grade() const;
    // Shown empty, from instalment 1.
    void Mostrar();

signals:
    void incluir();
    void remover();
    void salvar();
    void cancelar();

private:
    std::unique_ptr<Ui::ProprietarioAlteracaoPainel> m_ui;
    ClientDataSet &m_novos;
};
