#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmRelatorioAtualizacao;
}
class ModulosCliente;
class TSM;
class QUrl;

// "Atualizações": the release notes the installation puts beside the program
// ("RelatorioAtualizacao.rtf"), read-only, links opened by a left click; without the file, where to
// get the latest version. Opened after an update (the user's flag Aplicacao/Windows/Atualizacao/
// Exibir "Sim") and from the Help menu; closed with the flag "Sim", the server stores "Não" and the
// user's row takes the settings as stored.
class TfrmRelatorioAtualizacao : public QWidget {
    Q_OBJECT
public:
    TfrmRelatorioAtualizacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmRelatorioAtualizacao() override;

    Ui::TfrmRelatorioAtualizacao &controles() { return *ui; }
    // The notes' file: "RelatorioAtualizacao.rtf" in the program's folder (tests give another).
    static QString ArquivoCaminho();
    static inline QString ArquivoTeste;

    void reRelatorioURLClick(const QUrl &URLText, Qt::MouseButton Button);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void relatorioCarregar();
    void exibicaoConcluir();

    std::unique_ptr<Ui::TfrmRelatorioAtualizacao> ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    bool m_carregado = false;
};
