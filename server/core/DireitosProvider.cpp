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

// The owner a sub-record's parameters name ("proprietario_id", or "id" for the owner's
// properties); 0 when none.
qint64 proprietarioDosParametros(const QVariantMap &parametros)
{
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (it.key().compare(QLatin1String("proprietario_id"), Qt::CaseInsensitive) == 0
            || it.key().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            return it.value().toLongLong();
    return 0;
}

} // namespace

QSet<qint64> ProprietariosVisiveis(ProprietarioAcesso acesso, const DireitosUsuario &direitos)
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

void AntesAbrir(Provider &provider, const TelaProvider &tela, const QVariantMap &parametros)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    if (tela.tipo == TelaProvider::Tipo::Comum) {
        if (direitos.Direito(tela.tela, QStringLiteral("CONSULTA")) == Nao)
            throw AppError(consultaRecusada(tela.tela));
        return;
    }
    const ProprietarioAcesso acesso = AcessoProprietarios(direitos);
    if (acesso == ProprietarioAcesso::SemAcesso)
        throw AppError(consultaRecusada(tela.tela));
    if (acesso == ProprietarioAcesso::Administrador)
        return;
    const bool detalhe = tela.tipo == TelaProvider::Tipo::ProprietarioDetalhe;
    // A sub-record row names its owner when it carries the column; otherwise the parameters do.
    QSet<qint64> visiveis = ProprietariosVisiveis(acesso, direitos);
    const bool parametroVisivel = detalhe && visiveis.contains(proprietarioDosParametros(parametros));
    provider.setRowFilter([ids = std::move(visiveis), coluna = -2, detalhe, parametroVisivel](const Reader &linha) mutable {
        if (coluna == -2)
            coluna = linha.record().indexOf(detalhe ? QStringLiteral("proprietario_id") : QStringLiteral("id"));
        if (coluna < 0)
            return parametroVisivel;
        return ids.contains(linha.value(coluna).toLongLong());
    });
}

void AntesGravar(const TelaProvider &tela, const Delta &delta)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    if (tela.tipo == TelaProvider::Tipo::ProprietarioDetalhe) {
        const ProprietarioAcesso acesso = AcessoProprietarios(direitos);
        if (acesso == ProprietarioAcesso::SemAcesso)
            throw AppError(consultaRecusada(tela.tela));
        const int coluna = delta.fieldIndex(QStringLiteral("proprietario_id"));
        if (acesso != ProprietarioAcesso::Administrador) {
            if (coluna < 0)
                throw AppError(consultaRecusada(tela.tela));
            const QSet<qint64> visiveis = ProprietariosVisiveis(acesso, direitos);
            for (const DeltaRecord &registro : delta.records)
                for (const QVariant &dono : {registro.oldValues.value(coluna), registro.currentValue(coluna)})
                    if (dono.isValid() && !dono.isNull() && !visiveis.contains(dono.toLongLong()))
                        throw AppError(consultaRecusada(tela.tela));
        }
    }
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
