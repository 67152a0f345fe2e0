/*
 * Checks that configuration values too long for a bank are refused with an exact message. One test
 * walks the table of limits, writes values of chosen length into a fresh title through a helper
 * and calls the limit check directly. The other starts from complete sample billings, lengthens
 * one value and shows that the same refusal comes out of the bar code, the typed code and the
 * remittance file.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "slips/cbCobranca.h"
#include "slips/cbLimites.h"

#include <gtest/gtest.h>

namespace {

// Maps a row's field to the member of the title that holds it, so the table can drive one loop. A
// new CampoConfiguracao value needs a case here, or nothing is written and the over-long check
// finds no error to report.
void Preencher(TcbTitulo &titulo, CampoConfiguracao campo, const QString &valor)
{
    TcbCedente &cedente = titulo.Cedente;
    TcbContaBancaria &conta = cedente.ContaBancaria;
    switch (campo) {
    case CampoConfiguracao::Agencia: conta.CodigoAgencia = valor; break;
    case CampoConfiguracao::DigitoAgencia: conta.DigitoAgencia = valor; break;
    case CampoConfiguracao::Conta: conta.NumeroConta = valor; break;
    case CampoConfiguracao::DigitoConta: conta.DigitoConta = valor; break;
    case CampoConfiguracao::CodigoCedente: cedente.CodigoCedente = valor; break;
    case CampoConfiguracao::DigitoCodigoCedente: cedente.DigitoCodigoCedente = valor; break;
    // This limit counts code and digit together, so the last character goes to the digit and the
    // rest to the code: seven 7s become 777777 and 7.
    case CampoConfiguracao::CodigoCedenteComDigito:
        cedente.CodigoCedente = valor.chopped(1);
        cedente.DigitoCodigoCedente = valor.right(1);
        break;
    }
}

// Every row of the table: a value at the limit passes, one digit more is refused naming the field,
// the bank, the limit and the value.
TEST(Limites, CadaBancoECampoNoLimiteEUmAlem)
{
    for (const LimiteConfiguracao &limite : LimitesConfiguracao()) {
        const QString banco = QString::fromUtf16(limite.banco);
        const QString nome = NomeCampoConfiguracao(limite.campo);
        SCOPED_TRACE((banco + u' ' + nome).toStdString());
        // A new title for each row keeps the other fields untouched, so only the field under test
        // can be the one refused.
        TcbTitulo titulo;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(banco);
        Preencher(titulo, limite.campo, QString(limite.maximo, u'7'));
        EXPECT_EQ(MensagemDe([&] { ExigirLimitesConfiguracao(titulo); }), u"(nada levantado)");
        const QString longo = QString(limite.maximo + 1, u'7');
        Preencher(titulo, limite.campo, longo);
        // The two-argument arg() calls fill their places in one pass. The noun is singular only
        // for a limit of 1.
        EXPECT_EQ(MensagemDe([&] { ExigirLimitesConfiguracao(titulo); }),
                  QStringLiteral("%1 do banco %2 aceita no máximo %3 %4: %5.")
                      .arg(nome, banco)
                      .arg(limite.maximo)
                      .arg(limite.maximo == 1 ? u"dígito" : u"dígitos", longo));
    }
}

// The agency of bank 748 used to reach the free field cut to its last four digits, another agency's
// slip; now neither the slip nor the file is made.
TEST(Limites, SlipEArquivoRecusadosAntesDeCortar)
{
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    TcbCobranca cobranca;
    AmostraCobranca748(cobranca);
    // Only the second title is spoiled. Six digits exceed the limit of 4, and a cut to the last
    // four would have given 7329.
    cobranca.Titulos.Items(1).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("387329");
    const QString mensagem = QStringLiteral("Agência do banco 748 aceita no máximo 4 dígitos: 387329.");
    EXPECT_EQ(MensagemDe([&] { cobranca.Titulos.Items(1).CodigoBarra(); }), mensagem);
    EXPECT_EQ(MensagemDe([&] { cobranca.Titulos.Items(1).CapturarCodigo(); }), mensagem);
    // One bad title is enough to stop the whole file.
    EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), mensagem);

    TcbCobranca cooperativa;
    AmostraCobranca756(cooperativa);
    // Seven digits alone would meet the limit of 7; the separate check digit makes it eight, and
    // the message shows both joined as 12345678.
    cooperativa.Titulos.Items(0).Cedente.CodigoCedente = QStringLiteral("1234567");
    cooperativa.Titulos.Items(0).Cedente.DigitoCodigoCedente = QStringLiteral("8");
    EXPECT_EQ(MensagemDe([&] { cooperativa.Titulos.Items(0).CodigoBarra(); }),
              u"Código do cedente com dígito do banco 756 aceita no máximo 7 dígitos: 12345678.");
}

} // namespace
