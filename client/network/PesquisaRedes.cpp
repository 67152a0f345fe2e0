/*
 * Shows the partner networks as clickable slots and moves the owning search between the own
 * database and a network's. Exibir, or the window becoming active, turns the Totais text and
 * RedeSelecionada into numbered slots, each an image and a label whose object names end in the
 * slot number. A click passes through eventFilter to RedeSelecionar, which finds the slot by that
 * name, changes RedeSelecionada and calls the variant's DataSetPesquisaSubstituir. The owner must
 * therefore set ContaLogada and Totais before Exibir.
 */
#include "client/network/PesquisaRedes.h"

#include "client/shell/ModulosRegras.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/ui/ActionGuard.h"
#include "client/network/Balao.h"
#include "ui_PesquisaRedes.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>

namespace {

constexpr int SlotsPorLinha = 3;

} // namespace

TPesquisaRedes::TPesquisaRedes(TSM &sm, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_sm(sm), m_ui(std::make_unique<Ui::TPesquisaRedes>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("PesquisaRedes"));
    // Points at the shared networks object, which this popup does not own.
    Redes = &RedesConta();
    setMinimumWidth(572);
    // Hiding instead of closing keeps the popup and its labels for the next Exibir.
    connect(m_ui->btnFechar, &QToolButton::clicked, this, &QWidget::hide);
}

// Defined here, where the generated Ui class is complete, because unique_ptr needs the full type
// to delete it.
TPesquisaRedes::~TPesquisaRedes() = default;

QLabel *TPesquisaRedes::SlotRotulo(int numero) const
{
    // Slots count from 1 and the list from 0; a number without a label gives null, so callers must
    // test the result.
    return numero >= 1 && numero <= m_rotulos.size() ? m_rotulos[numero - 1] : nullptr;
}

QLabel *TPesquisaRedes::SlotImagem(int numero) const
{
    return numero >= 1 && numero <= m_imagens.size() ? m_imagens[numero - 1] : nullptr;
}

void TPesquisaRedes::PosicaoDefinir(QWidget *ExibirPertoDe)
{
    Balao::Posicionar(*this, *ExibirPertoDe);
}

void TPesquisaRedes::TituloAtualizar()
{
    m_ui->lblTitulo->setText(RedeSelecionada.isEmpty()
                                 ? QStringLiteral("Encontramos imóveis disponíveis com este perfil nas Redes de Imobiliária:")
                                 : QStringLiteral("Você está vendo imóveis da ") + RedeSelecionada
                                       + QStringLiteral(". Consulte outras redes:"));
}

// A title set here lasts until the next TituloAtualizar, which both Exibir and an activation of
// the window call.
void TPesquisaRedes::TituloDefinir(const QString &titulo)
{
    m_ui->lblTitulo->setText(titulo);
}

QString TPesquisaRedes::Titulo() const
{
    return m_ui->lblTitulo->text();
}

void TPesquisaRedes::slotsCarregar()
{
    // Labels are reused between loads, so hiding them first keeps slots of a longer earlier list
    // from staying on view.
    for (QLabel *rotulo : std::as_const(m_rotulos))
        rotulo->hide();
    for (QLabel *imagem : std::as_const(m_imagens))
        imagem->hide();
    m_objetos = RedesTotaisCarregar(Totais, RedeSelecionada, ContaLogada);
    const int lado = 22;
    const QPixmap globo = style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(lado, lado);
    const QPixmap voltar = style()->standardIcon(QStyle::SP_ArrowBack).pixmap(lado, lado);
    for (const TPesquisaRedeObjetos &objeto : std::as_const(m_objetos)) {
        // More networks than the first six slots take further rows of three.
        while (m_rotulos.size() < objeto.Numero) {
            const int n = int(m_rotulos.size()) + 1;
            auto *imagem = new QLabel(this);
            imagem->setObjectName(QStringLiteral("imgRede") + QString::number(n));
            imagem->setCursor(Qt::PointingHandCursor);
            imagem->installEventFilter(this);
            auto *rotulo = new QLabel(this);
            rotulo->setObjectName(QStringLiteral("lblTotalRede") + QString::number(n));
            rotulo->setCursor(Qt::PointingHandCursor);
            rotulo->setStyleSheet(QStringLiteral("color: #0b4f8a; text-decoration: underline;"));
            rotulo->installEventFilter(this);
            // Each slot takes two grid columns, image then label: slot 5 gives row (5 - 1) / 3 = 1
            // and column (5 - 1) % 3 * 2 = 2, so its image is in column 2 and its label in column
            // 3.
            const int linha = (n - 1) / SlotsPorLinha;
            const int coluna = (n - 1) % SlotsPorLinha * 2;
            m_ui->gridRedes->addWidget(imagem, linha, coluna);
            m_ui->gridRedes->addWidget(rotulo, linha, coluna + 1);
            m_ui->gridRedes->setColumnStretch(coluna + 1, 1);
            m_imagens.append(imagem);
            m_rotulos.append(rotulo);
        }
        QLabel *rotulo = m_rotulos[objeto.Numero - 1];
        QLabel *imagem = m_imagens[objeto.Numero - 1];
        rotulo->setText(objeto.Texto());
        imagem->setPixmap(objeto.Propria ? voltar : globo);
        rotulo->show();
        imagem->show();
    }
    // The number of visible rows may have changed, so the window is fitted to its content again.
    adjustSize();
}

void TPesquisaRedes::Exibir()
{
    TituloAtualizar();
    slotsCarregar();
    show();
    raise();
}

TRedeParceiro TPesquisaRedes::GetParceiro(qint32 ParceiroId) const
{
    return Redes->GetRede(RedeSelecionada).GetParceiro(ParceiroId);
}

void TPesquisaRedes::DataSetOutroSubstuir(const QString &Sql, ClientDataSet &DataSet)
{
    // Runs whatever the selection is and leaves the SQL member alone, unlike
    // DataSetSubstituirDados, which needs a selected network and passes true as the last argument.
    DBXReaderCopiar(m_sm.Redes().GetDataSet(ContaLogada, RedeSelecionada, Sql, false), DataSet);
}

void TPesquisaRedes::DataSetSubstituirDados(ClientDataSet &DataSet)
{
    if (!RedeSelecionada.isEmpty())
        DBXReaderCopiar(m_sm.Redes().GetDataSet(ContaLogada, RedeSelecionada, SQL, true), DataSet);
}

void TPesquisaRedes::RedeSelecionar(QObject *clicado)
{
    // The whole name is compared, so slot 1 is not taken for slot 11. A name that matches no slot
    // changes nothing.
    const QString nome = clicado->objectName();
    for (const TPesquisaRedeObjetos &objeto : std::as_const(m_objetos)) {
        const QString numero = QString::number(objeto.Numero);
        if (nome != QStringLiteral("lblTotalRede") + numero && nome != QStringLiteral("imgRede") + numero)
            continue;
        // The selection has to change before the search runs, because DataSetSubstituirDados reads
        // it to choose the network. If the search throws, the old value returns, the popup stays
        // open and the exception goes on to the caller.
        const QString anterior = RedeSelecionada;
        RedeSelecionada = objeto.Propria ? QString() : objeto.RedeNome;
        try {
            DataSetPesquisaSubstituir();
        } catch (...) {
            RedeSelecionada = anterior;
            throw;
        }
        hide();
        return;
    }
}

bool TPesquisaRedes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts on the release and consumes that event, so the label does not handle it as well. The
    // membership test leaves releases on other watched objects to the base class.
    if (evento->type() == QEvent::MouseButtonRelease && (m_rotulos.contains(objeto) || m_imagens.contains(objeto))) {
        ActionGuard::run([this, objeto] { RedeSelecionar(objeto); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPesquisaRedes::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange || !isVisible())
        return;
    // Gaining activation rebuilds the slots, so a change to Totais or RedeSelecionada made
    // meanwhile shows up. The visibility test above keeps a hidden popup from doing this work.
    if (isActiveWindow()) {
        TituloAtualizar();
        slotsCarregar();
    } else {
        hide();
    }
}

void TPesquisaRedes::paintEvent(QPaintEvent *)
{
    Balao::Pintar(*this, QColor(0xfd, 0xfe, 0xff), QColor(0xe3, 0xee, 0xf8), QColor(0x7a, 0x9c, 0xbd));
}

void TPesquisaRedes::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // The clipping is redone at each resize because adjustSize in slotsCarregar can change the
    // height.
    Balao::Recortar(*this);
}
