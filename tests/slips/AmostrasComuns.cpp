/*
 * Fills the person, address and bank account records used in slip samples from plain text
 * arguments, so that a sample can be set up in one call per record. Each text view is copied into
 * a string, so the caller's text need not outlive the call.
 */
#include "tests/slips/AmostrasComuns.h"

#include "slips/cbModelo.h"

void PreencherPessoa(TcbPessoa &pessoa, TTipoInscricao tipo, QStringView documento, QStringView nome)
{
    pessoa.TipoInscricao = tipo;
    pessoa.NumeroCPFCGC = documento.toString();
    pessoa.Nome = nome.toString();
}

void PreencherEndereco(TcbEndereco &endereco, QStringView rua, QStringView numero, QStringView complemento,
                       QStringView bairro, QStringView cidade, QStringView estado, QStringView cep)
{
    endereco.Rua = rua.toString();
    endereco.Numero = numero.toString();
    endereco.Complemento = complemento.toString();
    endereco.Bairro = bairro.toString();
    endereco.Cidade = cidade.toString();
    endereco.Estado = estado.toString();
    endereco.CEP = cep.toString();
}

void PreencherConta(TcbContaBancaria &conta, QStringView banco, QStringView agencia, QStringView digitoAgencia,
                    QStringView numero, QStringView digitoConta)
{
    // The bank code goes through a setter of the nested bank object, while the other values are
    // assigned straight to fields. All of them stay text, so leading zeros in branch and account
    // numbers are kept.
    conta.Banco.setCodigo(banco.toString());
    conta.CodigoAgencia = agencia.toString();
    conta.DigitoAgencia = digitoAgencia.toString();
    conta.NumeroConta = numero.toString();
    conta.DigitoConta = digitoConta.toString();
}
