#pragma once

#include "client/forms/Utils.h"
#include "client/property/PesquisaImovelSql.h"

#include <QDialog>
#include <QList>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class QCalendarWidget;
class QListWidgetItem;
class TPesquisaRedeImovel;
class TSM;

namespace Ui {
class TfrmPesquisaImovel;
}

// "Super Pesquisa": the property search of the whole client, one for the run. It browses the
// agency's properties (and, in the cloud, the partner networks' ones) and is the property picker of
// every screen that needs one: the caller sets Globais().PesquisaImovelOrigem and
// PesquisaImovelDestino, then shows it modally by name, or names the destination (and origin) in
// its operation:
//
//   Globais().PesquisaImovelDestino = QStringLiteral("ReservaImovel");
//   Formularios::Exibir(QStringLiteral("TfrmPesquisaImovel"));
//   Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"),
//                              {QStringLiteral("ReservaImovel")});
//
// A double click on a row writes the property into the destination's data (PesquisaImovelEscolha)
// and closes the search; the closing clears both texts. The statements are PesquisaImovelSql's, the
// screen's rules PesquisaImovelTela's; the expanded view shows the current property's availability
// calendars beside the grid (PesquisaImovelCalendarios.cpp).
class TfrmPesquisaImovel : public QDialog {
    Q_OBJECT
public:
    TfrmPesquisaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPesquisaImovel() override;

    // The destination of the search's last pick: the property form leaves the page it was on for its
    // main page when that pick was a featured slot and the search then shows it another property.
    static inline QString UltimaEscolhaDestino;

    Ui::TfrmPesquisaImovel &ui() const { return *m_ui; }
    TPesquisaRedeImovel &PesquisaRedes() const { return *m_pesquisaRedes; }
    TUtils UtilsImovel;

    QString LinhaWhere;               // the WHERE of the last local search; empty until one ran
    int ProcurarPorIndex = ProcurarPor::Endereco;
    bool PesquisaRedeAbrirAfterShow = false; // search once when the form is first painted
    int LocacaoMediaM2Quantidade = 0;
    int VendaMediaM2Quantidade = 0;
    QCalendarWidget *CalendarioPrincipal = nullptr;

    void FormShow();
    void btnPesquisarClick();
    void lbProcurarPorClick();
    void ExibirTotais();
    void ckbOpcoesClickCheck(int clicada);
    void ckbTipoImovelClickCheck(int clicado);
    void lblBairroSelecionarClick();
    void imgRedeClick();
    void DbGridResultadoDblClick();
    void DbGridResultadoTitleClick(const QString &campo);
    void btnExpandirRecolherClick();
    void btnCalendarioVoltarClick();
    void btnCalendarioAvancarClick();
    void btnImprimirClick();
    void btnLimparPesquisaClick();

    bool Expandido() const { return m_expandido; }
    void CalendariosExibir();
    void CalendarioDatasAtualizar();
    void CalendarioLimparObjetos();
    QList<QCalendarWidget *> Calendarios() const;

    // What the screen holds, as the search reads it.
    PesquisaImovelCriterios Criterios() const;
    bool Opcao(int indice) const;
    void OpcaoDefinir(int indice, bool marcada);
    bool TemPendente() const; // the option list offers "Pendente aprovação (site)"
    // The current result data set and the network popup's selection.
    ClientDataSet &Resultado() const;
    bool RedeSelecionada() const;
    // The address a row shows: a partner network's row as its member allows ("Não informado").
    QString EnderecoExibido(int linha, const QString &endereco) const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    void ligar();
    void listasPreencher();
    void pesquisaLocalAbrir();
    void redesContar(const PesquisaImovelCriterios &criterios);
    void listaValoresCarregar(const QString &campo, const QString &tabela);
    void gradeColunasExibir();
    void redeExibicao(bool rede);
    void legendaPosicionar();
    void FormClose();
    void imovelMostrar();
    void centralizar();
    QString configuracao(const QString &campo) const;
    bool mysql() const;

    std::unique_ptr<Ui::TfrmPesquisaImovel> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    TPesquisaRedeImovel *m_pesquisaRedes = nullptr;
    PesquisaImovelSql m_sql;
    QStringList m_colunas;
    QList<std::pair<QCalendarWidget *, ClientDataSet *>> m_calendarios;
    bool m_expandido = false;
    bool m_pintado = false;
    bool m_escolheu = false; // a property was picked in this opening
    bool m_opcoesMudando = false;
};

// Offers "TfrmPesquisaImovel.PerfilPesquisar"(inputs of a lead's profile) while the search lives.
void PesquisaImovelPerfilRegistrar(TfrmPesquisaImovel &pesquisa);
