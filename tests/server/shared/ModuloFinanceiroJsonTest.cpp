/*
 * Checks that the financial records are written to JSON and read back without loss, whatever the
 * process locale. Visitors passed to each record's campos reach its fields: one fills them and
 * another collects them for comparison. Golden files pin the exact text for two classes, and a
 * generic round trip covers all nine. The remaining tests cover the form of amounts, the spellings
 * a reader must accept and the messages for those it must refuse.
 */
#include "server/shared/ModuloFinanceiroJson.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QLocale>
#include <QVariantList>
#include <clocale>
#include <limits>
#include <gtest/gtest.h>

namespace {

// ADD_FAILURE does not leave the function, so a missing fixture yields an empty text and the
// caller's comparison fails as well.
QString golden(const char *name)
{
    QFile file(QStringLiteral(TAVREL_FIXTURES "/server/shared/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return QString::fromUtf8(file.readAll());
}

// Every field as a plain value, in the JSON's order, to compare two records.
struct Valores {
    // Values are added in the order campos visits them, so two lists of the same class line up
    // field by field. Names are not kept, and a mismatch shows only as unequal lists.
    QVariantList lista;
    void operator()(const char *, const qint32 &v) { lista << v; }
    void operator()(const char *, const QString &v) { lista << v; }
    void operator()(const char *, const Currency &v) { lista << v.raw(); }
    void operator()(const char *, const QDate &v) { lista << v; }
};

// Compares through campos, so a member that campos does not visit goes unnoticed here.
template <class T>
QVariantList valores(const T &registro)
{
    Valores v;
    T::campos(registro, v);
    return v.lista;
}

// Gives every field a value of its own, none the default.
struct Preenchedor {
    // One counter serves all types and goes up before use, so each field gets a value from its own
    // step.
    int n = 0;
    // The first field gets -963. The result can never be 0, the default, because 1000 is not a
    // multiple of 37.
    void operator()(const char *, qint32 &v) { v = -1000 + 37 * ++n; }
    // The text carries a quote, a backslash, a tab and non-ASCII letters, so escaping and encoding
    // are tested in each text field.
    void operator()(const char *, QString &v) { v = QStringLiteral("Ação nº %1 \"x\"\\ \t€").arg(++n); }
    void operator()(const char *, Currency &v) { v = Currency::fromRaw(-98765432101 + 1234567 * ++n); }
    // Steps of 40 days from a leap day: the first step gives 30 January 2014, and the twentieth
    // lands on 29 February 2016 itself.
    void operator()(const char *, QDate &v) { v = QDate(2016, 2, 29).addDays(++n * 40 - 800); }
};

// Decimal commas everywhere the process could take them from.
class LocalidadeVirgula {
public:
    // Both old locales are saved before the body changes them. The C one is copied into a string
    // because the pointer from setlocale may be overwritten by a later call.
    LocalidadeVirgula() : m_qt(QLocale()), m_c(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
    }
    // The locales belong to the whole process, so they are put back for the tests that follow.
    ~LocalidadeVirgula()
    {
        QLocale::setDefault(m_qt);
        std::setlocale(LC_ALL, m_c.c_str());
    }

private:
    QLocale m_qt;
    std::string m_c;
};

TEST(ModuloFinanceiroJson, GoldenPayable)
{
    TContaPagar conta;
    conta.FTipoDespesa = QStringLiteral("BENEFICIARIO");
    conta.FId = 7;
    conta.FCadastroIdNome = QStringLiteral("PROPRIETARIO_ID");
    conta.FCadastroId = 12;
    conta.FLocacaoId = 3;
    conta.FParcelamentoId = 1;
    conta.FFluxoCaixa = QStringLiteral("Sim");
    conta.FCartorio = QStringLiteral("Não");
    conta.FCobranca = QStringLiteral("Não");
    conta.FDocumento = QStringLiteral("LOC-3 - Repasse de beneficiário");
    conta.FDataEmissao = QDate(2016, 6, 1);
    conta.FDataCompetencia = QDate(2016, 6, 1);
    conta.FValor = *Currency::fromInvariantText(u"1234.50");
    conta.FStatus = QStringLiteral("Pendente");

    // Declared after the record is filled and kept to the end of the test, so both writing and
    // reading run under the comma locale.
    LocalidadeVirgula virgula;
    // The writer and the reader are each held against the same file. A mistake made alike in both
    // would survive a round trip, but not this.
    EXPECT_EQ(FinanceiroParaJson(conta), golden("TContaPagar.json"));
    EXPECT_EQ(valores(FinanceiroDeJson<TContaPagar>(golden("TContaPagar.json"))), valores(conta));
}

TEST(ModuloFinanceiroJson, GoldenReceivableInstalment)
{
    TContaReceberParcela parcela;
    parcela.FContaReceberId = 40;
    parcela.FParcelamento_Id = 2;
    parcela.FPeriodoInicio = QDate(2016, 6, 1);
    parcela.FPeriodoFim = QDate(2016, 6, 30);
    // Brazilian text takes the comma as decimal mark and points as thousands separators, as in the
    // 123.456.789,12 below.
    parcela.FTarifaBancaria = *Currency::fromBrText(u"3,30");
    parcela.FDespesaOutraDescricao = QStringLiteral("Condomínio");
    parcela.FId = 501;
    parcela.FVencimento = QDate(2016, 6, 10);
    parcela.FValorParcela = Currency::fromUnits(1000);
    parcela.FOk = QStringLiteral("Não");
    parcela.FParcela = 6;
    parcela.FTabela = QStringLiteral("contareceber_parcelas");
    parcela.FDiferenca = *Currency::fromBrText(u"-12,75");
    parcela.FDiferencaDescricao = QStringLiteral("Desconto de pontualidade");
    parcela.FMulta = Currency::fromUnits(20);
    // A raw value of 1 is the smallest amount the type holds, so the written number must not round
    // it away.
    parcela.FJuros = Currency::fromRaw(1);
    parcela.FAtualizacaoMonetaria = *Currency::fromBrText(u"123.456.789,12");
    parcela.FEventoDescricao = QStringLiteral("Aluguel de junho/2016 \"reajustado\"");

    LocalidadeVirgula virgula;
    EXPECT_EQ(FinanceiroParaJson(parcela), golden("TContaReceberParcela.json"));
    EXPECT_EQ(valores(FinanceiroDeJson<TContaReceberParcela>(golden("TContaReceberParcela.json"))), valores(parcela));
}

template <class T>
void idaEVolta()
{
    T original;
    Preenchedor preencher;
    // Given a non-const record, campos hands out references, and the visitor can fill the fields
    // in place.
    T::campos(original, preencher);
    const QString texto = FinanceiroParaJson(original);
    const T lido = FinanceiroDeJson<T>(texto);
    EXPECT_EQ(valores(lido), valores(original)) << texto.toStdString();
    // Guards the comparison above: if campos visited nothing, or the filled values were the
    // defaults, two equal lists would prove nothing.
    EXPECT_NE(valores(lido), valores(T())) << T::Classe;
}

TEST(ModuloFinanceiroJson, EveryClassComesBackAsItWentUnderACommaLocale)
{
    LocalidadeVirgula virgula;
    idaEVolta<TFinanceiroTabela>();
    idaEVolta<TContaReceber>();
    idaEVolta<TContaPagar>();
    idaEVolta<TFinanceiroTabelaParcela>();
    idaEVolta<TContaReceberParcela>();
    idaEVolta<TContaPagarParcela>();
    idaEVolta<TContaReceberPagarInsert>();
    idaEVolta<TContaReceberPagarParcela>();
    idaEVolta<TContaCorrenteLancamento>();
}

// An amount is written as the general form of its double writes it, from the smallest fraction to
// past 15 significant digits, whatever the sign.
TEST(ModuloFinanceiroJson, AmountsAreWrittenInTheGeneralForm)
{
    // The raw values cross the limit of 15 digits in both signs: 999999999999999 has 15, and
    // 1000000000000000 has 16.
    const qint64 brutos[] = {0, 1, -1, 10, 1000, 5000, 10000, 123456, -1234500, 100000000, 12000000000000, 999999999999999,
                             -999999999999999, 1000000000000000, -1000000000000000, 9876543210987654, 123456789012345678};
    for (const qint64 bruto : brutos) {
        TContaCorrenteLancamento lancamento;
        lancamento.FValor = Currency::fromRaw(bruto);
        // The closing comma pins the end of the number; without it an expected 0.1 would also be
        // found inside 0.12. This needs another field to follow FValor. QString::number ignores
        // the locale, so the expected text has a decimal point.
        const QString esperado = QStringLiteral("\"FValor\":") + QString::number(lancamento.FValor.toDouble(), 'g', 15) + u',';
        EXPECT_TRUE(FinanceiroParaJson(lancamento).contains(esperado)) << bruto << " " << esperado.toStdString();
    }
}

TEST(ModuloFinanceiroJson, ReadingTakesWhatTheSenderMayWrite)
{
    // An integer may be written as 7.0, a letter as an escape, and an amount without decimals. A
    // date is a day number counted from 30 December 1899, so 42522.0 is 1 June 2016.
    const TContaPagar conta = FinanceiroDeJson<TContaPagar>(QStringLiteral(
        R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{"FDocumento":"Repasse de benefici\u00e1rio",)"
        R"("FValor":0.30000000000000004,"FId":7.0,"FDataEmissao":42522.0,"FFinanciamentoSaldoDevedor":2}})"));
    EXPECT_EQ(conta.FDocumento, QStringLiteral("Repasse de beneficiário"));
    EXPECT_EQ(conta.FValor, Currency::fromCents(30)) << "through the number's shortest text";
    EXPECT_EQ(conta.FId, 7);
    EXPECT_EQ(conta.FDataEmissao, QDate(2016, 6, 1));
    EXPECT_EQ(conta.FFinanciamentoSaldoDevedor, Currency::fromUnits(2));
    EXPECT_EQ(conta.FDepartamentoId, 0) << "a field without a member keeps its default";
    EXPECT_TRUE(conta.FTipoDespesa.isEmpty());
    EXPECT_FALSE(conta.FDataCompetencia.isValid());

    TContaCorrenteLancamento grande;
    // This amount has 16 significant digits; written with 15 it loses its last decimal, so .7654
    // becomes .765.
    grande.FValor = *Currency::fromInvariantText(u"987654321098.7654");
    EXPECT_TRUE(FinanceiroParaJson(grande).contains(QStringLiteral("\"FValor\":987654321098.765,")))
        << "at most 15 significant digits";
}

// However the sender spells a record (spaces, escapes, a repeated name, numbers in any of JSON's
// forms, members it does not know), it reads the same.
TEST(ModuloFinanceiroJson, EverySpellingOfARecordReadsAlike)
{
    // When a name is repeated the first one wins, both for a field (7, not 8) and for the fields
    // object (9, not 10). The type may come after the fields, and an unknown member beside them is
    // skipped. Exponents are worked out before conversion: 1.5e2 is 150, or 15000 cents, and 1e-2
    // is one cent. The last two cases reach both ends of the 32-bit range.
    const struct {
        const char *texto;
        qint32 id;
        qint64 centavos;
        const char *documento;
    } casos[] = {
        {R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{"FId":7,"FValor":-12.5,"FDocumento":"Taxa ação"}})", 7, -1250, "Taxa ação"},
        {R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{"FDocumento":"Casa 🏠 nº 2","FId":7}})", 7, 0, "Casa 🏠 nº 2"},
        {" \r\n{ \"fields\" : { \"FDocumento\" : \"Taxa\" ,\t\"FId\" : -0 , \"FValor\" : 1.5e2 } , \"type\" : \"ModuloFinanceiro.TContaPagar\" }\n",
         0, 15000, "Taxa"},
        {R"({"type":"ModuloFinanceiro.TContaPagar","fields":{"FId":7,"FId":8,"FDocumento":"Aluguel \"Centro\" \\ 1\/2"}})", 7, 0,
         "Aluguel \"Centro\" \\ 1/2"},
        {R"({"type":"ModuloFinanceiro.TContaPagar","fields":{"FId":9},"fields":{"FId":10}})", 9, 0, ""},
        {R"({"type":"ModuloFinanceiro.TContaPagar","extra":{"a":[1,true,null]},"fields":{"FId":1E1,"FValor":0}})", 10, 0, ""},
        {R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{"FDocumento":"Taxa 😀","FValor":1e-2,"FId":-2147483648}})",
         std::numeric_limits<qint32>::min(), 1, "Taxa 😀"},
        {R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{"FValor":10,"FId":2147483647}})", std::numeric_limits<qint32>::max(),
         1000, ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const TContaPagar conta = FinanceiroDeJson<TContaPagar>(QString::fromUtf8(caso.texto));
        EXPECT_EQ(conta.FId, caso.id);
        EXPECT_EQ(conta.FValor, Currency::fromCents(caso.centavos));
        EXPECT_EQ(conta.FDocumento, QString::fromUtf8(caso.documento));
    }
}

TEST(ModuloFinanceiroJson, RefusalsNameWhatIsWrong)
{
    // An accepted text gives "aceito", which contains none of the expected messages, so a missing
    // refusal fails the check.
    const auto erro = [](const QString &texto) {
        try {
            FinanceiroDeJson<TContaPagar>(texto);
        } catch (const AppError &e) {
            return e.message();
        }
        return QStringLiteral("aceito");
    };
    // Wraps a list of fields in a valid record, so a refusal can only come from those fields.
    // QLatin1String reads bytes as Latin-1, so the fields passed here have to stay in ASCII.
    const auto pagar = [](const char *campos) {
        return QStringLiteral(R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{%1}})").arg(QLatin1String(campos));
    };
    // The cases go from the whole text inwards: not JSON, wrong shape, wrong or absent class,
    // absent fields, then single fields. A known class of another kind gets a different message
    // from an unknown one. Unlike a member beside fields, an unknown name inside them is refused.
    // Values must fit their type: 3000000000 exceeds 32 bits, and 42522.5 is not a whole day. The
    // last group breaks JSON's grammar, with a leading zero, a bare decimal point, a raw line
    // break, a trailing comma and a missing brace.
    const struct {
        QString texto;
        const char *mensagem;
    } casos[] = {
        {QStringLiteral("não é JSON"), "JSON inválido"},
        {QStringLiteral("[1, 2]"), "não é um objeto JSON"},
        {QStringLiteral(R"({"type":"ModuloFinanceiro.TContaReceber","id":1,"fields":{}})"),
         "é um TContaReceber, não um TContaPagar"},
        {QStringLiteral(R"({"type":"Outra.TContaPagar","id":1,"fields":{}})"), "Classe desconhecida no JSON: \"Outra.TContaPagar\""},
        {QStringLiteral(R"({"id":1,"fields":{}})"), "não diz a classe"},
        {QStringLiteral(R"({"type":"ModuloFinanceiro.TContaPagar","id":1})"), "não traz os campos"},
        {QStringLiteral(R"({"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":[]})"), "não traz os campos"},
        {pagar(R"("FTipoReceita":"LOCACAO")"), "A classe TContaPagar não tem o campo \"FTipoReceita\""},
        {pagar(R"("FId":"7")"), "campo \"FId\" não serve à classe TContaPagar"},
        {pagar(R"("FId":7.5)"), "campo \"FId\""},
        {pagar(R"("FId":3000000000)"), "campo \"FId\""},
        {pagar(R"("FDataEmissao":42522.5)"), "campo \"FDataEmissao\""},
        {pagar(R"("FDataEmissao":null)"), "campo \"FDataEmissao\""},
        {pagar(R"("FValor":"1234,5")"), "campo \"FValor\""},
        {pagar(R"("FValor":1e300)"), "campo \"FValor\""},
        {pagar(R"("FDocumento":12)"), "campo \"FDocumento\""},
        {pagar(R"("FId":123456789012345678901)"), "campo \"FId\""},
        {pagar(R"("FId":-3000000000)"), "campo \"FId\""},
        {pagar(R"("FId":07)"), "JSON inválido"},
        {pagar(R"("FValor":1.)"), "JSON inválido"},
        {pagar(R"("FDocumento":"linha
quebrada")"), "JSON inválido"},
        {pagar(R"("FId":7,)"), "JSON inválido"},
        {pagar(R"("FId":7)") + QStringLiteral(" x"), "JSON inválido"},
        {QStringLiteral(R"({"type":"ModuloFinanceiro.TContaPagar","fields":{"FId":7})"), "JSON inválido"},
    };
    // Only a fragment of the message is required, so its surrounding wording can change without
    // breaking the test.
    for (const auto &caso : casos)
        EXPECT_TRUE(erro(caso.texto).contains(QString::fromUtf8(caso.mensagem)))
            << caso.texto.toStdString() << " -> " << erro(caso.texto).toStdString();
}

} // namespace
