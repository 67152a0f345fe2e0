/*
 * Answers what the logged-in user may do from rows held in shared data sets, and reopens the
 * owners' set with a filter that matches the answer. No answer is cached: each check reads the
 * current row, so moving a cursor changes later answers. Through usuarioCampo and Direito, a
 * closed or empty set reads as empty text, which equals no granted right. ProprietarioAcesso ties
 * the parts together: it locates the owners' screen, clears the old conditions, picks the access
 * level and passes its condition to proprietariosReabrir.
 */
#include "client/shell/Permissoes.h"

#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "common/MelroSqlConstrutor.h"
#include "common/SimNao.h"
#include "common/TelasSistema.h"

PermissoesUsuario::PermissoesUsuario(ModulosCliente &modulos, std::function<QString()> dialeto)
    : m_modulos(modulos), m_dialeto(std::move(dialeto))
{
}

ClientDataSet &PermissoesUsuario::usuario() const
{
    return m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
}

ClientDataSet &PermissoesUsuario::permissoes() const
{
    return m_modulos.DMO().dataSet(QStringLiteral("cdsUsuarioPermissao"));
}

QString PermissoesUsuario::usuarioCampo(const QString &campo) const
{
    const ClientDataSet &u = usuario();
    return u.isActive() && !u.isEmpty() ? u.value(campo).toString() : QString();
}

bool PermissoesUsuario::UsuarioAdmOuAdmFuncao() const
{
    return usuarioCampo(QStringLiteral("ADMINISTRADOR")) == Sim || usuarioCampo(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")) == Sim;
}

bool PermissoesUsuario::UsuarioCorretor() const
{
    return !usuarioCampo(QStringLiteral("CORRETOR_ID")).isEmpty();
}

bool PermissoesUsuario::CorretorFreeLancer() const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Opened on first use and left open, so later calls find it active.
    if (!configuracoes.isActive())
        configuracoes.open();
    return !configuracoes.isEmpty() && configuracoes.value(QStringLiteral("IMOVELCONSULTASOMENTECAPTADOS")).toString() == Sim;
}

bool PermissoesUsuario::TelaLocalizar(const QString &tela)
{
    ClientDataSet &p = permissoes();
    // A successful locate leaves the cursor on the row that Direito reads. After a false, Direito
    // says nothing about this screen, as it reads whatever row is current.
    return p.isActive() && p.locate(QStringLiteral("lookupTela"), {tela});
}

QString PermissoesUsuario::Direito(const QString &campo) const
{
    const ClientDataSet &p = permissoes();
    return p.isActive() && !p.isEmpty() ? p.value(campo).toString() : QString();
}

TProprietarioAcesso PermissoesUsuario::ProprietarioAcesso(bool DataSetReabrir, const QString &WhereAdicional)
{
    // Without a row for the owners' screen the user has no query right on it (not another screen's).
    const QString consulta = TelaLocalizar(TelasSistema::Proprietario) ? Direito(QStringLiteral("CONSULTA")) : QString();
    TQuery &consultaProprietarios = m_modulos.DMC().construtor(QStringLiteral("mscProprietario")).Querys().Items(0);
    // Cleared on every call, even without DataSetReabrir, so that conditions of an earlier call do
    // not pile up with the new ones.
    consultaProprietarios.Where_Firebird().Clear();
    consultaProprietarios.Where_MySQL().Clear();
    const qint64 usuarioId = usuario().value(QStringLiteral("ID")).toLongLong();

    if (UsuarioAdmOuAdmFuncao()) {
        if (DataSetReabrir)
            proprietariosReabrir(WhereAdicional, QString());
        return TProprietarioAcesso::paAdministrador;
    }
    const bool freeLancer = CorretorFreeLancer();
    // With the agency's restriction on, Sim is not enough: a broker falls through to paCorretor
    // and a user who is no broker to paSemAcesso.
    if (consulta == Sim && !freeLancer) {
        if (DataSetReabrir)
            proprietariosReabrir(WhereAdicional, QStringLiteral("confidencial = 'Não' OR usuario_id = %1").arg(usuarioId));
        return TProprietarioAcesso::paUsuario;
    }
    // A broker passes with Sim or Nao in CONSULTA, or with neither when the restriction is on. The
    // owners' set is not reopened on this return, so the caller has to go by the result.
    if (!UsuarioCorretor() || (consulta != Sim && consulta != Nao && !freeLancer))
        return TProprietarioAcesso::paSemAcesso;
    if (DataSetReabrir) {
        const qint64 corretorId = usuario().value(QStringLiteral("CORRETOR_ID")).toLongLong();
        proprietariosReabrir(WhereAdicional,
                             QStringLiteral(" id IN (SELECT DISTINCT (imovel_partilhas.proprietario_id) FROM (imovels INNER JOIN "
                                            "imovel_partilhas ON imovels.id = imovel_partilhas.imovel_id) INNER JOIN imovel_comissaos "
                                            "ON imovels.id = imovel_comissaos.imovel_id WHERE imovel_comissaos.corretor_id = %1) "
                                            "OR proprietarios.usuario_id = %2")
                                 .arg(corretorId)
                                 .arg(usuarioId));
    }
    return TProprietarioAcesso::paCorretor;
}

void PermissoesUsuario::proprietariosReabrir(const QString &whereAdicional, const QString &acesso)
{
    ClientDataSet &proprietarios = m_modulos.DMC().dataSet(QStringLiteral("cdsProprietario"));
    TMelroSqlConstrutor &construtor = m_modulos.DMC().construtor(QStringLiteral("mscProprietario"));
    TQuery &consulta = construtor.Querys().Items(0);
    // Closed before its statement changes, so that the open below runs the new one.
    proprietarios.close();
    // Each condition in parentheses: an access condition with OR must not escape the AND.
    for (const QString &condicao : {whereAdicional, acesso}) {
        if (condicao.trimmed().isEmpty())
            continue;
        const QString entre = QLatin1Char('(') + condicao + QLatin1Char(')');
        // Both lists get the condition, though only the current dialect's statement is built
        // below. An extra condition A with an access B OR C gives (A) AND (B OR C).
        consulta.Where_Firebird().Add(entre, QStringLiteral("AND"));
        consulta.Where_MySQL().Add(entre, QStringLiteral("AND"));
    }
    if (m_dialeto() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(0);
    else
        construtor.SQLAtribuir_Firebird(0);
    proprietarios.open();
}

void PermissoesUsuario::DireitosRecarregar()
{
    // The rights loaded are those of the row the user set is on now, so it must be on the
    // logged-in user.
    const QVariant id = usuario().value(QStringLiteral("ID"));
    const QVariant grupo = usuario().value(QStringLiteral("USUARIO_GRUPO_ID"));
    LoginPassos::DireitosCarregar(m_modulos, id, grupo);
}
