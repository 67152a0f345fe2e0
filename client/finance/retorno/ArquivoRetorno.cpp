/*
 * Runs the panel that imports a bank's return file, from choosing the file to showing the outcome.
 * Opening a file parses it and proposes the account to credit. Processing checks the user's
 * choices, hands the titles to ArquivoRetornoProcessamento and turns its result into counters, a
 * status line and the tab to look at. That object needs a host window, so opening and processing
 * both go through hospedar first. Signal handlers and showEvent run inside acao, which lets the
 * methods stop by throwing. The process button carries state: it is off after a finished run until
 * a file is opened again.
 */
#include "client/finance/retorno/ArquivoRetorno.h"

#include "ui_ArquivoRetorno.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/retorno/ArquivoRetornoHospede.h"
#include "client/finance/FormularioDialogo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QProgressDialog>

namespace {
// This entry is added without data, so currentData() is invalid while it is chosen; that is how
// Processar knows that no account was picked.
const QString Nenhum = QStringLiteral("(Nenhum)");
}

TfrmArquivoRetorno::TfrmArquivoRetorno(TSM &sm, ModulosCliente &modulos, HospedeLocalizar localizar, QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos), m_localizar(std::move(localizar)), m_ui(std::make_unique<Ui::TfrmArquivoRetorno>())
{
    m_ui->setupUi(this);
    Ui::TfrmArquivoRetorno &u = *m_ui;
    // The format is chosen by field type and not by name, so a Float field added to either list is
    // shown as money without a change here.
    for (const char *nome : {"qryArqRetornoBaixadoMemoria", "qryArqRetornoRecusadoMemoria"}) {
        ClientDataSet &lista = modulos.DMR().dataSet(QString::fromLatin1(nome));
        for (int i = 0; i < lista.fieldCount(); ++i)
            if (lista.field(i).def.type == FieldType::Float)
                lista.field(i).displayFormat = QStringLiteral("#,##0.00");
    }
    u.gradeBaixados->setDataSet(&modulos.DMR().dataSet(QStringLiteral("qryArqRetornoBaixadoMemoria")));
    u.gradeRecusados->setDataSet(&modulos.DMR().dataSet(QStringLiteral("qryArqRetornoRecusadoMemoria")));
    u.gradeBaixados->setLarguras({QStringLiteral("NOMERAZAO=180"), QStringLiteral("DOCUMENTO=160"), QStringLiteral("OCORRENCIA=260")});
    u.gradeRecusados->setLarguras({QStringLiteral("NOMERAZAO=180"), QStringLiteral("OCORRENCIA=380")});
    connect(u.btnLocalizar, &QPushButton::clicked, this, [this] {
        acao([this] {
            const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Localize o arquivo de retorno"), QString(),
                                                                 // Banks name their files in capitals ("CB110301.RET").
                                                                 QStringLiteral("Arquivos de Retorno (*.ret *.RET *.00 *.crt *.CRT *.txt *.TXT *.dat *.DAT);;"
                                                                                "Todos os arquivos (*.*)"));
            // A cancelled dialog gives an empty name, and the file opened before stays as it was.
            if (!arquivo.isEmpty())
                ArquivoAbrir(arquivo);
        });
    });
    connect(u.btnProcessar, &QPushButton::clicked, this, [this] { acao([this] { Processar(); }); });
    // Index 0 is the entry without an account. Unticking only enables the box again; the account
    // chosen earlier is not restored.
    connect(u.chkNaoBaixar, &QCheckBox::toggled, this, [this](bool soProcessar) {
        if (soProcessar)
            m_ui->cbConta->setCurrentIndex(0);
        m_ui->cbConta->setEnabled(!soProcessar);
    });
    connect(u.lblRelatorioBaixados, &QLabel::linkActivated, this, [this] { acao([this] { RelatorioExibir(QStringLiteral("ArquivoRetBaixado")); }); });
    connect(u.lblRelatorioRecusados, &QLabel::linkActivated, this, [this] { acao([this] { RelatorioExibir(QStringLiteral("ArquivoRetRecusado")); }); });
}

// Defined here because the header only declares the types behind two of the unique_ptr members.
// Members die in reverse order, so m_processamento goes before m_hospede, which its destructor
// still uses.
TfrmArquivoRetorno::~TfrmArquivoRetorno() = default;

bool TfrmArquivoRetorno::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

// Runs at each showing, so the account box is filled again and a host that was not found earlier
// is looked for again. A missing host is no error yet; opening or processing a file reports it.
void TfrmArquivoRetorno::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    acao([this] {
        hospedar();
        contasPreencher();
    });
}

// Makes the host and the processing object once; later calls just return true. It returns false
// when there is no lookup function or the lookup finds nothing, and then nothing is stored, so the
// next call tries again. The panel owns the host it is given.
bool TfrmArquivoRetorno::hospedar()
{
    if (!m_processamento) {
        ArquivoRetornoHospede *hospede = m_localizar ? m_localizar(this) : nullptr;
        if (!hospede)
            return false;
        m_hospede.reset(hospede);
        m_processamento = std::make_unique<ArquivoRetornoProcessamento>(m_sm, m_modulos, *m_hospede);
    }
    return true;
}

// Fills the box from the account list, opening it only if it is closed. The chosen account is kept
// by its ID; if it is gone, findData gives -1 and the selection falls back to index 0.
void TfrmArquivoRetorno::contasPreencher()
{
    ClientDataSet &contas = m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    if (!contas.isActive())
        contas.open();
    const QVariant atual = m_ui->cbConta->currentData();
    m_ui->cbConta->clear();
    m_ui->cbConta->addItem(Nenhum);
    for (int linha = 0; linha < contas.recordCount(); ++linha)
        m_ui->cbConta->addItem(contas.valueAt(linha, contas.fieldIndex(QStringLiteral("CONTA"))).toString(),
                               contas.valueAt(linha, contas.fieldIndex(QStringLiteral("ID"))));
    const int i = m_ui->cbConta->findData(atual);
    m_ui->cbConta->setCurrentIndex(std::max(i, 0));
}

void TfrmArquivoRetorno::ArquivoAbrir(const QString &arquivo)
{
    if (!hospedar())
        throw AppError(QStringLiteral("A importação do arquivo de retorno precisa da tela de contas a receber em aberto."));
    // Cleared before reading because Processar refuses an empty path: if Ler throws, the old path
    // does not stay beside titles that are no longer loaded.
    m_ui->txtArquivo->clear();
    m_processamento->Ler(arquivo);
    m_ui->txtArquivo->setText(arquivo);
    m_ui->btnProcessar->setEnabled(true);
    // Must come before ContaDoArquivo, which finds nothing in a closed account list, and before
    // the selection below, which needs the filled box.
    contasPreencher();
    const QVariant conta = m_processamento->ContaDoArquivo(m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    m_ui->cbConta->setCurrentIndex(conta.isValid() ? std::max(m_ui->cbConta->findData(conta), 0) : 0);
    m_ui->lblEncontrados->setText(QStringLiteral("Títulos encontrados: %1").arg(m_processamento->Cobranca().Titulos.Count()));
}

// All checks and questions come before the first change to the panel, so a refusal at any of them
// leaves the loaded file ready for another try.
void TfrmArquivoRetorno::Processar()
{
    if (!hospedar())
        throw AppError(QStringLiteral("A importação do arquivo de retorno precisa da tela de contas a receber em aberto."));
    TContaReceberPagar &controlador = m_hospede->Controlador();
    // The hook may be unset, and then nothing is checked. Its result is not looked at, so it can
    // refuse only by throwing.
    if (controlador.VerificaPermissao)
        controlador.VerificaPermissao(QStringLiteral("Alteração"));
    if (MensagemSimNao(QStringLiteral("Confirma o processamento do arquivo de retorno?"), PromptIcon::Information) != PromptButton::Yes)
        throw SilentAbort();
    if (m_ui->txtArquivo->text().trimmed().isEmpty())
        throw AppError(QStringLiteral("Localize um arquivo de retorno para continuar..."));
    const bool naoBaixar = m_ui->chkNaoBaixar->isChecked();
    const QVariant conta = m_ui->cbConta->currentData();
    if (!conta.isValid() && !naoBaixar)
        throw AppError(QStringLiteral("Localize uma conta corrente para continuar..."));
    const int titulos = m_processamento->Cobranca().Titulos.Count();
    if (titulos == 0) {
        MensagemInformacao(QStringLiteral("O arquivo de retorno não possui títulos."));
        return;
    }
    // An invalid value here means the file's account is not in the list. It differs from the
    // chosen one too, so the user is asked in that case as well.
    const QVariant doArquivo = m_processamento->ContaDoArquivo(m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    if (!naoBaixar && doArquivo != conta
        && MensagemSimNao(QStringLiteral("A conta escolhida não é a conta do cedente do arquivo de retorno.\r\nDeseja baixar os títulos "
                                         "na conta '%1' mesmo assim?")
                              .arg(m_ui->cbConta->currentText()))
               != PromptButton::Yes)
        throw SilentAbort();

    m_ui->lblStatus->setText(QStringLiteral("aguarde enquanto o tavrel faz o processamento dos títulos..."));
    // Disabled for the whole run, as the progress dialog lets events through and a second click
    // would start a run inside this one.
    m_ui->btnProcessar->setEnabled(false);
    QProgressDialog progresso(QStringLiteral("Processando os títulos do arquivo de retorno..."), QStringLiteral("Cancelar"), 0, titulos,
                              this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    ArquivoRetornoProcessamento::Opcoes opcoes{naoBaixar, m_ui->chkTolerancia->isChecked(), naoBaixar ? QVariant() : conta};
    ArquivoRetornoProcessamento::Resultado r;
    try {
        // The dialog is drawn a few times a second: drawing it for each of thousands of titles took
        // longer than the titles themselves.
        QElapsedTimer desenhado;
        // Index 0 is drawn at once, later ones when 100 ms have passed: 5000 titles taking 2
        // seconds give about 20 drawings. Cancelling is asked for at every title, but a click is
        // noticed only when setValue lets events run.
        r = m_processamento->Processar(opcoes, [&](int indice) {
            if (indice > 0 && desenhado.isValid() && desenhado.elapsed() < 100)
                return !progresso.wasCanceled();
            desenhado.start();
            progresso.setValue(indice);
            progresso.setLabelText(QStringLiteral("Processando o título %1 de %2...").arg(indice + 1).arg(titulos));
            return !progresso.wasCanceled();
        });
    } catch (...) {
        // An error after the settlement was written (a contract's question, the list read again)
        // must not send the user to settle the file again.
        const ArquivoRetornoProcessamento::Resultado &ate = m_processamento->Ultimo();
        // The call threw, so r was never assigned and the counts must come from the object itself.
        // The button stays off when the settlement was written and comes back when it was not.
        if (ate.gravado) {
            contadoresMostrar(ate);
            m_ui->lblStatus->setText(QStringLiteral("As baixas foram gravadas (títulos baixados: %1; recusados: %2), mas houve um erro depois "
                                                    "da gravação.")
                                         .arg(ate.baixados)
                                         .arg(ate.recusados));
        } else {
            m_ui->btnProcessar->setEnabled(true);
            m_ui->lblStatus->setText(QStringLiteral("As baixas não foram gravadas. Processe o arquivo novamente."));
        }
        throw;
    }
    // Reaching the maximum closes the dialog, even if the last titles were not drawn.
    progresso.setValue(titulos);
    contadoresMostrar(r);
    m_ui->lblStatus->setText(situacao(r, naoBaixar));
    m_ui->btnProcessar->setEnabled(r.cancelado);
    // Tab 1 is opened only when nothing was settled: 0 settled and 3 refused select it, 5 settled
    // and 3 refused stay on tab 0.
    m_ui->abasResultado->setCurrentIndex(r.baixados == 0 && r.recusados > 0 ? 1 : 0);
}

// Cancelling is tested first because the counts of a cancelled run describe nothing that was
// written. With 1 settled and 2 refused in a settling run the text reads "1 título baixado e 2
// recusados"; a run that only marks says "marcado" and points to "Gravar".
QString TfrmArquivoRetorno::situacao(const ArquivoRetornoProcessamento::Resultado &r, bool naoBaixar)
{
    if (r.cancelado)
        return QStringLiteral("O processamento foi cancelado; nenhuma baixa foi feita.");
    if (r.recusados == 0)
        return QStringLiteral("Os títulos foram processados com sucesso!");
    const QString titulos = r.baixados == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(r.baixados);
    const QString recusados = r.recusados == 1 ? QStringLiteral("1 recusado") : QStringLiteral("%1 recusados").arg(r.recusados);
    if (naoBaixar)
        return QStringLiteral("Processamento concluído com %1 %2 para baixa e %3: as baixas serão gravadas com \"Gravar\".")
            .arg(titulos, r.baixados == 1 ? QStringLiteral("marcado") : QStringLiteral("marcados"), recusados);
    return QStringLiteral("Processamento concluído com %1 %2 e %3: veja a aba \"Títulos recusados\".")
        .arg(titulos, r.baixados == 1 ? QStringLiteral("baixado") : QStringLiteral("baixados"), recusados);
}

void TfrmArquivoRetorno::contadoresMostrar(const ArquivoRetornoProcessamento::Resultado &r)
{
    m_ui->lblEncontrados->setText(QStringLiteral("Títulos encontrados: %1").arg(r.encontrados));
    m_ui->lblBaixados->setText(QStringLiteral("Títulos baixados: %1").arg(r.baixados));
    m_ui->lblRecusados->setText(QStringLiteral("Títulos recusados: %1").arg(r.recusados));
}

void TfrmArquivoRetorno::RelatorioExibir(const QString &modelo)
{
    FormularioDialogo::Abrir(RelatorioFormulario, {{"RelatorioTela", QStringLiteral("Arquivo Retorno")}, {"RelatorioModelo", modelo}});
}
