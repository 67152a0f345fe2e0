/*
 * Takes the current row of the search result to the screen that asked for it. Executar picks one
 * branch from the destination and origin texts; the branch checks its rules on that row, writes
 * the property's id where that screen expects it, and calls the screen's registered operation when
 * it has one. A refusal comes before a value is written, so a refused pick leaves the
 * destination's row as it was. The status, inactive flag and id are read afresh at each use, so
 * the search's data set must stay on the picked row until Executar returns.
 */
#include "client/property/PesquisaImovelEscolha.h"

#include "client/property/Imovel.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"

#include <algorithm>

namespace {

const QString Disponivel = QStringLiteral("Disponível");

// Returns false itself, so that a rule can show its message and refuse in a single return.
bool recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    return false;
}

bool inativoRecusar()
{
    return recusar(QStringLiteral("Este imóvel encontra-se inativo. Não é possível realizar esta operação!"));
}

// Puts the data set in a state that takes a value.
void editar(ClientDataSet &dataSet)
{
    // A row already being inserted or edited keeps its state, and the value joins its pending
    // changes.
    if (dataSet.state() == ClientDataSet::State::Browse)
        dataSet.edit();
}

} // namespace

// The three references are kept, not copied: the modules and the server proxy must outlive this
// object, and m_linha follows whatever row is current later.
PesquisaImovelEscolha::PesquisaImovelEscolha(TSM &sm, ModulosCliente &modulos)
    : m_sm(sm), m_modulos(modulos), m_linha(modulos.DMO().dataSet(QStringLiteral("cdsPesquisaImovel")))
{
}

QString PesquisaImovelEscolha::status() const
{
    return m_linha.value(QStringLiteral("STATUS")).toString().trimmed();
}

// Anything but Sim, a null included, counts as active.
bool PesquisaImovelEscolha::inativo() const
{
    return m_linha.value(QStringLiteral("INATIVO")).toString().trimmed() == Sim;
}

qint32 PesquisaImovelEscolha::imovelId() const
{
    return m_linha.value(QStringLiteral("IMOVEL_ID")).toInt();
}

// Counts up from 1 until a number is free: {1, 2, 4} gives 3 and an empty list gives 1. Duplicates
// and zeros in the list do no harm.
int PesquisaImovelEscolha::DestaquePosicao(const QList<int> &usadas)
{
    int posicao = 1;
    while (usadas.contains(posicao))
        ++posicao;
    return posicao;
}

// The order of the tests matters. Visit, contract and reservation come before the test on the
// origin, so they win over "Pre-Cadastro"; the destinations after it are reached with other
// origins only. An unknown destination writes nothing and lets the search close.
bool PesquisaImovelEscolha::Executar(const QString &destino, const QString &origem)
{
    if (destino == QLatin1String("ImovelVisita"))
        return visita();
    if (destino == QLatin1String("LocacaoImovel"))
        return contrato("cdsLocacao", "cdsLocacaoImovel", "TfrmLocacaoImovel.AbreImovel");
    if (destino == QLatin1String("VendaImovel"))
        return contrato("cdsVenda", "cdsVendaImovel", "TfrmVendaImovel.AbreImovel");
    if (destino == QLatin1String("ReservaImovel"))
        return reserva();
    if (destino == QLatin1String("Imovel") || origem == QLatin1String("Pre-Cadastro") || origem == QLatin1String("ImovelNotificacoes")) {
        // Set before the form opens, because the search reads the id back from here when it
        // closes.
        TfrmImovel::ImovelAtualId = imovelId();
        Formularios::Abrir(QStringLiteral("TfrmImovel"));
        return true;
    }
    if (destino == QLatin1String("ImovelDestaque"))
        return destaque();
    if (destino == QLatin1String("ImovelIndisponivel"))
        return indisponibilidade();
    if (destino == QLatin1String("ContasPagar"))
        return contaPagar();
    return true;
}

bool PesquisaImovelEscolha::visita()
{
    if (inativo())
        return inativoRecusar();
    if (status() != Disponivel)
        return recusar(QStringLiteral("O Imóvel selecionado está ") + status() + QLatin1Char('.'));
    ClientDataSet &visitas = m_modulos.DMC().dataSet(QStringLiteral("cdsImovelVisita"));
    ClientDataSet &anotacao = m_modulos.DMC().dataSet(QStringLiteral("cdsAnotacao"));
    // Stays null when no note is open or the note list is empty; the visit is then not tied to a
    // note.
    const QVariant anotacaoId = anotacao.isActive() && !anotacao.isEmpty() ? anotacao.value(QStringLiteral("ID")) : QVariant();
    // A list already open keeps its rows and parameter, so visits added earlier still count in the
    // duplicate check below.
    if (!visitas.isActive()) {
        visitas.setParam(QStringLiteral("ANOTACAO_ID"), anotacaoId.isNull() ? QVariant(0) : anotacaoId);
        visitas.open();
    }
    if (visitas.locate(QStringLiteral("IMOVEL_ID"), {imovelId()}))
        return recusar(QStringLiteral("Este imóvel já foi inserido na lista de visitas."));
    visitas.append();
    visitas.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("imovel_visitas")));
    visitas.setValue(QStringLiteral("IMOVEL_ID"), imovelId());
    if (!anotacaoId.isNull())
        visitas.setValue(QStringLiteral("ANOTACAO_ID"), anotacaoId);
    visitas.post();
    // Without a note the visit stays posted in the client's data set and is not sent from here.
    // With one it is sent at once, and a count of errors above zero leaves by exception instead of
    // returning false.
    if (!anotacaoId.isNull() && visitas.applyUpdates(0) > 0)
        throw SilentAbort();
    return true;
}

bool PesquisaImovelEscolha::contrato(const char *contrato, const char *imovel, const char *operacao)
{
    // A reserved property is not in this list, so it can still go into a contract.
    static const QStringList ocupados{QStringLiteral("Alugado"), QStringLiteral("Pendente"), QStringLiteral("Vendido")};
    if (ocupados.contains(status()))
        return recusar(QStringLiteral("Este imóvel não está Disponível. Não é possível realizar esta operação!"));
    // The property of a contract already saved is not changed here.
    const ClientDataSet &editado = m_modulos.DMA().dataSet(QLatin1String(contrato));
    // A null ID marks a contract not saved yet, which may go on. A filled one returns false
    // without a message, and the search stays open.
    if (editado.isActive() && !editado.isEmpty() && !editado.isNull(QStringLiteral("ID")))
        return false;
    m_modulos.DMA().dataSet(QLatin1String(imovel)).setParam(QStringLiteral("IMOVEL_ID"), QVariant());
    FormulariosAbertos::Executar(QLatin1String(operacao));
    return true;
}

bool PesquisaImovelEscolha::reserva()
{
    if (inativo())
        return inativoRecusar();
    if (status() == QLatin1String("Reservado")) {
        // "No" is the default button, and an answer other than Yes keeps the search open.
        if (MensagemSimNao(QStringLiteral("O imóvel selecionado, já está reservado. Deseja reserva-lo novamente?"), PromptIcon::Information,
                           PromptButton::No)
            != PromptButton::Yes)
            return false;
    } else if (status() != Disponivel) {
        return recusar(QStringLiteral("O Imóvel selecionado está ") + status() + QLatin1Char('.'));
    }
    ClientDataSet &reserva = m_modulos.DMA().dataSet(QStringLiteral("cdsReservaImovel"));
    if (reserva.isActive()) {
        // The value is set but not posted, so the reservation is still pending when the search
        // closes.
        editar(reserva);
        reserva.setValue(QStringLiteral("IMOVEL_ID"), imovelId());
    }
    return true;
}

bool PesquisaImovelEscolha::destaque()
{
    if (status() != Disponivel || inativo())
        return recusar(QStringLiteral("Não é possível colocar este imóvel em destaque no site!\r\nEste imóvel está com 'Status' de '")
                       + status() + QStringLiteral("'.\r\nPor favor, verifique para continuar..."));
    ClientDataSet &destaques = m_modulos.DMC().dataSet(QStringLiteral("cdsImovelDestaques"));
    if (!destaques.isActive())
        destaques.open();
    QList<int> usadas;
    const int coluna = destaques.fieldIndex(QStringLiteral("DESTAQUE"));
    // Rows are read by index, which leaves the data set's current row alone. A null slot reads as
    // 0 and takes no place.
    for (int linha = 0; linha < destaques.recordCount(); ++linha)
        usadas.append(destaques.valueAt(linha, coluna).toInt());
    m_sm.Imovel().AtualizarDestaque(DestaquePosicao(usadas), imovelId());
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.pagePreviewSiteShow"));
    return true;
}

bool PesquisaImovelEscolha::indisponibilidade()
{
    if (inativo())
        return inativoRecusar();
    // Refuses on an exact Nao; an empty flag goes through.
    if (m_linha.value(QStringLiteral("TEMPORADA")).toString().trimmed() == Nao)
        return recusar(QStringLiteral("Este imóvel não está habilitado para temporada. Não é possível realizar esta operação!"));
    ClientDataSet &periodo = m_modulos.DMC().dataSet(QStringLiteral("cdsImovelIndisponibilidade"));
    if (periodo.isActive()) {
        editar(periodo);
        periodo.setValue(QStringLiteral("IMOVEL_ID"), imovelId());
    }
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovelIndisponibilidade.ImovelMostrar"), {m_linha.value(QStringLiteral("CODIGO"))});
    return true;
}

bool PesquisaImovelEscolha::contaPagar()
{
    ClientDataSet &conta = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagar"));
    if (conta.isActive()) {
        editar(conta);
        conta.setValue(QStringLiteral("IMOVEL_ID"), imovelId());
        // Posted here, unlike the reservation and the unavailability, which are left in edit
        // state.
        conta.post();
    }
    FormulariosAbertos::Executar(QStringLiteral("TfrmContaPagar.ImovelMostrar"),
                                 {m_linha.value(QStringLiteral("ENDERECO")), m_linha.value(QStringLiteral("CODIGO"))});
    return true;
}
