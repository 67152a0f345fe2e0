#pragma once

#include "platform/report/ReportData.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// Report expressions: fields ("Fonte.CAMPO" or "CAMPO"), variables, literals ('text', 12, 1.5),
// + - * /, = <> < > <= >=, AND OR NOT, IIF(c, a, b), SUM(x[, Band]), COUNT([Band]), Page,
// TotalPages, Date, Time, Now, and the caller's functions. No statements, no assignments: a
// template computes, it never acts.
namespace report {

// Where an expression finds its names while it runs.
class EvaluationScope {
public:
    virtual ~EvaluationScope() = default;
    // A field of the named source, or (source empty) a field of the current data or a variable.
    virtual std::optional<QVariant> lookup(const QString &source, const QString &name) = 0;
    virtual int pageNumber() const = 0;
    virtual int totalPages() const = 0;
    virtual const ReportFunction *function(const QString &name) const = 0;
};

namespace expr { struct Node; }

// SUM or COUNT over the rows of a data band; the engine feeds it each row and resets it where its
// band's scope starts (a group, a page, the data).
class Aggregate {
public:
    enum class Kind { Sum, Count };
    Aggregate(Kind kind, std::shared_ptr<const expr::Node> argument, QString band);

    Kind kind() const { return m_kind; }
    const QString &band() const { return m_band; } // empty: the data band of its section
    void reset();
    void add(EvaluationScope &scope);
    QVariant value() const;

private:
    Kind m_kind;
    std::shared_ptr<const expr::Node> m_argument;
    QString m_band;
    QVariant m_sum;
    qlonglong m_count = 0;
};

class Expression {
public:
    Expression() = default;
    // Throws AppError naming the fault and its position.
    static Expression parse(const QString &text);

    bool isEmpty() const { return !m_root; }
    QVariant evaluate(EvaluationScope &scope) const;
    const QList<std::shared_ptr<Aggregate>> &aggregates() const { return m_aggregates; }
    bool usesTotalPages() const { return m_usesTotalPages; }

private:
    std::shared_ptr<const expr::Node> m_root;
    QList<std::shared_ptr<Aggregate>> m_aggregates;
    bool m_usesTotalPages = false;
    friend class Parser;
};

// A text with [expressions] in it. A '[' inside a quoted literal of an expression does not end it;
// a '[' without its ']' is kept as written.
class TextTemplate {
public:
    static TextTemplate parse(const QString &text);

    bool hasExpressions() const;
    QString evaluate(EvaluationScope &scope, const QString &format) const;
    QList<std::shared_ptr<Aggregate>> aggregates() const;
    bool usesTotalPages() const;

private:
    struct Part {
        QString literal;
        Expression expression; // empty for a literal part
    };
    QList<Part> m_parts;
};

// The engine's own functions and names, for the designer's data tree.
struct BuiltinName {
    QString name;
    QString description;
};
const QList<BuiltinName> &builtinNames();

} // namespace report
