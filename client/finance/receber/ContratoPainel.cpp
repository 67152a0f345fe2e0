/*
 * Fills the contract labels of a receivable from the rental or sale its row points to. The row's
 * key decides which of the two data sets passed in is reopened with that key, and the other is
 * closed. Labels are blanked first, then the fields particular to a rental or sale are written,
 * then those both share. The data sets belong to the caller and the one used stays open
 * afterwards.
 */
#include "client/finance/receber/ContratoPainel.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/Financeiro.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"

#include <QLabel>

namespace {

QString dataTexto(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::date(ds.value(QString::fromLatin1(campo)).toDate());
}

QString numero(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::number(DecimalExato::deVariant(ds.value(QString::fromLatin1(campo))).paraDouble(), 2);
}

QString dinheiro(const ClientDataSet &ds, const char *campo)
{
    return ValorExibir(CampoValor(ds, QString::fromLatin1(campo)));
}

// A form may leave out labels it does not have; a null pointer is skipped, so Mostrar needs no
// checks of its own.
void definir(QLabel *rotulo, const QString &texto)
{
    if (rotulo)
        rotulo->setText(texto);
}

} // namespace

bool ContratoPainel::Mostrar(const ClientDataSet &linha, bool linhaValida, ClientDataSet &locacao, ClientDataSet &venda) const
{
    const bool temLocacao = linhaValida && !linha.isNull(QStringLiteral("LOCACAO_ID"));
    const bool temVenda = linhaValida && !linha.isNull(QStringLiteral("VENDA_ID"));
    // The set of a kind the row does not have is closed, so it cannot keep the contract of an
    // earlier row.
    if (!temLocacao)
        locacao.close();
    if (!temVenda)
        venda.close();
    for (QLabel *rotulo : {tipo, contrato, data, de, ate, vigencia, multa, juros, desconto, descontoValor, validade, valorLocacao})
        definir(rotulo, QString());
    ClientDataSet *aberto = nullptr;
    if (temLocacao) {
        // Reopening is what makes the query run for this row's key.
        locacao.close();
        locacao.setParam(QStringLiteral("id"), linha.value(QStringLiteral("LOCACAO_ID")).toInt());
        locacao.open();
        aberto = &locacao;
        // Written before the emptiness test: the kind is known from the key even if the query
        // finds no contract.
        definir(tipo, QStringLiteral("Aluguel"));
        if (!locacao.isEmpty()) {
            definir(valorLocacao, dinheiro(locacao, "VALORLOCACAOREAJUSTADO"));
            definir(vigencia, locacao.value(QStringLiteral("VIGENCIA")).toString());
            definir(desconto, numero(locacao, "DESCONTO"));
            definir(descontoValor, dinheiro(locacao, "DESCONTOVALOR"));
            definir(validade, locacao.value(QStringLiteral("DESCONTOVALIDADE")).toString());
        }
    } else if (temVenda) {
        venda.close();
        venda.setParam(QStringLiteral("ID"), linha.value(QStringLiteral("VENDA_ID")).toInt());
        venda.open();
        aberto = &venda;
        definir(tipo, QStringLiteral("Venda"));
        if (!venda.isEmpty())
            definir(vigencia, venda.value(QStringLiteral("FINANCIAMENTOPARCELADO")).toString());
    }
    if (aberto && !aberto->isEmpty()) {
        // The anchor makes the label clickable and raises linkActivated; its target "#" carries no
        // information.
        definir(contrato, QStringLiteral("<a href=\"#\">%1</a>").arg(aberto->value(QStringLiteral("CONTRATONUMERO")).toString()));
        definir(data, dataTexto(*aberto, "DATACONTRATO"));
        definir(de, dataTexto(*aberto, "DATACONTRATO"));
        definir(ate, dataTexto(*aberto, "DATACONTRATOFINAL"));
        definir(multa, numero(*aberto, "MULTA"));
        definir(juros, numero(*aberto, "JUROS"));
    }
    // Tells whether the row has a contract key, not whether the contract was found: a key with no
    // matching row still returns true, with the labels blank except for the kind.
    return temLocacao || temVenda;
}
