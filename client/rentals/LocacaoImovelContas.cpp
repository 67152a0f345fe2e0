// The payout accounts of the wizard: the owners' accounts panel of step 1 and the beneficiaries'
// account column of step 5, each offering only the accounts of the person in hand.
#include "client/rentals/LocacaoImovel.h"

#include "client/people/ProprietarioContas.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_LocacaoImovel.h"

#include <QItemSelectionModel>

namespace {

bool temLinha(const ClientDataSet &ds)
{
    return ds.isActive() && !ds.isEmpty();
}

} // namespace

void TfrmLocacaoImovel::ContasProprietarioFiltrar()
{
    ClientDataSet &lista = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietarioContaBancaria"));
    if (!temLinha(m_gravacao.ds.proprietarios) || !m_gravacao.ds.contas.isActive() || !lista.isActive())
        return;
    AdmContaBancariaExibir(m_gravacao.ds.proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), m_gravacao.ds.contas, lista);
}

void TfrmLocacaoImovel::ContasFiltroRemover()
{
    m_gravacao.ds.contas.setFiltered(false);
    m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietarioContaBancaria")).setFiltered(false);
}

bool TfrmLocacaoImovel::beneficiarioContaColuna(const QModelIndex &celula) const
{
    return celula.isValid()
           && m_ui->grdBeneficiarios->campoDaColuna(celula.column()).compare(QLatin1String("LookUpContaBancaria"), Qt::CaseInsensitive) == 0;
}

void TfrmLocacaoImovel::beneficiarioCelulaLigar()
{
    // The grid's selection model changes whenever its data set is bound again: follow the current one.
    // Queued: the grid moves the row after telling the new cell, and moving a beneficiary row lifts
    // the filter (ModulosCliente).
    disconnect(m_beneficiarioCelula);
    if (QItemSelectionModel *selecao = m_ui->grdBeneficiarios->selectionModel())
        m_beneficiarioCelula = connect(
            selecao, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { acao([&] { BeneficiarioContaFiltrar(beneficiarioContaColuna(atual)); }); },
            Qt::QueuedConnection);
}

void TfrmLocacaoImovel::BeneficiarioContaFiltrar(bool filtrar)
{
    ClientDataSet &contas = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupBeneficiarioContaBancaria"));
    if (!contas.isActive())
        return;
    const QVariant dono = temLinha(m_gravacao.ds.beneficiarios) ? m_gravacao.ds.beneficiarios.value(QStringLiteral("PROPRIETARIO_ID")) : QVariant();
    if (filtrar && dono.isValid() && !dono.isNull()) {
        contas.setFilter([dono](const RecordValues &linha) { return linha.value(QStringLiteral("PROPRIETARIO_ID")) == dono; });
        contas.setFiltered(true);
    } else if (contas.filtered()) {
        contas.setFiltered(false);
    }
}
