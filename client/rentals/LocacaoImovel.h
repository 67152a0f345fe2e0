#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/rentals/LocacaoCarga.h"
#include "client/rentals/LocacaoGravacao.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class DataBinder;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmLocacaoImovel;
}

// "Locação de Imóvel": the six-step wizard of a new rental contract (property and tenants, dates and
// values, interest and adjustment, guarantee, beneficiaries and insurances, fees and commissions),
// saved whole by "Concluir". The rules live in plain classes beside it: loading (LocacaoCarga), the
// save (LocacaoGravacao), the fee rows (TaxaAdmCalculo) and the commissions (LocacaoComissao).
// Offers "TfrmLocacaoImovel.AbreImovel" (the property search's pick), ".ContratoAbrir"(id) for the
// administration, ".ContaBancariaExibir" and ".GridTaxaAdmLocacaoAtualizar" (the data module's
// scroll handlers), ".BloquearControles"(bool), and for the administration ".ContratoNovo",
// ".LocacaoRenovacaoCarregar"(property id, columns, people), ".LocacaoRenovacaoDescartar" and
// ".Gravar"([the owner change's first due date]) while open.
class TfrmLocacaoImovel : public QWidget {
    Q_OBJECT
public:
    enum Pagina { Principal, Condicoes, Especificacoes, Garantia, Beneficiarios, Taxas };
    enum class TaxaModo { Porcentagem, Valor };

    TfrmLocacaoImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmLocacaoImovel() override;

    Ui::TfrmLocacaoImovel &ui() const { return *m_ui; }
    LocacaoGravacao &gravacao() { return m_gravacao; }
    LocacaoCarga &carga() { return m_carga; }

    TUtils Utils;
    TException Exception;

    // Navigation.
    void PaginaMostrar(int pagina);
    void btnAvancarClick();
    void btnVoltarClick();
    // "Concluir": rights, the question, the save; the wizard closes after a save.
    void btnConcluirClick();

    // A property or a saved contract.
    bool AbreImovel(ClientDataSet &origem);
    void ContratoAbrir(qint32 locacaoId);
    void BloquearControles(bool bloquear);
    void edtCodigoExit();
    // The administration's calls: an empty wizard; a renewal's copy shown as a new contract of the
    // old contract's property (false when refused); dropping that copy (the wizard closes); the save
    // without questions, true when saved (the wizard closes then); the owner change's save sends
    // only the rents and payouts due from `trocaProprietarioApartir` on.
    void ContratoNovo();
    bool LocacaoRenovacaoCarregar(qint32 imovelId, const QVariantMap &colunas, const QVariantList &pessoas);
    void LocacaoRenovacaoDescartar();
    bool Gravar(const QDate &trocaProprietarioApartir = {});

    // Page 2 and 3 rules.
    void TipoLocacaoAplicar();
    void ckbAluguelUltimoDiaClick();
    void ValorLocacaoExit();
    void DescontoExit();
    void DescontoValorExit();
    void ModoRecebimentoAlterado();

    // Page 4 and 5.
    void GarantiaPainelAplicar();
    void InquilinoApagar(bool todos);
    // The beneficiary-account list holds only the current beneficiary's accounts while his account
    // cell is edited (filtrar), all of them otherwise (so that every row shows its own).
    void BeneficiarioContaFiltrar(bool filtrar);
    bool beneficiarioContaColuna(const QModelIndex &celula) const;
    void beneficiarioCelulaLigar();
    QMetaObject::Connection m_beneficiarioCelula;
    // The accounts panel: the current owner share's chosen accounts and his registered ones only.
    void ContasProprietarioFiltrar();
    void ContasFiltroRemover();

    // Page 6: fee rows, first-rent fee, commissions and their authorisation.
    void TaxaAdmRecalcular(TaxaModo modo);
    void GridTaxaAdmLocacaoAtualizar();
    void TaxaAdmPainelAlternar();
    void Taxa1AluguelExit();
    void Valor1AluguelExit();
    void ComissaoPorcentagemExit();
    void ComissaoValorExit();
    void ComissaoParcelasExit();
    void btnComissaoOkClick();
    void btnAlterarClick();
    // The login dialog in its authorisation mode; true when an administrator authorised. Replaced by tests.
    std::function<bool()> Autorizar;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void conectar();
    void conectarTaxas();
    void operacoesRegistrar();
    void pessoaPesquisar(const QString &modo, ClientDataSet &lista);
    void lookupsAbrir();
    void contratoMostrar();
    void comissaoPainel(bool visivel);
    Currency comissaoBase() const;
    bool acao(const std::function<void()> &trabalho);
    void enviar();
    ClientDataSet &locacao() const;

    std::unique_ptr<Ui::TfrmLocacaoImovel> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    LocacaoGravacao m_gravacao;
    LocacaoCarga m_carga;
    std::unique_ptr<DataBinder> m_binder;
    // What leaving a bound edit runs, after the binder wrote it (a bound edit's text is set again by
    // the binder, so its editingFinished cannot be relied on).
    QHash<QObject *, std::function<void()>> m_saidas;
    // How the fee grid's cells start editing: off after Down, Tab and Insert, back on with any other key.
    int m_taxasEdicao = 0;
    bool taxasTecla(int tecla);
    void aoSair(QWidget *controle, std::function<void()> regra);
    bool m_fechando = false;
};
