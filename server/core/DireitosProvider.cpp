/*
 * Applies the user's screen rights to providers: whether a screen's records may be read, which
 * owner rows travel masked, and whether a set of changes may be written. Reading goes by the kind
 * of screen, and whatever touches the owners goes through AcessoProprietarios() instead of the
 * plain CONSULTA right. The checks work on the rights DireitosSessao::Atuais() gives for the
 * calling session, or on those passed in. A refusal leaves as an AppError, except in
 * ConsultaPermitida(), which only answers.
 */
#include "server/core/DireitosProvider.h"

#include "common/SimNao.h"
#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/data/Provider.h"
#include "platform/data/Reader.h"
#include "platform/packet/Delta.h"
#include "platform/rpc/server/CallContext.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/DireitosSessao.h"
#include "server/core/ImovelCorretorAcesso.h"

#include <QSqlRecord>
#include <algorithm>

namespace DireitosProvider {

// Same wording as mensagem() in Direito.cpp gives for Consulta; change both together, or the two
// paths refuse differently.
QString ConsultaRecusada(const QString &tela)
{
    return QStringLiteral("Você não tem permissão para 'Consulta' de registros de '") + tela + QStringLiteral("'!");
}

// The order of the tests matters. "Sim" without the freelance setting gives Usuario. Past that,
// only a broker gets anything: corretorId 7 with "Não" is Corretor, while corretorId 7 with no
// rights row is SemAcesso unless the freelance setting is on. So a missing row does not open the
// owners as it opens other screens.
ProprietarioAcesso AcessoProprietarios(const DireitosUsuario &direitos)
{
    if (direitos.AdmOuAdmFuncao())
        return ProprietarioAcesso::Administrador;
    const QString consulta = direitos.Direito(TelasSistema::Proprietario, QStringLiteral("CONSULTA"));
    if (consulta == Sim && !direitos.corretorFreeLancer)
        return ProprietarioAcesso::Usuario;
    if (direitos.corretorId <= 0 || (consulta != Sim && consulta != Nao && !direitos.corretorFreeLancer))
        return ProprietarioAcesso::SemAcesso;
    return ProprietarioAcesso::Corretor;
}

void ConsultaExigir(const TelaProvider &tela)
{
    ConsultaExigir(tela, DireitosSessao::Atuais());
}

bool ConsultaPermitida(const TelaProvider &tela, const DireitosUsuario &direitos)
{
    // These kinds are open to read for every user; the Administrativo ones are guarded on writing,
    // in AntesGravar().
    if (tela.tipo == TelaProvider::Tipo::Referencia || tela.tipo == TelaProvider::Tipo::Administrativo)
        return true;
    if (tela.tipo != TelaProvider::Tipo::Comum && tela.tipo != TelaProvider::Tipo::ImovelProprietario)
        return AcessoProprietarios(direitos) != ProprietarioAcesso::SemAcesso;
    // A screen's list may also open with the right on one of its alternative screens (either page of
    // a list, the screens a table's rows show on). The owners' screen is consulted by the owner
    // access levels (a broker sees his owners' contracts without its CONSULTA).
    const auto permitida = [&](const QString &nome) {
        if (nome == TelasSistema::Proprietario)
            return AcessoProprietarios(direitos) != ProprietarioAcesso::SemAcesso;
        return direitos.Direito(nome, QStringLiteral("CONSULTA")) != Nao;
    };
    return permitida(tela.tela) || std::any_of(tela.alternativas.cbegin(), tela.alternativas.cend(), permitida);
}

void ConsultaExigir(const TelaProvider &tela, const DireitosUsuario &direitos)
{
    // The message names the main screen even when alternatives were tried too.
    if (!ConsultaPermitida(tela, direitos))
        throw AppError(ConsultaRecusada(tela.tela));
}

bool MascaraAplicar(Provider &provider, const TelaProvider &tela)
{
    if (tela.tipo != TelaProvider::Tipo::ImovelProprietario)
        return false;
    // Two separate reasons to mask: confidential owners, for anyone below Administrador, and the
    // hidden properties. With neither, no mask is set and rows go out as read.
    const bool confidenciais = AcessoProprietarios(DireitosSessao::Atuais()) != ProprietarioAcesso::Administrador;
    // A freelance broker sees no owner of another broker's property.
    const std::optional<QSet<qint64>> ocultos = ImovelCorretorAcesso::ImoveisOcultos(*provider.connection());
    if (!confidenciais && !ocultos)
        return false;
    // The lambda is mutable to keep the two column positions after the first row. -2 means not
    // looked up yet, as indexOf() gives -1 for a missing column.
    provider.setRowMask(
        [confidenciais, ocultos = ocultos.value_or(QSet<qint64>()), confidencial = -2, imovel = -2](const Reader &linha) mutable {
            if (confidencial == -2) {
                confidencial = linha.record().indexOf(QStringLiteral("confidencial"));
                imovel = linha.record().indexOf(QStringLiteral("imovel_id"));
            }
            if (confidenciais && confidencial >= 0 && linha.value(confidencial).toString() == Sim)
                return true;
            // With property 12 hidden, a row of 12 is masked and a row of 13 is not, unless its
            // owner is confidential. Without an imovel_id column a row cannot be tied to a
            // property, so all are masked while any is hidden.
            return !ocultos.isEmpty() && (imovel < 0 || ocultos.contains(linha.value(imovel).toLongLong()));
        },
        // The share itself and the owner's code: what the property's screen shows instead.
        {QStringLiteral("imovel_partilha_id"), QStringLiteral("proprietario_id"), QStringLiteral("imovel_id"),
         QStringLiteral("porcentagem"), QStringLiteral("taxaadministracao"), QStringLiteral("codigo"),
         QStringLiteral("confidencial")});
    return true;
}

void AntesGravar(const TelaProvider &tela, const Delta &delta)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    if (tela.tipo == TelaProvider::Tipo::Administrativo) {
        // The same test as Direito::refusal() makes for Administrador. It comes before the records
        // are looked at, so even an empty delta is refused, and the rights rows are not asked
        // afterwards.
        if (!direitos.administrador && !AutorizacaoSessao::Concedida(CallContext::session(), QStringLiteral("Administrador")))
            throw AppError(QStringLiteral("Somente 'Usuários Administradores' podem alterar '") + tela.tela + QStringLiteral("'."));
        return;
    }
    // Writing looks only at the screen itself: the alternatives that may open its list for reading
    // do not count here. A screen without a rights row lets the change pass.
    for (const DeltaRecord &registro : delta.records) {
        switch (registro.kind) {
        case DeltaKind::Insert:
            if (direitos.Direito(tela.tela, QStringLiteral("INCLUSAO")) == Nao)
                throw AppError(QStringLiteral("Não há permissão para 'inclusão' de registros!"));
            break;
        case DeltaKind::Modify:
            if (direitos.Direito(tela.tela, QStringLiteral("ALTERACAO")) == Nao)
                throw AppError(QStringLiteral("Não há permissão para 'alteração' de registros!"));
            break;
        case DeltaKind::Delete:
            if (direitos.Direito(tela.tela, QStringLiteral("EXCLUSAO")) == Nao)
                throw AppError(QStringLiteral("Não há permissão para 'exclusão' de registros!"));
            break;
        }
    }
}

} // namespace DireitosProvider
