// The criteria of the property search: the "Procurar por" items and their value lists, the option
// and type lists' rules, the typing of dates, the neighbourhood picker, clearing, and the keys and
// pointer over the form.
#include "client/forms/RotinasFormulario.h"
#include "client/property/PesquisaImovel.h"
#include "client/property/PesquisaImovelTela.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "ui_PesquisaImovel.h"

#include <QKeyEvent>
#include <QRadioButton>

// Applies the chosen search item to the screen: the layout for the row decides which fields show,
// which value list loads and what text the box starts with. ProcurarPorIndex still names the
// previous item until the end of the method, and the check on leaving Disponibilidade depends on
// that.
void TfrmPesquisaImovel::lbProcurarPorClick()
{
    const int item = m_ui->lbProcurarPor->currentRow();
    if (item < 0)
        return;
    m_ui->ComboBoxPesquisa->clear();
    // Some items can't be searched in a partner network. The refusal returns before any layout is
    // applied, so ProcurarPorIndex isn't changed by this pass.
    if (RedeSelecionada() && ProcurarPor::ForaDasRedes(item)) {
        MensagemInformacao(QStringLiteral("Este tipo de pesquisa não está habilitado para as Redes de Imobiliária."));
        m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco); // applies "Endereço" in turn
        return;
    }
    const PesquisaImovelTela::ItemLayout l = PesquisaImovelTela::Layout(item, mysql());
    m_ui->dtpPeriodoDe->setVisible(l.periodo);
    m_ui->dtpPeriodoAte->setVisible(l.periodo);
    m_ui->lblPeriodo->setVisible(l.periodo);
    m_ui->pnPeriodo->setVisible(l.periodo);
    m_ui->ComboBoxPesquisa->setVisible(!l.periodo);
    m_ui->txtNumero->setVisible(l.numero);
    m_ui->lblEnderecoNumero->setVisible(l.numero);
    m_ui->lblAviso->setText(l.aviso);
    // The expand button's handler runs only while the view is not yet expanded, so choosing a
    // second item of this kind leaves the expanded view as it is.
    if (l.temporada) {
        OpcaoDefinir(OpcaoPesquisa::Temporada, true);
        if (!m_expandido)
            btnExpandirRecolherClick();
    }
    // The mode number completes the radio button's object name, so 2 looks up "rbPesquisar2". The
    // result is used at once, so each mode a layout can give needs a button of that name in the
    // form.
    if (l.modo)
        findChild<QRadioButton *>(QStringLiteral("rbPesquisar") + QString::number(*l.modo))->setChecked(true);
    // With Limpar the box simply stays empty, as it was cleared above.
    if (l.lista != PesquisaImovelTela::ItemLayout::Lista::Limpar)
        listaValoresCarregar(l.listaCampo, l.listaTabela);
    // Must follow the loading: Qt selects the first entry when items are added to an empty combo
    // box, and this puts the layout's own text in its place.
    m_ui->ComboBoxPesquisa->setEditText(l.texto);
    if (ProcurarPorIndex == ProcurarPor::Disponibilidade && item != ProcurarPor::Disponibilidade)
        OpcaoDefinir(OpcaoPesquisa::Temporada, false);
    // Proposes the whole current month: on 10 February 2024 the period becomes 1 to 29 February.
    if (l.periodoMesAtual) {
        const QDate hoje = Clock::today();
        m_ui->dtpPeriodoDe->setDate(QDate(hoje.year(), hoje.month(), 1));
        m_ui->dtpPeriodoAte->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    }
    const bool bairros = l.bairros;
    m_ui->lblBairroSelecionar->setVisible(bairros);
    m_ui->lblAviso->setVisible(!bairros);
    ProcurarPorIndex = item;
    // The rows on display answered the previous criterion, so they go as soon as another item is
    // applied.
    Resultado().close();
}

// Fills the box with the values known for a field. Brokers ("corretors") are tested first, so they
// come from the agency's own data even while a network is selected; other tables follow the
// selected network.
void TfrmPesquisaImovel::listaValoresCarregar(const QString &campo, const QString &tabela)
{
    QString linhas;
    if (tabela == QLatin1String("corretors"))
        linhas = m_sm.Imovel().AutoCompletar(campo, tabela, false);
    else if (RedeSelecionada())
        linhas = m_sm.Redes().AutoCompletar(m_pesquisaRedes->RedeSelecionada, campo, tabela, true);
    else
        linhas = m_sm.Imovel().AutoCompletar(campo, tabela, true);
    m_ui->ComboBoxPesquisa->clear();
    m_ui->ComboBoxPesquisa->addItems(PesquisaImovelTela::ListaValores(campo, linhas));
}

// Takes a snapshot of all the options after the click, lets OpcoesAplicar decide the resulting
// set, and writes every option back. The rule's list must therefore hold an entry for each of the
// Quantidade options.
void TfrmPesquisaImovel::ckbOpcoesClickCheck(int clicada)
{
    QList<bool> opcoes;
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        opcoes.append(Opcao(i));
    const PesquisaImovelTela::OpcoesRegra regra = PesquisaImovelTela::OpcoesAplicar(
        opcoes, clicada, configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim, TemPendente(), Globais().CorretorImovelAcesso);
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        OpcaoDefinir(i, regra.opcoes[i]);
    if (!regra.mensagem.isEmpty())
        MensagemInformacao(regra.mensagem);
}

// Each property type has its own parameter in the subtype query: ticking sets it to the type's
// name, unticking sets it to null. The other parameters keep their values, so the subtypes offered
// follow all the ticked types. The list widget, Parametros() and Itens() must share one order,
// since the same index reads all three.
void TfrmPesquisaImovel::ckbTipoImovelClickCheck(int clicado)
{
    ClientDataSet &subtipos = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo"));
    subtipos.close();
    const QListWidgetItem *item = m_ui->ckbTipoImovel->item(clicado);
    subtipos.setParam(TipoImovel::Parametros()[clicado], item->checkState() == Qt::Checked ? QVariant(TipoImovel::Itens()[clicado]) : QVariant());
    subtipos.open();
    // The reopened query may no longer contain the subtype chosen before, so none stays selected.
    m_ui->cboxSubTipo->setCurrentIndex(-1);
}

void TfrmPesquisaImovel::lblBairroSelecionarClick()
{
    // The neighbourhood dialog answers the names chosen, joined by ";", in its property "ListaBairros".
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmBairroSelecao"));
    std::unique_ptr<QWidget> dialogo(fabrica());
    // The network's name has to be set before exec(), while the dialog has yet to run.
    if (RedesConta().UsuarioParticipante())
        dialogo->setProperty("RedeNome", m_pesquisaRedes->RedeSelecionada);
    auto *janela = qobject_cast<QDialog *>(dialogo.get());
    // Cancelling leaves the typed text untouched. The answer is read here because the dialog is
    // destroyed when the method returns.
    if (janela && janela->exec() == QDialog::Accepted)
        m_ui->ComboBoxPesquisa->setEditText(dialogo->property("ListaBairros").toString());
}

void TfrmPesquisaImovel::btnLimparPesquisaClick()
{
    for (DbNumberEdit *edit : findChildren<DbNumberEdit *>())
        edit->setValor(0);
    for (DbCurrencyEdit *edit : findChildren<DbCurrencyEdit *>())
        edit->setValor(QVariant::fromValue(Currency()));
    for (int i = 0; i < m_ui->ckbTipoImovel->count(); ++i) {
        // Signals are held back so that unticking doesn't start the list's handlers item by item;
        // the subtype parameters are all reset together below.
        const QSignalBlocker bloqueio(m_ui->ckbTipoImovel);
        m_ui->ckbTipoImovel->item(i)->setCheckState(Qt::Unchecked);
    }
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        OpcaoDefinir(i, i == OpcaoPesquisa::Disponivel || i == OpcaoPesquisa::Reservado);
    // Has to come after the loop, which leaves only Disponivel and Reservado ticked.
    if (configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim)
        OpcaoDefinir(OpcaoPesquisa::FixarResultado, true);
    {
        // The item's handler must not run on a half-cleared screen; it is called explicitly as the
        // last step.
        const QSignalBlocker bloqueio(m_ui->lbProcurarPor);
        m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco);
    }
    ClientDataSet &subtipos = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo"));
    subtipos.close();
    // The query stays closed with every parameter null until a type is ticked again.
    for (const QString &parametro : TipoImovel::Parametros())
        subtipos.setParam(parametro, QVariant());
    m_ui->ComboBoxPesquisa->setEditText(QString());
    m_ui->txtNumero->clear();
    // Comes before the final lbProcurarPorClick(), which consults the network selection.
    m_pesquisaRedes->SetRedeSelecionadaNull();
    Resultado().close();
    // Visibility still reflects the item in use before clearing: after a period item the box is
    // hidden here and the focus stays where it was.
    if (m_ui->ComboBoxPesquisa->isVisible())
        m_ui->ComboBoxPesquisa->setFocus();
    m_ui->lblRegistros->setText(QStringLiteral("0"));
    m_ui->lblMediaM2Locacao->setText(QStringLiteral("0,00"));
    m_ui->lblMediaM2Venda->setText(QStringLiteral("0,00"));
    lbProcurarPorClick();
}

bool TfrmPesquisaImovel::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == m_ui->DbGridResultado && CtrlDeleteTecla(*evento)) // nothing here is deleted
        return true;
    if ((objeto == m_ui->lblPesquisaLegendaExibir || objeto == m_ui->ImglPesquisaLegendaExibir)
        && (tipo == QEvent::Enter || tipo == QEvent::Leave)) {
        if (tipo == QEvent::Enter)
            legendaPosicionar();
        m_ui->pnPesquisaLegenda->setVisible(tipo == QEvent::Enter);
    }
    if (tipo == QEvent::MouseButtonRelease && objeto == m_ui->imgRede)
        ActionGuard::run([this] { imgRedeClick(); });
    if (tipo == QEvent::MouseButtonRelease && objeto == m_ui->lblBairroSelecionar)
        ActionGuard::run([this] { lblBairroSelecionarClick(); });
    // The filter sees the key before the line edit does, so currentText() is still the text
    // without it. This applies only to the two items whose criterion is typed as a date.
    if (objeto == m_ui->ComboBoxPesquisa->lineEdit() && tipo == QEvent::KeyPress) {
        const int item = m_ui->lbProcurarPor->currentRow();
        if (item == ProcurarPor::TerminoContrato || item == ProcurarPor::UltimaAlteracao) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            const QString texto = tecla->text();
            // Backspace is named separately because its text is a control character, not a
            // printable one. Arrow keys carry no text and pass through to the line edit.
            if (texto.size() == 1 && (texto[0].isPrint() || tecla->key() == Qt::Key_Backspace)) {
                const PesquisaImovelTela::Digitacao d = PesquisaImovelTela::DataDigitar(
                    m_ui->ComboBoxPesquisa->currentText(), texto[0], tecla->key() == Qt::Key_Backspace);
                // Returning true swallows the key. An action other than Descartar or Substituir
                // falls through, and the line edit handles the key itself.
                if (d.acao == PesquisaImovelTela::Digitacao::Descartar)
                    return true;
                if (d.acao == PesquisaImovelTela::Digitacao::Substituir) {
                    m_ui->ComboBoxPesquisa->setEditText(d.texto);
                    m_ui->ComboBoxPesquisa->lineEdit()->setCursorPosition(int(d.texto.size()));
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Places the legend to the left of and above its label, 4 pixels clear. With the label's top right
// corner at (500, 300) and a legend of 200 by 120, it goes to (300, 176); a negative coordinate
// becomes 0, which keeps it inside the form's left and top edges. The size is adjusted first
// because the position is computed from it.
void TfrmPesquisaImovel::legendaPosicionar()
{
    QWidget *legenda = m_ui->pnPesquisaLegenda;
    legenda->adjustSize();
    const QPoint ancora = m_ui->lblPesquisaLegendaExibir->mapTo(this, QPoint(m_ui->lblPesquisaLegendaExibir->width(), 0));
    legenda->move(qMax(0, ancora.x() - legenda->width()), qMax(0, ancora.y() - legenda->height() - 4));
    legenda->raise();
}

void TfrmPesquisaImovel::keyPressEvent(QKeyEvent *event)
{
    // Keys the helper doesn't handle go on to QDialog, which keeps its standard behaviour such as
    // Escape closing the dialog.
    if (!EnterPesquisaTratar(*event, focusWidget(), m_ui->btnPesquisar, [this] { btnPesquisarClick(); }, [this] { focusNextChild(); }))
        QDialog::keyPressEvent(event);
}
