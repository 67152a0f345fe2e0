/*
 * Decides whether the session may write a delta to the users, groups, rights, screens or settings
 * tables, and cleans up after the write. AntesGravar picks the checks by table name and throws
 * AppError at the first change it refuses; the only thing it alters in the delta is a new rights
 * row whose rights came empty. The checks share muda, which tells a real change from a field
 * merely carried along, and administradorOuAutorizado, which asks for the session's standing.
 * DepoisGravar needs the apply's answer, because it deletes the rights of just those users and
 * groups whose own deletion went through.
 */
#include "server/core/GravacoesUsuarios.h"

#include "common/Senhas.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/server/CallContext.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"

#include <QSet>

namespace GravacoesUsuarios {

namespace {
// Table names arrive trimmed and lower-cased before they are compared with these, so the constants
// have to stay in lower case.
const QString Usuarios = QStringLiteral("usuarios");
const QString Grupos = QStringLiteral("usuario_grupos");
const QString Permissoes = QStringLiteral("usuario_permissaos");
const QString Telas = QStringLiteral("usuario_telas");
const QString Configuracoes = QStringLiteral("parametrizacaos");

// The rights that direitosNovosCompletar fills in on a new rights row.
const QStringList &direitosColunas()
{
    static const QStringList c{QStringLiteral("consulta"), QStringLiteral("inclusao"), QStringLiteral("alteracao"),
                               QStringLiteral("exclusao"), QStringLiteral("relatorio")};
    return c;
}

// The usage-log switches of the settings row, watched by mudaAlgumLog.
const QStringList &logColunas()
{
    static const QStringList c{QStringLiteral("usuariologconsulta"), QStringLiteral("usuariologinclusao"),
                               QStringLiteral("usuariologalteracao"), QStringLiteral("usuariologexclusao"),
                               QStringLiteral("usuariologrelatorio")};
    return c;
}

// The columns of his own row a user may not change without an administrator.
const QStringList &colunasDoAdministrador()
{
    static const QStringList c{QStringLiteral("login"),         QStringLiteral("senha"),
                               QStringLiteral("usuario_grupo_id"), QStringLiteral("corretor_id"),
                               QStringLiteral("administrador"), QStringLiteral("administradorliberarfuncao"),
                               QStringLiteral("inativo"),       QStringLiteral("mensagempadrao")};
    return c;
}

// Invalid, null and empty text all count as no value. A number 0 does not: its text is "0", so it
// is a value like another.
bool vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// The record gives the field a value other than the one read.
bool muda(const DeltaRecord &registro, int campo)
{
    // A negative index means the delta lacks the column, which therefore cannot change.
    if (campo < 0 || registro.isUnchanged(campo))
        return false;
    const QVariant novo = registro.newValues.value(campo);
    const QVariant antigo = registro.oldValues.value(campo);
    // Going from null to "" is no change, so a form that sends blanks for untouched columns is not
    // refused.
    if (vazio(novo) && vazio(antigo))
        return false;
    // An insert has no value read before, so whatever it fills in counts as changed.
    return registro.kind == DeltaKind::Insert || novo != antigo;
}

// Either the logged user is an administrator or the session holds the "Administrador"
// authorisation; the second is asked only when the first fails.
bool administradorOuAutorizado()
{
    return DireitosSessao::Atuais().administrador
           || AutorizacaoSessao::Concedida(CallContext::session(), QStringLiteral("Administrador"));
}

const QString SomenteAdministradores =
    QStringLiteral("Somente 'Usuários Administradores' podem alterar usuários, grupos e permissões.");

void exigirAdministrador(const QString &mensagem = SomenteAdministradores)
{
    if (!administradorOuAutorizado())
        throw AppError(mensagem);
}

// A user without an administrator changes only his own row, and not its protected columns.
void exigirPropriaLinha(const Delta &delta, const DeltaRecord &registro)
{
    // The id compared is the one read, not the one being written, so a changed id cannot pass for
    // the user's own. Inserts, deletes and deltas without an id column are refused as well.
    const int id = delta.fieldIndex(QStringLiteral("id"));
    const bool propria = registro.kind == DeltaKind::Modify && id >= 0
                         && registro.oldValues.value(id).toLongLong() == SessaoServidor::UsuarioId();
    if (!propria)
        throw AppError(SomenteAdministradores);
    // Protected columns that the delta lacks, or brings with their old value, do not stand in the
    // way.
    for (const QString &coluna : colunasDoAdministrador())
        if (muda(registro, delta.fieldIndex(coluna)))
            throw AppError(QStringLiteral("Somente 'Usuários Administradores' podem alterar o login, a senha, o grupo, o corretor, "
                                          "o acesso de administrador ou a situação de um usuário."));
}

// Applies the password rule to one inserted or modified record.
void senhaVerificar(const Delta &delta, const DeltaRecord &registro)
{
    const int senha = delta.fieldIndex(QStringLiteral("senha"));
    // An absent or unchanged password becomes an invalid QVariant and so takes the same path as an
    // empty one.
    const QVariant nova = senha >= 0 && !registro.isUnchanged(senha) ? registro.newValues.value(senha) : QVariant();
    if (vazio(nova)) {
        if (registro.kind == DeltaKind::Insert)
            throw AppError(SenhaFracaMensagem());
        return; // an empty password keeps the stored one
    }
    if (!ValidarSenha(nova.toString()))
        throw AppError(SenhaFracaMensagem());
}

// Refuses a login held by another stored user or given twice within the same delta. The second
// case needs its own set, since none of these records is in the table yet.
void loginsVerificar(Connection &conexao, const Delta &delta)
{
    const int login = delta.fieldIndex(QStringLiteral("login"));
    const int id = delta.fieldIndex(QStringLiteral("id"));
    if (login < 0)
        return;
    // Kept in upper case: "Ana" and "ANA" in one delta collide. How stored logins compare is left
    // to the database.
    QSet<QString> novos;
    for (const DeltaRecord &registro : delta.records) {
        if (registro.kind == DeltaKind::Delete || !muda(registro, login))
            continue;
        const QString texto = registro.newValues.value(login).toString().trimmed();
        // Without an id column this is 0, and a stored row with any other id counts as somebody
        // else's.
        const qint64 proprio = id >= 0 ? registro.currentValue(id).toLongLong() : 0;
        Reader outros = conexao.query(QStringLiteral("SELECT id FROM usuarios WHERE login = :login"),
                                      {{QStringLiteral("login"), texto}});
        bool tomado = novos.contains(texto.toUpper());
        // The user's own row may hold the login. For user 7, a result of 7 alone passes, while 7
        // and 9 stops at 9.
        while (!tomado && outros.next())
            tomado = outros.value(0).toLongLong() != proprio;
        if (tomado)
            throw AppError(QStringLiteral("O login escolhido já existe.\n\rVerifique para continuar..."));
        novos.insert(texto.toUpper());
    }
}

// Checks who may write before what is written, record by record; the logins come last and once,
// because duplicates show only across the whole delta.
void usuariosVerificar(Connection &conexao, const Delta &delta)
{
    const bool administrador = administradorOuAutorizado();
    for (const DeltaRecord &registro : delta.records) {
        if (!administrador)
            exigirPropriaLinha(delta, registro);
        // A deleted user has no password to judge.
        if (registro.kind != DeltaKind::Delete)
            senhaVerificar(delta, registro);
    }
    loginsVerificar(conexao, delta);
}

// Reads the stored flag of the user a rights row belongs to, not that of the session. An empty id,
// an unknown user or a null flag gives false.
bool usuarioAdministrador(Connection &conexao, const QVariant &usuarioId)
{
    if (vazio(usuarioId))
        return false;
    Reader linha = conexao.query(QStringLiteral("SELECT administrador FROM usuarios WHERE id = :id"),
                                 {{QStringLiteral("id"), usuarioId}});
    return linha.next() && linha.value(0).toString() == Sim;
}

// A new rights row's unassigned rights: the administrator's "Sim", everybody else's "Não".
void direitosNovosCompletar(Connection &conexao, Delta &delta)
{
    const int usuario = delta.fieldIndex(QStringLiteral("usuario_id"));
    for (DeltaRecord &registro : delta.records) {
        if (registro.kind != DeltaKind::Insert)
            continue;
        // A row without a user, such as one for a group, gets "Não".
        const QString valor = usuario >= 0 && usuarioAdministrador(conexao, registro.currentValue(usuario)) ? Sim : Nao;
        for (const QString &coluna : direitosColunas()) {
            const int campo = delta.fieldIndex(coluna);
            // A right that came with a value keeps it; only the empty ones are filled.
            if (campo < 0 || !vazio(registro.currentValue(campo)))
                continue;
            registro.newValues[campo] = valor;
            // A field still flagged as unchanged would be taken as untouched, whatever its new
            // value, so the flag goes down with the assignment.
            registro.unchanged[campo] = false;
        }
    }
}

// The settings of the company that only an administrator sets.
bool colunaDoAdministrador(const QString &coluna)
{
    // Lower-cased because field names may come in either case. The two prefixes also cover columns
    // added later under the same beginnings.
    const QString c = coluna.toLower();
    return c.startsWith(QLatin1String("empresa")) || c.startsWith(QLatin1String("email")) || c == QLatin1String("configuracoes")
           || c == QLatin1String("repasse_contacorrente_id") || c == QLatin1String("recibo_contacorrente_id");
}

// A deleted settings record counts as a change at its first field, without looking at the column.
bool mudaConfiguracaoDoAdministrador(const Delta &delta)
{
    for (const DeltaRecord &registro : delta.records)
        for (int campo = 0; campo < delta.fields.size(); ++campo)
            if (registro.kind == DeltaKind::Delete || (colunaDoAdministrador(delta.fields[campo].name) && muda(registro, campo)))
                return true;
    return false;
}

// Same reading for the log switches: a deletion counts, and a switch the delta lacks does not.
bool mudaAlgumLog(const Delta &delta)
{
    for (const DeltaRecord &registro : delta.records)
        for (const QString &coluna : logColunas())
            if (registro.kind == DeltaKind::Delete || muda(registro, delta.fieldIndex(coluna)))
                return true;
    return false;
}

} // namespace

// Spaces around the name and its case do not matter: " USUARIOS " is governed too.
bool Regida(const QString &tabela)
{
    const QString t = tabela.trimmed().toLower();
    return t == Usuarios || t == Grupos || t == Permissoes || t == Telas || t == Configuracoes;
}

// Runs before the write, and an exception from here is the refusal. Users have rules for each
// record and settings for each column; whatever else arrives falls to the last branch and needs an
// administrator.
void AntesGravar(Connection &conexao, const QString &tabela, Delta &delta, const QString &provider)
{
    const QString t = tabela.trimmed().toLower();
    if (t == Usuarios) {
        usuariosVerificar(conexao, delta);
    } else if (t == Configuracoes) {
        if (mudaAlgumLog(delta))
            exigirAdministrador(QStringLiteral("Somente 'Usuários Administradores' podem alterar a gravação do log dos usuários."));
        // Through dspEmpresa any record at all needs an administrator. Through another provider,
        // or with the name left empty, only the company's columns or a deletion do.
        if ((provider.compare(QLatin1String("dspEmpresa"), Qt::CaseInsensitive) == 0 && !delta.records.isEmpty())
            || mudaConfiguracaoDoAdministrador(delta))
            exigirAdministrador(QStringLiteral("Somente 'Usuários Administradores' podem alterar as configurações da empresa."));
    } else {
        // The right to write is settled first, so a refused delta is neither queried for nor
        // altered.
        exigirAdministrador();
        if (t == Permissoes)
            direitosNovosCompletar(conexao, delta);
    }
}

// Expects the same delta that was applied, in the same record order, since the answer points to
// its records by position.
void DepoisGravar(Connection &conexao, const QString &tabela, const Delta &delta, const ApplyAnswer &resposta)
{
    // Stands ahead of the early returns, so it also runs for rights rows, screens and settings,
    // and when no record was applied.
    DireitosSessao::DireitosAlterados();
    const QString t = tabela.trimmed().toLower();
    if (t != Usuarios && t != Grupos)
        return;
    // Positions in delta.records that failed; a user or group whose deletion failed still exists
    // and keeps its rights rows.
    QSet<int> falhas;
    for (const ReconcileError &erro : resposta.errors)
        falhas.insert(erro.record);
    const int id = delta.fieldIndex(QStringLiteral("id"));
    // Without the id there is nothing to match rights rows by, and with nothing applied there are
    // none to remove.
    if (id < 0 || (resposta.applied == 0 && !delta.records.isEmpty()))
        return;
    // One of two fixed names, which is why it can be put into the statement's text below; the id
    // goes as a parameter.
    const QString coluna = t == Usuarios ? QStringLiteral("usuario_id") : QStringLiteral("usuario_grupo_id");
    for (int i = 0; i < delta.records.size(); ++i) {
        const DeltaRecord &registro = delta.records[i];
        if (registro.kind != DeltaKind::Delete || falhas.contains(i))
            continue;
        // A deleted record is identified by the values it was read with.
        conexao.execute(QStringLiteral("DELETE FROM usuario_permissaos WHERE %1 = :id").arg(coluna),
                        {{QStringLiteral("id"), registro.oldValues.value(id)}});
    }
}

} // namespace GravacoesUsuarios
