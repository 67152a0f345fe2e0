/*
 * Builds a tree from the flat rows of a data set and keeps the selected node and the data set's
 * cursor in step. A change of rows leads to reconstruir(), which discards the nodes and makes them
 * again, filling m_itens so that a node can be found by its key text. Selecting a node moves the
 * cursor through locate(), and a cursor move selects a node through cursorSeguir(). m_montando is
 * raised while the code itself alters the tree, so that the signal handlers do not take this for
 * the user's doing.
 */
#include "platform/ui/DataTree.h"

#include "platform/dataset/ClientDataSet.h"

namespace {
constexpr int PapelChave = Qt::UserRole + 1;

// Keys are compared as text, so a number 5 and a text "5" are the same key; a null key becomes the
// empty text.
QString chaveTexto(const QVariant &chave)
{
    return chave.isValid() && !chave.isNull() ? chave.toString() : QString();
}
} // namespace

DataTree::DataTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual) {
        if (m_montando || !atual || !m_dataSet || !m_dataSet->isActive())
            return;
        const QVariant chave = atual->data(0, PapelChave);
        // Comparing the keys first stops the echo: when the cursor already stands on this row, no
        // search is made.
        if (m_dataSet->isEmpty() || chaveTexto(m_dataSet->value(m_chave)) != chaveTexto(chave))
            m_dataSet->locate(m_chave, {chave});
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int coluna) {
        if (m_montando || coluna != 0 || !m_dataSet)
            return;
        // itemChanged comes for other changes of a node too, not just its caption, hence the
        // comparison with the stored title. Key and title are copied out first because a slot of
        // renomeado may rebuild the tree and delete the item.
        const QVariant chave = item->data(0, PapelChave);
        const QString titulo = item->text(0);
        const QVariant guardado = m_dataSet->lookup(m_chave, {chave}, m_titulo);
        if (titulo != guardado.toString())
            emit renomeado(chave, titulo);
    });
}

void DataTree::setDataSet(ClientDataSet *dataSet)
{
    // Without this the previous data set would go on triggering rebuilds of a tree that no longer
    // shows it.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &ClientDataSet::rowsReset, this, &DataTree::reconstruir);
        connect(dataSet, &ClientDataSet::rowsAppended, this, &DataTree::reconstruir);
        connect(dataSet, &ClientDataSet::rowValuesChanged, this, &DataTree::reconstruir);
        connect(dataSet, &ClientDataSet::currentRowChanged, this, &DataTree::cursorSeguir);
    }
    reconstruir();
}

void DataTree::reconstruir()
{
    m_montando = true;
    // Open nodes are remembered by key, since clear() deletes the items themselves. Until m_itens
    // is emptied as well, its pointers lead to deleted items.
    QSet<QString> abertos;
    for (auto it = m_itens.cbegin(); it != m_itens.cend(); ++it)
        if (it.value()->isExpanded())
            abertos.insert(it.key());
    clear();
    m_itens.clear();
    if (m_dataSet && m_dataSet->isActive()) {
        const int chave = m_dataSet->fieldIndex(m_chave);
        const int pai = m_dataSet->fieldIndex(m_pai);
        const int titulo = m_dataSet->fieldIndex(m_titulo);
        const int imagem = m_imagem.isEmpty() ? -1 : m_dataSet->fieldIndex(m_imagem);
        // Nodes first, then each under its parent: a row may come before its parent.
        QList<std::pair<QTreeWidgetItem *, QString>> pais;
        for (int linha = 0; linha < m_dataSet->recordCount(); ++linha) {
            auto *item = new QTreeWidgetItem;
            const QVariant valor = m_dataSet->valueAt(linha, chave);
            item->setData(0, PapelChave, valor);
            item->setText(0, titulo >= 0 ? m_dataSet->valueAt(linha, titulo).toString() : QString());
            if (imagem >= 0) {
                const int indice = m_dataSet->valueAt(linha, imagem).toInt();
                if (indice >= 0 && indice < m_imagens.size())
                    item->setIcon(0, m_imagens[indice]);
            }
            if (m_editavel)
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            // If two rows share a key, the later one takes the entry, and children naming that key
            // go under it.
            m_itens.insert(chaveTexto(valor), item);
            pais.append({item, pai >= 0 ? chaveTexto(m_dataSet->valueAt(linha, pai)) : QString()});
        }
        const QString raiz = chaveTexto(m_raiz);
        for (const auto &[item, paiChave] : pais) {
            // With the default m_raiz of 0, a parent that is null, empty or 0 puts the row at the
            // top, as does a row naming itself as parent. Siblings keep the order of the rows.
            QTreeWidgetItem *superior = paiChave.isEmpty() || paiChave == raiz ? nullptr : m_itens.value(paiChave);
            if (superior && superior != item)
                superior->addChild(item);
            else
                addTopLevelItem(item); // a row whose parent is gone still shows, at the top
        }
        // Expansion is state of the view, not of the item, so it can be restored only after the
        // nodes are attached to the tree.
        for (const QString &aberto : std::as_const(abertos))
            if (QTreeWidgetItem *item = m_itens.value(aberto))
                item->setExpanded(true);
    }
    // Lowered before the call, because cursorSeguir() returns at once while the flag is up.
    m_montando = false;
    cursorSeguir();
}

void DataTree::cursorSeguir()
{
    if (m_montando || !m_dataSet || !m_dataSet->isActive() || m_dataSet->isEmpty())
        return;
    QTreeWidgetItem *atual = m_itens.value(chaveTexto(m_dataSet->value(m_chave)));
    if (!atual || atual == currentItem())
        return;
    // setCurrentItem() raises currentItemChanged; the flag keeps that handler from searching the
    // data set for a move that came from it.
    m_montando = true;
    for (QTreeWidgetItem *acima = atual->parent(); acima; acima = acima->parent())
        acima->setExpanded(true);
    setCurrentItem(atual);
    m_montando = false;
}

QTreeWidgetItem *DataTree::item(const QVariant &chave) const
{
    return m_itens.value(chaveTexto(chave));
}

QVariant DataTree::chave(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, PapelChave) : QVariant();
}

// Qt opens the editor only on a node with the editable flag, which is given when the node is
// built, so a change of "editavel" takes effect at the next reconstruir().
void DataTree::renomear()
{
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->isEmpty())
        return;
    cursorSeguir();
    if (QTreeWidgetItem *atual = m_itens.value(chaveTexto(m_dataSet->value(m_chave)))) {
        setCurrentItem(atual);
        editItem(atual, 0);
    }
}
