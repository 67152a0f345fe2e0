/*
 * Fixes the wording of the return listing. The first test checks the text given for a sample of
 * occurrence types, including those that share the fallback. The second builds a billing in memory
 * with one title and compares the whole report with the expected lines, so that order, blank
 * lines, labels and derived values are all covered at once.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbCobranca.h"
#include "slips/cbTipoOcorrencia.h"

#include <gtest/gtest.h>

namespace {

// Several types have no text of their own and share the fallback for unidentified occurrences.
// toRetornoOutrasOcorrencias is not one of them: it has its own wording, and the two must not be
// merged.
TEST(TipoOcorrencia, TextosDaListagem)
{
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRemessaRegistrar), u"Registrar o título no banco");
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRemessaAlterarNumeroControle), u"Outra ocorrência não identificada");
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRetornoLiquidadoEmCartorio), u"Outra ocorrência não identificada");
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRetornoRecebimentoInstrucaoDispensarJuros),
              u"Recebimento de instrucão para dispensar juros");
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRetornoDebitoTarifas), u"Débito de tarifas");
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRetornoAcertoDepositaria), u"Outra ocorrência não identificada");
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRetornoOutrasOcorrencias), u"Outra ocorrência de retorno");
}

TEST(Relatorio, CabecalhoEUmTitulo)
{
    TcbCobranca cobranca;
    // Only printed in the header; no file is read in this test, so the name need not exist.
    cobranca.NomeArquivo = QStringLiteral("CB090301.RET");
    cobranca.NumeroArquivo = 412;
    cobranca.DataArquivo = QDate(2026, 3, 9);
    TcbTitulo t;
    // The type gives the sentence "O título foi liquidado", while the line below it in the report
    // prints the bank's own description as stored.
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    t.OcorrenciaOriginal = QStringLiteral("06");
    t.DescricaoOcorrenciaOriginal = QStringLiteral("06-Liquidação normal");
    // Stored without a check digit, yet the report prints 00000001001-7. The 7 agrees with modulo
    // 11 over 09 and this number with weights 2 to 7: the sum is 70, the remainder 4, and 11 - 4 =
    // 7.
    t.NossoNumero = QStringLiteral("00000001001");
    t.Carteira = QStringLiteral("09");
    t.NumeroDocumento = QStringLiteral("ALUG-0001");
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataCredito = QDate(2026, 3, 11);
    // The report's credit line is derived from these amounts: 2468.10 less 2.50 of costs and 10.00
    // of discount, plus 0.62 of interest, gives 2456.22.
    t.ValorDocumento = Currency::fromCents(246810);
    t.ValorDespesaCobranca = Currency::fromCents(250);
    t.ValorDesconto = Currency::fromCents(1000);
    t.ValorMoraJuros = Currency::fromCents(62);
    t.DataMoraJuros = QDate(2026, 3, 11);
    t.Cedente.Nome = QStringLiteral("Imobiliária");
    // The type of registration selects the label and mask: CNPJ here, CPF for the payer, whose
    // type stays at its default of natural person.
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    // The blanks around this code and after the agency are there to show that the report trims
    // them. The code has no check digit, so its line ends in a bare hyphen.
    t.Cedente.CodigoCedente = QStringLiteral(" 4271593 ");
    // The report derives both the digit 2 and the bank's name from this code alone.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234 ");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("4");
    t.Sacado.Nome = QStringLiteral("José");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    // Only street, number, city and state are filled. The separators of the absent parts are still
    // printed, hence the run of hyphens in the expected address.
    t.Sacado.Endereco.Rua = QStringLiteral("Rua A");
    t.Sacado.Endereco.Numero = QStringLiteral("10");
    t.Sacado.Endereco.Cidade = QStringLiteral("Santos");
    t.Sacado.Endereco.Estado = QStringLiteral("SP");
    t.Instrucoes = {QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    // The list keeps a copy, so the title must be complete before this call; later changes to t
    // would not reach the report.
    cobranca.Titulos.Add(t);

    // Layout CNAB400 and movement Retorno are not set above, so these two lines also fix the
    // billing's defaults. Each instruction takes a line of its own, and the title closes with a
    // blank line and 80 hyphens, unlike the equals signs of the header.
    const QStringList esperado = {
        QString(80, u'='),
        QString(),
        QStringLiteral("Nome do arquivo  : CB090301.RET"),
        QStringLiteral("Número do arquivo: 412"),
        QStringLiteral("Data do arquivo  : 09/03/2026"),
        QStringLiteral("Layout do arquivo: CNAB400"),
        QStringLiteral("Tipo de movimento: Retorno"),
        QString(),
        QString(80, u'='),
        QString(),
        QStringLiteral("Tipo ocorrência  : O título foi liquidado"),
        QStringLiteral("Ocorrênc original: 06-Liquidação normal"),
        QStringLiteral("Nosso número     : 00000001001-7"),
        QStringLiteral("Carteira         : 09"),
        QStringLiteral("Número documento : ALUG-0001"),
        QStringLiteral("Data vencimento  : 10/03/2026"),
        QStringLiteral("Data crédito     : 11/03/2026"),
        QStringLiteral("Valor documento  : 2468,1"),
        QStringLiteral("Despesa cobrança : 2,50"),
        QStringLiteral("Valor desconto   : 10,00"),
        QStringLiteral("Juros a partir de: 11/03/2026"),
        QStringLiteral("Valor juros/dia  : 0,62"),
        QStringLiteral("Valor do crédito : 2456,22"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CNPJ     : Imobiliária / 12.345.678/0001-95"),
        QStringLiteral(" Banco/Ag./Conta : 237-2 - BRADESCO / 1234 / 98765-4"),
        QStringLiteral(" Código cedente  : 4271593-"),
        QStringLiteral("SACADO"),
        QStringLiteral(" Nome / CPF      : José / 123.456.789-09"),
        QStringLiteral(" Endereço        : Rua A 10  -  - Santos - SP - "),
        QStringLiteral("<INSTRUÇÕES>     :"),
        QStringLiteral("linha 1"),
        QStringLiteral("linha 2"),
        QString(),
        QString(80, u'-'),
    };
    EXPECT_EQ(cobranca.Relatorio(), esperado);
}

} // namespace
