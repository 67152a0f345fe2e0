#pragma once

#include "client/reports/FormularioDocumento.h"

#include <QDate>
#include <functional>
#include <memory>

class ClientDataSet;
class DataBinder;
class TfrmContaBoleto;

namespace Ui {
class TfrmBoleto;
}

// "Boletos": the bank slips of a period prepared by the server's slip job for one slip account;
// the user ticks them, corrects their texts and the custom message, prints them through the slip
// templates and saves the remittance file for the bank. While open it offers
// "TfrmBoleto.BoletoImprimir" (instalments, id field, new due date, booklet, preview) to the
// receivable screens.
class TfrmBoleto : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmBoleto(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmBoleto() override;

    Ui::TfrmBoleto &ui() const { return *m_ui; }

    // "Processar": every slip of the form's filter.
    void Processar();
    // One run of the slip job for the account (0: the only one, or the user's choice), one instalment
    // or booklet (`TabelaId`, 0 for the period) and a new due date (dd/mm/yyyy, empty for none).
    void BoletoProcessar(qint64 ConfiguracaoId, qint64 TabelaId, const QString &DataVencimento, bool Carne);
    // The slip of the data set's current instalment (its id in `Field`), or the booklet of its
    // receivable, printed: previewed with the default template, or through the chooser.
    void BoletoImprimir(const ClientDataSet &DataSet, const QString &Field, const QDate &Vencimento, bool Carne,
                        bool VisualizarImpressao);
    void Imprimir();
    void ImprimirMalaDireta();
    void AlterarInstrucoes();
    void ParcelaAnotacaoEditar();
    // The "Ok" title: every row takes the first row's tick.
    void MarcacaoCopiar();
    // "Gerar arquivo de Remessa": the ticked slips' file for the bank, under the proposed name or
    // the user's choice.
    void GerarRemessa();

    // The account chooser's run (tests answer it); the dialog's result.
    std::function<int(TfrmContaBoleto &)> ContaEscolher;
    // The save dialog of the remittance file (tests answer it): the chosen path, empty when cancelled.
    std::function<QString(const QString &proposto)> RemessaArquivoEscolher;

    static constexpr int MensagemLinhasMaximo = 10;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    ClientDataSet &boletos() const;
    ClientDataSet &contas() const;
    void boletosAbrir();
    // Ticks and texts to the server, the custom message set on the session's slips, the rows read
    // again with it; only the ticked ones stay in view for the templates while `imprimir` runs.
    void imprimirMarcados(const std::function<void()> &imprimir);
    void imprimirVerificar();
    void opcoesHabilitar(bool habilitar);

    std::unique_ptr<Ui::TfrmBoleto> m_ui;
    std::unique_ptr<DataBinder> m_binder;
};
