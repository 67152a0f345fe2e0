#pragma once

#include "client/reports/FormularioDocumento.h"

#include <QDate>
#include <memory>

namespace Ui {
class TfrmRepasse;
}

// "Demonstrativo de Repasse": the owners' payout statements of a period (seven kinds, five payment
// modes, grouped per owner or one per payout), prepared by the server's payout job, ticked, their
// descriptions corrected, and printed through the payout templates with the user's message. While
// open it offers "TfrmRepasse.ProcessarRepasse" (administration kind, revenue kind, instalment
// number, contract id, payable instalment id, due date) and "TfrmRepasse.Imprimir" to the payable
// and receivable forms, and takes the owner picked in the person search ("TfrmRepasse.PesquisaPadraoEscolhido").
class TfrmRepasse : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmRepasse(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmRepasse() override;

    Ui::TfrmRepasse &ui() const { return *m_ui; }

    // The owner of a single grouped statement; 0: every owner.
    qint64 ProprietarioId = 0;

    static const QStringList RepasseTipos;
    static const QStringList ModosPagamento;
    static constexpr int MensagemLinhasMaximo = 20;

    void btnProcessarClick();
    void ProcessarRepasse(const QString &AdministracaoTipo, const QString &TipoReceita, qint32 Parcela, qint64 TipoAdministracaoId,
                          qint64 ParcelaId);
    void btnImprimirClick();
    void AgruparClick();
    void PesquisarClick();
    void MensagemPersonalizadaClick();
    void AlterarDescricoesClick();
    // The grouping box is of no use for the receipt-based kind.
    void EscolhaFechada();
    void ProprietarioDefinir(qint64 id, const QString &nome);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void colunasOrdenar();
    void repasseProcessar(const QString &filtro);
    void descricaoGuardar();

    std::unique_ptr<Ui::TfrmRepasse> m_ui;
};
