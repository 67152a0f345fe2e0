#pragma once

#include "server/shared/ModuloFinanceiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The commissions of a rental contract: the base they are taken from, the panel's linked amount and
// percent, and the payable each row becomes at the save (header and equal instalments, the last
// taking the cents the others left).
namespace LocacaoComissao {

// The whole stay of a daily seasonal contract, one month's rent otherwise.
Currency Base(const QString &tipoLocacao, Currency valorLocacao, int vigencia);
// Leaving "%": the amount of (base − other expenses) at that percent, rounded to cents.
Currency ValorDePorcentagem(Currency base, Currency despesas, double porcentagem);
// Leaving "Valor da Comissão:": the percent of (base − other expenses); nothing when that is 0 or
// less (the previous percent stays).
std::optional<double> PorcentagemDeValor(Currency base, Currency despesas, Currency valor);
// "CAPTACAO" for "Captador", "INDICACAO" for "Indicador", "CORRETAGEM" otherwise.
QString TipoDespesa(const QString &colaboradorTipo);

struct Linha {
    qint32 CorretorId = 0;
    QString ColaboradorTipo;
    Currency Valor;
    int ParcelaQuantidade = 1;
    QDate Parcela1Vencimento;
};

struct Contrato {
    qint32 LocacaoId = 0;
    QString ContratoNumero;
    QDate DataContrato;
    qint32 PlanoContaId = 0;   // settings LOCACAO_COMISSAO_PLANOCONTA_ID
    qint32 DepartamentoId = 0; // settings LOCACAO_DEPARTAMENTO_ID
};

struct Pagavel {
    TContaPagar Cabecalho;
    QList<TContaPagarParcela> Parcelas;
};

// The collaborator's payable of a commission row; the header is the sum of its lines.
Pagavel ContaPagar(const Contrato &contrato, const Linha &linha);

} // namespace LocacaoComissao
