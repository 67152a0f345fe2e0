#include "server/core/DireitosProvider.h"

#include "common/SimNao.h"
#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/packet/Delta.h"
#include "server/core/DireitosSessao.h"

namespace DireitosProvider {

QString ConsultaRecusada(const QString &tela)
{
    return QStringLiteral("Você não tem permissão para 'Consulta' de registros de '") + tela + QStringLiteral("'!");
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

void ConsultaExigir(const TelaProvider &tela)
{
    ConsultaExigir(tela, DireitosSessao::Atuais());
}

void ConsultaExigir(const TelaProvider &tela, const DireitosUsuario &direitos)
{
    const bool recusada = tela.tipo == TelaProvider::Tipo::Comum
                              ? direitos.Direito(tela.tela, QStringLiteral("CONSULTA")) == Nao
                              : AcessoProprietarios(direitos) == ProprietarioAcesso::SemAcesso;
    if (recusada)
        throw AppError(ConsultaRecusada(tela.tela));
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
