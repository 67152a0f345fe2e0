// The duty roster, its date exceptions, who is on duty on a day and the queue of brokers online.
#include "server/services/people/TServidorCorretor.h"

#include "common/ConfiguracaoJson.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/SessaoServidor.h"

#include <QSet>
#include <QStringList>

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// The weekday names of the roster JSON, Sunday first; in lower case they are the roster's columns.
const QStringList &SemanaDias()
{
    // The order matters as well as the names: FilasLogados indexes this list with dayOfWeek() % 7,
    // so Sunday must stay at position 0 and Saturday at 6. The names carry no accents because
    // their lower-case forms go into the SQL as column names.
    static const QStringList dias{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terca"), QStringLiteral("Quarta"),
                                  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),   QStringLiteral("Sabado")};
    return dias;
}

// Stops with an AppError when the text is not a date, so the calling method ends before its
// statement reaches the database.
QDate dataExigir(const QString &Data)
{
    const std::optional<QDate> data = BrFormat::parseDate(Data);
    if (!data || !data->isValid())
        throw AppError(QStringLiteral("Data inválida."));
    return *data;
}

// Gives "domingo, segunda, terca, quarta, quinta, sexta, sabado", used for both the SELECT and the
// GROUP BY of the roster read, which must name the same columns.
QString rosterColunas()
{
    QStringList colunas;
    for (const QString &dia : SemanaDias())
        colunas.append(dia.toLower());
    return colunas.join(QStringLiteral(", "));
}

// Today's presence rows, in the session's dialect.
QString janelaHoje(DatabaseKind tipo)
{
    // Both forms cover the database's current day from 00:00:00 to 23:59:59. The text opens with
    // WHERE and ends in a space, so callers can append further AND conditions or a closing
    // parenthesis but not a second WHERE.
    if (tipo == DatabaseKind::MySQL)
        return QStringLiteral("WHERE datahora BETWEEN CAST(CONCAT(CURRENT_DATE, ' 00:00:00') AS DATETIME) AND "
                              "CAST(CONCAT(CURRENT_DATE, ' 23:59:59') AS DATETIME) ");
    return QStringLiteral("WHERE datahora BETWEEN CAST(CURRENT_DATE||' 00:00:00' AS TIMESTAMP) AND CAST(CURRENT_DATE||' 23:59:59' AS TIMESTAMP) ");
}

} // namespace

QString TServidorCorretor::GetCorretorPlantaoDiaDaSemana(qint32 CorretorId)
{
    // Exception rows share this table and are left out by excecao = 'Não'. The GROUP BY folds
    // identical roster rows into one, and only the first row is read.
    Reader linha = conexao().query(QStringLiteral("SELECT %1 FROM corretor_plantaos WHERE corretor_id = :corretor_id AND excecao = 'Não' "
                                                  "GROUP BY %1")
                                       .arg(rosterColunas()),
                                   {{QStringLiteral("corretor_id"), CorretorId}});
    const bool temRoster = linha.next();
    Json::Value dias = Json::Value::object();
    for (const QString &dia : SemanaDias()) {
        // temRoster is tested first, so no value is read when there is no row. A null or any text
        // other than exactly "Sim" counts as not on duty.
        const bool sim = temRoster && linha.value(dia.toLower()).toString() == QLatin1String("Sim");
        dias[dia.toStdString()] = sim ? "Sim" : "Não";
    }
    Json::Value roster = Json::Value::object();
    roster["SemanaDias"] = dias;
    return Json::dump(roster);
}

QString TServidorCorretor::SetCorretorPlantaoDiaDaSemana(QString JsonSemanaDias, qint32 CorretorId)
{
    // One parameter map serves both the UPDATE and the INSERT below; its keys, the lower-case
    // weekday names and corretor_id, must match the placeholders of the two statements.
    QVariantMap parametros{{QStringLiteral("corretor_id"), CorretorId}};
    for (const QString &dia : SemanaDias()) {
        // The day is looked up inside the "SemanaDias" object. With
        // {"SemanaDias":{"Domingo":"Sim","Segunda":"x"}}, domingo is stored as "Sim" and segunda
        // as "Não".
        const QString valor = JsonValorObter(JsonSemanaDias, dia, {QStringLiteral("SemanaDias")});
        parametros.insert(dia.toLower(), valor == QLatin1String("Sim") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
    Connection &banco = conexao();
    // Only roster rows are counted, so a broker who has nothing but date exceptions still gets a
    // roster row inserted.
    const bool temRoster = ConsultaServidor::Inteiro(banco,
                                                     QStringLiteral("SELECT COUNT(id) AS total FROM corretor_plantaos WHERE corretor_id = :corretor_id "
                                                                    "AND excecao = 'Não'"),
                                                     {{QStringLiteral("corretor_id"), CorretorId}}) > 0;
    // The excecao = 'Não' condition of the UPDATE keeps the weekday columns of the broker's
    // exception rows untouched.
    if (temRoster)
        banco.execute(QStringLiteral("UPDATE corretor_plantaos SET domingo = :domingo, segunda = :segunda, terca = :terca, quarta = :quarta, "
                                     "quinta = :quinta, sexta = :sexta, sabado = :sabado WHERE corretor_id = :corretor_id AND excecao = 'Não'"),
                      parametros);
    else
        banco.execute(QStringLiteral("INSERT INTO corretor_plantaos (corretor_id, domingo, segunda, terca, quarta, quinta, sexta, sabado, excecao) "
                                     "VALUES (:corretor_id, :domingo, :segunda, :terca, :quarta, :quinta , :sexta, :sabado, 'Não')"),
                      parametros);
    return {};
}

// An exception is a row with excecao 'Sim', a date and a note; the weekday columns are not given.
// It reverses the roster for that date: GetFilaPorDia takes a rostered broker off duty and puts
// one who is not rostered on duty. Two exceptions on the same date count as one there, because its
// query groups them by broker.
void TServidorCorretor::PlantaoExcessaoCriar(qint32 CorretorId, QString Data, QString Observacao)
{
    conexao().execute(QStringLiteral("INSERT INTO corretor_plantaos (corretor_id, data, excecao, observacao) VALUES (:corretor_id, :data, 'Sim', :observacao)"),
                      {{QStringLiteral("corretor_id"), CorretorId},
                       {QStringLiteral("data"), dataExigir(Data)},
                       {QStringLiteral("observacao"), Observacao}});
}

// Removes all of the broker's exceptions on the date, after which the weekly roster alone decides
// that day again. Without a matching row nothing changes.
void TServidorCorretor::PlantaoExcessaoExcluir(qint32 CorretorId, QString Data)
{
    conexao().execute(QStringLiteral("DELETE FROM corretor_plantaos WHERE corretor_id = :corretor_id AND DATA = :data AND excecao = 'Sim'"),
                      {{QStringLiteral("corretor_id"), CorretorId}, {QStringLiteral("data"), dataExigir(Data)}});
}

DataPacket TServidorCorretor::GetFilaPorDia(QString SemanaDia, QString Data)
{
    // The weekday and the date arrive separately and are not compared, so the caller must pass the
    // weekday that belongs to the date, as FilasLogados does.
    const QDate data = dataExigir(Data);
    QString coluna;
    // The column name goes into the SQL text, where a bound parameter cannot stand, so it is taken
    // from the fixed list and not from the caller's text. Case is ignored but accents are not:
    // "SEGUNDA" is accepted, "Terça" is refused below, as is an empty text.
    for (const QString &dia : SemanaDias())
        if (dia.compare(SemanaDia, Qt::CaseInsensitive) == 0)
            coluna = dia.toLower();
    if (coluna.isEmpty())
        throw AppError(QStringLiteral("Dia da semana inválido."));
    // On duty: exactly one of the roster's weekday and an exception on the date.
    return ConsultaServidor::Leitor(
        conexao(),
        QStringLiteral("SELECT corretor_id, nomerazao FROM ( SELECT COUNT(corretor_id) AS totalplantao, corretor_id, nomerazao FROM "
                       "(SELECT corretor_id, nomerazao, filaacesso FROM corretors INNER JOIN corretor_plantaos ON corretors.id = corretor_plantaos.corretor_id "
                       "WHERE %1 = 'Sim' GROUP BY corretor_id, nomerazao, filaacesso "
                       "UNION ALL SELECT corretor_id, nomerazao, filaacesso FROM corretors INNER JOIN corretor_plantaos "
                       "ON corretors.id = corretor_plantaos.corretor_id WHERE excecao = 'Sim' AND DATA = :data "
                       "GROUP BY corretor_id, nomerazao, filaacesso ) AS plantaodia GROUP BY corretor_id, nomerazao) AS plantao  "
                       "WHERE totalplantao = 1")
            .arg(coluna),
        {{QStringLiteral("data"), data}});
}

namespace {

// The brokers online today, in queue order; with a queue given, only that queue's. usuarios has no
// fila_ordem: the sub-select reads the presence row's.
DataPacket logadosLer(Connection &banco, const QString &fila)
{
    // An empty queue name means no filter at all: the condition and its parameter are added
    // together, so the statement never has one without the other.
    QVariantMap parametros;
    QString filtro;
    if (!fila.isEmpty()) {
        filtro = QStringLiteral(" AND corretors.filaacesso = :filaacesso");
        parametros.insert(QStringLiteral("filaacesso"), fila);
    }
    // A user with several online rows today appears once, with the highest position: rows at 3 and
    // 7 give 7. The time shown is that of the user's latest presence row and settles ties in
    // position. The LEFT JOIN keeps a user whose corretor_id has no broker record, with a null
    // filaacesso, as long as no queue filter is given.
    return ConsultaServidor::Leitor(
        banco,
        QStringLiteral("SELECT MAX(fila_ordem) as fila_ordem, usuario_id, nome, datahora, corretor_id, filaacesso FROM (SELECT DISTINCT(usuario_id) AS usuario_id , "
                       "(SELECT fila_ordem FROM usuarios WHERE id = ul.usuario_id) AS fila_ordem , "
                       "(SELECT nome FROM usuarios WHERE id = ul.usuario_id) AS nome , "
                       "(SELECT CAST(MAX(datahora) AS TIME) FROM usuario_logados WHERE usuario_id = ul.usuario_id) AS datahora , "
                       "u.corretor_id, corretors.filaacesso FROM usuario_logados ul INNER JOIN usuarios u ON ul.usuario_id = u.id "
                       "LEFT JOIN corretors ON corretors.id = u.corretor_id ") +
            janelaHoje(banco.kind()) + filtro +
            QStringLiteral(" AND u.corretor_id IS NOT NULL AND status = 'ONLINE') AS corretoresonline "
                           "GROUP BY usuario_id, nome, datahora, corretor_id, filaacesso ORDER BY fila_ordem ASC, datahora"),
        parametros);
}

} // namespace

DataPacket TServidorCorretor::CorretoresLogados(QString CorretorFilaAcesso)
{
    static const QStringList filas{QStringLiteral("Vendas"), QStringLiteral("Locação"), QStringLiteral("Vendas e Locação")};
    // The match is exact, including case. An empty text must be refused here, because logadosLer
    // would read it as a request for the three queues at once.
    if (!filas.contains(CorretorFilaAcesso))
        throw AppError(QStringLiteral("O valor do parâmetro CorretorAcesso é inválido."));
    return logadosLer(conexao(), CorretorFilaAcesso);
}

DataPacket TServidorCorretor::FilasLogados(QString Data)
{
    const QDate data = dataExigir(Data);
    // Qt numbers Monday 1 to Sunday 7, while the list starts with Sunday. The remainder turns 7
    // into 0, "Domingo", and leaves the others in place, so Wednesday, 3, gives "Quarta".
    const DataPacket plantao = GetFilaPorDia(SemanaDias().at(data.dayOfWeek() % 7), Data);
    QSet<int> dePlantao;
    const int plantaoCorretor = plantao.fieldIndex(QStringLiteral("CORRETOR_ID"));
    for (const QVariantList &linha : plantao.rows)
        dePlantao.insert(linha.value(plantaoCorretor).toInt());
    // Presence is always today's, whatever Data says; the date only decides whose duty counts.
    DataPacket logados = logadosLer(conexao(), {});
    const int corretor = logados.fieldIndex(QStringLiteral("CORRETOR_ID"));
    // Removing rows in place keeps the order of the query, so the remaining brokers stay in queue
    // order.
    logados.rows.removeIf([&](const QVariantList &linha) { return !dePlantao.contains(linha.value(corretor).toInt()); });
    return logados;
}

void TServidorCorretor::FilaFim(qint32 UsuarioId)
{
    Connection &banco = conexao();
    // Today's highest position over all users, to which both updates add 1: if it is 8, the user
    // goes to 9, even when the 8 was already theirs. With no presence row today MAX gives null,
    // and null is what gets stored.
    const QString ultimoHoje = QStringLiteral("(SELECT MAX(fila_ordem) FROM usuario_logados ") + janelaHoje(banco.kind()) + QLatin1Char(')');
    const QVariantMap usuario{{QStringLiteral("usuario_id"), UsuarioId}};
    if (banco.kind() == DatabaseKind::MySQL)
        // The derived tables let MySQL read the table it updates; every online row of the user moves.
        banco.execute(QStringLiteral("UPDATE usuario_logados SET fila_ordem = (SELECT * FROM (%1) AS filaordens )+1 WHERE id IN "
                                     "(SELECT id FROM (SELECT id FROM usuario_logados WHERE usuario_id = :usuario_id AND status = 'ONLINE') "
                                     "AS usuarioonlines)")
                          .arg(ultimoHoje),
                      usuario);
    else
        // The user's latest presence row moves: the queue reads the highest position of the user.
        banco.execute(QStringLiteral("UPDATE usuario_logados SET fila_ordem = %1 +1 WHERE id = (SELECT MAX(id) FROM usuario_logados "
                                     "WHERE usuario_id = :usuario_id)")
                          .arg(ultimoHoje),
                      usuario);
}
