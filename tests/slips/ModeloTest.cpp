/*
 * Pins down the behaviour of the slip's data classes: how bank code, state and CEP are normalised
 * when set, what a new title holds, and how the title list copies, owns and finds its titles. The
 * copy test fills a title through a helper, adds it to a list and compares the two, both for what
 * must be carried over and for what must stay behind. The list test follows titles by address,
 * because the list takes over the objects passed to Insert.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbErros.h"
#include "slips/cbTitulo.h"

#include <gtest/gtest.h>

namespace {

// The setter trims, pads with zeros to three digits and keeps the last three of a longer code: "
// 33 " gives 033 and 9876 gives 876. A code of zeros only counts as no code and reads back empty.
TEST(TcbBanco, CodigoComTresDigitos)
{
    const std::pair<const char *, const char *> casos[] = {
        {"", ""}, {"0", ""}, {"000", ""}, {"1", "001"}, {"41", "041"}, {"0237", "237"}, {"9876", "876"}, {" 33 ", "033"},
    };
    for (const auto &[valor, esperado] : casos) {
        TcbBanco banco;
        banco.setCodigo(QString::fromLatin1(valor));
        EXPECT_EQ(banco.Codigo(), QString::fromLatin1(esperado)) << valor;
    }
    // Without a code there is no check digit to compute, so the result is empty and not "0".
    TcbBanco semCodigo;
    EXPECT_EQ(semCodigo.Digito(), QString());
}

// Callers that leave these fields alone rely on these defaults, so changing one changes the slips
// and files of each such caller. The due date starts invalid, which is how a missing date is told
// from a real one.
TEST(TcbTitulo, ValoresIniciais)
{
    const TcbTitulo titulo;
    EXPECT_EQ(titulo.LocalPagamento, u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(titulo.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(titulo.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(titulo.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(titulo.EspecieDocumento, TEspecieDocumento::edAluguel);
    EXPECT_EQ(titulo.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_FALSE(titulo.DataVencimento.isValid());
    EXPECT_TRUE(titulo.ValorDocumento.isZero());
    EXPECT_FALSE(titulo.Carne);
}

// The cut happens on assignment, with no error: two characters for the state, nine for the CEP
// with its hyphen. The ten characters of 01234-5678 therefore lose the final 8.
TEST(TcbEndereco, EstadoECepCortados)
{
    TcbEndereco endereco;
    endereco.Estado = QStringLiteral("SPX");
    endereco.CEP = QStringLiteral("01234-5678");
    EXPECT_EQ(endereco.Estado.texto(), u"SP");
    EXPECT_EQ(endereco.CEP.texto(), u"01234-567");
}

// Bank files take the CEP's digits: the hyphen (and dots) must not push the last digit out of the field.
TEST(TcbEndereco, CepDigitosParaOsArquivos)
{
    // Only separators are removed. A short CEP is not padded: 01.430-00 gives the seven digits
    // 0143000, and filling the field is left to whoever writes the record.
    const std::pair<const char *, const char *> casos[] = {
        {"01430-000", "01430000"}, {"01430000", "01430000"}, {"01.430-00", "0143000"}, {"01430", "01430"}, {"", ""},
    };
    for (const auto &[cep, digitos] : casos) {
        TcbEndereco endereco;
        endereco.CEP = QString::fromLatin1(cep);
        EXPECT_EQ(endereco.CepDigitos(), QString::fromLatin1(digitos)) << cep;
    }
}

// Gives the title values that differ from the defaults checked in ValoresIniciais, so a field the
// copy forgets shows up as a difference. A field newly added to the title should be set here and
// then compared, or expected empty, in the copy test.
void Preencher(TcbTitulo &t)
{
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    t.OcorrenciaOriginal = QStringLiteral("06");
    t.DescricaoOcorrenciaOriginal = QStringLiteral("06-Liquidação");
    t.MotivoRejeicaoComando = QStringLiteral("00");
    t.DescricaoMotivoRejeicaoComando = QStringLiteral("aceita");
    t.LocalPagamento = QStringLiteral("Em qualquer banco");
    t.Cedente.Nome = QStringLiteral("Imobiliária Exemplo");
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.CodigoCedente = QStringLiteral("4567");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t.Cedente.AgenciaCodigoCedente = QStringLiteral("0905-1/0098765-4");
    t.Cedente.RemessaNumero = QStringLiteral("12");
    t.Cedente.RemessaProtestar = QStringLiteral("Sim");
    t.Cedente.RemessaProtestarDias = QStringLiteral("5");
    t.Cedente.RemessaBoletoReceberAte = QStringLiteral("30");
    // The code goes through the setter, which normalises it; UsoBanco is a plain member and is one
    // of the values the copy must not carry.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("uso");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0905");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.Endereco.CEP = QStringLiteral("01310-100");
    t.Sacado.Nome = QStringLiteral("Ana");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua A");
    t.Empresa.NomeRazao = QStringLiteral("Empresa");
    t.SeuNumero = QStringLiteral("S1");
    t.NossoNumero = QStringLiteral("45678901");
    t.NossoNumeroSaida = QStringLiteral("00/00045678901-3");
    t.NumeroDocumento = QStringLiteral("D1");
    t.Carteira = QStringLiteral("09");
    t.CarteiraSaida = QStringLiteral("09");
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataBaixa = QDate(2026, 4, 10);
    t.ValorDocumento = Currency::fromCents(123456);
    t.ValorOutrosCreditos = Currency::fromCents(7);
    t.Instrucoes = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    t.ResumoCobranca = QStringList{QStringLiteral("resumo")};
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    t.Carne = true;
    t.ContraApresentacao = true;
}

// Add takes the title by value of its contents: it stores a separate object and returns its index,
// 0 for the first. The fields split into two groups, those carried over and those left at their
// empty or false state, and a change in Add must keep each field in its group.
TEST(TcbTituloList, AddCopiaSemAsSaidasNemAEmpresa)
{
    TcbTitulo original;
    Preencher(original);
    TcbTituloList lista;
    // An assertion that stops the test, since Items(0) below would raise on an empty list.
    ASSERT_EQ(lista.Add(original), 0);
    const TcbTitulo &copia = lista.Items(0);
    // Different addresses prove a real copy; otherwise the comparisons below would compare the
    // title with itself.
    ASSERT_NE(&copia, &original);

    EXPECT_EQ(copia.TipoOcorrencia, original.TipoOcorrencia);
    EXPECT_EQ(copia.OcorrenciaOriginal, original.OcorrenciaOriginal);
    EXPECT_EQ(copia.DescricaoMotivoRejeicaoComando, original.DescricaoMotivoRejeicaoComando);
    EXPECT_EQ(copia.LocalPagamento, original.LocalPagamento);
    EXPECT_EQ(copia.Cedente.Nome, original.Cedente.Nome);
    EXPECT_EQ(copia.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(copia.Cedente.CodigoCedente, u"4567");
    EXPECT_EQ(copia.Cedente.RemessaProtestarDias, u"5");
    EXPECT_EQ(copia.Cedente.RemessaBoletoReceberAte, u"30");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), u"237");
    EXPECT_EQ(copia.Cedente.ContaBancaria.NumeroConta, u"98765");
    EXPECT_EQ(copia.Cedente.Endereco.CEP.texto(), u"01310-100");
    EXPECT_EQ(copia.Sacado.Endereco.Rua, u"Rua A");
    EXPECT_EQ(copia.AceiteDocumento, TAceiteDocumento::adSim);
    EXPECT_EQ(copia.EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(copia.DataVencimento, original.DataVencimento);
    EXPECT_EQ(copia.DataBaixa, original.DataBaixa);
    EXPECT_EQ(copia.ValorDocumento, original.ValorDocumento);
    EXPECT_EQ(copia.ValorOutrosCreditos, original.ValorOutrosCreditos);
    EXPECT_EQ(copia.Instrucoes, original.Instrucoes);
    EXPECT_EQ(copia.ResumoCobranca, original.ResumoCobranca);
    EXPECT_EQ(copia.EmissaoBoleto, TEmissaoBoleto::ebBancoEmite);

    // Outputs, the company, the booklet and presentation flags and the bank's free text stay behind.
    EXPECT_TRUE(copia.NossoNumeroSaida.isEmpty());
    // Carteira and CarteiraSaida hold the same text in the original, so this also shows that the
    // output field is not refilled from the input one.
    EXPECT_TRUE(copia.CarteiraSaida.isEmpty());
    EXPECT_TRUE(copia.Cedente.AgenciaCodigoCedente.isEmpty());
    EXPECT_TRUE(copia.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    EXPECT_TRUE(copia.Empresa.NomeRazao.isEmpty());
    EXPECT_FALSE(copia.Carne);
    EXPECT_FALSE(copia.ContraApresentacao);
}

// Covers positions, ownership and bounds. Insert shifts later titles up, Remove closes the gap and
// returns the index the title had, or -1 for one that is not in the list.
TEST(TcbTituloList, InsertRemoveEIndices)
{
    TcbTituloList lista;
    auto primeiro = std::make_unique<TcbTitulo>();
    auto segundo = std::make_unique<TcbTitulo>();
    // The addresses are taken before the moves, because afterwards the unique_ptrs are empty. They
    // serve only to identify the titles.
    const TcbTitulo *p1 = primeiro.get();
    const TcbTitulo *p2 = segundo.get();
    lista.Insert(0, std::move(segundo));
    // Inserting at 0 a second time pushes the earlier title to index 1, which gives the order p1,
    // p2.
    lista.Insert(0, std::move(primeiro));
    EXPECT_EQ(&lista.Items(0), p1);
    EXPECT_EQ(lista.IndexOf(p2), 1);

    TcbTitulo deFora;
    EXPECT_EQ(lista.Remove(&deFora), -1);
    // p1 is not used after this call, as the list owned the title and has let it go.
    EXPECT_EQ(lista.Remove(p1), 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.IndexOf(p2), 0);

    // One title is left, so 0 is the only valid index; 1 is just past the end and -1 just before
    // the start.
    EXPECT_THROW(lista.Items(1), SlipError);
    EXPECT_THROW(lista.Items(-1), SlipError);
    // Position 3 would leave a gap after the single title, so it is refused instead of being moved
    // to the end.
    EXPECT_THROW(lista.Insert(3, std::make_unique<TcbTitulo>()), SlipError);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

} // namespace
