/*
 * Lets the user tick neighbourhoods laid out by zone and keeps the ticks as rows of
 * cdsBairrosSelecionados. The first show lists cities and neighbourhoods through m_fonte, and a
 * change to the city ticks lists the neighbourhoods again for those cities. The chosen rows, not
 * the list items, hold the selection, so it outlives a refill and is turned back into ticks. While
 * the lists are being filled, m_listando keeps item signals from being taken for clicks. m_itens
 * finds items by a text key and must drop its pointers when the lists are cleared.
 */
#include "client/property/registros/BairroSelecao.h"

#include "ui_BairroSelecao.h"
#include "client/property/registros/BairroRegras.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>

namespace {

// The zone words in the order of the columns; the band of the undefined zone last.
const QStringList Zonas{QStringLiteral("Norte"), QStringLiteral("Sul"), QStringLiteral("Leste"), QStringLiteral("Oeste"),
                        QStringLiteral("Centro"), QStringLiteral("Indefinida")};
// Row height and box width serve both as the grid of the lists and for working out their fixed
// sizes, so the two must change together.
constexpr int AlturaLinha = 25;
constexpr int LarguraCaixa = 145;
constexpr int CaixasPorLinha = 5;

// The roles count up from Qt::UserRole, so they stay clear of the ones Qt uses itself, such as
// text and check state.
enum Papel { Id = Qt::UserRole, CidadeNome, Uf, Nome };

QString chave(const QString &uf, const QString &cidade, const QString &bairro)
{
    // The line break keeps the parts apart, so that different splits of the same letters do not
    // give the same key. The state is trimmed so that padded and plain codes compare equal.
    return uf.trimmed() + QLatin1Char('\n') + cidade + QLatin1Char('\n') + bairro;
}

void listaPreparar(QListWidget &lista, bool faixa)
{
    lista.setUniformItemSizes(true);
    // The zone lists need no scroll bars of their own, since listasAjustar makes them as tall as
    // their rows.
    lista.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista.setSelectionMode(QAbstractItemView::NoSelection);
    lista.setFocusPolicy(Qt::TabFocus);
    lista.setFrameShape(QFrame::NoFrame);
    // The lists sit on their panels like the boxes they stand for.
    QPalette paleta = lista.palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    lista.setPalette(paleta);
    if (faixa) {
        // The band lays its boxes in rows of five.
        lista.setFlow(QListView::LeftToRight);
        lista.setWrapping(true);
        lista.setGridSize(QSize(LarguraCaixa, AlturaLinha));
        // Five boxes of 145 plus 4 to spare make 729 pixels. A narrower list would wrap after four
        // boxes, and the row count in listasAjustar would no longer fit.
        lista.setFixedWidth(LarguraCaixa * CaixasPorLinha + 4);
    } else {
        lista.setGridSize(QSize(LarguraCaixa - 10, AlturaLinha));
        lista.setFixedWidth(LarguraCaixa - 4);
    }
}

} // namespace

BairroSelecaoFonte BairroSelecaoFonte::Servidor(TSM &sm)
{
    // An empty network name means the own server, any other name that network. Both functions keep
    // a reference to sm, which must therefore outlive the source.
    return {[&sm](const QString &rede) { return rede.isEmpty() ? sm.Bairro().Cidades() : sm.Redes().GetCidades(rede); },
            [&sm](const QString &rede, const QString &cidades) {
                return rede.isEmpty() ? sm.Bairro().Bairros(cidades) : sm.Redes().GetBairros(rede, cidades);
            }};
}

TfrmBairroSelecao::TfrmBairroSelecao(BairroSelecaoFonte fonte, std::function<void(QWidget *)> bairroCadastrar, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmBairroSelecao>()), m_fonte(std::move(fonte)),
      m_bairroCadastrar(std::move(bairroCadastrar))
{
    m_ui->setupUi(this);
    // BairrosListar and ok read these fields by position: 0 is the neighbourhood, 1 the city, 2
    // the state. The order here must not change without them.
    cdsBairrosSelecionados.addField(ClientField::data(QStringLiteral("BAIRRO"), FieldType::String, 50));
    cdsBairrosSelecionados.addField(ClientField::data(QStringLiteral("CIDADE"), FieldType::String, 50));
    cdsBairrosSelecionados.addField(ClientField::data(QStringLiteral("UF"), FieldType::String, 40));
    cdsBairrosSelecionados.createDataSet();
    // Screens of other areas reach the rows chosen by name (findChild), not through this header.
    cdsBairrosSelecionados.setObjectName(QStringLiteral("cdsBairrosSelecionados"));
    // findChild searches only an object's children, so the name needs this parent to be found.
    cdsBairrosSelecionados.setParent(this);

    listaPreparar(*m_ui->scrollCidade, false);
    // The city list, unlike the zone lists, is not sized to its content, so it gets its scroll bar
    // back.
    m_ui->scrollCidade->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ui->scrollCidade->setFixedWidth(150);
    m_ui->scrollCidade->setMaximumHeight(QWIDGETSIZE_MAX);
    for (QWidget *painel : {static_cast<QWidget *>(m_ui->pnNorte), static_cast<QWidget *>(m_ui->pnSul), static_cast<QWidget *>(m_ui->pnLeste),
                            static_cast<QWidget *>(m_ui->pnOeste), static_cast<QWidget *>(m_ui->pnCentro),
                            static_cast<QWidget *>(m_ui->pnZonaIndefinida)})
        painel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The zone columns start at the same height, however long each is.
    for (QWidget *coluna : {static_cast<QWidget *>(m_ui->pnNorte), static_cast<QWidget *>(m_ui->pnSul), static_cast<QWidget *>(m_ui->pnLeste),
                            static_cast<QWidget *>(m_ui->pnOeste), static_cast<QWidget *>(m_ui->pnCentro)})
        m_ui->layoutZonas->setAlignment(coluna, Qt::AlignTop);
    for (const QString &zona : Zonas) {
        QListWidget *lista = Zona(zona);
        listaPreparar(*lista, zona == QLatin1String("Indefinida"));
        connect(lista, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { selecionar(item); });
        // The clicked signal is not sent by setChecked, so resetting the box in BairrosListar does
        // not untick a whole zone.
        connect(ZonaMarcador(zona), &QCheckBox::clicked, this, [this, zona](bool marcado) { zonaMarcar(zona, marcado); });
    }
    connect(m_ui->scrollCidade, &QListWidget::itemChanged, this, [this] {
        // Filling the city list changes its items too. Without this test each new city would start
        // a listing of neighbourhoods.
        if (!m_listando)
            ActionGuard::run([this] { cidadeFiltrar(); });
    });
    connect(m_ui->btnOk, &QAbstractButton::clicked, this, [this] { ok(); });
    connect(m_ui->btnCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_ui->btnVideoFechar, &QAbstractButton::clicked, this, &QDialog::reject);
    // Without a function to open the register the button stays disabled, so the empty function is
    // not called.
    m_ui->btnBairroCadastrar->setEnabled(bool(m_bairroCadastrar));
    connect(m_ui->btnBairroCadastrar, &QAbstractButton::clicked, this, [this] {
        ActionGuard::run([this] {
            m_bairroCadastrar(this);
            // Both lists are read again after the register closes. The cities come back unticked,
            // which is why the neighbourhoods are listed with an empty city filter.
            CidadesListar();
            BairrosListar(QString());
        });
    });
}

TfrmBairroSelecao::~TfrmBairroSelecao() = default;

QListWidget *TfrmBairroSelecao::Zona(const QString &zona) const
{
    // The list is found by its object name, "lst" plus the zone word, as in lstNorte. The form
    // must hold one for each entry of Zonas.
    return findChild<QListWidget *>(QStringLiteral("lst") + zona);
}

QCheckBox *TfrmBairroSelecao::ZonaMarcador(const QString &zona) const
{
    // The box of the undefined zone does not follow the "chk" plus zone pattern and is named
    // directly.
    return zona == QLatin1String("Indefinida") ? m_ui->chkIndefinidos : findChild<QCheckBox *>(QStringLiteral("chk") + zona);
}

QListWidgetItem *TfrmBairroSelecao::Bairro(const QString &zona, qint32 id) const
{
    // The key joins zone and ID, as in chkBairroNorte12, so the zone must be the one the item was
    // listed under. An unknown key gives a null pointer.
    return m_itens.value(QStringLiteral("chkBairro") + zona + QString::number(id));
}

QListWidgetItem *TfrmBairroSelecao::Cidade(qint32 id) const
{
    return m_itens.value(QStringLiteral("chkCidade") + QString::number(id));
}

void TfrmBairroSelecao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show fills the lists; showing the dialog again keeps them as they are.
    // RedeNome is read at this point, not in the constructor, so it can be set in between.
    if (m_listado)
        return;
    m_listado = true;
    ActionGuard::run([this] {
        CidadesListar();
        BairrosListar(QString());
    });
}

void TfrmBairroSelecao::CidadesListar()
{
    m_listando = true;
    QListWidget &lista = *m_ui->scrollCidade;
    // The keys are built from the items, so they are removed before clear deletes the items.
    for (int i = 0; i < lista.count(); ++i)
        m_itens.remove(QStringLiteral("chkCidade") + lista.item(i)->data(Id).toString());
    lista.clear();
    const DataPacket cidades = m_fonte.cidades(RedeNome);
    const int nome = cidades.fieldIndex(QStringLiteral("CIDADE")), id = cidades.fieldIndex(QStringLiteral("CIDADE_ID"));
    for (const QVariantList &linha : cidades.rows) {
        // The item belongs to the list from its creation, so each setting below already sends
        // itemChanged. m_listando holds those signals back.
        auto *item = new QListWidgetItem(linha.value(nome).toString(), &lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(item->text());
        item->setData(Id, linha.value(id));
        m_itens.insert(QStringLiteral("chkCidade") + linha.value(id).toString(), item);
    }
    m_listando = false;
}

void TfrmBairroSelecao::cidadeFiltrar()
{
    QStringList marcadas;
    for (int i = 0; i < m_ui->scrollCidade->count(); ++i)
        if (m_ui->scrollCidade->item(i)->checkState() == Qt::Checked)
            marcadas << m_ui->scrollCidade->item(i)->text();
    m_ui->scrollCidade->setEnabled(false);
    // The guard enables the list again even if the listing throws.
    const auto reabilitar = qScopeGuard([this] { m_ui->scrollCidade->setEnabled(true); });
    // The ticked names are joined, as in "Campinas;Santos". With none ticked the text is empty,
    // the same as for the first listing.
    BairrosListar(marcadas.join(QLatin1Char(';')));
}

void TfrmBairroSelecao::BairrosListar(const QString &cidades)
{
    m_listando = true;
    const auto fim = qScopeGuard([this] { m_listando = false; });
    // Only the neighbourhood entries go; the city items still exist and keep theirs. erase returns
    // the next position, so the loop advances by itself only when it keeps an entry.
    for (auto it = m_itens.begin(); it != m_itens.end();)
        it = it.key().startsWith(QLatin1String("chkBairro")) ? m_itens.erase(it) : std::next(it);
    for (const QString &zona : Zonas) {
        Zona(zona)->clear();
        const QSignalBlocker bloqueio(ZonaMarcador(zona));
        ZonaMarcador(zona)->setChecked(false);
    }
    m_ui->scrollBairro->verticalScrollBar()->setValue(0);

    // The chosen rows are gathered into a set once, so each new item can be checked against them
    // quickly. Rows of a city no longer listed stay chosen, though no item shows them.
    QSet<QString> escolhidos;
    for (int linha = 0; linha < cdsBairrosSelecionados.recordCount(); ++linha)
        escolhidos.insert(chave(cdsBairrosSelecionados.valueAt(linha, 2).toString(), cdsBairrosSelecionados.valueAt(linha, 1).toString(),
                                cdsBairrosSelecionados.valueAt(linha, 0).toString()));

    const DataPacket bairros = m_fonte.bairros(RedeNome, cidades);
    const int cCidade = bairros.fieldIndex(QStringLiteral("CIDADE")), cUf = bairros.fieldIndex(QStringLiteral("UF")),
              cZona = bairros.fieldIndex(QStringLiteral("ZONA")), cBairro = bairros.fieldIndex(QStringLiteral("BAIRRO")),
              cId = bairros.fieldIndex(QStringLiteral("BAIRRO_ID"));
    // A name listed in more than one city shows its city beside it.
    QHash<QString, int> vezes;
    // A first pass counts the names, since the first "Centro" must already know that a second
    // follows. With one in Campinas and one in Santos, both show their city, as in "Centro
    // (Campinas)".
    for (const QVariantList &linha : bairros.rows)
        ++vezes[linha.value(cBairro).toString()];
    for (const QVariantList &linha : bairros.rows) {
        const QString zona = BairroZona(linha.value(cZona).toString());
        const QString nome = linha.value(cBairro).toString(), cidade = linha.value(cCidade).toString(), uf = linha.value(cUf).toString();
        auto *item = new QListWidgetItem(vezes.value(nome) > 1 ? nome + QStringLiteral(" (") + cidade + QLatin1Char(')') : nome);
        // The plain name is kept apart from the text shown, which may carry the city. selecionar
        // stores this one.
        item->setData(Nome, nome);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(escolhidos.contains(chave(uf, cidade, nome)) ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(cidade);
        item->setData(Id, linha.value(cId));
        item->setData(CidadeNome, cidade);
        item->setData(Uf, uf);
        // The item joins its list only once it is complete, and from then on the list owns it.
        Zona(zona)->addItem(item);
        m_itens.insert(QStringLiteral("chkBairro") + zona + linha.value(cId).toString(), item);
    }
    listasAjustar();
}

void TfrmBairroSelecao::listasAjustar()
{
    for (const QString &zona : Zonas) {
        QListWidget *lista = Zona(zona);
        // Rounds up to full rows: 12 boxes give (12 + 4) / 5 = 3 rows, so the band is 3 * 25 + 4 =
        // 79 pixels high. The other zones have one box per row.
        const int linhas = zona == QLatin1String("Indefinida") ? (lista->count() + CaixasPorLinha - 1) / CaixasPorLinha : lista->count();
        lista->setFixedHeight(linhas * AlturaLinha + 4);
    }
    m_ui->pnZonaIndefinida->setVisible(m_ui->lstIndefinida->count() > 0);
}

void TfrmBairroSelecao::selecionar(QListWidgetItem *item)
{
    if (m_listando)
        return;
    const QString nome = item->data(Nome).toString(), cidade = item->data(CidadeNome).toString(), uf = item->data(Uf).toString();
    // State, city and name together identify a row, since names repeat between cities. A
    // successful locate also makes that row current, which is the one deleteRecord removes below.
    const bool achado = cdsBairrosSelecionados.locate(QStringLiteral("UF;CIDADE;BAIRRO"), {uf, cidade, nome});
    // Comparing the tick with the stored row keeps duplicates out, and a signal that changes
    // neither has no effect.
    if (item->checkState() == Qt::Checked && !achado) {
        cdsBairrosSelecionados.append();
        cdsBairrosSelecionados.setValue(QStringLiteral("BAIRRO"), nome);
        cdsBairrosSelecionados.setValue(QStringLiteral("CIDADE"), cidade);
        cdsBairrosSelecionados.setValue(QStringLiteral("UF"), uf);
        cdsBairrosSelecionados.post();
    } else if (item->checkState() != Qt::Checked && achado) {
        cdsBairrosSelecionados.deleteRecord();
    }
}

void TfrmBairroSelecao::zonaMarcar(const QString &zona, bool marcado)
{
    QListWidget *lista = Zona(zona);
    // Each item whose state really changes sends itemChanged, so selecionar adds or removes its
    // row. Items already in the wanted state send nothing.
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TfrmBairroSelecao::ok()
{
    QStringList nomes;
    // Only the names go into the list, as in "Centro;Vila Nova", in the order of the chosen rows.
    // City and state remain available in the data set.
    for (int linha = 0; linha < cdsBairrosSelecionados.recordCount(); ++linha)
        nomes << cdsBairrosSelecionados.valueAt(linha, 0).toString();
    ListaBairros = nomes.join(QLatin1Char(';'));
    accept();
}
