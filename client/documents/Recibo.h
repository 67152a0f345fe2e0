#pragma once

#include "client/reports/FormularioDocumento.h"

#include <QDate>
#include <QVariant>
#include <memory>

class DataBinder;
class DocumentoTrabalho;

namespace Ui {
class TfrmRecibo;
}

// "Recibos": the receipts of the receivable instalments of a period, prepared by the server's
// receipt job; the user ticks them, picks the owner who signs each and corrects their texts, and
// prints them through the receipt templates (the agency's default one straight to the preview).
// While open it offers "TfrmRecibo.ReciboImprimir" (an instalment list, its id column, preview:
// the receipt of its current row) to the receivable forms, and gives the receipt templates the session name and the form's two dates.
class TfrmRecibo : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmRecibo(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmRecibo() override;

    Ui::TfrmRecibo &ui() const { return *m_ui; }

    // A null instalment: every receipt of the form's filter.
    void ProcessarRecibo(const QVariant &ChvContaReceberDet);
    // The receipt of one instalment, whatever the form's payer and kind choices (which could leave it
    // out), printed: previewed with the default template, or through the chooser.
    void ReciboImprimir(const QVariant &ContaReceberParcelaId, const QDate &Vencimento, bool VisualizarImpressao);
    void Imprimir(bool VisualizarImpressao);
    void RepetirParaTodosAbaixo();
    void LimparProprietario();
    void AlterarReferencia();

    static constexpr int DescricaoLinhasMaximo = 11;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Escolhas {
        qint64 pagador = 0;
        QString tipoData;
        QString administracao;
    };
    Escolhas escolhas() const;
    void processar(const QVariant &parcela, const Escolhas &e);

    std::unique_ptr<Ui::TfrmRecibo> m_ui;
    std::unique_ptr<DataBinder> m_binder;
};
