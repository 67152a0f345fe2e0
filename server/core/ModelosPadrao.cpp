/*
 * Keeps a list of standard report templates and adds to a database those its screens lack.
 * Registrar fills the list, which a mutex guards; AoConectar runs Completar once for each database
 * in the life of the process, so templates have to be registered before the first connection to be
 * included in that pass.
 */
#include "server/core/ModelosPadrao.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "schema/IdSource.h"

#include <QFile>
#include <QMutex>
#include <QSet>

namespace ModelosPadrao {

namespace {

struct Registro {
    QMutex trava;
    QList<Modelo> modelos;
};

// Created at first use, so registration works even during the start-up of other static objects.
Registro &registro()
{
    static Registro r;
    return r;
}

// A resource that cannot be opened raises AppError instead of storing an empty template.
QByteArray arquivo(const QString &recurso)
{
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("O modelo de relatório \"%1\" não foi encontrado no programa.").arg(recurso));
    return f.readAll();
}

// The screen's folder of standard templates, made when the screen has none.
qint64 pastaObter(Connection &conexao, qint64 tela)
{
    Reader pasta = conexao.query(QStringLiteral("SELECT id FROM relatorios WHERE usuario_tela_id = :tela"
                                                " AND COALESCE(relatorio_id, 0) = 0 AND nome = :nome"),
                                 {{QStringLiteral("tela"), tela}, {QStringLiteral("nome"), Pasta}});
    if (pasta.next())
        return pasta.value(0).toLongLong();
    // The folder is itself a row of relatorios, with parent 0 and no file name.
    const qint64 id = IdSource::next(conexao, QStringLiteral("relatorios"));
    conexao.execute(QStringLiteral("INSERT INTO relatorios (id, usuario_tela_id, relatorio_id, nome, nomearquivo, permitiralteracao,"
                                   " icone) VALUES (:id, :tela, 0, :nome, '', 'Sim', 0)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("tela"), tela}, {QStringLiteral("nome"), Pasta}});
    return id;
}

// Adds one template unless its screen is unknown to this database or already has a report with
// that file name, so repeating it changes nothing.
void completar(Connection &conexao, const Modelo &modelo)
{
    Reader tela = conexao.query(QStringLiteral("SELECT id FROM usuario_telas WHERE nome = :nome"),
                                {{QStringLiteral("nome"), modelo.tela}});
    if (!tela.next())
        return;
    const qint64 telaId = tela.value(0).toLongLong();
    Reader existe = conexao.query(QStringLiteral("SELECT id FROM relatorios WHERE usuario_tela_id = :tela AND nomearquivo = :nome"),
                                  {{QStringLiteral("tela"), telaId}, {QStringLiteral("nome"), modelo.nome}});
    if (existe.next())
        return;
    // Asked for only now, so that a screen with nothing to add gets no empty folder.
    const qint64 pasta = pastaObter(conexao, telaId);
    const qint64 id = IdSource::next(conexao, QStringLiteral("relatorios"));
    conexao.execute(QStringLiteral("INSERT INTO relatorios (id, usuario_tela_id, relatorio_id, nome, nomearquivo, permitiralteracao,"
                                   " icone, arquivo) VALUES (:id, :tela, :pasta, :nome, :nome, 'Sim', 1, :arquivo)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("tela"), telaId},
                     {QStringLiteral("pasta"), pasta},
                     {QStringLiteral("nome"), modelo.nome},
                     {QStringLiteral("arquivo"), arquivo(modelo.recurso)}});
    // The setting takes the new template only while null or 0; a report already chosen stays. The
    // column name goes into the statement's text, so it has to be a real column given by the
    // program.
    if (!modelo.configuracao.isEmpty())
        conexao.execute(QStringLiteral("UPDATE parametrizacaos SET %1 = :id WHERE COALESCE(%1, 0) = 0").arg(modelo.configuracao),
                        {{QStringLiteral("id"), id}});
}

} // namespace

void Registrar(const Modelo &modelo)
{
    Registro &r = registro();
    QMutexLocker trava(&r.trava);
    // Registering the same screen and name again replaces the earlier entry, so the last one
    // counts.
    r.modelos.removeIf([&](const Modelo &m) { return m.tela == modelo.tela && m.nome == modelo.nome; });
    r.modelos.append(modelo);
}

// Returns a copy, so Completar goes through it without holding the lock during its queries.
QList<Modelo> Registrados()
{
    Registro &r = registro();
    QMutexLocker trava(&r.trava);
    return r.modelos;
}

void Completar(Connection &conexao)
{
    for (const Modelo &modelo : Registrados())
        completar(conexao, modelo);
}

void AoConectar(Connection &conexao)
{
    static QMutex trava;
    static QSet<QString> bancos;
    const ConnectionSettings &c = conexao.settings();
    // Kind, host, port and database together identify a database: the same name on another port is
    // completed separately.
    const QString banco = QStringLiteral("%1|%2|%3|%4").arg(int(c.kind)).arg(c.host).arg(c.port).arg(c.database);
    {
        // Held just for the check and the mark. Of two simultaneous first connections one does the
        // work, and the other goes on without waiting for it.
        QMutexLocker travado(&trava);
        if (bancos.contains(banco))
            return;
        bancos.insert(banco);
    }
    Completar(conexao);
}

} // namespace ModelosPadrao
