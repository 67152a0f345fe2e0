/*
 * Shows the property's web text in an embedded viewer and manages the site's featured slots.
 * pagePreviewSiteShow is the common refresh: it fills in a missing web text, loads the slot list
 * through DestaquesAbrir and renders the page, and the slot changes and the HTML editor end in it.
 * Giving or removing a slot goes to the server at once, apart from the property's save. The slot
 * list and the property record belong to the form, so their pending edits decide what may be
 * reloaded or updated here.
 */
#include "client/property/ImovelPaginaPreview.h"

#include "client/editors/MelroHtmlEditor.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelDestaques.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelResumo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "ui_Imovel.h"

#include <QLabel>

ImovelPaginaPreview::ImovelPaginaPreview(TfrmImovel &form, TSM &sm, ModulosCliente &modulos)
    : m_form(form), m_sm(sm), m_modulos(modulos)
{
}

// Built on first use, so a form whose preview is not opened creates no viewer. The panel becomes
// its Qt parent and must already have a layout.
ImovelNavegador &ImovelPaginaPreview::Navegador()
{
    if (!m_navegador) {
        m_navegador = new ImovelNavegador(m_form.ui().pnlPreviewWeb);
        m_form.ui().pnlPreviewWeb->layout()->addWidget(m_navegador);
    }
    return *m_navegador;
}

int ImovelPaginaPreview::DestaqueTotal() const
{
    // Read from the settings on each call. A missing or non-numeric value converts to 0, and then
    // DestaqueAdicionar refuses even with an empty list, since 0 >= 0.
    return m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).value(QStringLiteral("IMOVELDESTAQUETOTAL")).toInt();
}

void ImovelPaginaPreview::DestaquesAbrir()
{
    ClientDataSet &destaques = m_form.Gravacao().destaques;
    // Slots edited in the grid stay until the property is saved.
    if (destaques.isActive() && destaques.changeCount() > 0)
        return;
    // Closing first drops the rows already loaded, so the list is read again and shows slots
    // changed since.
    destaques.close();
    destaques.open();
}

void ImovelPaginaPreview::pagePreviewSiteShow()
{
    Ui::TfrmImovel &ui = m_form.ui();
    // ImovelPaginaVisoes::BloquearControles disables this tab for a locked view, and then nothing
    // here may touch the record.
    if (!ui.pagImovel->isTabEnabled(TfrmImovel::Preview))
        return;
    ClientDataSet &imovel = m_form.imovel();
    if (!imovel.isActive() || imovel.isEmpty())
        return;
    // An empty web text starts as a copy of the internal description. The copy is a normal posted
    // change, so merely showing this page can leave the record with something to save.
    if (imovel.value(QStringLiteral("DESCRICAOSITE")).toString().isEmpty() && !imovel.isNull(QStringLiteral("DESCRICAO"))) {
        // A record already being edited or inserted goes on in that state; the post below then
        // also posts what was entered so far.
        if (imovel.state() == ClientDataSet::State::Browse)
            imovel.edit();
        imovel.setValue(QStringLiteral("DESCRICAOSITE"), imovel.value(QStringLiteral("DESCRICAO")));
        imovel.post();
    }
    DestaquesAbrir();
    ClientDataSet &destaques = m_form.Gravacao().destaques;
    // Puts the cursor on this property's row when it is featured. DestaqueRemover and
    // DestaqueAbrirImovel act on the current row, so this also selects their target.
    destaques.locate(QStringLiteral("ID"), {imovel.value(QStringLiteral("ID"))});
    // Rows in the list against the configured limit: three rows with a limit of ten read "3 / 10".
    ui.lblDestaqueTotal->setText(QStringLiteral("%1 / %2").arg(destaques.recordCount()).arg(DestaqueTotal()));
    // The column is looked up by field and checked against the model, so a grid without that
    // column is left as it is.
    for (const auto &[campo, largura] : {std::pair{"DESTAQUE", 40}, std::pair{"CODIGO", 70}})
        if (const int coluna = ui.grdDestaques->colunaDoCampo(QString::fromLatin1(campo)); coluna >= 0 && coluna < ui.grdDestaques->model()->columnCount())
            ui.grdDestaques->setColumnWidth(coluna, largura);
    const QString dominio = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).value(QStringLiteral("SITEDOMINIO")).toString();
    Navegador().PaginaMostrar(ImovelResumo::SitePreviewGerar(imovel.value(QStringLiteral("DESCRICAOSITE")).toString(), dominio));
}

// Checks the limit and opens the property search; no slot is given here. With a limit of 5, five
// rows already refuse.
void ImovelPaginaPreview::DestaqueAdicionar()
{
    DestaquesAbrir();
    ClientDataSet &destaques = m_form.Gravacao().destaques;
    if (destaques.recordCount() >= DestaqueTotal()) {
        MensagemInformacao(QStringLiteral("O limite máximo para os destaques é de: %1. Verifique o limite máximo dos destaques nas "
                                          "parametrizações do tavrel administrador.")
                               .arg(DestaqueTotal()));
        return;
    }
    m_form.Utils().VerificaPermissao(QStringLiteral("Consulta"));
    // The argument says what the pick is for. BloquearControles in ImovelPaginaVisoes compares the
    // search's last destination with the same text, so both must change together.
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"),
                               {QStringLiteral("ImovelDestaque")});
}

void ImovelPaginaPreview::DestaqueEsteImovel()
{
    ClientDataSet &imovel = m_form.imovel();
    const QString status = imovel.value(QStringLiteral("STATUS")).toString();
    if (status != QStringLiteral("Disponível") || imovel.value(QStringLiteral("INATIVO")).toString() == Sim) {
        MensagemInformacao(QStringLiteral("Não é possível colocar este imóvel em destaque no site!\r\nEste imóvel está com 'Status' de '") + status
                           + QStringLiteral("'.\r\nPor favor, verifique para continuar..."));
        return;
    }
    const qint32 id = imovel.value(QStringLiteral("ID")).toInt();
    // A property not yet saved has no positive ID to give a slot to.
    if (id <= 0)
        return;
    DestaquesAbrir();
    ClientDataSet &destaques = m_form.Gravacao().destaques;
    // A featured property keeps its slot; another takes slot 1 when free, else the smallest free one.
    if (!destaques.locate(QStringLiteral("ID"), {id})) {
        // An empty result means that no slot within the limit is free; nothing has been written at
        // that point.
        const std::optional<int> slot = ImovelDestaques::Livre(ImovelDestaques::Ocupados(destaques), DestaqueTotal());
        if (!slot) {
            MensagemInformacao(QStringLiteral("O limite máximo para os destaques é de: %1. Verifique o limite máximo dos destaques nas "
                                              "parametrizações do tavrel administrador.")
                                   .arg(DestaqueTotal()));
            return;
        }
        m_sm.Imovel().AtualizarDestaque(*slot, id);
        // Done only when the record has no changes of its own: mergeChangeLog folds in the whole
        // log, so a user's pending edits would no longer count as changes to save.
        if (imovel.state() == ClientDataSet::State::Browse && imovel.changeCount() == 0) {
            // The stored row says the same now: what the form shows follows without a change to save.
            imovel.edit();
            imovel.setValue(QStringLiteral("DESTAQUE"), *slot);
            imovel.post();
            imovel.mergeChangeLog();
        }
        // A closed list gets past the early return in DestaquesAbrir, so the refresh below reads
        // the new slot.
        destaques.close();
    }
    pagePreviewSiteShow();
}

// Works on the row selected in the list, which may be another property than the one on the form.
void ImovelPaginaPreview::DestaqueRemover()
{
    ClientDataSet &destaques = m_form.Gravacao().destaques;
    if (!destaques.isActive() || destaques.isEmpty() || destaques.value(QStringLiteral("ID")).toInt() <= 0)
        return;
    const qint32 id = destaques.value(QStringLiteral("ID")).toInt();
    m_sm.Imovel().DestaqueRemover(id);
    ClientDataSet &imovel = m_form.imovel();
    // The form's record follows only when it is the property removed and has no pending edits, for
    // the same reason as in DestaqueEsteImovel. Slot 0 stands for not featured.
    if (imovel.value(QStringLiteral("ID")).toInt() == id && imovel.state() == ClientDataSet::State::Browse && imovel.changeCount() == 0) {
        imovel.edit();
        imovel.setValue(QStringLiteral("DESTAQUE"), 0);
        imovel.post();
        imovel.mergeChangeLog();
    }
    destaques.close();
    pagePreviewSiteShow();
}

void ImovelPaginaPreview::DestaqueAbrirImovel()
{
    ClientDataSet &destaques = m_form.Gravacao().destaques;
    if (destaques.isActive() && !destaques.isEmpty())
        m_form.AbrirImovel(destaques.value(QStringLiteral("ID")).toInt());
}

void ImovelPaginaPreview::HtmlEditar()
{
    // The editor posts the text into the record when the user changed it; the save sends it.
    ClientDataSet &imovel = m_form.imovel();
    TfrmMelroHtmlEditor editor(&m_form);
    editor.HtmlCodigoDataSet = &imovel;
    editor.HtmlCodigoField = QStringLiteral("DESCRICAOSITE");
    editor.DominioCss = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).value(QStringLiteral("SITEDOMINIO")).toString();
    // The dataset, field and domain are set before exec, which blocks until the editor is closed.
    editor.HtmlCodigoDefinir(imovel.value(QStringLiteral("DESCRICAOSITE")).toString());
    editor.exec();
    // Runs after a cancelled edit too. If the user emptied the web text, this refresh fills it
    // again from DESCRICAO.
    pagePreviewSiteShow();
}
