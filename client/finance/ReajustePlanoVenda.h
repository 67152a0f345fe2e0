#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The readjustment of the custom instalment plans of sales ("Tabela personalizada"), run by the
// charges form after the late charges: blocks "Juros compostos + índice (à aplicar)" grow a year's
// interest and index at a time; "Price (à aplicar)" blocks become PRICE instalments at their date;
// "Juros compostos (à aplicar)" blocks grow month by month; blocks with a price index follow it
// month by month. The client computes factors and values, the server rewrites the open instalments
// of the block's receivable, named by DocumentoNome.
//
// Questions are asked before anything is written; each block's rewrite and the move of its next
// date go in one server transaction, so a failure never leaves a block readjusted without its date
// moved (which would readjust it twice). A block whose date did not move stops the run with a
// message naming its contract.
class ReajustePlanoVenda {
public:
    ReajustePlanoVenda(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // The window's status text, its marquee and progress.
    std::function<void(const QString &texto)> Status;
    std::function<void(bool ocupado)> Marquee;
    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int linha)> ProgressoPosicao;

    // The receivable document of a plan block: the first 29 characters of the contract number (as
    // digits), "-" and the table's name, as the sale posted it.
    static QString DocumentoNome(const QVariant &ContratoNumero, const QString &NomeTabela);
    // A PRICE instalment: financed × i × q / (q − 1), q = (1 + i)^n, rounded to the cent.
    static Currency PrestacaoPrice(Currency ValorFinanciado, double TaxaJurosPercentual, int Quantidade);
    // A year of a block: V + V × (rate + index rate) for each month's index rate, rounded once.
    static Currency JurosCompostosComIndice(Currency Valor, double TaxaJurosPercentual, const QStringList &TaxasIndice);
    // The first day of the month of the next readjustment after a PRICE applied at PriceApos.
    static QDate PriceProximoReajuste(const QDate &PriceApos, int DiaPublicacao, const QDate &Vencimento1Parcela);

    // The whole run: the yearly blocks (after their question), then, when blocks are due and the
    // user agrees, PRICE, monthly compound interest and the monthly index.
    void AtualizarVendaPersonalizada();
    void AtualizarJurosCompostosComIndice();
    void AtualizarVendaPriceOuJurosCompostos();
    void AtualizarPrice();
    void AtualizarJurosCompostos();
    void AtualizarIndiceReajuste();

private:
    void status(const QString &texto);
    void progresso(int maximo, int linha);

    TSM &m_sm;
    ModulosCliente &m_modulos;
};
