#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/property/ImovelClonagem.h"
#include "client/property/ImovelGravacao.h"
#include "client/shell/Permissoes.h"
#include "platform/packet/DataPacket.h"

#include <QWidget>
#include <memory>

class DataBinder;
class ImovelPaginaGeral;
class ImovelPaginaAnuncios;
class ImovelPaginaHistorico;
class ImovelPaginaMapa;
class ImovelPaginaMultimidia;
class ImovelPaginaVisoes;
class ImovelPaginaPreview;
class ModulosCliente;
class QLabel;
class QTimer;
class TSM;

namespace Ui {
class TfrmImovel;
}

// " Imóvel": the property register. The main page holds the address, the type and prices, the
// owners' shares and the brokers; "Aspectos Gerais" the measurements, the features panel and the
// web summary; "Fotos e Vídeos" the gallery (ImovelPaginaMultimidia); "Anúncios" the
// advertisements (ImovelPaginaAnuncios); the last page the preview
// of the web description with the site's featured slots.
// Saving and deleting are ImovelGravacao's, the clone ImovelClonagem's; the pages of the media
// (map, history) open with their own screens. Other screens reach it by its
// open operations ("TfrmImovel.AbrirImovel" with the id, ...).
class TfrmImovel : public QWidget {
    Q_OBJECT
public:
    TfrmImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmImovel() override;

    enum Pagina { Principal, Aspectos, Multimidia, Mapa, Documentacao, Anuncios, Historico, Preview };

    Ui::TfrmImovel &ui() const { return *m_ui; }
    ImovelGravacao &Gravacao() { return m_gravacao; }
    ImovelClonagem &Clonagem() { return m_clonagem; }
    ImovelPaginaGeral &PaginaGeral() { return *m_geral; }
    ImovelPaginaPreview &PaginaPreview() { return *m_preview; }
    ImovelPaginaMultimidia &PaginaMultimidia() { return *m_multimidia; }
    ImovelPaginaAnuncios &PaginaAnuncios() { return *m_anuncios; }
    ImovelPaginaHistorico &PaginaHistorico() { return *m_historico; }
    ImovelPaginaMapa &PaginaMapa() { return *m_mapa; }
    ImovelPaginaVisoes &Visoes() { return *m_visoes; }
    TUtils &Utils() { return m_utils; }
    ClientDataSet &imovel() { return m_gravacao.imovel; }

    // The id of the property last created, saved or shown here.
    static inline qint32 ImovelAtualId = 0;

    void AbrirImovel(qint32 ImovelId);
    void ImovelCarregarPorId(qint32 ImovelId);
    void ImovelExterior(bool exibir);
    void Novo();
    // "Próximo" or "Anterior"; a street typed over the record's seeks the first property on it.
    void Navegar(const QString &direcao);
    void Pesquisar();
    void Excluir();
    // The save button: leads are looked for when the property is new or its profile changed.
    void btnGravarClick();
    void ConfimarGravar(bool CruzarPerfil) { m_gravacao.ConfimarGravar(CruzarPerfil); }
    qint32 Gravar() { return m_gravacao.Gravar(); }
    void ClonarCapturarDados();
    void ClonarNovoImovel();
    void ClonarInserirDados(const QString &Tela, ClientDataSet *proprietariosNovos = nullptr);
    void BairroListaAtualizar(const QString &cidade);
    void SelecionaSubTipo();
    // The sub-type list of the type shown and the address captions; true when the list was read
    // anew (the widgets then want reloading to show the sub-type against it).
    bool SubTiposAtualizar();
    void PaginaMostrar(Pagina pagina);
    void EnderecoExibir();

    // Owners and brokers.
    void ProprietariosCarregar();
    void ProprietarioInserir();
    void ProprietarioApagar(bool todos);
    void ProprietarioAbrir();
    void ComissoesExibir();
    // A broker label of that role: the broker's register or, for a partner's property, his contact.
    void CorretorRotuloClicar(QLabel &rotulo, const QString &papel);
    void CorretoresPainelMostrar();
    void CorretoresPainelFechar();
    void CorretorInserir();
    // The person search ("ImovelProprietario") appended a share: it is posted for this property and shown.
    void ProprietarioEscolhido();
    // The owners' grid: the name or code column, the confidential panel.
    void ProprietariosExibir();

    // The link list for e-mail.
    void LinkAdicionar();
    QStringList Links() const;

    // The clone panel's OK.
    void ClonarConfirmar();
    void EdificioClonar();

protected:
    friend class ImovelPaginaVisoes; // a network's property opens with the form's own steps
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aspectosRolar();
    bool acao(const std::function<void()> &trabalho);
    // The texts of a server list's first column, the empty ones left out (cities, states, neighbourhoods).
    static QStringList PrimeiraColuna(const DataPacket &pacote);
    // The control being edited gives its value to the record, as leaving it would.
    void focoRetirar();
    void ligarBotoes();
    void ligarAcoes();
    void operacoesRegistrar();
    void FormCreate();
    void FormShow();
    void FormActivate();
    void enderecoLimpar();
    void enderecoCopiar();
    // The owners', brokers' and marks' request of the record about to be shown, sent before the move
    // shows it: the server reads them while the widgets follow the record.
    struct SubRegistrosPedido {
        QVariant id;
        std::unique_ptr<ClientDataSet::ReopenAhead> leitura;
    };
    SubRegistrosPedido subRegistrosPedir(const QVariant &id);
    // The shown record's lists, read from the request sent for it, else asked for now.
    void subRegistrosAbrir(SubRegistrosPedido pedido = {});
    // The property or its owners' shares have input not saved (a new record's defaults are none);
    // with the brokers, their rows beyond the one "Novo" gave a broker user.
    bool alterado(bool comCorretores = false) const;
    // The brokers' labels and grid of the rows loaded.
    void comissoesRotulos();
    void subRegistrosFechar();
    void paginasFechar();
    bool desempenho() const;
    QString configuracao(const QString &campo) const;
    void cepBuscar(bool forcar);
    void localizaImovel();
    void exteriorListas();
    void paginaGuardar(int pagina);
    void corretoresGradeLiberar();
    void administradorProtecao();
    void interessadosPesquisar();
    // The lead screens' right, a saved property and its pending changes saved first.
    void preCadastroPreparar();
    void interessadosAbrir();
    void visitaInserir();
    void indisponibilidadeDefinir();
    void financiamentoSimular();
    void imprimir();
    void contratosImprimir();
    void anotacoesAbrir();
    void registroAbrir(const QString &classe, const QString &operacao, const QVariant &id);
    // The contact balloon of a partner's owner or broker (the current row of `pessoa`) beside `perto`.
    void contatoExibir(QWidget &perto, const ClientDataSet &pessoa);
    void linksEnviar();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImovel> m_ui;
    TUtils m_utils;
    TCadastro m_cadastro{m_utils};
    TException m_excecao;
    PermissoesUsuario m_permissoes;
    ImovelGravacao m_gravacao;
    ImovelClonagem m_clonagem;
    // Whether the record shown has notes and media: read with its owners and brokers.
    ClientDataSet m_indicadores;
    std::unique_ptr<DataBinder> m_binder;
    std::unique_ptr<ImovelPaginaGeral> m_geral;
    std::unique_ptr<ImovelPaginaPreview> m_preview;
    ImovelPaginaMultimidia *m_multimidia = nullptr;
    ImovelPaginaAnuncios *m_anuncios = nullptr;
    ImovelPaginaHistorico *m_historico = nullptr;
    ImovelPaginaMapa *m_mapa = nullptr;
    ImovelPaginaVisoes *m_visoes = nullptr;
    // The map, history and restricted views: pages, operations and the hooks of opening and saving.
    void paginasMidiaCriar();
    QTimer *m_confidencialTimer = nullptr;
    bool m_mostrado = false;
    bool m_fechando = false;
    int m_comissoesPadrao = 0; // the brokers' changes "Novo" made itself
};
