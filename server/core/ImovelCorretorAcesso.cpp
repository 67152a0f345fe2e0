#include "server/core/ImovelCorretorAcesso.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "platform/data/SqlWords.h"
#include "server/core/DireitosSessao.h"
#include "server/core/PesquisaImovelAcesso.h"

#include <QHash>
#include <QSqlRecord>

namespace ImovelCorretorAcesso {

namespace {

// What a hidden property's address travels as.
const QHash<QString, QVariant> &EnderecoRetido()
{
    static const QHash<QString, QVariant> colunas{
        {QStringLiteral("endereco"), QStringLiteral("Não informado")}, {QStringLiteral("tipoendereco"), QString(QLatin1String(""))},
        {QStringLiteral("numero"), QString(QLatin1String(""))},         {QStringLiteral("complemento"), QString(QLatin1String(""))},
        {QStringLiteral("cep"), QString(QLatin1String(""))},            {QStringLiteral("latitude"), QString(QLatin1String(""))},
        {QStringLiteral("longitude"), QString(QLatin1String(""))}};
    return colunas;
}

// "SELECT * FROM imovels" with nothing but conditions and order after it: no other table, no
// subquery, no alias that could dress another value as the id, no condition on the address.
bool LeituraSimples(const QString &sql, DatabaseKind tipo)
{
    const SqlWords palavras = SqlWords::of(sql, tipo);
    const QList<SqlWord> &w = palavras.words;
    if (palavras.runnableComment || w.size() < 4 || !w[0].is("select") || !w[1].isSymbol(u'*') || !w[2].is("from")
        || w[3].text != QLatin1String("imovels"))
        return false;
    for (qsizetype i = 4; i < w.size(); ++i)
        for (const char *proibida : {"select", "from", "join", "union", "intersect", "except", "as"})
            if (w[i].is(proibida))
                return false;
    // The first word after the table is a clause, not an alias of it; the conditions name no part of
    // the address (a hidden one would be found by it).
    if (w.size() > 4 && !w[4].is("where") && !w[4].is("order"))
        return false;
    for (qsizetype i = 4; i < w.size() && !w[i].is("order"); ++i)
        if (w[i].isName() && EnderecoRetido().contains(w[i].text))
            return false;
    return true;
}

qint64 Inteiro(const QVariant &valor)
{
    return valor.isValid() && !valor.isNull() ? valor.toLongLong() : 0;
}

} // namespace

bool Restrito()
{
    return PesquisaImovelAcesso::EnderecosRetidos();
}

std::optional<QSet<qint64>> ImoveisOcultos(Connection &)
{
    // The same properties the property search withholds.
    if (!Restrito())
        return std::nullopt;
    return PesquisaImovelAcesso::ImoveisOcultos();
}

void ImovelLeituraPreparar(Provider &provider, const QString &commandText)
{
    Connection &conexao = *provider.connection();
    const std::optional<QSet<qint64>> ocultos = ImoveisOcultos(conexao);
    if (!ocultos)
        return;
    // The session's own statement may have been replaced by its client too (TServidorImovel.SQLAlterar).
    const QString sql = commandText.trimmed().isEmpty() ? provider.ownSelectText() : commandText;
    if (!LeituraSimples(sql, conexao.kind()))
        throw AppError(QStringLiteral("Consulta de imóveis não permitida para este usuário."));
    provider.setRowMask(
        [ocultos = *ocultos, coluna = -2](const Reader &linha) mutable {
            if (coluna == -2)
                coluna = linha.record().indexOf(QStringLiteral("id"));
            return coluna < 0 || ocultos.contains(linha.value(coluna).toLongLong());
        },
        [](const QString &campo) -> std::optional<QVariant> {
            const auto it = EnderecoRetido().constFind(campo.toLower());
            if (it == EnderecoRetido().constEnd())
                return std::nullopt;
            return *it;
        });
}

void GravacaoVerificar(Connection &conexao, const Delta &delta, const QString &coluna)
{
    if (!Restrito())
        return;
    const int campo = delta.fieldIndex(coluna);
    QSet<qint64> conferidos;
    for (const DeltaRecord &registro : delta.records) {
        const qint64 imovel = campo < 0 ? 0
                                        : Inteiro(registro.kind == DeltaKind::Insert ? registro.currentValue(campo) : registro.oldValues.value(campo));
        if (imovel > 0 && conferidos.contains(imovel))
            continue;
        // His own listing, or a property nobody brokers yet (the one he is creating).
        const bool permitido =
            imovel > 0
            && conexao.query(QStringLiteral("SELECT 1 FROM imovel_comissaos WHERE imovel_id = :imovel_id HAVING COUNT(*) = 0 OR "
                                            "SUM(CASE WHEN corretor_id = :corretor_id AND colaboradortipo = 'Captador' THEN 1 ELSE 0 END) > 0"),
                             {{QStringLiteral("imovel_id"), imovel}, {QStringLiteral("corretor_id"), DireitosSessao::Atuais().corretorId}})
                   .next();
        if (!permitido)
            throw AppError(QStringLiteral("Não há permissão para 'alteração' de registros!\r\nEste imóvel foi captado por outro corretor."));
        conferidos.insert(imovel);
    }
}

bool RegeImovel(const QString &provider)
{
    return provider.compare(QLatin1String("dspImovel"), Qt::CaseInsensitive) == 0;
}

bool RegeProprietarios(const QString &provider)
{
    return provider.compare(QLatin1String("MdspImovelProprietario"), Qt::CaseInsensitive) == 0;
}

} // namespace ImovelCorretorAcesso
