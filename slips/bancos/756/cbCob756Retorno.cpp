/*
 * Reads a CNAB 400 return of bank 756 into titles. The header is checked for layout and bank
 * first, then gives the file's date and number and is kept at hand for the details, which take the
 * bank code and the cedente's name from it. For each detail the two-digit occurrence code is
 * turned into a kind, a description and a reason text. The amounts are read partly here and partly
 * by the reader shared with other CNAB 400 banks.
 */
#include "slips/bancos/001/cbCob001Ocorrencias.h"
#include "slips/bancos/756/cbCob756.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CobrancaComum;

namespace {

using T = TTipoOcorrencia;

// Several bank codes fall together on one kind, such as 21 and 22 on a settlement. A code not
// listed becomes toRetornoOutrasOcorrencias and does not stop the reading.
T TipoOcorrencia(int codigo)
{
    switch (codigo) {
    case 1: return T::toRetornoRegistroConfirmado;
    case 2: case 5: case 6: case 23: case 24: return T::toRetornoBaixado;
    case 3: return T::toRetornoAbatimentoConcedido;
    case 4: return T::toRetornoAbatimentoCancelado;
    case 7: case 8: case 9: case 10: case 11: case 12: case 30: return T::toRetornoDadosAlterados;
    case 20: return T::toRetornoTituloEmSer;
    case 21: case 22: return T::toRetornoLiquidado;
    case 25: return T::toRetornoProtestado;
    case 26: return T::toRetornoEncaminhadoACartorio;
    case 27: return T::toRetornoProtestoSustado;
    case 28: case 29: return T::toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return T::toRetornoDebitoTarifas;
    case 33: return T::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return T::toRetornoRegistroRecusado;
    default: return T::toRetornoOutrasOcorrencias;
    }
}

// Two blanks have no text; any other code is taken as a number.
QString Procurar(const QString &codigo, std::initializer_list<TextoDeCodigo> textos)
{
    // The blank test comes first so that two spaces never reach the conversion. As the lookup is
    // by number, "06" finds the entry 6.
    return codigo == u"  " ? QString() : TextoDoCodigo(ConverterInteiro(codigo), textos);
}

QString DescricaoMotivoRejeicao(const QString &codigo)
{
    return Procurar(codigo, {
        {2, u"CONFIRMAÇÃO ENTRADA TÍTULO"},
        {3, u"COMANDO RECUSADO"},
        {4, u"TRANSFERENCIA DE CARTEIRA - ENTRADA"},
        {5, u"LIQUIDAÇÃO SEM REGISTRO"},
        {6, u"LIQUIDAÇÃO NORMAL"},
        {9, u"BAIXA DE TÍTULO"},
        {10, u"BAIXA SOLICITADA"},
        {11, u"TÍTULOS EM SER"},
        {12, u"ABATIMENTO CONCEDIDO"},
        {13, u"ABATIMENTO CANCELADO"},
        {14, u"ALTERAÇÃO DE VENCIMENTO"},
        {15, u"LIQUIDAÇÃO EM CARTÓRIO"},
        {19, u"CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
        {20, u"DÉBITO EM CONTA"},
        {21, u"ALTERAÇÃO DE NOME DO SACADO"},
        {22, u"ALTERAÇÃO DE ENDEREÇO SACADO"},
        {23, u"ENCAMINHADO A PROTESTO"},
        {24, u"SUSTAR PROTESTO"},
        {25, u"DISPENSAR JUROS"},
        {26, u"INSTRUÇÃO REJEITADA"},
        {27, u"CONFIRMAÇÃO ALTERAÇÃO DADOS"},
        {28, u"MANUTENÇÃO TÍTULO VENCIDO"},
        {30, u"ALTERAÇÃO DADOS REJEITADA"},
        {96, u"DESPESAS DE PROTESTO"},
        {97, u"DESPESAS DE SUSTAÇÃO DE PROTESTO"},
        {98, u"DESPESAS DE CUSTAS ANTECIPADAS"},
    });
}

// Fills one title from its detail line and the file's header. The occurrence code has to be read
// and settled before the reason text is looked up.
void LerDetalhe(const QString &linha, const QString &cabecalho, TcbTitulo &titulo)
{
    TcbCedente &cedente = titulo.Cedente;
    cedente.TipoInscricao = InscricaoLida(LerTexto(linha, {2, 2}));
    cedente.NumeroCPFCGC = LerTexto(linha, {4, 14});
    cedente.ContaBancaria.Banco.setCodigo(LerTexto(cabecalho, {77, 3}));
    cedente.Nome = LerTextoAparado(cabecalho, {47, 30});
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, {18, 4});
    cedente.ContaBancaria.DigitoConta = LerTexto(linha, {22, 1});
    titulo.SeuNumero = LerTexto(linha, {38, 25});
    // Eleven characters cover positions 63 to 73; place 74, where the remittance puts the check
    // digit, is not read.
    titulo.NossoNumero = LerTexto(linha, {63, 11});
    titulo.Carteira = LerTexto(linha, {107, 2});

    // The bank reports a payment without registration as "05"; it is kept as "06", the code of a
    // payment, so the return import settles it.
    const QString codigo = LerTexto(linha, {109, 2});
    titulo.OcorrenciaOriginal = codigo;
    // Looked up with the code as the bank sent it, before "05" is replaced, so this text still
    // describes the original.
    titulo.DescricaoOcorrenciaOriginal = Ocorrencias001::DescricaoOcorrencia(codigo);
    titulo.TipoOcorrencia = TipoOcorrencia(int(ConverterInteiro(codigo)));
    titulo.MotivoRejeicaoComando = codigo;
    if (codigo == u"05") {
        titulo.MotivoRejeicaoComando = u"06"_s;
        titulo.OcorrenciaOriginal = u"06"_s;
    }
    // Must follow the replacement: a "05" finds the text of 6, "LIQUIDAÇÃO NORMAL", and not that
    // of 5, "LIQUIDAÇÃO SEM REGISTRO".
    titulo.DescricaoMotivoRejeicaoComando = DescricaoMotivoRejeicao(titulo.MotivoRejeicaoComando);

    titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
    // Read with the optional variant, unlike the occurrence date above.
    titulo.DataCredito = LerDataOpcional(linha, {176, 6}, FormatoData::DDMMAA);
    titulo.NumeroDocumento = LerTexto(linha, {117, 10});
    titulo.ValorDocumento = LerValor(linha, {153, 13});
    titulo.ValorDespesaCobranca = LerValor(linha, {182, 7});
    titulo.ValorOutrasDespesas = LerValor(linha, {189, 13});
    Cnab400Comum::LerValores(titulo, linha);
    titulo.Sacado.Nome = LerTexto(linha, {347, 30});
}

} // namespace

bool Banco756::LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno)
{
    // The list must hold at least the header, as first() needs an element. The reference stays
    // valid for the lambda below because retorno is const and outlives the call.
    const QString &cabecalho = retorno.first();
    const QString tipo = cabecalho.left(19);
    // The bank writes the header with the cedilla; a header without it is the same file.
    if (tipo != u"02RETORNO01COBRANÇA" && tipo != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança com layout CNAB400"_s);
    // Comes after the layout test, since the position of the bank code means something only in a
    // header of this layout.
    ExigirBancoRetorno(cabecalho, QString::fromUtf16(codigo), QString::fromUtf16(nome));
    // Date and number stand at 95 and 101, the same places where the bank's CNAB 400 remittance
    // header writes them.
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, {101, 7})));
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        LerDetalhe(linha, cabecalho, titulo);
    });
    return true;
}
