#pragma once

#include "client/forms/Exception.h"
#include "client/users/ModuloAnotacao.h"

#include <QDialog>
#include <memory>

class AnotacaoDescricao;
class ModulosCliente;
class TCadastro;
class TSM;
class TUtils;

namespace Ui {
class TfrmImovelVisita;
}

// "Cadastro de Visitas & Anotações": the notes of one lead with the properties shown on each visit.
// The caller (the lead form, the relationship centre) hands its record controller and permission
// gate; when its screen is "ImovelVisita" the window opens in visit mode: one new visit note for
// the property chosen, created once per opening. A note and its property rows are saved in one
// server transaction. Setting AnotacaoId shows that one note with its properties (the relationship
// centre opens it so, by class name).
class TfrmImovelVisita : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint32 AnotacaoId READ AnotacaoIdAberta WRITE AnotacaoAbrir)
public:
    TfrmImovelVisita(TSM &sm, ModulosCliente &modulos, TCadastro &cadastro, TUtils &utils, QWidget *parent = nullptr);
    ~TfrmImovelVisita() override;

    Ui::TfrmImovelVisita &ui() const { return *m_ui; }
    TAnotacao Anotacao;
    TException Exception;

    void Novo();
    // The note of that id and its properties, alone in the window.
    void AnotacaoAbrir(qint32 AnotacaoId);
    qint32 AnotacaoIdAberta() const { return m_anotacaoId; }
    // Saves the note (with its properties) after asking, then marks the lead as updated.
    void btnGravarClick();
    void Alterar();
    void Excluir();
    void Adicionar();
    void Remover();
    // The properties of the current note.
    void ImoveisMostrar();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void visitaCriar();
    void visitadosAbrir(qint32 anotacaoId);
    void imoveisGravar(qint32 anotacaoId);
    void imovelAbrir();
    void leadAtualizar();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImovelVisita> m_ui;
    std::unique_ptr<AnotacaoDescricao> m_descricao;
    bool m_ativada = false;
    qint32 m_anotacaoId = 0;
    // A save under way moves the notes itself: their scroll must not start another.
    bool m_gravando = false;
};
