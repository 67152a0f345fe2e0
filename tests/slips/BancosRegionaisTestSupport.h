#pragma once

#include "SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// What the tests of banks 021, 027, 041, 070, 085, 097, 151 and 389 share.


// The remittance of a sample, in Windows-1252, compared with its golden file; produced twice (the
// titles are not changed) and also through GerarRemessa into a file.
inline void CompararRemessaComArquivoPadrao(void (*preencher)(TcbCobranca &), const QString &arquivoPadrao)
{
    TcbCobranca cobranca;
    preencher(cobranca);
    const QString texto = cobranca.RemessaArquivoObter();
    CompararComArquivoPadrao(Windows1252::encode(texto), arquivoPadrao);
    EXPECT_EQ(cobranca.RemessaArquivoObter(), texto);

    cobranca.NomeArquivo = GravarTemporario(QString(arquivoPadrao).replace(u'/', u'-'), QByteArray());
    ASSERT_TRUE(cobranca.GerarRemessa());
    QFile gravado(cobranca.NomeArquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    CompararComArquivoPadrao(gravado.readAll(), arquivoPadrao);
}

// Reads a return fixture, in CR LF as stored or with LF line ends, into `cobranca`.
inline void LerRetornoFixture(TcbCobranca &cobranca, const QString &fixture, bool comLf)
{
    QByteArray conteudo = LerFixture(fixture);
    if (comLf)
        conteudo = ComFimDeLinhaLf(conteudo);
    cobranca.NomeArquivo = GravarTemporario(QString(fixture).replace(u'/', u'-') + (comLf ? QStringLiteral("-lf") : QStringLiteral("-crlf")), conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
}

// The lines of a return fixture (Windows-1252, CR LF), to be changed and given to a driver directly.
inline QStringList LinhasDoRetorno(const QString &fixture)
{
    QStringList linhas = Windows1252::decode(LerFixture(fixture)).split(QStringLiteral("\r\n"));
    linhas.removeLast(); // after the last CR LF
    return linhas;
}

// Three lines of a CNAB 240 return of `banco`.
inline QStringList RetornoCnab240(const QString &banco)
{
    return {QString(240, u' ').replace(0, 3, banco).replace(142, 1, QStringLiteral("2")), QString(240, u'3'),
            QString(240, u'9')};
}
