#pragma once

#include "client/forms/Utils.h"

#include <QDialog>
#include <memory>

class ModulosCliente;
class TSM;

namespace Ui {
class TfrmTipoCadastro;
}

// "Tipo de Cadastro": the receivable and payable forms pick the person register to open for a
// person not registered yet ("Inquilino e Comprador", "Corretor", "Outros", "Proprietário"). The
// chosen register opens when the user may consult it; when it closes, it hands its person back to
// the finance form TipoCadastroOrigem names.
class TfrmTipoCadastro : public QDialog {
    Q_OBJECT
    // For callers that open the dialog by class name.
    Q_PROPERTY(QString TipoCadastroOrigem READ origem WRITE setOrigem)
public:
    TfrmTipoCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmTipoCadastro() override;

    // The finance form that opened the dialog: "ContasPagar" or "ContasReceber"; " " when none.
    static inline QString TipoCadastroOrigem = QStringLiteral(" ");

    Ui::TfrmTipoCadastro &ui() const { return *m_ui; }
    TUtils UtilsInquilinoComprador;
    TUtils UtilsCorretor;
    TUtils UtilsOutros;
    TUtils UtilsProprietario;

    // "OK": the chosen register opens when its "Consulta" is allowed.
    void Confirmar();

    static QString origem() { return TipoCadastroOrigem; }
    static void setOrigem(const QString &origem) { TipoCadastroOrigem = origem; }

private:
    std::unique_ptr<Ui::TfrmTipoCadastro> m_ui;
};
