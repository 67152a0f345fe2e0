#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The checks a rental contract passes before it is saved, in their order, over what the wizard's
// data sets hold (an empty cell is an absent value).
struct LocacaoValidacaoDados {
    bool TemImovel = false;
    bool TemInquilino = false;
    bool GarantiaEscolhida = false; // the guarantee box is not on its placeholder
    QString ModoRepasseLocacao;
    qint32 PlanoContaId = 0;        // settings LOCACAO_PLANOCONTA_ID
    qint32 DepartamentoId = 0;      // settings LOCACAO_DEPARTAMENTO_ID
    QString TipoGarantia;
    QString DestinoDeposito;
    std::optional<Currency> ValorDeposito;
    Currency ValorLocacao;
    std::optional<int> ParcelamentoDeposito;
    std::optional<qint32> IndiceReajusteId;
    int ReajusteApos = 0;
    int Vigencia = 0;
    int DescontoValidade = 0;
    QString TipoLocacao;
    QDate DataVigorar;
    QDate Vencto1Aluguel;
    int DiasConcedido = 0;
    std::optional<Currency> Desconto;
    QList<double> TaxasAdministracao; // the owner shares' monthly fee, in order
    QString RepasseDataFixa;
    std::optional<int> RepasseDia;
    QList<int> SeguroParcelas; // each fire insurance's instalment count (0 when empty), in order
};

struct LocacaoRecusa {
    int Verificacao = 0;
    QString Mensagem; // empty when the user said No to the deposit question
};

namespace LocacaoValidacao {
// The first check that fails, or nothing; after the 18 checks of the wizard a fire insurance
// without instalments is refused (its premium could not be spread). The deposit that is not a number of rents is asked with
// perguntar (Yes goes on).
std::optional<LocacaoRecusa> Validar(const LocacaoValidacaoDados &dados, const std::function<bool(const QString &)> &perguntar);
// The first-due window of a monthly contract: from the start plus the days granted to a month later.
QDate PrimeiroVencimentoLimite(const QDate &dataVigorar, const QDate &vencto1Aluguel);
// The beneficiaries' percentages may add up to 100 % at most (to four places).
std::optional<QString> BeneficiariosVerificar(const QList<double> &porcentagens);
} // namespace LocacaoValidacao
