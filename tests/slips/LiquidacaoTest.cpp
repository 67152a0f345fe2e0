#include "slips/cbCobranca.h"
#include "slips/cbLiquidacao.h"
#include "tests/slips/SlipsTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The titles of a return fixture whose detail lines carry the codes given, in order (at `posicao`,
// 109-110 for most banks), read by the bank's own reader; what OcorrenciaLiquidacao says of each.
std::vector<bool> Liquidacoes(const QString &fixture, const QStringList &codigos, int posicao)
{
    QByteArray texto = LerFixture(fixture);
    QList<QByteArray> linhas = texto.split('\n');
    int detalhe = 0;
    for (QByteArray &linha : linhas)
        if (!linha.isEmpty() && linha[0] != '0' && linha[0] != '9' && detalhe < codigos.size())
            linha.replace(posicao - 1, 2, codigos[detalhe++].toLatin1());
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(linhas.join('\n'));
    arquivo.close();
    TcbCobranca cobranca;
    cobranca.NomeArquivo = caminho;
    cobranca.LerRetorno();
    std::vector<bool> pagos;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        pagos.push_back(OcorrenciaLiquidacao(cobranca.Titulos.Items(i)));
    return pagos;
}

} // namespace

// "21" confirms a changed control number at one bank and pays at another; "06" is a payment where
// the reader keeps only the code, and another code there is none.
TEST(OcorrenciaLiquidacao, EachBankSettlesOnlyOnItsOwnPaymentCodes)
{
    const struct {
        QString fixture;
        QStringList codigos;
        std::vector<bool> pagos;
        int posicao = 109;
    } casos[] = {
        {"237/retorno-cnab400-ocorrencias.ret", {"21", "06", "15", "17", "02", "03", "23", "24", "77"},
         {false, true, true, true, false, false, false, false, false}},
        {"001/retorno-cnab400-ocorrencias.ret", {"21", "06", "99", "02"}, {true, false, false, false}},
        // The reader leaves out the tariff line ("28").
        {"748/retorno-cnab400-ocorrencias.ret", {"06", "21", "28", "06"}, {true, false, true}},
        // This bank reports a payment as "02" or "03", at 81-82.
        {"097/retorno-cnab400-ocorrencias.ret", {"02", "03"}, {true, true}, 81},
        {"097/retorno-cnab400-ocorrencias.ret", {"21", "09"}, {false, false}, 81},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Liquidacoes(caso.fixture, caso.codigos, caso.posicao), caso.pagos) << caso.fixture.toStdString() << " " << caso.codigos.join(',').toStdString();
}
