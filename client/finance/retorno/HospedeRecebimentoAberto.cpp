/*
 * Lets the return-file panel work on the open-receivables window that encloses it, passing list,
 * period and settlement on to that window and its controller. Settlement takes two calls: Liquidar
 * writes, and LiquidacaoConcluir follows once the write has succeeded. The adapter keeps just a
 * reference, so it must not outlive the window.
 */
#include "client/finance/retorno/HospedeRecebimentoAberto.h"

#include "ui_RecebimentoAberto.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

class HospedeRecebimentoAberto : public ArquivoRetornoHospede {
public:
    explicit HospedeRecebimentoAberto(TfrmRecebimentoAberto &janela) : m_janela(janela) {}

    ClientDataSet &Lista() override { return *m_janela.Controlador().DataSetLancamentoDet; }
    TContaReceberPagar &Controlador() override { return m_janela.Controlador(); }
    QDate De() const override { return m_janela.DataInicial(); }
    QDate Ate() const override { return m_janela.DataFinal(); }
    void PeriodoDefinir(const QDate &de, const QDate &ate) override
    {
        // Filtrar is given no dates, so both boxes are filled before it runs.
        m_janela.ui().txtDataInicial->setText(BrFormat::date(de));
        m_janela.ui().txtDataFinal->setText(BrFormat::date(ate));
        m_janela.Filtrar();
    }
    void Liquidar() override
    {
        TContaReceberPagar &c = m_janela.Controlador();
        // Runs ahead of the write, so an exception here leaves before anything is executed.
        c.BaixaVerificar();
        // The statuses' questions wait for the commit (LiquidacaoConcluir): the panel can then tell a
        // failure that wrote nothing from one that came after the settlement was written.
        try {
            GravacaoConcorrente::Executar(
                c.Conexao(),
                [&c] {
                    c.BaixaParcela();
                    c.TotalGradeLancamentosAberto();
                    c.CalculaConta(true);
                },
                {});
        } catch (...) {
            // Drops the status changes gathered by the failed write, so they are not asked about
            // later; the error itself goes on to the panel.
            c.MudancasStatusDescartar();
            throw;
        }
    }
    void LiquidacaoConcluir() override
    {
        if (Lista().isActive() && Lista().isEmpty())
            Lista().close();
        m_janela.Controlador().MudancasStatusAvisar();
    }

private:
    TfrmRecebimentoAberto &m_janela;
};

} // namespace

// The search starts at the panel itself and climbs its parents. The adapter is made with new, so
// the caller has to delete it.
ArquivoRetornoHospede *HospedeRecebimentoAbertoLocalizar(QWidget *painel)
{
    for (QWidget *w = painel; w; w = w->parentWidget())
        if (auto *janela = qobject_cast<TfrmRecebimentoAberto *>(w))
            return new HospedeRecebimentoAberto(*janela);
    return nullptr;
}
