/*
 * Writes and reads the CNAB 400 files of bank 001. Remessa builds the header from the first title,
 * then checks each title and turns it into one numbered detail line, and ends with the trailer
 * shared with bank 104. Ler goes the other way: it empties the collection, checks the header,
 * takes the assignor's name, date and file number from it and makes a title of each detail line
 * through lerDetalhe. That function keeps the bank's raw codes in the title and looks up their
 * texts and kind in the tables here. A title that cannot be sent raises SlipError, and then no
 * lines are returned.
 */
#include "slips/cbCob001Cnab400.h"

#include "platform/core/Clock.h"
#include "slips/cbCob001.h"
#include "slips/cbCob001e104.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cob001Cnab400 {

namespace {

// Serves both directions: Remessa compares each title's bank with it, and Ler checks the header
// against it and stores it in the titles read.
const QString banco = QStringLiteral("001");

// The print-data records of the outsourced-printing carteira (a "4" line of up to 401 characters
// and unnumbered "5" lines of 81) do not fit the 400-position file, and the bank's layout for
// them is not at hand: such titles are refused instead of sending the bank a malformed file.
void exigirSemImpressaoTerceirizada(const TcbTitulo &titulo)
{
    // Looks at the title's own Carteira, not at the code that Carteira001::Codigo derives from it,
    // and runs before detalhe writes the title's line.
    if (titulo.Carteira == Carteira001::ImpressaoTerceirizada)
        throw SlipError(QStringLiteral("A remessa CNAB 400 não está disponível para a carteira \"%1\" (título %2): "
                                       "os registros de impressão terceirizada não cabem no arquivo de 400 posições.")
                            .arg(titulo.Carteira, titulo.NumeroDocumento));
}

QString cabecalho(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    // The header describes the assignor of the first title alone, while each detail line writes
    // the assignor of its own title.
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString &documento = primeiro.NumeroDocumento;
    // The fields must follow one another without gap or overlap up to 400. The bank's name carries
    // two blanks of its own for that reason: its 18 characters fill 77-94, right up to the date at
    // 95. The sequence is the fixed "000001" because the header is the first line, and Remessa
    // numbers the details from 2 on that basis.
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Literal(12, QStringLiteral("COBRANCA")),
        Campo::Brancos(20, 7),
        Cob001e104::NumeroADireita(27, 4, conta.CodigoAgencia, u' ', QStringLiteral("agência"), documento),
        Campo::Literal(31, FormatarCampo(conta.DigitoAgencia, 1, Alinhamento::Direita, u' ')),
        Campo::Numero(32, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(40, 1, conta.DigitoConta, u'0'),
        Campo::Zeros(41, 6),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, QStringLiteral("001BANCODOBRASIL  ")),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Numero(101, 7, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Brancos(108, 22),
        Campo::Numero(130, 7, cedente.CodigoCedente, QStringLiteral("convênio")),
        Campo::Brancos(137, 258),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

// Positions 64-80: for carteira 17 the agreement and the last ten digits of the bank's number,
// for the others the agreement alone.
QString convenioNossoNumero(const TcbTitulo &titulo, const QString &carteira)
{
    // Only the field's name for the message when the value does not fit; the value itself is
    // CodigoCedente.
    const QString convenio = QStringLiteral("convênio");
    // The agreement alone is filled with zeros over the 17 positions: "1234567" gives
    // "00000000001234567".
    if (carteira != u"17")
        return MontarRegistro(17, titulo.NumeroDocumento, {Campo::Numero(1, 17, titulo.Cedente.CodigoCedente, convenio)});
    // Agreement "1234567" and number "42" give "12345670000000042". Placed at 64, the number falls
    // on 71-80, the same ten positions from which lerDetalhe reads NossoNumero in the return.
    return MontarRegistro(17, titulo.NumeroDocumento, {
        Campo::Numero(1, 7, titulo.Cedente.CodigoCedente, convenio),
        Campo::Numero(8, 10, titulo.NossoNumero, QStringLiteral("nosso número")),
    });
}

// Builds the line of one title. `sequencia` is the line's place in the file, counted from 1 with
// the header, and not the title's index.
QString detalhe(const TcbTitulo &titulo, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    const QString &documento = titulo.NumeroDocumento;
    // Worked out once because it is used twice: it chooses the form of positions 64-80 and is
    // itself written at 107-108, so the two cannot disagree. It has to be two characters wide, as
    // the next field starts at 109.
    const QString carteira = Carteira001::Codigo(titulo);
    // A discount date is sent only with a discount above zero; otherwise a null date takes its
    // place, whatever DataDesconto holds.
    const bool comDesconto = titulo.ValorDesconto > Currency();
    // The record depends on each field ending where the next begins, so a changed width moves its
    // neighbours too. The movement at 109-110 is the fixed "01", which is why Remessa calls
    // ExigirRegistro before coming here. The interest at 161-173 goes out only when the assignor's
    // RemessaExibirJurosMulta is exactly "Sim"; with another text the field carries zero. The
    // agreement appears twice, at 32-38 and again within 64-80.
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("7")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(22, 1, conta.DigitoAgencia),
        Campo::Numero(23, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(31, 1, conta.DigitoConta),
        Cob001e104::NumeroAEsquerda(32, 7, cedente.CodigoCedente, QStringLiteral("convênio"), documento),
        Campo::Numero(39, 25, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(64, convenioNossoNumero(titulo, carteira)),
        Campo::Zeros(81, 4),
        Campo::Brancos(85, 7),
        Campo::Literal(92, QStringLiteral("019")),
        Campo::Literal(95, QStringLiteral("0")),
        Campo::Zeros(96, 6),
        Campo::Brancos(102, 5),
        Campo::Literal(107, carteira),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(140, QStringLiteral("001")),
        Campo::Zeros(143, 4),
        Campo::Brancos(147, 1),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(157, 4),
        Campo::Valor(161, 13, cedente.RemessaExibirJurosMulta == u"Sim" ? titulo.ValorMoraJuros : Currency(),
                     QStringLiteral("juros por dia")),
        Campo::Data(174, comDesconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Valor(193, 13, titulo.ValorIOF, QStringLiteral("IOF")),
        Campo::Valor(206, 13, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Literal(219, Cob001e104::InscricaoCnab400(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 37, titulo.Sacado.Nome),
        Campo::Brancos(272, 3),
        Campo::Texto(275, 37, TcbEndereco::Abreviar(endereco.Rua) + u' ' + endereco.Numero + u' ' + endereco.Complemento),
        Campo::Brancos(312, 15),
        Cob001e104::NumeroAEsquerda(327, 8, endereco.CepDigitos(), QStringLiteral("CEP do sacado"), documento),
        Campo::Texto(335, 15, endereco.Cidade),
        Cob001e104::Estado(350, endereco.Estado),
        Campo::Brancos(352, 43),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

// ---- return

namespace Cabecalho {
// Name, date and file number sit where the remittance's header writes them: 47-76, 95-100 and
// 101-107.
constexpr Posicao NomeCedente{47, 30};
constexpr Posicao Banco{77, 3};
constexpr Posicao DataArquivo{95, 6};
constexpr Posicao NumeroArquivo{101, 7};
} // namespace Cabecalho

namespace Detalhe {
// Starts count from 1 and the second number is the width. The return's detail is not the sent one
// read back: 111-116 hold the occurrence date here, while the sent line starts the document number
// at 111.
constexpr Posicao TipoInscricao{2, 2};
constexpr Posicao NumeroCPFCGC{4, 14};
constexpr Posicao Agencia{18, 4};
constexpr Posicao DigitoConta{22, 1};
constexpr Posicao SeuNumero{39, 25};
// The tail of the 17 positions 64-80, after the seven that carteira 17 uses for the agreement.
constexpr Posicao NossoNumero{71, 10};
constexpr Posicao Motivo{81, 2};
constexpr Posicao Carteira{107, 2};
// Two characters that lead to two results in lerDetalhe: a text from `ocorrencias` and a kind from
// tipoOcorrencia.
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao NumeroDocumento{117, 10};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{189, 13};
constexpr Posicao IOF{215, 13};
constexpr Posicao Abatimento{228, 13};
constexpr Posicao Desconto{241, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
constexpr Posicao NomeSacado{347, 30};
} // namespace Detalhe

// One row of a code table. The text points to a literal, so the tables need no construction at
// start-up; a QString is made only when a row is found.
struct Texto {
    int codigo;
    const char16_t *texto;
};

// Searched from the top by number, so the order of rows has no effect as long as no code appears
// twice. The texts already begin with their code and are shown without adding it. Codes between
// the rows, such as 4 or 16, have no text.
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

// Texts for positions 81-82, kept apart from `ocorrencias` because the numbers overlap: 6 is a
// kind of settlement there and an invalid variable value here. There are no rows for 67-79 and
// 85-98.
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

// Two blanks give no text; any other code is read as a number.
template<std::size_t N>
QString textoDoCodigo(const Texto (&tabela)[N], const QString &codigo)
{
    // Tested before the conversion, since blanks hold no number. The comparison needs the code
    // with its blanks kept, as LerTexto delivers it.
    if (codigo == u"  ")
        return {};
    // Comparing numbers lets the two-character code "06" find the row 6.
    const qint64 numero = ConverterInteiro(codigo);
    for (const Texto &t : tabela)
        if (t.codigo == numero)
            return QString::fromUtf16(t.texto);
    // A code without a row gives an empty text and does not stop the reading; the raw code stays
    // in the title for whoever needs it.
    return {};
}

// The kind does not follow the texts above: the same code has its own meaning in each table.
TTipoOcorrencia tipoOcorrencia(const QString &codigo)
{
    // Several codes may share a kind: 2, 23 and 24 all become toRetornoBaixado. Adding a row to
    // `ocorrencias` changes nothing here; a new code needs its own case as well.
    switch (ConverterInteiro(codigo)) {
    case 1: return TTipoOcorrencia::toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return TTipoOcorrencia::toRetornoBaixado;
    case 3: return TTipoOcorrencia::toRetornoAbatimentoConcedido;
    case 4: return TTipoOcorrencia::toRetornoAbatimentoCancelado;
    case 5: return TTipoOcorrencia::toRetornoVencimentoAlterado;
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
    // A code without a case, such as 15, still yields a title, marked as another occurrence.
    default: return TTipoOcorrencia::toRetornoOutrasOcorrencias;
    }
}

// Fills a new title from one detail line; the assignor's name is passed in because it is read from
// the header. Texts taken with LerTexto keep the blanks of their fields, so a short SeuNumero
// arrives padded to 25 characters, while LerTextoAparado drops them.
void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    cedente.TipoInscricao = Cob001e104::TipoInscricaoLida(LerTexto(linha, Detalhe::TipoInscricao), u"01", u"02");
    cedente.NumeroCPFCGC = LerTexto(linha, Detalhe::NumeroCPFCGC);
    cedente.Nome = nomeCedente;
    // Set from the constant, not from the line: Ler has checked the header's bank before any
    // detail is read.
    cedente.ContaBancaria.Banco.setCodigo(banco);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.DigitoConta = LerTexto(linha, Detalhe::DigitoConta);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.MotivoRejeicaoComando = LerTexto(linha, Detalhe::Motivo);
    // Looks up the code just stored in the title, so it must come after the line that reads
    // Motivo.
    titulo.DescricaoMotivoRejeicaoComando = textoDoCodigo(motivos, titulo.MotivoRejeicaoComando);
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    // Has to be read before the next two lines, which both take their code from this field.
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DescricaoOcorrenciaOriginal = textoDoCodigo(ocorrencias, titulo.OcorrenciaOriginal);
    titulo.TipoOcorrencia = tipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = Cob001e104::LerDataOpcional(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    // The line gives one date for both: the credit date is a copy of the occurrence date, so it
    // must be set after it.
    titulo.DataCredito = titulo.DataOcorrencia;
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroDocumento);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    // Blanks are dropped before the conversion and the digits count as cents: "0000000000150"
    // becomes 1.50.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::OutrosCreditos)));
    titulo.Sacado.Nome = LerTexto(linha, Detalhe::NomeSacado);
}

} // namespace

QStringList Remessa(const TcbCobranca &cobranca)
{
    // At least one title is needed, because the header has no other source for the assignor's
    // data.
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    // Built before the loop, so a header value that does not fit is reported ahead of anything
    // wrong with a title.
    QStringList linhas{cabecalho(cobranca, primeiro)};
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        // The three checks run before the title's line is built, bank first, so a title of another
        // bank is reported as such and not by a later check.
        if (Cob001e104::CodigoBancoTitulo(titulo) != banco)
            throw SlipError(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco, NomeBanco001));
        Cob001e104::ExigirRegistro(titulo);
        exigirSemImpressaoTerceirizada(titulo);
        linhas.append(detalhe(titulo, i + 2));
    }
    linhas.append(Cob001e104::Trailer400(cobranca));
    return linhas;
}

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Cleared before the header is checked, so titles from an earlier reading are gone even when
    // this return is refused.
    cobranca.Titulos.Clear();
    // Must stay ahead of the reads below, which take the first line for the header of this bank's
    // return.
    Cob001e104::ExigirCabecalho400(cobranca, retorno, banco, NomeBanco001, 1);
    const QString &cabecalho = retorno.first();
    // Kept for the loop, which gives the same name to each title.
    const QString nomeCedente = LerTextoAparado(cabecalho, Cabecalho::NomeCedente);
    cobranca.DataArquivo = LerData(cabecalho, Cabecalho::DataArquivo, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, Cabecalho::NumeroArquivo)));

    // Starts after the header and stops before the last line, which is left for the trailer. The
    // size is signed, so a list with a single line gives the bound 0 and no pass, and a header
    // followed only by a trailer gives no titles.
    for (qsizetype i = 1; i < retorno.size() - 1; ++i) {
        const QString &linha = retorno[i];
        // Lines that begin with "7", "1" or "9" are read as details and others are passed over.
        // The trailer's "9" does not come into question here because the loop ends before the last
        // line.
        if (!linha.startsWith(u'7') && !linha.startsWith(u'1') && !linha.startsWith(u'9'))
            continue;
        TcbTitulo titulo;
        lerDetalhe(titulo, linha, nomeCedente);
        // Added only after lerDetalhe has returned, so a line that fails to convert leaves no
        // half-filled title, though the titles before it remain.
        cobranca.Titulos.Add(titulo);
    }
    // The answer is true even when no line became a title; callers that need titles have to look
    // at the count.
    return true;
}

} // namespace Cob001Cnab400
