#pragma once

#include <QDialog>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class QButtonGroup;
class TSM;

namespace Ui {
class TfrmPesquisaFinanceiro;
}

// "Super Pesquisa" of the receivable and payable editors: their instalments by document or by
// control number, within the person the calling editor stands on; a double click opens the chosen
// instalment in that editor. The editor sets the property PesquisaFinanceiroTabela ("contarecebers"
// or "contapagars") before showing it modally.
class TfrmPesquisaFinanceiro : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PesquisaFinanceiroTabela MEMBER PesquisaFinanceiroTabela)
public:
    TfrmPesquisaFinanceiro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPesquisaFinanceiro() override;

    Ui::TfrmPesquisaFinanceiro &ui() const { return *m_ui; }
    QString PesquisaFinanceiroTabela;

    void btnPesquisarClick();
    void DbGridResultadoDocumentoDblClick();
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void colunasLarguras();
    bool pagar() const;
    ClientDataSet &resultado() const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmPesquisaFinanceiro> m_ui;
    QButtonGroup *m_pesquisar = nullptr;
    QButtonGroup *m_procurar = nullptr;
    bool m_mostrado = false;
};
