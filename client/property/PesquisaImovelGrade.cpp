/*
 * Adjusts how a grid cell looks just before it is painted. The values come from the grid's data
 * set by field name, PesquisaImovelTela turns them into colours, and the result goes into the
 * style option, so the stored data does not change.
 */
#include "client/property/PesquisaImovelGrade.h"

#include "client/property/PesquisaImovelTela.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

// The grid is also the Qt parent: it deletes the delegate with itself, which keeps m_grade valid.
PesquisaImovelGrade::PesquisaImovelGrade(DataGrid &grade, std::function<QString(int, const QString &)> enderecoTexto)
    : QStyledItemDelegate(&grade), m_grade(grade), m_enderecoTexto(std::move(enderecoTexto))
{
}

// A grid without a data set or a query without the field gives an empty text instead of an error.
QString PesquisaImovelGrade::texto(int linha, const char *campo) const
{
    const ClientDataSet *dados = m_grade.dataSet();
    const int c = dados ? dados->fieldIndex(QLatin1String(campo)) : -1;
    return c < 0 ? QString() : dados->valueAt(linha, c).toString().trimmed();
}

void PesquisaImovelGrade::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    // Must run first, since it fills the text and palette from the model and would overwrite the
    // changes below.
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const int linha = indice.row();
    const QString campo = m_grade.campoDaColuna(indice.column());
    const QColor fundo = PesquisaImovelTela::CorFundo(texto(linha, "STATUS"));
    if (fundo.isValid())
        opcao->backgroundBrush = fundo;
    QColor fonte;
    if (campo == QLatin1String("VALORVENDA"))
        fonte = PesquisaImovelTela::CorVenda(texto(linha, "FINANCIAMENTOSINALIZACAO"));
    else if (campo == QLatin1String("VALORLOCACAO"))
        fonte = PesquisaImovelTela::CorLocacao(texto(linha, "FIADOR"), texto(linha, "OPCAOSF"), texto(linha, "DEPOSITO"));
    else if (campo == QLatin1String("ENDERECO") && m_enderecoTexto)
        opcao->text = m_enderecoTexto(linha, opcao->text);
    if (fonte.isValid())
        opcao->palette.setColor(QPalette::Text, fonte); // a selected row keeps its own colours, readable
}
