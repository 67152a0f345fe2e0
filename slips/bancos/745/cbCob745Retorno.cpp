/*
 * Reads the CNAB 400 return file of bank 745 into the titles of a TcbCobranca. LerRetorno empties
 * the list, checks the header line by its text and bank code, keeps the file's date and number,
 * and then has Cnab400Comum::LerTitulos call back with a title and its line. lerDetalhe fills that
 * title from fixed columns, using tipoOcorrencia to turn the bank's code into the program's own
 * kind and textoMotivo to word a refusal. The assignor's name appears in the header, so it is read
 * once and copied into the titles.
 */
#include "slips/bancos/745/cbCob745.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Several bank codes fold into one kind: 6, 16, 31 and 36 all become toRetornoLiquidado. The
// distinction survives only in OcorrenciaOriginal, which lerDetalhe fills with the raw code. A
// code without a case, such as 24, falls to toRetornoOutrasOcorrencias instead of stopping the
// import.
TTipoOcorrencia tipoOcorrencia(const QString &codigo)
{
    // A blank code is answered here, so the conversion below is never handed an empty or all-space
    // text.
    if (codigo.trimmed().isEmpty())
        return TTipoOcorrencia::toRetornoOutrasOcorrencias;
    switch (ConverterInteiro(codigo)) {
    case 2: return TTipoOcorrencia::toRetornoRegistroConfirmado;
    case 3: return TTipoOcorrencia::toRetornoRegistroRecusado;
    case 6: case 16: case 31: case 36: return TTipoOcorrencia::toRetornoLiquidado;
    case 7: case 33: return TTipoOcorrencia::toRetornoLiquidadoPorConta;
    case 9: case 10: return TTipoOcorrencia::toRetornoBaixado;
    case 11: return TTipoOcorrencia::toRetornoTituloEmSer;
    case 12: return TTipoOcorrencia::toRetornoAbatimentoConcedido;
    case 13: return TTipoOcorrencia::toRetornoAbatimentoCancelado;
    case 14: case 49: return TTipoOcorrencia::toRetornoVencimentoAlterado;
    case 15: case 32: return TTipoOcorrencia::toRetornoLiquidadoEmCartorio;
    case 17: return TTipoOcorrencia::toRetornoEncaminhadoACartorio;
    case 18: return TTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar;
    case 21: case 27: return TTipoOcorrencia::toRetornoDadosAlterados;
    case 22: return TTipoOcorrencia::toRetornoProtestado;
    case 23: return TTipoOcorrencia::toRetornoProtestoSustado;
    case 37: return TTipoOcorrencia::toRetornoBaixaPorProtesto;
    case 38: case 39: return TTipoOcorrencia::toRetornoLiquidadoSemRegistro;
    case 69: return TTipoOcorrencia::toRetornoDespesasProtesto;
    default: break;
    }
    return TTipoOcorrencia::toRetornoOutrasOcorrencias;
}

QString textoMotivo(const QString &codigo)
{
    // Both members point to null-terminated literals. The view in the loop and fromUtf16 find the
    // end by that terminator, so no lengths are stored.
    struct Motivo {
        const char16_t *codigo;
        const char16_t *texto;
    };
    static constexpr Motivo motivos[] = {
        {u"00", u"00 - Ocorrencia aceita"},
        {u"01", u"01 - Valor do desconto não informado/inválido."},
        {u"02", u"02 - Inexistência de agência do HSBC na praça do sacado."},
        {u"03", u"03 - CEP do sacado incorreto ou inválido."},
        {u"04", u"04 - Cadastro do cedente não aceita banco correspondente."},
        {u"05", u"05 - Tipo de moeda inválido."},
        {u"06", u"06 - Prazo de protesto indefinido/inválido."},
        {u"07", u"07 - Data do vencimento inválida."},
        {u"08", u"08 - Nosso  número(número  bancário)  utilizado  não  possui vinculação com a conta cobrança."},
        {u"09", u"09 - Taxa mensal de mora acima do permitido (170%)."},
        {u"10", u"10 - Taxa de multa acima do permitido (10% ao mês)."},
        {u"11", u"11 - Data limite de desconto inválida."},
        {u"12", u"12 - Código da agência depositária do HSBC informado é inválido."},
        {u"13", u"13 - Taxa de multa inválida."},
        {u"14", u"14 - Valor diário da multa não informado."},
        {u"15", u"15 - Quantidade de dias após vencimento para incidência da multa não informada."},
        {u"16", u"16 - Outras irregularidades."},
        {u"17", u"17 - Data de início da multa inválida."},
        {u"18", u"18 - Nosso número (número bancário) já  existente  para  outro título."},
        {u"19", u"19 - Valor do título inválido."},
        {u"20", u"20 - Ausência do nome do sacado."},
        {u"21", u"21 - Título sem borderô."},
        {u"22", u"22 - Número da conta do cedente não cadastrado."},
        {u"23", u"23 - Instrução não permitida para título em garantia de operação."},
        {u"24", u"24 - Condição  de  desconto  não  permitida  para  titulo  em  garantia de Operação."},
        {u"25", u"25 - Utilizada mais de uma instrução de multa."},
        {u"26", u"26 - Ausência do endereço do sacado."},
        {u"27", u"27 - Ausência do CEP do sacado."},
        {u"28", u"28 - Ausência do CPF/CNPJ do sacado em título com instrução de protesto."},
        {u"29", u"29 - Agência cedente informada inválida."},
        {u"30", u"30 - Número da conta do cedente inválido."},
    };
    // The comparison is between texts, not numbers, so both characters must match: "02" finds its
    // entry, while "2 " does not. The search is linear and stops at the first match, so a
    // duplicated code would hide the later entry.
    for (const Motivo &m : motivos)
        if (codigo == QStringView(m.codigo))
            return QString::fromUtf16(m.texto);
    // An unlisted code stays visible in the result: "45" gives "45 - Outros motivos".
    return codigo + u" - Outros motivos"_s;
}

void lerDetalhe(const QString &linha, TcbTitulo &titulo)
{
    TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    titulo.Cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, {2, 2}));
    conta.NumeroConta = LerTexto(linha, {4, 12});
    conta.CodigoAgencia = LerTexto(linha, {18, 5});
    titulo.NossoNumero = LerTexto(linha, {65, 12});
    // The document number is a copy of the bank's number, not a column of its own, so it has to be
    // set after NossoNumero.
    titulo.NumeroDocumento = titulo.NossoNumero;
    titulo.Carteira = LerTexto(linha, {108, 1});
    titulo.OcorrenciaOriginal = LerTexto(linha, {109, 2});
    titulo.TipoOcorrencia = tipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = LerDataOpcional(linha, {111, 6}, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, {153, 13});
    titulo.ValorPago = LerValorOpcional(linha, {254, 13});
    // The digits count cents: "0000000000250" is converted to 250 and stored as 2.50.
    titulo.ValorDespesaCobranca = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, {176, 13})));
    titulo.ValorDesconto = LerValor(linha, {241, 13});
    titulo.ValorMoraJuros = LerValor(linha, {267, 13});
    const QString credito = LerTexto(linha, {296, 6});
    // A credit date of zeros or blanks means that there is none, and DataCredito is then left as
    // it was. Only other content reaches LerData: "150324" is read as day 15, month 03, year 24.
    if (!SoZeros(credito) && !credito.trimmed().isEmpty())
        titulo.DataCredito = LerData(linha, {296, 6}, FormatoData::DDMMAA);
    // The reason is read only for refusals, so TipoOcorrencia must already be set from the
    // occurrence code. For other kinds positions 302 and 303 are ignored and MotivoRejeicaoComando
    // is not touched.
    if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado
        || titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoComandoRecusado)
        titulo.MotivoRejeicaoComando = textoMotivo(LerTexto(linha, {302, 2}));
}

} // namespace

// The lines' length is not examined: a file whose first line is no CNAB 400 return header is refused by
// its header text.
bool TcbBanco745::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // Clearing comes before the checks, so a refused file leaves an empty list, not the titles of
    // an earlier import.
    ACobranca.Titulos.Clear();
    // Must come before Retorno.first(), which Qt allows only on a list that is not empty.
    CobrancaComum::ExigirRetornoNaoVazio(Retorno);
    const QString &cabecalho = Retorno.first();
    if (LerTexto(cabecalho, {1, 19}) != u"02RETORNO01COBRANCA")
        throw SlipError(ACobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança"_s);
    const QString banco = u"745"_s;
    CobrancaComum::ExigirBancoRetorno(cabecalho, banco, GetNomeBanco());
    const QString nomeCedente = LerTextoAparado(cabecalho, {47, 30});
    ACobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    ACobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, {395, 6})));

    // The lambda borrows nomeCedente and banco by reference, so it may run only while LerRetorno
    // is active. The name and bank code come from the header check above, not from the detail
    // line, and lerDetalhe does not set them again.
    Cnab400Comum::LerTitulos(ACobranca, Retorno, [&](TcbTitulo &titulo, const QString &linha) {
        titulo.Cedente.Nome = nomeCedente;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(banco);
        lerDetalhe(linha, titulo);
    });
    return true;
}
