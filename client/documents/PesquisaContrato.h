#pragma once

#include "client/documents/PesquisaContratoSql.h"
#include "common/MelroSqlConstrutor.h"

#include <QDialog>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class QButtonGroup;
class TSM;

namespace Ui {
class TfrmPesquisaContrato;
}

// "Super Pesquisa" of contracts: sold properties (TfrmPesquisaImovelVenda) or rented ones
// (TfrmPesquisaImovelLocacao). The filters build one of three queries in the server's dialect,
// run through the search data set; a double click hands the contract back to the window that
// opened the search (its mode), through that window's open operation.
class TfrmPesquisaContrato : public QDialog {
    Q_OBJECT
public:
    ~TfrmPesquisaContrato() override;

    Ui::TfrmPesquisaContrato &ui() const { return *m_ui; }
    ClientDataSet &Resultado() const;
    TMelroSqlConstrutor SqlConstrutor;

    PesquisaContratoFiltro Filtro() const;
    void btnPesquisarClick();
    void rgProcurarClick();
    void btnExpandirRecolherClick();
    virtual void DbGridResultadoDblClick() = 0;

protected:
    TfrmPesquisaContrato(ModulosCliente &modulos, PesquisaContratoSql::Tipo tipo, const QString &resultado, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    bool acao(const std::function<void()> &trabalho);
    void colunasDefinir(const QStringList &colunas);
    // The current row's value.
    QVariant valor(const char *campo) const;

    ModulosCliente &m_modulos;
    QString m_modo;

private:
    std::unique_ptr<Ui::TfrmPesquisaContrato> m_ui;
    PesquisaContratoSql::Tipo m_tipo;
    QString m_resultado;
    QButtonGroup *m_procurar = nullptr;
    bool m_expandido = false;
    bool m_mostrado = false;
};

class TfrmPesquisaImovelVenda : public TfrmPesquisaContrato {
    Q_OBJECT
    Q_PROPERTY(QString PesquisaImovelVendaModo READ modo WRITE setModo)
public:
    TfrmPesquisaImovelVenda(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    QString modo() const { return m_modo; }
    void setModo(const QString &modo) { m_modo = modo; }
    // "AdminContratos": "TfrmAdministracaoVenda.ContratoLocalizar" (status item 1, 13 or 15, sale
    // id); "NotaPromissoria": "TfrmNotaPromissoria.ContratoDefinir" (sale id, contract text).
    void DbGridResultadoDblClick() override;
};

class TfrmPesquisaImovelLocacao : public TfrmPesquisaContrato {
    Q_OBJECT
    Q_PROPERTY(QString PesquisaImovelLocacaoModo READ modo WRITE setModo)
public:
    TfrmPesquisaImovelLocacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    QString modo() const { return m_modo; }
    void setModo(const QString &modo) { m_modo = modo; }
    // "AdminContratos": "TfrmAdministracaoLocacao.ContratoLocalizar" (status item 1, 10 or 21,
    // rental id; the administration reloads its list when the item changes). The search closes.
    void DbGridResultadoDblClick() override;
};
