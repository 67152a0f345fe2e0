// The open receivables' save settles its rows on the server in one call. A mixed run (a partial
// first rent, a late rent with charges passed on and a fee on charges, a rent with an event, two
// owners) must store exactly what the row-by-row run of the document screens stores for the same
// rows, and refuse a bad row as a whole.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/EventosQuitacao.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>

namespace {

class QuitacaoServidorTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        banco().execute("UPDATE locacaos SET taxalocacaomulta = 'Sim'");
        banco().execute("UPDATE proprietarios SET taxalocacao = 10 WHERE id = 5");
        eventoTipoCriar(5, "5", "Condomínio", false, "Cobrar do inquilino", "Repassar ao proprietário");
        taxaAdministracaoCriar(90, 5, -60);
        taxaAdministracaoCriar(91, 6, -40);
        eventoCriar(95, 5, 3, 150);
        documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
        parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}, {"repasseliberado", "Não"}});
    }

    // The window on its list with the three rents ticked: the first received short, the second
    // with its charges, the third with its event.
    void marcarMisto(ClientDataSet &lista)
    {
        const auto marcar = [&](qint32 id, const QVariantMap &mais) {
            ASSERT_TRUE(lista.locate("ID", {id}));
            lista.edit();
            lista.setValue("OK", "Sim");
            lista.setValue("DATARECTO", Hoje);
            lista.setValue("CONTACORRENTE_ID", 1);
            lista.setValue("OPERACAO", "Dinheiro");
            lista.setValue("DOCUMENTOPARCELA", QStringLiteral("REC-%1").arg(id));
            for (auto c = mais.cbegin(); c != mais.cend(); ++c)
                lista.setValue(c.key(), c.value());
            lista.post();
        };
        marcar(101, {{"DIFERENCA", QVariant::fromValue(Currency::fromUnits(-250))}, {"DIFERENCADESCRICAO", "Pago em parte"}});
        marcar(102, {{"MULTA", QVariant::fromValue(Currency::fromUnits(20))}, {"JUROS", QVariant::fromValue(Currency::fromCents(333))}});
        marcar(103, {});
        // A row only typed in, not ticked: its date is kept, nothing is settled.
        ASSERT_TRUE(lista.locate("ID", {104}));
        lista.edit();
        lista.setValue("DESPESAOUTRA", QVariant::fromValue(Currency::fromUnits(7)));
        lista.post();
    }

    // Every row the settlement may touch, as text, in key order.
    QStringList gravado()
    {
        QStringList linhas;
        for (const char *tabela : {"contacorrente_lancamentos", "contacorrentes", "contarecebers", "contareceber_parcelas", "contapagars",
                                   "contapagar_parcelas"}) {
            Reader r = banco().query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(tabela)));
            while (r.next()) {
                QStringList campos{QLatin1String(tabela)};
                for (int i = 0; i < r.fieldCount(); ++i)
                    campos << r.fieldName(i).toLower() + QLatin1Char('=') + r.value(i).toString();
                linhas << campos.join(QLatin1Char('|'));
            }
        }
        return linhas;
    }

    // The ticked rows settled: in one call by the window's "Gravar", or by the controller's own run,
    // row by row, with the window's propagation; what was stored.
    template <class Janela>
    QStringList baixar(Janela &janela, bool noServidor)
    {
        const qsizetype antes = prompts->texts().size();
        if (noServidor) {
            prompts->enqueue(PromptButton::Yes);
            EXPECT_NO_THROW(janela.Gravar()) << textosDesde(antes).join(" | ").toStdString();
        } else {
            EXPECT_NO_THROW(janela.ContaReceberPagar.BaixaParcela()) << textosDesde(antes).join(" | ").toStdString();
        }
        janela.close();
        return gravado();
    }

    // Settles the mixed run through the open list, on the server or row by row as the document
    // screens do (the receipt's propagation on each row), and answers what was stored.
    QStringList quitar(bool noServidor)
    {
        TfrmRecebimentoAberto janela(*sm, *modulos);
        janela.show();
        esperar();
        ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
        marcarMisto(lista);
        return baixar(janela, noServidor);
    }

    // The open payables: both owners' payouts of month 3 paid with their event lines (the event's
    // share and the fee), one with a fine typed in; on the server or row by row.
    QStringList pagar(bool noServidor)
    {
        banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id IN (203, 303)");
        // Due a day apart: the list's order (by due date) is then the same in both runs, and so are
        // the bank entries' numbers.
        banco().execute("UPDATE contapagar_parcelas SET vencimento = :d WHERE id = 303", {{"d", QDate(2016, 3, 16)}});
        TfrmPagamentoAberto janela(*sm, *modulos);
        janela.show();
        esperar();
        ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaPagarAberto");
        if (!noServidor) {
            janela.ContaReceberPagar.OnBaixaParcela = [&] {
                if (lista.value("OK").toString() == u"Sim" && !lista.isNull("CONTACORRENTE_LANCAMENTO_ID")
                    && lista.oldValue("CONTACORRENTE_LANCAMENTO_ID").isNull() && lista.value("TIPODESPESA").toString() == u"REPASSE")
                    EventosQuitacao::EventosQuitar(*sm, janela.ContaReceberPagar, modulos->DMF().dataSet("cdsCtaPagarEventoLocacao"));
            };
        }
        for (const qint32 id : {203, 303}) {
            EXPECT_TRUE(lista.locate("ID", {id}));
            lista.edit();
            lista.setValue("OK", "Sim");
            lista.setValue("CONTACORRENTE_ID", 1);
            lista.setValue("DATAPAGTO", Hoje);
            lista.setValue("OPERACAO", "Dinheiro");
            lista.setValue("DOCUMENTOPARCELA", "Recibo");
            if (id == 303)
                lista.setValue("MULTA", QVariant::fromValue(Currency::fromUnits(5)));
            lista.post();
        }
        return baixar(janela, noServidor);
    }
};

TEST_P(QuitacaoServidorTest, OneCallStoresWhatTheRowByRowRunStores)
{
    const QStringList porLinha = quitar(false);
    // The same world again, settled in one call.
    TearDown();
    SetUp();
    const QStringList noServidor = quitar(true);

    EXPECT_EQ(noServidor, porLinha);
    // What both stored, to the cent: the entries (short first rent; charges and the event in theirs).
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE historico LIKE '%/1'"), reais(750));
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE historico LIKE '%/2'"), reais(1023.33));
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE historico LIKE '%/3'"), reais(1150));
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 + 750 + 1023.33 + 1150));
    // The owners' shares of the shortfall and of the charges, their payouts dated and released.
    EXPECT_EQ(dinheiroDe("SELECT diferenca FROM contapagar_parcelas WHERE id = 201"), reais(-150));
    EXPECT_EQ(dinheiroDe("SELECT diferenca FROM contapagar_parcelas WHERE id = 301"), reais(-100));
    EXPECT_EQ(texto("SELECT diferencadescricao FROM contapagar_parcelas WHERE id = 301"), u" / Pago em parte");
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contapagar_parcelas WHERE id = 202"), reais(12));
    EXPECT_EQ(dinheiroDe("SELECT juros FROM contapagar_parcelas WHERE id = 302"), reais(1.33));
    EXPECT_EQ(dinheiroDe("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9002"), reais(-61.40)) << "10 % of 600,00 + 12,00 + 2,00";
    EXPECT_EQ(texto("SELECT repasseliberado FROM contapagar_parcelas WHERE id = 203"), u"Sim");
    EXPECT_EQ(valor("SELECT vencimento FROM contapagar_parcelas WHERE id = 203").toDate(), Hoje.addDays(5));
    EXPECT_EQ(texto("SELECT repasseliberado FROM contapagar_parcelas WHERE id = 204"), u"Não") << "an unticked month stays held";
    EXPECT_EQ(texto("SELECT repasseliberado FROM contapagar_parcelas WHERE id = 801"), u"Sim") << "the first rent frees the commission";
    // The event rode on its rent; the typed, unticked row kept its expense and stays open.
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 9503"), u"Sim");
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 95"), u"Quitado");
    EXPECT_EQ(dinheiroDe("SELECT despesaoutra FROM contareceber_parcelas WHERE id = 104"), reais(7));
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 104"), u"Não");
}

TEST_P(QuitacaoServidorTest, PayingPayoutsInOneCallStoresWhatTheRowByRowRunStores)
{
    const QStringList porLinha = pagar(false);
    TearDown();
    SetUp();
    const QStringList noServidor = pagar(true);

    EXPECT_EQ(noServidor, porLinha);
    // Owner 5: 600,00 with his event share 90,00 and his fee -60,00; owner 6: 400,00 + 5,00 + 60,00 - 40,00.
    EXPECT_EQ(dinheiroDe("SELECT SUM(valor) FROM contacorrente_lancamentos"), reais(-630 - 425));
    EXPECT_EQ(texto("SELECT ok FROM contapagar_parcelas WHERE id = 10003"), u"Sim") << "the event line went with the payout";
    EXPECT_EQ(texto("SELECT ok FROM contapagar_parcelas WHERE id = 9003"), u"Sim") << "and the fee line";
    EXPECT_EQ(texto("SELECT ok FROM contapagar_parcelas WHERE id = 9004"), u"Não");
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contapagar_parcelas WHERE id = 303"), reais(5));
}

// Owner 5's event share paid on its own beforehand: neither run pays it again with his payout.
TEST_P(QuitacaoServidorTest, AnEventLinePaidApartIsNotPaidAgainWithThePayout)
{
    const QString apartado = QStringLiteral("UPDATE contapagar_parcelas SET ok = 'Sim', contacorrente_lancamento_id = 700 WHERE id = 10003");
    banco().execute(apartado);
    const QStringList porLinha = pagar(false);
    TearDown();
    SetUp();
    banco().execute(apartado);
    EXPECT_EQ(pagar(true), porLinha);
    EXPECT_EQ(dinheiroDe("SELECT SUM(valor) FROM contacorrente_lancamentos"), reais(-540 - 425)) << "owner 5: 600,00 and his fee -60,00";
    EXPECT_EQ(valor("SELECT contacorrente_lancamento_id FROM contapagar_parcelas WHERE id = 10003").toInt(), 700) << "left as it was paid";
}

// Refusals the server makes itself, each leaving nothing of the run written.
TEST_P(QuitacaoServidorTest, ARefusedRowLeavesNothingWritten)
{
    struct Caso {
        const char *nome;
        const char *estrago; // what another station does meanwhile
        const char *mensagem;
    };
    const Caso casos[] = {
        {"settled by another station meanwhile",
         "UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 103", "outra estação"},
        {"account closed meanwhile", "UPDATE contacorrentes SET inativo = 'Sim'", "inativa"},
        {"events make the total negative",
         "UPDATE contareceber_parcelas SET valorparcela = -2000 WHERE id = 9503",
         "valor negativo"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList antes = gravado();
        {
            TfrmRecebimentoAberto janela(*sm, *modulos);
            janela.show();
            esperar();
            ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
            marcarMisto(lista);
            banco().execute(QString::fromUtf8(caso.estrago));
            const QStringList estragado = gravado();
            prompts->enqueue(PromptButton::Yes);
            const qsizetype dito = prompts->texts().size();
            QString erro;
            try {
                janela.Gravar();
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            erro += textosDesde(dito).join(" | ");
            EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.mensagem))) << erro.toStdString();
            EXPECT_EQ(gravado(), estragado) << "nothing of the run stays";
            EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);
            janela.close();
        }
        // The world back as it was for the next case.
        TearDown();
        SetUp();
        EXPECT_EQ(gravado(), antes);
    }
}

// The call writes past the open-items list's provider, so the server asks the change right of the
// open screen of the table named itself: a user without it is refused and nothing is written, the
// other table's screen does not stand in for it.
TEST_P(QuitacaoServidorTest, TheCallAsksTheOpenScreensChangeRight)
{
    struct Caso {
        const char *tabela;
        const char *receberAlteracao; // "Contas a Receber em aberto"
        const char *pagarAlteracao;   // "Contas a Pagar em aberto"
        bool aceita;
    };
    const Caso casos[] = {
        {"contarecebers", "Não", "Sim", false},
        {"contapagars", "Sim", "Não", false},
        {"contarecebers", "Sim", "Não", true},
    };
    // Rent 3 received in full into account 1 (its event line rides on it).
    const QString receber = QStringLiteral(
        R"([{"id":103,"quitar":true,"historico":"Recto. 3","valor":"1000,00","colunas":{"datarecto":"2016-03-15","contacorrente_id":1,)"
        R"("operacao":"Dinheiro","documentoparcela":"REC-103","ok":"Sim"}}])");
    // Owner 5's payout of month 3.
    const QString pagar = QStringLiteral(
        R"([{"id":203,"quitar":true,"historico":"Pagto. 3","valor":"600,00","colunas":{"datapagto":"2016-03-15","contacorrente_id":1,)"
        R"("operacao":"Dinheiro","documentoparcela":"PG-203","ok":"Sim"}}])");
    banco().execute("UPDATE usuarios SET administrador = 'Não' WHERE id = 1");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1, receber %2, pagar %3").arg(caso.tabela, caso.receberAlteracao, caso.pagarAlteracao).toStdString());
        for (const auto &[tela, alteracao] : {std::pair{"Contas a Receber em aberto", caso.receberAlteracao},
                                              std::pair{"Contas a Pagar em aberto", caso.pagarAlteracao}})
            ASSERT_EQ(banco().execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = 'Sim', alteracao = :a WHERE usuario_id = 1"
                                                     " AND usuario_tela_id = (SELECT id FROM usuario_telas WHERE nome = :t)"),
                                      {{"a", QString::fromUtf8(alteracao)}, {"t", QString::fromUtf8(tela)}}),
                      1);
        const QStringList antes = gravado();
        auto c = clienteNovo();
        const bool deReceber = QLatin1String(caso.tabela) == QLatin1String("contarecebers");
        QString erro;
        try {
            c->callWith(QStringLiteral("TServidorContaReceberPagar.ParcelasQuitar"), QString::fromLatin1(caso.tabela), deReceber ? receber : pagar);
        } catch (const RemoteError &e) {
            erro = e.serverMessage();
        }
        if (caso.aceita) {
            EXPECT_EQ(erro, QString());
            EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Sim");
            EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos"), reais(1150));
        } else {
            EXPECT_TRUE(erro.contains(u"Não há permissão para 'alteração'")) << erro.toStdString();
            EXPECT_EQ(gravado(), antes) << "nothing written";
        }
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(QuitacaoServidorTest);

} // namespace
