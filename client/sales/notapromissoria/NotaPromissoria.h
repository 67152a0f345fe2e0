#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QWidget>
#include <functional>
#include <memory>

class ModulosCliente;
class TSM;

namespace Ui {
class TfrmNotaPromissoria;
}

// "Nota Promissória": the open instalments of a sale chosen by the contract search or the sale
// administration, prepared as one note each (NotasPromissorias) and printed through the report
// list of the screen. Offers while open "TfrmNotaPromissoria.ContratoDefinir"(sale id, contract
// text[, instalment]): with an instalment the notes of that one are prepared at once.
class TfrmNotaPromissoria : public QWidget {
    Q_OBJECT
public:
    TfrmNotaPromissoria(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmNotaPromissoria() override;

    Ui::TfrmNotaPromissoria &ui() const { return *m_ui; }
    static inline qint32 VendaIdNotaPromissoria = 0;

    TUtils UtilsNotaPromissoria;
    TException Exception;

    void ContratoDefinir(qint32 vendaId, const QString &contrato);
    void btnProcessarClick();
    void btnImprimirClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);

    std::unique_ptr<Ui::TfrmNotaPromissoria> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
