#pragma once

#include <QList>

class ClientDataSet;
class ModulosCliente;

// The ten data sets of a rental contract on the client's rental module, as the wizard, its save and
// its loading share them.
struct LocacaoConjuntos {
    explicit LocacaoConjuntos(ModulosCliente &modulos);

    ClientDataSet &locacao;       // cdsLocacao: the contract
    ClientDataSet &imovel;        // cdsLocacaoImovel: the rented property
    ClientDataSet &inquilinos;    // cdsLocacaoInquilino
    ClientDataSet &fiadores;      // cdsLocacaoFiador
    ClientDataSet &proprietarios; // cdsLocacaoProprietario: the property's owner shares
    ClientDataSet &taxas;         // cdsLocacaoTaxaAdm: the shares' fees
    ClientDataSet &contas;        // cdsLocacaoProprietarioContaBancaria
    ClientDataSet &beneficiarios; // cdsLocacaoBeneficiario
    ClientDataSet &comissoes;     // cdsLocacaoComissao
    ClientDataSet &seguros;       // cdsLocacaoSeguro

    QList<ClientDataSet *> todos() const;

    // A current row, posted or still being inserted (the wizard's contract stays unposted until the
    // save, as its required columns fill in page by page).
    static bool linhaAtual(const ClientDataSet &dataSet);
};
