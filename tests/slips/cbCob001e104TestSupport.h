#pragma once

#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/SlipsTestSupport.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"

#include <QDate>
#include <QDateTime>
#include <functional>

// The people of the bank 001 and 104 fixtures (golden remittances, samples, worked values).

inline void PreencherCedente(TcbCedente &cedente, const char *banco, const char *codigoCedente, const char *conta)
{
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"12345678000195", u"Imobiliária Lar Feliz Ltda");
    cedente.CodigoCedente = QString::fromLatin1(codigoCedente);
    cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    cedente.ContaBancaria.NumeroConta = QString::fromLatin1(conta);
}

// An individual in São Paulo.
inline void SacadoPessoaFisica(TcbPessoa &sacado)
{
    PreencherPessoa(sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"João da Silva");
    PreencherEndereco(sacado.Endereco, u"Avenida Doutor Arnaldo", u"120", u"Apto 3", u"Jardim Paulista", u"São Paulo",
                      u"SP", u"01310100");
}

// A company in Curitiba, without address complement.
inline void SacadoPessoaJuridica(TcbPessoa &sacado)
{
    PreencherPessoa(sacado, TTipoInscricao::tiPessoaJuridica, u"98765432000110", u"Comércio Ação & Cia");
    PreencherEndereco(sacado.Endereco, u"Rua XV de Novembro", u"1500", u"", u"Centro", u"Curitiba", u"PR", u"80020310");
}

// A payer of another kind (a condominium) in Santos.
inline void SacadoOutro(TcbPessoa &sacado)
{
    PreencherPessoa(sacado, TTipoInscricao::tiOutro, u"123", u"Condomínio Edifício Aurora");
    PreencherEndereco(sacado.Endereco, u"Travessa Nove", u"9", u"Loja 2", u"Boqueirão", u"Santos", u"SP", u"11045000");
}


// The collection of the golden files: file 37 of 13/12/2026.
inline void PreencherCabecalho(TcbCobranca &cobranca, TLayoutArquivo layout)
{
    cobranca.LayoutArquivo = layout;
    cobranca.NumeroArquivo = 37;
    cobranca.DataArquivo = QDate(2026, 12, 13);
}

// The clock of the golden files.
inline QDateTime MomentoDaRemessa()
{
    return QDateTime(QDate(2026, 12, 13), QTime(10, 30, 45));
}

// The remittance's lines without their CR LF.
inline QStringList LinhasDaRemessa(TcbCobranca &cobranca)
{
    return cobranca.RemessaArquivoObter().chopped(2).split(QStringLiteral("\r\n"));
}
