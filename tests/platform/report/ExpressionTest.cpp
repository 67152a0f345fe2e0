/*
 * Runs report expressions from source text to formatted text, and checks the bracketed templates
 * built on them. A small scope answers names, page numbers and functions the way a printed row
 * would; evaluated() parses, evaluates against a fresh scope and formats. One table compares the
 * resulting text, another the message of the AppError that comes out instead. The date and time
 * cases need the FixedClock to be alive while they are evaluated.
 */
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportValue.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Names as a band over one row of "Contrato" sees them, with two variables and one function.
class RowScope : public EvaluationScope {
public:
    RowScope()
    {
        // value(0) gives a null QVariant when the call has no argument, where a plain index would
        // be out of bounds. The table calls this as dobro, so function names have to match in any
        // letter case.
        m_data.addFunction({QStringLiteral("Dobro"), {}, {}, {},
                            [](const QVariantList &a) { return value::arithmetic(value::Op::Multiply, a.value(0), 2); }});
        m_data.setVariable(QStringLiteral("NomeRelatorio"), QStringLiteral("Pasta/Lista"));
        m_data.setVariable(QStringLiteral("ChaveUsuario"), 7);
    }
    std::optional<QVariant> lookup(const QString &source, const QString &name) override
    {
        // A source other than Contrato, in whatever case, yields nullopt, which is how Outra.VALOR
        // becomes an unknown name even though VALOR exists.
        if (!source.isEmpty() && source.compare(QLatin1String("Contrato"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // The keys are upper case and the name is raised to match, so a new field must be added in
        // upper case. Fields are searched before variables and win when both share a name.
        const auto it = m_fields.constFind(name.toUpper());
        if (it != m_fields.constEnd())
            return *it;
        // Variables have no source, so they answer to bare names alone.
        return source.isEmpty() ? m_data.variable(name) : std::nullopt;
    }
    int pageNumber() const override { return 3; }
    int totalPages() const override { return 9; }
    const ReportFunction *function(const QString &name) const override { return m_data.function(name); }

private:
    ReportData m_data;
    // FIADOR holds a null QVariant, which is still a found field: lookup returns an engaged
    // optional, unlike the nullopt of an unknown name. The null cases of the table depend on that
    // difference.
    QHash<QString, QVariant> m_fields{
        {"VALOR", QVariant::fromValue(Currency::fromCents(123456))},
        {"TAXA", 0.1},
        {"MESES", qlonglong(12)},
        {"NOME", QStringLiteral("Ana D'Ávila")},
        {"INICIO", QDate(2026, 1, 31)},
        {"FIADOR", QVariant()},
    };
};

// Parsing, evaluating and formatting sit in one expression, so a fault from whichever step reaches
// the caller as an exception.
QString evaluated(const QString &text, const QString &format = {})
{
    RowScope scope;
    return value::formatted(Expression::parse(text).evaluate(scope), format);
}

} // namespace

TEST(Expression, EvaluatesTheTable)
{
    // Fixes what Date, Time and Now return. INICIO - Date then counts from 14 March back to 31
    // January 2026: 28 days of February plus 14 give -42.
    FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
    // An empty format asks for the value's default text. VALOR * TAXA is 1234.56 * 0.1 = 123.456,
    // printed as 123,46 with two decimals, and VALOR / MESES is 1234.56 / 12 = 102.88, padded to
    // 102,8800 with four.
    const struct { const char *expression, *format, *expected; } cases[] = {
        {"1 + 2 * 3", "", "7"},
        {"(1 + 2) * 3", "", "9"},
        {"7 / 2", "", "3,5"},
        {"-MESES + 2", "", "-10"},
        {"VALOR", "", "1.234,56"},
        {"Contrato.VALOR * 2", "currency", "R$ 2.469,12"},
        {"VALOR * TAXA", "number:2", "123,46"},
        {"VALOR / MESES", "number:4", "102,8800"},
        {"VALOR + 0.1", "", "1.234,66"},
        {"1234567.891", "number:2", "1.234.567,89"},
        {"1234567", "integer", "1.234.567"},
        {"'Sr(a). ' + NOME", "", "Sr(a). Ana D'Ávila"},
        {"'Sr(a). ' + NOME", "upper", "SR(A). ANA D'ÁVILA"},
        {"'it''s'", "", "it's"},
        {"'Parcela ' + MESES", "", "Parcela 12"},
        {"IIF(MESES > 6, 'longo', 'curto')", "", "longo"},
        {"IIF(FIADOR = '', 'sem', 'com')", "", "com"}, // a null is not an empty text
        {"IIF(FIADOR = FIADOR, 'nulos iguais', 'não')", "", "nulos iguais"},
        {"IIF(1 / MESES > 0 AND NOT (MESES = 12), 1, 0)", "", "0"},
        {"IIF(MESES = 0, 0, VALOR / MESES)", "number:2", "102,88"},
        {"MESES >= 12 OR 1 / 0", "", "Sim"}, // OR stops at the first true operand
        {"INICIO + 1", "", "01/02/2026"},
        {"INICIO - Date", "", "-42"},
        {"INICIO", "dateTime", "31/01/2026 00:00:00"},
        {"Date", "", "14/03/2026"},
        {"Time", "shortTime", "09:05"},
        {"Now", "", "14/03/2026 09:05:07"},
        {"'Página ' + Page + ' de ' + TotalPages", "", "Página 3 de 9"},
        {"NomeRelatorio", "", "Pasta/Lista"},
        {"ChaveUsuario + 1", "", "8"},
        {"dobro(MESES)", "", "24"},
        {"FIADOR", "currency", ""},
        {"TRUE", "", "Sim"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(evaluated(QString::fromUtf8(c.expression), QString::fromUtf8(c.format)).toStdString(), c.expected)
            << c.expression;
}

TEST(Expression, RefusesFaultsWithTheirReason)
{
    // The messages are fragments matched with contains, so the wording around them may change
    // without breaking a case.
    const struct { const char *expression, *message; } cases[] = {
        {"1 +", "esperava um valor"},
        {"(1 + 2", "esperava ')'"},
        {"'aberto", "texto sem aspas de fechamento"},
        {"1 # 2", "caractere inesperado '#'"},
        {"1 2", "sobra \"2\""},
        {"", "expressão vazia"},
        {"IIF(1, 2)", "IIF recebe três argumentos"},
        {"SUM()", "SUM recebe a expressão"},
        {"SUM(VALOR, 'Dados')", "o nome de uma banda de dados"},
        {"Page(1)", "Page não recebe argumentos"},
        {"INEXISTENTE + 1", "Nome desconhecido na expressão: \"INEXISTENTE\""},
        {"Outra.VALOR", "Nome desconhecido na expressão: \"Outra.VALOR\""},
        {"Naoexiste(1)", "Função desconhecida na expressão: \"Naoexiste\""},
        {"VALOR / 0", "Divisão por zero"},
        {"NOME * 2", "Operação inválida na expressão: multiplicação"},
    };
    for (const auto &c : cases) {
        try {
            evaluated(QString::fromUtf8(c.expression));
            // Reached when nothing was thrown; it records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << c.expression << " was accepted";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << c.expression << ": " << e.what();
        }
    }
    // The expression is valid here, so the refusal can come from the format name alone.
    EXPECT_THROW(evaluated(QStringLiteral("1"), QStringLiteral("moeda")), AppError);
}

TEST(Expression, TextTemplatesKeepBracketsInsideQuotesAndUnclosedOnes)
{
    RowScope scope;
    // The format reaches the values in the brackets and not the text around them: with number:2
    // the 12 of MESES prints as 12,00.
    const auto text = [&](const QString &t, const QString &format = {}) {
        return TextTemplate::parse(t).evaluate(scope, format).toStdString();
    };
    EXPECT_EQ(text("Total: [VALOR] em [MESES] meses", "number:2"), "Total: 1.234,56 em 12,00 meses");
    EXPECT_EQ(text("[IIF(MESES > 1, '[vários]', '[um]')] itens"), "[vários] itens");
    EXPECT_EQ(text("sem fim [MESES"), "sem fim [MESES");
    EXPECT_EQ(text("Página [Page] de [TotalPages]"), "Página 3 de 9");
    // The question is answered by the parsed template, without a scope or an evaluation.
    EXPECT_TRUE(TextTemplate::parse("[TotalPages]").usesTotalPages());
    EXPECT_FALSE(TextTemplate::parse("[Page]").usesTotalPages());
}
