#pragma once

#include "client/reports/FormularioDocumento.h"
#include "common/editor/ModuloEditor.h"

#include <memory>

class QMenu;

namespace Ui {
class TfrmContratoOpcaoCadastro;
}

// "Contratos e Modelos": the tree of contract and letter templates (table contratos; a folder is a
// row with rows under it), where templates are added, renamed, deleted and opened in the template
// editor. Every change reaches the server as it is made; a new row takes its id from the id rule
// at once, so rows added under it have their parent.
class TfrmContratoOpcaoCadastro : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmContratoOpcaoCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmContratoOpcaoCadastro() override;

    Ui::TfrmContratoOpcaoCadastro &ui() const { return *m_ui; }
    QMenu &PopupMenu() const { return *m_menu; }
    // The vocabulary the editor's tag bar offers.
    TEditor Editor;

    void RedigirClick();
    void InserirClick();
    void AlterarClick();
    void ApagarClick();
    void InserirRaizClick();
    // The end of a caption edit: stored when the user may alter templates.
    void Renomear(const QVariant &id, const QString &titulo);

    // Opens the template editor on the current row; tests put their own in its place.
    std::function<void()> EditorAbrir;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    ClientDataSet &contratos() const;
    void semLinhaRecusar() const;
    void inserir(const QVariant &pai, int icone);
    void aplicar();

    std::unique_ptr<Ui::TfrmContratoOpcaoCadastro> m_ui;
    QMenu *m_menu = nullptr;
};
