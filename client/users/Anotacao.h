#pragma once

#include "client/forms/Exception.h"
#include "client/users/ModuloAnotacao.h"

#include <QDialog>
#include <functional>
#include <memory>

class ModulosCliente;
class TCadastro;
class TSM;
class TUtils;
class AnotacaoDescricao;

namespace Ui {
class TfrmAnotacao;
}

// "Anotações": the notes of the caller's current record (or the messages of the relationship
// centre). The caller hands its record controller and permission gate: the rights that count are
// those of the caller's screen. The description is rich text on a Firebird server and plain text
// on a MySQL one.
class TfrmAnotacao : public QDialog {
    Q_OBJECT
public:
    TfrmAnotacao(TSM &sm, ModulosCliente &modulos, TCadastro &cadastro, TUtils &utils, QWidget *parent = nullptr);
    ~TfrmAnotacao() override;

    Ui::TfrmAnotacao &ui() const { return *m_ui; }
    TAnotacao Anotacao;
    TException Exception;
    // Asks an administrator to authorise changing the author ("Anotacao"); true when one did. By
    // default the main window's prompt.
    std::function<bool(ClientDataSet &anotacoes)> Autorizar;

    void Novo();
    void Gravar();
    void Excluir();
    void Alterar();
    bool richText() const { return m_rica; }
    // Closing (Sair, the title bar, Escape): pending typing is offered for saving first; a cancelled
    // question keeps the window open.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool acao(const std::function<void()> &trabalho);

    TSM &m_sm;
    std::unique_ptr<Ui::TfrmAnotacao> m_ui;
    bool m_rica = true;
    bool m_ativada = false;
    std::unique_ptr<AnotacaoDescricao> m_descricao;
};
