/*
 * Reads and updates leads through SQL on the session's main connection. DataAtualizacaoRefresh
 * stamps a lead with the server's time, and DisponibilizarPreCadastroSemRetorno later compares
 * that stamp with a limit taken from the same clock to release leads from their broker. The three
 * transfer methods share one helper that re-points a lead's rows to a tenant or buyer. Registrar
 * publishes the methods by name, each with the right it asks.
 */
#include "server/services/people/TServidorPreCadastro.h"

#include "common/TelasSistema.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TServidorUtils.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/people/CentralAcesso.h"
#include "server/services/people/PreCadastroAcesso.h"

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// The moment the server gives its clients as "now".
QDateTime servidorAgora()
{
    const QString texto = TServidorUtils().ServidorHora();
    const std::optional<QDateTime> agora = BrFormat::parseDateTime(texto);
    // A text that cannot be parsed stops the operation, so no lead is stamped or released on a
    // wrong time.
    if (!agora)
        throw AppError(QStringLiteral("Hora do servidor inválida: \"%1\".").arg(texto));
    return *agora;
}

// The lead's rows of the table pass to the tenant or buyer.
void transferir(const char *tabela, qint32 PrecadastroId, qint32 InquilinoCompradorId)
{
    // The table name is placed directly in the SQL text, so it must remain a constant given by the
    // methods below. Both columns change in one statement, so a row never points to the lead and
    // the new person at once through this update; a repeated call finds no rows left to move.
    conexao().execute(QStringLiteral("UPDATE %1 SET inquilinocomprador_id = :inquilinocomprador_id, precadastro_id = null "
                                     "WHERE precadastro_id = :precadastro_id")
                          .arg(QLatin1String(tabela)),
                      {{QStringLiteral("inquilinocomprador_id"), InquilinoCompradorId}, {QStringLiteral("precadastro_id"), PrecadastroId}});
}

} // namespace

DataPacket PreCadastroPerfisConsultar(Connection &conexao, qint32 PreCadastroId)
{
    return ConsultaServidor::Leitor(conexao,
                                    QStringLiteral("SELECT id, interessado, tipoimovel, valorinicial, valorfinal, suite, dormitorio, vaga, "
                                                   "areainicial, areafinal, areaterinicial, areaterfinal, areautilinicial, areautilfinal "
                                                   "FROM precadastro_perfils WHERE precadastro_id = :precadastro_id"),
                                    {{QStringLiteral("precadastro_id"), PreCadastroId}});
}

DataPacket TServidorPreCadastro::Interesses()
{
    // Nulls become empty text before DISTINCT applies, so null and empty interests come back as
    // one blank entry.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT(COALESCE(interessado, '')) AS interessado FROM precadastro_perfils"));
}

DataPacket TServidorPreCadastro::Perfis(qint32 PreCadastroId)
{
    return PreCadastroPerfisConsultar(conexao(), PreCadastroId);
}

QString TServidorPreCadastro::PerfilBairros(qint32 PerfilId)
{
    return ConsultaServidor::Textos(conexao(),
                                    QStringLiteral("SELECT bairro FROM precadastro_perfil_bairros WHERE precadastro_perfil_id = :precadastro_perfil_id "
                                                   "ORDER BY bairro"),
                                    {{QStringLiteral("precadastro_perfil_id"), PerfilId}})
        .join(QStringLiteral(", "));
}

void TServidorPreCadastro::DataAtualizacaoRefresh(qint32 PreCadastroId)
{
    // This date is what DisponibilizarPreCadastroSemRetorno measures from, so each call restarts
    // the lead's waiting period.
    conexao().execute(QStringLiteral("UPDATE precadastros SET dataatualizacao = :dataatualizacao WHERE id = :precadastro_id"),
                      {{QStringLiteral("dataatualizacao"), servidorAgora()}, {QStringLiteral("precadastro_id"), PreCadastroId}});
}

void TServidorPreCadastro::DefinirStatusVisualizado(qint32 PrecadastroId)
{
    // Replaces whatever status the lead had. dataatualizacao is left alone, so viewing a lead does
    // not delay its release.
    conexao().execute(QStringLiteral("UPDATE precadastros SET status = 'Visualizado' WHERE id = :precadastro_id "),
                      {{QStringLiteral("precadastro_id"), PrecadastroId}});
}

void TServidorPreCadastro::DisponibilizarPreCadastroSemRetorno(qint32 Dias)
{
    // The agency's rule, which every desktop applies as it starts, with the days of the settings it
    // read them from: a period a caller makes up (none would free every lead) is not taken.
    Q_UNUSED(Dias)
    const int dias = ConsultaServidor::Valor(conexao(), QStringLiteral("SELECT precadastrodisponibilizardias FROM parametrizacaos ORDER BY id")).toInt();
    // A null or zero setting turns the release off. Without this stop, 0 days would put the limit
    // at the present moment and release every active lead stamped before it.
    if (dias <= 0)
        return;
    // The count is made in 64 bits because seconds in 32 bits would overflow beyond 24855 days. A
    // setting of 30 goes back 2592000 seconds.
    const QDateTime limite = servidorAgora().addSecs(-qint64(dias) * 24 * 3600);
    // A lead with no dataatualizacao is not released, since a comparison with null does not hold;
    // nor is one stamped exactly at the limit.
    conexao().execute(QStringLiteral("UPDATE precadastros SET corretor_id = NULL WHERE dataatualizacao < :data AND inativo = 'Não'"),
                      {{QStringLiteral("data"), limite}});
}

void TServidorPreCadastro::TransferirAnotacao(qint32 PrecadastroId, qint32 InquilinoCompradorId)
{
    transferir("anotacaos", PrecadastroId, InquilinoCompradorId);
}

void TServidorPreCadastro::TransferirFinanceiro(qint32 PrecadastroId, qint32 InquilinoCompradorId)
{
    // Receivables and payables move as one unit. The helper fetches conexao() itself, so that must
    // remain the connection handed to the transaction here.
    TransacaoExecutarPropagar(conexao(), [&] {
        transferir("contarecebers", PrecadastroId, InquilinoCompradorId);
        transferir("contapagars", PrecadastroId, InquilinoCompradorId);
    });
}

void TServidorPreCadastro::TransferirReserva(qint32 PrecadastroId, qint32 InquilinoCompradorId)
{
    transferir("reservas", PrecadastroId, InquilinoCompradorId);
}

void TServidorPreCadastro::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using A = Direito::Acao;
    PreCadastroAcesso::Registrar();
    CentralAcesso::Registrar();
    // A lead's last contact, which a visit also records.
    const Direito Visita = Direito(TelasSistema::PreCadastro, A::Alteracao).Ou(TelasSistema::ImovelVisita, A::Inclusao).Ou(TelasSistema::ImovelVisita, A::Alteracao);
    // A lead turned into a register's person takes its notes, finance and reservations along.
    const Direito Alteracao(TelasSistema::PreCadastro, A::Alteracao);
    // Also covers DefinirStatusVisualizado: whoever may consult leads can mark one as viewed.
    const Direito Consulta(TelasSistema::PreCadastro, A::Consulta);
    // The quoted names are what callers ask for, so renaming a C++ method must not change its text
    // here. DisponibilizarPreCadastroSemRetorno is registered with Direito::Livre(); its argument
    // is ignored, so a caller cannot choose the period.
    registro.registerClass<TServidorPreCadastro>(nome)
        .method(QStringLiteral("Interesses"), &TServidorPreCadastro::Interesses, Consulta)
        .method(QStringLiteral("Perfis"), &TServidorPreCadastro::Perfis, Consulta)
        .method(QStringLiteral("PerfilBairros"), &TServidorPreCadastro::PerfilBairros, Consulta)
        .method(QStringLiteral("DataAtualizacaoRefresh"), &TServidorPreCadastro::DataAtualizacaoRefresh, Visita)
        .method(QStringLiteral("DisponibilizarPreCadastroSemRetorno"), &TServidorPreCadastro::DisponibilizarPreCadastroSemRetorno, Direito::Livre())
        .method(QStringLiteral("DefinirStatusVisualizado"), &TServidorPreCadastro::DefinirStatusVisualizado, Consulta)
        .method(QStringLiteral("TransferirAnotacao"), &TServidorPreCadastro::TransferirAnotacao, Alteracao)
        .method(QStringLiteral("TransferirFinanceiro"), &TServidorPreCadastro::TransferirFinanceiro, Alteracao)
        .method(QStringLiteral("TransferirReserva"), &TServidorPreCadastro::TransferirReserva, Alteracao);
}
