#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class ClientDataSet;
class DataGrid;

// How the property search's grid paints a row: the sale value coloured by the financing signal,
// the rent value by the number of guarantees accepted, a property pending review on its own
// background, and the address of a partner network's row as its member allows it.
class PesquisaImovelGrade : public QStyledItemDelegate {
public:
    // enderecoTexto: the address shown for a row (the network's rule); empty function: as stored.
    PesquisaImovelGrade(DataGrid &grade, std::function<QString(int linha, const QString &endereco)> enderecoTexto);

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    QString texto(int linha, const char *campo) const;

    DataGrid &m_grade;
    std::function<QString(int, const QString &)> m_enderecoTexto;
};
