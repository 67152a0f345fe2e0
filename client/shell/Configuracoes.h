#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmConfiguracoes;
}
class ModulosCliente;
class TSM;

// "Configurações": what this computer and the logged-in user choose. The INI file of the program's
// folder keeps the computer's (the database it reaches, shown only; the external text editor); the
// user's row keeps the user's: the password (checked and stored by the server, never read here), the
// wallpaper, and in the settings JSON the theme (shown at once as a preview, undone on closing unless
// saved) and whether the relationship centre opens at start. "Gravar / Aplicar" writes the INI keys
// first, then the user's choices together.
class TfrmConfiguracoes : public QDialog {
    Q_OBJECT
public:
    TfrmConfiguracoes(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmConfiguracoes() override;

    Ui::TfrmConfiguracoes &controles() { return *ui; }

    void FormShow();
    void txtSenhaAtualExit();
    void txtSenhaConfirmacaoExit();
    void btnGravarClick();
    void ComboBoxTemaClick();
    void tsPapelParedeShow();
    void mnuIncluir1Click();
    void mnuLimpar1Click();
    void menuSalvarFoto1Click();
    void btnLocalizarBDClick();
    void btnLocalizarEditorClick();
    // Whether the dialog may close (the empty database path question), and what closing undoes.
    bool FormClose();

    // Where the dialog asks for a file: (title, proposed name, save) -> chosen file, empty when
    // cancelled. Tests answer it; empty: the file dialogs.
    static inline std::function<QString(const QString &titulo, const QString &nome, bool salvar)> ArquivoEscolher;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString usuarioJson(const QStringList &caminho, const QString &chave) const;
    QString temaArmazenado() const;
    void senhaBloquear(bool bloquear);
    void temaAplicar(const QString &tema);
    void papelParedeMostrar();
    QString arquivo(const QString &titulo, const QString &nome, bool salvar);

    std::unique_ptr<Ui::TfrmConfiguracoes> ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QString m_arquivoIni;
    bool m_mostrado = false;
    bool m_local = true;
    bool m_senhaLiberada = false;
    bool m_exibirCarregado = false;
};
