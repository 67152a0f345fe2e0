/*
 * Keeps the partner networks of an account in memory and fills them from the server. RedesCarregar
 * reads the list of networks, adds each one and has RedeParceirosCarregar fill its partners;
 * lookups afterwards work on the stored copy without asking the server. A network is found by its
 * name and a partner by its id.
 */
#include "client/shell/Redes.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/ConfiguracaoJson.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/packet/DataPacket.h"

#include <QStringList>

// An id already present is wiped back to defaults, so nothing of an earlier load survives. The
// caller fills in the rest through the reference, and should do so before adding another partner.
TRedeParceiro &TRede::AddParceiro(qint32 ParceiroId)
{
    TRedeParceiro &parceiro = m_parceiros[ParceiroId];
    parceiro = TRedeParceiro();
    parceiro.Id = ParceiroId;
    return parceiro;
}

// Answers a copy, so changes to it do not reach the network. Id 0 is not looked up: it stands for
// a neutral entry with all three display flags on.
TRedeParceiro TRede::GetParceiro(qint32 ParceiroId) const
{
    if (ParceiroId == 0) {
        TRedeParceiro neutro;
        neutro.NomeRazao = QStringLiteral("Imóvel Neutro");
        neutro.ImovelEnderecoExibir = neutro.PreCadastroDadosExibir = neutro.ProprietarioDadosExibir = true;
        return neutro;
    }
    const auto it = m_parceiros.constFind(ParceiroId);
    if (it == m_parceiros.constEnd())
        throw AppError(QStringLiteral("O parceiro %1 não participa da rede \"%2\".").arg(ParceiroId).arg(Nome));
    return *it;
}

TRede &TRedes::Add(qint32 RedeId, const QString &RedeNome, const QString &Conta)
{
    auto rede = std::make_unique<TRede>();
    rede->Id = RedeId;
    rede->Nome = RedeNome;
    rede->Conta = Conta;
    for (auto &existente : m_redes)
        if (existente->Nome == RedeNome) {
            // A network of the same name is replaced in its place, keeping the order of the list;
            // references to the old one are dead from here on. Other networks stay put, as the
            // list holds pointers.
            existente = std::move(rede);
            return *existente;
        }
    m_redes.push_back(std::move(rede));
    return *m_redes.back();
}

// An empty name and an unknown name give different messages; neither answers a null.
TRede &TRedes::GetRede(const QString &RedeNome) const
{
    if (RedeNome.isEmpty())
        throw AppError(QStringLiteral("Nenhuma rede selecionada"));
    for (const auto &rede : m_redes)
        if (rede->Nome == RedeNome)
            return *rede;
    throw AppError(QStringLiteral("A rede \"%1\" não foi encontrada.").arg(RedeNome));
}

QString TRedes::GetTodasRedes() const
{
    QStringList nomes;
    for (const auto &rede : m_redes)
        nomes.append(rede->Nome);
    // Two networks give "Centro;Litoral", an empty list an empty string.
    return nomes.join(QLatin1Char(';'));
}

void TRedes::Limpar()
{
    m_redes.clear();
}

TRedes &RedesConta()
{
    // One list for the whole process, created at the first call.
    static TRedes redes;
    return redes;
}

namespace {

QString texto(const DataPacket &pacote, const QVariantList &linha, const char *campo)
{
    // A field absent from the packet reads as empty text, which toInt then turns into 0.
    const int c = pacote.fieldIndex(QLatin1String(campo));
    return c < 0 ? QString() : linha.value(c).toString();
}

// A member's setting: "Sim" shows; anything else, or no setting, withholds.
bool exibe(const QString &definicoes, const QString &dados, const QString &chave)
{
    try {
        return JsonValorObter(definicoes, chave, {dados}) == QLatin1String("Sim");
    } catch (const AppError &) {
        return false;
    }
}

} // namespace

// Fetches partners and settings in two calls and joins them here by rede_parceiro_id. A partner
// without a settings row keeps the defaults that AddParceiro gave it.
void RedeParceirosCarregar(TSM &sm, TRede &rede)
{
    const DataPacket parceiros = sm.Redes().GetParceiros(rede.Nome);
    const DataPacket definicoes = sm.Redes().GetParceiroDefinicoes(rede.Nome);
    for (const QVariantList &linha : parceiros.rows) {
        const qint32 id = texto(parceiros, linha, "rede_parceiro_id").toInt();
        TRedeParceiro &parceiro = rede.AddParceiro(id);
        parceiro.Email = texto(parceiros, linha, "empresaemail");
        parceiro.NomeRazao = texto(parceiros, linha, "empresanomerazao");
        parceiro.Telefone = texto(parceiros, linha, "empresatelefone1");
        for (const QVariantList &definicao : definicoes.rows) {
            if (texto(definicoes, definicao, "rede_parceiro_id").toInt() != id)
                continue;
            const QString json = texto(definicoes, definicao, "definicoes");
            parceiro.Conta = texto(definicoes, definicao, "rede_parceiro_conta");
            parceiro.ImovelEnderecoExibir = exibe(json, QStringLiteral("imovels"), QStringLiteral("endereco_exibir"));
            parceiro.PreCadastroDadosExibir = exibe(json, QStringLiteral("precadastros"), QStringLiteral("contato_dados_exibir"));
            parceiro.ProprietarioDadosExibir = exibe(json, QStringLiteral("proprietarios"), QStringLiteral("contato_dados_exibir"));
            // The first settings row of a partner decides; later ones with the same id are
            // ignored.
            break;
        }
    }
}

void RedesCarregar(TSM &sm, TRedes &redes, const QString &conta)
{
    try {
        const QString lista = sm.Usuario().Redes(conta).trimmed();
        if (lista.isEmpty())
            return;
        for (const QString &entrada : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // All after the first bar is the name: "12|Centro" gives id 12 and "Centro", and a
            // further bar would stay in the name.
            const QString nome = entrada.section(QLatin1Char('|'), 1);
            const QStringList dados = sm.Redes().GetDados(nome).split(QLatin1Char(';'));
            TRede &rede = redes.Add(entrada.section(QLatin1Char('|'), 0, 0).toInt(), nome, sm.Redes().ContaByRedeNome(nome));
            // The answer is "domain;e-mail"; value() gives empty text for a part that is missing.
            rede.Dominio = dados.value(0);
            rede.Email = dados.value(1);
            RedeParceirosCarregar(sm, redes.GetRede(nome));
        }
    } catch (const std::exception &) {
        // One failure ends the whole load, but the networks added before it stay in the list, and
        // the one being loaded may be there with only some of its partners.
        MensagemInformacao(QStringLiteral("Encontramos dificuldade para retornar informações dos  parceiros da Rede. A Rede deve "
                                          "estar disponível dentro de alguns minutos."));
    }
}
