/*
 * Translates the two-character codes of a CNAB 400 return line into texts for the user and a kind
 * for the program. Both descriptions go through one search over a constant table, while the kind
 * comes from a switch of its own that shares no data with the tables. The return reader's
 * LerDetalhe calls all three functions, with the rejection code from 81-82 and the occurrence code
 * from 109-110. A number that is not listed raises no error in the search or the switch: the text
 * is empty and the kind is toRetornoOutrasOcorrencias.
 */
#include "slips/bancos/001/cbCob001Ocorrencias.h"

#include "slips/cbRotinas.h"

namespace Ocorrencias001 {

namespace {

// The code is kept as a number, so leading zeros play no part in the match. The text points to a
// static UTF-16 literal, which lets the tables be constexpr; a QString is built only for the entry
// that is found.
struct Texto {
    int codigo;
    const char16_t *texto;
};

// Each text carries its own number because it is returned as it stands, with nothing put in front.
// The list has gaps: 1 and 4, for example, have a kind in TipoOcorrencia but no text here.
constexpr Texto ocorrencias[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};

// The numbers overlap with those of the occurrences but mean other things: 9 is an invalid due
// date here and a "Baixa de Título" above. The list runs from 1 to 66, then 80 to 84 and 99.
constexpr Texto motivos[] = {
    {1, u"01-Identificação inválida"},
    {2, u"02-Variação da carteira inválida"},
    {3, u"03-Valor dos juros por um dia inválido"},
    {4, u"04-Valor do desconto inválido"},
    {5, u"05-Espécie de título inválida para carteira"},
    {6, u"06-Espécie de valor variável inválido"},
    {7, u"07-Prefixo da agência usuária inválido"},
    {8, u"08-Valor do título/apólice inválido"},
    {9, u"09-Data de vencimento inválida"},
    {10, u"10-Fora do prazo"},
    {11, u"11-Inexistência de margem para desconto"},
    {12, u"12-O Banco não tem agência na praça do sacado"},
    {13, u"13-Razões cadastrais"},
    {14, u"14-Sacado interligado com o sacador"},
    {15, u"15-Título sacado contra orgão do Poder Público"},
    {16, u"16-Título preenchido de forma irregular"},
    {17, u"17-Título rasurado"},
    {18, u"18-Endereço do sacado não localizado ou incompleto"},
    {19, u"19-Código do cedente inválido"},
    {20, u"20-Nome/endereco do cliente não informado /ECT/"},
    {21, u"21-Carteira inválida"},
    {22, u"22Quantidade de valor variável inválida"},
    {23, u"23-Faixa nosso número excedida"},
    {24, u"24-Valor do abatimento inválido"},
    {25, u"25-Novo número do título dado pelo cedente inválido"},
    {26, u"26-Valor do IOF de seguro inválido"},
    {27, u"27-Nome do sacado/cedente inválido ou não informado"},
    {28, u"28-Data do novo vencimento inválida"},
    {29, u"29-Endereco não informado"},
    {30, u"30-Registro de título já liquidado"},
    {31, u"31-Numero do bordero inválido"},
    {32, u"32-Nome da pessoa autorizada inválido"},
    {33, u"33-Nosso número já existente"},
    {34, u"34-Numero da prestação do contrato inválido"},
    {35, u"35-Percentual de desconto inválido"},
    {36, u"36-Dias para fichamento de protesto inválido"},
    {37, u"37-Data de emissão do título inválida"},
    {38, u"38-Data do vencimento anterior a data da emissão do título"},
    {39, u"39-Comando de alteração indevido para a carteira"},
    {40, u"40-Tipo de moeda inválido"},
    {41, u"41-Abatimento não permitido"},
    {42, u"42-CEP do sacado inválido /ECT/"},
    {43, u"43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, u"44-Dados para debito ao sacado inválidos"},
    {45, u"45-Carteira"},
    {46, u"46-Convenio encerrado"},
    {47, u"47-Título tem valor diverso do informado"},
    {48, u"48-Motivo de baixa inválido para a carteira"},
    {49, u"49-Abatimento a cancelar não consta do título"},
    {50, u"50-Comando incompativel com a carteira"},
    {51, u"51-Codigo do convenente inválido"},
    {52, u"52-Abatimento igual ou maior que o valor do título"},
    {53, u"53-Título já se encontra situação pretendida"},
    {54, u"54-Título fora do prazo admitido para a conta 1"},
    {55, u"55-Novo vencimento fora dos limites da carteira"},
    {56, u"56-Título não pertence ao convenente"},
    {57, u"57-Variação incompativel com a carteira"},
    {58, u"58-Impossivel a transferencia para a carteira indicada"},
    {59, u"59-Título vencido em transferencia para a carteira 51"},
    {60, u"60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, u"61-Título já foi fichado para protesto"},
    {62, u"62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, u"63-DV do nosso número inválido"},
    {64, u"64-Título não passivel de debito/baixa - situação anormal"},
    {65, u"65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, u"66-Título/carne rejeitado"},
    {80, u"80-Nosso número inválido"},
    {81, u"81-Data para concessão do desconto inválida"},
    {82, u"82-CEP do sacado inválido"},
    {83, u"83-Carteira/variação não localizada no cedente"},
    {84, u"84-Título não localizado na existencia"},
    {99, u"99-Outros motivos"},
};

// The array is taken by reference so that its length is deduced, and entries can be added to
// either table without keeping a count. The search is linear and the first match wins, so a
// repeated code would hide the later entry.
template<std::size_t N>
QString textoDoCodigo(const Texto (&tabela)[N], const QString &codigo)
{
    // This test has to come before the conversion, or the blanks would be handed to
    // ConverterInteiro. Only exactly two blanks stop here; an empty string goes on to be
    // converted.
    if (codigo == u"  ")
        return {};
    // For example "09" becomes 9 and finds "09-Baixa de Título" among the occurrences.
    const qint64 numero = ConverterInteiro(codigo);
    for (const Texto &t : tabela)
        if (t.codigo == numero)
            return QString::fromUtf16(t.texto);
    return {};
}

} // namespace

QString DescricaoOcorrencia(const QString &codigo)
{
    return textoDoCodigo(ocorrencias, codigo);
}

QString DescricaoMotivoRejeicao(const QString &codigo)
{
    return textoDoCodigo(motivos, codigo);
}

// Code 09 shows the difference from the texts: its text is "09-Baixa de Título", its kind
// toRetornoDadosAlterados. An edit to the occurrence table therefore does not change the kind, and
// the reverse holds too.
TTipoOcorrencia TipoOcorrencia(const QString &codigo)
{
    switch (ConverterInteiro(codigo)) {
    case 1: return TTipoOcorrencia::toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return TTipoOcorrencia::toRetornoBaixado;
    case 3: return TTipoOcorrencia::toRetornoAbatimentoConcedido;
    case 4: return TTipoOcorrencia::toRetornoAbatimentoCancelado;
    case 5: return TTipoOcorrencia::toRetornoVencimentoAlterado;
    // Eight codes share this kind, so the code cannot be recovered from it; LerDetalhe keeps the
    // code itself in OcorrenciaOriginal.
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return TTipoOcorrencia::toRetornoDadosAlterados;
    case 20: return TTipoOcorrencia::toRetornoTituloEmSer;
    case 21: case 22: return TTipoOcorrencia::toRetornoLiquidado;
    case 25: return TTipoOcorrencia::toRetornoProtestado;
    case 26: return TTipoOcorrencia::toRetornoEncaminhadoACartorio;
    case 27: return TTipoOcorrencia::toRetornoProtestoSustado;
    case 28: case 29: return TTipoOcorrencia::toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return TTipoOcorrencia::toRetornoDebitoTarifas;
    case 33: return TTipoOcorrencia::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return TTipoOcorrencia::toRetornoRegistroRecusado;
    // Codes with a text can end here too, such as 13, 15 and 72.
    default: return TTipoOcorrencia::toRetornoOutrasOcorrencias;
    }
}

} // namespace Ocorrencias001
