/*
 * Binds references to the rental module's data sets by name, so opening, closing or editing one
 * through this struct acts on the module's own set; those sets must outlive the struct.
 */
#include "client/rentals/LocacaoConjuntos.h"

#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"

LocacaoConjuntos::LocacaoConjuntos(ModulosCliente &modulos)
    : locacao(modulos.DMA().dataSet(QStringLiteral("cdsLocacao"))),
      imovel(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoImovel"))),
      inquilinos(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoInquilino"))),
      fiadores(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoFiador"))),
      proprietarios(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoProprietario"))),
      taxas(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoTaxaAdm"))),
      contas(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoProprietarioContaBancaria"))),
      beneficiarios(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoBeneficiario"))),
      comissoes(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoComissao"))),
      seguros(modulos.DMA().dataSet(QStringLiteral("cdsLocacaoSeguro")))
{
}

QList<ClientDataSet *> LocacaoConjuntos::todos() const
{
    // The members are references, so this const method can still hand out pointers that allow
    // changes.
    return {&locacao, &imovel, &inquilinos, &fiadores, &proprietarios, &taxas, &contas, &beneficiarios, &comissoes, &seguros};
}

bool LocacaoConjuntos::linhaAtual(const ClientDataSet &dataSet)
{
    // An inactive set is refused before its rows are looked at; the Insert state lets a first row
    // count before it is posted.
    return dataSet.isActive() && (!dataSet.isEmpty() || dataSet.state() == ClientDataSet::State::Insert);
}
