/*
 * Reads the CNAB 400 return file of bank 422 by supplying only what is specific to this bank to a
 * reader shared with bank 409. LerRetorno passes the lines on with a callback, which calls
 * Cobranca409e422::LerCNAB400 with the retorno422 record. That record holds the bank's code and
 * name, the table of occurrence texts and lerProprios, which copies this bank's own columns from a
 * line into a title. No state is kept between calls: the results go into the TcbCobranca that the
 * caller passes in.
 */
#include "slips/bancos/422/cbCob422.h"

#include "slips/bancos/comum/cbCob409e422Retorno.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::TextoDoCodigo;

namespace {

// Reached only through the function pointer in retorno422, so its signature, an int in and a
// QString out, has to stay what BancoRetorno expects. The numbers are not contiguous: 8, 17, 18
// and 22, for instance, have no entry, and what such a number yields is decided by TextoDoCodigo.
QString textoOcorrencia(int numero)
{
    // The keys are plain decimal ints while the texts keep the two-digit form of the code. Do not
    // write a key with a leading zero to match its text: in C++ that makes an octal literal, so
    // 010 would be the number 8, and 08 or 09 would not compile.
    return TextoDoCodigo(numero, {
        {2, u"02-ENTRADA CONFIRMADA"},
        {3, u"03-ENTRADA REJEITADA"},
        {4, u"04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
        {5, u"05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
        {6, u"06-LIQUIDAÇÃO NORMAL"},
        {7, u"07-LIQUIDAÇÃO PARCIAL"},
        {9, u"09-BAIXADO AUTOMATICAMENTE"},
        {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
        {11, u"11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
        {12, u"12-ABATIMENTO CONCEDIDO"},
        {13, u"13-ABATIMENTO CANCELADO"},
        {14, u"14-VENCIMENTO ALTERADO"},
        {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
        {16, u"16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
        {19, u"19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
        {20, u"20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
        {21, u"21-TRANSFERÊNCIA DE CEDENTE"},
        {23, u"23-TÍTULO ENVIADO A CARTÓRIO"},
        {40, u"40-BAIXA DE TÍTULO PROTESTADO"},
        {41, u"41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
        {42, u"42-TÍTULO RETIRADO DO CARTÓRIO"},
        {43, u"43-DESPESA DE CARTÓRIO"},
        {51, u"51-VALOR DO TÍTULO ALTERADO"},
    });
}

// By the number in positions 105-107.
QString textoMotivo(int numero)
{
    // The entries run from 1 to 99 without a gap, and each text repeats its key padded to three
    // digits, so key 11 goes with "011-". Zero has no entry. Since key and text are separate
    // values, a new or changed entry needs both edited together.
    return TextoDoCodigo(numero, {
        {1, u"001-MOEDA INVÁLIDA"},
        {2, u"002-MOEDA INVÁLIDA PARA CARTEIRA"},
        {3, u"003-CARTEIRA 3 INVÁLIDA PARA TIPO DE MOEDA"},
        {4, u"004-TIPO DE IOF. INVÁLIDO PARA COBRANÇA DE SEGUROS"},
        {5, u"005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)"},
        {6, u"006-VALOR DE IOF INVÁLIDO (SEGUROS)"},
        {7, u"007-CEP NÃO CORRESPONDE UF"},
        {8, u"008-VALOR JUROS MAIOR QUE 5% DO VALOR DO TÍTULO"},
        {9, u"009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANCA EXPRESS"},
        {10, u"010-SEU NUMERO - NÃO NUMÉRICO PARA CHEQUE"},
        {11, u"011-NOSSO NÚMERO FORA DA FAIXA"},
        {12, u"012-CEP DE CIDADE INEXISTENTE"},
        {13, u"013-CEP FORA DE FAIXA DA CIDADE"},
        {14, u"014-UF INVALIDO PARA CEP DA CIDADE"},
        {15, u"015-CEP ZERADO"},
        {16, u"016-CEP NÃO CONSTA NA TABELA SAFRA"},
        {17, u"017-CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE"},
        {18, u"018-DADOS DO CHEQUE NÃO NÚMERICO"},
        {19, u"019-PROTESTO IMPRATICÁVEL"},
        {20, u"020-PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA"},
        {21, u"021-SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
        {22, u"022-SEGUNDA INSTR. ( 10 ) E TERCEIRA INSTR. INVALIDA"},
        {23, u"023-TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
        {24, u"024-DIGITO VERIFICADOR  C1 INVÁLIDO"},
        {25, u"025-DIGITO VERIFICADOR  C2 INVÁLIDO"},
        {26, u"026-CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"},
        {27, u"027-OPERAÇÃO INVÁLIDA PARA O CLIENTE"},
        {28, u"028-NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
        {29, u"029-NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
        {30, u"030-VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO"},
        {31, u"031-SEU NÚMERO EM BRANCO"},
        {32, u"032-CÓDIGO DA CARTEIRA INVÁLIDO"},
        {33, u"033-DIGITO VERIFICADOR C3 INVÁLIDO"},
        {34, u"034-CÓDIGO DO TÍTULO INVÁLIDO"},
        {35, u"035-DATA DE MOVIMENTO INVÁLIDA"},
        {36, u"036-DATA DE EMISSÃO INVÁLIDA"},
        {37, u"037-DATA DE VENCIMENTO INVÁLIDA"},
        {38, u"038-DEPOSITÁRIA INVÁLIDA"},
        {39, u"039-DEPOSITÁRIA INVÁLIDA PARA O CLIENTE"},
        {40, u"040-DEPOSITÁRIA NÃO CADASTRADA NO BANCO"},
        {41, u"041-CÓDIGO DE ACEITE INVÁLIDO"},
        {42, u"042-ESPÉCIE DE TÍTULO INVÁLIDO"},
        {43, u"043-INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
        {44, u"044-VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO"},
        {45, u"045-DATA  DE OPERAÇÃO INVALIDA"},
        {46, u"046-VALOR DE JUROS NÃO NUMÉRICO OU ZERADO"},
        {47, u"047-DATA LIMITE PARA DESCONTO INVÁLIDA"},
        {48, u"048-VALOR DO DESCONTO INVÁLIDO"},
        {49, u"049-VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)"},
        {50, u"050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
        {51, u"051-CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
        {52, u"052-CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
        {53, u"053-NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO"},
        {54, u"054-NOME DO SACADO EM BRANCO"},
        {55, u"055-ENDEREÇO DO SACADO EM BRANCO"},
        {56, u"056-CLIENTE NAO RECADASTRADO"},
        {57, u"057-CLIENTE BLOQUEADO"},
        {58, u"058-PROCESSO DE CARTÓRIO INVÁLIDO"},
        {59, u"059-ESTADO DO SACADO INVÁLIDO"},
        {60, u"060-CEP / ENDEREÇO DIVERGEM DO CORREIO"},
        {61, u"061-INSTRUÇÃO AGENDADA PARA AGÊNCIA"},
        {62, u"062-OPERAÇÃO INVÁLIDA PARA A CARTEIRA"},
        {63, u"063-CÓDIGO NÃO PREVISTO"},
        {64, u"064-TÍTULO INEXISTENTE (TFC)"},
        {65, u"065-OPERAÇÃO JÁ EXISTENTE PARA O TÍTULO"},
        {66, u"066-TÍTULO JÁ EXISTE       (TFC)"},
        {67, u"067-DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO"},
        {68, u"068-CEP DO SACADO NÃO CONSTA NA TABELA"},
        {69, u"069-PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO"},
        {70, u"070-AGÊNCIA INVÁLIDA"},
        {71, u"071-CLIENTE NÃO CADASTRADO"},
        {72, u"072-TÍTULO JÁ EXISTE (COB)"},
        {73, u"073-TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA  (VENDOR)"},
        {74, u"074-TÍTULO FORA DE SEQÜÊNCIA"},
        {75, u"075-TAXA DE OPERAÇÃO ZERADA   (VENDOR)"},
        {76, u"076-EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA  (VENDOR)"},
        {77, u"077-TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA  (VENDOR)"},
        {78, u"078-TÍTULO INEXISTENTE (COB)"},
        {79, u"079-OPERAÇÃO NÃO CONCLUIDA"},
        {80, u"080-TÍTULO JÁ CADASTRADO"},
        {81, u"081-TÍTULO NÃO DESCONTADO"},
        {82, u"082-CÓDIGO NÃO PREVISTO"},
        {83, u"083-PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA"},
        {84, u"084-MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB"},
        {85, u"085-CÓDIGO OPERAÇÃO COM PCB INVÁLIDO  ( OPERAÇÃO INVÁLIDA P/ CARTEIRA )"},
        {86, u"086-ABATIMENTO MAIOR QUE VALOR DO TÍTULO"},
        {87, u"087-ALTERAÇÃO DE CARTÓRIO INVÁLIDA"},
        {88, u"088-CÓDIGO NÃO PREVISTO"},
        {89, u"089-ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA"},
        {90, u"090-MODALIDADE DE VENDOR INVALIDO"},
        {91, u"091-PCB CTO INVALIDA"},
        {92, u"092-DATA DE OPERAÇÃO CTO INVÁLIDA"},
        {93, u"093-BAIXA DE TÍTULO DE OUTRA AGÊNCIA"},
        {94, u"094-ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
        {95, u"095-BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
        {96, u"096-VALOR DO TÍTULO INVÁLIDO"},
        {97, u"097-MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE"},
        {98, u"098-PCB DO TFC DIVERGEM DA PCB DO COB"},
        {99, u"099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    });
}

// Copies the columns that the bank's record hands to this function rather than to the shared
// reader. Each pair in braces is a start position, counted from 1, and a length: {105, 3} covers
// positions 105 to 107. The function writes straight into the title it is given and returns
// nothing.
void lerProprios(const QString &linha, TcbTitulo &titulo)
{
    // This must stay a reference: the agency and the digit assigned through it below have to land
    // in the title itself, and a copy would lose them.
    TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    titulo.NossoNumero = LerTexto(linha, {63, 9});
    titulo.MotivoRejeicaoComando = LerTexto(linha, {105, 3});
    // Depends on the line above, since it reads back the reason just stored. The stored field
    // keeps the three characters as they came, while the description is found by number through
    // textoMotivo, so "011" leads to the text for key 11.
    titulo.DescricaoMotivoRejeicaoComando = Cobranca409e422::TextoPorNumero(titulo.MotivoRejeicaoComando, textoMotivo);
    conta.CodigoAgencia = LerTexto(linha, {169, 4});
    conta.DigitoConta = LerTexto(linha, {173, 1});
    titulo.ValorIOF = LerValor(linha, {215, 13});
    // The thirteen digits are a whole number of cents with no decimal separator. "0000000012345"
    // becomes the integer 12345 and then 123.45. Calling fromCents is what places the decimals;
    // treating the integer as whole currency units would make the amount a hundred times too
    // large.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, {280, 13})));
}

// The members are given by position, so their order must follow the declaration of BancoRetorno:
// code, name, occurrence text function, then the reader of the bank's own columns. As the record
// is constexpr, it can hold only constant data such as literals and function addresses.
constexpr Cobranca409e422::BancoRetorno retorno422{u"422", u"Banco Safra", textoOcorrencia, lerProprios};

} // namespace

bool TcbBanco422::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // The lambda adapts the shared reader, which needs the bank record as a third argument, to a
    // callback taking only the collection and the lines. It captures nothing, because retorno422
    // has static storage and can be named directly.
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, [](TcbCobranca &cobranca, const QStringList &linhas) {
        return Cobranca409e422::LerCNAB400(cobranca, linhas, retorno422);
    });
}
