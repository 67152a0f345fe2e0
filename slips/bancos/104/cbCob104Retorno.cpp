// Bank 104 returns: CNAB 400 and CNAB 240.
#include "slips/bancos/104/cbCob104Retorno.h"

#include "platform/core/Clock.h"
#include "slips/bancos/104/cbCob104.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/comum/cbCob001e104Retorno.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {
// One bank code serves both layouts: the CNAB 400 reader checks the header against it and stamps
// it on the assignor of each title, and the CNAB 240 layout hands it to the shared reader.
const QString banco = QStringLiteral("104");
} // namespace

namespace Cob104Cnab400 {

namespace {

const QString nomeArquivoBanco = QStringLiteral("C ECON FEDERAL");
const QString receberAte = QStringLiteral("Receber ate 30 dias do vencto.");

namespace Cabecalho {
// Each pair is a start column, counted from 1, and a width: {47, 30} covers columns 47 to 76 and
// {390, 5} covers 390 to 394. Changing a start without its width shifts the text that is read
// without any error here.
constexpr Posicao NomeCedente{47, 30};
constexpr Posicao DataArquivo{95, 6};
constexpr Posicao NumeroArquivo{390, 5};
} // namespace Cabecalho

namespace Detalhe {
// Columns of a detail line, again as start and width. The first five fields touch one another
// (2-3, 4-17, 18-21, 22-32, 33), so widening one of them would take characters from the next. The
// amounts are 13 columns wide and the dates 6, which is the DDMMAA form that lerDetalhe asks for.
constexpr Posicao TipoInscricao{2, 2};
constexpr Posicao NumeroCPFCGC{4, 14};
constexpr Posicao Agencia{18, 4};
constexpr Posicao Conta{22, 11};
constexpr Posicao DigitoConta{33, 1};
constexpr Posicao NumeroDocumento{38, 25};
constexpr Posicao NossoNumero{63, 10};
constexpr Posicao Motivo{80, 3};
constexpr Posicao Carteira{107, 2};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{176, 13};
constexpr Posicao IOF{215, 13};
constexpr Posicao Abatimento{228, 13};
constexpr Posicao Desconto{241, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
constexpr Posicao DataCredito{294, 6};
} // namespace Detalhe

// The two-character code is compared as a number, so "02" selects case 2. Several codes share one
// result: 6 to 12 and 30 all become toRetornoDadosAlterados, and 28 and 29 also merge. A code
// without a case, such as 13, becomes toRetornoOutrasOcorrencias instead of stopping the reading.
TTipoOcorrencia tipoOcorrencia(const QString &codigo)
{
    switch (ConverterInteiro(codigo)) {
    case 1: return TTipoOcorrencia::toRetornoRegistroConfirmado;
    case 2: return TTipoOcorrencia::toRetornoBaixado;
    case 3: return TTipoOcorrencia::toRetornoAbatimentoConcedido;
    case 4: return TTipoOcorrencia::toRetornoAbatimentoCancelado;
    case 5: return TTipoOcorrencia::toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return TTipoOcorrencia::toRetornoDadosAlterados;
    case 20: return TTipoOcorrencia::toRetornoTituloEmSer;
    case 21: return TTipoOcorrencia::toRetornoLiquidado;
    case 22: return TTipoOcorrencia::toRetornoLiquidadoEmCartorio;
    case 23: return TTipoOcorrencia::toRetornoBaixadoPorDevolucao;
    case 24: return TTipoOcorrencia::toRetornoBaixadoFrancoPagamento;
    case 25: return TTipoOcorrencia::toRetornoBaixaPorProtesto;
    case 26: return TTipoOcorrencia::toRetornoEncaminhadoACartorio;
    case 27: return TTipoOcorrencia::toRetornoProtestoSustado;
    case 28: case 29: return TTipoOcorrencia::toRetornoProtestoOuSustacaoEstornado;
    case 31: return TTipoOcorrencia::toRetornoManutencaoTituloVencido;
    case 32: return TTipoOcorrencia::toRetornoDebitoTarifas;
    case 33: return TTipoOcorrencia::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return TTipoOcorrencia::toRetornoRegistroRecusado;
    default: return TTipoOcorrencia::toRetornoOutrasOcorrencias;
    }
}

// Pairs a reason code with its full message. The text points at a string literal, which lives as
// long as the program, so the table can be constexpr and nothing has to be freed.
struct Motivo {
    int codigo;
    const char16_t *texto;
};

// Each text already carries its own code as a prefix, so the code and the prefix must be changed
// together. The numbers have gaps, and a code that falls in one gets the general text. Keep the
// codes unique, because the search stops at the first match.
constexpr Motivo motivos[] = {
    {1, u"01 - Movimento sem Cedente Correspondente"},
    {2, u"02 - Movimento sem Titulo Correspondente"},
    {8, u"08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, u"09 - Nosso Numero nao Pertence ao Cedente"},
    {10, u"10 - Inclusao de Titulo ja Existente"},
    {12, u"12 - Movimento  Duplicado"},
    {13, u"13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20, u"20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"},
    {21, u"21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no Sistema)"},
    {45, u"45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, u"49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, u"50 - Movimento Invalido para Titulo Protestado"},
    {54, u"54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, u"55 - Titulo ja com Opcao de Devolucao"},
    {56, u"56 - Processo de Protesto em Andamento"},
    {57, u"57 - Titulo ja com Opcao de Protesto"},
    {58, u"58 - Processo de Devolucao em Andamento"},
    {59, u"59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, u"76 - Alteracao de Prazo de Protesto Invalida"},
    {77, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, u"81 - CEP  do  Sacado  Inválido"},
    {82, u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

// A refusal's reason replaced by its text; a code without one keeps its three characters.
QString motivoRecusa(const QString &codigo)
{
    // The three characters are compared as a number while the table texts show two digits: "008"
    // matches entry 8 and gives the text starting "08 - ", whereas "003" has no entry and gives
    // "003 - Outros motivos".
    const qint64 numero = ConverterInteiro(codigo);
    for (const Motivo &m : motivos)
        if (m.codigo == numero)
            return QString::fromUtf16(m.texto);
    return codigo + QStringLiteral(" - Outros motivos");
}

Currency valorOpcional(const QString &linha, Posicao posicao)
{
    // The field holds cents with no decimal separator, so 0000000012345 becomes 123.45. Blanks
    // around the digits are trimmed before the conversion.
    return Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, posicao)));
}

// Fills one title from one detail line. The assignor's name comes in as a parameter because it is
// read from the file header, so the titles of a file share the same name.
void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    // The field is two columns wide, so the codes handed to the helper keep their leading zero.
    cedente.TipoInscricao = Cob001e104::TipoInscricaoLida(LerTexto(linha, Detalhe::TipoInscricao), u"01", u"02");
    cedente.NumeroCPFCGC = LerTexto(linha, Detalhe::NumeroCPFCGC);
    cedente.Nome = nomeCedente;
    cedente.ContaBancaria.Banco.setCodigo(banco);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.NumeroConta = LerTexto(linha, Detalhe::Conta);
    cedente.ContaBancaria.DigitoConta = LerTexto(linha, Detalhe::DigitoConta);
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroDocumento);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    // The bank's own code is stored before it is translated, because the next line reads it from
    // here and because the translation loses detail: 06 and 30 give the same TipoOcorrencia and
    // can only be told apart by this field.
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.TipoOcorrencia = tipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = Cob001e104::LerDataOpcional(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    // Columns 254 to 266, which lie exactly between the discount (241-253) and the interest
    // (267-279). This position is written here and not in Detalhe, so a change to the layout has
    // to look in both places.
    titulo.ValorPago = LerValorOpcional(linha, {254, 13});
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    titulo.ValorOutrosCreditos = valorOpcional(linha, Detalhe::OutrosCreditos);
    titulo.DataCredito = Cob001e104::LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
    // Columns 80 to 82 are taken as a refusal reason only when the occurrence is a refusal, which
    // for this layout means code 99. For other occurrences MotivoRejeicaoComando is left as it
    // was. The test depends on TipoOcorrencia, so it must come after the assignment above.
    if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado
        || titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoComandoRecusado)
        titulo.MotivoRejeicaoComando = motivoRecusa(LerTexto(linha, Detalhe::Motivo));
}

} // namespace

// Reads the header once and then one title per detail line. Existing titles are dropped before
// anything is checked, so a file that is refused does not leave the titles of an earlier one
// behind. The result is true whenever the function returns; a failure has to reach the caller as
// an exception.
bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    cobranca.Titulos.Clear();
    // The header check has to stay ahead of retorno.first(), since QStringList::first() may only
    // be called on a list that is not empty.
    Cob001e104::ExigirCabecalho400(cobranca, retorno, banco, NomeBanco104, 3);
    const QString &cabecalho = retorno.first();
    const QString nomeCedente = LerTextoAparado(cabecalho, Cabecalho::NomeCedente);
    cobranca.DataArquivo = Cob001e104::LerDataOpcional(cabecalho, Cabecalho::DataArquivo, FormatoData::DDMMAA);
    // Five digits give at most 99999, so narrowing the converted number to int loses nothing.
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTexto(cabecalho, Cabecalho::NumeroArquivo)));

    // The lambda captures nomeCedente by reference, so it may only be used while this call is
    // running. LerTitulos supplies the title and its line, and lerDetalhe does the field work.
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        lerDetalhe(titulo, linha, nomeCedente);
    });
    return true;
}

} // namespace Cob104Cnab400

namespace Cob104Cnab240 {

namespace {

using namespace Cnab240_001e104;

// Same shape as the CNAB 400 type but local to this namespace, so that each layout searches its
// own table.
struct Motivo {
    int codigo;
    const char16_t *texto;
};

// These codes are not interchangeable with those of the CNAB 400 table: 9 means a duplicated
// our-number here and an our-number of another assignor there. A reason must therefore be looked
// up in the table of the layout it was read from.
constexpr Motivo motivos[] = {
    {1, u"01 - Codigo do banco invalido"},
    {2, u"02 - Código do registro invalido"},
    {3, u"03 - Código do segmento invalido"},
    {5, u"05 - Código de movimento invalido"},
    {6, u"06 - Tipo/numero de inscricao do cedente invalidos"},
    {7, u"07 - Agência/Conta/DV invalido"},
    {8, u"08 - Nosso numero invalido"},
    {9, u"09 - Nosso numero duplicado"},
    {10, u"10 - Carteira invalida"},
    {11, u"11 - Forma de cadastramento do titulo invalido"},
    {12, u"12 - Tipo de documento invalido"},
    {13, u"13 - Identificacao da emissao do bloqueto invalida"},
    {14, u"14 - Identificacao da distribuicao do bloqueto invalida"},
    {15, u"15 - Caracteristicas da cobrança incompativeis"},
    {16, u"16 - Data de vencimento invalida"},
    {20, u"20 - Valor do titulo invalido"},
    {21, u"21 - Especie do titulo invalida"},
    {23, u"23 - Aceite invalido"},
    {24, u"24 - Data da emissao invalida"},
    {26, u"26 - Codigo de juros de mora invalido"},
    {27, u"27 - Valor/Taxa de juros de mora invalido"},
    {28, u"28 - Codigo do desconto invalido"},
    {29, u"29 - Valor do desconto maior ou igual ao valor do titulo"},
    {30, u"30 - Desconto a conceder nao confere"},
    {32, u"32 - Valor do IOF invalido"},
    {33, u"33 - Valor do abatimento invalido"},
    {37, u"37 - Codigo para protesto invalido"},
    {38, u"38 - Prazo para protesto invalido"},
    {40, u"40 - Titulo com ordem de protesto emitida"},
    {42, u"42 - Codigo para baixa/devolucao invalido"},
    {43, u"43 - Prazo para baixa/devolucao invalido"},
    {44, u"44 - Codigo da moeda invalido"},
    {45, u"45 - Nome do sacado nao informado"},
    {46, u"46 - Tipo/numero de inscricao do sacado invalidos"},
    {47, u"47 - Endereco do sacado não informado"},
    {48, u"48 - CEP invalido"},
    {49, u"49 - CEP sem praca de cobranca (nao localizado)"},
    {52, u"52 - Unidade da federacao invalida"},
    {53, u"53 - Tipo/numero de inscricao do sacador/avalista invalidos"},
    {57, u"57 - Codigo da multa invalido"},
    {58, u"58 - Data da multa invalida"},
    {59, u"59 - Valor/Percentual da multa invalido"},
    {60, u"60 - Movimento para titulo nao cadastrado"},
    {61, u"61 - Agencia cobradora invalida"},
    {62, u"62 - Tipo de impressao invalido"},
    {63, u"63 - Entrada para titulo ja cadastrado"},
    {68, u"68 - Movimentacao invalida para o titulo"},
    {69, u"69 - Alteracao de dados invalida"},
    {70, u"70 - Apelido do cliente nao cadastrado"},
    {71, u"71 - Erro na composição do arquivo"},
    {72, u"72 - Lote de servico invalido"},
    {73, u"73 - Codigo do cedente invalido"},
    {74, u"74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
    {75, u"75 - Nome da empresa invalido"},
    {76, u"76 - Nome do banco invalido"},
    {77, u"77 - Codigo da remessa invalido"},
    {78, u"78 - Data/Hora de geracao do arquivo invalida"},
    {79, u"79 - Numero sequencial do arquivo invalido"},
    {80, u"80 - Numero da versao do Layout do arquivo/lote invalido"},
    {81, u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
    {82, u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
    {83, u"83 - Tipo/numero de inscricao da empresa invalidos"},
    {84, u"84 - Tipo de operacao invalido"},
    {85, u"85 - Tipo de servico invalido"},
    {86, u"86 - Forma de lancamento invalido"},
    {87, u"87 - Numero da remessa invalido"},
    {88, u"88 - Numero da remessa menor/igual que da remessa anterior"},
    {89, u"89 - Lote de servico divergente"},
    {90, u"90 - Numero sequencial do registro invalido"},
    {91, u"91 - Erro na sequência de segmento do registro detalhe"},
    {92, u"92 - Código de movimento divergente entre grupo de segmentos"},
    {93, u"93 - Quantidade de registros no lote invalido"},
    {94, u"94 - Quantidade de registros no lote divergente"},
    {95, u"95 - Quantidade de lotes do arquivo invalido"},
    {96, u"96 - Quantidade de lotes no arquivo divergente"},
    {97, u"97 - Quantidade de registros no arquivo invalido"},
    {98, u"98 - Quantidade de registros no arquivo divergente"},
};

// The text of a refusal's first reason; a code without one (or not a number) reads
// "<code> - Outros motivos".
QString descricaoMotivo(const QString &codigo)
{
    // toInt returns 0 for text that is not a number, so the flag, and not the value, decides
    // whether the table is searched. "08" is read in base 10 and finds entry 8, "04" is a number
    // without an entry, and "A1" skips the search; the last two give "04 - Outros motivos" and "A1
    // - Outros motivos".
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    if (numero)
        for (const Motivo &m : motivos)
            if (m.codigo == valor)
                return QString::fromUtf16(m.texto);
    return codigo + QStringLiteral(" - Outros motivos");
}

// Describes this bank's differences to the reader shared with bank 001. The values are matched to
// the members of LeiauteRetorno by order alone, and swapping two of the positions would still
// compile while reading the wrong columns. descricaoMotivo is handed over as a function, so the
// shared code can turn reason codes into this bank's texts.
LeiauteRetorno leiauteRetorno()
{
    return {
        banco,
        NomeBanco104.toString(),
        4,
        {33, 15},
        {48, 1},
        {47, 10},
        {59, 11},
        {74, 8},
        {135, 14},
        descricaoMotivo,
    };
}

} // namespace

// The layout is a temporary that lives until the shared reader returns, so that reader may use it
// during the call but must not keep a reference to it.
bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    return Cnab240_001e104::Ler(cobranca, retorno, leiauteRetorno());
}

} // namespace Cob104Cnab240
