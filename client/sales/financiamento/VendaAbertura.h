#pragma once

#include <QString>
#include <QVariant>

class ComissoesVenda;
struct VendaContexto;

// Starting a new sale of a property: the property found by its code or id, refused when it is
// inactive, not for sale or not available, then a new sale record filled from the property and the
// settings, the property's owners with their payout accounts, and its listing and referring brokers
// as the first commissions.
class VendaAbertura {
public:
    VendaAbertura(VendaContexto &contexto, ComissoesVenda &comissoes) : m_c(contexto), m_comissoes(comissoes) {}

    // The property row (cdsVendaImovel) by code; false when there is none.
    bool ImovelPorCodigo(int codigo);
    // The same by id.
    bool ImovelPorId(qint32 id);
    // AbreImovel: a new sale of the property row now in cdsVendaImovel. A refusal shows its message,
    // closes the property row and ends the action. A transfer sells again the property its old
    // contract holds: its status is no refusal then.
    void AbreImovel(bool transferencia = false);

private:
    bool imovelAbrir(const QVariant &id, const QVariant &codigo, const QVariant &colaboradorTipo);
    qint32 colaborador(const QString &tipo);

    VendaContexto &m_c;
    ComissoesVenda &m_comissoes;
};
