/*
 * Reads and updates brokers and the work tied to them, on the session's main connection. Most
 * methods only choose a column, a role or a table and leave the statement to a few helpers: one
 * for a single column, one for joined contacts, one for a role on a property and one for moving
 * work between brokers. The methods do no rights test of their own, so the rights given in
 * Registrar are what guards them.
 */
#include "server/services/people/TServidorCorretor.h"

#include "common/TelasSistema.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/core/Errors.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"

#include <QStringList>

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// The key must match the :corretor_id written in the query that receives this map.
QVariantMap corretor(qint32 CorretorId)
{
    return {{QStringLiteral("corretor_id"), CorretorId}};
}

// The non-empty columns of the broker's row, joined.
QString contatos(qint32 CorretorId, const QStringList &colunas, const QString &separador)
{
    // The column names are written into the SQL as they are, so callers pass fixed names. Their
    // order in the list is also their position in the row, which the loop below relies on.
    Reader linha = conexao().query(QStringLiteral("SELECT %1 FROM corretors WHERE id = :corretor_id").arg(colunas.join(QStringLiteral(", "))),
                                   corretor(CorretorId));
    QStringList valores;
    if (linha.next())
        for (int i = 0; i < colunas.size(); ++i)
            if (const QString valor = linha.value(i).toString(); !valor.isEmpty())
                valores.append(valor);
    // Empty values were skipped, so no separator is left hanging: telephones A, empty and C give
    // "A / C". A broker who is not found gives an empty string.
    return valores.join(separador);
}

// The column goes straight into the SQL and must be a literal from this code, never text received
// from a client.
QString campoCorretor(const char *coluna, qint32 CorretorId)
{
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT %1 FROM corretors WHERE id = :id").arg(QLatin1String(coluna)),
                                   {{QStringLiteral("id"), CorretorId}});
}

// The role test is appended after an AND, so a test that contains OR must bring its own
// parentheses. Without them, the last alternative would match rows of any broker and any property.
bool papelNoImovel(const QString &papeis, qint32 CorretorId, qint32 ImovelId)
{
    return ConsultaServidor::Existe(conexao(),
                                    QStringLiteral("SELECT id FROM imovel_comissaos WHERE imovel_id = :imovel_id AND corretor_id = :corretor_id AND ") + papeis,
                                    {{QStringLiteral("imovel_id"), ImovelId}, {QStringLiteral("corretor_id"), CorretorId}});
}

// The statement must use both :corretor_id, the broker who gives up the work, and
// :corretornovo_id, the one who receives it. Nothing is returned, so a transfer that finds no rows
// looks the same as one that moved some.
void transferir(const QString &sql, qint32 CorrretorID, qint32 CorrretorNovoID)
{
    conexao().execute(sql, {{QStringLiteral("corretor_id"), CorrretorID}, {QStringLiteral("corretornovo_id"), CorrretorNovoID}});
}

// Only rows with this role change hands; the broker keeps any other role he has on the same
// property. The role stands between quotes in the SQL, so it must be a literal without a quote in
// it.
QString transferenciaComissao(const char *papel)
{
    return QStringLiteral("UPDATE imovel_comissaos SET corretor_id = :corretornovo_id WHERE corretor_id = :corretor_id AND colaboradortipo = '%1'")
        .arg(QString::fromUtf8(papel));
}

} // namespace

QString TServidorCorretor::VerificarInativo(qint32 CorrretorID)
{
    // The column holds text, which Corretores compares with 'Não', so the caller receives that
    // text and not a boolean.
    return campoCorretor("inativo", CorrretorID);
}

QString TServidorCorretor::ImovelAcesso(qint32 CorretorId)
{
    return campoCorretor("imovelacesso", CorretorId);
}

QString TServidorCorretor::FilaAcesso(qint32 CorretorId)
{
    return campoCorretor("filaacesso", CorretorId);
}

QString TServidorCorretor::Emails(qint32 CorretorId)
{
    return contatos(CorretorId, {QStringLiteral("email1"), QStringLiteral("email2")}, QStringLiteral("; "));
}

QString TServidorCorretor::Telefones(qint32 CorretorId)
{
    return contatos(CorretorId, {QStringLiteral("telefone1"), QStringLiteral("telefone2"), QStringLiteral("telefone3")}, QStringLiteral(" / "));
}

DataPacket TServidorCorretor::Corretores()
{
    // Both columns must hold exactly these texts; a broker whose inativo is NULL fails the
    // comparison and is left out.
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, nomerazao FROM corretors WHERE corretor = 'Sim' AND inativo = 'Não' ORDER BY nomerazao"));
}

bool TServidorCorretor::CaptacaoDoCorretor(qint32 CorretorId, qint32 ImovelId)
{
    // A single role needs no parentheses when it is appended to the helper's conditions.
    return papelNoImovel(QStringLiteral("colaboradortipo = 'Captador'"), CorretorId, ImovelId);
}

bool TServidorCorretor::CaptadorOuColocadorPlaca(qint32 CorretorId, qint32 ImovelId)
{
    // The roles accepted are 'Colocador de Placa' and 'Indicador'. 'Captador' is not among them
    // and is tested by CaptacaoDoCorretor.
    return papelNoImovel(QStringLiteral("(colaboradortipo = 'Colocador de Placa' OR colaboradortipo = 'Indicador')"), CorretorId, ImovelId);
}

bool TServidorCorretor::ProprietarioPertenceCorretor(qint32 ProprietarioId, qint32 CorretorId, qint32 UsuarioId)
{
    // The inner joins ask for a share in a property that has a commission row, even when the owner
    // matches by usuario_id; an owner without such a property gives false. The count is of joined
    // rows, so two properties with three matching commissions each give 6, and only being above
    // zero matters. With GROUP BY, no match gives no row at all instead of a row with 0.
    return ConsultaServidor::Inteiro(
               conexao(),
               QStringLiteral("SELECT COUNT(proprietarios.id) AS total FROM proprietarios INNER JOIN imovel_partilhas "
                              "ON proprietarios.id = imovel_partilhas.proprietario_id INNER JOIN imovel_comissaos "
                              "ON imovel_partilhas.imovel_id = imovel_comissaos.imovel_id WHERE proprietarios.id = :proprietario_id "
                              "AND (imovel_comissaos.corretor_id = :corretor_id OR proprietarios.usuario_id = :usuario_id) GROUP BY proprietarios.id"),
               {{QStringLiteral("proprietario_id"), ProprietarioId},
                {QStringLiteral("corretor_id"), CorretorId},
                {QStringLiteral("usuario_id"), UsuarioId}}) > 0;
}

void TServidorCorretor::TransferirCaptador(qint32 CorrretorID, qint32 CorrretorNovoID)
{
    // The role text must equal the stored colaboradortipo exactly. Each of the three role
    // transfers is a separate statement, so moving all of a broker's roles takes three calls.
    transferir(transferenciaComissao("Captador"), CorrretorID, CorrretorNovoID);
}

void TServidorCorretor::TransferirIndicador(qint32 CorrretorID, qint32 CorrretorNovoID)
{
    transferir(transferenciaComissao("Indicador"), CorrretorID, CorrretorNovoID);
}

void TServidorCorretor::TransferirColocadorPlaca(qint32 CorrretorID, qint32 CorrretorNovoID)
{
    transferir(transferenciaComissao("Colocador de Placa"), CorrretorID, CorrretorNovoID);
}

void TServidorCorretor::TransferirPreCadastros(qint32 CorrretorID, qint32 CorrretorNovoID)
{
    // All of the broker's leads move, whatever their state. Leads without a broker stay as they
    // are, since NULL never equals the bound id.
    transferir(QStringLiteral("UPDATE precadastros SET corretor_id = :corretornovo_id WHERE corretor_id = :corretor_id"), CorrretorID,
               CorrretorNovoID);
}

void TServidorCorretor::FotoGravar(QByteArray Foto, qint32 CorretorId)
{
    // The bytes replace the stored photo without any test of their content or size. An id that
    // matches no broker changes nothing.
    conexao().execute(QStringLiteral("UPDATE corretors SET foto = :foto WHERE id = :id"),
                      {{QStringLiteral("foto"), Foto}, {QStringLiteral("id"), CorretorId}});
}

void TServidorCorretor::FotoRemover(qint32 CorretorId)
{
    // The column is set to NULL and not to empty bytes, so a removed photo reads as no value.
    conexao().execute(QStringLiteral("UPDATE corretors SET foto = null WHERE id = :id"), {{QStringLiteral("id"), CorretorId}});
}

void TServidorCorretor::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using A = Direito::Acao;
    // A broker's e-mails and phones, for the lead he takes.
    const Direito Contatos = Direito(TelasSistema::PreCadastro, A::Consulta).Ou(TelasSistema::Corretor, A::Consulta);
    // The queue's form asks "Alteração" for the roster and the queue's order, "Inclusão" or "Exclusão" for the date exceptions.
    const Direito Excecao = Direito(TelasSistema::FilaCorretores, A::Inclusao).Ou(TelasSistema::FilaCorretores, A::Exclusao);
    // Queue methods that write ask for this right and those that only read ask for FilaConsulta,
    // so a new queue method has to be placed on the matching side.
    const Direito FilaAlteracao(TelasSistema::FilaCorretores, A::Alteracao);
    const Direito FilaConsulta(TelasSistema::FilaCorretores, A::Consulta);
    // The broker's form asks "Alteração" before it moves a broker's work or changes the photo.
    const Direito CorretorAlteracao(TelasSistema::Corretor, A::Alteracao);
    // The two role tests are about a property, so they ask for the property screen and not the
    // broker's.
    const Direito ImovelConsulta(TelasSistema::Imovel, A::Consulta);
    // FilaAcesso and ImovelAcesso are registered with Direito::Livre() and name no screen, unlike
    // the other entries. Every transfer and both photo methods share the broker's change right, so
    // loosening that one constant would open them all together.
    registro.registerClass<TServidorCorretor>(nome)
        .method(QStringLiteral("CaptacaoDoCorretor"), &TServidorCorretor::CaptacaoDoCorretor, ImovelConsulta)
        .method(QStringLiteral("CaptadorOuColocadorPlaca"), &TServidorCorretor::CaptadorOuColocadorPlaca, ImovelConsulta)
        .method(QStringLiteral("Corretores"), &TServidorCorretor::Corretores, FilaConsulta)
        .method(QStringLiteral("CorretoresLogados"), &TServidorCorretor::CorretoresLogados, FilaConsulta)
        .method(QStringLiteral("FilasLogados"), &TServidorCorretor::FilasLogados, FilaConsulta)
        .method(QStringLiteral("Emails"), &TServidorCorretor::Emails, Contatos)
        .method(QStringLiteral("FilaAcesso"), &TServidorCorretor::FilaAcesso, Direito::Livre())
        .method(QStringLiteral("GetCorretorPlantaoDiaDaSemana"), &TServidorCorretor::GetCorretorPlantaoDiaDaSemana, FilaConsulta)
        .method(QStringLiteral("GetFilaPorDia"), &TServidorCorretor::GetFilaPorDia, FilaConsulta)
        .method(QStringLiteral("ImovelAcesso"), &TServidorCorretor::ImovelAcesso, Direito::Livre())
        .method(QStringLiteral("ProprietarioPertenceCorretor"), &TServidorCorretor::ProprietarioPertenceCorretor, Direito(TelasSistema::CentralRelacionamento, A::Consulta))
        .method(QStringLiteral("SetCorretorPlantaoDiaDaSemana"), &TServidorCorretor::SetCorretorPlantaoDiaDaSemana, FilaAlteracao)
        .method(QStringLiteral("Telefones"), &TServidorCorretor::Telefones, Contatos)
        .method(QStringLiteral("VerificarInativo"), &TServidorCorretor::VerificarInativo, Direito(TelasSistema::Corretor, A::Consulta))
        .method(QStringLiteral("FilaFim"), &TServidorCorretor::FilaFim, FilaAlteracao)
        .method(QStringLiteral("FotoGravar"), &TServidorCorretor::FotoGravar, CorretorAlteracao)
        .method(QStringLiteral("FotoRemover"), &TServidorCorretor::FotoRemover, CorretorAlteracao)
        .method(QStringLiteral("PlantaoExcessaoCriar"), &TServidorCorretor::PlantaoExcessaoCriar, Excecao)
        .method(QStringLiteral("PlantaoExcessaoExcluir"), &TServidorCorretor::PlantaoExcessaoExcluir, Excecao)
        .method(QStringLiteral("TransferirCaptador"), &TServidorCorretor::TransferirCaptador, CorretorAlteracao)
        .method(QStringLiteral("TransferirIndicador"), &TServidorCorretor::TransferirIndicador, CorretorAlteracao)
        .method(QStringLiteral("TransferirColocadorPlaca"), &TServidorCorretor::TransferirColocadorPlaca, CorretorAlteracao)
        .method(QStringLiteral("TransferirPreCadastros"), &TServidorCorretor::TransferirPreCadastros, CorretorAlteracao);
}
