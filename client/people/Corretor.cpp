/*
 * Extends the person register for brokers with a photo, a panel that transfers a broker's work to
 * others, and default values. The base class drives the record through the hooks overridden here,
 * while m_foto holds the photo apart from the record until passoGravar writes it with the save.
 * After a method changes m_foto, fotoMostrar must follow, because the box keeps its own copy of
 * the picture. The panel's combos write into the ChvCorretor members, which TransferirConfirmar
 * later reads.
 */
#include "client/people/Corretor.h"

#include "ui_Corretor.h"
#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "client/editors/EditorDeImagem.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/PessoaNormalizacao.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>

namespace {

const QString ID = QStringLiteral("ID");
const QString DATAGRAVACAO = QStringLiteral("DATAGRAVACAO");

// Quality 100 is the least lossy JPEG setting; a picture that cannot be encoded gives empty bytes.
QByteArray jpeg(const QImage &imagem)
{
    QByteArray bytes;
    QBuffer destino(&bytes);
    destino.open(QIODevice::WriteOnly);
    imagem.save(&destino, "JPG", 100);
    return bytes;
}

} // namespace

TfrmCorretor::TfrmCorretor(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroPessoa(sm, modulos, PessoasDefinicoes::Corretor(), parent), m_ui(std::make_unique<Ui::TfrmCorretor>()),
      m_foto(sm, modulos.DMC().dataSet(QStringLiteral("cdsCorretorFoto")))
{
    m_ui->setupUi(this);
    ligar();
    m_foto.web = CorretorFotoWeb::DoIni();
    // The session values are copied once, at construction, so a later change in Globais does not
    // reach the photo of a form already open.
    m_foto.conta = Globais().ContaNuvem;
    m_foto.login = Globais().UsuarioLogin;
    m_foto.tokenRest = Globais().TokenRest;
    // The file dialogs sit behind replaceable functions; an empty function or an empty name counts
    // as a cancelled choice.
    FotoArquivoEscolher = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("Foto"), QString(), QStringLiteral("Imagens (*.jpg *.jpeg)")); };
    FotoArquivoSalvarEscolher = [this] {
        QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar foto"), QString(),
                                                       QStringLiteral("Todos os formatos suportados (*.jpg);;Jpeg (*.jpg)"));
        // A name typed without the extension gets it: "ana" becomes "ana.jpg", while "ana.JPG"
        // stays as it is.
        if (!arquivo.isEmpty() && !arquivo.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            arquivo += QStringLiteral(".jpg");
        return arquivo;
    };

    m_menuFoto = new QMenu(this);
    // Takes a member function for each entry and runs it through acao, as the form's other user
    // actions are run.
    const auto item = [this](const QString &texto, void (TfrmCorretor::*f)()) {
        connect(m_menuFoto->addAction(texto), &QAction::triggered, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    item(QStringLiteral("Alterar foto"), &TfrmCorretor::FotoAlterar);
    item(QStringLiteral("Remover foto"), &TfrmCorretor::FotoExcluir);
    item(QStringLiteral("Salvar foto"), &TfrmCorretor::FotoSalvar);
    m_ui->imgFoto->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui->imgFoto, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { m_menuFoto->popup(m_ui->imgFoto->mapToGlobal(ponto)); });
    m_ui->imgFoto->setCursor(Qt::PointingHandCursor);
    m_ui->lblFotoAlterar->setCursor(Qt::PointingHandCursor);
    m_ui->lblFotoAlterar->hide();
    // The casts give the list one element type, since the three widgets are of different classes.
    // Their events then arrive in eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->imgFoto), static_cast<QWidget *>(m_ui->lblFotoAlterar),
                       static_cast<QWidget *>(cabecalho().ui().ckbInativo)})
        w->installEventFilter(this);
    connect(m_ui->lblComissoes, &QLabel::linkActivated, this, [this] { acao([this] { ComissoesEmail(); }); });

    // The transfer panel chooses among the active brokers.
    ClientDataSet &ativos = modulos.DMO().dataSet(QStringLiteral("cdsLookupCorretor"));
    // Pairs each combo with the member that keeps its choice. The lambda below copies the two
    // pointers because this table is gone once the constructor ends, whereas the widgets and
    // members live as long as the form.
    const struct {
        DbLookupCombo *combo;
        qint32 *escolhido;
    } escolhas[] = {{m_ui->cbxTransferirCaptacao, &ChvCorretorCaptacao},
                    {m_ui->cbxTransferirPlaca, &ChvCorretorPlaca},
                    {m_ui->cbxTransferirIndicacao, &ChvCorretorIndicacao},
                    {m_ui->cbxTransferirPreCadastro, &ChvCorretorPreCadastro}};
    for (const auto &e : escolhas) {
        e.combo->setLista(&ativos);
        // activated is emitted for a choice by the user, not for a change made by code, so filling
        // the list does not set a member.
        connect(e.combo, &QComboBox::activated, this, [combo = e.combo, escolhido = e.escolhido] { *escolhido = combo->valor().toInt(); });
    }
    connect(m_ui->btnTransferenciaOk, &QPushButton::clicked, this, [this] { acao([this] { TransferirConfirmar(); }); });
    connect(m_ui->btnTransferenciaCancelar, &QPushButton::clicked, this, [this] { transferenciaMostrar(false); });
    m_ui->pnTransferencia->hide();

    // Lets other code reload the photo by operation name. A call without arguments yields id 0.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmCorretor.GetFoto"), [this](const QVariantList &a) {
        acao([this, id = a.value(0).toInt()] { GetFoto(id); });
        return QVariant();
    });
}

TfrmCorretor::~TfrmCorretor() = default;

void TfrmCorretor::fotoMostrar()
{
    m_ui->imgFoto->setPixmap(QPixmap::fromImage(m_foto.imagem(m_ui->imgFoto->size())));
}

void TfrmCorretor::GetFoto(qint32 CorretorId)
{
    m_foto.Obter(CorretorId, Globais().BancoDadosTipo);
    fotoMostrar();
}

void TfrmCorretor::depoisNovo()
{
    // The form keeps one photo object, so without this reset a new broker would show the picture
    // of the one seen before.
    m_foto.Padronizar();
    fotoMostrar();
    dados().setValue(QStringLiteral("VALORAJUDACUSTO"), 0);
    dados().setValue(QStringLiteral("FILAACESSO"), QStringLiteral("Vendas e Locação"));
    dados().setValue(QStringLiteral("IMOVELACESSO"), QStringLiteral("Vendas e Locação"));
}

void TfrmCorretor::depoisExibir()
{
    GetFoto(idAtual());
}

// A broker this save inactivates offers the transfer of the broker's work (the save goes
// on either way).
void TfrmCorretor::InativacaoVerificar()
{
    ClientDataSet &ativos = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupCorretor"));
    // The combos choose from this data set, so it must be open before the panel is shown.
    if (!ativos.isActive())
        ativos.open();
    const qint32 id = idAtual();
    // Only the change to inactive counts: the broker already has an id, the row being saved says
    // Sim and the server still answers Nao. After the save that difference would be gone, which is
    // why antesNormalizar makes this check.
    if (id > 0 && dados().value(QStringLiteral("INATIVO")).toString() == Sim && m_sm.Corretor().VerificarInativo(id) == Nao)
        transferenciaMostrar(true);
}

void TfrmCorretor::antesNormalizar()
{
    InativacaoVerificar();
    // Amounts left blank become 0, so the record is not saved with nulls in these fields.
    for (const char *campo : {"COMISSAOLOCACAO", "COMISSAOVENDA", "COMISSAOCAPTACAO", "COMISSAOINDICACAO", "VALORAJUDACUSTO"})
        if (dados().isNull(QString::fromLatin1(campo)))
            dados().setValue(QString::fromLatin1(campo), 0);
}

std::function<void()> TfrmCorretor::passoGravar()
{
    // The key is read when the step runs, not when it is built, so a value assigned in between is
    // the one used.
    return [this] { m_foto.Gravar(Cadastro.ValorChave); };
}

void TfrmCorretor::depoisGravar()
{
    m_foto.Gravada();
}

void TfrmCorretor::reabrir()
{
    dados().refresh();
}

bool TfrmCorretor::pendente()
{
    // The photo is not part of the broker's data set, so a change to it alone has to be asked for
    // separately.
    return RegistroPessoa::pendente() || m_foto.alterada();
}

void TfrmCorretor::transferenciaMostrar(bool mostrar)
{
    m_ui->pnTransferencia->setVisible(mostrar);
}

void TfrmCorretor::TransferirConfirmar()
{
    const qint32 id = idAtual();
    // The calls share one transaction, so that a broker's work is not left half transferred. A
    // choice that is not above 0 skips its transfer: with 7 for Captacao and 0 elsewhere, only
    // TransferirCaptador(id, 7) is called.
    ExecutarEmTransacao(m_sm, [&] {
        TServidorCorretorClient &corretor = m_sm.Corretor();
        if (ChvCorretorCaptacao > 0)
            corretor.TransferirCaptador(id, ChvCorretorCaptacao);
        if (ChvCorretorIndicacao > 0)
            corretor.TransferirIndicador(id, ChvCorretorIndicacao);
        if (ChvCorretorPlaca > 0)
            corretor.TransferirColocadorPlaca(id, ChvCorretorPlaca);
        if (ChvCorretorPreCadastro > 0)
            corretor.TransferirPreCadastros(id, ChvCorretorPreCadastro);
    });
    // Reached only when the transaction raised nothing; an exception leaves the panel open with
    // its choices.
    transferenciaMostrar(false);
}

// "Alterar foto": the chosen picture is cut in the image editor; the cut goes into the box and
// reaches the database with the next save.
void TfrmCorretor::FotoAlterar()
{
    const QString arquivo = FotoArquivoEscolher ? FotoArquivoEscolher() : QString();
    if (arquivo.isEmpty())
        return;
    TfrmEditorDeImagem editor(this);
    // The tests run in order: a file that does not load never opens the dialog, and a cancelled or
    // empty cut leaves the present photo untouched.
    if (!editor.FotoCarregar(arquivo) || editor.exec() != QDialog::Accepted || editor.FotoCortada().isEmpty())
        return;
    m_foto.Definir(editor.FotoCortada());
    fotoMostrar();
    // A field can be set only while the row is being edited or inserted, so a row at rest is put
    // into edit first.
    if (dados().state() == ClientDataSet::State::Browse)
        dados().edit();
    // The stamp comes from the server's clock, not this computer's. If the text cannot be read as
    // a date, the old stamp stays.
    if (const std::optional<QDateTime> agora = BrFormat::parseDateTime(Utils.ServidorHora()))
        dados().setValue(DATAGRAVACAO, *agora);
    // An edited row is posted at once, but a row being inserted is left open because the user may
    // still be filling it in.
    if (dados().state() == ClientDataSet::State::Edit)
        dados().post();
}

void TfrmCorretor::FotoExcluir()
{
    // The record itself is not edited here, unlike in FotoAlterar.
    m_foto.Remover(idAtual());
    fotoMostrar();
}

void TfrmCorretor::FotoSalvar()
{
    const QString arquivo = FotoArquivoSalvarEscolher ? FotoArquivoSalvarEscolher() : QString();
    if (arquivo.isEmpty())
        return;
    QFile destino(arquivo);
    if (!destino.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    // Stored bytes are written unchanged, without another lossy encoding. Only when there are none
    // is the picture on view encoded, at the size of the box.
    destino.write(m_foto.bytes().isEmpty() ? jpeg(m_foto.imagem(m_ui->imgFoto->size())) : m_foto.bytes());
}

void TfrmCorretor::ComissoesEmail()
{
    Formularios::AbrirExecutar(QStringLiteral("TfrmEnviarEmail"), QStringLiteral("TfrmEnviarEmail.EmailRedigir"),
                               {dados().value(QStringLiteral("EMAIL1")), dados().value(QStringLiteral("EMAIL2"))});
}

bool TfrmCorretor::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool foto = objeto == m_ui->imgFoto || objeto == m_ui->lblFotoAlterar;
    // The change label appears only over an open record with a DATAGRAVACAO stamp. It stays when
    // the pointer moves from the photo onto it, since hiding it then would make it impossible to
    // click. Leaving the inactive check box normalizes the record straight away.
    if (foto && evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        acao([this] { FotoAlterar(); });
    else if (objeto == m_ui->imgFoto && evento->type() == QEvent::Enter)
        m_ui->lblFotoAlterar->setVisible(dados().isActive() && !dados().isNull(DATAGRAVACAO));
    else if (objeto == m_ui->imgFoto && evento->type() == QEvent::Leave && !m_ui->lblFotoAlterar->underMouse())
        m_ui->lblFotoAlterar->hide();
    else if (objeto == cabecalho().ui().ckbInativo && evento->type() == QEvent::FocusOut && dados().isActive())
        acao([this] { PessoaNormalizar(dados(), m_def); });
    // The events go on to the base class in each case, so the widgets keep their usual behaviour.
    return RegistroPessoa::eventFilter(objeto, evento);
}
