/*
 * Writes the body and trailers of a CNAB 240 remittance with a single batch, and the closing
 * stretch of segment P. The two headers come in ready, each title adds a P and a Q line, and the
 * trailers are counted from the list of lines as it grows. The head of segment P belongs to the
 * bank's callback, which can use the closing stretch built here as its last part.
 */
#include "slips/bancos/comum/cbCob001e104Remessa.h"

#include "slips/bancos/comum/cbCnab240Registros.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cnab240_001e104 {

QString FinalSegmentoP(const TcbTitulo &titulo, QChar semJuros, bool descontoAteVencimento)
{
    // Written as a record of its own, so the positions below are those of segment P less 117.
    constexpr int p = 117;
    const Currency juros = CamposComuns::JurosPorDia(titulo);
    // Only a positive amount counts as interest; otherwise code, date and value all fall back
    // together.
    const bool comJuros = juros > Currency();
    const bool comDesconto = titulo.ValorDesconto > Currency();
    // The date must lie after the due date: a protest dated on the due date itself counts as none,
    // so the number of days written is never zero or negative. Write-off follows the same rule.
    const bool protestar = titulo.DataProtesto.isValid() && titulo.DataProtesto > titulo.DataVencimento;
    const bool baixar = titulo.DataBaixa.isValid() && titulo.DataBaixa > titulo.DataVencimento;
    // The title's discount date is ignored when there is no discount value. The fallback below
    // does not look at the value, so with `descontoAteVencimento` a title without discount has
    // code 0, a zero amount and still the due date at 143-150.
    QDate dataDesconto = comDesconto ? titulo.DataDesconto : QDate();
    if (!dataDesconto.isValid() && descontoAteVencimento)
        dataDesconto = titulo.DataVencimento;
    const QString &documento = titulo.NumeroDocumento;
    // Options not in use still fill their positions: no protest is "3" with zero days, no
    // write-off "2" with zero days.
    return MontarRegistro(240 - p, documento, {
        Campo::Literal(118 - p, comJuros ? QStringLiteral("1") : QString(semJuros)),
        Campo::Data(119 - p, comJuros ? titulo.DataMoraJuros : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(127 - p, 15, comJuros ? juros : Currency(), QStringLiteral("juros")),
        Campo::Literal(142 - p, comDesconto ? QStringLiteral("1") : QStringLiteral("0")),
        Campo::Data(143 - p, dataDesconto, FormatoData::DDMMAAAA),
        Campo::Valor(151 - p, 15, comDesconto ? titulo.ValorDesconto : Currency(), QStringLiteral("desconto")),
        Campo::Valor(166 - p, 15, titulo.ValorIOF, QStringLiteral("IOF")),
        Campo::Valor(181 - p, 15, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Texto(196 - p, 25, titulo.SeuNumero),
        Campo::Literal(221 - p, protestar ? QStringLiteral("1") : QStringLiteral("3")),
        protestar ? Campo::Numero(222 - p, 2, QString::number(DiasEntreDatas(titulo.DataVencimento, titulo.DataProtesto)),
                                  QStringLiteral("dias de protesto"))
                  : Campo::Zeros(222 - p, 2),
        Campo::Literal(224 - p, baixar ? QStringLiteral("1") : QStringLiteral("2")),
        baixar ? Campo::Numero(225 - p, 3, QString::number(DiasEntreDatas(titulo.DataVencimento, titulo.DataBaixa)),
                               QStringLiteral("dias para baixa"))
               : Campo::Zeros(225 - p, 3),
        Campo::Literal(228 - p, QStringLiteral("09")),
        Campo::Brancos(230 - p, 11),
    });
}

QStringList Remessa(const TcbCobranca &cobranca, const QString &banco, QStringView nomeBanco, QStringList cabecalhos,
                    const SegmentoP &segmentoP, const QString &finalTrailerLote)
{
    // Expected to hold exactly the file header and the batch header, since the trailer counts
    // below rest on it.
    QStringList linhas = std::move(cabecalhos);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        // Checked before either segment is built, so a title of another bank stops the whole file.
        ExigirBanco(titulo, banco, nomeBanco);
        linhas.append(segmentoP(2 * i + 1, titulo));
        linhas.append(Cnab240Registros::SegmentoQ(
            banco, 2 * i + 2, titulo, CodigoMovimento(titulo),
            Campo::Codigo(129, 8, titulo.Sacado.Endereco.CepDigitos(), QStringLiteral("CEP do sacado"), u'0'), QString(71, u' ')));
    }
    // Needs at least one title, as the trailers borrow the first one's document number.
    const QString &documento = cobranca.Titulos.Items(0).NumeroDocumento;
    // The list counts the file header, which is outside the batch, but not yet this trailer, which
    // is inside; the two cancel out. With three titles it holds 2 + 6 = 8 lines, and the batch
    // also has 8.
    linhas.append(TrailerLote(banco, int(linhas.size()), documento, finalTrailerLote));
    // The list now includes the batch trailer, and the 1 added stands for this line itself: 10 for
    // three titles.
    linhas.append(TrailerArquivo(banco, int(linhas.size()) + 1, documento, QString(211, u' ')));
    return linhas;
}

} // namespace Cnab240_001e104
