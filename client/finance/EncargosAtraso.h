#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <functional>

class ClientDataSet;
class ModulosCliente;
class TContaReceberPagar;
class TSM;

// The late charges of overdue receivable instalments: the fine (MULTA), the interest (JUROS, a rate
// a day over the whole delay) and the monetary correction by the contract's price index
// (ATUALIZACAOMONETARIA, from the 31st day on), stored on the instalment. The charges form runs it
// over every overdue rent, financing and down-payment instalment up to yesterday; the receivable
// editor over the instalments of one document up to now. Each charge is one exact formula rounded
// once to the cent (half away from zero); the bases leave the charges out, so running it twice on
// one day gives the same values.
//
//   EncargosAtraso encargos(sm, modulos);
//   encargos.ProgressoPosicao = [&](int linha) { barra.setValue(linha); };
//   encargos.AtualizarMultaJuros(contaReceberPagar, modulos.DMF().dataSet("cdsCalcularVencido"));
class EncargosAtraso {
public:
    EncargosAtraso(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int linha)> ProgressoPosicao;

    // The base of "MULTA" or "JUROS" for the current row: the controller's settlement columns but the
    // three charges, rounded after each addition; for a rent, deposit or payout row of a rental, plus
    // the rental instalment's event lines that carry that charge.
    Currency EncargoValorBase(const QString &Encargo, const ClientDataSet &vencidos, const TContaReceberPagar &contaReceberPagar);
    // Sets the row's charges from the contract's row (MULTA %, MULTAAPOS days of grace, JUROS % a
    // day, JUROSAPOS, INDICEREAJUSTE_ID): a charge whose delay is within its grace keeps its value.
    // The row must be in edit. AtualizacaoMonetaria "Sim" turns the correction on.
    void EncargosCalcular(ClientDataSet &vencidos, const ClientDataSet &contrato, const QString &AtualizacaoMonetaria,
                          const TContaReceberPagar &contaReceberPagar);
    // Every row of the overdue data set (opened by VerificaVencidos when closed): a rent takes its
    // rental's terms, a financing or down payment its sale's, a document without kind the settings'
    // "avulso" terms and no correction. Applied at once; on any error nothing is applied. Answers the
    // sum of VALORPARCELA of the rows. The window's events are processed between rows.
    Currency AtualizarMultaJuros(const TContaReceberPagar &contaReceberPagar, ClientDataSet &vencidos);
    // Reopens DMF.cdsCalcularVencido with every instalment due up to yesterday; true when it has any.
    bool VerificaVencidos();

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
