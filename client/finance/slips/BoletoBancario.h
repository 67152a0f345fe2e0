#pragma once

#include "client/forms/Cadastro.h"
#include "client/reports/FormularioDocumento.h"

#include <QDate>
#include <QVariantMap>
#include <functional>
#include <memory>

class ClientDataSet;
class DataBinder;
class QLineEdit;
struct CarteiraRegra;

namespace Ui {
class TfrmBoletoBancario;
}

// "Boleto Bancário": the agency's slip accounts (one per bank account and carteira) set up by an
// administrator: the carteira decides which account fields show, how long each may be and which
// remittance options apply; "Imprimir" previews a test slip of the saved account.
class TfrmBoletoBancario : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmBoletoBancario(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmBoletoBancario() override;

    Ui::TfrmBoletoBancario &ui() const { return *m_ui; }
    TCadastro Cadastro;

    void CarteiraListar(const QString &banco);
    // The carteira's fields and limits; `limpar` empties the account's data (a new carteira needs it anew).
    void CamposCarteiraAjustar(const QString &banco, const QString &carteira, bool limpar);
    void RemessaOpcoesAjustar();
    void Novo();
    void Gravar();
    void Excluir();
    void ProximoAnterior(bool proximo);
    // The test slip of the saved account in the preview.
    void Imprimir();

    // The day the test slip is dated (tests fix it).
    std::function<QDate()> Hoje;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    ClientDataSet &contas() const;
    QString banco() const;
    void limitesAplicar(const CarteiraRegra &regra);
    void contaMostrar();

    std::unique_ptr<Ui::TfrmBoletoBancario> m_ui;
    std::unique_ptr<DataBinder> m_binder;
    QVariantMap m_teste; // the test slip's variables while it is being shown
};
