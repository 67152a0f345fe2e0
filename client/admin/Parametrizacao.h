#pragma once

#include "client/admin/ParametrizacaoRegras.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmParametrizacao;
}
class ClientDataSet;
class DataBinder;
class ModulosCliente;
class QLineEdit;
class TSM;

// "Configurando o tavrel": the eleven steps in which an administrator fills the company's settings
// row (identity and logo, next codes, rental and sale defaults, reports, options, the photos'
// watermark, e-mail, site and the customer area's payment methods). The row stays in edit while the
// user moves between the pages; nothing reaches the server until "Concluir" (or closing with
// pending changes) is answered Yes, when ParametrizacaoConclusao writes it all in one transaction.
class TfrmParametrizacao : public QWidget {
    Q_OBJECT
public:
    TfrmParametrizacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmParametrizacao() override;

    Ui::TfrmParametrizacao &controles() { return *ui; }
    static const QStringList &Titulos();

    void FormShow();
    void btnVoltarClick();
    void btnAvancarClick();
    void btnConcluirClick();
    void ckbTFJClick();
    void cbLogotipoFormatoClick();
    void DBComboBox1Exit();
    void cbIntegracaoSiteChange();
    void mnuIncluir1Click();
    void mnuLimpar1Click();
    void MenuItem1Click();
    void MenuItem2Click();
    void PreCadastroDiasAjustar();
    // Leaving a card-fee edit ("Visual") or an inside-rate edit of a method ("PagSeguro", "MercadoPago").
    void TaxaCartaoSair(const QString &meio);
    void TaxaDentroSair(const QString &meio);
    // The inside rate kept for the method (what "taxa_juros" will hold).
    double TaxaDentro(const QString &meio) const { return m_taxas.value(meio); }

    // Where the form asks for a picture: (title, filter) -> chosen file, empty when cancelled.
    // Tests answer it; empty: the file dialog.
    static inline std::function<QString(const QString &titulo, const QString &filtro)> ArquivoEscolher;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Desfecho { Fica, Fecha };
    Desfecho concluir();
    void paginaMostrar(int indice);
    void RelatoriosShow();
    void meiosMostrar();
    ParametrizacaoRegras::MeiosPagamentoTela meiosDaTela() const;
    QLineEdit *taxaEdit(const QString &meio, bool visual) const;
    ClientDataSet &empresa();
    void editar();
    QString arquivo(const QString &titulo, const QString &filtro);
    // The chosen picture's bytes; empty when cancelled, too large (the message given) or no picture.
    QByteArray imagemEscolher(const QString &titulo, const QString &filtro, qint64 limite, const QString &grande);

    std::unique_ptr<Ui::TfrmParametrizacao> ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    DataBinder *m_binder = nullptr;
    QHash<QString, double> m_taxas;         // method -> inside rate
    QHash<QLineEdit *, QString> m_entradas; // rate edit -> its text when entered
    bool m_mostrado = false;
    bool m_fechando = false;
};
