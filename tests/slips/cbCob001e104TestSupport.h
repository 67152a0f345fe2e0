#pragma once

#include "SlipsTestSupport.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"

#include <QDate>
#include <functional>

// The people of the bank 001 and 104 fixtures (golden remittances, samples, worked values).

inline void PreencherCedente(TcbCedente &cedente, const char *banco, const char *codigoCedente, const char *conta)
{
    cedente.Nome = QStringLiteral("Imobiliária Lar Feliz Ltda");
    cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    cedente.CodigoCedente = QString::fromLatin1(codigoCedente);
    cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    cedente.ContaBancaria.NumeroConta = QString::fromLatin1(conta);
}

// An individual in São Paulo.
inline void SacadoPessoaFisica(TcbPessoa &sacado)
{
    sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    sacado.Nome = QStringLiteral("João da Silva");
    sacado.Endereco.Rua = QStringLiteral("Avenida Doutor Arnaldo");
    sacado.Endereco.Numero = QStringLiteral("120");
    sacado.Endereco.Complemento = QStringLiteral("Apto 3");
    sacado.Endereco.Bairro = QStringLiteral("Jardim Paulista");
    sacado.Endereco.CEP = QStringLiteral("01310100");
    sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    sacado.Endereco.Estado = QStringLiteral("SP");
}

// A company in Curitiba, without address complement.
inline void SacadoPessoaJuridica(TcbPessoa &sacado)
{
    sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    sacado.Nome = QStringLiteral("Comércio Ação & Cia");
    sacado.Endereco.Rua = QStringLiteral("Rua XV de Novembro");
    sacado.Endereco.Numero = QStringLiteral("1500");
    sacado.Endereco.Complemento = QString();
    sacado.Endereco.Bairro = QStringLiteral("Centro");
    sacado.Endereco.CEP = QStringLiteral("80020310");
    sacado.Endereco.Cidade = QStringLiteral("Curitiba");
    sacado.Endereco.Estado = QStringLiteral("PR");
}

// A payer of another kind (a condominium) in Santos.
inline void SacadoOutro(TcbPessoa &sacado)
{
    sacado.TipoInscricao = TTipoInscricao::tiOutro;
    sacado.NumeroCPFCGC = QStringLiteral("123");
    sacado.Nome = QStringLiteral("Condomínio Edifício Aurora");
    sacado.Endereco.Rua = QStringLiteral("Travessa Nove");
    sacado.Endereco.Numero = QStringLiteral("9");
    sacado.Endereco.Complemento = QStringLiteral("Loja 2");
    sacado.Endereco.Bairro = QStringLiteral("Boqueirão");
    sacado.Endereco.CEP = QStringLiteral("11045000");
    sacado.Endereco.Cidade = QStringLiteral("Santos");
    sacado.Endereco.Estado = QStringLiteral("SP");
}


// The remittance's lines without their CR LF.
inline QStringList LinhasDaRemessa(TcbCobranca &cobranca)
{
    return cobranca.RemessaArquivoObter().chopped(2).split(QStringLiteral("\r\n"));
}
