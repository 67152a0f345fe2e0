#pragma once

#include "client/forms/Utils.h"
#include "client/people/PesquisaPreCadastroSql.h"

#include <QDialog>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class QButtonGroup;
class TPesquisaRedePreCadastro;
class TSM;

namespace Ui {
class TfrmPesquisaPreCadastro;
}

// "Super Pesquisa" of the leads, one for the run: a text in one of the lead's fields, the profile of a
// property or the origin of the contact, one row per lead and profile. A double click opens the lead
// in the lead form, as the one who opened the search wants it (Globais().PesquisaPreCadastroTela):
// "PreCadastro", "ImovelInteressado" and "PreCadastroNotificacoes" show it, "ImovelVisita" shows it
// and starts a visit note. Site leads nobody has opened yet are painted and marked "Visualizado" when
// opened. Names and contacts are columns only administrators see (the server sends them to nobody else).
//
// Other forms reach it by name: "TfrmPesquisaPreCadastro.NotificacoesPesquisar" (the site's new
// leads), ".ImovelInteressado"(the property's values, as the property form maps them) and
// ".ImovelVisita"(property id); each shows the search modally.
class TfrmPesquisaPreCadastro : public QDialog {
    Q_OBJECT
public:
    TfrmPesquisaPreCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPesquisaPreCadastro() override;

    Ui::TfrmPesquisaPreCadastro &ui() const { return *m_ui; }
    ClientDataSet &Resultado() const;

    // What the screen holds, as the search reads it.
    PesquisaPreCadastroCriterios Criterios() const;
    int ProcurarPor() const;
    void ProcurarPorDefinir(int item);
    // The items the user is offered ("Origem do Contato" is not for a plain user of the cloud).
    int ProcurarItens() const;

    void btnPesquisarClick();
    void btnLimparPesquisaClick();
    void rgProcurarClick();
    void btnImprimirClick();
    // Opens the current row by the origin marker; nothing without a row.
    void DbGridResultadoDblClick();
    void PreCadastroAbrir();
    // The property's values as the profile inputs ("Pesquisar por Perfil"), then the search.
    void ImovelInteressadoPesquisar(const QVariantMap &imovel);
    void NotificacoesPesquisar();
    void lblBairroSelecionarClick();
    void GridColunasOcultar();
    // The network popup (the account's networks, the one the search shows).
    TPesquisaRedePreCadastro &PesquisaRedes() const { return *m_pesquisaRedes; }
    bool RedeSelecionada() const;
    // The counts of the inputs in each network beside the network image; a failure says so and
    // changes nothing.
    void RedesTotaisExibir();
    void imgRedeClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;

private:
    void ligar();
    void operacoesRegistrar();
    void interessesPreencher();
    void interesseMarcar(const QString &interesse, bool marcado);
    void registrosExibir();
    void pesquisaLocalAbrir();
    void resultadoExibir(bool rede);
    bool administrador() const;
    QVariant usuarioCorretor() const;
    bool mysql() const;

    std::unique_ptr<Ui::TfrmPesquisaPreCadastro> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    TUtils m_utils;
    QButtonGroup *m_procurar = nullptr;
    QButtonGroup *m_pesquisar = nullptr;
    QStringList m_colunas;
    TPesquisaRedePreCadastro *m_pesquisaRedes = nullptr;
    // The property form's search ran before the window showed: its network counts follow the show.
    bool m_redesAposMostrar = false;
};
