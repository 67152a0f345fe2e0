/*
 * Turns a double-clicked history or visit row into an opened form. Destinar maps the row's table
 * name and the data set's name to a form, an operation, its arguments and the form that gates it,
 * without opening anything. The abrir helper then checks the right, opens the form and logs, in
 * that order. HistoricoDuploClick takes its destination from Destinar, while VisitaDuploClick
 * builds a fixed one itself.
 */
#include "client/property/ImovelHistorico.h"

#include "client/shell/Formularios.h"
#include "platform/dataset/ClientDataSet.h"

namespace ImovelHistorico {

namespace {

const QString InquilinoComprador = QStringLiteral("cdsInquilinoCompradorHistorico");
const QString FiadorAvalista = QStringLiteral("cdsFiadorAvalistaHistorico");

// The form whose permission component checks a contract opened from that history.
QString portaoContrato(const QString &dataSet)
{
    if (dataSet == InquilinoComprador)
        return QStringLiteral("TfrmInquilinoComprador");
    if (dataSet == FiadorAvalista)
        return QStringLiteral("TfrmFiadorAvalista");
    return QStringLiteral("TfrmImovel");
}

// The sale administration's status filter for a sale's status; -1 keeps the one it shows.
int vendaFiltro(const QString &status)
{
    // The comparison is case-sensitive and the caller trims first, so "Liquidado " reaches the
    // sale form as {13, CHAVE} and an unlisted status as {-1, CHAVE}.
    if (status == QLatin1String("Ativo"))
        return 1;
    if (status == QLatin1String("Liquidado"))
        return 13;
    if (status == QLatin1String("Rescindido"))
        return 15;
    return -1;
}

void abrir(const Destino &d, const Portao &portao)
{
    // A verificar that throws leaves the function here, so a refused form is neither opened nor
    // logged. Both callbacks are tested because calling an empty std::function throws
    // std::bad_function_call.
    if (portao.verificar)
        portao.verificar(d.portao, d.tela);
    Formularios::AbrirExecutar(d.classe, d.operacao, d.argumentos);
    if (portao.registrar)
        portao.registrar(d.portao, d.tela);
}

} // namespace

std::optional<Destino> Destinar(const QString &dataSet, const QString &tabela, const QString &status, const QVariant &chave)
{
    // Blanks at the ends are dropped but case still counts: "VENDA " matches, "Venda" leads
    // nowhere.
    const QString t = tabela.trimmed();
    if (t == QLatin1String("LOCACAO"))
        return Destino{QStringLiteral("TfrmAdministracaoLocacao"), QStringLiteral("TfrmAdministracaoLocacao.ContratoLocalizar"),
                       {0, chave}, QStringLiteral("Administração de Locação"), portaoContrato(dataSet)};
    if (t == QLatin1String("VENDA"))
        return Destino{QStringLiteral("TfrmAdministracaoVenda"), QStringLiteral("TfrmAdministracaoVenda.ContratoLocalizar"),
                       {vendaFiltro(status.trimmed()), chave}, QStringLiteral("Administração de Venda"), portaoContrato(dataSet)};
    // The reservation operation takes the id alone, without a filter item. Only the tenant/buyer
    // history has its own gate here; the guarantor's is gated by TfrmImovel, unlike in
    // portaoContrato.
    if (t == QLatin1String("RESERVA"))
        return Destino{QStringLiteral("TfrmReservaImovel"), QStringLiteral("TfrmReservaImovel.ReservaLocalizar"), {chave},
                       QStringLiteral("Reserva de Imóvel"),
                       dataSet == InquilinoComprador ? QStringLiteral("TfrmInquilinoComprador") : QStringLiteral("TfrmImovel")};
    return std::nullopt;
}

void HistoricoDuploClick(ClientDataSet &historico, const QString &dataSet, const Portao &portao)
{
    if (!historico.isActive() || historico.isEmpty())
        return;
    const auto destino = Destinar(dataSet, historico.value(QStringLiteral("TABELA")).toString(),
                                  historico.value(QStringLiteral("STATUS")).toString(), historico.value(QStringLiteral("CHAVE")));
    if (destino)
        abrir(*destino, portao);
}

void VisitaDuploClick(ClientDataSet &visitas, const Portao &portao)
{
    // A visit without a lead id has nothing to show, so it ends before the gate is asked.
    if (!visitas.isActive() || visitas.isEmpty() || visitas.isNull(QStringLiteral("PRECADASTRO_ID")))
        return;
    abrir({QStringLiteral("TfrmPreCadastro"), QStringLiteral("TfrmPreCadastro.CadastroExibir"), {visitas.value(QStringLiteral("PRECADASTRO_ID"))},
           QStringLiteral("Pré-Cadastro"), QStringLiteral("TfrmImovel")},
          portao);
}

} // namespace ImovelHistorico
