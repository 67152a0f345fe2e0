#include "tests/server/services/documents/BoletoTeste.h"
#include "tests/support/LinhasFinanceiras.h"

#include "platform/core/Clock.h"
#include "server/services/finance/TContaReceberWeb.h"
#include "slips/cbCobranca.h"
#include "slips/cbLiquidacao.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class RetornoBoletoTest : public BoletoTeste {
protected:
    struct Resultado {
        int baixados = 0, quitadosAntes = 0, recusados = 0, naoLocalizados = 0;
        bool operator==(const Resultado &) const = default;
    };

    // What the desktop's return import does with each title of the file: the open instalment whose
    // documentoparcela is the title's our number followed by "-" and its digit, settled through the
    // finance library when the title pays at its own bank and the amount is the instalment's; a title
    // without open instalment is looked up among the settled ones over the wire.
    Resultado processar(const QString &arquivo)
    {
        TcbCobranca cobranca;
        cobranca.NomeArquivo = arquivo;
        EXPECT_TRUE(cobranca.LerRetorno());
        Resultado r;
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
            const TcbTitulo &titulo = cobranca.Titulos.Items(i);
            QString numero = titulo.NossoNumero.trimmed();
            while (numero.startsWith(QLatin1Char('0')))
                numero.remove(0, 1);
            Reader aberta = banco().query(QStringLiteral("SELECT id, documentoparcela, valorparcela FROM contareceber_parcelas "
                                                         "WHERE ok = 'Não' AND documentoparcela LIKE :prefixo ORDER BY vencimento"),
                                          {{QStringLiteral("prefixo"), numero + QStringLiteral("-%")}});
            if (!aberta.next()) {
                const DataPacket quitadas = resultado<DataPacket>(QStringLiteral("TServidorContaReceber.VerificarDocumentoParcelasQuitadas"), numero);
                ++(quitadas.rows.isEmpty() ? r.naoLocalizados : r.quitadosAntes);
                continue;
            }
            if (!OcorrenciaLiquidacao(titulo) || titulo.ValorDocumento != aberta.currency(QStringLiteral("valorparcela"))) {
                ++r.recusados;
                continue;
            }
            TContaReceberWeb baixa(banco());
            baixa.ParcelaID = aberta.value(0).toInt();
            baixa.ContaCorrenteID = 1;
            baixa.DataRecebimento = titulo.DataCredito;
            baixa.TransacaoID = aberta.value(1).toString(); // the slip's own number: the instalment keeps it
            EXPECT_TRUE(baixa.BaixaParcela()) << numero.toStdString();
            ++r.baixados;
        }
        return r;
    }

    // The instalment's our number as the bank writes it: the digits before the check digit.
    QString nossoNumero(qint32 parcela)
    {
        const QString documento = valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = :id", {{"id", parcela}}).toString();
        return documento.left(documento.indexOf(QLatin1Char('-')));
    }
};

// A bank 237 CNAB 400 return: header, one detail per title (our number, occurrence, amount, dates)
// and the trailer.
QString Retorno237(const QList<std::tuple<QString, QString, QString>> &titulos)
{
    const auto registro = [](std::initializer_list<std::pair<int, QString>> campos) {
        QString linha(400, QLatin1Char(' '));
        for (const auto &[inicio, texto] : campos)
            linha.replace(inicio - 1, texto.size(), texto);
        return linha;
    };
    const auto zeros = [](const QString &texto, int largura) { return texto.rightJustified(largura, QLatin1Char('0')); };
    QStringList linhas{registro({{1, "02RETORNO01COBRANCA"}, {47, "IMOBILIARIA VILA NOVA LTDA"}, {77, "237BRADESCO"},
                                 {95, "120326"}, {109, "00041"}, {395, "000001"}})};
    for (const auto &[numero, ocorrencia, centavos] : titulos)
        linhas << registro({{1, "102"}, {4, "11222333000181"}, {22, "009"}, {25, "01234"}, {30, "0098765"}, {37, "4"},
                            {71, zeros(numero, 11)}, {82, "0"}, {109, ocorrencia}, {111, "100326"},
                            {153, QString(140, QLatin1Char('0'))}, // every amount field zero, then the paid ones
                            {153, zeros(centavos, 13)}, {254, zeros(centavos, 13)}, {296, "110326"},
                            {395, zeros(QString::number(linhas.size() + 1), 6)}});
    linhas << registro({{1, "9201237"}, {395, zeros(QString::number(linhas.size() + 1), 6)}});
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The month's slips made by the job come back paid in the bank's return: read by the slip engine,
// matched on the instalment's documentoparcela, settled through the finance library. Code "21"
// adjusts a slip's control at this bank and pays nothing; a number the agency never issued is not
// found. Read again, the file settles nothing: the paid slips are found already settled.
TEST_P(RetornoBoletoTest, AReturnSettlesThePaidSlipsOnceAndOnlyOnItsBanksPaymentCodes)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    contaCorrenteCriar(banco(), 1, {{"saldo", 0}, {"dataabertura", QDate(2026, 1, 1)}});
    configuracaoCriar(3, "237", "09");
    const QString valores[] = {"1500.00", "1800.00", "2100.00"};
    for (int k = 1; k <= 3; ++k) {
        locacaoCriar(k, 10 * k, {{"boleto_configuracao_id", 3}});
        recebivelCriar(100 * k, k, 2, QDate(2026, 3, 10), valores[k - 1]);
    }
    ASSERT_EQ(executar({{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}}), "Concluido");
    ASSERT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 3);

    Clock::fix(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB120301.RET"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Retorno237({{nossoNumero(100), "06", "150000"},
                            {nossoNumero(200), "06", "180000"},
                            {nossoNumero(300), "21", "210000"},
                            {"99999", "06", "50000"}})
                    .toLatin1());
    }

    EXPECT_TRUE(processar(arquivo) == (Resultado{.baixados = 2, .recusados = 1, .naoLocalizados = 1}));
    const auto estado = [&] {
        QStringList partes;
        for (const char *sql : {"SELECT COUNT(*) FROM contacorrente_lancamentos", "SELECT saldo FROM contacorrentes WHERE id = 1",
                                "SELECT id FROM contareceber_parcelas WHERE ok = 'Sim' ORDER BY id"}) {
            Reader r = banco().query(QString::fromLatin1(sql));
            while (r.next())
                partes << r.value(0).toString();
        }
        return partes.join(u'|');
    };
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromCents(330000));
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 200").toDate(), QDate(2026, 3, 11));
    EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 300").toString(), "Não") << "21 pays nothing at 237";
    const QString depois = estado();
    EXPECT_TRUE(depois.endsWith(QStringLiteral("|100|200"))) << depois.toStdString();

    EXPECT_TRUE(processar(arquivo) == (Resultado{.quitadosAntes = 2, .recusados = 1, .naoLocalizados = 1}));
    EXPECT_EQ(estado(), depois);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(RetornoBoletoTest);

} // namespace
