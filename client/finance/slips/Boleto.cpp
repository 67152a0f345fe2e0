/*
 * Prepares bank slips through a job run over the connection, lists them, and from that list prints
 * them, builds the remittance file or edits their texts. BoletoProcessar runs the job and
 * boletosAbrir then loads its rows for the session; the window's button and another form's request
 * through BoletoImprimir both take this path. The slip and account data sets belong to the shared
 * modules, and the account left current by processing is the one later steps read. Pending edits
 * are applied before printing or a remittance.
 */
#include "client/finance/slips/Boleto.h"

#include "client/finance/BoletoRemessa.h"
#include "client/finance/DocumentoTrabalho.h"
#include "client/finance/DocumentoTrabalhoProgresso.h"
#include "client/finance/slips/ContaBoleto.h"
#include "client/reports/Relatorio.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/ui/DataBinder.h"
#include "ui_Boleto.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStyle>
#include <QHeaderView>

namespace {

// Handed to the base form and the report calls and compared in the report-variables callback, so
// it serves as a key.
const QString Tela = QStringLiteral("Boletos bancários");
// Prefix of the remote method names; the final dot is part of it, so calls append the bare name.
const QString Classe = QStringLiteral("TServidorRelatorioBoleto.");

// "Forma de Recebimento:" as the job names it.
QString ModoRecebimentoTexto(const QString &escolha)
{
    if (escolha == QStringLiteral("Boleto por correspondência"))
        return QStringLiteral("CORRESPONDENCIA");
    if (escolha == QStringLiteral("Na imobiliária"))
        return QStringLiteral("CARTEIRA");
    if (escolha == QLatin1String("Boleto por e-mail"))
        return QStringLiteral("EMAIL");
    return QString();
}

} // namespace

TfrmBoleto::TfrmBoleto(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, Tela, modulos.DMR().dataSet(QStringLiteral("cdsBoleto")), parent),
      m_ui(std::make_unique<Ui::TfrmBoleto>())
{
    m_ui->setupUi(this);
    Utils.ChvPrimaria = QStringLiteral("ID");
    Utils.FieldLog = QStringLiteral("NUMERODOCUMENTO");
    // The account and file dialogs are reached through these two members, so replacing the
    // function replaces the dialog without touching the flow around it.
    ContaEscolher = [](TfrmContaBoleto &dialogo) { return dialogo.exec(); };
    RemessaArquivoEscolher = [this](const QString &proposto) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar arquivo de remessa"), proposto);
    };
    m_ui->txtDataInicial->setValor(Clock::today());
    m_ui->txtDataFinal->setValor(Clock::today());
    m_ui->cbFormaRecebimento->addItems({Todos, QStringLiteral("Boleto por correspondência"), QStringLiteral("Na imobiliária"),
                                        QStringLiteral("Boleto por e-mail")});
    DataGrid &grade = *m_ui->DbGridBoletos;
    grade.setDataSet(&boletos());
    // OK is not among the locked columns, because its tick decides which slips imprimirMarcados
    // prints.
    for (const char *campo : {"PARCELA", "DATAVENCIMENTO", "NOSSONUMERO", "NUMERODOCUMENTO", "NOMESACADO", "VALORDOCUMENTO"})
        grade.setSomenteLeitura(QString::fromLatin1(campo), true);
    m_ui->imgInformacao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    // With the Maximum policy the two text groups do not grow taller than their contents ask for.
    for (QWidget *grupo : {static_cast<QWidget *>(m_ui->gbInstrucoes), static_cast<QWidget *>(m_ui->gbMensagemPersonalizada)})
        grupo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(&grade, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (!boletos().isActive())
                return;
            if (campo.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
                MarcacaoCopiar();
            else
                DataSetOrdenar(boletos(), campo);
        });
    });

    aoClicar(m_ui->btnProcessar, [this] { Processar(); });
    aoClicar(m_ui->btnImprimir, [this] { Imprimir(); });
    aoClicar(m_ui->btnRemessa, [this] { GerarRemessa(); });
    aoClicar(m_ui->btnMalaDireta, [this] { ImprimirMalaDireta(); });
    aoClicar(m_ui->btnAlterarInstrucoes, [this] { AlterarInstrucoes(); });
    // One method serves both buttons: it opens the message group when hidden, and asks about
    // saving when it is shown.
    aoClicar(m_ui->btnMensagemPersonalizada, [this] { ParcelaAnotacaoEditar(); });
    aoClicar(m_ui->btnFecharDetalhes, [this] { ParcelaAnotacaoEditar(); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);

    // The arguments go by position: the data set, the name of its id field, the due date, the
    // booklet flag and the preview flag. A missing one arrives as an empty value, so a short list
    // means false flags; the data set alone is required.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmBoleto.BoletoImprimir"), [this](const QVariantList &a) {
        auto *parcelas = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
        if (!parcelas)
            throw AppError(QStringLiteral("Nenhuma parcela foi informada para a impressão do boleto."));
        BoletoImprimir(*parcelas, a.value(1).toString(), a.value(2).toDate(), a.value(3).toBool(), a.value(4).toBool());
        return QVariant();
    });
    // Gives the session's name to this screen's reports and leaves the variables of other screens
    // alone.
    RelatorioVariaveisOferecer([this](const QString &tela, QVariantMap &variaveis) {
        if (tela == Tela)
            variaveis.insert(QStringLiteral("SessaoNome"), m_sm.Utils().SessaoNome());
    });
}

// Defined here, where Ui::TfrmBoleto is a complete type, which the unique_ptr needs in order to
// delete it.
TfrmBoleto::~TfrmBoleto() = default;

ClientDataSet &TfrmBoleto::boletos() const
{
    return m_modulos.DMR().dataSet(QStringLiteral("cdsBoleto"));
}

ClientDataSet &TfrmBoleto::contas() const
{
    // Its current record is shared state: BoletoProcessar leaves it on the account in use, and
    // GerarRemessa reads the account from it afterwards.
    return m_modulos.DMR().dataSet(QStringLiteral("cdsBoletoConfiguracao"));
}

// The owners of the owner filter.
void TfrmBoleto::FormShow()
{
    PessoasComboPreencher(*m_ui->cbProprietario, m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario")));
}

void TfrmBoleto::boletosAbrir()
{
    ClientDataSet &b = boletos();
    // Closing first makes the opening fetch the rows again with the session parameter. A caller
    // that needs its former row must find it again, as imprimirMarcados does by ID.
    b.close();
    b.setParam(QStringLiteral("SESSAO"), m_sm.Utils().SessaoNome());
    b.open();
    DataGrid &grade = *m_ui->DbGridBoletos;
    grade.resizeColumnsToContents();
    // The payer's name takes the spare width; amounts stay beside it.
    if (const int nome = grade.colunaDoCampo(QStringLiteral("NOMESACADO")); nome >= 0)
        grade.horizontalHeader()->setSectionResizeMode(nome, QHeaderView::Stretch);
}

void TfrmBoleto::Processar()
{
    // The zeros mean that neither an account nor a single record is given, so the user is asked
    // when there are several accounts.
    BoletoProcessar(0, 0, QString(), false);
    boletosAbrir();
}

void TfrmBoleto::BoletoProcessar(qint64 ConfiguracaoId, qint64 TabelaId, const QString &DataVencimento, bool Carne)
{
    // Goes into the filter as BoletoNullIncluir. It stays true when no dialog is shown; the
    // account dialog's answer alone can change it.
    bool semContaIncluir = true;
    ClientDataSet &c = contas();
    c.close();
    c.open();
    if (c.isEmpty())
        MensagemRecusar(QStringLiteral("Não foi feito o cadastro das\r\nconfigurações do boleto no modulo Administrador.\r\nVerifique para continuar..."));
    // With accounts 3 and 5 listed in that order, id 0 opens the dialog, id 5 selects the second,
    // and an unknown id 9 falls back to the first. A single account is used without asking.
    if (c.recordCount() > 1 && ConfiguracaoId == 0) {
        TfrmContaBoleto escolha(c, TabelaId == 0, this);
        // Leaving the dialog stops the run before the message text, the job or the list of slips
        // is touched.
        if (ContaEscolher(escolha) != QDialog::Accepted)
            throw SilentAbort();
        semContaIncluir = escolha.BoletoNullIncluir();
    } else if (ConfiguracaoId > 0 && !c.locate(QStringLiteral("ID"), {ConfiguracaoId})) {
        c.first();
    }
    // The account's standard text replaces whatever the memo held, so a message typed before
    // processing does not survive it.
    m_ui->memoTextoPersonalizado->setPlainText(c.value(QStringLiteral("BOLETOTEXTOPADRAO")).toString());
    m_ui->Progresso->setValue(0);

    DocumentoTrabalho trabalho(m_sm.Conexao(), DocumentoTrabalho::Tipo::Boleto,
                               Globais().BancoDadosTipo == QLatin1String("MySQL") ? Globais().ContaNuvem : QString());
    DocumentoTrabalho::BoletoFiltro filtro;
    filtro.DataInicial = m_ui->txtDataInicial->valor().toDate();
    filtro.DataFinal = m_ui->txtDataFinal->valor().toDate();
    filtro.ModoRecebimento = ModoRecebimentoTexto(m_ui->cbFormaRecebimento->currentText());
    // With neither button checked the type stays null; BoletoImprimir counts on this when it
    // checks rbProcessarTodos.
    filtro.TipoAdministracao = m_ui->rbProcessarLocacao->isChecked() ? QStringLiteral("Locacao")
                               : m_ui->rbProcessarVenda->isChecked() ? QStringLiteral("Venda")
                                                                     : QString();
    filtro.Carne = Carne;
    filtro.BoletoNullIncluir = semContaIncluir;
    if (m_ui->cbProprietario->currentText() != Todos)
        filtro.ProprietarioId = m_ui->cbProprietario->currentData().toLongLong();
    filtro.TabelaId = TabelaId;
    // Read from the current record, which by now is the chosen account whichever branch above was
    // taken.
    filtro.BoletoConfiguracaoId = c.value(QStringLiteral("ID")).toLongLong();
    DocumentoTrabalhoProgresso visao(this, m_ui->Progresso, QStringLiteral("Processando os boletos..."));
    trabalho.Executar(trabalho.BoletoFiltroMontar(filtro), visao, nullptr, DataVencimento);
}

void TfrmBoleto::BoletoImprimir(const ClientDataSet &DataSet, const QString &Field, const QDate &Vencimento, bool Carne,
                                bool VisualizarImpressao)
{
    // BoletoProcessar takes its filters from the controls, so the user's earlier choices are reset
    // first; otherwise they could exclude the requested slip. A booklet keeps the form of receipt
    // shown on screen.
    m_ui->cbProprietario->setCurrentIndex(0);
    m_ui->rbProcessarTodos->setChecked(true);
    if (!Carne)
        m_ui->cbFormaRecebimento->setCurrentIndex(0);
    // Two dates differ only by a capital letter: vencimento, the record's own, narrows the period
    // to one day, while the argument Vencimento goes to the job as text.
    const QDate vencimento = DataSet.value(QStringLiteral("VENCIMENTO")).toDate();
    m_ui->txtDataInicial->setValor(vencimento);
    m_ui->txtDataFinal->setValor(vencimento);
    // A booklet is identified by CONTARECEBER_ID, and Field is then ignored; otherwise the caller
    // names the field that holds the id.
    const qint64 tabela = Carne ? DataSet.value(QStringLiteral("CONTARECEBER_ID")).toLongLong() : DataSet.value(Field).toLongLong();
    BoletoProcessar(DataSet.value(QStringLiteral("BOLETO_CONFIGURACAO_ID")).toLongLong(), tabela,
                    DocumentoTrabalho::DataTexto(Vencimento), Carne);
    boletosAbrir();
    Utils.LogUsuario(QStringLiteral("Consulta"));
    if (!VisualizarImpressao) {
        Imprimir();
        return;
    }
    // Same checks as in Imprimir, but the action run on the ticked slips differs: the standard
    // report is tried before the list of reports.
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    imprimirVerificar();
    imprimirMarcados([this] {
        ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        if (!configuracoes.isActive())
            configuracoes.open();
        // A true answer ends the action; otherwise the user is told and picks from the list of
        // reports.
        if (RelatorioPadraoAbrir(Tela, configuracoes.value(QStringLiteral("RELATORIOBOLETO_ID"))))
            return;
        MensagemInformacao(QStringLiteral("Não foi localizado o boleto padrão.\rVerifique nas paramatrizações, e tente novamente..."));
        RelatoriosMostrar(Tela);
    });
}

void TfrmBoleto::imprimirVerificar()
{
    ClientDataSet &b = boletos();
    if (!b.isActive() || b.isEmpty() || b.isNull(QStringLiteral("ID")))
        MensagemRecusar(QStringLiteral("Não há boletos selecionados para impressão, ou o boleto que você selecionou está quitado."));
    // Blocks are paragraphs, so a long line that wraps counts once, and a text of exactly
    // MensagemLinhasMaximo lines still passes.
    if (m_ui->memoTextoPersonalizado->document()->blockCount() > MensagemLinhasMaximo)
        MensagemRecusar(QStringLiteral("O numero de linhas permitido para a mensagem personalizada\r\ndo boleto, foi excedido. Por favor, "
                               "verifique para continuar..."));
}

// Runs imprimir with the list narrowed to the ticked slips. The order matters: bound controls go
// into the record, the records are applied and the message is sent, and only then does
// boletosAbrir read everything back; reloading earlier would lose the edits.
void TfrmBoleto::imprimirMarcados(const std::function<void()> &imprimir)
{
    ClientDataSet &b = boletos();
    if (m_binder)
        m_binder->enviar();
    DataSetAplicar(b, QStringLiteral("Não foi possível gravar as alterações dos boletos."));
    m_sm.Conexao().callWith(Classe + QStringLiteral("MensagemPersonalizadaDefinir"), m_ui->memoTextoPersonalizado->toPlainText());
    // Taken before the reload, which would otherwise lose the user's place in the list.
    const QVariant atual = b.value(QStringLiteral("ID"));
    boletosAbrir();
    b.setFilter([](const RecordValues &r) { return r.value(QStringLiteral("OK")).toString() == Sim; });
    b.setFiltered(true);
    // A destructor does the restoring so that it also happens when imprimir throws. The filter is
    // lifted before the search, since the remembered slip may be an unticked one.
    struct Desfazer {
        TfrmBoleto &f;
        ClientDataSet &d;
        QVariant atual;
        ~Desfazer()
        {
            d.setFiltered(false);
            d.locate(QStringLiteral("ID"), {atual});
            f.opcoesHabilitar(true);
        }
    } desfazer{*this, b, atual};
    imprimir();
}

void TfrmBoleto::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // Checked before imprimirMarcados, so that a refusal leaves the pending edits unapplied and
    // the list as it was.
    imprimirVerificar();
    imprimirMarcados([this] { RelatoriosMostrar(Tela); });
}

void TfrmBoleto::ImprimirMalaDireta()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    const std::unique_ptr<TfrmRelatorio> relatorio = relatorioCriar(QStringLiteral("Inquilino e Comprador"));
    // Receives the list without the OK filter that imprimirMarcados sets, and pending edits are
    // not applied first.
    relatorio->PreencheFiltroRegistro(boletos(), QString(), true, {QStringLiteral("NOMESACADO")}, QStringLiteral("CODIGO"));
    relatorio->exec();
}

// Off while one of the text groups is open, and on again when the group closes or a print ends.
void TfrmBoleto::opcoesHabilitar(bool habilitar)
{
    m_ui->gbOpcoes->setEnabled(habilitar);
}

void TfrmBoleto::AlterarInstrucoes()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    const bool mostrar = !m_ui->gbInstrucoes->isVisible();
    // The texts are those of the prepared slips: bound once there are some.
    if (!m_binder && boletos().isActive())
        m_binder = std::make_unique<DataBinder>(m_ui->gbInstrucoes, boletos());
    // Closing the group moves the texts only as far as the record. They reach the server with the
    // next DataSetAplicar, when printing, generating a remittance or saving a message.
    if (!mostrar && m_binder)
        m_binder->enviar();
    // The two text groups are never left open together; ParcelaAnotacaoEditar hides this one in
    // turn.
    if (mostrar)
        m_ui->gbMensagemPersonalizada->setVisible(false);
    m_ui->gbInstrucoes->setVisible(mostrar);
    opcoesHabilitar(!mostrar);
}

void TfrmBoleto::ParcelaAnotacaoEditar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &b = boletos();
    // Whether the group is visible tells the two uses apart: the first call opens it with the
    // stored note, the next one asks whether to save.
    if (!m_ui->gbMensagemPersonalizada->isVisible()) {
        if (!b.isActive() || b.isEmpty())
            MensagemRecusar(QStringLiteral("Processe os boletos para incluir uma mensagem."));
        m_ui->gbMensagemPersonalizada->setVisible(true);
        m_ui->gbInstrucoes->setVisible(false);
        opcoesHabilitar(false);
        // The note is fetched from the server at each opening, by the current slip's PARCELA and
        // instalment id, instead of being taken from the listed row.
        m_ui->memoMensagemUnica->setPlainText(
            m_sm.Conexao()
                .callWith(Classe + QStringLiteral("GetParcelaAnotacao"), qint32(b.value(QStringLiteral("PARCELA")).toInt()),
                          qint32(b.value(QStringLiteral("CONTARECEBER_PARCELA_ID")).toInt()))
                .last()
                .toString());
        return;
    }
    switch (MensagemSimNaoCancelar(QStringLiteral("Deseja salvar as alterações? "), PromptIcon::Information)) {
    case PromptButton::Yes: {
        const QString texto = m_ui->memoMensagemUnica->toPlainText();
        m_sm.Conexao().callWith(Classe + QStringLiteral("SetParcelaAnotacao"), qint32(b.value(QStringLiteral("PARCELA")).toInt()),
                                qint32(m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario")).value(QStringLiteral("ID")).toInt()),
                                qint32(b.value(QStringLiteral("CONTARECEBER_PARCELA_ID")).toInt()), texto);
        // The remote call has already stored the note; the row gets the same text so that the list
        // agrees without processing again. Any edit in progress is settled before the new one
        // begins.
        b.checkBrowseMode();
        b.edit();
        b.setValue(QStringLiteral("ANOTACAO_DESCRICAO"), texto);
        b.post();
        DataSetAplicar(b, QStringLiteral("Não foi possível gravar as alterações dos boletos."));
        break;
    }
    case PromptButton::No:
        m_ui->memoTextoPersonalizado->setPlainText(contas().value(QStringLiteral("BOLETOTEXTOPADRAO")).toString());
        break;
    // Cancel leaves the group open and the options off, so the user can go on writing.
    default:
        return;
    }
    m_ui->gbMensagemPersonalizada->setVisible(false);
    opcoesHabilitar(true);
}

void TfrmBoleto::MarcacaoCopiar()
{
    DataSetMarcacaoCopiar(boletos(), QStringLiteral("OK"));
}

void TfrmBoleto::GerarRemessa()
{
    ClientDataSet &b = boletos();
    if (!b.isActive())
        MensagemRecusar(QStringLiteral("Não há boletos para geração de remessa."));
    // A function and not a stored value, because the count is needed again after Processar has
    // rebuilt the list.
    const auto quantidade = [this] {
        return m_sm.Conexao().callWith(Classe + QStringLiteral("RemessaArquivoQuantidade")).last().toInteger();
    };
    // A count that differs from the server's is taken as a sign that the remittance was already
    // generated. The user may process again, with No as the default; if the counts still differ
    // afterwards, the action ends without a message.
    if (b.recordCount() != quantidade()) {
        if (MensagemSimNao(QStringLiteral("A remessa para estes boletos já foram geradas.\r\nDeseja processar novamente os boletos para "
                                          "gerar uma nova remessa?"),
                           PromptIcon::Information, PromptButton::No)
            != PromptButton::Yes)
            throw SilentAbort();
        Processar();
        if (b.recordCount() != quantidade())
            throw SilentAbort();
    }
    // Controls first, then records, as in imprimirMarcados: the server builds the file itself, so
    // it must have the edits by then.
    if (m_binder)
        m_binder->enviar();
    DataSetAplicar(b, QStringLiteral("Não foi possível gravar as alterações dos boletos."));
    // The name from the account's counter as it stands now; the server takes the number itself
    // when it builds the file, so a cancelled dialog takes nothing.
    ClientDataSet &c = contas();
    // Kept over the reopening, which would lose the current account; if the account is no longer
    // there, the remittance is refused.
    const QVariant conta = c.value(QStringLiteral("ID"));
    c.close();
    c.open();
    if (!c.locate(QStringLiteral("ID"), {conta}))
        MensagemRecusar(QStringLiteral("A conta de boletos desta remessa não foi encontrada."));
    // Read once for both the file's number of the day and its name, so that a run around midnight
    // cannot mix two dates.
    const QDate hoje = Clock::today();
    const QString nome = BoletoRemessa::NomeArquivo(
        c.value(QStringLiteral("NUMEROBANCO")).toString().trimmed(), c.value(QStringLiteral("CODIGOCEDENTE")).toString(), hoje,
        BoletoRemessa::NumeroArquivoDia(c.value(QStringLiteral("REMESSADATAARQUIVO")).toDate(),
                                        c.value(QStringLiteral("REMESSANUMEROARQUIVODIA")).toInt(), hoje));
    // The proposed name is joined to the user's documents folder; an empty answer means the dialog
    // was cancelled.
    const QString arquivo =
        RemessaArquivoEscolher(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(nome));
    if (arquivo.isEmpty())
        throw SilentAbort();
    // The server returns the whole file as text, and writing it to the chosen path is left to this
    // side.
    const QString texto =
        m_sm.Conexao().callWith(Classe + QStringLiteral("RemessaArquivoGerar"), m_sm.Utils().SessaoNome()).last().toString();
    BoletoRemessa::ArquivoSalvar(arquivo, texto);
}

void TfrmBoleto::closeEvent(QCloseEvent *event)
{
    // Both data sets belong to the shared module, so destroying the window would not close them.
    boletos().close();
    contas().close();
    FormularioDocumento::closeEvent(event);
}
