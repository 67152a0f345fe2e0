// The carteira rules of the slip account set-up: the table itself, the limits an edit takes from the
// carteira and the bank's slips, the assignor's document, and the test slip the engine computes.
#include "client/finance/slips/CarteiraRegras.h"
#include "client/finance/slips/ContaBoletoTitulo.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Packs a field's rule into one cell: 1 or 0 for shown, a slash, then the maximum. The two are
// independent, so a hidden field can still carry a maximum ("0/7", the account of bank 070) and a
// shown one can have none ("1/0", the assignor code of 237 carteira 02).
QString campo(const CarteiraCampo &c)
{
    return QStringLiteral("%1/%2").arg(c.exibir ? 1 : 0).arg(c.maximo);
}

// Flattens a rule into the fourteen cells of a Tabela row, so the whole rule set can be compared
// as text and a mismatch shows readable rows. The order here must follow the legend above Tabela;
// a field added to one has to be added to the other at the same place. Nothing escapes the
// separator, so no caption or carteira name may hold a "|". An empty caption leaves two bars side
// by side, and a trailing space, as in "Código do cliente: ", counts.
QString linha(const CarteiraRegra &r)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringList{r.Banco, r.Carteira, r.CedenteDescricao, campo(r.Agencia), campo(r.AgenciaDigito), campo(r.Conta),
                       campo(r.ContaDigito), campo(r.Cedente), campo(r.CedenteDigito), QString::number(r.NossoNumeroMax),
                       flag(r.RemessaNumero), flag(r.RemessaBoletoEmissao), flag(r.RemessaDebitoAutomatico), flag(r.RemessaProtestar)}
        .join(QLatin1Char('|'));
}

// Bank | carteira | assignor-code caption | agency, its digit, account, its digit, assignor code, its
// digit (shown/maximum) | nosso número length | remittance number, issue, direct debit, protest.
const char *const Tabela = R"(
001|18-019, sem convênio - Cobrança sem registro||1/4|1/1|1/8|1/1|0/0|0/0|11|0|0|0|0
001|18-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança sem registro|Convênio:|1/4|1/1|1/8|1/1|1/7|0/0|10|0|0|0|0
001|17-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança com registro|Convênio:|1/4|1/1|1/8|1/1|1/7|0/0|10|0|0|0|0
001|17-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança com registro (Impressão Terceirizada)|Convênio:|1/4|1/1|1/8|1/1|1/7|0/0|10|0|0|0|0
001|17-051|Convênio:|1/4|1/1|1/8|1/1|1/7|0/0|7|0|0|0|0
021|11||0/0|0/0|1/11|0/0|0/0|0/0|8|0|0|0|0
027|25|Convênio:|1/3|0/0|1/6|1/1|1/5|0/0|13|0|0|0|0
033|101 - Cobrança simples rápida com registro - RCR|Código de cedente:|1/4|1/1|1/8|1/1|1/7|1/1|12|0|1|0|1
033|102 - Cobrança simples sem registro - CSR|Código do cedente:|1/4|0/0|0/0|0/0|1/7|0/0|7|0|1|0|0
033|COB - Cobrança simples, sem registro (antiga)|Código do cedente:|0/0|0/0|0/0|0/0|1/10|1/1|7|0|0|0|0
033|CSR - Cobrança simples, sem registro (antiga)|Código do cedente:|1/4|0/0|0/0|0/0|1/7|0/0|12|0|0|0|0
041|CCB - Cobrança simples, sem registro|Código do cedente:|1/3|1/2|0/0|0/0|1/7|1/2|8|0|1|0|0
041|CCB - Cobrança simples, com registro|Código do cedente:|1/3|1/2|0/0|0/0|1/7|1/2|8|0|1|0|0
070|Tipo 1 - Cobrança direta sem registro|Código do cedente:|1/3|0/0|0/7|0/0|1/6|1/1|6|0|0|0|0
070|Tipo 2 - Cobrança direta com registro|Código do cedente:|1/3|0/0|0/7|0/0|1/6|1/1|6|0|0|0|0
085|01 - Cobrança Simples|Convênio:|1/5|1/1|1/7|1/1|1/7|0/0|9|0|0|0|0
097|18-019|Convênio:|1/4|1/1|1/7|1/1|1/4|0/0|6|0|1|0|0
104|SR - Cobrança sem registro||1/4|0/0|1/11|1/1|0/0|0/0|9|0|0|0|0
104|SR, Nosso número de 16 dígitos - Cobrança sem registro|Código do cedente:|1/4|0/0|0/0|0/0|1/5|0/0|14|0|0|0|0
104|01, Nosso Número de 18 dígitos - Cobrança simples|Código do cedente:|1/4|0/0|0/0|0/0|1/6|0/0|18|0|0|0|0
104|01, Cobrança com registro - SIGCB|Código do cedente:|1/4|0/0|0/0|0/0|1/6|0/0|15|0|1|1|1
104|02, Cobrança sem registro - SIGCB|Código do cedente:|1/4|0/0|0/0|0/0|1/6|0/0|15|0|1|0|1
104|12, Cobrança Rápida|Código do cedente:|0/0|0/0|0/0|0/0|1/16|0/0|9|0|0|0|1
151|Carteira Identificada|Modalidade da conta:|1/4|0/0|1/6|1/1|1/2|0/0|7|0|0|0|0
237|06 - Cobrança sem registro||1/4|1/1|1/7|1/1|0/0|0/0|11|0|0|0|0
237|09|Código de Remessa:|1/4|1/1|1/7|1/1|1/20|0/0|11|1|1|1|1
237|02|Código da Empresa:|1/4|1/1|1/7|1/1|1/0|0/0|11|1|0|0|0
341|109||1/4|0/0|1/5|1/1|0/0|0/0|8|0|0|0|1
341|112|Código Flash|1/4|0/0|1/5|1/1|1/3|0/0|8|0|0|0|0
341|175 - Cobrança sem registro||1/4|0/0|1/5|1/1|0/0|0/0|8|0|0|0|0
341|173||1/4|0/0|1/5|1/1|0/0|0/0|8|0|0|0|0
341|173 - Com Código Flash|Código flash:|1/4|0/0|1/5|1/1|1/3|0/0|8|0|0|0|0
356|20 - Cobrança com registro||1/4|0/0|1/7|0/0|0/0|0/0|7|0|0|0|0
356|57 - Cobrança sem registro||1/4|0/0|1/7|0/0|0/0|0/0|13|0|0|0|0
389|Simples com registro|Código do cedente:|1/4|1/1|0/0|0/0|1/9|0/0|11|0|0|0|0
399|CNR - Cobrança sem registro|Código do cedente:|0/0|0/0|0/0|0/0|1/7|0/0|13|0|0|0|0
399|CSB - Cobrança com registro|Código do cliente: |1/4|0/0|1/6|1/2|1/0|0/0|10|0|1|0|1
409|Especial - Cobrança sem registro|Nº de referência:|1/4|0/0|1/6|1/1|1/6|1/1|14|0|0|0|0
409|Simples|Nº de referência:|1/4|0/0|1/6|1/1|1/6|1/1|14|0|0|0|0
422|EXPRESS - Cobrança sem registro|Identificação cedente:|1/5|0/0|1/8|1/1|1/5|1/1|17|0|0|0|0
745|611 - Cobrança sem registro|Código do cedente:|1/3|0/0|0/0|0/0|1/10|0/0|11|0|0|0|0
748|Simples - Cobrança sem registro|Código do cedente:|1/6|0/0|0/0|0/0|1/7|0/0|5|0|0|0|0
748|Simples - Cobrança com registro|Código do cedente:|1/6|0/0|0/0|0/0|1/7|0/0|5|0|1|0|0
756|001-002||1/4|0/0|1/6|1/1|1/8|1/1|7|0|0|0|0
756|001-002 - Sem Registro|Código do Cedente:|1/4|0/0|1/6|1/1|1/8|1/1|7|0|0|0|0
756|01|Código do cedente:|1/4|1/0|1/6|1/1|1/8|1/0|6|0|0|0|0
756|01 - CNAB 240|Código do cedente:|1/4|1/0|1/6|1/1|1/8|1/0|6|0|0|0|0
756|SI|Nº. Contra cobrança:|1/4|0/0|0/0|0/0|1/10|0/0|10|0|0|0|0
)";

TEST(CarteiraRegrasTest, TheRulesAreTheBanksCarteirasInOrder)
{
    // Rows are collected in the order Todas() gives them, so the comparison below fails on a moved
    // rule as well as on a changed, missing or extra one.
    QStringList lidas;
    for (const CarteiraRegra &regra : CarteiraRegras::Todas())
        lidas << linha(regra);
    // The raw literal starts with the line break after its opening parenthesis and ends with the
    // one before the closing parenthesis, hence the breaks added at both ends. The table holds
    // accented text and must be decoded as UTF-8 to match.
    EXPECT_EQ(QLatin1Char('\n') + lidas.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(Tabela));
    // A bank's carteiras come back in the order of the table, without those of other banks.
    EXPECT_EQ(CarteiraRegras::CarteiraListar("748"),
              (QStringList{QString::fromUtf8("Simples - Cobrança sem registro"), QString::fromUtf8("Simples - Cobrança com registro")}));
    // An unknown bank gives an empty list, not an error.
    EXPECT_TRUE(CarteiraRegras::CarteiraListar("999").isEmpty());
    // Every bank offered has carteiras, and every carteira's bank is offered.
    QStringList codigos;
    // Each entry of Bancos() begins with the three-digit bank code, which is cut off here to look
    // up its carteiras and kept for the check in the other direction.
    for (const QString &banco : CarteiraRegras::Bancos()) {
        codigos << banco.left(3);
        EXPECT_FALSE(CarteiraRegras::CarteiraListar(banco.left(3)).isEmpty()) << banco.toStdString();
    }
    for (const CarteiraRegra &regra : CarteiraRegras::Todas())
        EXPECT_TRUE(codigos.contains(regra.Banco)) << regra.Banco.toStdString();
    // The bank exists but has no such carteira: both parts of the key must match, and callers get
    // a null pointer they have to test before use.
    EXPECT_EQ(CarteiraRegras::Localizar("237", "07"), nullptr);
}

// An edit takes the carteira's maximum lowered to what the bank's slips hold; a carteira without a
// maximum takes the bank's width, or else the column's.
TEST(CarteiraRegrasTest, AnEditTakesTheNarrowerOfTheCarteiraAndTheBanksSlips)
{
    using enum CampoConfiguracao;
    // Each case gives the key of a rule, the field, the column's width and the expected limit. The
    // carteira text must equal the one in Tabela, or the lookup finds nothing. For 001 17-051 the
    // account's maximum of 8 beats the column's 20; for 237 02 the maximum is 0, so the column's
    // 20 stands.
    const struct {
        const char *banco, *carteira;
        CampoConfiguracao campo;
        int largura, esperado;
    } casos[] = {
        {"748", "Simples - Cobrança com registro", Agencia, 10, 4}, // carteira 6, the bank's slips 4
        {"756", "01", DigitoAgencia, 10, 1},                         // no maximum: the bank's 1
        {"237", "02", CodigoCedente, 20, 20},                        // no maximum, no bank width: the column
        {"237", "09", CodigoCedente, 20, 20},
        {"001", "17-051", Conta, 20, 8},
        {"041", "CCB - Cobrança simples, sem registro", Agencia, 10, 3},
        {"104", "SR - Cobrança sem registro", Conta, 20, 11},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + " " + caso.carteira);
        const CarteiraRegra *regra = CarteiraRegras::Localizar(caso.banco, QString::fromUtf8(caso.carteira));
        // Stops the test before the null pointer would be dereferenced below.
        ASSERT_NE(regra, nullptr);
        // Picks the rule's field that belongs to the enum value. Anything but the three named
        // values falls through to Cedente, so a case for another field needs its own branch here.
        const CarteiraCampo &c = caso.campo == Agencia         ? regra->Agencia
                                 : caso.campo == DigitoAgencia ? regra->AgenciaDigito
                                 : caso.campo == Conta         ? regra->Conta
                                                               : regra->Cedente;
        // A maximum of 0 goes in as it is and means "no maximum", not "no characters allowed".
        EXPECT_EQ(CarteiraRegras::MaximoEfetivo(caso.banco, caso.campo, c.maximo, caso.largura), caso.esperado);
    }
}

TEST(CarteiraRegrasTest, TheAssignorsDocumentIsAValidCpfOrCnpjInDigits)
{
    // The valid CPF shows the rule: its first nine digits weighted 10 down to 2 sum to 295, which
    // leaves 9 modulo 11, so the first check digit is 11 - 9 = 2; the second is found likewise
    // over ten digits and is 5. Raising the last digit by one is therefore enough to be refused.
    const struct {
        const char *digitos;
        bool aceito;
    } casos[] = {
        {"52998224725", true},    // CPF
        {"11222333000181", true}, // CNPJ
        {"52998224726", false},   // wrong check digit
        {"11222333000182", false},
        {"529.982.247-25", true},  // typed with its mask
        {"11.222.333/0001-81", true},
        {"5299822472", false},     // 10 digits
        {"", false},
    };
    // The function returns the reason for refusing, so an empty result means the document is
    // accepted.
    for (const auto &caso : casos)
        EXPECT_EQ(CarteiraRegras::CedenteDocumentoRecusa(QString::fromLatin1(caso.digitos)).isEmpty(), caso.aceito) << caso.digitos;
}

// Wraps a map as the lookup by field name that ContaBoletoTitulo reads an account through. The
// closure owns the map, so the result may outlive the argument. A field left out reads as an empty
// string, which lets each test give only the fields it needs.
ContaBoletoTitulo::Campo conta(QVariantMap valores)
{
    return [valores = std::move(valores)](const QString &nome) { return valores.value(nome).toString(); };
}

TEST(CarteiraRegrasTest, AnAccountBeyondItsBanksSlipsIsRefusedWithTheEnginesMessage)
{
    // Stays empty if nothing is thrown, so a missing refusal fails the comparison below.
    QString recusa;
    try {
        // Six digits fit the 748 carteiras' own maximum of 6, but the bank's slips hold 4, and
        // that is the limit enforced here.
        ContaBoletoTitulo::LimitesExigir(conta({{"NUMEROBANCO", "748"}, {"AGENCIA", "387329"}, {"CODIGOCEDENTE", "12345"}}));
    } catch (const AppError &erro) {
        recusa = erro.message();
    }
    EXPECT_EQ(recusa, QString::fromUtf8("Agência do banco 748 aceita no máximo 4 dígitos: 387329."));
    EXPECT_NO_THROW(ContaBoletoTitulo::LimitesExigir(conta({{"NUMEROBANCO", "748"}, {"AGENCIA", "3873"}, {"CODIGOCEDENTE", "12345"}})));
}

TEST(CarteiraRegrasTest, TheTestSlipIsDueInTenDaysForOneRealMadeOutToTheAssignor)
{
    // The day is passed in, so the due date is fixed: 5 March plus ten days is 15 March.
    const QVariantMap v = ContaBoletoTitulo::TesteVariaveis(
        conta({{"NUMEROBANCO", "237"}, {"CARTEIRA", "09"}, {"NOMECEDENTE", QString::fromUtf8("Imobiliária Teste Ltda")}, {"AGENCIA", "1234"},
               {"AGENCIADIGITO", "5"}, {"CONTACORRENTE", "0012345"}, {"CONTACORRENTEDIGITO", "6"}, {"NOSSONUMERO", "1"}}),
        QStringLiteral("Pague em dia."), QDate(2026, 3, 5));
    EXPECT_EQ(v.value("DataVencimento").toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(v.value("DataDocumento").toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(v.value("ValorDocumento").value<Currency>(), Currency::fromUnits(1));
    EXPECT_EQ(v.value("NumeroDocumento").toString(), "TesteBoleto");
    EXPECT_EQ(v.value("NomeSacado").toString(), QString::fromUtf8("Imobiliária Teste Ltda"));
    EXPECT_EQ(v.value("MensagemPersonalizada").toString(), "Pague em dia.");
    // The digit after the hyphen is the bank code's modulo 11 check digit: 2×4 + 3×3 + 7×2 = 31,
    // remainder 9, and 11 - 9 = 2.
    EXPECT_EQ(v.value("CodigoBanco").toString(), "237-2");
    // The bar code: bank, currency 9, check digit, then the due factor and 1,00 in cents.
    const QString barras = v.value("CodigoBarras").toString();
    // Asserted first because the positions read below only make sense in a full 44-digit code.
    ASSERT_EQ(barras.size(), 44);
    EXPECT_EQ(barras.left(4), "2379");
    // Counting from 0, the check digit is at 4 and the due factor at 5 to 8, so the amount's ten
    // digits start at 9: 1,00 is 100 cents, padded with zeros.
    EXPECT_EQ(barras.mid(9, 10), "0000000100");
    // The typeable line opens with the bank and currency, 2379, followed by the first digit of the
    // bank's free field, here the 1 of agency 1234.
    EXPECT_TRUE(v.value("LinhaDigitavel").toString().startsWith("23791"));
    // The exact count catches a variable added or dropped, even one that is not checked by name.
    EXPECT_EQ(v.size(), 15);
    for (const char *nome : {"NossoNumero", "Carteira", "AgenciaCodigoCedente", "NomeBanco", "LocalPagamento"})
        EXPECT_FALSE(v.value(nome).toString().isEmpty()) << nome;

    // An account the engine cannot make slips of is refused, not printed.
    EXPECT_THROW(ContaBoletoTitulo::TesteVariaveis(conta({{"NUMEROBANCO", "748"}, {"AGENCIA", "387329"}}), {}, QDate(2026, 3, 5)),
                 AppError);
}

} // namespace
