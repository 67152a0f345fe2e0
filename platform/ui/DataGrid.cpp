/*
 * Shows the records of a data set in a table through two stacked models: DataSetModel reads the
 * data set, and DataGridModel lays titles, read-only fields and colours over it. Columns are known
 * by upper-case field name, and campos() turns these into column numbers from a list that is
 * dropped whenever the source model resets. The layout setters only store their lists and call
 * aplicarLayout, which does nothing until setDataSet has built the models, so both orders of call
 * work. The data set's cursor and the grid's current row drive each other, and m_movendo stops one
 * move from echoing back as another.
 */
#include "platform/ui/DataGrid.h"

#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/core/Prompts.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GradeCabecalho.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

// The data set's columns with the layout's titles, and columns the form has made read only.
class DataGridModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Emptied and refilled from the layout by aplicarLayout; a field with no entry shows the
    // source model's own header.
    QHash<QString, QString> titulos;    // field (upper case) -> title
    // Kept through a new layout, but it lives in this model, so setDataSet starts again with an
    // empty set.
    QSet<QString> somenteLeitura;       // fields (upper case)
    // Must be set before a view uses the model, since cells, headers and flags all call it; a
    // column out of range gives an empty name.
    std::function<QString(int)> campo;  // field of a source column
    DataGrid::Aparencia aparencia;
    QSet<QString> negativos; // fields (upper case) whose amounts below zero are red
    // The fields (with their kinds) the layout was last applied to: the header keeps its sections
    // through a reset of the model with as many columns, so a reopen of the same statement needs no
    // new layout (redoing it on every record shown cost more than reading the record).
    QStringList layoutAplicado;

    static bool negativo(const QVariant &v)
    {
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().isNegative();
        return v.toDouble() < 0;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The form answers first, but never for EditRole: editors, the tick and the test for
        // negative amounts must read the record's value, not a picture or text put in its place.
        if (aparencia && index.isValid() && role != Qt::EditRole) {
            const QVariant v = aparencia(index.row(), campo(index.column()), role);
            if (v.isValid())
                return v;
        }
        // Tests the raw value from the base class rather than the displayed text: -5 turns red,
        // while 0 goes on to the source's own colour.
        if (role == Qt::ForegroundRole && index.isValid() && negativos.contains(campo(index.column()))
            && negativo(QIdentityProxyModel::data(index, Qt::EditRole)))
            return QColor(Qt::red);
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString titulo = titulos.value(campo(section));
            if (!titulo.isEmpty())
                return titulo;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Only takes the editable flag away, so a column the source model already refuses to edit
        // stays refused, and the cells can still be selected.
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        if (somenteLeitura.contains(campo(index.column())))
            f &= ~Qt::ItemIsEditable;
        return f;
    }
};

namespace {

// A cell of fixed choices edited in a drop-down list.
class EscolhasDelegate : public QStyledItemDelegate {
public:
    // Wraps the fixed list in a function, so that createEditor has a single way to get its
    // choices.
    EscolhasDelegate(QStringList escolhas, QObject *parent)
        : QStyledItemDelegate(parent), m_escolhas([escolhas] { return escolhas; })
    {
    }
    // Choices read when the editor opens (a lookup's list as it is then).
    EscolhasDelegate(std::function<QStringList()> escolhas, QObject *parent) : QStyledItemDelegate(parent), m_escolhas(std::move(escolhas)) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->addItems(m_escolhas());
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // The match is exact and case-sensitive; a value outside the list gives -1, which opens
        // the box with nothing selected.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Writes through the proxy to the source model, the same path as a typed value, so a
        // refusal reaches the user through editRefused.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    std::function<QStringList()> m_escolhas;
};

// The tick column: a check box drawn centred, ticked for "Sim"; no text, no editor.
class MarcacaoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem fundo = option;
        // Fills the option from the model, text included, so the text has to be cleared after this
        // call; the background and the selection are then drawn as for other cells.
        initStyleOption(&fundo, index);
        fundo.text.clear();
        const QWidget *widget = option.widget;
        QStyle *estilo = widget ? widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, widget);
        QStyleOptionButton caixa;
        // Only the indicator's size counts: the style places it against an empty option rect.
        caixa.rect = QRect(QPoint(), estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, widget).size());
        caixa.rect.moveCenter(option.rect.center());
        // Reads EditRole, so the form's appearance cannot alter the tick; null or any text other
        // than "Sim" draws an empty box.
        caixa.state = QStyle::State_Enabled
                      | (index.data(Qt::EditRole).toString() == QStringLiteral("Sim") ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, widget);
    }
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
};

// Each column's field, lookups marked (their delegates hold the list they offer).
QStringList assinaturaLayout(const DataSetModel &fonte, const ClientDataSet *dataSet, const QStringList &campos)
{
    // A lookup field CIDADE gives "CIDADE/busca" and a plain one "CIDADE". The mark matters
    // because a field that becomes a lookup under the same name needs a new delegate, hence a new
    // layout.
    QStringList assinatura;
    for (int c = 0; c < fonte.columnCount(); ++c) {
        const int campo = fonte.fieldOfColumn(c);
        const bool busca = campo >= 0 && dataSet && dataSet->field(campo).kind == FieldKind::Lookup;
        assinatura.append(campos.value(c) + (busca ? QStringLiteral("/busca") : QString()));
    }
    return assinatura;
}

// Splits at the first "=" only and trims both halves: " valor = Total" gives VALOR and "Total",
// and "A=B=C" gives A and "B=C". Without "=" the second half is empty.
QPair<QString, QString> parDe(const QString &texto)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0)
        return {texto.trimmed().toUpper(), QString()};
    return {texto.left(igual).trimmed().toUpper(), texto.mid(igual + 1).trimmed()};
}

} // namespace

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    // As the table's own header, measuring its titles only when they change.
    auto *cabecalho = new GradeCabecalho(Qt::Horizontal, this);
    cabecalho->setSectionsClickable(true);
    setHorizontalHeader(cabecalho);
    // Whole rows, one at a time, because the data set has a single current record for the
    // selection to stand for.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // Emits the field's name rather than the column number, so the form does not depend on where
    // the column stands.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const QString campo = campoDaColuna(coluna);
        if (!campo.isEmpty())
            emit tituloClicado(campo);
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setColunas(const QStringList &colunas)
{
    m_colunas = colunas;
    aplicarLayout();
}

void DataGrid::setTitulo(const QString &campo, const QString &titulo)
{
    const QString chave = campo.trimmed().toUpper();
    // The stored layout is rewritten too, because aplicarLayout rebuilds the titles from it and
    // would otherwise bring the old one back.
    for (QString &coluna : m_colunas)
        if (parDe(coluna).first == chave)
            coluna = chave + QLatin1Char('=') + titulo;
    if (!m_modelo)
        return;
    m_modelo->titulos.insert(chave, titulo);
    if (const int coluna = colunaDoCampo(chave); coluna >= 0)
        emit m_modelo->headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void DataGrid::setEscolhas(const QStringList &escolhas)
{
    m_escolhas = escolhas;
    aplicarLayout();
}

void DataGrid::setLarguras(const QStringList &larguras)
{
    m_larguras = larguras;
    aplicarLayout();
}

void DataGrid::setDataSet(ClientDataSet *dataSet)
{
    // The pointer is null if the old data set has already been destroyed, and then there is
    // nothing to disconnect.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    // The view lets go of the proxy before it is deleted, and the proxy goes before the source it
    // reads. Deleting them also ends the connections they had to this grid.
    setModel(nullptr);
    delete m_modelo;
    delete m_fonte;
    m_modelo = nullptr;
    m_fonte = nullptr;
    m_camposLidos = false;
    if (!dataSet)
        return;
    m_fonte = new DataSetModel(dataSet, this);
    m_modelo = new DataGridModel(this);
    // Set ahead of setSourceModel and setModel, after which the view starts asking for titles and
    // flags.
    m_modelo->campo = [this](int coluna) { return campos().value(coluna); };
    m_modelo->aparencia = m_aparencia;
    setNegativosVermelhos(m_negativos);
    // Before the proxy hears of a reset: nothing reads the names of the columns that went.
    for (auto sinal : {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
        connect(m_fonte, sinal, this, [this] { m_camposLidos = false; });
    // A typed value the record refuses is told, not dropped without a word.
    connect(m_fonte, &DataSetModel::editRefused, this, [](const QString &mensagem) { Prompts::warning(mensagem); });
    m_modelo->setSourceModel(m_fonte);
    setModel(m_modelo);
    // Connected after the proxy and the view are in place, so both have already reset when the
    // layout is applied to them.
    connect(m_fonte, &QAbstractItemModel::modelReset, this, [this] {
        // With the same fields and kinds only the widths are checked again; an empty signature,
        // left by a layout without columns, always gets a full one.
        if (m_modelo->layoutAplicado.isEmpty() || m_modelo->layoutAplicado != assinaturaLayout(*m_fonte, m_dataSet, campos()))
            aplicarLayout();
        else
            largurasAlargar(0, m_modelo->rowCount() - 1);
        // Record numbers start at 1 and rows at 0, so record 1 is row 0; without a data set, -1
        // makes cursorSeguir do nothing.
        cursorSeguir(m_dataSet ? m_dataSet->recNo() - 1 : -1);
    });
    connect(m_fonte, &DataSetModel::currentRowChanged, this, &DataGrid::cursorSeguir);
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int primeira, int ultima) { largurasAlargar(primeira, ultima); });
    connect(m_modelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &de, const QModelIndex &ate) { largurasAlargar(de.row(), ate.row()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &atual) {
        // Skips moves made by cursorSeguir and moves between columns of the same record: row 4 is
        // record 5, so recNo 5 needs no move.
        if (m_movendo || !m_dataSet || !atual.isValid() || m_dataSet->recNo() == atual.row() + 1)
            return;
        // Held while the data set moves, so that the currentRowChanged it raises does not re-enter
        // cursorSeguir.
        m_movendo = true;
        try {
            m_dataSet->setRecNo(atual.row() + 1);
        } catch (...) {
            // A record that cannot be posted keeps the cursor; the grid goes back to it.
            m_movendo = false;
            // The flag has to be down by now, or cursorSeguir would return at once and leave the
            // grid on the refused row. The exception then goes on to the caller.
            cursorSeguir(m_dataSet->recNo() - 1);
            throw;
        }
        m_movendo = false;
    });
    aplicarLayout();
    cursorSeguir(dataSet->recNo() - 1);
}

// Brings the current row to the data set's record and keeps the current column, so following the
// cursor does not jump sideways. Rows outside the model are ignored.
void DataGrid::cursorSeguir(int linha)
{
    if (m_movendo || !m_modelo || linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QModelIndex atual = currentIndex();
    if (atual.isValid() && atual.row() == linha)
        return;
    // setCurrentIndex raises currentChanged before it returns; the flag keeps that handler from
    // moving the data set again.
    m_movendo = true;
    setCurrentIndex(m_modelo->index(linha, atual.isValid() ? atual.column() : primeiraColunaVisivel()));
    m_movendo = false;
}

void DataGrid::largurasAlargar(int primeira, int ultima)
{
    if (!m_modelo || !m_dataSet || primeira < 0)
        return;
    // Rows 0 to 4999 are cut to 0 to 999, so a large data set costs at most a thousand measures
    // per column. An empty model gives -1 and the row loop does not run.
    ultima = std::min({ultima, primeira + 999, m_modelo->rowCount() - 1});
    const QFontMetrics medida = fontMetrics();
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const int campo = m_fonte->fieldOfColumn(c);
        // Columns without a field, hidden ones and the tick column, which draws no text, keep
        // their width.
        if (campo < 0 || isColumnHidden(c) || campos().value(c) == m_marcacao)
            continue;
        // Text and other kinds keep the width they have, since a single long value could push the
        // remaining columns out of sight.
        switch (m_dataSet->field(campo).def.type) {
        case FieldType::Integer: case FieldType::LargeInt: case FieldType::SmallInt: case FieldType::Currency:
        case FieldType::Bcd: case FieldType::Float: case FieldType::Date: case FieldType::Time: case FieldType::DateTime:
            break;
        default:
            continue;
        }
        // The widest text decides; the delegate measures that cell with its margins.
        int maior = -1;
        QModelIndex celula;
        for (int linha = primeira; linha <= ultima; ++linha) {
            const QModelIndex indice = m_modelo->index(linha, c);
            // Starting from -1 lets even an empty text, of width 0, choose a cell. The costlier
            // size hint is then asked for one cell per column instead of every row.
            if (const int largura = medida.horizontalAdvance(indice.data().toString()); largura > maior) {
                maior = largura;
                celula = indice;
            }
        }
        if (!celula.isValid())
            continue;
        // The grid line takes one pixel of the cell: a hint of 72 needs a column of 73. A column
        // is only widened, never narrowed, so a width the user has enlarged stays.
        const int precisa = sizeHintForIndex(celula).width() + (showGrid() ? 1 : 0);
        if (columnWidth(c) < precisa)
            setColumnWidth(c, precisa);
    }
}

int DataGrid::primeiraColunaVisivel() const
{
    // The layout moves sections: the leftmost one shown is not the data set's first field.
    const QHeaderView *cabecalho = horizontalHeader();
    // Walks the positions on screen and turns each into its column number; 0 is the answer when
    // every column is hidden.
    for (int posicao = 0; posicao < cabecalho->count(); ++posicao)
        if (const int coluna = cabecalho->logicalIndex(posicao); !isColumnHidden(coluna))
            return coluna;
    return 0;
}

QString DataGrid::campoDaColuna(int coluna) const
{
    return m_modelo ? m_modelo->campo(coluna) : QString();
}

const QStringList &DataGrid::campos() const
{
    if (!m_camposLidos) {
        // A reopen of the same statement names the same fields: a name already held stays.
        const int colunas = m_fonte ? m_fonte->columnCount() : 0;
        // Resizing keeps the names already held, so the loop makes a new upper-case string only
        // where the field differs.
        m_campos.resize(colunas);
        for (int c = 0; c < colunas; ++c) {
            const int campo = m_fonte->fieldOfColumn(c);
            if (campo < 0 || !m_dataSet)
                m_campos[c].clear();
            else if (const QString &nome = m_dataSet->field(campo).name();
                     m_campos[c] != nome && m_campos[c].compare(nome, Qt::CaseInsensitive) != 0)
                m_campos[c] = nome.toUpper();
        }
        m_camposLidos = true;
    }
    return m_campos;
}

int DataGrid::colunaDoCampo(const QString &campo) const
{
    // The name is upper-cased to match the list; -1 means that the data set has no such field or
    // that there is no model yet.
    return m_modelo ? int(campos().indexOf(campo.toUpper())) : -1;
}

QString DataGrid::campoAtual() const
{
    // Without a current cell the column is -1, which gives an empty name.
    return campoDaColuna(currentIndex().column());
}

void DataGrid::setSomenteLeitura(const QString &campo, bool somenteLeitura)
{
    // The setting is held by the model alone, so a call made before setDataSet has no effect.
    if (!m_modelo)
        return;
    if (somenteLeitura)
        m_modelo->somenteLeitura.insert(campo.toUpper());
    else
        m_modelo->somenteLeitura.remove(campo.toUpper());
}

void DataGrid::setAparencia(Aparencia aparencia)
{
    // Kept in the grid as well as the model, so that setDataSet can hand it to the next model.
    m_aparencia = std::move(aparencia);
    if (m_modelo) {
        m_modelo->aparencia = m_aparencia;
        viewport()->update();
    }
}

void DataGrid::setNegativosVermelhos(const QStringList &campos)
{
    // The list is stored as given, for the property and for the next model; the model gets it
    // trimmed and in upper case, the form in which its fields are looked up.
    m_negativos = campos;
    if (!m_modelo)
        return;
    m_modelo->negativos.clear();
    for (const QString &c : campos)
        m_modelo->negativos.insert(c.trimmed().toUpper());
    viewport()->update();
}

bool DataGrid::somenteLeitura(const QString &campo) const
{
    return m_modelo && m_modelo->somenteLeitura.contains(campo.toUpper());
}

void DataGrid::setMarcacao(const QString &campo)
{
    m_marcacao = campo.trimmed().toUpper();
    aplicarLayout();
}

void DataGrid::marcacaoAlternar()
{
    if (m_marcacao.isEmpty() || !m_dataSet || !m_dataSet->isActive() || m_dataSet->isEmpty())
        return;
    const bool marcado = m_dataSet->value(m_marcacao).toString() == QStringLiteral("Sim");
    // A record already being edited or inserted is not put in edit again; the tick joins its
    // pending changes and the post below stores them together.
    if (m_dataSet->state() == ClientDataSet::State::Browse)
        m_dataSet->edit();
    m_dataSet->setValue(m_marcacao, marcado ? QStringLiteral("Não") : QStringLiteral("Sim"));
    m_dataSet->post();
    // Emitted after the post, so listeners find the new value in the record; an exception from the
    // steps above leaves it unsent.
    emit marcacaoAlterada();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        return;
    }
    // Handled before the base class, where Space could open an editor on the current cell, as any
    // key may start editing. While an editor is open, Space is left alone.
    if (event->key() == Qt::Key_Space && !m_marcacao.isEmpty() && state() != QAbstractItemView::EditingState
        && (m_espacoQualquerColuna || campoAtual() == m_marcacao)) {
        event->accept();
        marcacaoAlternar();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    // Found before the base class handles the press, because that can move the cursor and change
    // what lies under the mouse.
    const QModelIndex celula = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    // The press has by now moved the data set to the clicked row. The record number is compared so
    // that a click on row 4 turns the tick only if record 5 is current, never that of another
    // record.
    if (event->button() == Qt::LeftButton && celula.isValid() && !m_marcacao.isEmpty() && campoDaColuna(celula.column()) == m_marcacao
        && m_dataSet && m_dataSet->recNo() == celula.row() + 1)
        marcacaoAlternar();
}

// Rebuilds the whole layout from the stored lists: titles, columns shown, order, widths and
// delegates. It can run any number of times, since each run first undoes the titles and delegates
// of the last.
void DataGrid::aplicarLayout()
{
    if (!m_modelo)
        return;
    m_modelo->layoutAplicado = assinaturaLayout(*m_fonte, m_dataSet, campos());
    // Titles and the columns shown, in the layout's order (all of them when it names none).
    m_modelo->titulos.clear();
    QStringList ordem;
    for (const QString &coluna : m_colunas) {
        const auto [campo, titulo] = parDe(coluna);
        ordem.append(campo);
        if (!titulo.isEmpty())
            m_modelo->titulos.insert(campo, titulo);
    }
    QHeaderView *cabecalho = horizontalHeader();
    // Columns the layout does not name are hidden, not removed, so their fields can still be found
    // by name.
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        setColumnHidden(c, !ordem.isEmpty() && !ordem.contains(campos().value(c)));
    for (int posicao = 0; posicao < ordem.size(); ++posicao) {
        const int coluna = colunaDoCampo(ordem[posicao]);
        // The source position is asked anew each time because earlier moves shift the sections: A,
        // B, C laid out as "C", "A" becomes C, A, B, with B hidden. Names the data set lacks are
        // skipped.
        if (coluna >= 0)
            cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao);
    }
    for (const QString &largura : m_larguras) {
        const auto [campo, pixels] = parDe(largura);
        const int coluna = colunaDoCampo(campo);
        // A width that is not a number reads as 0 and is ignored.
        if (coluna >= 0 && pixels.toInt() > 0)
            setColumnWidth(coluna, pixels.toInt());
    }
    // Only the columns given a delegate lose it (each change of a column's delegate costs the view).
    for (int c : std::exchange(m_colunasDelegadas, {}))
        setItemDelegateForColumn(c, nullptr);
    qDeleteAll(m_delegados);
    m_delegados.clear();
    // Records both the delegate and its column, which the next layout needs to undo the
    // assignment.
    const auto delegar = [this](int coluna, QAbstractItemDelegate *delegado) {
        m_delegados.append(delegado);
        m_colunasDelegadas.append(coluna);
        setItemDelegateForColumn(coluna, delegado);
    };
    // A lookup column offers the rows of its list when edited.
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const int campo = m_fonte->fieldOfColumn(c);
        if (campo < 0 || m_dataSet->field(campo).kind != FieldKind::Lookup || !m_dataSet->field(campo).lookup.dataSet)
            continue;
        // Copied so that the function below keeps its own lookup description for as long as the
        // delegate lives.
        const LookupSpec busca = m_dataSet->field(campo).lookup;
        delegar(c, new EscolhasDelegate([busca] {
            // The first choice is blank, so a lookup can be left without a value; if the list is
            // closed or lacks the result field, it is the only choice.
            QStringList textos{QString()};
            ClientDataSet &lista = *busca.dataSet;
            const int resultado = lista.isActive() ? lista.fieldIndex(busca.resultField) : -1;
            for (int linha = 0; resultado >= 0 && linha < lista.recordCount(); ++linha)
                textos << lista.valueAt(linha, resultado).toString();
            return textos;
        }, this));
    }
    // Comes after the lookups because the last delegate set on a column wins: fixed choices
    // replace a lookup's list on the same field.
    for (const QString &escolha : m_escolhas) {
        const auto [campo, lista] = parDe(escolha);
        const int coluna = colunaDoCampo(campo);
        if (coluna < 0)
            continue;
        delegar(coluna, new EscolhasDelegate(lista.split(QLatin1Char('|')), this));
    }
    // Set last, so the tick wins over any choices given for its field. Being read only keeps the
    // text from being edited, while marcacaoAlternar writes to the data set directly.
    if (const int coluna = colunaDoCampo(m_marcacao); coluna >= 0) {
        m_modelo->somenteLeitura.insert(m_marcacao);
        delegar(coluna, new MarcacaoDelegate(this));
    }
    // The lower bound of 0 keeps the range from ending at -1 when the model has no columns.
    emit m_modelo->headerDataChanged(Qt::Horizontal, 0, qMax(0, m_modelo->columnCount() - 1));
    // Runs at the end because the size hints come from the delegates just set, and because the
    // layout's widths, applied later, would undo the growth.
    largurasAlargar(0, m_modelo->rowCount() - 1);
}
