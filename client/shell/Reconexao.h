#pragma once

#include "client/shell/ConexaoTeste.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmReconexao;
}

// The wait after a lost connection (cloud mode): 8 s after it shows, the network test runs on a
// thread of its own; the server answering shows the success text for 3 s and the start goes on
// (accepted); otherwise the message that tells what is missing, and the start ends (rejected). The
// user cannot close it.
class TfrmReconexao : public QDialog {
    Q_OBJECT
public:
    TfrmReconexao(TConexaoTeste teste, QWidget *parent = nullptr, int esperaMs = 8000, int pausaMs = 3000);
    ~TfrmReconexao() override;

    void reject() override; // only the test ends the form

protected:
    void showEvent(QShowEvent *event) override;

private:
    void concluir(TConexaoTeste::Resultado resultado);

    std::unique_ptr<Ui::TfrmReconexao> ui;
    TConexaoTeste m_teste;
    int m_esperaMs;
    int m_pausaMs;
    bool m_iniciado = false;
    bool m_encerrando = false;
};
