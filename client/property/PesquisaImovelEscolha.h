#pragma once

#include <QList>
#include <QString>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The pick of a property in the search (a double click on a result row) for the screen that
// opened it (PesquisaImovelDestino): the rules each destination sets with their messages, the row
// written into the destination's data set, and the destination's form told through the open-forms
// registry ("TfrmLocacaoImovel.AbreImovel" ...), which reads the current row of
// TDMO.cdsPesquisaImovel. A destination whose form is not open gets its data set written and
// nothing else.
class PesquisaImovelEscolha {
public:
    PesquisaImovelEscolha(TSM &sm, ModulosCliente &modulos);

    // True when the search closes afterwards; false after a refusal (its message shown) or a pick
    // that leaves the search open.
    bool Executar(const QString &destino, const QString &origem);

    // The smallest featured slot (1, 2 ...) not in use.
    static int DestaquePosicao(const QList<int> &usadas);

private:
    bool visita();
    bool contrato(const char *contrato, const char *imovel, const char *operacao);
    bool reserva();
    bool destaque();
    bool indisponibilidade();
    bool contaPagar();
    QString status() const;
    bool inativo() const;
    qint32 imovelId() const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    ClientDataSet &m_linha;
};
