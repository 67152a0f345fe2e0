/*
 * Turns the lines of a CNAB 240 return into titles of the billing. The file header is checked and
 * the assignor taken from it once, the batch header gives the file's date and number, and then the
 * detail lines are walked in order. A T line starts a title and receives the assignor's data; a U
 * line directly after it adds amounts and dates before the title is stored. Positions that vary by
 * bank come from the layout passed in, the others from the constants below. Failed checks are
 * raised as SlipError, with the list of titles already emptied.
 */
#include "slips/bancos/comum/cbCob001e104Retorno.h"

#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cnab240_001e104 {

namespace {

// Positions of the records both banks' returns share.
namespace Cabecalho {
// A Posicao is the first position, counted from 1, and the width: {19, 14} covers 19-32.
constexpr Posicao Registro{8, 1};
constexpr Posicao TipoInscricao{18, 1};
constexpr Posicao NumeroCPFCGC{19, 14};
constexpr Posicao Agencia{53, 5};
constexpr Posicao DigitoAgencia{58, 1};
constexpr Posicao Conta{59, 12};
constexpr Posicao DigitoConta{71, 1};
constexpr Posicao Nome{73, 30};
constexpr Posicao Retorno{143, 1};
} // namespace Cabecalho

namespace Lote {
// Takes the operation letter and the two digits of the service together, so one comparison with
// "T01" checks both.
constexpr Posicao Operacao{9, 3};
// The same place where the remittance's batch header writes the file number, with the date right
// after it.
constexpr Posicao NumeroArquivo{184, 8};
constexpr Posicao DataArquivo{192, 8};
} // namespace Lote

namespace SegmentoT {
// Stands at 16-17, where a remittance segment carries its movement code.
constexpr Posicao Ocorrencia{16, 2};
constexpr Posicao ValorDocumento{82, 15};
constexpr Posicao TipoInscricaoSacado{133, 1};
constexpr Posicao NomeSacado{149, 40};
constexpr Posicao DespesaCobranca{199, 15};
constexpr Posicao Motivo{214, 10};
// The first two of the ten characters of `Motivo`; only these are looked up for a description.
constexpr Posicao PrimeiroMotivo{214, 2};
} // namespace SegmentoT

namespace SegmentoU {
// Five amounts of 15 digits run without a gap from 18 to 92. Positions 93-107 are not read.
constexpr Posicao MoraJuros{18, 15};
constexpr Posicao Desconto{33, 15};
constexpr Posicao Abatimento{48, 15};
constexpr Posicao IOF{63, 15};
constexpr Posicao ValorPago{78, 15};
constexpr Posicao OutrasDespesas{108, 15};
constexpr Posicao OutrosCreditos{123, 15};
constexpr Posicao DataOcorrencia{138, 8};
constexpr Posicao DataCredito{146, 8};
} // namespace SegmentoU

// Kept outside the segment namespaces because the letter has to be read before the kind of line is
// known.
constexpr Posicao Segmento{14, 1};

// One row of the table that translates the bank's occurrence codes.
struct Ocorrencia {
    // Held as a number, so the "02" of the file matches 2.
    int codigo;
    TTipoOcorrencia tipo;
};

// Several codes may share a type: 3 and 30 are both a refused entry, 6 and 17 both a payment. The
// search takes the first match, so a code should appear only once.
constexpr Ocorrencia ocorrencias[] = {
    {2, TTipoOcorrencia::toRetornoRegistroConfirmado},
    {3, TTipoOcorrencia::toRetornoRegistroRecusado},
    {30, TTipoOcorrencia::toRetornoRegistroRecusado},
    {6, TTipoOcorrencia::toRetornoLiquidado},
    {17, TTipoOcorrencia::toRetornoLiquidado},
    {9, TTipoOcorrencia::toRetornoBaixado},
    {12, TTipoOcorrencia::toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, TTipoOcorrencia::toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, TTipoOcorrencia::toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, TTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar},
    {20, TTipoOcorrencia::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, TTipoOcorrencia::toRetornoEncaminhadoACartorio},
    {24, TTipoOcorrencia::toRetornoRetiradoDeCartorio},
    {25, TTipoOcorrencia::toRetornoProtestado},
    {26, TTipoOcorrencia::toRetornoComandoRecusado},
    {27, TTipoOcorrencia::toRetornoRecebimentoInstrucaoAlterarDados},
    {28, TTipoOcorrencia::toRetornoDebitoTarifas},
    {36, TTipoOcorrencia::toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, TTipoOcorrencia::toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, TTipoOcorrencia::toRetornoProtestoOuSustacaoEstornado},
    {44, TTipoOcorrencia::toRetornoBaixaOuLiquidacaoEstornada},
    {45, TTipoOcorrencia::toRetornoDadosAlterados},
};

TTipoOcorrencia tipoOcorrencia(const QString &codigo)
{
    const qint64 numero = ConverterInteiro(codigo);
    for (const Ocorrencia &o : ocorrencias)
        if (o.codigo == numero)
            return o.tipo;
    // A code missing from the table is not an error; the title still keeps the code as read in
    // OcorrenciaOriginal.
    return TTipoOcorrencia::toRetornoOutrasOcorrencias;
}

// The assignor as the file header gives it, held apart so that it is read once and copied to each
// title.
struct Cedente {
    TTipoInscricao tipoInscricao;
    QString numeroCPFCGC, codigoCedente, digitoCodigoCedente, agencia, digitoAgencia, conta, digitoConta, nome;
};

// The code and its digit sit at places that depend on the bank; the other fields have fixed
// positions. Only the name is trimmed, so the numbers keep their leading zeros.
Cedente lerCedente(const QString &cabecalho, const LeiauteRetorno &leiaute)
{
    return {
        Cob001e104::TipoInscricaoLida(LerTexto(cabecalho, Cabecalho::TipoInscricao), u"1", u"2"),
        LerTexto(cabecalho, Cabecalho::NumeroCPFCGC),
        LerTexto(cabecalho, leiaute.codigoCedente),
        LerTexto(cabecalho, leiaute.digitoCodigoCedente),
        LerTexto(cabecalho, Cabecalho::Agencia),
        LerTexto(cabecalho, Cabecalho::DigitoAgencia),
        LerTexto(cabecalho, Cabecalho::Conta),
        LerTexto(cabecalho, Cabecalho::DigitoConta),
        LerTextoAparado(cabecalho, Cabecalho::Nome),
    };
}

// True for the types of codes 3, 30 and 26, which are the ones whose reason gets a text.
bool recusado(TTipoOcorrencia tipo)
{
    return tipo == TTipoOcorrencia::toRetornoRegistroRecusado || tipo == TTipoOcorrencia::toRetornoComandoRecusado;
}

// Fills the title from segment T and from the header data. The occurrence goes first because the
// description of the reason, at the end, depends on its type.
void lerSegmentoT(TcbTitulo &titulo, const QString &linha, const Cedente &cedente, const LeiauteRetorno &leiaute)
{
    titulo.OcorrenciaOriginal = LerTexto(linha, SegmentoT::Ocorrencia);
    titulo.TipoOcorrencia = tipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.NossoNumero = LerTexto(linha, leiaute.nossoNumero);
    titulo.SeuNumero = LerTexto(linha, leiaute.seuNumero);
    // Without a due date in the layout, the title's field is left as it was constructed.
    if (leiaute.vencimento.largura > 0)
        titulo.DataVencimento = Cob001e104::LerDataOpcional(linha, leiaute.vencimento, FormatoData::DDMMAAAA);
    TcbCedente &c = titulo.Cedente;
    c.TipoInscricao = cedente.tipoInscricao;
    c.NumeroCPFCGC = cedente.numeroCPFCGC;
    c.CodigoCedente = cedente.codigoCedente;
    c.DigitoCodigoCedente = cedente.digitoCodigoCedente;
    c.Nome = cedente.nome;
    // Taken from the layout and not from the line; Ler has already matched it with the bank code
    // of the file header.
    c.ContaBancaria.Banco.setCodigo(leiaute.banco);
    c.ContaBancaria.CodigoAgencia = cedente.agencia;
    c.ContaBancaria.DigitoAgencia = cedente.digitoAgencia;
    c.ContaBancaria.NumeroConta = cedente.conta;
    c.ContaBancaria.DigitoConta = cedente.digitoConta;
    titulo.Sacado.TipoInscricao = Cob001e104::TipoInscricaoLida(LerTexto(linha, SegmentoT::TipoInscricaoSacado), u"1", u"2");
    titulo.Sacado.NumeroCPFCGC = LerTexto(linha, leiaute.documentoSacado);
    titulo.Sacado.Nome = LerTextoAparado(linha, SegmentoT::NomeSacado);
    titulo.ValorDocumento = LerValor(linha, SegmentoT::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, SegmentoT::DespesaCobranca);
    titulo.MotivoRejeicaoComando = LerTexto(linha, SegmentoT::Motivo);
    // The pointer is tested before it is called, as a bank may have no texts. For reasons "0812"
    // followed by blanks, the raw field keeps all ten characters and only "08" is described.
    if (leiaute.descricaoMotivo && recusado(titulo.TipoOcorrencia))
        titulo.DescricaoMotivoRejeicaoComando = leiaute.descricaoMotivo(LerTexto(linha, SegmentoT::PrimeiroMotivo));
}

// Trims the field before converting it, and takes the digits as cents: "000000000001250" is 12.50.
Currency valorAparado(const QString &linha, Posicao posicao)
{
    return Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, posicao)));
}

void lerSegmentoU(TcbTitulo &titulo, const QString &linha)
{
    titulo.ValorMoraJuros = LerValor(linha, SegmentoU::MoraJuros);
    titulo.ValorDesconto = LerValor(linha, SegmentoU::Desconto);
    titulo.ValorAbatimento = LerValor(linha, SegmentoU::Abatimento);
    titulo.ValorIOF = LerValor(linha, SegmentoU::IOF);
    titulo.ValorPago = LerValorOpcional(linha, SegmentoU::ValorPago);
    // These two go through the trimming reader, unlike the amounts above.
    titulo.ValorOutrasDespesas = valorAparado(linha, SegmentoU::OutrasDespesas);
    titulo.ValorOutrosCreditos = valorAparado(linha, SegmentoU::OutrosCreditos);
    // A title that was not paid (an entry confirmed, a refusal) carries zeros in its dates.
    titulo.DataOcorrencia = Cob001e104::LerDataOpcional(linha, SegmentoU::DataOcorrencia, FormatoData::DDMMAAAA);
    titulo.DataCredito = Cob001e104::LerDataOpcional(linha, SegmentoU::DataCredito, FormatoData::DDMMAAAA);
    // Set only here, so a title whose T line has no U after it does not receive this value.
    titulo.Carteira = QStringLiteral("1-CNAB240");
}

bool segmento(const QString &linha, QChar letra)
{
    return LerTexto(linha, Segmento) == letra;
}

} // namespace

// The checks go from the general to the particular: number of lines, length, return mark, bank,
// record kind, batch. The first to fail decides the message. Since failures throw, the only value
// returned is true.
bool Ler(TcbCobranca &cobranca, const QStringList &retorno, const LeiauteRetorno &leiaute)
{
    cobranca.Titulos.Clear();
    // The layout's minimum has to be 1 or more, because the first line is read next.
    Cob001e104::ExigirLinhas(retorno, leiaute.minimoLinhas);
    const QString &cabecalho = retorno.first();
    if (cabecalho.size() != 240) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(cabecalho.size()));
    }
    // Set as soon as the length is right, so a refusal further down leaves the layout as
    // laCNAB240, with no titles.
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    // Position 143 tells the direction of the file: the remittance header writes "1" there, a
    // return must have "2".
    if (LerTexto(cabecalho, Cabecalho::Retorno) != u"2")
        throw SlipError(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (LerTexto(cabecalho, {1, 3}) != leiaute.banco)
        throw SlipError(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(leiaute.banco, leiaute.nomeBanco));
    if (LerTexto(cabecalho, Cabecalho::Registro) != u"0")
        throw SlipError(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // `value` gives an empty string when there is no second line, so such a file ends in the batch
    // refusal below instead of an access out of range.
    const QString lote = retorno.value(1);
    if (LerTexto(lote, Lote::Operacao) != u"T01")
        throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));

    const Cedente cedente = lerCedente(cabecalho, leiaute);
    // Date and number come from the batch header, not from the file header.
    cobranca.DataArquivo = Cob001e104::LerDataOpcional(lote, Lote::DataArquivo, FormatoData::DDMMAAAA);
    const QString numeroArquivo = LerTextoAparado(lote, Lote::NumeroArquivo);
    cobranca.NumeroArquivo = int(ConverterInteiro(numeroArquivo));

    // The details lie between the batch header and the two trailers. Every line is looked at once,
    // so a segment of another kind cannot hold the reading up.
    const qsizetype fim = retorno.size() - 2;
    for (qsizetype i = 2; i < fim; ++i) {
        if (!segmento(retorno[i], u'T'))
            continue;
        TcbTitulo titulo;
        lerSegmentoT(titulo, retorno[i], cedente, leiaute);
        // The limit keeps a trailer from being taken as a pair, and the increment consumes the U
        // so the loop does not visit it again. When a T is followed by something else, the title
        // is stored with the data of T alone; a U without a T just before it is skipped.
        if (i + 1 < fim && segmento(retorno[i + 1], u'U'))
            lerSegmentoU(titulo, retorno[++i]);
        cobranca.Titulos.Add(titulo);
    }
    return true;
}

} // namespace Cnab240_001e104
