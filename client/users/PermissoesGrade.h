#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class DataGrid;

// How a rights grid is drawn: the screens shaded in bands of their ids, and each right as a ticked
// or empty box with its text.
class PermissoesGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Faixa {
        int inicio;  // ids above this ...
        int termino; // ... up to this one
        QColor cor;
    };
    // The five bands of the users screen.
    static const QList<Faixa> &Faixas();
    // The band colour of a screen id; invalid when no band holds it.
    static QColor CorDaTela(int usuarioTelaId);

    explicit PermissoesGrade(DataGrid &grade);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DataGrid &m_grade;
};
