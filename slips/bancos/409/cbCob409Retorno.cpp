/*
 * Supplies what is particular to bank 409 when a CNAB 400 return is read: two tables of texts and
 * the positions of its own fields. LerRetorno hands them over in one constant to the reader shared
 * with bank 422, which calls back for each part.
 */
#include "slips/bancos/409/cbCob409.h"

#include "slips/bancos/comum/cbCob409e422Retorno.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbTitulo.h"

using CobrancaComum::TextoDoCodigo;

namespace {

// Keyed by number, so the leading zero in the file's "06" plays no part in the search. Each text
// repeats its code in two digits, and the two must be kept equal when an entry is added.
QString textoOcorrencia(int numero)
{
    return TextoDoCodigo(numero, {
        {2, u"02-ENTRADA CONFIRMADA"},
        {3, u"03-ENTRADA REJEITADA"},
        {6, u"06-LIQUIDAÇÃO NORMAL"},
        {7, u"07-LIQUIDAÇÃO POR CONTA"},
        {8, u"08-LIQUIDAÇÃO POR SALDO"},
        {9, u"09-BAIXADO AUTOMATICAMENTE"},
        {10, u"10-BAIXADO CONFORME INSTRUÇÃO"},
        {12, u"12-ABATIMENTO CONCEDIDO"},
        {14, u"14-VENCIMENTO ALTERADO"},
        {16, u"16-SEU NUMERO ALTERADO"},
        {18, u"18-DESPESA DE PROTESTO EFETIVADO"},
        {19, u"19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
        {20, u"20-DESPESA COM ENTRADA EM CARTÓRIO"},
        {21, u"21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
        {22, u"22-ENTRADA POR TRANSFERÊNCIA"},
        {23, u"23-EMISSÇO DE CARTA DE PROTESTO"},
        {30, u"30-BAIXA POR TRANSFERÉNCIA"},
        {31, u"31-SUSTAÇÃO EFETIVADA"},
        {33, u"33-PEDIDO DE PROTESTO CONFIRMADO"},
        {34, u"34-INÍCIO DO PROCESSO DE PROTESTO"},
        {35, u"35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
        {36, u"36-TARIFA DE PROTESTO"},
        {37, u"37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
        {38, u"38-TARIFA DE REAPRESENTAÇÃO"},
        {39, u"39-TARIFA DE GARANTIA DE CRÉDITO"},
        {41, u"41-ENTRADA EM CARTÓRIO CONFIRMADA"},
        {45, u"45-DÉBITO DE TARIFA ACUMULADA"},
        {77, u"77-INSTRUÇÃO REJEITADA"},
        {86, u"86-PAGAMENTO INFORMATIVO"},
        {87, u"87-PAGAMENTO PARCIAL INFORMATIVO"},
        {88, u"88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
        {89, u"89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
        {98, u"98-PAGAMENTO APÓS BAIXA"},
        {99, u"99-PAGAMENTO EM CARTÓRIO"},
    });
}

// A separate table because the same number means something else here: 8 is a settlement among the
// occurrences but an invalid our number among the reasons.
QString textoMotivo(int numero)
{
    return TextoDoCodigo(numero, {
        {5, u"05-Tipo de transação / código do movimento inválido"},
        {7, u"07-Agência / conta e dígito inválido"},
        {8, u"08-Nosso número inválido"},
        {9, u"09-Nosso número duplicado"},
        {10, u"10-Carteira inválida"},
        {11, u"11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
        {12, u"12-Tipo de documento inválido"},
        {13, u"13-Identificação de emissão de bloqueto inválido"},
        {15, u"15-Características cobrança incompatível"},
        {16, u"16-Data de vencimento inválida"},
        {18, u"18-Vencimento fora do prazo de operação"},
    });
}

// Fills the fields whose positions belong to this bank; it works on the title it is given and adds
// nothing to the collection.
void lerProprios(const QString &linha, TcbTitulo &titulo)
{
    // A reference, so the three assignments below change the title's own account and not a copy.
    TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    conta.CodigoAgencia = LerTexto(linha, {18, 4});
    conta.NumeroConta = LerTexto(linha, {22, 6});
    conta.DigitoConta = LerTexto(linha, {28, 1});
    // Reads 14 positions, 63 to 76, the length used for the our number on the slip and in the bar
    // code.
    titulo.NossoNumero = LerTexto(linha, {63, 14});
    titulo.Sacado.Nome = LerTexto(linha, {347, 30});
    titulo.MotivoRejeicaoComando = LerTexto(linha, {380, 2});
    // Must come after the line above, since it looks up the code just stored. The code itself is
    // kept beside its description.
    titulo.DescricaoMotivoRejeicaoComando = Cobranca409e422::TextoPorNumero(titulo.MotivoRejeicaoComando, textoMotivo);
}

// Holds the bank's code and name and the two functions as plain pointers, which is what lets it be
// a compile-time constant.
constexpr Cobranca409e422::BancoRetorno retorno409{u"409", u"UNIBANCO", textoOcorrencia, lerProprios};

} // namespace

bool TcbBanco409::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // Adds the constant as third argument to fit the two-argument callback. It captures nothing,
    // because retorno409 has static storage.
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, [](TcbCobranca &cobranca, const QStringList &linhas) {
        return Cobranca409e422::LerCNAB400(cobranca, linhas, retorno409);
    });
}
