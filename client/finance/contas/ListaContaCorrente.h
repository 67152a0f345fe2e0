#pragma once

#include "client/forms/RegistroParametro.h"

#include <memory>

namespace Ui {
class TfrmListaContaCorrente;
}

// The lists behind the account window's "Banco:" and "Moeda:" boxes, edited in a grid. Opened from
// the account window (pick context "ContaCorrente"), a double click puts the row into the account
// being edited and closes the list.
class TfrmListaContaCorrente : public RegistroParametro {
    Q_OBJECT
public:
    struct Lista {
        QString classe, titulo, dataSet, tela, campoLog, tabela, campoConta; // campoConta: BANCO_ID or MOEDA_ID
        QStringList colunas;
        QStringList referenciasNome, referenciasTela; // rows that keep one from deletion, and their screens
    };
    TfrmListaContaCorrente(TSM &sm, ModulosCliente &modulos, const Lista &lista, QWidget *parent = nullptr);
    ~TfrmListaContaCorrente() override;

    Ui::TfrmListaContaCorrente &ui() const { return *m_ui; }
    // "ContaCorrente" while the account window picks; emptied when the list closes.
    QString Contexto;
    void Selecionar() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmListaContaCorrente> m_ui;
    QString m_campoConta;
};

// "Bancos": NUMERO and NOME of table bancos.
class TfrmBanco : public TfrmListaContaCorrente {
    Q_OBJECT
public:
    TfrmBanco(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
};

// "Moeda": DESCRICAO and SIGLA of table moedas.
class TfrmMoeda : public TfrmListaContaCorrente {
    Q_OBJECT
public:
    TfrmMoeda(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
};
