/*
 * Holds the copying and code rules of the slip's people, accounts and banks. Each Assign copies
 * its own fields and hands owned parts to their Assign, from assignor to person to account to
 * bank.
 */
#include "slips/cbModelo.h"

#include "slips/cbRotinas.h"

QString TcbEndereco::CepDigitos() const
{
    // Works on a copy, so CEP keeps its punctuation. Characters other than hyphens and dots stay.
    QString digitos = CEP.texto();
    digitos.remove(u'-');
    digitos.remove(u'.');
    return digitos;
}

void TcbBanco::setCodigo(const QString &codigo)
{
    const QString formatado = FormatarCampo(codigo, 3, Alinhamento::Direita, u'0');
    // Testing after formatting covers every spelling of zero at once and leaves m_codigo either
    // empty or three digits long.
    m_codigo = formatado == u"000" ? QString() : formatado;
}

QString TcbBanco::Digito() const
{
    return m_codigo.isEmpty() ? QString() : Modulo11(m_codigo, 9, false);
}

void TcbContaBancaria::Assign(const TcbContaBancaria &AContaBancaria)
{
    // Takes over the bank's code only; the target's UsoBanco stays as it was.
    Banco.Assign(AContaBancaria.Banco);
    CodigoAgencia = AContaBancaria.CodigoAgencia;
    DigitoAgencia = AContaBancaria.DigitoAgencia;
    NumeroConta = AContaBancaria.NumeroConta;
    DigitoConta = AContaBancaria.DigitoConta;
    NomeCliente = AContaBancaria.NomeCliente;
}

void TcbPessoa::Assign(const TcbPessoa &APessoa)
{
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TcbCedente::Assign(const TcbCedente &ACedente)
{
    // Assign is not virtual, so calling it through a TcbPessoa reference would copy this part
    // alone. A field added to the class must be added below too.
    TcbPessoa::Assign(ACedente);
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    RemessaNumero = ACedente.RemessaNumero;
    RemessaProtestar = ACedente.RemessaProtestar;
    RemessaProtestarDias = ACedente.RemessaProtestarDias;
    RemessaBoletoEmissao = ACedente.RemessaBoletoEmissao;
    RemessaDebitoAutomatico = ACedente.RemessaDebitoAutomatico;
    RemessaExibirNumeroBancario = ACedente.RemessaExibirNumeroBancario;
    RemessaExibirJurosMulta = ACedente.RemessaExibirJurosMulta;
    ComplementoMultaEnviar = ACedente.ComplementoMultaEnviar;
    RemessaBoletoReceberAte = ACedente.RemessaBoletoReceberAte;
}
