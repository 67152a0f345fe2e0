/*
 * Fills in the screens, rights rows and report templates a database lacks, as one unit of work.
 * Screens go first because the rights come from crossing users and groups with usuario_telas, so a
 * screen just added gets its rights in the same run. Completar passes a failure on to its caller,
 * while AoConectar logs it and returns.
 */
#include "server/core/TelasBanco.h"

#include "common/TelasSistema.h"
#include "platform/data/Connection.h"
#include "schema/IdSource.h"
#include "server/core/DireitosSessao.h"
#include "server/core/ModelosPadrao.h"

#include <QDebug>
#include <QMutex>
#include <QSet>

namespace TelasBanco {

const char *const DireitoNovoUsuario = "CASE WHEN u.administrador = 'Sim' THEN 'Sim' ELSE 'Não' END";

namespace {

void telasCompletar(Connection &conexao)
{
    QSet<QString> nomes;
    QSet<int> ids;
    int maior = 0;
    Reader existentes = conexao.query(QStringLiteral("SELECT id, nome FROM usuario_telas"));
    while (existentes.next()) {
        const int id = existentes.value(0).toInt();
        ids.insert(id);
        nomes.insert(existentes.value(1).toString());
        maior = std::max(maior, id);
    }
    // Counting the catalogue's ids too keeps a fallback id from taking one that belongs to a
    // screen later in the list. With rows up to 40, a catalogue up to 50 and id 12 held by another
    // name, the missing screen 12 gets 51.
    for (const TelasSistema::Tela &tela : TelasSistema::Todas())
        maior = std::max(maior, tela.id);
    for (const TelasSistema::Tela &tela : TelasSistema::Todas()) {
        if (nomes.contains(tela.nome))
            continue;
        const int id = ids.contains(tela.id) ? ++maior : tela.id;
        conexao.execute(QStringLiteral("INSERT INTO usuario_telas (id, nome) VALUES (:id, :nome)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("nome"), tela.nome}});
        ids.insert(id);
        nomes.insert(tela.nome);
    }
}

void direitosCompletar(Connection &conexao)
{
    // Each row's id from the table's own source (MariaDB checks the column before the insert trigger
    // of a multi-row insert could fill it).
    const QString id = conexao.kind() == DatabaseKind::MySQL
                           ? QStringLiteral("NEXTVAL(%1)").arg(IdSource::name(QStringLiteral("usuario_permissaos"), DatabaseKind::MySQL))
                           : QStringLiteral("GEN_ID(%1, 1)").arg(IdSource::name(QStringLiteral("usuario_permissaos"), DatabaseKind::Firebird));
    const QString direito = QString::fromUtf8(DireitoNovoUsuario);
    // NOT EXISTS limits the insert to user and screen pairs without a row, so running it again
    // adds nothing and leaves edited rights alone.
    conexao.execute(QStringLiteral("INSERT INTO usuario_permissaos (id, usuario_id, usuario_tela_id, consulta, inclusao, alteracao,"
                                   " exclusao, relatorio) SELECT %2, u.id, t.id, %1, %1, %1, %1, %1"
                                   " FROM usuarios u CROSS JOIN usuario_telas t WHERE NOT EXISTS (SELECT 1 FROM"
                                   " usuario_permissaos p WHERE p.usuario_id = u.id AND p.usuario_tela_id = t.id)")
                        .arg(direito, id));
    conexao.execute(QStringLiteral("INSERT INTO usuario_permissaos (id, usuario_grupo_id, usuario_tela_id, consulta, inclusao,"
                                   " alteracao, exclusao, relatorio) SELECT %1, g.id, t.id, 'Não', 'Não', 'Não', 'Não', 'Não'"
                                   " FROM usuario_grupos g CROSS JOIN usuario_telas t WHERE NOT EXISTS (SELECT 1 FROM"
                                   " usuario_permissaos p WHERE p.usuario_grupo_id = g.id AND p.usuario_tela_id = t.id)")
                        .arg(id));
}

} // namespace

void Completar(Connection &conexao)
{
    static QMutex umaDeCadaVez;
    // Held from before begin until after the commit, so two completions that own their
    // transactions can't both pick the same free screen id.
    QMutexLocker trava(&umaDeCadaVez);
    // True only when this call opened the transaction; otherwise commit and rollback stay with
    // whoever did.
    const bool minha = conexao.begin();
    try {
        telasCompletar(conexao);
        direitosCompletar(conexao);
        ModelosPadrao::AoConectar(conexao);
        if (minha)
            conexao.commit();
        // Reached only once every step has succeeded, so a failed completion announces no change
        // of rights.
        DireitosSessao::DireitosAlterados();
    } catch (...) {
        if (minha)
            conexao.rollback();
        throw;
    }
}

void AoConectar(Connection &conexao)
{
    try {
        Completar(conexao);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Telas e direitos não completados:") << QString::fromUtf8(e.what());
    }
}

} // namespace TelasBanco
