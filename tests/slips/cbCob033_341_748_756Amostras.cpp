/*
 * Fills the assignor, the two payers' titles and the collection header that several banks' golden
 * remittances share. A bank's own test calls these fillers and then adds account, carteira and our
 * numbers. They write into the caller's object and leave the other fields as they were, so a title
 * reused for both samples has to be filled in the order 1, then 2.
 */
#include "tests/slips/cbCob033_341_748_756Amostras.h"

#include "tests/slips/AmostrasComuns.h"
#include "platform/core/Windows1252.h"
#include "slips/cbErros.h"

namespace AmostrasCooperativasEPrivados {

// Account, agency and assignor code are left for the caller, as they differ from bank to bank.
void PreencherCedente(TcbCedente &cedente, const QString &banco)
{
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Horizonte Ltda");
    cedente.ContaBancaria.Banco.setCodigo(banco);
}

void PreencherTitulo1(TcbTitulo &titulo)
{
    TcbPessoa &sacado = titulo.Sacado;
    PreencherPessoa(sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(sacado.Endereco, u"Rua das Acácias", u"120", u"Apto 31", u"Jardim Paulista", u"São Paulo", u"SP",
                      u"01415000");
    titulo.NumeroDocumento = QStringLiteral("ALUG-0001");
    titulo.SeuNumero = QStringLiteral("1001");
    titulo.DataDocumento = QDate(2026, 3, 15);
    titulo.DataVencimento = QDate(2026, 4, 10);
    titulo.ValorDocumento = Currency::fromCents(123456);
    // The charges agree with the instruction lines below: 0,033% of 1.234,56 is 0,41 a day, and 2%
    // is 24,69. Change the amount and these have to follow.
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
    PreencherPessoa(sacado, TTipoInscricao::tiPessoaJuridica, u"44555666000199", u"Comércio Aurora S/A");
    PreencherEndereco(sacado.Endereco, u"Avenida Brasil", u"2000", u"", u"Centro", u"Rio de Janeiro", u"RJ",
                      u"20040002");
    titulo.NumeroDocumento = QStringLiteral("ALUG-0002");
    titulo.SeuNumero = QStringLiteral("1002");
    titulo.DataDocumento = QDate(2026, 3, 15);
    titulo.DataVencimento = QDate(2026, 4, 20);
    titulo.ValorDocumento = Currency::fromUnits(850);
    // Interest and fine are reset along with their dates, because the object may still hold those
    // of the first title.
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
    // The file date comes from the same moment the tests give to their fixed clock.
    cobranca.DataArquivo = momento.date();
    cobranca.NumeroArquivo = 7;
    cobranca.LayoutArquivo = layout;
}

} // namespace AmostrasCooperativasEPrivados
