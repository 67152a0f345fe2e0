/*
 * Checks the 44 digit bar code and its typed line, built from one sample title of bank 237. Each
 * test fills the title with TituloDeExemplo, changes at most a field or two and asks CodigoBarra
 * for the result, so differences from the first test come from that change. The last test passes
 * its own locator to CodigoBarra, which puts a faulty driver in place of the registered one.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbErros.h"
#include "slips/cbRegistroBancos.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

#include <gtest/gtest.h>

namespace {

// Bank 237, carteira code "00": free field "0905" "00" "00045678901" "0098765" "0".
void TituloDeExemplo(TcbTitulo &t)
{
    // Agency, account and our number are given without padding where they are short: "98765" must
    // become "0098765" and "45678901" must become "00045678901" in the free field.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0905");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.NossoNumero = QStringLiteral("45678901");
    t.DataVencimento = QDate(2016, 6, 30);
    t.ValorDocumento = Currency::fromCents(246810);
}

TEST(CodigoBarra, ExemploComSuaLinhaDigitavel)
{
    TcbTitulo t;
    TituloDeExemplo(t);
    const TcbCobCodBar &codigo = t.CodigoBarra();
    // Reads as bank 237, currency 9, general digit 5, factor 6841 (days from 07/10/1997 to
    // 30/06/2016), value 0000246810 in cents, then the 25 digits of the free field.
    EXPECT_EQ(codigo.Codigo, u"23795684100002468100905000004567890100987650");
    EXPECT_EQ(codigo.LinhaDigitavel(), u"23790.90505 00004.567897 01009.876507 5 68410000246810");
}

// The flag wins over the due date that the title still has: the factor is 0000. The general digit
// goes from 5 to 6, while the first three groups of the typed line stay, as they hold neither
// factor nor value.
TEST(CodigoBarra, ContraApresentacaoSemFator)
{
    TcbTitulo t;
    TituloDeExemplo(t);
    t.ContraApresentacao = true;
    const TcbCobCodBar &codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo, u"23796000000002468100905000004567890100987650");
    EXPECT_EQ(codigo.LinhaDigitavel(), u"23790.90505 00004.567897 01009.876507 6 00000000246810");
}

TEST(CodigoBarra, DigitoGeralZeroEscritoComoUm)
{
    TcbTitulo t;
    TituloDeExemplo(t);
    t.ValorDocumento = Currency::fromCents(101); // Modulo11 of the other 43 digits gives "0"
    EXPECT_EQ(t.CodigoBarra().Codigo, u"23791684100000001010905000004567890100987650");
}

// The factor starts again at 1000 after 9999, while FatorVencimento keeps counting days.
TEST(CodigoBarra, CicloDoFatorDeVencimento)
{
    const std::pair<QDate, const char16_t *> casos[] = {
        {QDate(1997, 10, 7), u"0000"}, {QDate(2025, 2, 21), u"9999"}, {QDate(2025, 2, 22), u"1000"},
        {QDate(2025, 6, 1), u"1099"},  {QDate(2049, 10, 13), u"9999"}, {QDate(2049, 10, 14), u"1000"},
    };
    // The factor follows bank, currency and general digit, hence offset 5. For example, 01/06/2025
    // is 99 days after 22/02/2025, where the count restarts at 1000, giving 1099.
    for (const auto &[vencimento, fator] : casos) {
        TcbTitulo t;
        TituloDeExemplo(t);
        t.DataVencimento = vencimento;
        const QString codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(codigo.mid(5, 4), QStringView(fator)) << vencimento.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(codigo.size(), 44);
    }
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 22)), u"10000");
}

// Each case makes a good title invalid in one way. The limits are tight: 07/10/1997 is accepted
// above and the day before is not, and 100.000.000,00 needs eleven digits of cents where the code
// has ten.
TEST(CodigoBarra, RecusasDeixamOCodigoAnterior)
{
    struct Caso {
        const char *descricao;
        void (*alterar)(TcbTitulo &);
        const char *mensagem;
    };
    const Caso casos[] = {
        {"sem vencimento", [](TcbTitulo &t) { t.DataVencimento = QDate(); },
         "Código de barras inválido: título sem data de vencimento."},
        {"antes da data base", [](TcbTitulo &t) { t.DataVencimento = QDate(1997, 10, 6); },
         "Código de barras inválido: vencimento anterior a 07/10/1997."},
        {"valor grande demais", [](TcbTitulo &t) { t.ValorDocumento = Currency::fromUnits(100000000); },
         "Código de barras inválido: valor R$ 100.000.000,00 fora do limite do código de barras."},
        {"valor negativo", [](TcbTitulo &t) { t.ValorDocumento = Currency::fromCents(-1); },
         "Código de barras inválido: valor R$ -0,01 fora do limite do código de barras."},
        {"nosso número longo", [](TcbTitulo &t) { t.NossoNumero = QStringLiteral("123456789012"); },
         "Código de barras inválido: nosso número com mais de 11 dígitos."},
        {"banco sem driver", [](TcbTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("999")); },
         "Os boletos para o banco 999 não estão disponíveis"},
    };
    for (const Caso &c : casos) {
        TcbTitulo t;
        TituloDeExemplo(t);
        // `portador` has to refer to the title's own object and `anterior` to be a copy; only then
        // does the last check notice a code overwritten by the failed call.
        const TcbCobCodBar &portador = t.CodigoBarra();
        const QString anterior = portador.Codigo;
        c.alterar(t);
        try {
            t.CodigoBarra();
            ADD_FAILURE() << c.descricao << ": aceito";
        } catch (const SlipError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem)) << c.descricao;
        }
        EXPECT_EQ(portador.Codigo, anterior) << c.descricao;
    }
}

// One digit short: unchecked, it would give a bar code of 43 digits.
class CampoLivreCurto : public TcbBancoDriver {
public:
    QString GetCampoLivreCodigoBarra(const TcbTitulo &) const override { return QString(24, u'1'); }
};

// Ignores the code asked for, so the sample title of bank 237 gets this driver.
const BancoRegistrado *SoCampoLivreCurto(QStringView)
{
    static const BancoRegistrado banco{u"237", [] { return std::unique_ptr<TcbBancoDriver>(new CampoLivreCurto); }};
    return &banco;
}

TEST(CodigoBarra, CampoLivreQueNaoTem25DigitosERecusado)
{
    TcbTitulo t;
    TituloDeExemplo(t);
    try {
        t.CodigoBarra(SoCampoLivreCurto);
        ADD_FAILURE() << "aceito";
    } catch (const SlipError &e) {
        EXPECT_EQ(e.message(), u"Código de barras inválido: campo livre com 24 dígitos.");
    }
}

} // namespace
