#include "server/core/DireitosProvider.h"

#include "common/SimNao.h"
#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "platform/packet/Delta.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"

#include <QSet>
#include <QSqlRecord>

namespace DireitosProvider {

namespace {

QString consultaRecusada(const QString &tela)
{
    return QStringLiteral("Você não tem permissão para 'Consulta' de registros de '") + tela + QStringLiteral("'!");
}

// The owners the user may see, by id.
QSet<qint64> proprietariosVisiveis(ProprietarioAcesso acesso, const DireitosUsuario &direitos)
{
    const QString condicao =
        acesso == ProprietarioAcesso::Usuario
            ? QStringLiteral("confidencial = 'Não' OR usuario_id = :usuario_id")
            : QStringLiteral("id IN (SELECT DISTINCT (imovel_partilhas.proprietario_id) FROM (imovels INNER JOIN"
                             " imovel_partilhas ON imovels.id = imovel_partilhas.imovel_id) INNER JOIN imovel_comissaos"
                             " ON imovels.id = imovel_comissaos.imovel_id WHERE imovel_comissaos.corretor_id = :corretor_id)"
                             " OR usuario_id = :usuario_id");
    QVariantMap parametros{{QStringLiteral("usuario_id"), direitos.usuarioId}};
    if (acesso == ProprietarioAcesso::Corretor)
        parametros.insert(QStringLiteral("corretor_id"), direitos.corretorId);
    Reader linhas = SessaoServidor::ConexaoPrincipal().query(QStringLiteral("SELECT id FROM proprietarios WHERE ") + condicao,
                                                            parametros);
    QSet<qint64> ids;
    while (linhas.next())
        ids.insert(linhas.value(0).toLongLong());
    return ids;
}

} // namespace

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

void AntesAbrir(Provider &provider, const TelaProvider &tela)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    if (tela.tipo == TelaProvider::Tipo::Comum) {
        if (direitos.Direito(tela.tela, QStringLiteral("CONSULTA")) == Nao)
            throw AppError(consultaRecusada(tela.tela));
        return;
    }
    if (tela.tipo == TelaProvider::Tipo::ImovelProprietario) {
        if (direitos.Direito(tela.tela, QStringLiteral("CONSULTA")) == Nao)
            throw AppError(consultaRecusada(tela.tela));
        if (AcessoProprietarios(direitos) != ProprietarioAcesso::Administrador)
            provider.setRowMask(
                [coluna = -2](const Reader &linha) mutable {
                    if (coluna == -2)
                        coluna = linha.record().indexOf(QStringLiteral("confidencial"));
                    return coluna >= 0 && linha.value(coluna).toString() == Sim;
                },
                // The share itself and the owner's code: what the property's screen shows instead.
                {QStringLiteral("imovel_partilha_id"), QStringLiteral("proprietario_id"), QStringLiteral("imovel_id"),
                 QStringLiteral("porcentagem"), QStringLiteral("taxaadministracao"), QStringLiteral("codigo"),
                 QStringLiteral("confidencial")});
        return;
    }
    const ProprietarioAcesso acesso = AcessoProprietarios(direitos);
    if (acesso == ProprietarioAcesso::SemAcesso)
        throw AppError(consultaRecusada(tela.tela));
    if (acesso == ProprietarioAcesso::Administrador || tela.tipo == TelaProvider::Tipo::ProprietarioDetalhe)
        return;
    provider.setRowFilter([ids = proprietariosVisiveis(acesso, direitos), coluna = -2](const Reader &linha) mutable {
        if (coluna == -2)
            coluna = linha.record().indexOf(QStringLiteral("id"));
        return coluna >= 0 && ids.contains(linha.value(coluna).toLongLong());
    });
}

void AntesGravar(const TelaProvider &tela, const Delta &delta)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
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
