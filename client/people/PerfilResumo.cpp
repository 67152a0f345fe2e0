/*
 * Builds the HTML summary of a lead's interest profiles and, separately, reads a profile out of a
 * row. PerfilDe asks a callback for each column, so it depends on no particular dataset, and its
 * result can be passed on to Html. Html writes the fixed page head, then a heading and a list per
 * profile, taking the room and area lines from the two Montar functions. Those lines carry HTML
 * entities, so free text is escaped where it enters an item and not when the items are joined.
 */
#include "client/people/PerfilResumo.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"

namespace {

// Leaves html and body open; Html closes them after the last profile. The literal holds accented
// text and has to be read as UTF-8.
const char *const Cabecalho =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
    "<!-- saved from url=(0014)about:internet -->\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n"
    "<title>Pré cadastro</title>\r\n"
    "<style type=\"text/css\">\r\n"
    "* { margin: 0px; padding: 0px; }\r\n"
    "body { font-family: Arial, Helvetica, sans-serif; margin: 5px 5px 5px 5px; }\r\n"
    "p { font-size: 10px; padding-left: 10px; }\r\n"
    "h4 { width: auto; height: 18px; background-color: #CBD5EF; clear: both; text-indent: 5px; padding-top: 2px; "
    "font-size: 14px; margin-bottom: 4px; }\r\n"
    "ul { margin: 6px 10px; font-size: 10pt; width: 450px; margin-bottom: 2px; list-style: none; }\r\n"
    "li { width: 450px; margin-bottom: 2px; padding-left: 8px; }\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

QString numero(const std::optional<double> &v)
{
    return BrFormat::generalNumber(v.value_or(0));
}

// For text from the profile that goes into the markup: "A & B" becomes "A &amp; B", and a missing
// value becomes empty text.
QString escapar(const std::optional<QString> &t)
{
    return t ? t->toHtmlEscaped() : QString();
}

} // namespace

QString PerfilResumo::AreasResumoMontar(const PerfilInteresse &p)
{
    QStringList partes;
    // The upper bound alone decides whether a range is shown. No lower bound and an upper one of
    // 80 gives "0 até 80m²"; a lower bound of 50 with no upper one is left out.
    const auto parte = [&](const char *nome, const std::optional<double> &inicial, const std::optional<double> &final_) {
        if (final_.value_or(0) > 0)
            partes << QStringLiteral("%1: %2 até %3m²").arg(QString::fromUtf8(nome), numero(inicial), numero(final_));
    };
    parte("Área", p.areainicial, p.areafinal);
    parte("Área Útil", p.areautilinicial, p.areautilfinal);
    parte("Terreno", p.areaterinicial, p.areaterfinal);
    return partes.isEmpty() ? QStringLiteral("Nenhuma informação de área.") : partes.join(QStringLiteral(" &bull; "));
}

QString PerfilResumo::ComodosResumoMontar(const PerfilInteresse &p)
{
    // A count the lead never gave is left out: " suíte(s)" with no number reads as a fault.
    QStringList partes;
    // Tests for presence, so a count given as 0 is still written, as "0 vaga(s)".
    const auto parte = [&](const std::optional<int> &n, const char *nome) {
        if (n)
            partes << QStringLiteral("%1 %2").arg(*n).arg(QString::fromUtf8(nome));
    };
    parte(p.dormitorio, "dormitório(s)");
    parte(p.suite, "suíte(s)");
    parte(p.vaga, "vaga(s)");
    return partes.join(QStringLiteral(" &bull; "));
}

QString PerfilResumo::Html(const QList<PerfilInteresse> &perfis)
{
    QString html = QString::fromUtf8(Cabecalho);
    for (const PerfilInteresse &p : perfis) {
        // Null names are skipped, so a list holding nothing but nulls also ends as "Nenhum
        // bairro".
        QStringList nomes;
        for (const auto &b : p.Bairros)
            if (b)
                nomes << *b;
        // Escaping once after the join is enough, since the separator holds no character that
        // escaping changes.
        const QString bairros = nomes.isEmpty() ? QStringLiteral("Nenhum bairro") : nomes.join(QStringLiteral(", ")).toHtmlEscaped();
        // The type takes the first place even when it is missing, which leaves an empty first
        // item; the rooms are added only when there is text for them.
        QStringList itens{escapar(p.tipoimovel)};
        if (const QString comodos = ComodosResumoMontar(p); !comodos.isEmpty())
            itens << comodos;
        itens << QStringList{
            QStringLiteral("Valor: R$ %1 até R$ %2")
                .arg(BrFormat::number(p.valorinicial.value_or(0), 2), BrFormat::number(p.valorfinal.value_or(0), 2)),
            AreasResumoMontar(p),
            QStringLiteral("Em: %1.").arg(bairros),
        };
        html += QStringLiteral("<h4>%1</h4><ul class=\"imovel_resumo1\">").arg(escapar(p.interessado));
        // Items are inserted as finished HTML. Escaping them here would show "&bull;" as literal
        // text, so a new item made from profile text must be escaped before it joins the list.
        for (const QString &item : itens)
            html += QStringLiteral("<li title=\"\">%1</li>").arg(item);
        html += QStringLiteral("</ul>");
    }
    return html + QStringLiteral("</body> </html>");
}

// The callback gets the column name and answers its value; an invalid or null answer becomes an
// empty optional, which keeps "not given" apart from 0. The neighbourhoods are handed over ready,
// as they are not read through the callback.
PerfilInteresse PerfilResumo::PerfilDe(const std::function<QVariant(const QString &campo)> &valor, const QList<std::optional<QString>> &bairros)
{
    const auto texto = [&](const char *campo) -> std::optional<QString> {
        const QVariant v = valor(QString::fromLatin1(campo));
        return v.isNull() || !v.isValid() ? std::nullopt : std::optional<QString>(v.toString());
    };
    const auto real = [&](const char *campo) -> std::optional<double> {
        const QVariant v = valor(QString::fromLatin1(campo));
        if (v.isNull() || !v.isValid())
            return std::nullopt;
        // Money and decimal columns arrive as Currency.
        return v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
    };
    const auto inteiro = [&](const char *campo) -> std::optional<int> {
        const QVariant v = valor(QString::fromLatin1(campo));
        return v.isNull() || !v.isValid() ? std::nullopt : std::optional<int>(v.toInt());
    };
    PerfilInteresse p;
    p.interessado = texto("INTERESSADO");
    p.tipoimovel = texto("TIPOIMOVEL");
    p.valorinicial = real("VALORINICIAL");
    p.valorfinal = real("VALORFINAL");
    p.areainicial = real("AREAINICIAL");
    p.areafinal = real("AREAFINAL");
    p.areautilinicial = real("AREAUTILINICIAL");
    p.areautilfinal = real("AREAUTILFINAL");
    p.areaterinicial = real("AREATERINICIAL");
    p.areaterfinal = real("AREATERFINAL");
    p.suite = inteiro("SUITE");
    p.dormitorio = inteiro("DORMITORIO");
    p.vaga = inteiro("VAGA");
    p.Bairros = bairros;
    return p;
}
