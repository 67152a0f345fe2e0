#pragma once

#include <QDialog>
#include <memory>

class ClientDataSet;
class QCheckBox;
class QComboBox;
class QLabel;

namespace Ui {
class TfrmContaBoleto;
}

// "Boletos Bancários": the slip account a run of slips uses, when the agency has several; for a
// batch also whether slips of contracts without an account come too. OK positions the accounts'
// data set on the choice.
class TfrmContaBoleto : public QDialog {
    Q_OBJECT
public:
    TfrmContaBoleto(ClientDataSet &contas, bool lote, QWidget *parent = nullptr);
    ~TfrmContaBoleto() override;

    QLabel *lblTitulo = nullptr;
    QComboBox *cbConta = nullptr;
    QCheckBox *chkBoletoNullIncluir = nullptr;

    bool BoletoNullIncluir() const;
    // The OK button: refuses an empty choice.
    void Confirmar();

private:
    std::unique_ptr<Ui::TfrmContaBoleto> m_ui;
    ClientDataSet &m_contas;
};
