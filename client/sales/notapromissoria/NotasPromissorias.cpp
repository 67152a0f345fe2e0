/*
 * Turns the unsettled instalments of one sale into rows ready for printing, one row per note, with
 * the date and the amount also written out in words. Processar rebuilds the instalment query for
 * the requested selection, opens it together with the data sets of the people and the property,
 * and copies everything into an in-memory data set. All of these data sets are shared through DMR,
 * so each run closes them and replaces what the previous run left.
 */
#include "client/sales/notapromissoria/NotasPromissorias.h"

#include "client/finance/DecimalExato.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Endereco.h"
#include "common/Extenso.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/dataset/ClientDataSet.h"

#include <QLocale>

namespace {

// The number goes in as text, so the caller decides its format; moeda switches the currency words
// on for amounts and off for days and years.
QString porExtenso(const QString &numero, bool moeda)
{
    TExtenso extenso;
    extenso.setExibirMoeda(moeda);
    extenso.setNumero(numero);
    return extenso.ExtensoValor();
}

// Reads the current row. A closed or empty data set gives an empty string, so a sale without a
// guarantor prints a blank field.
QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.isActive() && !ds.isEmpty() ? ds.value(QString::fromLatin1(campo)).toString().trimmed() : QString();
}

} // namespace

QString NotasPromissorias::VencimentoExtenso(const QDate &data)
{
    // The locale is named explicitly so that the month comes out in Portuguese whatever the
    // language of the machine.
    return porExtenso(QString::number(data.day()), false) + QStringLiteral(" dias do mês de ")
           + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(data.month(), QLocale::LongFormat) + QStringLiteral(" de ")
           + porExtenso(QString::number(data.year()), false);
}

QString NotasPromissorias::ValorExtenso(double valor)
{
    // Fixed to two decimals with a decimal comma, so 1234.5 is passed on as "1234,50".
    return porExtenso(QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), true);
}

int NotasPromissorias::Processar(const Selecao &selecao)
{
    ModuloDados &dmr = m_modulos.DMR();
    ClientDataSet &parcelas = dmr.dataSet(QStringLiteral("cdsGerarNotaPromissoria"));
    const char *const pessoas[] = {"cdsNotaPromissoriaComprador", "cdsNotaPromissoriaAvalista", "cdsNotaPromissoriaProprietario",
                                   "cdsNotaPromissoriaImovel"};
    // Everything is closed before the SQL and the parameters change, so that the later open calls
    // fetch the rows of this sale.
    parcelas.close();
    for (const char *nome : pessoas)
        dmr.dataSet(QString::fromLatin1(nome)).close();
    QStringList condicoes{QStringLiteral("(vendas.id = :venda_id)"), QStringLiteral("(ok = 'Não')"),
                          selecao.entrada ? QStringLiteral("(tiporeceita = 'ENTRADA')") : QStringLiteral("(tiporeceita <> 'ENTRADA')")};
    // A range needs both limits; with one missing, neither the condition nor its parameters are
    // added. BETWEEN includes both ends, so 3 to 5 covers instalments 3, 4 and 5.
    const bool faixa = selecao.inicial && selecao.final;
    if (faixa)
        condicoes << QStringLiteral("(parcela BETWEEN :parcelainicial AND :parcelafinal)");
    TMelroSqlConstrutor &construtor = dmr.construtor(QStringLiteral("mscGerarNotaPromissoria"));
    TQuery &consulta = construtor.Querys().Items(0);
    // Both dialects get the same conditions. Clear comes first because the builder is shared and
    // would otherwise still hold the conditions of the last run.
    for (TConditions *onde : {&consulta.Where_Firebird(), &consulta.Where_MySQL()}) {
        onde->Clear();
        for (const QString &c : std::as_const(condicoes))
            onde->Add(c, QStringLiteral("AND"));
    }
    if (m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(-1);
    else
        construtor.SQLAtribuir_Firebird(-1);
    // An earlier run with a range may have left its two limits here, and a statement without the
    // BETWEEN condition has no place for them.
    parcelas.params().clear();
    parcelas.setParam(QStringLiteral("VENDA_ID"), selecao.venda);
    if (faixa) {
        parcelas.setParam(QStringLiteral("PARCELAINICIAL"), *selecao.inicial);
        parcelas.setParam(QStringLiteral("PARCELAFINAL"), *selecao.final);
    }
    parcelas.open();
    for (const char *nome : pessoas) {
        ClientDataSet &ds = dmr.dataSet(QString::fromLatin1(nome));
        ds.setParam(QStringLiteral("VENDA_ID"), selecao.venda);
        ds.open();
    }
    ClientDataSet &compradores = dmr.dataSet(QStringLiteral("cdsNotaPromissoriaComprador"));
    const ClientDataSet &avalistas = dmr.dataSet(QStringLiteral("cdsNotaPromissoriaAvalista"));
    const ClientDataSet &proprietarios = dmr.dataSet(QStringLiteral("cdsNotaPromissoriaProprietario"));
    const ClientDataSet &imovel = dmr.dataSet(QStringLiteral("cdsNotaPromissoriaImovel"));
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Opened only if nobody has done so yet, and left open afterwards, since the settings are
    // shared with other forms.
    if (!configuracoes.isActive())
        configuracoes.open();
    const QString cidade = texto(configuracoes, "EMPRESACIDADE");

    // The buyers' fields, the first two.
    struct Comprador {
        QString nome, rua, cidade, documento;
    } comprador[2];
    compradores.first();
    // Stops at two buyers or at the last row. With a single buyer the second entry keeps its empty
    // strings, and the COMPRADOR2 fields are written blank.
    for (int k = 0; k < 2 && !compradores.eof(); ++k, compradores.next()) {
        const CampoTextoLer campo = [&compradores](const QString &c) { return compradores.value(c).toString().trimmed(); };
        // The values follow the order in which Comprador declares its fields: name, street line,
        // city line, document.
        comprador[k] = {campo(QStringLiteral("NOMERAZAO")), EnderecoMontar(campo, QString(), 3, 1), EnderecoMontar(campo, QString(), 7, 4),
                        campo(QStringLiteral("CPFCNPJ"))};
    }

    ClientDataSet &notas = dmr.dataSet(QStringLiteral("qryNotaPromissoriaMemoria"));
    notas.close();
    notas.createDataSet();
    const int total = parcelas.recordCount();
    int posicao = 0;
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        ++posicao;
        const double valor = DecimalExato::deVariant(parcelas.value(QStringLiteral("VALORTOTAL"))).paraDouble();
        const QDate vencimento = parcelas.value(QStringLiteral("VENCIMENTO")).toDate();
        notas.append();
        notas.setValue(QStringLiteral("CONTARECEBER_ID"), parcelas.value(QStringLiteral("CONTARECEBER_ID")));
        notas.setValue(QStringLiteral("CONTARECEBER_PARCELA_ID"), parcelas.value(QStringLiteral("CONTARECEBER_PARCELA_ID")));
        // Counts within the selection and not by instalment number: instalments 5 to 7 become "1 /
        // 3", "2 / 3" and "3 / 3".
        notas.setValue(QStringLiteral("PARCELA"), QStringLiteral("%1 / %2").arg(posicao).arg(total));
        notas.setValue(QStringLiteral("VENCIMENTO"), vencimento);
        notas.setValue(QStringLiteral("VENCIMENTOEXTENSO"), VencimentoExtenso(vencimento));
        notas.setValue(QStringLiteral("VALOR"), valor);
        // Figures and words come from the same variable, so the two amounts on a note cannot come
        // from different sources.
        notas.setValue(QStringLiteral("VALOREXTENSO"), ValorExtenso(valor));
        notas.setValue(QStringLiteral("AVALISTANOMERAZAO"), texto(avalistas, "NOMERAZAO"));
        notas.setValue(QStringLiteral("AVALISTACPFCNPJ"), texto(avalistas, "CPFCNPJ"));
        notas.setValue(QStringLiteral("PROPRIETARIONOMERAZAO"), texto(proprietarios, "NOMERAZAO"));
        notas.setValue(QStringLiteral("PROPRIETARIOCPFCNPJ"), texto(proprietarios, "CPFCNPJ"));
        for (int k = 0; k < 2; ++k) {
            // The prefix is numbered from 1, so k = 0 fills COMPRADOR1NOMERAZAO and k = 1 fills
            // COMPRADOR2NOMERAZAO.
            const QString p = QStringLiteral("COMPRADOR%1").arg(k + 1);
            notas.setValue(p + QStringLiteral("NOMERAZAO"), comprador[k].nome);
            notas.setValue(p + QStringLiteral("RUANUMEROCOMPLEMENTO"), comprador[k].rua);
            notas.setValue(p + QStringLiteral("CEPBAIRROCIDADEESTADO"), comprador[k].cidade);
            notas.setValue(p + QStringLiteral("CPFCNPJ"), comprador[k].documento);
        }
        notas.setValue(QStringLiteral("LOCALPAGAMENTO"), cidade);
        notas.setValue(QStringLiteral("IMOVELENDERECO"), texto(imovel, "ENDERECO"));
        notas.post();
    }
    // Both cursors stand past or at their last row after the loop; they go back to the first for
    // whoever reads them next. When nothing matched, the notes are open but empty and the result
    // is 0.
    notas.first();
    parcelas.first();
    return total;
}
