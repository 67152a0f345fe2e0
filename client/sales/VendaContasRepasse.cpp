/*
 * Keeps the chosen accounts and the list of registered ones filtered to the current owner while
 * the panel is open. Exibir opens and filters, Adicionar puts a record in insert or edit, and
 * SelecaoConfirmar or SelecaoCancelar ends that edit. Confirmar and Cancelar both remove the
 * filters and hide the panel; the first keeps the changes pending in the dataset, the second drops
 * them. The datasets are shared with the rest of the sale window, so a filter left on would be
 * felt there.
 */
#include "client/sales/VendaContasRepasse.h"

#include "client/people/ProprietarioContas.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "common/DataSetRotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "ui_VendaImovel.h"

VendaContasRepasse::VendaContasRepasse(Ui::TfrmVendaImovel &ui, VendaContexto &contexto, ModulosCliente &modulos)
    : m_ui(ui), m_c(contexto), m_lista(modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietarioContaBancaria")))
{
    m_ui.cbContaBancaria->setLista(&m_lista);
    m_ui.pnlContaBancaria->hide();
}

qint32 VendaContasRepasse::proprietarioId() const
{
    const ClientDataSet &p = *m_c.proprietarios;
    // Zero stands for "no owner"; Visualizar relies on it to do nothing.
    return p.isActive() && !p.isEmpty() ? p.value(QStringLiteral("PROPRIETARIO_ID")).toInt() : 0;
}

void VendaContasRepasse::filtrar()
{
    if (m_c.contas->isActive() && m_lista.isActive())
        AdmContaBancariaExibir(proprietarioId(), *m_c.contas, m_lista);
}

void VendaContasRepasse::filtroRemover()
{
    m_c.contas->setFiltered(false);
    m_lista.setFiltered(false);
}

void VendaContasRepasse::Exibir()
{
    ClientDataSet &proprietarios = *m_c.proprietarios;
    if (!proprietarios.isActive() || proprietarios.isEmpty())
        return;
    // The list is reopened before filtering because filtrar does nothing while either dataset is
    // closed.
    DataSetReabrir(m_lista);
    proprietarios.first();
    filtrar();
    m_ui.grdContaBancaria->setDataSet(m_c.contas);
    selecaoMostrar(false);
    m_ui.pnlContaBancaria->show();
}

void VendaContasRepasse::ProprietarioMudou()
{
    if (m_ui.pnlContaBancaria->isVisible())
        filtrar();
}

void VendaContasRepasse::selecaoMostrar(bool mostrar)
{
    m_ui.pnlContaSelecao->setVisible(mostrar);
    m_ui.grdProprietario->setEnabled(!mostrar);
    if (m_binder)
        m_binder->recarregar();
}

void VendaContasRepasse::Adicionar()
{
    ClientDataSet &contas = *m_c.contas;
    // A row is added only when there is none. Otherwise the current one is edited, so choosing
    // again replaces the account and does not add a second.
    if (contas.isEmpty()) {
        contas.append();
        contas.setValue(QStringLiteral("ID"), m_c.ObterId(QStringLiteral("venda_contabancarias")));
        contas.setValue(QStringLiteral("PROPRIETARIO_ID"), proprietarioId());
        if (!m_c.VendaNova())
            contas.setValue(QStringLiteral("VENDA_ID"), m_c.VendaId());
    } else {
        contas.edit();
    }
    selecaoMostrar(true);
    m_ui.cbContaBancaria->setFocus();
}

void VendaContasRepasse::SelecaoConfirmar()
{
    // The choice may still be only in the combo, so it is sent to the record before posting.
    if (m_binder)
        m_binder->enviar(m_ui.cbContaBancaria);
    RegistroPostar(*m_c.contas);
    selecaoMostrar(false);
}

void VendaContasRepasse::SelecaoCancelar()
{
    m_c.contas->cancel();
    selecaoMostrar(false);
}

void VendaContasRepasse::Excluir()
{
    if (m_c.contas->isActive() && !m_c.contas->isEmpty())
        m_c.contas->deleteRecord();
}

void VendaContasRepasse::Confirmar()
{
    RegistroPostar(*m_c.contas);
    filtroRemover();
    m_ui.pnlContaBancaria->hide();
}

void VendaContasRepasse::Cancelar()
{
    filtroRemover();
    // The sale window calls this after closing its datasets, so contas may be inactive here.
    if (m_c.contas->isActive())
        m_c.contas->cancelUpdates();
    m_ui.pnlContaSelecao->hide();
    m_ui.grdProprietario->setEnabled(true);
    m_ui.pnlContaBancaria->hide();
}

void VendaContasRepasse::Visualizar()
{
    // The owner register on this owner, on its accounts page.
    if (const qint32 id = proprietarioId()) {
        // The second operation acts on the form the first one opened, so the order matters.
        Formularios::AbrirExecutar(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"), {id});
        FormulariosAbertos::Executar(QStringLiteral("TfrmProprietario.pageContasShow"));
    }
}
