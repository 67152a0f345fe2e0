#pragma once

#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <QVariant>

class ClientDataSet;

// A tree over the rows of a client data set: each row is a node keyed by "campoChave", under the
// node whose key its "campoPai" holds ("raiz" for the top level), captioned by "campoTitulo" and
// drawn with the image of index "campoImagem" among the images the form gives. The tree is built
// again whenever the rows change; the selected node follows the data set's cursor and moves it.
// With "editavel" a caption is renamed in place (F2, or renomear()); the tree changes no data: it
// asks the form through `renomeado`, and the form stores the name (or not) and the rows come back.
class DataTree : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(QString campoChave READ campoChave WRITE setCampoChave)
    Q_PROPERTY(QString campoPai READ campoPai WRITE setCampoPai)
    Q_PROPERTY(QString campoTitulo READ campoTitulo WRITE setCampoTitulo)
    Q_PROPERTY(QString campoImagem READ campoImagem WRITE setCampoImagem)
    Q_PROPERTY(bool editavel READ editavel WRITE setEditavel)
public:
    explicit DataTree(QWidget *parent = nullptr);

    QString campoChave() const { return m_chave; }
    void setCampoChave(const QString &campo) { m_chave = campo; }
    QString campoPai() const { return m_pai; }
    void setCampoPai(const QString &campo) { m_pai = campo; }
    QString campoTitulo() const { return m_titulo; }
    void setCampoTitulo(const QString &campo) { m_titulo = campo; }
    QString campoImagem() const { return m_imagem; }
    void setCampoImagem(const QString &campo) { m_imagem = campo; }
    bool editavel() const { return m_editavel; }
    void setEditavel(bool editavel) { m_editavel = editavel; }
    void setRaiz(const QVariant &raiz) { m_raiz = raiz; }
    void setImagens(const QList<QIcon> &imagens) { m_imagens = imagens; }

    // Nullptr detaches (the tree empties).
    void setDataSet(ClientDataSet *dataSet);
    ClientDataSet *dataSet() const { return m_dataSet; }

    // The node of a key; nullptr when no row has it.
    QTreeWidgetItem *item(const QVariant &chave) const;
    QVariant chave(const QTreeWidgetItem *item) const;
    // Starts editing the caption of the data set's current row.
    void renomear();
    // Builds the nodes from the rows again.
    void reconstruir();

signals:
    // A caption edited in place ended with a text other than the stored one.
    void renomeado(const QVariant &chave, const QString &titulo);

private:
    void cursorSeguir();

    QPointer<ClientDataSet> m_dataSet;
    QString m_chave = QStringLiteral("ID");
    QString m_pai;
    QString m_titulo;
    QString m_imagem;
    QVariant m_raiz = 0;
    QList<QIcon> m_imagens;
    QHash<QString, QTreeWidgetItem *> m_itens; // by key as text
    bool m_editavel = false;
    bool m_montando = false;
};
