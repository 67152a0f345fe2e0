/*
 * Edits the partners of the person on screen in a panel bound to one shared data set.
 * PaginaMostrar opens the list for the current person, Adicionar and Editar open the panel, and
 * Confirmar or Cancelar ends the edit. Rows stay local until the form calls InquilinoAtribuir and
 * applies them, or until GravarPerguntar settles them after a move. An open list is never reread
 * here, so Fechar must run before another person's partners can be shown.
 */
#include "client/people/InquilinoCompradorSocios.h"

#include "ui_InquilinoComprador.h"
#include "client/people/PessoaListas.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const QString INQUILINOCOMPRADOR_ID = QStringLiteral("INQUILINOCOMPRADOR_ID");

} // namespace

InquilinoCompradorSocios::InquilinoCompradorSocios(Ui::TfrmInquilinoComprador &ui, TSM &sm, ModulosCliente &modulos,
                                                   ClientDataSet &inquilinos, std::function<bool(const std::function<void()> &)> acao)
    : QObject(ui.pgSocios), Cep(TCep::DoIni()), m_ui(ui), m_sm(sm), m_inquilinos(inquilinos),
      m_socios(modulos.DMC().dataSet(QStringLiteral("cdsInquilinoCompradorSocio")))
{
    // Every button action goes through the acao given by the form instead of running directly in
    // the slot.
    const auto ligar = [acao](QAbstractButton *botao, std::function<void()> f) {
        QObject::connect(botao, &QAbstractButton::clicked, botao, [acao, f] { acao(f); });
    };
    ligar(ui.btnSocioAdicionar, [this] { Adicionar(); });
    ligar(ui.btnSocioEditar, [this] { Editar(); });
    ligar(ui.btnSocioRemover, [this] { Remover(); });
    ligar(ui.btnSocioOk, [this] { Confirmar(); });
    ligar(ui.btnSocioCancelar, [this] { Cancelar(); });
    connect(ui.grdSocios, &QAbstractItemView::doubleClicked, this, [this, acao] { acao([this] { Editar(); }); });
    connect(ui.cbxSocioCidade, &QComboBox::activated, this, [this, acao](int indice) { acao([this, indice] { cidadeEscolhida(indice); }); });
    ui.cbxSocioUF->addItems(PessoaListas::Ufs());
    ClientDataSet &municipios = modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
    // The cities are copied once, and only if the data set is already open. Each item carries its
    // UF as item data, which cidadeEscolhida reads back.
    if (municipios.isActive())
        for (int linha = 0; linha < municipios.recordCount(); ++linha)
            ui.cbxSocioCidade->addItem(municipios.valueAt(linha, municipios.fieldIndex(QStringLiteral("NOME"))).toString(),
                                       municipios.valueAt(linha, municipios.fieldIndex(QStringLiteral("UF"))));
    ui.lblSocioCep->setCursor(Qt::PointingHandCursor);
    ui.pnSocio->hide();
}

void InquilinoCompradorSocios::painelMostrar(bool mostrar)
{
    m_ui.pnSocio->setVisible(mostrar);
    // While the panel is open the grid and its buttons are disabled, so the user cannot move to or
    // remove another row in the middle of an edit.
    m_ui.grdSocios->setEnabled(!mostrar);
    for (QAbstractButton *botao : {m_ui.btnSocioAdicionar, m_ui.btnSocioEditar, m_ui.btnSocioRemover})
        botao->setEnabled(!mostrar);
}

void InquilinoCompradorSocios::PaginaMostrar()
{
    painelMostrar(false);
    // An open list may hold unsaved changes, and reading it again would lose them.
    if (m_socios.isActive())
        return;
    m_socios.setParam(QStringLiteral("inquilinocomprador_id"), m_inquilinos.isActive() ? m_inquilinos.value(QStringLiteral("ID")) : QVariant(0));
    m_socios.open();
}

void InquilinoCompradorSocios::Adicionar()
{
    // A row can only be appended to an open list, so the page is prepared first if that has not
    // happened yet.
    if (!m_socios.isActive())
        PaginaMostrar();
    m_socios.append();
    m_socios.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("inquilinocomprador_socios"))));
    // For a tenant not yet saved this may not be the final id; InquilinoAtribuir corrects it
    // during the save.
    m_socios.setValue(INQUILINOCOMPRADOR_ID, m_inquilinos.value(QStringLiteral("ID")));
    m_socios.setValue(QStringLiteral("TIPO"), QStringLiteral("Sócio"));
    painelMostrar(true);
    m_ui.edtSocioNome->setFocus();
}

void InquilinoCompradorSocios::Editar()
{
    if (!m_socios.isActive() || m_socios.isEmpty())
        return;
    m_socios.edit();
    painelMostrar(true);
}

void InquilinoCompradorSocios::Confirmar()
{
    m_socios.checkBrowseMode();
    painelMostrar(false);
}

void InquilinoCompradorSocios::Cancelar()
{
    // Drops the edit in progress; rows confirmed earlier keep their pending changes.
    m_socios.cancel();
    painelMostrar(false);
}

void InquilinoCompradorSocios::Remover()
{
    if (!m_socios.isActive() || m_socios.isEmpty())
        return;
    if (MensagemSimNao(QStringLiteral("Deseja realmente excluir?")) == PromptButton::Yes)
        m_socios.deleteRecord();
}

void InquilinoCompradorSocios::CepBuscar()
{
    if (!m_socios.isActive() || m_socios.isEmpty())
        return;
    // The edit is finished first so that the postal code is read from the settled row, then
    // reopened for the address. The row is left in edit, so the panel's Ok or Cancel still
    // decides.
    m_socios.checkBrowseMode();
    const bool achou = Cep.GetCep(m_socios.value(QStringLiteral("CEP")).toString());
    m_socios.edit();
    // A failed lookup blanks street, neighbourhood, city and state, so no address of an earlier
    // code remains beside the new one.
    m_socios.setValue(QStringLiteral("ENDERECO"), achou ? Cep.Endereco : QString());
    m_socios.setValue(QStringLiteral("BAIRRO"), achou ? Cep.Bairro : QString());
    m_socios.setValue(QStringLiteral("CIDADE"), achou ? Cep.Cidade : QString());
    m_socios.setValue(QStringLiteral("UF"), achou ? Cep.Uf : QString());
    // The house number is not filled by the lookup, so typing continues there.
    m_ui.edtSocioNumero->setFocus();
}

void InquilinoCompradorSocios::cidadeEscolhida(int indice)
{
    const QString uf = m_ui.cbxSocioCidade->itemData(indice).toString();
    // An item without a UF changes nothing.
    if (uf.isEmpty() || !m_socios.isActive())
        return;
    // A row just appended is already being edited, so edit() is called only from the browse state.
    if (m_socios.state() == ClientDataSet::State::Browse)
        m_socios.edit();
    m_socios.setValue(QStringLiteral("CIDADE"), m_ui.cbxSocioCidade->itemText(indice));
    m_socios.setValue(QStringLiteral("UF"), uf);
}

void InquilinoCompradorSocios::InquilinoAtribuir(qint32 inquilinoId)
{
    if (!m_socios.isActive())
        return;
    m_socios.checkBrowseMode();
    // Record numbers start at 1. If the tenant is saved as 57, rows holding another id are
    // rewritten to 57.
    for (int linha = 1; linha <= m_socios.recordCount(); ++linha) {
        m_socios.setRecNo(linha);
        // Rows that already have the id are skipped, so they are not marked as changed for no
        // reason.
        if (m_socios.value(INQUILINOCOMPRADOR_ID).toInt() == inquilinoId)
            continue;
        m_socios.edit();
        m_socios.setValue(INQUILINOCOMPRADOR_ID, inquilinoId);
        m_socios.post();
    }
}

bool InquilinoCompradorSocios::Alterado() const
{
    // The open test comes first, so a closed list counts as unchanged.
    return m_socios.isActive() && DataSetAlterado(m_socios);
}

void InquilinoCompradorSocios::GravarPerguntar(const std::function<void(ClientDataSet &)> &aplicar)
{
    if (Alterado()) {
        if (MensagemSimNao(QStringLiteral("Os dados para sócios foram alterados. Deseja gravar?")) == PromptButton::Yes)
            aplicar(m_socios);
        else {
            // cancel() ends a row still in edit; cancelUpdates() then discards the changes already
            // posted locally.
            m_socios.cancel();
            m_socios.cancelUpdates();
        }
    }
    // Reached after either answer. If aplicar throws, the list stays open with its changes.
    Fechar();
}

void InquilinoCompradorSocios::Fechar()
{
    // Pending changes are dropped without a question, so callers that want to keep them check
    // Alterado first.
    if (m_socios.isActive()) {
        m_socios.cancel();
        m_socios.close();
    }
    painelMostrar(false);
}
