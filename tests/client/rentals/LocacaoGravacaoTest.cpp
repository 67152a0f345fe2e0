// The wizard's save over TCP on both databases: a contract loaded from its property, filled and
// saved in one server transaction (golden rows), a failure at each point leaving nothing and the
// wizard as it was, a second save replacing the schedule, and a contract with a settled rent
// writing only a new beneficiary (each owner's split net of that owner's own fee).
#include "LinhasBanco.h"
#include "LocacaoContratoTeste.h"

#include "platform/core/Errors.h"

namespace {

class LocacaoGravacaoTeste : public LocacaoContratoTeste {
protected:
    QStringList linhas(const QString &sql, const QList<int> &dinheiro = {}) { return linhasBanco(banco(), sql, dinheiro); }
    int documentos()
    {
        return contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers")) + contagem(QStringLiteral("SELECT COUNT(*) FROM contapagars"));
    }
    int parcelas()
    {
        return contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas")) + contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas"));
    }
    // The finance documents of the contract: kind, person, amount, lines and their sum.
    QStringList documentosContrato()
    {
        return linhas(QStringLiteral("SELECT c.tiporeceita, c.inquilinocomprador_id, c.locacao_evento_id, c.valor, COUNT(*), SUM(p.valorparcela) "
                                     "FROM contarecebers c JOIN contareceber_parcelas p ON p.contareceber_id = c.id "
                                     "GROUP BY c.id, c.tiporeceita, c.inquilinocomprador_id, c.locacao_evento_id, c.valor ORDER BY c.id"),
                      {3, 5})
               + linhas(QStringLiteral("SELECT c.tipodespesa, COALESCE(c.proprietario_id, c.outro_id, c.corretor_id), c.locacao_evento_id, c.valor, "
                                       "COUNT(*), SUM(p.valorparcela) FROM contapagars c JOIN contapagar_parcelas p ON p.contapagar_id = c.id "
                                       "GROUP BY c.id, c.tipodespesa, c.proprietario_id, c.outro_id, c.corretor_id, c.locacao_evento_id, c.valor "
                                       "ORDER BY c.id"),
                        {3, 5});
    }
};

TEST_P(LocacaoGravacaoTeste, AContractIsSavedWholeOrNotAtAllAndCanBeSavedAgainAfterAFailure)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    LocacaoGravacao gravacao(*sm, *modulos);
    const int comissoesPropostas = gravacao.ds.comissoes.recordCount();
    ASSERT_EQ(comissoesPropostas, 2) << "the acquirer's proposed row and the broker's";

    // A failure at each point leaves nothing on the server and the wizard as before "Concluir".
    for (const QString &ponto : {QStringLiteral("proprietarios"), QStringLiteral("aluguel 5"), QStringLiteral("repasse 62"),
                                QStringLiteral("evento 12"), QStringLiteral("seguradora"), QStringLiteral("beneficiario"),
                                QStringLiteral("comissao"), QStringLiteral("imovel")}) {
        SCOPED_TRACE(ponto.toStdString());
        bool chegou = false;
        gravacao.Passo = [&](const QString &p) {
            if (p == ponto) {
                chegou = true;
                throw AppError(QStringLiteral("Falha de teste em ") + p);
            }
        };
        const qsizetype mensagens = prompts->texts().size();
        EXPECT_THROW(gravacao.Gravar(), SilentAbort);
        EXPECT_TRUE(chegou);
        EXPECT_EQ(textosDesde(mensagens), QStringList{QStringLiteral("Falha de teste em ") + ponto});
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos")), 0);
        EXPECT_EQ(documentos(), 0);
        EXPECT_EQ(parcelas(), 0);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacao_inquilinos")), 0);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacao_comissaos")), 0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 7")), QStringList{QStringLiteral("Disponível")});
        // Still a new contract, with what was typed.
        EXPECT_TRUE(gravacao.ds.locacao.value(QStringLiteral("ID")).isNull());
        EXPECT_EQ(gravacao.ds.locacao.value(QStringLiteral("VIGENCIA")).toInt(), 12);
        EXPECT_EQ(gravacao.ds.inquilinos.recordCount(), 1);
        EXPECT_EQ(gravacao.ds.comissoes.recordCount(), comissoesPropostas);
        EXPECT_GT(gravacao.ds.comissoes.changeCount(), 0);
    }

    gravacao.Passo = {};
    const qsizetype mensagens = prompts->texts().size();
    const qint32 id = gravacao.Gravar();
    EXPECT_EQ(textosDesde(mensagens), QStringList{QStringLiteral("Locação gravada com sucesso.")});
    ASSERT_GT(id, 0);
    // The number the database gave on insert, read back (the failed saves drew numbers too: a
    // sequence does not go back).
    const int numero = gravacao.ds.locacao.value(QStringLiteral("CONTRATONUMERO")).toInt();
    EXPECT_GE(numero, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT id, contratonumero, status, datacontratofinal, descontovalor, reajusteproximo FROM locacaos"), {4}),
              QStringList{QStringLiteral("%1 %2 Ativo 2017-01-09 100.00 2017-01-10").arg(id).arg(numero)});
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 7")), QStringList{QStringLiteral("Alugado")});
    for (const char *tabela : {"locacao_inquilinos", "locacao_beneficiarios", "locacao_seguros", "locacao_comissaos"})
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE locacao_id = %2").arg(QLatin1String(tabela)).arg(id)),
                  QString::fromLatin1(tabela) == QLatin1String("locacao_comissaos") ? 2 : 1)
            << tabela;

    const QStringList ouro = documentosContrato();
    EXPECT_EQ(ouro, (QStringList{
                        // the tenant: deposit in 3, the rents (the last three paid by the deposit), tariff,
                        // bonus for 3 months (the split first month makes 4 lines) and insurance; an event
                        // header's amount is the sum of its lines
                        QStringLiteral("DEPOSITO 40 0 3000.00 3 3000.00"),
                        QStringLiteral("LOCACAO 40 0 12000.00 13 12000.00"),
                        QStringLiteral("EVENTO 40 13 45.50 13 45.50"),
                        QStringLiteral("EVENTO 40 2 -300.00 4 -300.00"),
                        QStringLiteral("EVENTO 40 20 600.00 6 600.00"),
                        // the owners' deposit shares and the fee on them, the insurer, the payouts, the
                        // owners' bonus, fee (10 % of the rents less the bonus passed on: 7.020,00 and
                        // 4.680,00) and beneficiary lines, the beneficiary and the commissions
                        QStringLiteral("DEPOSITO 61 0 1800.00 3 1800.00"),
                        QStringLiteral("DEPOSITO 62 0 1200.00 3 1200.00"),
                        QStringLiteral("DEPOSITO 61 12 -180.00 1 -180.00"),
                        QStringLiteral("DEPOSITO 62 12 -120.00 1 -120.00"),
                        QStringLiteral("EVENTO 70 20 600.00 6 600.00"),
                        QStringLiteral("REPASSE 61 0 7200.00 13 7200.00"),
                        QStringLiteral("REPASSE 62 0 4800.00 13 4800.00"),
                        QStringLiteral("EVENTO 61 2 -180.00 4 -180.00"),
                        QStringLiteral("EVENTO 61 12 -702.00 13 -702.00"),
                        QStringLiteral("EVENTO 61 19 -1440.00 13 -1440.00"),
                        QStringLiteral("EVENTO 62 2 -120.00 4 -120.00"),
                        QStringLiteral("EVENTO 62 12 -468.00 13 -468.00"),
                        QStringLiteral("EVENTO 62 19 -960.00 13 -960.00"),
                        QStringLiteral("BENEFICIARIO 63 0 2600.00 13 2600.00"),
                        QStringLiteral("CAPTACAO 80 0 500.00 1 500.00"),
                        QStringLiteral("CORRETAGEM 81 0 900.00 3 900.00"),
                    }))
        << ouro.join(QLatin1Char('\n')).toStdString();
    // Every commission is the collaborator's payable, in its instalments.
    EXPECT_EQ(linhas(QStringLiteral("SELECT c.tipodespesa, c.corretor_id, c.valor, p.parcela, p.vencimento, p.valorparcela FROM contapagars c "
                                    "JOIN contapagar_parcelas p ON p.contapagar_id = c.id WHERE c.corretor_id IS NOT NULL ORDER BY c.id, p.parcela"),
                     {2, 5}),
              (QStringList{QStringLiteral("CAPTACAO 80 500.00 1 2016-01-05 500.00"), QStringLiteral("CORRETAGEM 81 900.00 1 2016-01-15 300.00"),
                           QStringLiteral("CORRETAGEM 81 900.00 2 2016-02-15 300.00"), QStringLiteral("CORRETAGEM 81 900.00 3 2016-03-15 300.00")}));

    // A second save replaces the schedule: the same rows, not twice as many.
    const int antes = documentos();
    const int linhasAntes = parcelas();
    EXPECT_NO_THROW(gravacao.Gravar());
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(parcelas(), linhasAntes);
    EXPECT_EQ(documentosContrato(), ouro);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos")), 1);
}

// The columns every save derives (the save's own step): the end of the contract (calendar months,
// or days for a daily season), the next adjustment, the bonus in money to the cent.
TEST_P(LocacaoGravacaoTeste, TheSaveDerivesTheEndTheNextAdjustmentAndTheBonusValue)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    LocacaoGravacao gravacao(*sm, *modulos);
    ClientDataSet &l = gravacao.ds.locacao;
    const struct {
        const char *caso, *tipo;
        QDate inicio;
        int vigencia, reajusteApos;
        const char *valor;
        double desconto;
        QDate fim, reajuste;
        const char *descontoValor;
    } casos[] = {
        {"31 January plus a month ends on the eve of February's last day", "Normal (cobrar por mês)", QDate(2016, 1, 31), 1, 1, "1.450,00", 7.5,
         QDate(2016, 2, 28), QDate(2016, 2, 29), "108,75"},
        {"the same in a common year", "Normal (cobrar por mês)", QDate(2015, 1, 31), 1, 12, "1.450,00", 10, QDate(2015, 2, 27), QDate(2016, 1, 31),
         "145,00"},
        {"a daily season counts days", "Temporada (cobrar por dia)", QDate(2016, 3, 5), 10, 12, "300,00", 0, QDate(2016, 3, 14), QDate(2017, 3, 5),
         "0,00"},
        {"a bonus rounds to the cent", "Normal (aluguel antecipado)", QDate(2016, 1, 10), 12, 12, "1.333,33", 7.5, QDate(2017, 1, 9),
         QDate(2017, 1, 10), "100,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        l.edit();
        l.setValue(QStringLiteral("TIPOLOCACAO"), QString::fromUtf8(c.tipo));
        l.setValue(QStringLiteral("DATACONTRATO"), c.inicio);
        l.setValue(QStringLiteral("DATAVIGORAR"), c.inicio);
        l.setValue(QStringLiteral("VIGENCIA"), c.vigencia);
        l.setValue(QStringLiteral("REAJUSTEAPOS"), c.reajusteApos);
        const Currency valor = Currency::fromBrText(QString::fromUtf8(c.valor)).value();
        l.setValue(QStringLiteral("VALORLOCACAO"), QVariant::fromValue(valor));
        l.setValue(QStringLiteral("DESCONTO"), c.desconto);
        l.post();
        gravacao.DefinirPadroes();
        EXPECT_EQ(l.value(QStringLiteral("DATACONTRATOFINAL")).toDate(), c.fim);
        EXPECT_EQ(l.value(QStringLiteral("REAJUSTEPROXIMO")).toDate(), c.reajuste);
        EXPECT_EQ(l.value(QStringLiteral("DESCONTOVALOR")).value<Currency>().toBrText(2, true), QString::fromUtf8(c.descontoValor));
        EXPECT_EQ(l.value(QStringLiteral("VALORLOCACAOREAJUSTADO")).value<Currency>(), valor);
        EXPECT_EQ(l.value(QStringLiteral("REAJUSTEAPOSPROXIMO")).toInt(), c.reajusteApos);
    }

    // Saved whole, the contract holds what the save derived. The deposit stays two rents of the new
    // value (the save refuses one that is no whole number of rents) and the first rent falls on the
    // last day it may: the eve of 31 January plus a month.
    l.edit();
    l.setValue(QStringLiteral("VALORDEPOSITO"), QVariant::fromValue(Currency::fromUnits(2900)));
    l.setValue(QStringLiteral("TIPOLOCACAO"), QStringLiteral("Normal (cobrar por mês)"));
    l.setValue(QStringLiteral("DATACONTRATO"), QDate(2016, 1, 31));
    l.setValue(QStringLiteral("DATAVIGORAR"), QDate(2016, 1, 31));
    l.setValue(QStringLiteral("VENCTO1ALUGUEL"), QDate(2016, 2, 28));
    l.setValue(QStringLiteral("VIGENCIA"), 12);
    l.setValue(QStringLiteral("REAJUSTEAPOS"), 1);
    l.setValue(QStringLiteral("VALORLOCACAO"), QVariant::fromValue(Currency::fromUnits(1450)));
    l.setValue(QStringLiteral("DESCONTO"), 7.5);
    l.post();
    const qint32 id = gravacao.Gravar();
    EXPECT_EQ(linhas(QStringLiteral("SELECT descontovalor, valorlocacaoreajustado, reajusteaposproximo, reajustecancelar, datacontratofinal, "
                                    "reajusteproximo FROM locacaos WHERE id = %1").arg(id),
                     {0, 1}),
              QStringList{"108.75 1450.00 1 Não 2017-01-30 2016-02-29"});
}

TEST_P(LocacaoGravacaoTeste, WithASettledRentOnlyANewBeneficiaryIsWritten)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    LocacaoGravacao primeira(*sm, *modulos);
    const qint32 id = primeira.Gravar();
    banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela = 1 AND contareceber_id = "
                                   "(SELECT id FROM contarecebers WHERE tiporeceita = 'LOCACAO')"));
    banco().execute(QStringLiteral("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE parcela = 1 AND contapagar_id IN "
                                   "(SELECT id FROM contapagars WHERE tipodespesa = 'REPASSE')"));
    const int antes = documentos();
    const int ultimo = contagem(QStringLiteral("SELECT MAX(id) FROM contapagars"));

    LocacaoCarga carga(*sm, *modulos);
    bool bloqueado = false;
    carga.BloquearControles = [&](bool b) { bloqueado = b; };
    LocacaoGravacao gravacao(*sm, *modulos);
    gravacao.ExisteParcelasQuitadas = carga.ContratoAbrir(id);
    EXPECT_TRUE(gravacao.ExisteParcelasQuitadas);
    EXPECT_TRUE(bloqueado);
    // A new beneficiary of 10 %; the rent changed on the screen is not written into the schedule.
    ClientDataSet &b = gravacao.ds.beneficiarios;
    b.append();
    b.setValue(QStringLiteral("ID"), qint32(sm->Utils().ObterId(QStringLiteral("locacao_beneficiarios"))));
    b.setValue(QStringLiteral("PROPRIETARIO_ID"), 62);
    b.setValue(QStringLiteral("PORCENTAGEM"), 10.0);
    b.post();
    const qsizetype mensagens = prompts->texts().size();
    EXPECT_NO_THROW(gravacao.Gravar()) << textosDesde(mensagens).join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(documentos(), antes + 4) << "a beneficiary payable and an owner discount for each of the two payouts";
    // Owner 61's open payouts: each line of the new payable is 10 % of the payout net of its fee.
    const QStringList novos = linhas(QStringLiteral("SELECT c.tipodespesa, c.proprietario_id, c.locacao_evento_id, c.valor, COUNT(*), SUM(p.valorparcela) "
                                                    "FROM contapagars c JOIN contapagar_parcelas p ON p.contapagar_id = c.id WHERE c.id > %1 "
                                                    "GROUP BY c.id, c.tipodespesa, c.proprietario_id, c.locacao_evento_id, c.valor ORDER BY c.id").arg(ultimo),
                                     {3, 5});
    // Each owner's 12 open payouts less that owner's own administration fee of the instalment
    // (owner 61: -54,00 while the bonus lasts, -60,00 after, -38,00 on the closing 380,00; owner 62:
    // -36,00, -40,00, -25,33 on 253,33): 10 % each, the owner's discount the same negative; a header
    // is the sum of its lines. Owner 62's share is two thirds of owner 61's, and so is his split.
    EXPECT_EQ(novos, (QStringList{QStringLiteral("BENEFICIARIO 62 0 629.78 12 629.78"), QStringLiteral("EVENTO 61 19 -629.78 12 -629.78"),
                                  QStringLiteral("BENEFICIARIO 62 0 419.85 12 419.85"), QStringLiteral("EVENTO 62 19 -419.85 12 -419.85")}))
        << novos.join(QLatin1Char('\n')).toStdString();
    const QString descontos = QStringLiteral("SELECT p.parcela, p.valorparcela, p.eventodescricao FROM contapagar_parcelas p WHERE "
                                             "p.contapagar_id = %1 AND p.parcela IN (2, 13) ORDER BY p.parcela");
    // The new payables in the order they were written (ids drawn in blocks leave gaps between saves).
    const QStringList novosIds = linhas(QStringLiteral("SELECT id FROM contapagars WHERE id > %1 ORDER BY id").arg(ultimo));
    ASSERT_EQ(novosIds.size(), 4);
    EXPECT_EQ(linhas(descontos.arg(novosIds[1]), {1}),
              (QStringList{QStringLiteral("2 -54.60 Desconto de beneficiário - Bruno Dono (2/13)"),
                           QStringLiteral("13 -34.20 Desconto de beneficiário - Bruno Dono (13/13)")}));
    EXPECT_EQ(linhas(descontos.arg(novosIds[3]), {1}),
              (QStringList{QStringLiteral("2 -36.40 Desconto de beneficiário - Bruno Dono (2/13)"),
                           QStringLiteral("13 -22.80 Desconto de beneficiário - Bruno Dono (13/13)")}))
        << "owner 62's own fee, not owner 61's";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacao_beneficiarios WHERE locacao_id = %1").arg(id)), 2);
}

// A deposit in one instalment, passed on with the fee retained: its fee line falls on the first
// payout beside the rent's own fee, and the rent's fee is still its share of the rent, not of the
// rent less the deposit's fee.
TEST_P(LocacaoGravacaoTeste, TheDepositsRetainedFeeDoesNotLowerTheFirstRentsFee)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    ClientDataSet &l = modulos->DMA().dataSet(QStringLiteral("cdsLocacao"));
    l.edit();
    l.setValue(QStringLiteral("PARCELAMENTODEPOSITO"), 1);
    l.setValue(QStringLiteral("DESCONTO"), 0.0);
    l.setValue(QStringLiteral("DESCONTOVALOR"), QVariant::fromValue(Currency()));
    l.setValue(QStringLiteral("DESCONTOVALIDADE"), 0);
    l.post();
    LocacaoGravacao gravacao(*sm, *modulos);
    const qsizetype mensagens = prompts->texts().size();
    ASSERT_NO_THROW(gravacao.Gravar()) << textosDesde(mensagens).join(QLatin1Char('\n')).toStdString();
    // Owner 61 (60 %, fee 10 %): 180,00 of the deposit's 3.000,00 retained once; 22,00 on his 220,00
    // of the first, 11-day, rent; 60,00 a month on his 600,00 after, whatever else the instalment carries.
    EXPECT_EQ(linhas(QStringLiteral("SELECT c.tipodespesa, p.parcela, p.valorparcela FROM contapagars c JOIN contapagar_parcelas p "
                                    "ON p.contapagar_id = c.id WHERE c.proprietario_id = 61 AND c.locacao_evento_id = 12 AND p.parcela <= 3 "
                                    "ORDER BY c.tipodespesa, p.parcela"),
                     {2}),
              (QStringList{QStringLiteral("DEPOSITO 1 -180.00"), QStringLiteral("EVENTO 1 -22.00"), QStringLiteral("EVENTO 2 -60.00"), QStringLiteral("EVENTO 3 -60.00")}));
}

TEST_P(LocacaoGravacaoTeste, ADatabaseRefusalInsideTheBatchedScheduleIsToldAndLeavesNothing)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    LocacaoGravacao gravacao(*sm, *modulos);
    // The first line numbered 7 is an owner's payout: a record that travels in a batch, whose refusal
    // comes back with a later request.
    falhaProvocar(QStringLiteral("contapagar_parcelas"), QStringLiteral("INSERT"), QStringLiteral("NEW.parcela = 7"));
    const qsizetype mensagens = prompts->texts().size();
    EXPECT_THROW(gravacao.Gravar(), SilentAbort);
    const QStringList ditas = textosDesde(mensagens);
    ASSERT_EQ(ditas.size(), 1) << ditas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ditas.first().contains(QStringLiteral("falha provocada"))) << ditas.first().toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos")), 0);
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(parcelas(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 7")), QStringList{QStringLiteral("Disponível")});
    EXPECT_TRUE(gravacao.ds.locacao.value(QStringLiteral("ID")).isNull()) << "still a new contract";
}

TAVREL_ON_BOTH_DATABASES(LocacaoGravacaoTeste);

} // namespace
