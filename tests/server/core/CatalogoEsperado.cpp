/*
 * Turns the text fixtures into the list of expected providers and fills a test database with the
 * example rows. The parser goes line by line: a name in brackets opens a provider, and the lines
 * after it describe that provider until the next bracket. Types stay text until definicao
 * translates one into a packet definition. Loading the rows has a second step, which moves the id
 * sources past the ids that the rows brought along.
 */
#include "tests/server/core/CatalogoEsperado.h"

#include "platform/data/Connection.h"
#include "platform/data/SqlScript.h"
#include "schema/IdSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace {

QString lerArquivo(const QString &nome)
{
    QFile arquivo(QStringLiteral(TAVREL_FIXTURES "/catalogo/") + nome);
    // Throws instead of returning empty text, which the parser would take for a module without
    // providers.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture ausente: " + nome.toStdString());
    return QString::fromUtf8(arquivo.readAll());
}

} // namespace

std::optional<FieldDef> CampoEsperado::definicao() const
{
    FieldDef f;
    f.name = nome;
    f.required = obrigatorio;
    f.inKey = chave;
    // The anchors make the whole type match. The size is in group 2 for both forms: varchar(50)
    // gives 50 and char(3) gives 3, with group 1 empty.
    static const QRegularExpression texto(QStringLiteral("^(var)?char\\((\\d+)\\)$"));
    static const QRegularExpression decimal(QStringLiteral("^decimal\\((\\d+),(\\d+)\\)$"));
    if (const auto m = texto.match(tipo); m.hasMatch()) {
        f.type = FieldType::String; // the Firebird schema holds char as varchar: both travel as text
        f.size = m.captured(2).toInt();
    } else if (const auto d = decimal.match(tipo); d.hasMatch()) {
        // Every decimal becomes Currency, whatever its scale: decimal(19,2) gives precision 19 and
        // scale 2.
        f.type = FieldType::Currency;
        f.precision = d.captured(1).toInt();
        f.scale = d.captured(2).toInt();
    } else if (tipo == QLatin1String("integer")) {
        f.type = FieldType::Integer;
    } else if (tipo == QLatin1String("float")) {
        f.type = FieldType::Float;
    } else if (tipo == QLatin1String("date")) {
        f.type = FieldType::Date;
    } else if (tipo == QLatin1String("timestamp")) {
        f.type = FieldType::DateTime;
    } else if (tipo == QLatin1String("text")) {
        f.type = FieldType::Memo;
    } else if (tipo == QLatin1String("blob")) {
        f.type = FieldType::Blob;
    } else {
        // Any type text not matched above ends here, "?" among them.
        return std::nullopt;
    }
    return f;
}

QList<ProvedorEsperado> CatalogoEsperado()
{
    QList<ProvedorEsperado> provedores;
    for (const char *modulo : {"TDM", "TDMO", "TDMC"}) {
        const QStringList linhas = lerArquivo(QLatin1String(modulo) + QStringLiteral(".txt")).split(QLatin1Char('\n'));
        for (const QString &linha : linhas) {
            if (linha.startsWith(QLatin1Char('#')) || linha.trimmed().isEmpty())
                continue;
            if (linha.startsWith(QLatin1Char('['))) {
                ProvedorEsperado p;
                p.modulo = QLatin1String(modulo);
                // Drops the first and last characters: "[dspEmail]" has 10, so the 8 from position
                // 1 remain. The closing bracket must therefore end the line.
                p.nome = linha.mid(1, linha.size() - 2);
                provedores.append(p);
                continue;
            }
            // Needs a provider to be open already: last() may not be called on an empty list, so
            // the first fixture has to start with a bracketed name.
            ProvedorEsperado &p = provedores.last();
            const QString chave = linha.section(QLatin1Char(' '), 0, 0);
            const QString resto = linha.section(QLatin1Char(' '), 1).trimmed();
            if (chave == QLatin1String("params"))
                p.parametros = resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            else if (chave == QLatin1String("order"))
                p.ordem = resto;
            else if (chave == QLatin1String("notes"))
                p.notas = resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            else if (chave == QLatin1String("all"))
                p.todasAsColunasDe = resto;
            else if (chave == QLatin1String("fields"))
                p.semCampos = true;
            else if (chave == QLatin1String("field")) {
                // "field NOME varchar(50) required" gives the name, the type and one mark. The
                // marks may come in either order, and a missing type is left empty.
                const QStringList partes = resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                p.campos.append({partes.value(0), partes.value(1), partes.contains(QLatin1String("key")),
                                 partes.contains(QLatin1String("required"))});
            }
        }
    }
    return provedores;
}

void SementeCatalogoCarregar(Connection &banco)
{
    const QString semente = lerArquivo(QStringLiteral("semente.sql"));
    // The rows must be in place before the sources are moved, and the same text is then searched
    // for table names.
    SqlScript::run(banco, semente);
    // The rows came with their ids: the tables' id sources start past them.
    static const QRegularExpression insercao(QStringLiteral("INSERT INTO (\\w+)"));
    // A set, so a table with many INSERT lines has its source moved once.
    QSet<QString> tabelas;
    for (auto m = insercao.globalMatch(semente); m.hasNext();)
        tabelas.insert(m.next().captured(1));
    // The ids in the fixture have to stay below 1000, or a later insert that draws its id here
    // could meet one already taken.
    for (const QString &tabela : tabelas) {
        const QString fonte = IdSource::name(tabela, banco.kind());
        if (banco.kind() == DatabaseKind::MySQL)
            banco.query(QStringLiteral("SELECT SETVAL(%1, 1000)").arg(fonte));
        else
            banco.execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1000").arg(fonte));
    }
}
