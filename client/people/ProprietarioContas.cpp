/*
 * Runs the bank accounts page of the owner screen: listing, adding, editing and deleting. Each
 * button goes through the acao callback to one method. Adicionar and Editar put the accounts data
 * set into insert or edit state and show the panel, and Confirmar or Cancelar ends that state.
 * Changes are stored through the aplicar callback, and ContasBancariasAbrir closes each cycle by
 * hiding the panel and reading the accounts again.
 */
#include "client/people/ProprietarioContas.h"

#include "ui_Proprietario.h"
#include "client/shell/ModulosCliente.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const QString PROPRIETARIO_ID = QStringLiteral("PROPRIETARIO_ID");

// The filter is switched off while its condition is replaced. The id is captured by value because
// the data set goes on using the condition after this function has returned.
void filtrar(ClientDataSet &dataSet, qint32 proprietarioId)
{
    dataSet.setFiltered(false);
    dataSet.setFilter([proprietarioId](const RecordValues &linha) { return linha.value(PROPRIETARIO_ID).toInt() == proprietarioId; });
    dataSet.setFiltered(true);
}

} // namespace

// Both sets get the same owner, so the lookup offers only accounts that the filtered list can
// refer to: for owner 12, rows with PROPRIETARIO_ID 12 in each.
void AdmContaBancariaExibir(qint32 ProprietarioId, ClientDataSet &DataSetAdmContaBancaria, ClientDataSet &DataSetLookupContaBancaria)
{
    filtrar(DataSetLookupContaBancaria, ProprietarioId);
    filtrar(DataSetAdmContaBancaria, ProprietarioId);
}

// Keeps references to the form and the data sets, which must outlive this object. The page becomes
// its parent and deletes it.
ProprietarioContas::ProprietarioContas(Ui::TfrmProprietario &ui, ModulosCliente &modulos, ClientDataSet &proprietarios,
                                       std::function<bool(const std::function<void()> &)> acao,
                                       std::function<void(ClientDataSet &)> aplicar)
    : QObject(ui.pgContas), m_ui(ui), m_proprietarios(proprietarios),
      m_contas(modulos.DMC().dataSet(QStringLiteral("cdsProprietarioContaBancaria"))),
      m_bancos(modulos.DMC().dataSet(QStringLiteral("cdsBanco"))), m_aplicar(std::move(aplicar))
{
    // Each connection holds its own copy of acao, since the constructor's parameter is gone by the
    // time a click arrives.
    const auto ligar = [acao](QAbstractButton *botao, std::function<void()> f) {
        QObject::connect(botao, &QAbstractButton::clicked, botao, [acao, f] { acao(f); });
    };
    ligar(ui.btnContaAdicionar, [this] { Adicionar(); });
    ligar(ui.btnContaEditar, [this] { Editar(); });
    ligar(ui.btnContaExcluir, [this] { Excluir(); });
    ligar(ui.btnContaOk, [this] { Confirmar(); });
    ligar(ui.btnContaCancelar, [this] { Cancelar(); });
    connect(ui.grdContas, &QAbstractItemView::doubleClicked, this, [this, acao] { acao([this] { Editar(); }); });
    ui.cbxContaBanco->setLista(&m_bancos);
    ui.pnConta->hide();
}

// With the owners closed this gives 0, and the accounts are then queried for owner 0.
qint32 ProprietarioContas::proprietarioId() const
{
    return m_proprietarios.isActive() ? m_proprietarios.value(QStringLiteral("ID")).toInt() : 0;
}

// While the panel is open, the grid and the three buttons are disabled, so the user cannot move to
// or delete another account in the middle of an edit.
void ProprietarioContas::painelMostrar(bool mostrar)
{
    m_ui.pnConta->setVisible(mostrar);
    m_ui.grdContas->setEnabled(!mostrar);
    for (QAbstractButton *botao : {m_ui.btnContaAdicionar, m_ui.btnContaEditar, m_ui.btnContaExcluir})
        botao->setEnabled(!mostrar);
}

void ProprietarioContas::ContasBancariasAbrir()
{
    painelMostrar(false);
    m_contas.close();
    m_contas.setParam(QStringLiteral("proprietario_id"), proprietarioId());
    m_contas.open();
}

void ProprietarioContas::Adicionar()
{
    // An owner without a code has not been saved yet, so the account would have no stored owner to
    // belong to.
    if (!m_proprietarios.isActive() || m_proprietarios.isNull(QStringLiteral("CODIGO"))) {
        MensagemInformacao(QStringLiteral("Para incluir uma conta bancária, é necessário gravar o proprietário primeiramente.\r\n"
                                          "Verifique para continuar..."));
        throw SilentAbort();
    }
    if (!m_bancos.isActive())
        m_bancos.open();
    painelMostrar(true);
    // Comes before the setValue calls, which write to the current row and would otherwise change
    // an existing account.
    m_contas.insert();
    m_contas.setValue(QStringLiteral("TIPO"), QStringLiteral("Conta Corrente"));
    m_contas.setValue(PROPRIETARIO_ID, proprietarioId());
    m_ui.cbxContaBanco->setFocus();
}

void ProprietarioContas::Editar()
{
    if (!m_contas.isActive() || m_contas.isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe conta para ser editada."));
        throw SilentAbort();
    }
    if (!m_bancos.isActive())
        m_bancos.open();
    painelMostrar(true);
    m_contas.edit();
}

void ProprietarioContas::Confirmar()
{
    // Any answer but Yes leaves the panel open and the edit pending, so the user can go on typing
    // or cancel.
    if (MensagemSimNao(QStringLiteral("Dados incluídos ou alterados, deseja gravar?")) != PromptButton::Yes)
        return;
    // Applied before the accounts are read again, because that closes the data set holding the
    // changes. If applying throws, the panel stays open with them.
    m_aplicar(m_contas);
    m_bancos.close();
    ContasBancariasAbrir();
}

// Drops the pending insert or edit first, then closes the bank list, which the next Adicionar or
// Editar opens again.
void ProprietarioContas::Cancelar()
{
    m_contas.cancel();
    m_bancos.close();
    ContasBancariasAbrir();
}

void ProprietarioContas::Excluir()
{
    if (!m_contas.isActive() || m_contas.isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe conta para ser excluída."));
        throw SilentAbort();
    }
    if (MensagemSimNao(QStringLiteral("Deseja realmente apagar esta conta?")) != PromptButton::Yes)
        return;
    // Removes the row from the data set; the aplicar callback then stores the deletion, and the
    // list is read again from its source.
    m_contas.deleteRecord();
    m_aplicar(m_contas);
    ContasBancariasAbrir();
}
