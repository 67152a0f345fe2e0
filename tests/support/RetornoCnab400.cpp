#include "tests/support/RetornoCnab400.h"

#include <QStringList>

QByteArray RetornoCnab400Bradesco(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos)
{
    const auto registro = [](std::initializer_list<std::pair<int, QString>> campos) {
        QString linha(400, QLatin1Char(' '));
        for (const auto &[inicio, texto] : campos)
            linha.replace(inicio - 1, texto.size(), texto);
        return linha;
    };
    const auto zeros = [](qint64 n, int largura) { return QString::number(n).rightJustified(largura, QLatin1Char('0')); };
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("ddMMyy")); };
    QStringList linhas{registro({{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, cedente.left(30)}, {77, QStringLiteral("237BRADESCO")},
                                 {95, data(gravacao)}, {109, QStringLiteral("00041")}, {395, QStringLiteral("000001")}})};
    for (const TituloRetorno &t : titulos)
        linhas << registro({{1, QStringLiteral("102")}, {4, QStringLiteral("11222333000181")}, {22, QStringLiteral("009")},
                            {25, QStringLiteral("01234")}, {30, QStringLiteral("0098765")}, {37, QStringLiteral("4")},
                            {71, t.numero.rightJustified(11, QLatin1Char('0'))}, {82, QStringLiteral("0")}, {109, t.ocorrencia},
                            {111, data(t.pagamento)}, {153, QString(140, QLatin1Char('0'))}, {153, zeros(t.valor, 13)},
                            {176, zeros(t.tarifa, 13)}, {241, zeros(t.desconto, 13)}, {254, zeros(t.pago, 13)},
                            {267, zeros(t.encargos, 13)}, {296, data(t.pagamento.addDays(1))}, {395, zeros(linhas.size() + 1, 6)}});
    linhas << registro({{1, QStringLiteral("9201237")}, {395, zeros(linhas.size() + 1, 6)}});
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}
