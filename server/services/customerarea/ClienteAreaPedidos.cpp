/*
 * Checks each customer-area request against the token's person and, when it passes, writes the
 * job's parameters as a JSON object of texts. Dates are parsed first and written again in one
 * format, then the ids are checked for ownership. A refusal leaves the JSON empty, which is how
 * PedidoTrabalho tells it from an accepted request. Nothing here starts the job.
 */
#include "server/services/customerarea/ClienteAreaPedidos.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Json.h"
#include "server/services/customerarea/ClienteAreaDatas.h"
#include "server/services/customerarea/ClienteAreaPropriedade.h"

#include <vector>

namespace {

using Chaves = std::vector<std::pair<const char *, QString>>;

// The keys in the given order, every value a text.
QString JsonTexto(const Chaves &chaves)
{
    Json::Value objeto = Json::Value::object();
    // toStdString gives UTF-8, so accented values such as "Não" keep their letters.
    for (const auto &[chave, valor] : chaves)
        objeto[chave] = valor.toStdString();
    return Json::dump(objeto);
}

PedidoTrabalho Aceito(const QString &json, const QString &vencimento = {})
{
    // The answer stays empty here: an accepted request is known by its JSON, which has at least
    // its braces.
    return {json, QString(), vencimento};
}

QString Id(qint64 id)
{
    return QString::number(id);
}

} // namespace

namespace ClienteAreaPedidos {

PedidoTrabalho Boleto(Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta, const QString &dataVencimento,
                      qint64 parcelaId, const QDate &hoje)
{
    // Stays empty when no new due date is asked for; "2024-05-10" becomes "10/05/2024". A text
    // that is not blank but unreadable is refused rather than taken as no date.
    QString vencimento;
    if (!dataVencimento.trimmed().isEmpty()) {
        const std::optional<QDate> data = ClienteAreaData(dataVencimento);
        if (!data)
            return PedidoTrabalho::Recusado(QString());
        vencimento = BrFormat::date(*data);
    }
    // The instalment id comes from the request, so its link to the person is checked before it
    // enters the job.
    if (!ParcelaReceberDaPessoa(c, pessoa, parcelaId))
        return PedidoTrabalho::Recusado(RecusaPessoa);
    // The selection period is the single day `hoje`; the requested due date travels apart, in
    // "Vencimento" and in the result's own field.
    const QString dia = BrFormat::date(hoje);
    return Aceito(JsonTexto({{"Conta", conta},
                             {"ClienteArea", QStringLiteral("Sim")},
                             {"DataInicial", dia},
                             {"DataFinal", dia},
                             {"TipoAdministracao", QString()},
                             {"Carne", QStringLiteral("Não")},
                             {"TabelaId", Id(parcelaId)},
                             {"BoletoConfiguracaoId", QStringLiteral("0")},
                             {"CalcularMultaJuros", QStringLiteral("Sim")},
                             {"Vencimento", vencimento}}),
                  vencimento);
}

PedidoTrabalho Recibo(Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta, const QString &periodo,
                      qint64 inquilinoCompradorId, qint64 parcelaId)
{
    // Example: with both ids 0 and a token whose tenant id is 15, the job asks for tenant 15. If
    // the token has none, the request is refused below, since no id would narrow the job.
    const auto datas = ClienteAreaPeriodo(periodo);
    if (!datas)
        return PedidoTrabalho::Recusado(QString());
    if (inquilinoCompradorId != 0 && !InquilinoCompradorDaPessoa(pessoa, inquilinoCompradorId))
        return PedidoTrabalho::Recusado(RecusaPessoa);
    // An id of 0 means not given and skips its check; each other value, negative ones included,
    // must belong to the person.
    if (parcelaId != 0 && !ParcelaReceberDaPessoa(c, pessoa, parcelaId))
        return PedidoTrabalho::Recusado(RecusaPessoa);
    // Without a tenant the job would take every tenant's receipts of the period: the token's own.
    if (inquilinoCompradorId == 0)
        inquilinoCompradorId = pessoa.InquilinoCompradorId;
    // An instalment alone is enough, because its ownership was checked above.
    if (inquilinoCompradorId == 0 && parcelaId == 0)
        return PedidoTrabalho::Recusado(RecusaPessoa);
    return Aceito(JsonTexto({{"Conta", conta},
                             {"DataInicial", BrFormat::date(datas->first)},
                             {"DataFinal", BrFormat::date(datas->second)},
                             {"TipoData", QStringLiteral("datarecto")},
                             {"InquilinoCompradorId", Id(inquilinoCompradorId)},
                             {"TipoAdministracaoNomeId", QString()},
                             {"ContaReceberParcelaId", Id(parcelaId)}}));
}

PedidoTrabalho Repasse(Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta, const QString &periodo,
                       qint64 proprietarioId, qint64 parcelaId, bool liberados)
{
    // Comes before the period is read, so a request without ids gets this message even when its
    // period is unreadable too.
    if (proprietarioId == 0 && parcelaId == 0)
        return PedidoTrabalho::Recusado(AoMenosUmId);
    const auto datas = ClienteAreaPeriodo(periodo);
    if (!datas)
        return PedidoTrabalho::Recusado(QString());
    // When both ids are given, both must belong to the person; one valid id does not vouch for the
    // other.
    if (proprietarioId != 0 && !ProprietarioDaPessoa(pessoa, proprietarioId))
        return PedidoTrabalho::Recusado(RecusaPessoa);
    if (parcelaId != 0 && !ParcelaPagarDaPessoa(c, pessoa, parcelaId))
        return PedidoTrabalho::Recusado(RecusaPessoa);
    // An instalment id above 0 limits the job to that instalment, and an owner id above 0 groups
    // the statement. For owner 8 and instalment 0 this gives "ProcessarUnicaParcela" "Não" and
    // "Agrupado" "Sim". `liberados` selects by due date, otherwise by payment date.
    Chaves chaves{{"Conta", conta},
                  {"ProcessarUnicaParcela", parcelaId > 0 ? QStringLiteral("Sim") : QStringLiteral("Não")},
                  {"DataInicial", BrFormat::date(datas->first)},
                  {"DataFinal", BrFormat::date(datas->second)},
                  {"DataTipo", liberados ? QStringLiteral("vencimento") : QStringLiteral("datapagto")},
                  {"TipoReceita", QString()},
                  {"ProprietarioId", Id(proprietarioId)},
                  {"Agrupado", proprietarioId > 0 ? QStringLiteral("Sim") : QStringLiteral("Não")},
                  {"AdministracaoTipo", QString()},
                  {"AdministracaoId", QStringLiteral("0")},
                  {"ParcelaId", Id(parcelaId)},
                  {"Parcela", QStringLiteral("0")},
                  {"ModoPagamento", QStringLiteral("(Todos)")}};
    // The key is present only for released payouts; other requests leave it out instead of sending
    // it empty.
    if (liberados)
        chaves.emplace_back("RepasseTipo", QStringLiteral("Liberados (em aberto)"));
    return Aceito(JsonTexto(chaves));
}

PedidoTrabalho Dimob(const ClienteAreaPessoa &pessoa, const QString &conta, const QString &periodo, qint64 proprietarioId)
{
    const auto datas = ClienteAreaPeriodo(periodo);
    if (!datas)
        return PedidoTrabalho::Recusado(QString());
    // Unlike in Repasse, 0 does not skip this check: the owner id is the job's only limit to one
    // person's rows.
    if (!ProprietarioDaPessoa(pessoa, proprietarioId))
        return PedidoTrabalho::Recusado(RecusaPessoa);
    return Aceito(JsonTexto({{"Conta", conta},
                             {"DataInicial", BrFormat::date(datas->first)},
                             {"DataFinal", BrFormat::date(datas->second)},
                             {"ProprietarioId", Id(proprietarioId)}}));
}

} // namespace ClienteAreaPedidos
