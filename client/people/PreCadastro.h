#pragma once

#include "client/people/PerfilCorrespondencia.h"
#include "client/people/PreCadastroRegras.h"
#include "client/people/RegistroPessoa.h"

#include <memory>

class TelefoneMascara;
class TfrmRedeParceiro;

namespace Ui {
class TfrmPreCadastro;
}

// "Pré-Cadastro": a prospective customer with his interest profiles, typed in by the agency or
// arrived from its web site. A lead of another broker is shown without its name and contacts (the
// server sends them empty and refuses his changes) and a warning names the broker to contact. The
// profiles are edited beside the lead and saved with it in one transaction; the profile summary
// stands in their place when the editor is closed.
//
// A lead of a partner network (opened from the lead search) is shown read-only from that network's
// database: its fields and buttons locked, the network's channel and broker beside it, the partner
// card offering a proposal to the agency that published it, or the network an inactivation request
// for a lead of nobody.
//
// Other forms reach it while it is open: "TfrmPreCadastro.AbrirUnicoPreCadastro"(id),
// ".RedePreCadastroAbrir"(network, id), ".PerfilHtmlGerar"(id), ".EsconderDados" and ".ImovelVisita".
class TfrmPreCadastro : public RegistroPessoa {
    Q_OBJECT
public:
    TfrmPreCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPreCadastro() override;

    Ui::TfrmPreCadastro &ui() const { return *m_ui; }
    ClientDataSet &perfis() const;
    ClientDataSet &bairros() const;

    // Opens the lead alone (0: none), the way every caller shows a lead.
    void AbrirUnicoPreCadastro(qint32 PreCadastroId);
    // The profile summary of the lead, read from the server.
    void PerfilHtmlGerar(qint32 PreCadastroId);
    // The visibility rule on the shown lead: contacts hidden and the warning shown for another broker's.
    void EsconderDados();
    void AnotacoesOcultar();
    // "Visitas & Anotações" for the shown lead.
    void ImovelVisita();
    bool PreCadastroVisivel() const;
    void DataSetPerfilAbrir();
    // "Alugar", "Comprar", then the other interests stored.
    static QStringList Interesses(TSM &sm);
    void ListaInteressePreencher();
    // "Migrar dados para Inquilino & Comprador": after the question, the lead becomes a tenant/buyer
    // (PreCadastroMigracao); the tenant form shows it when it is built, this form a new lead.
    void MigrarCadastro();
    // "Clique aqui para propor uma parceria" under another broker's lead, or "Fazer negócio" on a
    // network lead's partner card: the e-mail composer with the proposal to that broker, or to the
    // network.
    void PropostaCriar();

    // The network view.
    bool PreCadastroDaRede = false;
    const QString &RedeNome() const { return m_rede; }
    // The lead of that id in the network's database, read-only, with the network panel and the
    // partner card.
    void RedePreCadastroAbrir(const QString &rede, qint32 PreCadastroId);
    // Back to the agency's own leads: data sets on the own connection, everything unlocked.
    void RedeDeixar();
    void BloquearCampos(bool Bloquear);
    void BloquearBotoes(bool Bloquear);
    // The network's channel and broker of the lead ("(Nenhum)" when the network has none).
    void RedeVeiculoECorretorExibir(qint32 PreCadastroId);
    // The partner card beside the network image: the member that published the lead (0: nobody).
    void DialogoParceiroExibir(qint32 ParceiroId);
    TfrmRedeParceiro *Parceiro() const { return m_parceiro; }
    // "Solicitar inativação" on the card of a lead of nobody: the e-mail composer to the network.
    void InativacaoSolicitar();
    // 0: the next lead, 1: the previous one; a name typed in the name box is looked for first.
    void RedeNavegar(int Direcao);
    TelefoneMascara &Mascara() const { return *m_mascara; }
    // "&Alterar": an administrator's authorisation enables the broker box.
    void CorretorAlterar();
    // Leaving an e-mail or phone box: another lead with that contact may be shown instead.
    void ContatoVerificar(const QString &valor, bool email);

    // The follow-up page.
    void GerenciamentoMostrar();
    void GerenciamentoFiltrar();
    // A double click on the list: the lead in the form.
    void GerenciamentoAbrir();

    // The profile editor.
    void PerfisEditar();
    void PerfilAdicionar();
    void PerfilEditar();
    void PerfilCancelar();
    void PerfilOk();
    void PerfilExcluir();
    // "Clique para selecionar (opcional)": the profile's neighbourhoods through the picker.
    void BairrosSelecionar();
    // "Localizar imóveis com este perfil", the cross-match list's choice, and the property search
    // from the current profile.
    void ImoveisLocalizar();
    void PerfilCruzar();
    void ImoveisPerfilPesquisar();

protected:
    void abrirDados() override;
    void reabrir() override;
    bool localizar(qint32 id) override;
    QHash<QString, ClientDataSet *> outrosDataSets() override;
    void depoisNovo() override;
    void antesNormalizar() override;
    void antesExcluir() override;
    void depoisExcluir() override;
    std::function<void()> passoGravar() override;
    void depoisGravar() override;
    void depoisExibir() override;
    bool pendente() override;
    void depoisFechar() override;
    void depoisAtivar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    PreCadastroRegras::Usuario usuario() const;
    QString corretorNome() const;
    void dataGravacaoMostrar();
    void filaAcessoAplicar();
    void perfilNovo();
    PerfilInteresse perfilAtual() const;
    // A profile row is shown (an inserted one too, before it is posted).
    bool perfilPresente() const;
    void perfisLigar();
    void bairrosAbrir(const QVariant &perfilId);
    void bairrosMostrar();
    void gerenciamentoLigar();
    ClientDataSet &gerenciamento() const;
    void operacoesRegistrar();
    void mascaraLigar();
    void redeLigar();
    void redeVisaoAplicar(bool rede);
    // The composer with a message (lines broken by "\r\n").
    void emailRedigir(const QString &para, const QString &assunto, const QString &corpo);
    // The user's name, phone and e-mail, as a message is signed.
    PreCadastroRegras::Assinatura assinatura() const;

    std::unique_ptr<Ui::TfrmPreCadastro> m_ui;
    QList<int> m_corretores; // the brokers behind the follow-up page's broker list, from its third item
    bool m_periodoDefinido = false;
    TelefoneMascara *m_mascara = nullptr;
    QVariant m_perfilCruzar; // the profile the properties search opens for after the save in course
    QString m_rede;          // the network of the lead shown, while PreCadastroDaRede
    TfrmRedeParceiro *m_parceiro = nullptr;
};
