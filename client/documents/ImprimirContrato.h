#pragma once

#include "client/documents/ContratoImpressao.h"

#include <QDialog>
#include <memory>

class ModulosCliente;
class QMenu;
class TSM;
namespace report {
struct PreparedReport;
}

namespace Ui {
class TfrmImprimirContrato;
}

// "Imprimir": a template chosen in the tree merged with the record of the form that opened it
// (its context, ImprimirContratoTela: "Contrato de Venda", "Imovel", "EnviarEmail" ...), shown in
// the preview of the contract layout, opened in the external editor, or, from the e-mail dialog,
// put into the e-mail being written. Openers set the properties ImprimirContratoTela and Titulo and
// show it modally. While open, any report run gets the merged template as "DESCRICAO".
class TfrmImprimirContrato : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ImprimirContratoTela READ imprimirContratoTela WRITE setImprimirContratoTela)
    Q_PROPERTY(QString Titulo READ titulo WRITE setTitulo)
public:
    TfrmImprimirContrato(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmImprimirContrato() override;

    Ui::TfrmImprimirContrato &ui() const { return *m_ui; }
    QMenu &PopupMenu() const { return *m_menu; }
    ContratoImpressao Impressao;

    QString imprimirContratoTela() const { return Impressao.Contexto; }
    void setImprimirContratoTela(const QString &tela) { Impressao.Contexto = tela; }
    QString titulo() const;
    void setTitulo(const QString &titulo);

    // The selected template merged.
    QString ProcessarSubstituicao();
    // The double click: the mail merge from the e-mail dialog, else the preview.
    void DBTreeViewDblClick();
    void AlterarLayout();
    void AbrirNoEditor();
    void ckbTestemunhaClick();

    // Where the preview goes; tests put their own in its place.
    std::function<void(const report::PreparedReport &relatorio, bool restrito)> Exibir;
    // Runs a user action; false when it ended silently or with an error.
    bool acao(const std::function<void()> &trabalho);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void formShow();

    std::unique_ptr<Ui::TfrmImprimirContrato> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QMenu *m_menu = nullptr;
    int m_variaveis = 0;
    bool m_mostrado = false;
};
