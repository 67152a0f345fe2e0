/*
 * Opens every provider of the catalogue through a client of a real server and compares the answers
 * with what the fixtures list. parametrosDe fills the request, diferencas compares field
 * definitions and ordemQuebrada checks the row order; both checks answer with text, so an empty
 * result means agreement. The bytes of each answer are gathered during the pass and searched once
 * it has ended. A second test pins exact amounts. A third needs no server: it sets the compiled
 * declarations against the catalogue and against the parameters their SQL names.
 */
#include "platform/core/Currency.h"
#include "platform/data/NamedParameters.h"
#include "platform/rpc/client/RemoteError.h"
#include "server/core/DMD.h"
#include "server/core/DMDA.h"
#include "server/core/DMDC.h"
#include "server/core/DMDF.h"
#include "server/core/DMDO.h"
#include "server/core/DMDR.h"
#include "server/core/TelasBanco.h"
#include "tests/server/core/CatalogoEsperado.h"
#include "tests/server/core/ServidorModulosTeste.h"

#include <algorithm>
#include <QCborValue>
#include <QSqlRecord>
#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// The value each parameter of the catalogue takes on the example rows.
QVariantMap parametrosDe(const ProvedorEsperado &p)
{
    // The keys are in lower case because the lookup below lowers the name first; a key with a
    // capital letter would not be found and its parameter would become 1.
    static const QVariantMap valores{
        {"data", QDate(2030, 12, 31)},      {"datainicial", QDate(2000, 1, 1)}, {"datafinal", QDate(2100, 12, 31)},
        {"tipo", "Apartamento"},            {"nome", "%"},                      {"tipoapartamento", "Apartamento"},
        {"tipocasa", "Casa"},               {"tipoterreno", "Terreno"},         {"tiporural", "Rural"},
        {"tipoflat", "Flat"},               {"tipocomercial", "Comercial"},     {"tipobox", "Box"},
        {"batepapo_id", 0},                 {"sala_id", 1},                     {"usuario_tela_id", 1},
        {"ano", 2024},                      {"diainicial", 1},                  {"diafinal", 31},
        {"mesinicial", 1},                  {"mesfinal", 12},                   {"colaboradortipo", "Corretor"},
        {"tiporeceita", "LOCACAO"},         {"tiporeceitadiferente", "-"},      {"tipodespesa", "REPASSE"},
        {"tipodespesadiferente", "-"},      {"codigo", 100},
    };
    QVariantMap parametros;
    // Only the lookup is lowered; the parameter keeps the catalogue's spelling. DATAINICIAL
    // becomes 1 January 2000, while imovel_id, which the table does not hold, becomes 1.
    for (const QString &nome : p.parametros)
        parametros.insert(nome, valores.value(nome.toLower(), 1)); // keys: the first example row
    // insert replaces the value of an existing key, so this second pass overrides everything set
    // above for this one provider.
    if (p.nome == QLatin1String("dspEmail")) // the owner 1; the other person keys 0
        for (const QString &nome : p.parametros)
            parametros.insert(nome, nome.compare(QLatin1String("proprietario_id"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    return parametros;
}

// Puts a definition on one line for failure texts: name and type, then size, precision and scale
// in that order. The flags add a word only when set, so a key with size 10 and zeros for the rest
// ends in "(10,0,0) key".
QString descrever(const FieldDef &f)
{
    return QStringLiteral("%1 %2(%3,%4,%5)%6%7")
        .arg(f.name, fieldTypeName(f.type))
        .arg(f.size)
        .arg(f.precision)
        .arg(f.scale)
        .arg(f.required ? QStringLiteral(" required") : QString(), f.inKey ? QStringLiteral(" key") : QString());
}

// Where the packet differs from the catalogue on purpose: media that travel on demand are read by
// their row's key, which the catalogue leaves unmarked.
bool marcadoComoChave(const ProvedorEsperado &esperado, const CampoEsperado &campo)
{
    // Both names are compared exactly, so the exception covers the lower-case id of this one
    // provider and no other field.
    return campo.chave || (esperado.nome == QLatin1String("dspImovelMultimidia") && campo.nome == QLatin1String("id"));
}

// What differs between the catalogue's fields and the packet's, one line each.
QStringList diferencas(const ProvedorEsperado &esperado, const QList<FieldDef> &entregues)
{
    QStringList linhas;
    // Taken by value: the key mark is adjusted on the copy, and the expected list stays as the
    // catalogue gave it.
    for (CampoEsperado campo : esperado.campos) {
        campo.chave = marcadoComoChave(esperado, campo);
        // ID and id count as the same field, since the case of a column name may vary with the
        // database.
        const auto f = std::find_if(entregues.begin(), entregues.end(), [&](const FieldDef &d) {
            return d.name.compare(campo.nome, Qt::CaseInsensitive) == 0;
        });
        if (f == entregues.end()) {
            linhas << QStringLiteral("falta %1").arg(campo.nome);
            continue;
        }
        // A type left open has no definition; for such a field only its presence is checked.
        if (const std::optional<FieldDef> def = campo.definicao()) {
            FieldDef recebido = *f;
            // The names already matched apart from case. Taking over the expected spelling keeps
            // case from making the two definitions unequal.
            recebido.name = def->name;
            if (!(recebido == *def))
                linhas << QStringLiteral("%1 em vez de %2").arg(descrever(recebido), descrever(*def));
        }
    }
    // Finds surplus fields, which the loop above cannot see: five expected and six delivered leave
    // nothing missing, yet the counts differ. A single missing field is therefore reported twice,
    // by name and by count.
    if (entregues.size() != esperado.campos.size())
        linhas << QStringLiteral("%1 campos em vez de %2").arg(entregues.size()).arg(esperado.campos.size());
    return linhas;
}

// A provider that delivers all columns of a table without listing them delivers the table's columns.
ProvedorEsperado comColunasDaTabela(ProvedorEsperado p, Connection &banco)
{
    // A field list in the catalogue takes precedence over the table. A provider with neither comes
    // back unchanged and expects no fields at all.
    if (!p.campos.isEmpty() || p.todasAsColunasDe.isEmpty())
        return p;
    // The condition is never true, so no row is read, but the result still describes its columns.
    // The table name goes into the text because an identifier cannot be bound as a parameter.
    const QSqlRecord colunas = banco.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(p.todasAsColunasDe)).record();
    // The type "?" gives no definition, so diferencas checks these columns by name and number
    // only.
    for (int i = 0; i < colunas.count(); ++i)
        p.campos.append({colunas.fieldName(i), QStringLiteral("?")});
    return p;
}

// Three-way comparison: negative when a comes first, positive when b does, 0 when the pair does
// not settle the order.
int comparar(const QVariant &a, const QVariant &b)
{
    // A missing value sorts below a present one: invalid against valid gives 0 - 1 = -1, and two
    // invalid ones give 0. Rows in ascending order must thus have their nulls first.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    // Asks only for operator<; when neither amount is less than the other they are equal.
    if (a.canConvert<Currency>() && a.metaType() == QMetaType::fromType<Currency>())
        return a.value<Currency>() < b.value<Currency>() ? -1 : (b.value<Currency>() < a.value<Currency>() ? 1 : 0);
    // Values that cannot be ordered against each other are neither Less nor Greater. Unless a is a
    // string, they end as 0 and do not break the order.
    const QPartialOrdering ordem = QVariant::compare(a, b);
    if (ordem == QPartialOrdering::Less)
        return -1;
    if (ordem == QPartialOrdering::Greater)
        return 1;
    if (a.metaType().id() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return 0;
}

// The rows keep the order the catalogue declares ("ORDER BY a, b DESC", names or positions).
QString ordemQuebrada(const ProvedorEsperado &esperado, const DataPacket &pacote)
{
    // An empty order, or one described in parentheses, cannot be checked by column and counts as
    // kept.
    if (!esperado.ordem.startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        return {};
    struct Termo {
        int campo;
        bool descendente;
    };
    QList<Termo> termos;
    // The 8 characters of "ORDER BY" are cut off and the rest is split at commas. "ORDER BY
    // p.NOME, 2 DESC" gives NOME ascending and then the second column descending.
    for (QString termo : esperado.ordem.mid(8).split(QLatin1Char(','))) {
        termo = termo.trimmed();
        // The direction has to be read before the next line cuts the term at its first blank,
        // which would drop "DESC".
        const bool descendente = termo.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        termo = termo.section(QLatin1Char(' '), 0, 0);
        // Noted before the table prefix is removed, because a qualified name that is not found is
        // treated differently below.
        const bool qualificado = termo.contains(QLatin1Char('.'));
        termo = termo.section(QLatin1Char('.'), -1);
        bool numero = false;
        const int posicao = termo.toInt(&numero);
        // Positions in SQL count from 1 and packet fields from 0, so "2" means field 1. A negative
        // index stands for a column that was not found.
        const int campo = numero ? posicao - 1 : pacote.fieldIndex(termo);
        // This gives up the check for the whole packet, including the terms already collected:
        // without this column, ties between rows could not be judged.
        if (campo < 0 && qualificado)
            return {}; // a table's column the packet delivers under another name
        if (campo < 0)
            return QStringLiteral("a ordem nomeia %1, que o pacote não tem").arg(termo);
        termos.append({campo, descendente});
    }
    // Each row is compared with the one before it, so a packet of no rows or one row passes.
    for (int r = 1; r < pacote.rows.size(); ++r)
        for (const Termo &t : termos) {
            int c = comparar(pacote.rows[r - 1][t.campo], pacote.rows[r][t.campo]);
            if (t.descendente)
                c = -c;
            // The first term that differs settles the pair. Under "a, b" the row (1, 9) rightly
            // stands before (2, 3), so b must not be looked at.
            if (c < 0)
                break;
            if (c > 0)
                return QStringLiteral("linha %1 fora da ordem %2").arg(r).arg(esperado.ordem);
        }
    return {};
}

// A real server on a database holding the example rows; every provider answers as the catalogue says.
class CatalogoConformidadeTest : public ServidorModulosTeste {
protected:
    void SetUp() override
    {
        ServidorModulosTeste::SetUp();
        // A skip in the base SetUp only ends that function and returns here, so it has to be asked
        // about before the connection is used.
        if (!IsSkipped())
            SementeCatalogoCarregar(*direct);
    }
};

TEST_P(CatalogoConformidadeTest, EveryProviderDeliversTheCataloguesFieldsInItsOrder)
{
    // A user with every right of every screen but no administrator's: what a client may not see
    // stays hidden from her. The owners and the leads (none of them a broker's) are open to her.
    TelasBanco::Completar(*direct);
    direct->execute("UPDATE usuarios SET administrador = 'Não' WHERE id = 1");
    direct->execute("UPDATE usuario_permissaos SET consulta = 'Sim', inclusao = 'Sim', alteracao = 'Sim', exclusao = 'Sim',"
                    " relatorio = 'Sim' WHERE usuario_id = 1");
    direct->execute("UPDATE proprietarios SET confidencial = 'Não'");
    direct->execute("UPDATE precadastros SET corretor_id = NULL");
    auto c = client();
    const QList<ProvedorEsperado> catalogo = CatalogoEsperado();
    // Fatal, since the loop below would pass without checking anything if the fixtures gave an
    // empty list.
    ASSERT_EQ(catalogo.size(), 257);
    QByteArray pacotes; // everything that reached the client
    for (const ProvedorEsperado &p : catalogo) {
        // Puts module and provider into every failure message of this turn of the loop.
        SCOPED_TRACE((p.modulo + QLatin1Char('.') + p.nome).toStdString());
        OpenAnswer resposta;
        // A refused request counts as a failure of its provider alone; the loop goes on, so one
        // run can name several.
        try {
            // A provider without fields of its own is opened with a SELECT sent by the client.
            // That text picks two columns, hence the two fields expected further down.
            const OpenRequest pedido = p.semCampos ? OpenRequest{{}, QStringLiteral("SELECT id, nomerazao FROM outros"), -1, {}}
                                                   : OpenRequest{parametrosDe(p), {}, -1, {}};
            resposta = open(*c, p.nome, pedido, p.modulo);
        } catch (const RemoteError &e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Taken before the first check that can skip the rest, so the search at the end also
        // covers the providers opened with the client's own text.
        pacotes += QCborValue(resposta.toCbor()).toCbor();
        if (p.semCampos) {
            EXPECT_EQ(resposta.packet.fields.size(), 2) << "what the client's text selects";
            continue;
        }
        const QStringList diferentes = diferencas(comColunasDaTabela(p, *direct), resposta.packet.fields);
        EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join(QStringLiteral("\n  ")).toStdString();
        // "where id = 0" finds no row; the session's work tables hold none of this session's rows yet.
        static const QStringList semLinhas{"TDMO.dspUsuarioLog", "TDMR.dspBoleto", "TDMR.dspRecibo", "TDMR.dspRepasse",
                                           "TDMR.dspRepasseRelatorio", "TDMR.dspDimob", "TDMF.dspExibeFluxoCaixa"};
        // These providers are excused from having rows, not forbidden to have them; their fields
        // are checked like those of the others.
        if (!semLinhas.contains(p.modulo + QLatin1Char('.') + p.nome)) {
            EXPECT_FALSE(resposta.packet.rows.isEmpty()) << "no example row";
        }
        // Worth asking even of an empty packet: an unqualified order column that the packet lacks
        // is reported without any rows.
        EXPECT_EQ(ordemQuebrada(p, resposta.packet).toStdString(), "");
        for (int f = 0; f < resposta.packet.fields.size(); ++f) {
            if (resposta.packet.fields[f].type != FieldType::Currency)
                continue;
            for (const QVariantList &linha : resposta.packet.rows) {
                // The stored type is compared, not the value, so a double holding the right amount
                // would fail. An invalid value is a null and may stand in any money column.
                EXPECT_TRUE(!linha[f].isValid() || linha[f].metaType() == QMetaType::fromType<Currency>())
                    << resposta.packet.fields[f].name.toStdString();
            }
        }
    }

    // No packet holds a stored secret: password hashes, the account's and the mail server's
    // passwords, a customer-area token.
    Reader hash = direct->query("SELECT senha FROM usuarios WHERE id = 1");
    ASSERT_TRUE(hash.next());
    // Each value is sought as UTF-8 bytes in the encoded answers, so it is found in whatever field
    // it travels. CBOR keeps text as UTF-8, which leaves the characters recognisable there.
    for (const QString &segredo : {hash.value(0).toString(), QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$aGFzaC1kYS1hbmE="),
                                   QStringLiteral("hash-da-conta-9931"), QStringLiteral("smtp-segredo-7781"),
                                   QStringLiteral("ftp-segredo-1"), QStringLiteral("email-segredo-2"),
                                   QStringLiteral("unidade-segredo-3"), QStringLiteral("token-completo-abcdef"),
                                   QStringLiteral("cifra-do-site-1")})
        EXPECT_FALSE(pacotes.contains(segredo.toUtf8())) << segredo.toStdString();
}

// The expected amounts are raw whole numbers, compared without tolerance. The same numbers apply
// to Firebird and MySQL, so an amount rounded by one of them fails there.
TEST_P(CatalogoConformidadeTest, AmountsAreTheSameMoneyFromBothDatabases)
{
    auto c = client();
    const OpenAnswer agenda = open(*c, "dspAgendaCtaReceber", {{{"data", QDate(2030, 12, 31)}}, {}, -1, {}}, "TDMO");
    // Instalment 1 holds the amount with every decimal place used.
    const int parcela = agenda.packet.fieldIndex("CONTARECEBER_PARCELA_ID");
    // The instalment is found by its id, so the test does not depend on its place among the rows.
    const auto linha = std::find_if(agenda.packet.rows.cbegin(), agenda.packet.rows.cend(),
                                    [parcela](const QVariantList &l) { return l[parcela].toInt() == 1; });
    // Fatal because the next line dereferences the iterator.
    ASSERT_NE(linha, agenda.packet.rows.cend());
    EXPECT_EQ((*linha)[agenda.packet.fieldIndex("VALORPARCELA")].value<Currency>(), Currency::fromRaw(12345600));
    const OpenAnswer fiador = open(*c, "dspEmailFiadorAvalista", {{{"id", 1}}, {}, -1, {}}, "TDMO");
    EXPECT_EQ(fiador.packet.rows[0][fiador.packet.fieldIndex("DCSALARIO")].value<Currency>(), Currency::fromRaw(10000000));
    EXPECT_EQ(fiador.packet.rows[0][fiador.packet.fieldIndex("CONJUGEDCSALARIO")].value<Currency>(), Currency::fromRaw(8001000));
    const OpenAnswer contas = open(*c, "dspLookupContaCorrente", {{}, "SELECT id, conta, agencia, saldo FROM contacorrentes WHERE id = 2", -1, {}}, "TDMO");
    // A negative balance, read through a SELECT of the client's own, has to keep its sign and its
    // last digits.
    EXPECT_EQ(contas.packet.rows[0][contas.packet.fieldIndex("SALDO")].value<Currency>(), Currency::fromRaw(-200500));
}

// A set ignores order and repetition: "Id", "ID" and "nome" become the two entries id and nome.
QSet<QString> emMinusculas(const QStringList &nomes)
{
    QSet<QString> conjunto;
    for (const QString &nome : nomes)
        conjunto.insert(nome.toLower());
    return conjunto;
}

// Each row writes as the catalogue marks it, and the parameters it declares are those its SELECT
// names in both dialects, and the catalogue's.
TEST(CatalogoLinhas, EachRowDeclaresWhatTheCatalogueMarksAndItsSelectNames)
{
    // Holds addresses of the declarations, not copies, so the lists returned by CatalogoTDM() and
    // the others must stay in place while the test runs.
    QMap<QString, const ProviderDeclaration *> linhas;
    for (const auto &[modulo, catalogo] : {std::pair{"TDM", &CatalogoTDM()}, std::pair{"TDMO", &CatalogoTDMO()},
                                           std::pair{"TDMC", &CatalogoTDMC()}, std::pair{"TDMA", &CatalogoTDMA()},
                                           std::pair{"TDMF", &CatalogoTDMF()}, std::pair{"TDMR", &CatalogoTDMR()}})
        for (const ProviderDeclaration &d : *catalogo)
            linhas.insert(QString(modulo) + QLatin1Char('.') + d.definition.name, &d);
    const QList<ProvedorEsperado> esperados = CatalogoEsperado();
    EXPECT_EQ(linhas.size(), esperados.size());
    for (const ProvedorEsperado &p : esperados) {
        const ProviderDeclaration *d = linhas.value(p.modulo + QLatin1Char('.') + p.nome);
        // value() gives a null pointer for a name that is not in the map, and the lines below
        // dereference it.
        ASSERT_TRUE(d) << p.nome.toStdString();
        const Provider::Definition &def = d->definition;
        // Each of these comparisons works both ways: an option the catalogue does not mark fails
        // just as a mark without its option does.
        EXPECT_EQ(def.updateMode == UpdateMode::KeyOnly, p.notas.contains("key-only")) << p.nome.toStdString();
        EXPECT_EQ(d->ownStatements.has_value(), p.notas.contains("own-statements")) << p.nome.toStdString();
        EXPECT_EQ(bool(def.options & FetchBlobsOnDemand), p.notas.contains("blobs-on-demand")) << p.nome.toStdString();
        EXPECT_EQ(bool(def.options & RetainServerOrder), p.notas.contains("retain-order")) << p.nome.toStdString();
        EXPECT_EQ(bool(def.options & PropagateChanges), p.notas.contains("propagate-changes")) << p.nome.toStdString();
        // The sense is reversed here: accepting the client's text is the usual case, and the
        // catalogue marks the exceptions.
        EXPECT_EQ(bool(def.options & AllowCommandText), !p.notas.contains("no-command-text")) << p.nome.toStdString();
        EXPECT_FALSE(def.options & Executable) << p.nome.toStdString();
        const QSet<QString> declarados = emMinusculas(d->definition.parameters);
        EXPECT_EQ(declarados, emMinusculas(p.parametros)) << p.nome.toStdString();
        if (def.sqlFirebird.isEmpty()) // the client's text names what it needs
            continue;
        for (DatabaseKind tipo : {DatabaseKind::Firebird, DatabaseKind::MySQL}) {
            // A declaration without a MySQL text uses its Firebird text for both, so a shared
            // SELECT is parsed once under each kind.
            const QString sql = tipo == DatabaseKind::MySQL && !d->definition.sqlMySql.isEmpty() ? d->definition.sqlMySql
                                                                                                   : d->definition.sqlFirebird;
            QSet<QString> nomeados = emMinusculas(NamedParameters::toPositional(sql, tipo).names);
            QSet<QString> doCliente = declarados;
            // Removed from both sides, so it makes no difference whether the declaration lists it.
            // Removing a name that a set does not hold changes nothing.
            for (QSet<QString> *nomes : {&nomeados, &doCliente}) // the session's name is the server's to give
                nomes->remove(def.sessionParameter.toLower());
            EXPECT_EQ(nomeados, doCliente) << p.nome.toStdString();
        }
    }
}

// Runs each TEST_P above once per database; the plain TEST of the declarations runs a single time.
INSTANTIATE_TEST_SUITE_P(Databases, CatalogoConformidadeTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
