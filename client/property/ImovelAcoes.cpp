// The property form's buttons and what they hand to other screens: printing, notes, leads, visits,
// unavailability, financing, the registers behind its lists, the postal code, the abroad switch,
// the links for e-mail and the clone panel.
#include "client/property/Imovel.h"
#include "client/property/ImovelPaginaAnuncios.h"
#include "client/property/ImovelPaginaMultimidia.h"

#include "client/property/ImovelCorretores.h"
#include "client/property/ImovelInteressados.h"
#include "client/property/ImovelPaginaGeral.h"
#include "client/property/ImovelPaginaPreview.h"
#include "client/property/ImovelResumo.h"
#include "client/property/ImovelValores.h"
#include "client/reports/Relatorio.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/Acentos.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_Imovel.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

const QString Brasil = QStringLiteral("Brasil");

} // namespace

// Runs once the widgets exist. Button handlers go through `acao`, so a handler that throws
// SilentAbort to stop halfway throws into `acao` and not straight into Qt's signal code, which
// does not support exceptions passing through it. A new button should be wired with `clicar` for
// the same reason.
void TfrmImovel::ligarBotoes()
{
    // The work is moved into the connected lambda, which owns it for as long as the connection
    // lasts. Passing `this` as the context ends the connection with the form, so a late click
    // can't reach a destroyed one.
    const auto clicar = [this](QAbstractButton *botao, std::function<void()> trabalho) {
        connect(botao, &QAbstractButton::clicked, this, [this, trabalho = std::move(trabalho)] { acao(trabalho); });
    };
    Ui::TfrmImovel &u = *m_ui;
    clicar(u.btnNovo, [this] { Novo(); });
    clicar(u.btnGravar, [this] { btnGravarClick(); });
    clicar(u.btnExcluir, [this] { Excluir(); });
    clicar(u.btnPesquisar, [this] { Pesquisar(); });
    clicar(u.btnSair, [this] { close(); });
    clicar(u.btnProximo, [this] { Navegar(QStringLiteral("Próximo")); });
    clicar(u.btnAnterior, [this] { Navegar(QStringLiteral("Anterior")); });
    clicar(u.btnImprimir, [this] { imprimir(); });
    clicar(u.btnImprimirContratos, [this] { contratosImprimir(); });
    clicar(u.btnAnotacao, [this] { anotacoesAbrir(); });
    clicar(u.btnInteressados, [this] { interessadosAbrir(); });
    clicar(u.btnVisita, [this] { visitaInserir(); });
    clicar(u.btnIndisponibilidade, [this] { indisponibilidadeDefinir(); });
    clicar(u.btnFinanciamento, [this] { financiamentoSimular(); });
    clicar(u.btnEnviarLink, [this] { LinkAdicionar(); });
    // Toggles the clone panel. A record without an ID has nothing stored to clone, so the click
    // then does nothing.
    clicar(u.btnClonar, [this] {
        if (!imovel().isNull(QStringLiteral("ID")))
            m_ui->pnlClonar->setVisible(!m_ui->pnlClonar->isVisible());
    });
    clicar(u.btnClonarOk, [this] { ClonarConfirmar(); });
    // The building's fields only for a building.
    const auto edificio = [this](bool sim) {
        for (QWidget *w : {static_cast<QWidget *>(m_ui->txtClonarNumero), static_cast<QWidget *>(m_ui->spnClonarPorAndar),
                           static_cast<QWidget *>(m_ui->spnClonarAndares), static_cast<QWidget *>(m_ui->txtClonarDescricao)})
            w->setEnabled(sim);
    };
    connect(u.rdbClonarEdificio, &QRadioButton::toggled, this, edificio);
    // `toggled` fires only on a change, so the starting state is set by hand: the building's
    // fields stay disabled until the building option is chosen.
    edificio(false);
    clicar(u.btnClonarCancelar, [this] { m_ui->pnlClonar->hide(); });
    clicar(u.btnProprietarioInserir, [this] { ProprietarioInserir(); });
    clicar(u.btnProprietarioApagar, [this] { ProprietarioApagar(false); });
    clicar(u.btnProprietarioApagarTodos, [this] { ProprietarioApagar(true); });
    clicar(u.btnProprietarioAbrir, [this] { ProprietarioAbrir(); });
    clicar(u.btnCorretorInserir, [this] { CorretorInserir(); });
    // Removes the current broker row. The set may be closed or have no rows, and both cases are
    // tested before the delete.
    clicar(u.btnCorretorRemover, [this] {
        if (m_gravacao.comissoes.isActive() && !m_gravacao.comissoes.isEmpty())
            m_gravacao.comissoes.deleteRecord();
    });
    clicar(u.btnCorretoresFechar, [this] { CorretoresPainelFechar(); });
    clicar(u.btnCondominio, [this] { m_ui->pnlCondominio->show(); });
    clicar(u.btnFecharCondominio, [this] { m_ui->pnlCondominio->hide(); });
    // The sale price and the cost price share one place on the page. Which one is visible is
    // itself the state, so there is no flag to keep in step; the caption must change together with
    // the fields.
    clicar(u.btnCusto, [this] {
        const bool custo = !m_ui->txtValorVendaCusto->isVisible();
        m_ui->txtValorVendaCusto->setVisible(custo);
        m_ui->txtValorVenda->setVisible(!custo);
        m_ui->lblVenda->setText(custo ? QStringLiteral("V. Custo:") : QStringLiteral("Venda:"));
    });
    clicar(u.btnAlterarCaracteristicas, [this] { m_geral->Alterar(); });
    clicar(u.btnConcluirCaracteristicas, [this] { m_geral->Concluir(); });
    clicar(u.btnDestaqueAdicionar, [this] { m_preview->DestaqueAdicionar(); });
    clicar(u.btnDestaqueEsteImovel, [this] { m_preview->DestaqueEsteImovel(); });
    clicar(u.btnDestaqueRemover, [this] { m_preview->DestaqueRemover(); });
    clicar(u.btnEditarHtml, [this] { m_preview->HtmlEditar(); });
    clicar(u.btnLinkOk, [this] { linksEnviar(); });
    clicar(u.btnLinkCancelar, [this] { m_ui->pnlLink->hide(); });
    // Deleting a QListWidgetItem also takes it out of its list. With no current item the pointer
    // is null and the delete does nothing.
    clicar(u.btnLinkLimpar, [this] { delete m_ui->lstLinks->currentItem(); });
    clicar(u.btnLinkLimparTudo, [this] { m_ui->lstLinks->clear(); });
    // A neighbourhood is found by three texts, state, city and name, in that order, and not by a
    // number. Without a value an empty QVariant goes on, and `registroAbrir` then opens the
    // register with no record sought.
    clicar(u.btnBairro, [this] {
        const QVariant bairro = imovel().value(QStringLiteral("BAIRRO"));
        registroAbrir(QStringLiteral("TfrmBairro"), QStringLiteral("TfrmBairro.Localizar"),
                      bairro.isValid() ? QVariant(QStringList{imovel().value(QStringLiteral("UF")).toString(),
                                                              imovel().value(QStringLiteral("CIDADE")).toString(), bairro.toString()})
                                       : QVariant());
    });
    // The right is read only when `TelaLocalizar` finds the screen; if it doesn't, the screen
    // opens without a refusal. A refusal shows its message first and then throws, so `Abrir` is
    // not reached.
    clicar(u.btnSubtipo, [this] {
        if (m_permissoes.TelaLocalizar(QStringLiteral("Subtipo de Imóvel")) && m_permissoes.Direito(QStringLiteral("CONSULTA")) == Nao) {
            MensagemInformacao(QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Subtipo de Imóvel'!"));
            throw SilentAbort();
        }
        Formularios::Abrir(QStringLiteral("TfrmImovelSubTipo"));
    });
    clicar(u.btnEmpreendimento, [this] {
        registroAbrir(QStringLiteral("TfrmEmpreendimento"), QStringLiteral("TfrmEmpreendimento.Localizar"),
                      imovel().value(QStringLiteral("EMPREENDIMENTO_ID")));
    });
    clicar(u.btnOutro, [this] {
        registroAbrir(QStringLiteral("TfrmOutros"), QStringLiteral("TfrmOutros.CadastroExibir"), imovel().value(QStringLiteral("OUTRO_ID")));
    });
    // The link in the postal code's caption forces the search, which also moves the focus to the
    // number afterwards.
    connect(u.lblCep, &QLabel::linkActivated, this, [this] { acao([this] { cepBuscar(true); }); });
    connect(u.lblCorretoresStatus, &QLabel::linkActivated, this, [this] { acao([this] { CorretoresPainelMostrar(); }); });
    // QLabel has no clicked signal, so the form filters the label's events instead. The role is
    // stored on the label as the dynamic property "papel", which lets both Captador labels share
    // one role and one treatment.
    const auto rotulo = [this](QLabel *l, const QString &papel) {
        l->installEventFilter(this);
        l->setProperty("papel", papel);
        l->setCursor(Qt::PointingHandCursor);
    };
    rotulo(u.lblCaptador1, QStringLiteral("Captador"));
    rotulo(u.lblCaptador2, QStringLiteral("Captador"));
    rotulo(u.lblIndicador, QStringLiteral("Indicador"));
    rotulo(u.lblPlaca, QStringLiteral("Colocador de Placa"));
    for (QWidget *w : {static_cast<QWidget *>(u.txtComplemento), static_cast<QWidget *>(u.txtCep),
                       static_cast<QWidget *>(u.grdCorretores), static_cast<QWidget *>(u.grdProprietarios)})
        w->installEventFilter(this);
    connect(u.grdProprietarios, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { ProprietarioAbrir(); }); });
    connect(u.grdDestaques, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { m_preview->DestaqueAbrirImovel(); }); });
    // Both actions belong to the list widget and are destroyed with it. They repeat the work of
    // the two clearing buttons.
    auto *limpar = new QAction(QStringLiteral("Limpar"), u.lstLinks);
    auto *limparTudo = new QAction(QStringLiteral("LimparTudo"), u.lstLinks);
    u.lstLinks->addActions({limpar, limparTudo});
    ActionGuard::connect(limpar, [this] { delete m_ui->lstLinks->currentItem(); });
    ActionGuard::connect(limparTudo, [this] { m_ui->lstLinks->clear(); });
}

// Wires the reactions to input. The handlers that calculate keep one order: `enviar` gives the
// widget's value to the record, the calculation works from the record, and `recarregar` shows the
// result. Calculating before `enviar` would use the value from before the edit.
void TfrmImovel::ligarAcoes()
{
    Ui::TfrmImovel &u = *m_ui;
    // `paginaGuardar` comes first and the index is read again after it, so if that call moves to
    // another page, the page now current is prepared and not the one the signal named. The Pagina
    // values are compared with tab indexes, so the enum must follow the tab order: Aspectos is 1,
    // Multimidia 2, Anuncios 5, Preview 7.
    connect(u.pagImovel, &QTabWidget::currentChanged, this, [this](int pagina) {
        acao([this, pagina] {
            paginaGuardar(pagina);
            if (m_ui->pagImovel->currentIndex() == Aspectos)
                m_geral->Mostrar();
            else if (m_ui->pagImovel->currentIndex() == Multimidia)
                m_multimidia->Mostrar();
            else if (m_ui->pagImovel->currentIndex() == Anuncios)
                m_anuncios->Mostrar();
            else if (m_ui->pagImovel->currentIndex() == Preview)
                m_preview->pagePreviewSiteShow();
        });
    });
    // `currentTextChanged` also fires when code sets the text, so the sub-types follow a record
    // being loaded as well as a choice by the user. The `activated` signal used for the area type
    // and the city fires only for the user.
    connect(u.cbxTipo, &QComboBox::currentTextChanged, this, [this] { acao([this] { SelecionaSubTipo(); }); });
    connect(u.cbxTipoArea, &QComboBox::activated, this, [this] {
        acao([this] {
            m_binder->enviar(m_ui->cbxTipoArea);
            m_geral->TerrenoAreaCalcular(true);
        });
    });
    // A city chosen from the known municipalities brings its state with it. For a property abroad,
    // a closed municipality set or a name not found there, the state is left as it was. The
    // neighbourhood list is refreshed in all these cases.
    connect(u.cbxCidade, &QComboBox::activated, this, [this] {
        acao([this] {
            m_binder->enviar(m_ui->cbxCidade);
            ClientDataSet &municipios = m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
            const QString cidade = m_ui->cbxCidade->currentText();
            if (!m_ui->chkExterior->isChecked() && municipios.isActive() && municipios.locate(QStringLiteral("NOME"), {cidade})) {
                // Fields can be set only while the record is being edited or inserted. Calling
                // `edit` just from Browse leaves a new record in its insert state.
                if (imovel().state() == ClientDataSet::State::Browse)
                    imovel().edit();
                imovel().setValue(QStringLiteral("CIDADE"), cidade);
                imovel().setValue(QStringLiteral("UF"), municipios.value(QStringLiteral("UF")));
                m_binder->recarregar();
            }
            BairroListaAtualizar(cidade);
        });
    });
    // `clicked` and not `toggled`: setting the box from code, as when a record is shown, must not
    // count as the user switching the property abroad. The lists are fetched from the server only
    // when the box is turned on.
    connect(u.chkExterior, &QCheckBox::clicked, this, [this](bool exterior) {
        acao([this, exterior] {
            ImovelExterior(exterior);
            if (exterior)
                exteriorListas();
        });
    });
    // `textEdited` fires for typing and not for `setText`, so the correction doesn't call itself
    // again. `setText` moves the cursor to the end, hence the restore: a letter typed in front of
    // a 10-character street leaves the cursor at 1, where it would otherwise jump to 11.
    connect(u.txtEndereco, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString maiuscula = PrimeiraMaiuscula(texto);
        if (maiuscula != texto) {
            const int cursor = m_ui->txtEndereco->cursorPosition();
            m_ui->txtEndereco->setText(maiuscula);
            m_ui->txtEndereco->setCursorPosition(cursor);
        }
    });
    // `editingFinished` comes on Enter as well as on leaving the field, so the calculation waits
    // for the whole value and doesn't run at each key.
    const auto aoSair = [this](QLineEdit *edit, std::function<void()> trabalho) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, trabalho = std::move(trabalho)] {
            acao([this, edit, trabalho] {
                m_binder->enviar(edit);
                trabalho();
            });
        });
    };
    // The casts give the list one element type, which a braced list in a range-for needs when the
    // widgets' own classes differ.
    for (QLineEdit *lado : {static_cast<QLineEdit *>(u.txtLadoEsquerdo), static_cast<QLineEdit *>(u.txtLadoDireito),
                            static_cast<QLineEdit *>(u.txtFrente), static_cast<QLineEdit *>(u.txtFundos),
                            static_cast<QLineEdit *>(u.txtRaio), static_cast<QLineEdit *>(u.txtTerrenoTotal)})
        aoSair(lado, [this] {
            m_geral->TerrenoAreaCalcular(true);
            m_binder->recarregar();
        });
    // The two areas stand with the prices because `ValorM2Calcular` has to run again when either
    // side changes.
    for (QLineEdit *preco : {static_cast<QLineEdit *>(u.txtValorVenda), static_cast<QLineEdit *>(u.txtValorVendaCusto),
                             static_cast<QLineEdit *>(u.txtValorLocacao), static_cast<QLineEdit *>(u.txtConstruida),
                             static_cast<QLineEdit *>(u.txtAreaUtil)})
        aoSair(preco, [this] {
            m_geral->ValorM2Calcular();
            m_binder->recarregar();
        });
    aoSair(u.txtFinanciamentoMeses, [this] {
        ImovelValores::FinanciamentoAnosCalcular(imovel());
        m_binder->recarregar();
    });
}


// Opens a register at a record, or just opens it when there is none to seek. An id of 0 or an
// empty field opens the plain screen; 37 runs the operation with 37. A string list is exempt from
// the number test, since `toInt` gives 0 for it and the neighbourhood's three-part key would be
// dropped.
void TfrmImovel::registroAbrir(const QString &classe, const QString &operacao, const QVariant &id)
{
    if (!id.isValid() || id.isNull() || (id.typeId() != QMetaType::QStringList && id.toInt() <= 0)) {
        Formularios::Abrir(classe);
        return;
    }
    Formularios::AbrirExecutar(classe, operacao, {id});
}

void TfrmImovel::cepBuscar(bool forcar)
{
    const QString cep = m_ui->txtCep->text();
    // A lone hyphen counts as an empty postal code.
    if (cep.trimmed() == QLatin1String("-") || cep.trimmed().isEmpty())
        return;
    // The control being edited must hand over its value before the search fills the record; handed
    // over later, its old text could overwrite the address found.
    focoRetirar();
    if (!m_cadastro.CepBuscar(cep, true, forcar))
        return;
    ClientDataSet &ds = imovel();
    m_ui->cbxTipoEndereco->setCurrentText(ds.value(QStringLiteral("TIPOENDERECO")).toString());
    m_ui->txtEndereco->setText(ds.value(QStringLiteral("ENDERECO")).toString());
    const QString bairro = ds.value(QStringLiteral("BAIRRO")).toString();
    // A combo that isn't editable ignores `setCurrentText` for a text not in its list, so a
    // neighbourhood the list lacks is added before it is selected.
    if (!bairro.isEmpty() && m_ui->cbxBairro->findText(bairro) < 0)
        m_ui->cbxBairro->addItem(bairro);
    m_binder->recarregar();
    // Only a search the user asked for moves the focus on to the number, the part of the address
    // still to be typed. Otherwise the focus is left alone.
    if (forcar) {
        m_ui->cbxBairro->setCurrentText(bairro);
        m_ui->txtNumero->setFocus();
    }
}

// Looks for another property that duplicates the one being entered. It is loaded in place of the
// current record only when `DuplicadoVer` returns true; otherwise the form stays as it is.
void TfrmImovel::localizaImovel()
{
    ImovelValidacao v = m_gravacao.Validacao();
    const std::optional<qint32> outro = v.ImovelDuplicado();
    if (!outro)
        return;
    if (ImovelValidacao::DuplicadoVer())
        m_gravacao.ImovelCarregar(*outro);
}

void TfrmImovel::exteriorListas()
{
    // `clear` and `addItems` change the current item, so the three combos are kept silent until
    // the function returns; their listeners would otherwise react to the half-filled lists.
    const QSignalBlocker b1(m_ui->cbxCidade), b2(m_ui->cbxUF), b3(m_ui->cbxPais);
    // The braced list is built whole before the first pass, so the three server requests are
    // finished before a combo is cleared. If one of them throws, the old lists are still in place.
    for (const auto &[combo, valores] : {std::pair{m_ui->cbxCidade, PrimeiraColuna(m_sm.Imovel().Cidades(true))},
                                         std::pair{m_ui->cbxUF, PrimeiraColuna(m_sm.Imovel().Estados(true))},
                                         std::pair{m_ui->cbxPais, PrimeiraColuna(m_sm.Imovel().Paises())}}) {
        const QString atual = combo->currentText();
        combo->clear();
        combo->addItems(valores);
        // Puts back the text shown before. If the new list lacks it, an editable combo still keeps
        // it, while one that isn't editable stays on the first item.
        combo->setCurrentText(atual);
    }
}

void TfrmImovel::imprimir()
{
    m_utils.VerificaPermissao(QStringLiteral("Relatório"));
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(m_utils.Tela);
    relatorio.PreencheFiltroRegistro(imovel(), QString(), false,
                                     {QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO")},
                                     QStringLiteral("CODIGO"));
    relatorio.exec();
}

void TfrmImovel::contratosImprimir()
{
    m_utils.VerificaPermissao(QStringLiteral("Relatório"));
    if (imovel().isNull(QStringLiteral("ID")))
        throw SilentAbort();
    // The printer merges the property shown here (its "Imovel" context reads this form's record).
    Formularios::ExibirCom(QStringLiteral("TfrmImprimirContrato"),
                           {{QStringLiteral("Titulo"), QStringLiteral("Imóvel")}, {QStringLiteral("ImprimirContratoTela"), QStringLiteral("Imovel")}});
}

void TfrmImovel::anotacoesAbrir()
{
    m_utils.VerificaPermissao(QStringLiteral("Consulta"));
    if (imovel().isNull(QStringLiteral("ID")))
        return;
    TfrmAnotacao anotacoes(m_sm, m_modulos, m_cadastro, m_utils, this);
    anotacoes.exec();
    // Asked again once the dialog has closed, since notes may have been added or removed in it.
    m_cadastro.ExisteAnotacao();
}

// Common first step of the leads and visit buttons. It throws SilentAbort on a missing right or an
// unsaved property, so the callers' next line runs only for a record that has an ID.
void TfrmImovel::preCadastroPreparar()
{
    if (m_permissoes.TelaLocalizar(QStringLiteral("Pré-Cadastro")) && m_permissoes.Direito(QStringLiteral("CONSULTA")) == Nao) {
        MensagemInformacao(QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Pré-Cadastro'!"));
        throw SilentAbort();
    }
    if (imovel().isNull(QStringLiteral("ID")))
        throw SilentAbort();
    // Must precede the test for changes: text still in the control being edited reaches the record
    // only here, and would otherwise be missed. The save passes false for CruzarPerfil because the
    // caller opens the lead screen itself.
    focoRetirar();
    if (DataSetAlterado(imovel()))
        ConfimarGravar(false);
}

void TfrmImovel::interessadosAbrir()
{
    preCadastroPreparar();
    interessadosPesquisar();
}

// Builds the criteria from the record as it stands and checks neither rights nor pending changes;
// `interessadosAbrir` does that through `preCadastroPreparar`.
void TfrmImovel::interessadosPesquisar()
{
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaPreCadastro"), QStringLiteral("TfrmPesquisaPreCadastro.ImovelInteressado"),
                               {ImovelInteressadosCriterios::DoImovel(imovel()).mapa()});
}

void TfrmImovel::visitaInserir()
{
    preCadastroPreparar();
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaPreCadastro"), QStringLiteral("TfrmPesquisaPreCadastro.ImovelVisita"),
                               {imovel().value(QStringLiteral("ID"))});
}

// The screen opens for any property, but a new period is started only for one marked TEMPORADA. It
// has to be open before its operation is run.
void TfrmImovel::indisponibilidadeDefinir()
{
    m_utils.VerificaPermissao(QStringLiteral("Alteração"));
    Formularios::Abrir(QStringLiteral("TfrmImovelIndisponibilidade"));
    if (imovel().value(QStringLiteral("TEMPORADA")).toString() == Sim)
        FormulariosAbertos::Executar(QStringLiteral("TfrmImovelIndisponibilidade.PeriodoNovo"),
                                     {imovel().value(QStringLiteral("CODIGO")), imovel().value(QStringLiteral("ID"))});
}

void TfrmImovel::financiamentoSimular()
{
    const QVariant venda = imovel().value(QStringLiteral("VALORVENDA"));
    // A price counts only on a saved property and above zero. With 350000 the simulation receives
    // that value; with 0 or an empty field it receives an empty QVariant and opens all the same.
    const bool comValor = !imovel().isNull(QStringLiteral("ID")) && venda.isValid() && venda.value<Currency>() > Currency();
    Formularios::AbrirExecutar(QStringLiteral("TfrmFinanciamentoSimulacao"), QStringLiteral("TfrmFinanciamentoSimulacao.SimularSAC"),
                               {QStringLiteral("1"), QStringLiteral("360"), comValor ? venda : QVariant()});
}

void TfrmImovel::LinkAdicionar()
{
    ClientDataSet &ds = imovel();
    if (ds.isNull(QStringLiteral("ID")))
        throw SilentAbort();
    const QString status = ds.value(QStringLiteral("STATUS")).toString();
    // Both conditions are needed: an inactive property is refused even while its status is
    // "Disponível".
    if (status != QStringLiteral("Disponível") || ds.value(QStringLiteral("INATIVO")).toString() == Sim) {
        MensagemInformacao(QStringLiteral("Não é possível enviar este imóvel por e-mail!\r\nEste imóvel está com 'Status' de '") + status
                           + QStringLiteral("'.\r\nPor favor, verifique para continuar..."));
        throw SilentAbort();
    }
    const QString link = ImovelResumo::EmailLink(configuracao(QStringLiteral("SITEDOMINIO")), ds.value(QStringLiteral("ID")).toInt(),
                                                 ds.value(QStringLiteral("BAIRRO")).toString());
    m_ui->pnlLink->show();
    // Compared as whole text, so pressing the button twice on the same property leaves one entry.
    // The panel is shown either way.
    if (!Links().contains(link))
        m_ui->lstLinks->addItem(link);
}

QStringList TfrmImovel::Links() const
{
    QStringList links;
    for (int i = 0; i < m_ui->lstLinks->count(); ++i)
        links.append(m_ui->lstLinks->item(i)->text());
    return links;
}

// Hands over the links in list order. Neither the list nor the panel is touched, so the same links
// can be sent again.
void TfrmImovel::linksEnviar()
{
    Formularios::AbrirExecutar(QStringLiteral("TfrmEnviarEmail"), QStringLiteral("TfrmEnviarEmail.EmailRedigir"),
                               {QString(), QString(), Links()});
}
