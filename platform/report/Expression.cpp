/*
 * Turns report formulas into trees of nodes and computes their values. The text is first cut into
 * tokens, which the parser's methods combine into a tree by precedence; the root, the aggregates
 * met on the way and the total-pages mark go into an Expression. Evaluation walks the tree against
 * a scope that answers for names, page numbers and functions. SUM and COUNT nodes do not visit
 * rows themselves: they read a running Aggregate that has to be fed through add() beforehand. A
 * text with bracketed formulas is split into literal and formula parts, which are evaluated in
 * order and joined.
 */
#include "platform/report/Expression.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportValue.h"

namespace report {

namespace expr {

// Complete only here; the header merely declares it. Nodes are held through pointers to const, so
// copies of an Expression can share one tree. What changes between evaluations is the Aggregate an
// AggregateNode points to, not the tree.
struct Node {
    virtual ~Node() = default;
    virtual QVariant eval(EvaluationScope &scope) const = 0;
};

} // namespace expr

namespace {

using expr::Node;
using NodePtr = std::shared_ptr<const Node>;

struct Literal : Node {
    QVariant value;
    explicit Literal(QVariant v) : value(std::move(v)) {}
    QVariant eval(EvaluationScope &) const override { return value; }
};

struct Name : Node {
    QString source, name;
    Name(QString s, QString n) : source(std::move(s)), name(std::move(n)) {}
    QVariant eval(EvaluationScope &scope) const override
    {
        // A field that exists but is null comes back as null; only a name the scope does not find
        // is an error. It is raised at evaluation, since parsing has no scope to check against.
        if (auto v = scope.lookup(source, name))
            return *v;
        throw AppError(QStringLiteral("Nome desconhecido na expressão: \"%1\".")
                           .arg(source.isEmpty() ? name : source + QLatin1Char('.') + name));
    }
};

enum class Special { Page, TotalPages, Date, Time, Now };

struct SpecialName : Node {
    Special which;
    explicit SpecialName(Special w) : which(w) {}
    QVariant eval(EvaluationScope &scope) const override
    {
        switch (which) {
        // Widened to qlonglong, the type whole-number literals carry.
        case Special::Page: return qlonglong(scope.pageNumber());
        case Special::TotalPages: return qlonglong(scope.totalPages());
        case Special::Date: return Clock::today();
        case Special::Time: return Clock::time();
        case Special::Now: return Clock::now();
        }
        return {};
    }
};

// The parser builds this with true for NOT and false for a minus sign.
struct Unary : Node {
    bool isNot;
    NodePtr operand;
    Unary(bool n, NodePtr o) : isNot(n), operand(std::move(o)) {}
    QVariant eval(EvaluationScope &scope) const override
    {
        const QVariant v = operand->eval(scope);
        return isNot ? QVariant(!value::truth(v)) : value::negate(v);
    }
};

enum class BinaryOp { Add, Subtract, Multiply, Divide, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, And, Or };

struct Binary : Node {
    BinaryOp op;
    NodePtr left, right;
    Binary(BinaryOp o, NodePtr l, NodePtr r) : op(o), left(std::move(l)), right(std::move(r)) {}
    QVariant eval(EvaluationScope &scope) const override
    {
        // AND and OR are settled before the other operators because the right side may not be
        // wanted: when the left side decides, the right is not evaluated and an unknown name there
        // raises no error. The result is a boolean, not one of the operands.
        if (op == BinaryOp::And)
            return value::truth(left->eval(scope)) && value::truth(right->eval(scope));
        if (op == BinaryOp::Or)
            return value::truth(left->eval(scope)) || value::truth(right->eval(scope));
        const QVariant a = left->eval(scope), b = right->eval(scope);
        switch (op) {
        case BinaryOp::Add: return value::arithmetic(value::Op::Add, a, b);
        case BinaryOp::Subtract: return value::arithmetic(value::Op::Subtract, a, b);
        case BinaryOp::Multiply: return value::arithmetic(value::Op::Multiply, a, b);
        case BinaryOp::Divide: return value::arithmetic(value::Op::Divide, a, b);
        default: break;
        }
        // compare() may give no result. Then = and the four ordering tests are false and only <>
        // is true, so a <> b stays the exact opposite of a = b, while NOT (a < b) is not the same
        // as a >= b.
        const auto c = value::compare(a, b);
        switch (op) {
        case BinaryOp::Equal: return c && *c == 0;
        case BinaryOp::NotEqual: return !c || *c != 0;
        case BinaryOp::Less: return c && *c < 0;
        case BinaryOp::Greater: return c && *c > 0;
        case BinaryOp::LessEqual: return c && *c <= 0;
        case BinaryOp::GreaterEqual: return c && *c >= 0;
        default: return {};
        }
    }
};

struct Iif : Node {
    NodePtr condition, whenTrue, whenFalse;
    QVariant eval(EvaluationScope &scope) const override
    {
        // Only the chosen branch is evaluated, so the condition can shield a branch that would
        // raise an error. As a Call this would be lost, because a Call evaluates its arguments
        // before the function runs.
        return value::truth(condition->eval(scope)) ? whenTrue->eval(scope) : whenFalse->eval(scope);
    }
};

// Ignores the scope: the result is what the shared Aggregate has gathered so far. Read before its
// rows have been added, it gives 0 or a partial figure.
struct AggregateNode : Node {
    std::shared_ptr<Aggregate> aggregate;
    QVariant eval(EvaluationScope &) const override { return aggregate->value(); }
};

struct Call : Node {
    QString name;
    QList<NodePtr> arguments;
    QVariant eval(EvaluationScope &scope) const override
    {
        // Looked up at each evaluation, so parsing accepts an unknown function and the error comes
        // when the formula runs, before its arguments are evaluated.
        const ReportFunction *f = scope.function(name);
        if (!f || !f->call)
            throw AppError(QStringLiteral("Função desconhecida na expressão: \"%1\".").arg(name));
        QVariantList values;
        for (const auto &a : arguments)
            values.append(a->eval(scope));
        return f->call(values);
    }
};

enum class Tok { End, Number, Text, Identifier, Operator, Open, Close, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;
    QVariant value;
    int position = 0;
};

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Cuts the text into tokens, each with the index where it starts, and closes the list with an End
// token. The parser relies on that End to look at the current token without a bounds check; an
// empty text gives End alone.
QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(text.size());
    auto fail = [&](const QString &why, int at) -> void {
        throw AppError(QStringLiteral("Expressão inválida \"%1\": %2 na posição %3.").arg(text, why).arg(at + 1));
    };
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.position = i;
        if (c.isDigit()) {
            int j = i;
            while (j < n && text[j].isDigit())
                ++j;
            bool real = false;
            // A dot belongs to the number only when a digit follows: 1.5 is one token, while the
            // dot in "12." is rejected as an unexpected character.
            if (j + 1 < n && text[j] == QLatin1Char('.') && text[j + 1].isDigit()) {
                real = true;
                ++j;
                while (j < n && text[j].isDigit())
                    ++j;
            }
            t.kind = Tok::Number;
            const QString digits = text.mid(i, j - i);
            bool ok = false;
            if (real) {
                t.value = digits.toDouble(&ok);
            } else {
                // Whole numbers stay exact as 64-bit integers; one too large for that falls back
                // to double and may lose its last digits.
                t.value = digits.toLongLong(&ok);
                if (!ok)
                    t.value = digits.toDouble(&ok);
            }
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            int j = i + 1;
            // Only the kind of quote that opened the literal can end it, so "D'água" needs no
            // doubling. In 'a''b' the scan takes a, reads the pair as one quote, takes b and stops
            // at the last quote, giving a'b.
            for (;;) {
                if (j >= n)
                    fail(QStringLiteral("texto sem aspas de fechamento"), i);
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) { // doubled quote inside the literal
                        s += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                s += text[j++];
            }
            t.kind = Tok::Text;
            t.value = s;
            i = j + 1;
        } else if (isNameStart(c)) {
            int j = i;
            // A dot stays in the name when a letter or underscore follows, so Fonte.CAMPO arrives
            // as one token and identifier() splits it.
            while (j < n && (isNameChar(text[j]) || (text[j] == QLatin1Char('.') && j + 1 < n && isNameStart(text[j + 1]))))
                ++j;
            t.kind = Tok::Identifier;
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.kind = Tok::Open;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Tok::Close;
            ++i;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
            t.kind = Tok::Comma;
            ++i;
        } else {
            // The first match wins, so the two-character operators must stay ahead of their first
            // characters. With < in front, <= would become < and =, which the grammar rejects.
            static const QStringList operators = {"<>", "<=", ">=", "+", "-", "*", "/", "=", "<", ">"};
            bool found = false;
            for (const auto &op : operators)
                if (QStringView(text).mid(i).startsWith(op)) {
                    t.kind = Tok::Operator;
                    t.text = op;
                    i += int(op.size());
                    found = true;
                    break;
                }
            if (!found)
                fail(QStringLiteral("caractere inesperado '%1'").arg(c), i);
        }
        tokens.append(t);
    }
    Token end;
    end.position = n;
    tokens.append(end);
    return tokens;
}

} // namespace

// Recursive descent: each level asks the next tighter one for its operands, from orExpression()
// down to primary(). The class stands outside the unnamed namespace because Expression names
// report::Parser as its friend; moved inside, it would be a different class without access to
// m_root. One parser serves one text, as its position and collected aggregates are not reset.
class Parser {
public:
    explicit Parser(const QString &text) : m_text(text), m_tokens(tokenize(text)) {}

    Expression run()
    {
        Expression e;
        if (peek().kind == Tok::End)
            fail(QStringLiteral("expressão vazia"));
        e.m_root = orExpression();
        // The grammar stops at the first token it cannot use, so whatever is left is an error: in
        // "1 2" it is the 2, in "a < b < c" the second <.
        if (peek().kind != Tok::End)
            fail(QStringLiteral("sobra \"%1\"").arg(m_text.mid(peek().position)));
        // The same objects the tree's nodes read, so rows added through this list show up in
        // evaluate().
        e.m_aggregates = m_aggregates;
        e.m_usesTotalPages = m_usesTotalPages;
        return e;
    }

private:
    const Token &peek() const { return m_tokens[m_at]; }
    // Callers check the current token's kind first, so End is never taken and m_at stays inside
    // the list.
    Token take() { return m_tokens[m_at++]; }
    bool isKeyword(const char *word) const
    {
        // To the tokenizer a keyword is an ordinary identifier; it counts as one only where the
        // grammar asks for it, in any letter case.
        return peek().kind == Tok::Identifier && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isOperator(const char *op) const { return peek().kind == Tok::Operator && peek().text == QLatin1String(op); }

    [[noreturn]] void fail(const QString &why) const
    {
        throw AppError(QStringLiteral("Expressão inválida \"%1\": %2 na posição %3.")
                           .arg(m_text, why).arg(peek().position + 1));
    }
    void expect(Tok kind, const QString &what)
    {
        if (peek().kind != kind)
            fail(QStringLiteral("esperava %1").arg(what));
        take();
    }

    NodePtr orExpression()
    {
        NodePtr left = andExpression();
        while (isKeyword("OR")) {
            take();
            left = std::make_shared<Binary>(BinaryOp::Or, left, andExpression());
        }
        return left;
    }
    NodePtr andExpression()
    {
        NodePtr left = notExpression();
        while (isKeyword("AND")) {
            take();
            left = std::make_shared<Binary>(BinaryOp::And, left, notExpression());
        }
        return left;
    }
    NodePtr notExpression()
    {
        if (isKeyword("NOT")) {
            take();
            // The recursion allows NOT NOT x. The innermost operand is a whole comparison, so NOT
            // a = b means NOT (a = b).
            return std::make_shared<Unary>(true, notExpression());
        }
        return comparison();
    }
    NodePtr comparison()
    {
        NodePtr left = additive();
        static const QList<std::pair<const char *, BinaryOp>> ops = {
            {"=", BinaryOp::Equal}, {"<>", BinaryOp::NotEqual}, {"<", BinaryOp::Less},
            {">", BinaryOp::Greater}, {"<=", BinaryOp::LessEqual}, {">=", BinaryOp::GreaterEqual}};
        // isOperator() compares the whole token, so the order of this list does not matter. One
        // comparison is taken, not a chain; a second needs parentheses, as in (a < b) = c.
        for (const auto &[text, op] : ops)
            if (isOperator(text)) {
                take();
                return std::make_shared<Binary>(op, left, additive());
            }
        return left;
    }
    NodePtr additive()
    {
        NodePtr left = multiplicative();
        // Folding to the left keeps subtraction in order: 10 - 3 - 2 becomes (10 - 3) - 2 = 5,
        // where recursion on the right would give 10 - (3 - 2) = 9.
        while (isOperator("+") || isOperator("-")) {
            const BinaryOp op = take().text == QLatin1String("+") ? BinaryOp::Add : BinaryOp::Subtract;
            left = std::make_shared<Binary>(op, left, multiplicative());
        }
        return left;
    }
    NodePtr multiplicative()
    {
        // Operands may carry their own sign, so 6 / -2 needs no parentheses and -a * b negates a
        // first.
        NodePtr left = unary();
        while (isOperator("*") || isOperator("/")) {
            const BinaryOp op = take().text == QLatin1String("*") ? BinaryOp::Multiply : BinaryOp::Divide;
            left = std::make_shared<Binary>(op, left, unary());
        }
        return left;
    }
    NodePtr unary()
    {
        if (isOperator("-")) {
            take();
            return std::make_shared<Unary>(false, unary());
        }
        if (isOperator("+")) {
            take();
            return unary();
        }
        return primary();
    }

    // Reads the list with both its parentheses. An empty pair gives an empty list; a comma
    // promises another argument, so (1,) fails in primary().
    QList<NodePtr> arguments()
    {
        QList<NodePtr> list;
        expect(Tok::Open, QStringLiteral("'('"));
        if (peek().kind != Tok::Close) {
            list.append(orExpression());
            while (peek().kind == Tok::Comma) {
                take();
                list.append(orExpression());
            }
        }
        expect(Tok::Close, QStringLiteral("')'"));
        return list;
    }

    // A band named as an aggregate's last argument.
    QString bandName(const NodePtr &node)
    {
        // The argument has already been parsed as an expression, and a bare word there became a
        // Name without a source, from which the band is recovered. A dotted name, a number or a
        // reserved word such as Page gives something else and is refused.
        const auto *name = dynamic_cast<const Name *>(node.get());
        if (!name || !name->source.isEmpty())
            fail(QStringLiteral("o último argumento de SUM e COUNT é o nome de uma banda de dados"));
        return name->name;
    }

    NodePtr primary()
    {
        const Token t = peek();
        switch (t.kind) {
        case Tok::Number:
        case Tok::Text:
            take();
            return std::make_shared<Literal>(t.value);
        case Tok::Open: {
            take();
            // Parentheses restart at the loosest level and leave no node of their own; the
            // grouping lives in the shape of the tree.
            NodePtr inner = orExpression();
            expect(Tok::Close, QStringLiteral("')'"));
            return inner;
        }
        case Tok::Identifier:
            return identifier();
        default:
            fail(QStringLiteral("esperava um valor"));
        }
    }

    NodePtr identifier()
    {
        const Token t = take();
        const QString upper = t.text.toUpper();
        const bool call = peek().kind == Tok::Open;
        static const QList<std::pair<const char *, Special>> specials = {
            {"PAGE", Special::Page}, {"TOTALPAGES", Special::TotalPages}, {"DATE", Special::Date},
            {"TIME", Special::Time}, {"NOW", Special::Now}};
        // Reserved names are tried before fields and functions, in any letter case. A bare field
        // called Date is therefore out of reach, but Fonte.Date is compared whole and goes on as a
        // field.
        for (const auto &[name, which] : specials)
            if (upper == QLatin1String(name)) {
                // arguments() also consumes the parentheses, so Page and Page() mean the same.
                if (call && !arguments().isEmpty())
                    fail(QStringLiteral("%1 não recebe argumentos").arg(t.text));
                // Set while parsing, so it holds even when the name sits in an IIF branch that is
                // not chosen.
                if (which == Special::TotalPages)
                    m_usesTotalPages = true;
                return std::make_shared<SpecialName>(which);
            }
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE"))
            return std::make_shared<Literal>(upper == QLatin1String("TRUE"));
        if (!call) {
            // Only the first dot separates: A.B.C asks source A for the name B.C.
            const int dot = int(t.text.indexOf(QLatin1Char('.')));
            if (dot < 0)
                return std::make_shared<Name>(QString(), t.text);
            return std::make_shared<Name>(t.text.left(dot), t.text.mid(dot + 1));
        }
        const QList<NodePtr> args = arguments();
        if (upper == QLatin1String("IIF")) {
            if (args.size() != 3)
                fail(QStringLiteral("IIF recebe três argumentos"));
            auto node = std::make_shared<Iif>();
            node->condition = args[0];
            node->whenTrue = args[1];
            node->whenFalse = args[2];
            return node;
        }
        if (upper == QLatin1String("SUM") || upper == QLatin1String("COUNT")) {
            const bool sum = upper == QLatin1String("SUM");
            const int maxArgs = sum ? 2 : 1;
            if (args.size() > maxArgs || (sum && args.isEmpty()))
                fail(sum ? QStringLiteral("SUM recebe a expressão e, opcionalmente, a banda")
                         : QStringLiteral("COUNT recebe, opcionalmente, a banda"));
            // The band follows SUM's expression but is COUNT's only argument. SUM(V, Itens) has 2
            // arguments, more than 1, so args[1] names the band; COUNT(Itens) takes args[0];
            // SUM(V) leaves the band empty.
            const int bandArg = sum ? 1 : 0;
            const QString band = args.size() > bandArg ? bandName(args[bandArg]) : QString();
            auto node = std::make_shared<AggregateNode>();
            // COUNT gets a null argument, which works because Aggregate::add() returns for COUNT
            // before using it.
            node->aggregate = std::make_shared<Aggregate>(sum ? Aggregate::Kind::Sum : Aggregate::Kind::Count,
                                                          sum ? args[0] : NodePtr(), band);
            m_aggregates.append(node->aggregate);
            return node;
        }
        auto node = std::make_shared<Call>();
        node->name = t.text;
        node->arguments = args;
        return node;
    }

    QString m_text;
    QList<Token> m_tokens;
    int m_at = 0;
    QList<std::shared_ptr<Aggregate>> m_aggregates;
    bool m_usesTotalPages = false;
};

Aggregate::Aggregate(Kind kind, std::shared_ptr<const expr::Node> argument, QString band)
    : m_kind(kind), m_argument(std::move(argument)), m_band(std::move(band))
{
}

void Aggregate::reset()
{
    // An invalid value, not 0, marks a sum that has seen nothing; add() then takes the first value
    // as it is, with its own type.
    m_sum = QVariant();
    m_count = 0;
}

void Aggregate::add(EvaluationScope &scope)
{
    // COUNT counts rows, whatever they hold.
    if (m_kind == Kind::Count) {
        ++m_count;
        return;
    }
    const QVariant v = m_argument->eval(scope);
    // A null is left out instead of spoiling the total: for 5, null and 2, m_sum becomes 5, stays
    // 5 and becomes 7.
    if (v.isNull() || !v.isValid())
        return;
    m_sum = m_sum.isValid() ? value::arithmetic(value::Op::Add, m_sum, v) : v;
    ++m_count;
}

QVariant Aggregate::value() const
{
    if (m_kind == Kind::Count)
        return m_count;
    // With no values the sum is a whole 0, not null, so a formula over an empty band still has a
    // number to work with.
    return m_sum.isValid() ? m_sum : QVariant(qlonglong(0));
}

Expression Expression::parse(const QString &text)
{
    return Parser(text).run();
}

QVariant Expression::evaluate(EvaluationScope &scope) const
{
    // Only a default-constructed Expression lacks a root; parse() throws on empty text instead of
    // returning one.
    return m_root ? m_root->eval(scope) : QVariant();
}

// Splits the text into alternating pieces: "Total: [SUM(V)] un." gives the literal "Total: ", the
// formula SUM(V) and the literal " un.". Empty literals are not stored, so two formulas can be
// neighbours.
TextTemplate TextTemplate::parse(const QString &text)
{
    TextTemplate t;
    QString literal;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // Find the closing bracket outside quoted literals.
        int j = i + 1;
        // The quote that is open, null outside literals. A doubled quote needs no case of its own:
        // it closes the literal and at once opens it again.
        QChar quote;
        int depth = 0;
        for (; j < n; ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']')) {
                // Only a ] met at depth 0 ends the formula. In [a[b]c] the inner [ raises depth to
                // 1, the first ] lowers it to 0, and the last one stops the scan.
                if (depth-- == 0)
                    break;
            }
        }
        if (j >= n) {
            // Without a closing bracket, or with a quote left open before it, everything from the
            // [ on becomes plain text, later formulas included.
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            t.m_parts.append({literal, {}});
        literal.clear();
        // Syntax errors pass through to the caller, [] among them. A formula part is thus never
        // empty, which lets the other methods take an empty expression as the sign of a literal
        // part.
        t.m_parts.append({QString(), Expression::parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.m_parts.append({literal, {}});
    return t;
}

bool TextTemplate::hasExpressions() const
{
    for (const auto &p : m_parts)
        if (!p.expression.isEmpty())
            return true;
    return false;
}

QString TextTemplate::evaluate(EvaluationScope &scope, const QString &format) const
{
    QString out;
    // The one format is applied to each formula's value; literals pass through untouched.
    for (const auto &p : m_parts)
        out += p.expression.isEmpty() ? p.literal : value::formatted(p.expression.evaluate(scope), format);
    return out;
}

// Hands out the very objects the parts read, so adding to them or resetting them changes what
// evaluate() gives next, also in copies of this template.
QList<std::shared_ptr<Aggregate>> TextTemplate::aggregates() const
{
    QList<std::shared_ptr<Aggregate>> list;
    for (const auto &p : m_parts)
        list += p.expression.aggregates();
    return list;
}

bool TextTemplate::usesTotalPages() const
{
    for (const auto &p : m_parts)
        if (p.expression.usesTotalPages())
            return true;
    return false;
}

// Descriptive text only: the parser does not consult this list, so a new built-in has to be added
// both here and in Parser::identifier().
const QList<BuiltinName> &builtinNames()
{
    static const QList<BuiltinName> names = {
        {QStringLiteral("IIF(condição, se verdadeiro, se falso)"), QStringLiteral("Escolhe um de dois valores")},
        {QStringLiteral("SUM(expressão, Banda)"), QStringLiteral("Soma sobre as linhas de uma banda de dados")},
        {QStringLiteral("COUNT(Banda)"), QStringLiteral("Conta as linhas de uma banda de dados")},
        {QStringLiteral("Page"), QStringLiteral("Número da página")},
        {QStringLiteral("TotalPages"), QStringLiteral("Total de páginas")},
        {QStringLiteral("Date"), QStringLiteral("Data de hoje")},
        {QStringLiteral("Time"), QStringLiteral("Hora atual")},
        {QStringLiteral("Now"), QStringLiteral("Data e hora atuais")},
    };
    return names;
}

} // namespace report
