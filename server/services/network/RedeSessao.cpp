/*
 * Ties the session to one partner network at a time. Abrir checks the caller's membership in the
 * directory, gathers the members' settings into a RedeAberta, opens the network's database and
 * stores that object in the session, where Atual finds it for the later steps of a call. Opening
 * another network replaces the object, so Atual follows the latest successful Abrir. RedeAberta
 * then answers which members show a kind of data and whether a given row must be emptied.
 */
#include "server/services/network/RedeSessao.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/DestinoBanco.h"
#include "server/core/PesquisaImovelAcesso.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/SessaoServidor.h"


#include <algorithm>

namespace {

const QString ObjetoRede = QStringLiteral("redeaberta");
const QString Inativo = QStringLiteral("Inativo");

// Trims and ignores case, so " inativo " matches; a null status reads as empty text and counts as
// active.
bool inativo(const QVariant &status)
{
    return status.toString().trimmed().compare(Inativo, Qt::CaseInsensitive) == 0;
}

// The kinds of data a member's settings withhold: anything but "Sim" withholds (a setting that is
// missing or unreadable shows nothing).
RedeParceiroDefinicoes definicoesLer(const QString &texto)
{
    static const std::pair<const char *, const char *> flags[] = {
        {"imovels", "endereco_exibir"}, {"precadastros", "contato_dados_exibir"}, {"proprietarios", "contato_dados_exibir"}};
    Json::Value json;
    try {
        json = Json::parse(texto); // bounded depth: the text is another agency's
    } catch (const std::exception &) {
        json = Json::Value::object();
    }
    RedeParceiroDefinicoes definicoes;
    // Each kind is freed only by its own flag: {"imovels":{"endereco_exibir":"Sim"}} leaves
    // precadastros and proprietarios in retidos.
    for (const auto &[dados, flag] : flags) {
        bool exibe = false;
        // The type tests run before the value is read as text, so a flag holding true or 1 ends as
        // withheld instead of failing the read.
        if (json.is_object() && json.contains(dados) && json[dados].is_object() && json[dados].contains(flag)
            && json[dados][flag].is_string())
            exibe = json[dados][flag].get<std::string>() == "Sim";
        if (!exibe)
            definicoes.retidos.insert(QString::fromLatin1(dados));
    }
    return definicoes;
}

} // namespace

QList<qint32> RedeAberta::parceirosQueExibem(const QString &dados) const
{
    QList<qint32> ids;
    if (retidosDeTodos.contains(dados))
        return ids;
    for (auto it = parceiros.begin(); it != parceiros.end(); ++it)
        if (!it->retidos.contains(dados))
            ids.append(it.key());
    // QHash iterates in no fixed order; sorting gives the same list for the same members.
    std::sort(ids.begin(), ids.end());
    return ids;
}


bool RedeAberta::retido(const QString &dados, const QVariant &parceiroId) const
{
    // Comes before the member test, so it also covers rows that belong to no member.
    if (retidosDeTodos.contains(dados))
        return true;
    if (parceiroId.isNull() || parceiroId.toInt() == 0)
        return false;
    const auto it = parceiros.constFind(parceiroId.toInt());
    // A member the directory does not list (any more) shows nothing.
    return it == parceiros.constEnd() || it->retidos.contains(dados);
}

namespace RedeSessao {

QString ContaDaSessao()
{
    SessaoServidor::ExigirLogin();
    const QString conta = DestinoBanco::Conta(SessaoServidor::Destino());
    if (conta.isEmpty())
        throw AppError(QStringLiteral("As Redes de Imobiliárias estão disponíveis apenas para contas na nuvem."));
    return conta;
}

void ExigirContaDaSessao(const QString &ContaLogada)
{
    if (ContaLogada != ContaDaSessao())
        throw AppError(QStringLiteral("A conta informada não é a conta desta sessão."));
}

Connection &Abrir(Connection &diretorio, const QString &RedeNome)
{
    const QString conta = ContaDaSessao();
    Reader membro = diretorio.query(
        QStringLiteral("SELECT redes.id, redes.conta, redes.status, rede_parceiros.id, rede_parceiros.status FROM redes "
                       "INNER JOIN rede_parceiros ON redes.id = rede_parceiros.rede_id "
                       "WHERE redes.nome = :rede_nome AND rede_parceiros.conta = :conta"),
        {{QStringLiteral("rede_nome"), RedeNome}, {QStringLiteral("conta"), conta}});
    if (!membro.next())
        throw AppError(QStringLiteral("Sua conta não participa da rede \"%1\".").arg(RedeNome));
    if (inativo(membro.value(2)))
        throw AppError(QStringLiteral("A rede \"%1\" está inativa.").arg(RedeNome));
    if (inativo(membro.value(4)))
        throw AppError(QStringLiteral("Sua participação na rede \"%1\" está inativa.").arg(RedeNome));
    const QString contaRede = membro.value(1).toString().trimmed();
    if (contaRede.isEmpty())
        throw AppError(QStringLiteral("A rede \"%1\" não tem conta.").arg(RedeNome));

    auto rede = std::make_shared<RedeAberta>();
    rede->nome = RedeNome;
    rede->parceiroId = membro.value(3).toInt();
    // Takes every member, inactive ones and the caller included, because retido treats an id
    // absent from this map as withholding.
    Reader parceiros = diretorio.query(QStringLiteral("SELECT id, definicoes FROM rede_parceiros WHERE rede_id = :rede_id"),
                                       {{QStringLiteral("rede_id"), membro.value(0)}});
    while (parceiros.next())
        rede->parceiros.insert(parceiros.value(0).toInt(), definicoesLer(parceiros.value(1).toString()));
    // Read once here, so the answer holds for this network until the next Abrir.
    if (PesquisaImovelAcesso::EnderecosRetidos())
        rede->retidosDeTodos.insert(QStringLiteral("imovels"));

    // Reached only after the checks above have passed, so a refusal there leaves the network
    // connection and the stored RedeAberta as they were.
    Connection &conexao = SessaoConexoes::instancia().ConexaoContaAbrir(contaRede);
    // Nothing a member sends may change another agency's rows.
    conexao.execute(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
    CallContext::session().setObject(ObjetoRede, rede);
    return conexao;
}

const RedeAberta &Atual()
{
    const RedeAberta *rede = CallContext::session().object<RedeAberta>(ObjetoRede);
    // Both must be present: the settings describe the rows of that connection and have no use
    // without it.
    if (!rede || !SessaoConexoes::ConexaoRedeAtual())
        throw AppError(QStringLiteral("Nenhuma rede selecionada."));
    return *rede;
}

} // namespace RedeSessao
