/*
 * Runs a login against the server in steps that share the open session and the client's globals.
 * BancoDadosConectar comes first, because the password is checked over the connection it chooses.
 * SenhaVerificar follows, and Concluir then stores the user's id and tokens and loads the row and
 * rights. The later helpers read cdsUsuario through UsuarioCampo, which compares the row with
 * Globais().UsuarioId, so they give nothing until Concluir has run.
 */
#include "client/shell/LoginPassos.h"

#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/packet/DatabaseKind.h"
#include "platform/rpc/client/RemoteError.h"

namespace {

// Compared whole with the server's message, line break included, so a new wording must be given on
// both sides.
const QString Excedido = QStringLiteral("Usuário ou Senha inválidos!\r\nExcedido o número máximo (três) de tentativas.");

ClientDataSet &usuarios(ModulosCliente &modulos)
{
    return modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
}

} // namespace

namespace LoginPassos {

// With Firebird the profile's number is the connection name (profile 2 connects as "2") and
// ContaNuvem keeps its earlier value.
void BancoDadosConectar(TSM &sm, TLogin &login, int perfil, bool contaDigitada, const QString &conta)
{
    const DatabaseKind tipo = login.DefinirBancoDados(perfil);
    Globais().BancoDadosTipo = databaseKindName(tipo);
    if (tipo == DatabaseKind::Firebird) {
        sm.Configuracao().ConectarBancoDados(QString::number(perfil));
        return;
    }
    QString contaEscolhida = login.Perfil(perfil).Conta;
    // Trimmed and lower-cased before it is saved and used: " Abc " connects as "abc".
    if (contaDigitada) {
        contaEscolhida = conta.trimmed().toLower();
        login.ContaSalvar(contaEscolhida);
    }
    Globais().ContaNuvem = contaEscolhida;
    sm.Configuracao().ConectarBancoDados(contaEscolhida);
}

// Just a RemoteError becomes a refusal; other exceptions pass to the caller. After a right
// password the connection stays open, as Concluir works on it.
Verificacao SenhaVerificar(TSM &sm, const QString &login, const QString &senha, qint32 computadorId)
{
    Verificacao v;
    try {
        v.acesso = TLogin::VerificarSenha(sm.Conexao(), login, senha, computadorId);
        return v;
    } catch (const RemoteError &e) {
        v.recusa = e.serverMessage();
        v.excedido = v.recusa == Excedido;
    }
    sm.Utils().ServidorDesconectar();
    return v;
}

void Concluir(TSM &sm, ModulosCliente &modulos, const TLogin::Acesso &acesso, const QString &login, bool nuvem,
              qint32 computadorId)
{
    ClienteGlobais &g = Globais();
    // Set before the row is read, since UsuarioCampo accepts no row whose ID differs from it.
    g.UsuarioId = acesso.UsuarioId;
    g.UsuarioLogin = login;
    g.TokenReconexao = acesso.TokenReconexao;
    g.TokenRest = acesso.TokenRest;

    ClientDataSet &usuario = usuarios(modulos);
    // Closed first so that the rows are fetched again. If locate finds no such ID, UsuarioCampo
    // gives null and the rights are loaded as for a user without a group.
    usuario.close();
    usuario.open();
    usuario.locate(QStringLiteral("ID"), {acesso.UsuarioId});
    // The session's database kind does not change until the next login: asked once.
    const QString servidorBancoDados = sm.Utils().ServidorBancoDados();
    modulos.DefinirSQL([&] { return servidorBancoDados; });
    DireitosCarregar(modulos, acesso.UsuarioId, UsuarioCampo(modulos, QStringLiteral("USUARIO_GRUPO_ID")));

    if (nuvem) {
        // The settings are sent back whole with the computer in them: never without the row's own.
        const QVariant configuracoes = UsuarioCampo(modulos, QStringLiteral("CONFIGURACOES"));
        // Null means that the row or the field could not be read, so nothing is sent. A row with
        // empty settings is sent as an empty JSON object.
        if (!configuracoes.isNull())
            sm.Configuracao().UsuarioComputadorLogado(computadorId, acesso.UsuarioId,
                                                      configuracoes.toString().isEmpty() ? QStringLiteral("{}")
                                                                                         : configuracoes.toString());
    }
    // This branch returns, so the check for a duplicate login below runs just for the other
    // databases.
    if (servidorBancoDados == QLatin1String("MySQL")) {
        sm.Configuracao().AlterarStatusDemaisUsuarios(acesso.UsuarioId);
        g.UsuarioLogadoId = sm.Configuracao().UsuarioLogar(acesso.UsuarioId);
        return;
    }
    // Cleared first, so a failing Logado does not leave the answer of an earlier login. For a
    // duplicate no presence is recorded and UsuarioLogadoId stays as it was.
    g.LoginDuplicado = false;
    g.LoginDuplicado = sm.Usuario().Logado(acesso.UsuarioId);
    if (!g.LoginDuplicado)
        g.UsuarioLogadoId = sm.Configuracao().UsuarioLogar(acesso.UsuarioId);
}

void DireitosCarregar(ModulosCliente &modulos, const QVariant &usuarioId, const QVariant &grupoId)
{
    // The parameter not in use holds 0, which no row has.
    const bool grupo = !grupoId.isNull() && !grupoId.toString().isEmpty();
    ClientDataSet &permissoes = modulos.DMO().dataSet(QStringLiteral("cdsUsuarioPermissao"));
    permissoes.close();
    // User 12 in group 5 opens with 5 and 0; without a group, with 0 and 12.
    permissoes.setParam(QStringLiteral("usuario_grupo_id"), grupo ? grupoId : QVariant(0));
    permissoes.setParam(QStringLiteral("usuario_id"), grupo ? QVariant(0) : usuarioId);
    permissoes.open();
}

// The ID is compared on each call because the data set is shared and its current row may have
// moved. A null answer does not tell an unreadable row from an empty field.
QVariant UsuarioCampo(ModulosCliente &modulos, const QString &campo)
{
    ClientDataSet &usuario = usuarios(modulos);
    if (!usuario.isActive() || usuario.isEmpty() || usuario.fieldIndex(campo) < 0
        || usuario.value(QStringLiteral("ID")).toInt() != Globais().UsuarioId)
        return {};
    return usuario.value(campo);
}

bool UsuarioLongosLer(ModulosCliente &modulos)
{
    if (UsuarioCampo(modulos, QStringLiteral("ID")).isNull())
        return false;
    ClientDataSet &usuario = usuarios(modulos);
    // A row already in edit is left alone, so nothing is read over a change in progress.
    if (usuario.state() == ClientDataSet::State::Browse && !DataSetAlterado(usuario))
        usuario.fetchBlobs(); // a row with changes waiting has them already
    return true;
}

bool UsuarioEditar(ModulosCliente &modulos)
{
    // Must come before edit(), as the long texts are fetched in Browse state only.
    if (!UsuarioLongosLer(modulos))
        return false;
    ClientDataSet &usuario = usuarios(modulos);
    if (usuario.fieldIndex(QStringLiteral("SENHA")) >= 0)
        usuario.fieldByName(QStringLiteral("SENHA")).def.required = false;
    if (usuario.state() == ClientDataSet::State::Browse)
        usuario.edit();
    return true;
}

// The match is exact and case-sensitive. A purpose not listed here, the empty one included, needs
// no administrator.
bool AutorizacaoExigeAdministrador(const QString &finalidade)
{
    static const QStringList finalidades{QStringLiteral("Administrador"), QStringLiteral("InquilinoComprador"),
                                         QStringLiteral("Proprietario"),  QStringLiteral("AcessoExterno"),
                                         QStringLiteral("PreCadastro"),   QStringLiteral("LocacaoImovel"),
                                         QStringLiteral("Anotacao"),      QStringLiteral("ImovelVisita")};
    return finalidades.contains(finalidade);
}

} // namespace LoginPassos
