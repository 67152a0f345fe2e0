/*
 * Return files are built as lists of fixed-width lines. registro() places fields on a blank line
 * and arquivo() joins the lines into bytes. Two general builders, one for 400 columns and one for
 * 240, write the records the banks share and ask a callback for each title's own fields; the
 * functions for single banks supply that callback and the header values. Record numbers and totals
 * come from how many lines the list already holds, so the order of the appends matters.
 */
#include "tests/support/RetornoCnab400.h"

#include <QStringList>

namespace {

// A record of that width: blanks with the fields written at their 1-based positions.
QString registro(int largura, const QList<std::pair<int, QString>> &campos)
{
    QString linha(largura, QLatin1Char(' '));
    // Position 109 is index 108. Fields are written in list order, so a later one overwrites an
    // earlier one where they overlap. A field must end within the width, or the line grows longer.
    for (const auto &[inicio, texto] : campos)
        linha.replace(inicio - 1, texto.size(), texto);
    return linha;
}

QString zeros(qint64 n, int largura)
{
    // 1050 in 13 columns becomes "0000000001050"; a number wider than the field is not cut.
    return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

QByteArray arquivo(const QStringList &linhas)
{
    // Latin-1 gives one byte per character, which keeps byte positions equal to column positions.
    // The last line ends in CR LF too.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// What the payer paid, as the bank writes it for a payment: the face value less the discount, plus
// the charges; nothing for an occurrence that pays nothing.
qint64 pago(const TituloRetorno &t)
{
    // An explicit amount is returned as given. Otherwise a face value of 10000 with a discount of
    // 500 and charges of 200 gives 9700 for "06" or "17", and any other occurrence gives 0.
    if (t.pago != 0 || (t.ocorrencia != QLatin1String("06") && t.ocorrencia != QLatin1String("17")))
        return t.pago;
    return t.valor - t.desconto + t.encargos;
}

} // namespace

QByteArray RetornoCnab400(const QString &banco, const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos,
                          const CamposDoBanco &campos, const QString &servico)
{
    // The lambda hides the function of the same name, so the call inside needs the :: to reach it.
    const auto registro = [](const QList<std::pair<int, QString>> &c) { return ::registro(400, c); };
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("ddMMyy")); };
    // The cuts keep each text inside its field: the service ends at 26, the assignor at 76 and the
    // bank at 94, just before the date at 95.
    QStringList linhas{registro({{1, QStringLiteral("02RETORNO01")}, {12, servico.left(15)}, {47, cedente.left(30)}, {77, banco.left(18)},
                                 {95, data(gravacao)}, {109, QStringLiteral("00041")}, {395, QStringLiteral("000001")}})};
    for (const TituloRetorno &t : titulos)
        linhas << registro(QList<std::pair<int, QString>>{
                               {1, QStringLiteral("102")}, {4, QStringLiteral("11222333000181")}, {109, t.ocorrencia},
                               {111, data(t.pagamento)}, {153, QString(140, QLatin1Char('0'))}, {153, zeros(t.valor, 13)},
                               {176, zeros(t.tarifa, 13)}, {241, zeros(t.desconto, 13)}, {254, zeros(pago(t), 13)},
                               {267, zeros(t.encargos, 13)}, {395, zeros(linhas.size() + 1, 6)}}
                           + campos(t));
    // Counts itself: after a header and two titles it is number 000004.
    linhas << registro({{1, QStringLiteral("92") + banco.left(3)}, {395, zeros(linhas.size() + 1, 6)}});
    return arquivo(linhas);
}

QByteArray RetornoCnab400Bradesco(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos)
{
    return RetornoCnab400(QStringLiteral("237BRADESCO"), cedente, gravacao, titulos, [](const TituloRetorno &t) {
        // The title's number fills 71 to 81, so "12345" becomes "00000012345", and 82 follows it
        // directly.
        return QList<std::pair<int, QString>>{{22, QStringLiteral("009")}, {25, QStringLiteral("01234")}, {30, QStringLiteral("0098765")},
                                              {37, QStringLiteral("4")}, {71, t.numero.rightJustified(11, QLatin1Char('0'))},
                                              {82, QStringLiteral("0")}, {296, t.pagamento.addDays(1).toString(QStringLiteral("ddMMyy"))}};
    });
}

namespace {

// A CNAB 240 return as banks 001 and 104 write it: file header, batch header, a segment T and a
// segment U per title, batch and file trailers. `cabecalho` holds the bank's own fields of the file
// header (from position 33 on), `numero` those of segment T that carry the title's numbers.
QByteArray retornoCnab240(const QString &banco, const QString &nomeBanco, const QString &cedente, const QDate &gravacao,
                          const QList<std::pair<int, QString>> &cabecalho, const QList<TituloRetorno> &titulos,
                          const std::function<QList<std::pair<int, QString>>(const TituloRetorno &)> &numero)
{
    const auto registro = [](const QList<std::pair<int, QString>> &campos) { return ::registro(240, campos); };
    // An invalid date becomes eight zeros; data({}) below relies on this for titles without a
    // payment.
    const auto data = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"); };
    QStringList linhas{registro(QList<std::pair<int, QString>>{{1, banco + QStringLiteral("00000")}, {18, QStringLiteral("211222333000181")},
                                                               {73, cedente.left(30)}, {103, nomeBanco.left(30)}, {143, QStringLiteral("2")},
                                                               {144, data(gravacao)}, {158, QStringLiteral("000041")}}
                                + cabecalho),
                       registro({{1, banco + QStringLiteral("00011T01")}, {14, QStringLiteral("030")}, {18, QStringLiteral("2011222333000181")},
                                 {184, QStringLiteral("00000041")}, {192, data(gravacao)}})};
    // Runs on through both segments: the first title takes 1 and 2, the second 3 and 4.
    int sequencia = 0;
    for (const TituloRetorno &t : titulos) {
        const bool pagou = t.ocorrencia == QLatin1String("06") || t.ocorrencia == QLatin1String("17");
        linhas << registro(QList<std::pair<int, QString>>{{1, banco + QStringLiteral("00013")}, {9, zeros(++sequencia, 5)}, {14, QStringLiteral("T")},
                                                          {16, t.ocorrencia}, {74, data(t.pagamento)}, {82, zeros(t.valor, 15)},
                                                          {133, QStringLiteral("1")}, {134, QStringLiteral("000012345678909")},
                                                          {149, QStringLiteral("SACADO DE TESTE")}, {199, zeros(t.tarifa, 15)},
                                                          {214, QStringLiteral("0000000000")}}
                           + numero(t));
        // The amount at 93 is the paid one less the fee: 9700 paid with a fee of 250 gives 9450.
        // When nothing was paid it stays 0, as the subtraction would turn it negative.
        linhas << registro({{1, banco + QStringLiteral("00013")}, {9, zeros(++sequencia, 5)}, {14, QStringLiteral("U")}, {16, t.ocorrencia},
                            {18, zeros(t.encargos, 15)}, {33, zeros(t.desconto, 15)}, {48, zeros(0, 15)}, {63, zeros(0, 15)},
                            {78, zeros(pago(t), 15)}, {93, zeros(pago(t) == 0 ? 0 : pago(t) - t.tarifa, 15)}, {108, zeros(0, 15)},
                            {123, zeros(0, 15)}, {138, pagou ? data(t.pagamento) : data({})},
                            {146, pagou ? data(t.pagamento.addDays(1)) : data({})}});
    }
    // The batch total leaves out the file header but includes this trailer, so the two cancel out
    // and the current size is right. One title gives 4: batch header, T, U and trailer.
    linhas << registro({{1, banco + QStringLiteral("00015")}, {18, zeros(linhas.size(), 6)}});
    // The file total covers every line, this one included: 6 for one title.
    linhas << registro({{1, banco + QStringLiteral("99999")}, {18, QStringLiteral("000001")}, {24, zeros(linhas.size() + 1, 6)}});
    return arquivo(linhas);
}

} // namespace

QByteArray RetornoCnab240BancoBrasil(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos)
{
    return retornoCnab240(QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A."), cedente, gravacao,
                          {{33, QStringLiteral("001234567001917019  ")}, {53, QStringLiteral("012345")}, {59, QStringLiteral("0000000987654")}},
                          titulos, [](const TituloRetorno &t) {
                              // Title "42" gives "12345670000000042" at 38. The copy at 59 is
                              // padded with blanks to 15 columns and ends at 73, just before the
                              // date at 74.
                              return QList<std::pair<int, QString>>{
                                  {18, QStringLiteral("012345")}, {24, QStringLiteral("0000000987654")},
                                  {38, QStringLiteral("1234567") + t.numero.rightJustified(10, QLatin1Char('0'))}, {58, QStringLiteral("1")},
                                  {59, t.numero.leftJustified(15)}};
                          });
}

QByteArray RetornoCnab240Caixa(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos)
{
    return retornoCnab240(QStringLiteral("104"), QStringLiteral("CAIXA ECONOMICA FEDERAL"), cedente, gravacao,
                          {{33, QString(20, QLatin1Char('0'))}, {53, QStringLiteral("012340")}, {59, QStringLiteral("123456")},
                           {65, QStringLiteral("00000000")}},
                          titulos, [](const TituloRetorno &t) {
                              // The number appears three times: after "14" from 40 to 56, filled
                              // with zeros, and at 59 and 106, padded with blanks.
                              return QList<std::pair<int, QString>>{
                                  {18, QStringLiteral("012340")}, {24, QStringLiteral("123456")}, {30, QStringLiteral("000")},
                                  {33, QStringLiteral("000")}, {40, QStringLiteral("14") + t.numero.rightJustified(15, QLatin1Char('0'))},
                                  {58, QStringLiteral("1")}, {59, t.numero.leftJustified(11)}, {106, t.numero.leftJustified(25)},
                                  {131, QStringLiteral("09")}};
                          });
}
