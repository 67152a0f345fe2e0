/*
 * Puts the session's Dimob processor and a few sale and property lookups within reach of remote
 * callers. The three totals are read from the processor object of the session and formatted as
 * text. The lookups keep nothing: each demands a login and then passes the session's main
 * connection to a static function of DimobProcessador.
 */
#include "server/services/documents/TServidorRelatorioDimob.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"
#include "server/services/documents/DimobProcessador.h"

#include <tuple>

QString TServidorRelatorioDimob::GetValorTotal()
{
    // Reads the total the processor holds at that moment, with two decimals in Brazilian form. The
    // commission and tax totals work the same way.
    return m_processador->Totais().Valor.toBrText(2, true);
}

QString TServidorRelatorioDimob::GetValorTotalComissao()
{
    return m_processador->Totais().Comissao.toBrText(2, true);
}

QString TServidorRelatorioDimob::GetValorTotalIR()
{
    return m_processador->Totais().Imposto.toBrText(2, true);
}

QString TServidorRelatorioDimob::VendaTotalAnterior(qint32 VendaId, QString DataRecto)
{
    // The login check stands before the connection is asked for; the date goes on as text,
    // unchecked here.
    SessaoServidor::ExigirLogin();
    return DimobProcessador::VendaTotalAnterior(SessaoServidor::ConexaoPrincipal(), VendaId, DataRecto);
}

// The spelling is also the registered wire name, so correcting it would break callers; the
// function behind it is spelt differently.
QString TServidorRelatorioDimob::VendaTotalPerido(qint32 VendaId, QString DataInicial, QString DataFinal)
{
    SessaoServidor::ExigirLogin();
    return DimobProcessador::VendaTotalPeriodo(SessaoServidor::ConexaoPrincipal(), VendaId, DataInicial, DataFinal);
}

void TServidorRelatorioDimob::VendaValorComissao(qint32 VendaId, qint32 ProprietarioId, Currency &Valor, Currency &Comissao)
{
    SessaoServidor::ExigirLogin();
    // The function returns both amounts together, and tie spreads them over the reference
    // arguments, value first. If it raises, neither argument is changed.
    std::tie(Valor, Comissao) = DimobProcessador::VendaValorComissao(SessaoServidor::ConexaoPrincipal(), VendaId, ProprietarioId);
}

QString TServidorRelatorioDimob::ImovelNumeroComplemento(qint32 ImovelId)
{
    SessaoServidor::ExigirLogin();
    return DimobProcessador::ImovelNumeroComplemento(SessaoServidor::ConexaoPrincipal(), ImovelId);
}

void TServidorRelatorioDimob::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorRelatorioDimob;
    // One consultation right guards the job, the totals and the lookups alike.
    const Direito Dimob(TelasSistema::Dimob, Direito::Acao::Consulta);
    RegistrarProcessamento<T>(registro, nome, Dimob)
        .method(QStringLiteral("GetValorTotal"), &T::GetValorTotal, Dimob)
        .method(QStringLiteral("GetValorTotalComissao"), &T::GetValorTotalComissao, Dimob)
        .method(QStringLiteral("GetValorTotalIR"), &T::GetValorTotalIR, Dimob)
        .method(QStringLiteral("VendaTotalAnterior"), &T::VendaTotalAnterior, Dimob)
        .method(QStringLiteral("VendaTotalPerido"), &T::VendaTotalPerido, Dimob)
        .method(QStringLiteral("VendaValorComissao"), &T::VendaValorComissao, Dimob)
        .method(QStringLiteral("ImovelNumeroComplemento"), &T::ImovelNumeroComplemento, Dimob);
}
