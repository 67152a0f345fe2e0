/*
 * Builds the pop-up and keeps its lines, position and visibility in step with what its callers
 * pass in. The constructor leaves both lines and the "none" label hidden. Callers set the property
 * line first, since the contact line's place depends on it. Losing activation hides the window
 * again. Clicks on either line arrive through eventFilter, and the opening methods record the
 * origin of the search in the globals before showing its form.
 */
#include "client/shell/Notificacoes.h"

#include "client/controls/SkinImage.h"
#include "client/shell/Formularios.h"
#include "client/shell/Globais.h"
#include "client/shell/ImagensAvisos.h"
#include "platform/ui/ActionGuard.h"
#include "ui_Notificacoes.h"

#include <QMouseEvent>

TfrmNotificacoes::TfrmNotificacoes(QWidget *parent) : QWidget(parent, Qt::Tool), m_ui(std::make_unique<Ui::TfrmNotificacoes>())
{
    m_ui->setupUi(this);
    setFixedSize(331, 202);
    m_fundo = new TSkinImage(this);
    m_fundo->setPicture(ImagensAvisos::NotificacoesFundo());
    // Created after setupUi, the background would otherwise be stacked above the labels and the
    // button and cover them.
    m_fundo->lower();
    m_ui->lblNotificacaoNenhuma->hide();
    m_ui->pnNotificacaoImovel->hide();
    m_ui->pnNotificacaoPreCadastro->hide();
    m_ui->imgNotificacaoImovel->setPixmap(ImagensAvisos::NotificacaoImovel());
    m_ui->imgNotificacaoPreCadastro->setPixmap(ImagensAvisos::NotificacaoPreCadastro());
    TtfXPColor cores;
    cores.BorderColor = cores.BackColor = QColor(0xe2, 0xe2, 0xe2); // 14869218
    cores.BackHiColor = Qt::lightGray;
    cores.ShadowColor = Qt::gray;
    m_ui->btnFechar->setColors(cores);
    m_ui->btnFechar->setGlyph(ImagensAvisos::Fechar());
    m_ui->btnFechar->setGlyphLayout(AlignPos::glLeft);
    connect(m_ui->btnFechar, &TtfXPButton::clicked, this, &QWidget::hide);
    // Image and label are registered beside their panel because a filter sees only the events of
    // the objects it is installed on.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->pnNotificacaoImovel), static_cast<QWidget *>(m_ui->imgNotificacaoImovel),
                       static_cast<QWidget *>(m_ui->lblNotificacaoImovel), static_cast<QWidget *>(m_ui->pnNotificacaoPreCadastro),
                       static_cast<QWidget *>(m_ui->imgNotificacaoPreCadastro),
                       static_cast<QWidget *>(m_ui->lblNotificacaoPreCadastro)})
        w->installEventFilter(this);
}

// Defined here, where Ui::TfrmNotificacoes is complete, as unique_ptr needs the full type to
// delete it.
TfrmNotificacoes::~TfrmNotificacoes() = default;

QPoint TfrmNotificacoes::Posicao(const QRect &botaoNaTela, int larguraPopup, int topoJanela)
{
    // A button at x 800, 75 wide, and a pop-up 331 wide give 800 + 38 - 166 = 672; with the
    // window's top at 100 the y is 157.
    return {botaoNaTela.x() + qRound(botaoNaTela.width() / 2.0) - qRound(larguraPopup / 2.0), topoJanela + 57};
}

void TfrmNotificacoes::NotificacaoExibir(int NotificacaoLeft, int NotificacaoTop)
{
    move(NotificacaoLeft, NotificacaoTop);
    show();
    raise();
    // changeEvent hides the pop-up on a loss of activation, so it has to gain it first.
    activateWindow();
}

void TfrmNotificacoes::NotificacaoImovel(bool Exibir, int Quantidade)
{
    m_ui->pnNotificacaoImovel->setVisible(Exibir);
    m_ui->lblNotificacaoImovel->setText(Quantidade == 1 ? QStringLiteral("1 novo imóvel recebido pelo seu site")
                                                        : QString::number(Quantidade) + QStringLiteral(" novos imóveis recebidos pelo seu site"));
}

void TfrmNotificacoes::NotificacaoPreCadastro(bool Exibir, int Quantidade)
{
    QWidget *linha = m_ui->pnNotificacaoPreCadastro;
    // isVisibleTo(this) tells whether the property line would show with the pop-up open.
    // isVisible() would be false while the pop-up itself is hidden, and this line would land at 58
    // instead of 101.
    if (Exibir) {
        // In the first line's place when there is no property line.
        linha->move(linha->x(), m_ui->pnNotificacaoImovel->isVisibleTo(this) ? 101 : 58);
        linha->show();
    } else {
        linha->hide();
    }
    m_ui->lblNotificacaoPreCadastro->setText(Quantidade == 1
                                                 ? QStringLiteral("1 novo contato recebido pelo seu site")
                                                 : QString::number(Quantidade) + QStringLiteral(" novos contatos recebidos pelo seu site"));
}

void TfrmNotificacoes::NenhumaExibir(bool exibir)
{
    m_ui->lblNotificacaoNenhuma->setVisible(exibir);
}

void TfrmNotificacoes::ImoveisNotificadosAbrir()
{
    hide();
    Globais().PesquisaImovelOrigem = QStringLiteral("ImovelNotificacoes");
    Formularios::Exibir(QStringLiteral("TfrmPesquisaImovel"));
}

void TfrmNotificacoes::PreCadastrosNotificadosAbrir()
{
    hide();
    Globais().PesquisaPreCadastroTela = QStringLiteral("PreCadastroNotificacoes");
    // The search clears itself, picks "Origem do Contato" and searches.
    Formularios::Exibir(QStringLiteral("TfrmPesquisaPreCadastro"), QStringLiteral("TfrmPesquisaPreCadastro.NotificacoesPesquisar"));
}

void TfrmNotificacoes::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes on gaining activation as well as on losing it, hence the
    // isActiveWindow test.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        hide();
}

bool TfrmNotificacoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // The filter is on six widgets only, so one that is not of the property line belongs to
        // the contact line.
        const bool imovel = objeto == m_ui->pnNotificacaoImovel || objeto == m_ui->imgNotificacaoImovel
                            || objeto == m_ui->lblNotificacaoImovel;
        ActionGuard::run([this, imovel] { imovel ? ImoveisNotificadosAbrir() : PreCadastrosNotificadosAbrir(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
