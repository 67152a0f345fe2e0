/*
 * Answers the customer area's calls. Each document method hands Atender two callbacks, one that
 * builds the checked request and one that runs the job; Atender checks the token's link, the
 * account and the session name, builds the request, reserves the name and only then runs the job.
 * updateParcelaBaixar takes a path of its own: it reads the notice, demands the backend's
 * credential and settles the instalment. Refusals and caught failures come back as text in the
 * answer.
 */
#include "server/services/customerarea/TServidorClienteArea.h"

#include "platform/core/Clock.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"
#include "server/core/ClienteAreaSessao.h"
#include "server/core/Direito.h"
#include "server/core/TscServerContainer.h"
#include "server/services/customerarea/ClienteAreaSessoes.h"
#include "server/services/customerarea/ParcelaBaixaWeb.h"
#include "server/services/customerarea/TrabalhoExecutar.h"
#include "server/services/documents/BoletoProcessador.h"
#include "server/services/documents/DimobProcessador.h"
#include "server/services/documents/ReciboProcessador.h"
#include "server/services/documents/RepasseProcessador.h"

namespace {

const QString Erro = QStringLiteral("Erro: ");
constexpr qsizetype SessaoLargura = 50; // the result tables' sessao columns

// Why the name may not hold this call's rows; empty when it may.
QString SessaoRecusa(const QString &sessao)
{
    // The length is taken untrimmed, so spaces at the ends count: 50 characters pass, 51 do not
    // fit the column.
    if (sessao.trimmed().isEmpty() || sessao.size() > SessaoLargura)
        return QStringLiteral("A sessão informada não é válida.");
    // A live session's name (a desktop's, whose rows a job would delete) is its own.
    const Session &propria = CallContext::session();
    // The caller's own session is told apart by its identity, so a call may use its own session's
    // name; the same name on any other live session is refused.
    for (const SessionInfo &viva : TscServerContainer::instancia().sessoes().sessions())
        if (viva.name == sessao && viva.identity != propria.identity())
            return QStringLiteral("A sessão informada pertence a outro acesso.");
    return {};
}

// The job of a processor that stores its rows under the session name it is given.
template <class Processador>
TServidorClienteArea::Executar Trabalho()
{
    // Each call makes a new processor, so two calls share no job state. The start callback
    // captures by reference, which holds because TrabalhoExecutar calls it before returning.
    return [](const PedidoTrabalho &pedido, const QString &sessao, std::chrono::milliseconds prazo) {
        const auto processador = std::make_shared<Processador>();
        return TrabalhoExecutar(processador, pedido.Json, [&] { processador->Processar(sessao); }, prazo);
    };
}

} // namespace

QString TServidorClienteArea::Atender(const QString &Conta, const QString &Sessao, const Pedir &pedir, const Executar &executar)
{
    const ClienteAreaVinculo *vinculo = ClienteAreaSessao::Atual();
    if (!vinculo)
        return Erro + QStringLiteral("Este acesso não identifica o cliente.");
    // An empty Conta stands for the token's account. From here on the code uses vinculo->Conta,
    // not the argument.
    if (!Conta.isEmpty() && Conta != vinculo->Conta)
        return Erro + QStringLiteral("A conta informada não é a deste acesso.");
    if (const QString recusa = SessaoRecusa(Sessao); !recusa.isEmpty())
        return Erro + recusa;
    PedidoTrabalho pedido;
    try {
        // This connection serves the request's checks only and ends with the try block, so it is
        // not held while the job runs.
        Connection conexao(vinculo->Acesso.Banco);
        conexao.open();
        pedido = pedir(conexao, vinculo->Acesso.Pessoa, vinculo->Conta);
    } catch (...) {
        return QString();
    }
    // A refused request returns before the reservation below, so it neither takes a session name
    // nor extends its 48 hours.
    if (!pedido.Aceito())
        return pedido.Resposta;
    // The name is kept per account: if one token holds "s1", another token of the same account is
    // refused here, while a token of another account may use "s1" too.
    if (!ClienteAreaSessoes::instancia().Reservar(vinculo->Conta, Sessao, vinculo->TokenResumo, Clock::now()))
        return Erro + QStringLiteral("A sessão informada pertence a outro acesso.");
    return executar(pedido, Sessao, TscServerContainer::instancia().configuracao().clienteAreaPrazo);
}

QString TServidorClienteArea::BoletoProcessar(QString Conta, QString Sessao, QString DataVencimento, qint32 ParcelaId, qint32)
{
    return Atender(
        Conta, Sessao,
        [&](Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta) {
            // The captures by reference are valid because Atender calls this before it returns.
            // The account passed on is the token's, and today's date goes in as a parameter.
            return ClienteAreaPedidos::Boleto(c, pessoa, conta, DataVencimento, ParcelaId, Clock::today());
        },
        [](const PedidoTrabalho &pedido, const QString &sessao, std::chrono::milliseconds prazo) {
            // Trabalho<> does not fit here, because this Processar also takes the due date that
            // the request worked out.
            const auto processador = std::make_shared<BoletoProcessador>();
            return TrabalhoExecutar(processador, pedido.Json, [&] { processador->Processar(sessao, pedido.Vencimento); }, prazo);
        });
}

QString TServidorClienteArea::ReciboProcessar(QString Conta, QString Sessao, QString Periodo, qint32 InquilinoCompradorId, qint32 ParcelaId)
{
    return Atender(
        Conta, Sessao,
        [&](Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta) {
            return ClienteAreaPedidos::Recibo(c, pessoa, conta, Periodo, InquilinoCompradorId, ParcelaId);
        },
        Trabalho<ReciboProcessador>());
}

QString TServidorClienteArea::RepasseProcessar(QString Conta, QString Sessao, QString Periodo, qint32 ProprietarioId, qint32 ParcelaId)
{
    return RepasseAtender(Conta, Sessao, Periodo, ProprietarioId, ParcelaId, false);
}

QString TServidorClienteArea::RepasseLiberadosProcessar(QString Conta, QString Sessao, QString Periodo, qint32 ProprietarioId, qint32 ParcelaId)
{
    return RepasseAtender(Conta, Sessao, Periodo, ProprietarioId, ParcelaId, true);
}

QString TServidorClienteArea::RepasseAtender(const QString &Conta, const QString &Sessao, const QString &Periodo, qint32 ProprietarioId,
                                             qint32 ParcelaId, bool liberados)
{
    return Atender(
        Conta, Sessao,
        [&](Connection &c, const ClienteAreaPessoa &pessoa, const QString &conta) {
            // The two payout methods differ only in this flag: false for RepasseProcessar, true
            // for the released ones.
            return ClienteAreaPedidos::Repasse(c, pessoa, conta, Periodo, ProprietarioId, ParcelaId, liberados);
        },
        Trabalho<RepasseProcessador>());
}

QString TServidorClienteArea::DimobProcessar(QString Conta, QString Sessao, QString Periodo, qint32 ProprietarioId)
{
    return Atender(
        Conta, Sessao,
        [&](Connection &, const ClienteAreaPessoa &pessoa, const QString &conta) {
            // The request is checked from the person alone. Atender still opens the connection
            // first, so an unreachable database gives an empty answer here as well.
            return ClienteAreaPedidos::Dimob(pessoa, conta, Periodo, ProprietarioId);
        },
        Trabalho<DimobProcessador>());
}

QString TServidorClienteArea::updateParcelaBaixar(JsonValue ObjetoJson)
{
    AvisoPagamento aviso;
    try {
        // Reading comes before the credential check, so an unreadable notice answers ErroLer
        // whoever sent it, and every later refusal answers ErroQuitar.
        aviso = ParcelaBaixaWeb::Ler(ObjetoJson);
    } catch (...) {
        return ParcelaBaixaWeb::ErroLer;
    }
    // Only the web backend, which saw the payment confirmed, may book it; a customer's token never.
    const ClienteAreaVinculo *vinculo = ClienteAreaSessao::Atual();
    if (!vinculo || !vinculo->Backend || (!aviso.Conta.isEmpty() && aviso.Conta != vinculo->Conta))
        return ParcelaBaixaWeb::ErroQuitar;
    try {
        Connection conexao(vinculo->Acesso.Banco);
        conexao.open();
        // The person is made from the notice's own tenant, so what Baixar still verifies is that
        // the tenant id is above 0 and that the instalment belongs to that person.
        ParcelaBaixaWeb::Baixar(conexao, ClienteAreaPessoa{.InquilinoCompradorId = aviso.InquilinoId}, aviso);
        // A repeated notice also ends here, since Baixar returns normally when it finds the
        // settlement already made; the backend can send it again and get the same answer.
        return ParcelaBaixaWeb::Quitada;
    } catch (...) {
        return ParcelaBaixaWeb::ErroQuitar;
    }
}

void TServidorClienteArea::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorClienteArea;
    // updateParcelaBaixar is registered under the same right as the others, so the registration
    // does not keep customers out of it; the Backend test inside the method does.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("BoletoProcessar"), &T::BoletoProcessar, Direito::AreaCliente())
        .method(QStringLiteral("ReciboProcessar"), &T::ReciboProcessar, Direito::AreaCliente())
        .method(QStringLiteral("RepasseProcessar"), &T::RepasseProcessar, Direito::AreaCliente())
        .method(QStringLiteral("RepasseLiberadosProcessar"), &T::RepasseLiberadosProcessar, Direito::AreaCliente())
        .method(QStringLiteral("DimobProcessar"), &T::DimobProcessar, Direito::AreaCliente())
        .method(QStringLiteral("updateParcelaBaixar"), &T::updateParcelaBaixar, Direito::AreaCliente());
}
