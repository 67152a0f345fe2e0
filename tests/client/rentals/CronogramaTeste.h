/*
 * Builds the input of CronogramaLocacao, runs it and turns the results back into Brazilian text
 * for comparison. A test starts from contratoBase, changes it through com, describes the owners
 * with dono and hands everything to gerar, which makes a new CronogramaLocacao for each call.
 * Contracts travel by value and nothing is kept between calls, so cases cannot affect each other.
 * conferirRepasses then checks the sums that must hold for any set of payouts.
 */
#pragma once

#include "client/rentals/CronogramaLocacao.h"
#include "client/rentals/LocacaoTextos.h"
#include "platform/core/Dates.h"

#include <QMap>
#include <functional>

#include <gtest/gtest.h>

// Small fixtures of the schedule tests: dates and money as the user types them, and the contract of
// the examples (1.000,00 a month for 3 months, one owner with 100 %, administered, nothing else).
inline QDate dia(const char *texto)
{
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

inline Currency reais(const char *texto)
{
    // The parse result is dereferenced directly, so the text must be a valid amount such as
    // "1.000,05" or "-33,33".
    return *Currency::fromBrText(QString::fromLatin1(texto));
}

// The default dates give 11 days in the first month and so 4 instalments; pass "09/02/2016" as the
// due date for 3 whole ones.
inline LocacaoDados contratoBase(const char *inicio = "10/01/2016", const char *vencimento = "20/01/2016")
{
    LocacaoDados c;
    c.Id = 7;
    c.ContratoNumero = QStringLiteral("2016001");
    c.DataVigorar = dia(inicio);
    c.Vencto1Aluguel = dia(vencimento);
    c.ValorLocacao = reais("1.000,00");
    c.Vigencia = 3;
    // The last day is inclusive: 10/01/2016 plus 3 months less a day is 09/04/2016. It is worked
    // out here, so changing Vigencia or DataVigorar later through com does not move it.
    c.DataContratoFinal = Dates::addMonths(c.DataVigorar, 3).addDays(-1);
    c.TipoLocacao = LocacaoTextos::TipoNormalMes;
    c.AluguelUltimoDia = LocacaoTextos::Nao;
    c.ModoRepasseLocacao = LocacaoTextos::ModoAdministrada;
    c.TipoGarantia = QStringLiteral("Fiador");
    c.DestinoDeposito = QStringLiteral("(Nenhum)");
    c.RepasseDataFixa = LocacaoTextos::Nao;
    c.RepassarBonificacao = LocacaoTextos::Sim;
    c.Taxa1AluguelPersonalizada = LocacaoTextos::Sim;
    // Keeps Impostos empty; a withholding test has to set it to Nao.
    c.IrrfCalcularManual = LocacaoTextos::Sim;
    c.IrrfCalcularAdm = LocacaoTextos::Nao;
    c.InquilinoId = 40;
    c.PlanoContaId = 3;
    c.DepartamentoId = 4;
    return c;
}

inline LocacaoProprietarioDados dono(qint32 id, double porcentagem, double taxa = 10)
{
    LocacaoProprietarioDados p;
    p.ProprietarioId = id;
    p.Porcentagem = porcentagem;
    p.TaxaAdministracao = taxa;
    p.CpfCnpj = QStringLiteral("123.456.789-09");
    p.NomeRazao = QStringLiteral("Proprietário %1").arg(id);
    return p;
}

inline LocacaoDados com(LocacaoDados c, const std::function<void(LocacaoDados &)> &mudar)
{
    mudar(c);
    return c;
}

// hoje is fixed by default so that results do not depend on the day the tests run, and a null
// corte generates the whole schedule.
inline CronogramaGerado gerar(const LocacaoDados &c, QList<LocacaoProprietarioDados> donos = {dono(1, 100)},
                              QList<LocacaoBeneficiarioDados> beneficiarios = {}, QList<LocacaoSeguroDados> seguros = {},
                              QDate corte = {}, QDate hoje = dia("01/06/2016"))
{
    return CronogramaLocacao(c, std::move(donos), std::move(beneficiarios), std::move(seguros)).Gerar(corte, hoje);
}

inline QString texto(Currency v)
{
    return v.toBrText();
}

inline QString texto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

template <class Parcela>
Currency somaLinhas(const QList<Parcela> &parcelas)
{
    Currency s;
    for (const Parcela &p : parcelas)
        s += p.FValorParcela;
    return s;
}

// Every payable's header is the sum of its lines, and for each instalment the owners' lines add up
// to the line of the whole property (given by the caller, by instalment number).
inline void conferirRepasses(const CronogramaGerado &g, const QMap<int, Currency> &linhaImovel)
{
    // Summed by instalment number, not by position, because after a cut the first line may be
    // instalment 3.
    QMap<int, Currency> somaDonos;
    for (const ContaPagarGerada &r : g.Repasses) {
        EXPECT_EQ(texto(r.Cabecalho.FValor), texto(somaLinhas(r.Parcelas))) << "payable of owner " << r.Cabecalho.FCadastroId;
        for (const TContaPagarParcela &p : r.Parcelas)
            somaDonos[p.FParcela] += p.FValorParcela;
    }
    // Goes through the caller's instalments, so one with no payout at all is compared as a default
    // Currency.
    for (auto it = linhaImovel.cbegin(); it != linhaImovel.cend(); ++it)
        EXPECT_EQ(texto(somaDonos.value(it.key())), texto(it.value())) << "instalment " << it.key();
}
