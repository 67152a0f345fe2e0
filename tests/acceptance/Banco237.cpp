/*
 * Takes the bank's part in the exchange of files: it reads the titles out of a remittance by fixed
 * column positions and writes the return that reports them paid. The first 11 characters of a
 * title's number tie the two files together, and amounts stay in whole cents throughout.
 */
#include "tests/acceptance/Banco237.h"

#include "tests/support/RetornoCnab400.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

QList<TituloRemessa> remessaLer(const QString &caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QList<TituloRemessa> titulos;
    for (const QByteArray &linha : arquivo.readAll().split('\n')) {
        // Title records begin with '1'; other records, and the empty piece after the last line
        // break, are passed over.
        if (!linha.startsWith('1'))
            continue;
        const QString r = QString::fromLatin1(linha);
        // mid() counts from zero, so mid(70, 12) is columns 71 to 82. Qt reads a two-digit year as
        // 19yy, hence the added century: "100326" becomes 1926 and then 10/03/2026.
        titulos.append({r.mid(70, 12), r.mid(110, 10).trimmed(), QDate::fromString(r.mid(120, 6), QStringLiteral("ddMMyy")).addYears(100),
                        r.mid(126, 13).toLongLong(), r.mid(92, 1), r.mid(160, 13).toLongLong()});
    }
    return titulos;
}

QString retornoDoBanco(const QString &pasta, const QString &nome, const QDate &gravacao,
                       const QList<std::tuple<TituloRemessa, QDate, qint64>> &pagos)
{
    QList<TituloRetorno> titulos;
    // The last field is the total received: 250000 of face value with 300 of charges gives 250300.
    for (const auto &[titulo, pagamento, encargos] : pagos)
        titulos.append({titulo.nossoNumero.left(11), QStringLiteral("06"), pagamento, titulo.valor, 0, encargos, titulo.valor + encargos});
    QHash<QString, QString> documentos;
    // The callback below receives only the return's title, so the document number is looked up
    // again by the shortened number.
    for (const auto &[titulo, pagamento, encargos] : pagos)
        documentos.insert(titulo.nossoNumero.left(11), titulo.documento);
    const QByteArray conteudo = RetornoCnab400(QStringLiteral("237BRADESCO"), QStringLiteral("IMOBILIARIA HORIZONTE LTDA"), gravacao, titulos,
                                               [documentos](const TituloRetorno &t) {
                                                   return QList<std::pair<int, QString>>{
                                                       {22, QStringLiteral("009")}, {25, QStringLiteral("01234")}, {30, QStringLiteral("0012345")},
                                                       {37, QStringLiteral("6")}, {71, t.numero}, {117, documentos.value(t.numero).leftJustified(10)},
                                                       {296, t.pagamento.addDays(1).toString(QStringLiteral("ddMMyy"))}};
                                               });
    const QString caminho = QDir(pasta).filePath(nome);
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(conteudo);
    return caminho;
}
