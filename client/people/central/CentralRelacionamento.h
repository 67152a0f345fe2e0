#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/people/central/AnotacoesFiltro.h"
#include "client/shell/Permissoes.h"
#include "platform/dataset/ClientDataSet.h"

#include <QList>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmCentralRelacionamento;
}

// "Central de Relacionamento": the user's desk. The inbox of the notes and messages addressed to
// him (or, with the right, to another user), refreshed every minute, opening each note or the
// record it is attached to, and starting a new note or message; then the daily agenda: leads
// without return, birthdays, contracts to readjust or settle in 15 days, and what is due today or
// overdue with the accounts' balances. Each agenda list opens the screen where its item is worked on.
//
// Other code reaches it while open: "TfrmCentralRelacionamento.MinhasAnotacoesLocalizar"(note id)
// for a scheduling alert, ".AbrirDescricaoAnotacao" after each move on the inbox list.
class TfrmCentralRelacionamento : public QWidget {
    Q_OBJECT
public:
    TfrmCentralRelacionamento(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmCentralRelacionamento() override;

    Ui::TfrmCentralRelacionamento &ui() const { return *m_ui; }
    ClientDataSet &Anotacoes() const;
    ClientDataSet &Descricao() const;
    TUtils Utils;
    TCadastro Cadastro{Utils};

    // The inbox.
    void AnotacoesFiltrar(const QString &origem);
    void AnotacoesAtualizar();
    void AbrirDescricaoAnotacao();
    void cbxStatusCloseUp();
    void MinhasAnotacoesLocalizar(qint32 AnotacaoId);
    void LidoMarcar(bool lido);
    void AnotacaoAbrir();
    void RegistroMensagemAbrir();
    void PesquisaFiltrar(const QString &texto);
    void Novo();
    void NovoOk();
    // The panel's person chosen through the person search.
    void PessoaPesquisar();
    void NovoCancelar();
    void Imprimir();
    AnotacoesFiltro::Selecao Selecao() const;
    // The users behind "Ler anotações de" from its fifth item.
    const QList<qint32> &UsuariosIds() const { return m_usuarios; }

    // The agenda.
    void PreCadastrosSemRetornoFiltrar();
    void cbxAniversariantesCloseUp();
    void IdadeExibir();
    void ContratosAbrir(bool locacao);
    void FinanceiroAbrir();
    void PaginaPermissaoBloquear(const QString &tela, QWidget *pagina);
    // False (back on the first page, with the message) when the page is locked.
    bool PaginaPermissaoVerificar(QWidget *pagina);
    void PreCadastroAbrir();
    void ContratoAbrir(bool locacao, ClientDataSet &lista);
    void ReceberAbrir();
    void PagarAbrir();
    // The person key field of a list's current row and its id (the first person key set).
    static std::pair<QString, QVariant> PessoaChave(const ClientDataSet &lista);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ligar();
    // On each activation: the inbox read again, the pages the user's rights lock locked.
    void ativacaoAtualizar();
    void paginasBloquear();
    void ligarAgenda();
    void seletoresPreencher();
    void corretoresPreencher();
    void operacoesRegistrar();
    void totalExibir();
    void larguras();
    void paginaMostrar(int indice);
    bool acao(const std::function<void()> &trabalho);
    AnotacoesFiltro::Usuario usuario() const;
    QVariant usuarioCampo(const QString &campo) const;
    bool mysql() const;
    void anotacaoJanelaAbrir(qint32 anotacaoId, TUtils &utils);
    ClientDataSet &lista(const char *nome) const;

    std::unique_ptr<Ui::TfrmCentralRelacionamento> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    PermissoesUsuario m_permissoes;
    QTimer m_timer;
    QList<qint32> m_usuarios;
    QList<int> m_corretores; // ArrayCorretor: the broker of the lead page's item i + 2
    QSet<QWidget *> m_bloqueadas;
    ClientDataSet m_pessoaChaves; // the person keys of the payable or receivable a note opens
    bool m_mostrado = false;
};
