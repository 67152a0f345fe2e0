#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QDialog>
#include <QStringList>
#include <QTextCharFormat>
#include <memory>

class ClientDataSet;
class DataBinder;
class ModulosCliente;
class QAction;
class QLabel;
class QMenu;
class TEditor;
class TSM;

namespace Ui {
class TfrmContratoEditor;
}

// The word processor of a contract template: the current row of the template tree (its DESCRICAO,
// rich text with the vocabulary's tags), edited with the usual file, clipboard, undo, find, font,
// paragraph, tab, colour, bullet, picture and protection tools, the tag bar that puts a tag at the
// caret, and the agency's contract margins. Modal; the tree frees it.
class TfrmContratoEditor : public QDialog {
    Q_OBJECT
public:
    TfrmContratoEditor(TSM &sm, ModulosCliente &modulos, TEditor &editor, QWidget *parent = nullptr);
    ~TfrmContratoEditor() override;

    Ui::TfrmContratoEditor &ui() const { return *m_ui; }
    TUtils Utils;
    TException Excecao;

    // The window's name of the document: the title's last path part, else "Novo documento".
    QString DocumentoNome() const;
    QAction *acao(const QString &nome) const;

    void btnNovoClick();
    void btnAbrirClick();
    void Abrir(const QString &arquivo);
    void btnSalvarClick();
    void FileSaveAs();
    void SalvarComo(const QString &arquivo) const;
    void btnInserirClick();
    void cbCadastrosClick();
    void btnMargemClick();
    void MargemConfirmar(bool gravar);
    // Yes/No/Cancel "Deseja salvar as alterações de ...?": false when the user cancelled.
    bool SalvarPerguntar();
    void Localizar(const QString &texto, bool avisar = true);
    int SubstituirTudo(const QString &texto, const QString &novo);
    void CorAplicar(bool fundo, const QColor &cor);
    void FiguraInserir(const QString &arquivo);
    // The caption of the undo and redo entries: "&Desfazer " + the kind of the last action.
    QString DesfazerTexto() const;
    QString RefazerTexto() const;

    // Hooks for the dialogs; each has a default that shows the real one.
    std::function<QString(bool salvar)> ArquivoEscolher;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ClientDataSet &modelos() const;
    ClientDataSet &configuracoes() const;
    void ferramentasCriar();
    void menusCriar();
    QMenu *coresMenu(bool fundo);
    void acaoGuardada(const QString &nome, const QString &texto, std::function<void()> trabalho, const QString &dica = {});
    bool executar(const std::function<void()> &trabalho);
    void formatar(const std::function<void(QTextCharFormat &)> &mudanca);
    void estadoAtualizar();
    void tituloAtualizar();
    void textoCarregar();
    void linkAbrir(const QString &endereco);

    std::unique_ptr<Ui::TfrmContratoEditor> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    TEditor &m_editor;
    std::unique_ptr<DataBinder> m_margens;
    QHash<QString, QAction *> m_acoes;
    QLabel *m_posicao = nullptr;
    QLabel *m_modificado = nullptr;
    QString m_tipoAtual;
    QStringList m_desfazer, m_refazer;
    bool m_mostrado = false;
};
