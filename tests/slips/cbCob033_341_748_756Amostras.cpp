#include "cbCob033_341_748_756Amostras.h"

#include "platform/core/Windows1252.h"
#include "slips/cbErros.h"

namespace AmostrasCooperativasEPrivados {

void PreencherCedente(TcbCedente &cedente, const QString &banco)
{
    cedente.Nome = QStringLiteral("Imobiliária Horizonte Ltda");
    cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    cedente.NumeroCPFCGC = QStringLiteral("11222333000181");
    cedente.ContaBancaria.Banco.setCodigo(banco);
}

void PreencherTitulo1(TcbTitulo &titulo)
{
    TcbPessoa &sacado = titulo.Sacado;
    sacado.Nome = QStringLiteral("José da Conceição");
    sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    sacado.Endereco.Rua = QStringLiteral("Rua das Acácias");
    sacado.Endereco.Numero = QStringLiteral("120");
    sacado.Endereco.Complemento = QStringLiteral("Apto 31");
    sacado.Endereco.Bairro = QStringLiteral("Jardim Paulista");
    sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    sacado.Endereco.Estado = QStringLiteral("SP");
    sacado.Endereco.CEP = QStringLiteral("01415000");
    titulo.NumeroDocumento = QStringLiteral("ALUG-0001");
    titulo.SeuNumero = QStringLiteral("1001");
    titulo.DataDocumento = QDate(2026, 3, 15);
    titulo.DataVencimento = QDate(2026, 4, 10);
    titulo.ValorDocumento = Currency::fromCents(123456);
    titulo.ValorMoraJuros = Currency::fromCents(41);
    titulo.DataMoraJuros = QDate(2026, 4, 11);
    titulo.ValorMulta = Currency::fromCents(2469);
    titulo.DataMulta = QDate(2026, 4, 11);
    titulo.Instrucoes = {QStringLiteral("APOS 11/04/2026 MULTA DE 2,00%"),
                         QStringLiteral("APOS 11/04/2026 JUROS AO DIA DE 0,033%")};
}

void PreencherTitulo2(TcbTitulo &titulo)
{
    TcbPessoa &sacado = titulo.Sacado;
    sacado.Nome = QStringLiteral("Comércio Aurora S/A");
    sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("44555666000199");
    sacado.Endereco.Rua = QStringLiteral("Avenida Brasil");
    sacado.Endereco.Numero = QStringLiteral("2000");
    sacado.Endereco.Complemento = QString();
    sacado.Endereco.Bairro = QStringLiteral("Centro");
    sacado.Endereco.Cidade = QStringLiteral("Rio de Janeiro");
    sacado.Endereco.Estado = QStringLiteral("RJ");
    sacado.Endereco.CEP = QStringLiteral("20040002");
    titulo.NumeroDocumento = QStringLiteral("ALUG-0002");
    titulo.SeuNumero = QStringLiteral("1002");
    titulo.DataDocumento = QDate(2026, 3, 15);
    titulo.DataVencimento = QDate(2026, 4, 20);
    titulo.ValorDocumento = Currency::fromUnits(850);
    titulo.ValorMoraJuros = Currency();
    titulo.DataMoraJuros = QDate();
    titulo.ValorMulta = Currency();
    titulo.DataMulta = QDate();
    titulo.ValorDesconto = Currency::fromUnits(10);
    titulo.DataDesconto = QDate(2026, 4, 15);
    titulo.Instrucoes = {QStringLiteral("CONTRATO LOCACAO 77")};
}

void PrepararCobranca(TcbCobranca &cobranca, TLayoutArquivo layout)
{
    cobranca.DataArquivo = momento.date();
    cobranca.NumeroArquivo = 7;
    cobranca.LayoutArquivo = layout;
}

} // namespace AmostrasCooperativasEPrivados
