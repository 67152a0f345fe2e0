#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QDialog>
#include <memory>

class ModulosCliente;
class QButtonGroup;
class TSM;

namespace Ui {
class TfrmPesquisaPadrao;
}

// "Super Pesquisa": every screen searches the six person tables with it and picks one person. The
// caller sets PesquisaPadraoTela to its mode, creates the dialog over itself and runs it modally:
//
//   TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("Proprietario");
//   TfrmPesquisaPadrao pesquisa(sm, modulos, this);
//   pesquisa.exec();
//
// A pick writes what the mode asks into the data modules (PesquisaPadraoEscolha), then hands the
// caller's screen its part through the open-forms registry: the operation
// "<CallerClass>.PesquisaPadraoEscolhido" (see PesquisaPadraoEscolhido.h) that the caller registers
// while open; then the dialog closes. A refused pick leaves it open. Closing clears the mode.
class TfrmPesquisaPadrao : public QDialog {
    Q_OBJECT
public:
    TfrmPesquisaPadrao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPesquisaPadrao() override;

    // The caller's mode ("Proprietario", "EnviarEmail" ...); empty while no search is open.
    static inline QString PesquisaPadraoTela;

    // The screens whose report templates the print button offers.
    TUtils UtilsProprietario;
    TUtils UtilsFiadorAvalista;
    TUtils UtilsCorretor;
    TUtils UtilsOutros;
    TUtils UtilsInquilino;
    TException Excecao;

    Ui::TfrmPesquisaPadrao &ui() const { return *m_ui; }

    void FormShow();
    void btnPesquisarClick();
    void rgProcurarClick();
    // The pick of the grid's current row.
    void DbGridResultadoDblClick();
    void DbGridResultadoTitleBtnClick(const QString &campo);
    void btnImprimirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    void ligar();
    void colunasExibir();
    TUtils *utilsDaTela();
    QStringList chamadoresDaTela(const QString &tela) const;

    std::unique_ptr<Ui::TfrmPesquisaPadrao> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QButtonGroup *m_pesquisar = nullptr;
    QButtonGroup *m_procurar = nullptr;
    QButtonGroup *m_cadastro = nullptr;
    bool m_mostrado = false;
    bool m_buscou = false;
    QStringList m_colunas; // the grid's columns as laid out
};
