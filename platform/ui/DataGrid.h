#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <functional>

#include "platform/dataset/ClientDataSet.h"
class DataSetModel;
class DataGridModel;

// A grid over a client data set, laid out in Designer: "colunas" lists the columns in order as
// "CAMPO=Título" (the title may be left out: the field's label), "escolhas" the fixed choices of a
// column as "CAMPO=Sim|Não". The grid's current row follows the data set's cursor and moves it;
// editing a cell edits the record (it posts as the data set posts). A click on a title emits the
// column's field, for the form to sort by.
//
// A tick column ("marcacao", a "Sim"/"Não" field) shows a tick for "Sim" and an empty box for
// anything else, and is never edited as text: a click on its cell or Space on it turns "Sim" into
// "Não" and anything else into "Sim" (with "espacoMarcaQualquerColuna", Space does so on any
// column). Ctrl+Delete is swallowed: the grid never deletes a row.
class DataGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QStringList colunas READ colunas WRITE setColunas)
    Q_PROPERTY(QStringList escolhas READ escolhas WRITE setEscolhas)
    Q_PROPERTY(QStringList larguras READ larguras WRITE setLarguras)
    Q_PROPERTY(QString marcacao READ marcacao WRITE setMarcacao)
    Q_PROPERTY(bool espacoMarcaQualquerColuna READ espacoMarcaQualquerColuna WRITE setEspacoMarcaQualquerColuna)
    Q_PROPERTY(QStringList negativosVermelhos READ negativosVermelhos WRITE setNegativosVermelhos)
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    QStringList colunas() const { return m_colunas; }
    void setColunas(const QStringList &colunas);
    QStringList escolhas() const { return m_escolhas; }
    void setEscolhas(const QStringList &escolhas);
    // The title of one column, as the form's state names it (the layout's "colunas" give the first).
    void setTitulo(const QString &campo, const QString &titulo);
    // Column widths in pixels, "CAMPO=80" each; a column not named keeps the header's default. Money,
    // date and number columns grow to their widest value shown: their width is a minimum.
    QStringList larguras() const { return m_larguras; }
    void setLarguras(const QStringList &larguras);

    void setDataSet(ClientDataSet *dataSet);
    ClientDataSet *dataSet() const { return m_dataSet; }
    // The field shown in a view column; empty outside.
    QString campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString &campo) const;
    // The field of the current cell.
    QString campoAtual() const;
    // A column whose cells are not edited (for every row) until set back.
    void setSomenteLeitura(const QString &campo, bool somenteLeitura);
    bool somenteLeitura(const QString &campo) const;
    // How a cell looks beyond its value (a row's colour, a picture in place of a tick's text): the
    // form answers the role it draws (Qt::BackgroundRole, Qt::DecorationRole, Qt::DisplayRole ...) for
    // the visible row and the field, or an invalid QVariant to leave the cell as it is.
    using Aparencia = std::function<QVariant(int linha, const QString &campo, int papel)>;
    void setAparencia(Aparencia aparencia);

    QString marcacao() const { return m_marcacao; }
    void setMarcacao(const QString &campo);
    bool espacoMarcaQualquerColuna() const { return m_espacoQualquerColuna; }
    void setEspacoMarcaQualquerColuna(bool qualquer) { m_espacoQualquerColuna = qualquer; }
    // Turns the tick of the current row ("Sim" <-> "Não"); nothing without a tick column or a row.
    void marcacaoAlternar();

    // Money columns whose amounts below zero are drawn in red (the form's own appearance comes first).
    QStringList negativosVermelhos() const { return m_negativos; }
    void setNegativosVermelhos(const QStringList &campos);

signals:
    void tituloClicado(const QString &campo);
    // The tick of the data set's current row was turned.
    void marcacaoAlterada();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int primeiraColunaVisivel() const;
    void aplicarLayout();
    void cursorSeguir(int linha);
    // Money, date and number columns widened to the widest of those rows (the first thousand).
    void largurasAlargar(int primeira, int ultima);
    // The fields of the model's columns (upper case), read again after each reset of the model.
    const QStringList &campos() const;

    QPointer<ClientDataSet> m_dataSet;
    DataSetModel *m_fonte = nullptr;
    DataGridModel *m_modelo = nullptr;
    QStringList m_colunas;
    QStringList m_escolhas;
    QStringList m_larguras;
    QList<QAbstractItemDelegate *> m_delegados;
    QList<int> m_colunasDelegadas;
    mutable QStringList m_campos;
    mutable bool m_camposLidos = false;
    Aparencia m_aparencia;
    QString m_marcacao;
    QStringList m_negativos;
    bool m_espacoQualquerColuna = false;
    bool m_movendo = false;
};
