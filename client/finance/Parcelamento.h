#pragma once

#include "client/finance/DecimalExato.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ClientDataSet;
class ModulosCliente;
class TSM;

// An instalment plan applied to a receivable or payable: its open instalments are replaced by the
// plan's, the paid ones stay with their number, value, date and id. The document's amount less what
// was paid is spread over the instalments the plan adds to the paid ones, the remainder on the last;
// the due dates step by the plan's interval after its days to the first instalment, or keep the day
// of the month. The receivable and payable editors run it through "TfrmParcelamento.Parcelamento".
class Parcelamento {
public:
    struct Plano {
        int NumeroParcela = 0;
        int Intervalo = 0; // days between instalments
        int Carencia = 0;  // days to the first instalment
        bool FixarVencto = false;
    };
    struct Parcela {
        int numero = 0;
        QDate vencimento;
        DecimalExato valor;
    };

    // The instalments numbered after the `pagas` paid ones; nullopt when the plan has no more than
    // `pagas`. An instalment that would not reach 0,01 raises the refusal's message (AppError).
    static std::optional<QList<Parcela>> Calcular(const Plano &plano, const DecimalExato &valor, const DecimalExato &pago, int pagas,
                                                  const QDate &emissao);

    Parcelamento(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // Inside the caller's transaction: Det (the instalments) reopened on Documento's current row,
    // the plan of its PARCELAMENTO_ID (DMC.cdsParcelamento) applied and written, Det open again. A
    // rental's event instalments of the replaced numbers are deleted on the server first. Tabela
    // "contarecebers" or "contapagars", TabelaDetalhe its instalments' table, TipoReceitaDespesa the
    // document's kind column. Stops (SilentAbort) with Det's local changes dropped.
    void Executar(ClientDataSet &Det, ClientDataSet &Documento, const QString &Tabela, const QString &TabelaDetalhe,
                  const QString &TipoReceitaDespesa);

private:
    Plano plano(const ClientDataSet &documento);

    TSM &m_sm;
    ModulosCliente &m_modulos;
};
