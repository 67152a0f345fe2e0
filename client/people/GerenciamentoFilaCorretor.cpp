// The queue form: its pieces, the help balloons and the three queues of brokers online today.
#include "client/people/GerenciamentoFilaCorretor.h"

#include "ui_GerenciamentoFilaCorretor.h"
#include "client/forms/EnterTabulacao.h"
#include "client/people/GradesColunas.h"
#include "client/people/PlantaoDia.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Datas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

namespace {

// Shows the queues of logged-in brokers, connects the controls of all three pages and switches
// between them. User actions pass through acao, which makes this form's Exception the current one
// and runs the work under ActionGuard. FilasAtualizar reads the server once, groups the rows by
// queue and lets filaPreencher rebuild just the lists that changed; it runs on first show, on
// return to the queue page, on the timer and after a broker is sent to the end. The exceptions
// dataset belongs to a data module, so the form closes it in closeEvent.
const QString PreCadastro = QStringLiteral("TfrmPreCadastro");
// The ID kept in a queue item is the user's, not the broker's; PreCadastroCriar has to look up the
// broker from it.
constexpr int UsuarioPapel = Qt::UserRole;
// Holds the login time as ready-made text, which the delegate paints and filaPreencher compares.
constexpr int HoraPapel = Qt::UserRole + 1;

// A queue item: the broker picture at the left, the name and, small, the time of the login.
class FilaItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of 40 goes with the fixed offsets in paint: the picture spans 5 to 35 and the
    // time line ends at 22 + 14 = 36. A smaller height would cut them off.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {180, 40}; }

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The view uses the same painter for its other items, so pen, brush, font and render hint
        // are put back by restore at the end.
        p->save();
        if (opcao.state & QStyle::State_Selected)
            p->fillRect(opcao.rect, opcao.palette.highlight());
        const QRect r = opcao.rect;
        const QRect figura(r.left() + 5, r.top() + 5, 30, 30);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0x4f, 0x7d, 0xb3));
        // Head and shoulders share one centre line in the 30-pixel box: 9 + 12 / 2 = 15 and 3 + 24
        // / 2 = 15.
        p->drawEllipse(QRectF(figura.left() + 9, figura.top(), 12, 12));
        p->drawRoundedRect(QRectF(figura.left() + 3, figura.top() + 14, 24, 16), 8, 8);
        const QColor texto = opcao.state & QStyle::State_Selected ? opcao.palette.highlightedText().color() : opcao.palette.text().color();
        p->setPen(texto);
        QFont nome = opcao.font;
        nome.setBold(true);
        p->setFont(nome);
        // The 46 taken off the width is the 42 of left offset plus a right margin of 4, so an item
        // 180 wide leaves 134 for the name.
        p->drawText(QRect(r.left() + 42, r.top() + 4, r.width() - 46, 18), Qt::AlignLeft | Qt::AlignVCenter, indice.data().toString());
        QFont pequena = opcao.font;
        pequena.setPointSize(6);
        p->setFont(pequena);
        p->drawText(QRect(r.left() + 42, r.top() + 22, r.width() - 46, 14), Qt::AlignLeft | Qt::AlignVCenter,
                    indice.data(HoraPapel).toString());
        p->restore();
    }
};

const QString AjudaFilas = QStringLiteral(
    "1) Vá até a segunda aba e defina os dias da semana em que \r\no corretor estará de plantão (atendendo na imobiliária).\r\n\r\n"
    "2) O corretor somente irá aparecer na primeira aba, caso \r\nesteja \"logado\", no dia do seu plantão.\r\n\r\n"
    "3) Para enviar o corretor para o final da fila, clique sobre \r\nele e logo após com o botão direito do mouse, selecione \r\n"
    "a opção \"Enviar corretor para o final da fila\". \r\nVocê também pode selecionar a opção \"Criar um Pré-Cadastro \r\n"
    "para o Corretor\", neste caso o corretor selecionado irá \r\nautomaticamente para o final da fila.\r\n\r\n"
    "4) Caso deseje colocar um corretor de plantão em \r\num dia que não seja o dele, vá até a terceira aba \r\n"
    "e arraste-o para o plantão do dia. Assim você estará \r\ncriando uma exceção somente para este dia.");
const QString AjudaPlantao = QStringLiteral(
    "Nesta aba, você poderá visualizar os corretores que estão \r\nno plantão do dia, bem como definir uma exceção.\r\n"
    "Para que os corretores apareçam aqui, vá até a terceira\r\naba e defina os dias da semana, em que o corretor fará\r\n o plantão.");
const QString AjudaRoster = QStringLiteral(
    "Aqui você pode definir os dias da semana em que \r\nos corretores estarão de plantão.\r\nAs exceções somente devem ser usadas, caso o \r\n"
    "corretor não possa comparecer no seu dia ou \r\nnão seja o seu dia (da semana).");

} // namespace

TfrmGerenciamentoFilaCorretor::TfrmGerenciamentoFilaCorretor(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmGerenciamentoFilaCorretor>()), m_sm(sm), m_modulos(modulos)
{
    // Closing the form deletes it, so it has to be created with new and not used after it is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmGerenciamentoFilaCorretor"));
    m_ui->setupUi(this);
    GradesColunasAjustar(*this);
    Utils.Tela = QStringLiteral("Fila de Corretores");
    Utils.FieldLog = QStringLiteral("ID");
    Utils.DataSetTela = &excecoes();
    Utils.Ligar(modulos.DMO(), sm);
    Exception.Ligar(Utils, excecoes());

    // The timer is only prepared here. showEvent starts it, RosterMostrar and closeEvent stop it,
    // and paginaMostrada starts it again on the queue page.
    m_timer = new QTimer(this);
    m_timer->setInterval(5000);
    // A tick uses ActionGuard directly and not acao, so a background refresh does not make this
    // form's Exception the current one while the user works in another form.
    connect(m_timer, &QTimer::timeout, this, [this] { ActionGuard::run([this] { FilasAtualizar(); }); });
    SemanaDias = FilaCorretorRegras::SemanaDe(Clock::today());

    for (QListWidget *lista : {m_ui->lstFilaVendaLocacao, m_ui->lstFilaVenda, m_ui->lstFilaLocacao}) {
        lista->setItemDelegate(new FilaItemDelegate(lista));
        connect(lista, &QListWidget::itemDoubleClicked, this, [this, lista] { acao([this, lista] { EnviarFinalFila(*lista); }); });
        connect(lista, &QWidget::customContextMenuRequested, this, [this, lista](const QPoint &ponto) { filaMenu(*lista, ponto); });
    }
    // The help images: the style's information icon (fonts without the sign show a box).
    const QPixmap informacao = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20);
    for (QLabel *ajuda : {m_ui->imgAjudaFilas, m_ui->imgAjudaRoster, m_ui->imgAjudaPlantao}) {
        ajuda->setPixmap(informacao);
        // Without the filter, eventFilter would not see the pointer enter and leave the label, and
        // no balloon would open on hover.
        ajuda->installEventFilter(this);
    }

    // Roster page.
    connect(m_ui->lstExcecaoCorretores, &QListWidget::currentRowChanged, this, [this](int linha) {
        // Clearing the list reports row -1, and a broker ID of 0 means none is loaded; neither
        // case has anything to save or load.
        if (linha >= 0 && m_rosterCorretorId != 0)
            acao([this] {
                // The order matters: m_rosterCorretorId still names the previous broker while his
                // changes are saved, and PlantaoCorretorCarregar then replaces it.
                PlantaoGravarPerguntar();
                PlantaoCorretorCarregar();
            });
    });
    // The clicked signal comes from the user and not from setChecked, so loading a broker's week
    // does not count as an edit.
    for (QCheckBox *dia : diasMarcar())
        connect(dia, &QCheckBox::clicked, this, [this, dia] { acao([this, dia] { SemanaDiaMarcar(dia); }); });
    // Connects a button to a method without arguments and runs it through acao, so the handlers
    // need no guard of their own.
    const auto botao = [this](QAbstractButton *b, void (TfrmGerenciamentoFilaCorretor::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(m_ui->btnExcecaoAdicionar, &TfrmGerenciamentoFilaCorretor::PlantaoExcecaoNova);
    botao(m_ui->btnExcecaoEditar, &TfrmGerenciamentoFilaCorretor::ExcecaoEditar);
    botao(m_ui->btnExcecaoRemover, &TfrmGerenciamentoFilaCorretor::ExcecaoRemover);
    botao(m_ui->btnExcecaoInserir, &TfrmGerenciamentoFilaCorretor::ExcecaoInserir);
    botao(m_ui->btnExcecaoCancelar, &TfrmGerenciamentoFilaCorretor::ExcecaoCancelar);
    botao(m_ui->btnSalvar, &TfrmGerenciamentoFilaCorretor::PlantaoGravarPerguntar);
    connect(m_ui->grdExcecoes, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { ExcecaoEditar(); }); });
    m_ui->pnExcecao->hide();
    m_binder = new DataBinder(m_ui->pgRoster, cdsCorretores, {{QStringLiteral("excecoes"), &excecoes()}});

    // Board page: Monday to Sunday.
    const char *titulos[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira", "Sábado", "Domingo"};
    for (int dia = 0; dia < 7; ++dia) {
        // The day names start on Sunday and the board on Monday, hence the shift by one: panel 0
        // takes name 1, and panel 6 takes (6 + 1) % 7 = 0, Sunday.
        const QString nome = FilaCorretorRegras::DiasSemana().at((dia + 1) % 7);
        auto *painel = new PlantaoDia(nome, QString::fromUtf8(titulos[dia]), m_ui->pnDias);
        painel->setOrigem(m_ui->lstCorretores);
        m_ui->pnDias->layout()->addWidget(painel);
        // This pointer does not own the panel; its Qt parent pnDias deletes it.
        m_dias[size_t(dia)] = painel;
        connect(painel, &PlantaoDia::expandidoAlterado, this, [this, dia](bool aberto) {
            acao([this, dia, aberto] {
                // The panel is emptied on opening and on closing alike, so each opening starts
                // blank and loads the day again.
                painelDia(dia).limpar();
                if (aberto)
                    PlantaoDiaCarregar(dia);
            });
        });
        // What the drop or the click asked for runs after its event returned: the rebuild frees cards.
        connect(painel, &PlantaoDia::corretorSolto, this,
                [this, dia] { QTimer::singleShot(0, this, [this, dia] { acao([this, dia] { PlantaoIncluir(dia); }); }); });
        connect(painel, &PlantaoDia::retirarPedido, this, [this, dia](qint32 corretor) {
            // The broker's ID is captured by value because his card may be gone when the call
            // runs. With this form as context, Qt drops the call if the form is destroyed first.
            QTimer::singleShot(0, this, [this, dia, corretor] { acao([this, dia, corretor] { PlantaoRetirar(dia, corretor); }); });
        });
    }
    // The stretch takes up the spare room so the panels stay packed at the start. The layout of
    // pnDias has to remain a box layout, since the cast gives null for any other kind.
    qobject_cast<QBoxLayout *>(m_ui->pnDias->layout())->addStretch();
    connect(m_ui->btnSemanaAnterior, &QToolButton::clicked, this, [this] { acao([this] { SemanaDefinir(1); }); });
    connect(m_ui->btnSemanaProxima, &QToolButton::clicked, this, [this] { acao([this] { SemanaDefinir(0); }); });
    SemanaPeriodoExibir();

    connect(m_ui->paginas, &QTabWidget::currentChanged, this, [this](int pagina) { acao([this, pagina] { paginaMostrada(pagina); }); });
    new EnterTabulacao(this);
}

TfrmGerenciamentoFilaCorretor::~TfrmGerenciamentoFilaCorretor()
{
    // Exception is a member and dies with the form, so the global pointer must not keep its
    // address. It is cleared only if it still points here, as another form may have set its own
    // since.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &TfrmGerenciamentoFilaCorretor::excecoes() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsCorretorPlantaoExcessao"));
}

bool TfrmGerenciamentoFilaCorretor::acao(const std::function<void()> &trabalho)
{
    // Set on each action and not once in the constructor, because other forms can change the
    // current handler in between.
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void TfrmGerenciamentoFilaCorretor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the form is shown again; the flag limits the first load and
    // timer start to one run.
    if (m_mostrado)
        return;
    m_mostrado = true;
    acao([this] {
        // The first read comes before the timer start, so if it throws, the periodic refresh is
        // not started.
        FilasAtualizar();
        m_timer->start();
    });
}

void TfrmGerenciamentoFilaCorretor::closeEvent(QCloseEvent *event)
{
    m_timer->stop();
    excecoes().close();
    QWidget::closeEvent(event);
}

// A click on a page tab offers the roster's changes for saving; the queues refresh only while shown.
void TfrmGerenciamentoFilaCorretor::paginaMostrada(int pagina)
{
    // The signal comes after the tab has changed, so the page just left is known only from
    // m_paginaAnterior. Index 1 has to stay the roster page: if the tabs are reordered, this
    // number must follow, while the comparisons below go by widget.
    if (m_paginaAnterior == 1)
        PlantaoGravarPerguntar();
    m_paginaAnterior = pagina;
    QWidget *atual = m_ui->paginas->widget(pagina);
    if (atual == m_ui->pgFilas) {
        QToolTip::hideText();
        FilasAtualizar();
        m_timer->start();
    } else if (atual == m_ui->pgRoster) {
        RosterMostrar();
    } else {
        PlantaoMostrar();
    }
}

void TfrmGerenciamentoFilaCorretor::ajudaMostrar(QWidget *imagem)
{
    const bool filas = imagem == m_ui->imgAjudaFilas;
    const bool roster = imagem == m_ui->imgAjudaRoster;
    const QString titulo = filas    ? QStringLiteral("Funcionamento da Fila de Corretores")
                           : roster ? QStringLiteral("Repetições e exceções do plantão")
                                    : QStringLiteral("Gerenciamento do plantão");
    const QString texto = filas ? AjudaFilas : roster ? AjudaRoster : AjudaPlantao;
    // The text is escaped before its line breaks become HTML breaks; the other way round the
    // breaks would be escaped too and shown as text. The balloon may stay for 120000 ms, two
    // minutes, but eventFilter hides it when the pointer leaves.
    QToolTip::showText(imagem->mapToGlobal(QPoint(0, imagem->height())),
                       QStringLiteral("<b>%1</b><br>%2").arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))),
                       imagem, {}, 120000);
}

bool TfrmGerenciamentoFilaCorretor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Enter && (objeto == m_ui->imgAjudaFilas || objeto == m_ui->imgAjudaRoster || objeto == m_ui->imgAjudaPlantao))
        ajudaMostrar(static_cast<QWidget *>(objeto));
    else if (evento->type() == QEvent::Leave)
        QToolTip::hideText();
    // The event is only observed: the base class returns false, so the label still handles it.
    return QWidget::eventFilter(objeto, evento);
}

// Asks the server who is on duty and looks for the broker in the answer; an empty answer gives
// false. The weekday and the date are passed on separately and not compared, so the caller must
// give a pair that belongs together.
bool TfrmGerenciamentoFilaCorretor::CorretorPlantaoVerificar(const QString &diaSemana, const QDate &data, qint32 corretorId)
{
    const DataPacket plantao = m_sm.Corretor().GetFilaPorDia(diaSemana, BrFormat::date(data));
    const int coluna = plantao.fieldIndex(QStringLiteral("CORRETOR_ID"));
    for (const QVariantList &linha : plantao.rows)
        if (linha.value(coluna).toInt() == corretorId)
            return true;
    return false;
}

void TfrmGerenciamentoFilaCorretor::FilaFimEnviar(qint32 UsuarioId)
{
    // The right is checked before the server call. The lists are not refreshed here; callers run
    // FilasAtualizar afterwards.
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    m_sm.Corretor().FilaFim(UsuarioId);
}

// The three queues, Sales and Rentals first, from one read of the server (duty is today's, whatever
// week the board shows). A list whose brokers and times are as shown is left alone: the refresh runs
// every 5 s and mostly finds nothing new, and a rebuild would also lose the hover and the scroll.
void TfrmGerenciamentoFilaCorretor::FilasAtualizar()
{
    const DataPacket online = m_sm.Corretor().FilasLogados(BrFormat::date(Clock::today()));
    const int fila = online.fieldIndex(QStringLiteral("FILAACESSO"));
    // The hash holds pointers into the rows of online, which are valid because online outlives it
    // and is not changed. Row order is kept within each queue.
    QHash<QString, QList<const QVariantList *>> porFila;
    for (const QVariantList &linha : online.rows)
        porFila[linha.value(fila).toString()].append(&linha);
    // A queue with no rows yields an empty list here, so filaPreencher clears what was shown.
    filaPreencher(*m_ui->lstFilaVendaLocacao, m_ui->lblRodapeVendaLocacao, online, porFila.value(QStringLiteral("Vendas e Locação")),
                  VendaLocacaoLogados);
    filaPreencher(*m_ui->lstFilaVenda, m_ui->lblRodapeVenda, online, porFila.value(QStringLiteral("Vendas")), VendaLogados);
    filaPreencher(*m_ui->lstFilaLocacao, m_ui->lblRodapeLocacao, online, porFila.value(QStringLiteral("Locação")), LocacaoLogados);
}

void TfrmGerenciamentoFilaCorretor::filaPreencher(QListWidget &lista, QLabel *rodape, const DataPacket &online,
                                                  const QList<const QVariantList *> &linhas, QList<qint32> &logados)
{
    const int usuario = online.fieldIndex(QStringLiteral("USUARIO_ID"));
    const int nome = online.fieldIndex(QStringLiteral("NOME"));
    const int hora = online.fieldIndex(QStringLiteral("DATAHORA"));
    struct Item {
        qint32 usuario;
        QString nome, hora;
    };
    QList<Item> itens;
    itens.reserve(linhas.size());
    for (const QVariantList *linha : linhas) {
        // A value with a valid time is shown as hours, minutes and seconds, such as 08:05:30;
        // anything else is shown as its own text.
        const QVariant quando = linha->value(hora);
        itens.append({linha->value(usuario).toInt(), FilaCorretorRegras::NomeCurto(linha->value(nome).toString()),
                      quando.toTime().isValid() ? quando.toTime().toString(QStringLiteral("HH:mm:ss")) : quando.toString()});
    }
    // The footer test covers the first fill: an empty list and an empty queue already match at 0
    // items, and without it a blank footer would never get its text.
    bool igual = lista.count() == itens.size() && !rodape->text().isEmpty();
    for (int i = 0; igual && i < itens.size(); ++i) {
        const QListWidgetItem *atual = lista.item(i);
        // Position counts too: if users 7 and 9 become 9 and 7 after one is sent to the end, the
        // first comparison fails and the list is rebuilt.
        igual = atual->data(UsuarioPapel).toInt() == itens[i].usuario && atual->text() == itens[i].nome &&
                atual->data(HoraPapel).toString() == itens[i].hora;
    }
    if (igual)
        return;
    // clear() loses the selection, so it is restored by row number, not by broker. If row 2 was
    // selected and only two items remain, nothing is selected.
    const int selecionado = lista.currentRow();
    lista.clear();
    logados.clear();
    for (const Item &i : itens) {
        logados.append(i.usuario);
        auto *item = new QListWidgetItem(i.nome, &lista);
        item->setData(UsuarioPapel, i.usuario);
        item->setData(HoraPapel, i.hora);
    }
    rodape->setText(FilaCorretorRegras::FilaRodape(lista.count()));
    if (selecionado >= 0 && selecionado < lista.count())
        lista.setCurrentRow(selecionado);
}

void TfrmGerenciamentoFilaCorretor::filaMenu(QListWidget &lista, const QPoint &ponto)
{
    QMenu menu(this);
    QAction *fim = menu.addAction(QStringLiteral("Enviar corretor para o final da fila"));
    QAction *preCadastro = menu.addAction(QStringLiteral("Criar Pré-Cadastro para o Corretor"));
    // exec waits until the menu closes and returns null if it is dismissed, which matches neither
    // action. Timer refreshes can run meanwhile, so the chosen action reads the list's current
    // item afresh.
    QAction *escolhida = menu.exec(lista.viewport()->mapToGlobal(ponto));
    if (escolhida == fim)
        acao([this, &lista] { EnviarFinalFila(lista); });
    else if (escolhida == preCadastro)
        acao([this, &lista] { PreCadastroCriar(lista); });
}

void TfrmGerenciamentoFilaCorretor::EnviarFinalFila(QListWidget &lista)
{
    QListWidgetItem *item = lista.currentItem();
    if (!item)
        return;
    // The item must not be used after the refresh, which may delete it. Refreshing at once shows
    // the new order without waiting for the next tick.
    FilaFimEnviar(item->data(UsuarioPapel).toInt());
    FilasAtualizar();
}

// The customer's lead goes to the broker who served him, and the broker to the end of the queue.
void TfrmGerenciamentoFilaCorretor::PreCadastroCriar(QListWidget &lista)
{
    QListWidgetItem *item = lista.currentItem();
    if (!item) {
        MensagemInformacao(QStringLiteral("Atenção: É necessário selecionar um corretor para criar um pré-cadastro."));
        throw SilentAbort();
    }
    ClientDataSet &usuarios = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupUsuario"));
    if (!usuarios.isActive())
        usuarios.open();
    // An unknown user ends the action here, before the queue is changed or a form is opened.
    if (!usuarios.locate(QStringLiteral("ID"), {item->data(UsuarioPapel)}))
        throw SilentAbort();
    // The broker's ID is copied now, so it no longer depends on the lookup's current record when
    // the lead form opens.
    const QVariant corretor = usuarios.value(QStringLiteral("CORRETOR_ID"));
    FilaFimEnviar(item->data(UsuarioPapel).toInt());
    FilasAtualizar();
    // Opens the form by the class name registered in FormulariosPessoasRegistrar.
    Formularios::Abrir(PreCadastro);
    ClientDataSet &lead = m_modulos.DMC().dataSet(QStringLiteral("cdsPreCadastro"));
    if (lead.isActive()) {
        // Only a record being browsed has to be put into edit; one already being inserted or
        // edited takes the value as it is. The value is set but not posted here.
        if (lead.state() == ClientDataSet::State::Browse)
            lead.edit();
        lead.setValue(QStringLiteral("CORRETOR_ID"), corretor);
    }
}
