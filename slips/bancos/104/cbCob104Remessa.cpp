#include "slips/bancos/104/cbCob104Remessa.h"

#include "platform/core/Clock.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/104/cbCob104.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cob104Cnab400 {

namespace {

const QString banco = QStringLiteral("104");
const QString nomeArquivoBanco = QStringLiteral("C ECON FEDERAL");
const QString receberAte = QStringLiteral("Receber ate 30 dias do vencto.");

QString cabecalhoSigcb(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01")),
        Campo::Literal(3, QStringLiteral("REMESSA")),
        Campo::Literal(10, QStringLiteral("01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(31, 6, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Brancos(37, 10),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, banco),
        Campo::Texto(80, 15, nomeArquivoBanco),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Brancos(101, 289),
        Campo::Numero(390, 5, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

QString cabecalhoAntigo(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 16, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Brancos(43, 4),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, banco),
        Campo::Texto(80, 15, nomeArquivoBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 289),
        Campo::Numero(390, 5, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

QString enderecoSacado(const TcbEndereco &endereco)
{
    return endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento;
}

// The file follows the first title's carteira; each detail follows its own title's.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    return Carteira104::Sigcb(primeiro) ? cabecalhoSigcb(cobranca, primeiro) : cabecalhoAntigo(cobranca, primeiro);
}

QString detalheSigcb(const TcbTitulo &titulo, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbPessoa &sacado = titulo.Sacado;
    const QString &emissao = cedente.RemessaBoletoEmissao;
    const bool comRegistro = titulo.Carteira == Carteira104::ComRegistroSigcb;
    const bool bancoEmite = emissao == u"1";
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    const QString modalidade = comRegistro ? (bancoEmite ? QStringLiteral("11") : QStringLiteral("14"))
                                           : (bancoEmite ? QStringLiteral("21") : QStringLiteral("24"));
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(22, 6, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Texto(28, 1, emissao.isEmpty() ? QStringLiteral("0") : emissao.right(1)),
        Campo::Literal(29, QStringLiteral("0")),
        Campo::Literal(30, QStringLiteral("00")),
        Campo::Texto(32, 25, titulo.NossoNumero),
        Campo::Literal(57, modalidade),
        Campo::Numero(59, 15, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Brancos(74, 3),
        Campo::Texto(77, 30, receberAte),
        Campo::Literal(107, comRegistro ? QStringLiteral("01") : QStringLiteral("02")),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Numero(140, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Zeros(143, 5),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, QStringLiteral("A")),
        Campo::Data(151, Clock::today(), FormatoData::DDMMAA),
        Campo::Literal(157, protestar ? QStringLiteral("01") : QStringLiteral("02")),
        Campo::Zeros(159, 2),
        Campo::Valor(161, 13, titulo.ValorMoraJuros, QStringLiteral("juros")),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Zeros(193, 26),
        Campo::Literal(219, Cob001e104::InscricaoCnab400(sacado.TipoInscricao)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 40, enderecoSacado(sacado.Endereco)),
        Campo::Texto(315, 12, sacado.Endereco.Bairro),
        Campo::Numero(327, 8, sacado.Endereco.CepDigitos(), QStringLiteral("CEP do sacado")),
        Campo::Texto(335, 15, sacado.Endereco.Cidade),
        Cob001e104::Estado(350, sacado.Endereco.Estado),
        Campo::Data(352, titulo.DataVencimento.addDays(1), FormatoData::DDMMAA),
        Campo::Valor(358, 10, titulo.ValorMulta, QStringLiteral("multa")),
        Campo::Brancos(368, 22),
        Campo::Zeros(390, 2),
        comRegistro || protestar ? Cob001e104::DiasProtesto(392, cedente.RemessaProtestarDias) : Campo::Zeros(392, 2),
        Campo::Literal(394, QStringLiteral("1")),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

QString detalheAntigo(const TcbTitulo &titulo, const QString &digitoNossoNumero, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbPessoa &sacado = titulo.Sacado;
    const QString &documento = titulo.NumeroDocumento;
    const QString prefixo = titulo.Carteira.left(2);
    const bool rapida = prefixo == u"12";
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    const QString carteira = prefixo == u"SR" ? QStringLiteral("14") : rapida ? QStringLiteral("12") : QStringLiteral("11");
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Texto(18, 16, cedente.CodigoCedente),
        Campo::Brancos(34, 2),
        Campo::Zeros(36, 2),
        Campo::Numero(38, 25, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Numero(63, 11, (rapida ? QStringLiteral("9") : QString()) + titulo.NossoNumero + digitoNossoNumero,
                      QStringLiteral("nosso número")),
        Campo::Brancos(74, 3),
        Campo::Texto(77, 30, receberAte),
        Campo::Literal(107, carteira),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Numero(111, 10, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Numero(140, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Numero(143, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(147, 1, cedente.ContaBancaria.DigitoAgencia),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, rapida && !protestar ? QStringLiteral("02") : QStringLiteral("01")),
        Campo::Literal(159, QStringLiteral("30")),
        // The interest of these products is the bank's fixed figure, whatever the title holds.
        Campo::Literal(161, QStringLiteral("0000000000033")),
        Campo::Data(174, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(180, 39),
        Campo::Literal(219, Cob001e104::InscricaoCnab400(sacado.TipoInscricao)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 40, enderecoSacado(sacado.Endereco)),
        Campo::Texto(315, 12, sacado.Endereco.Bairro),
        Campo::Codigo(327, 8, sacado.Endereco.CepDigitos(), QStringLiteral("CEP do sacado"), u'0'),
        Campo::Texto(335, 15, sacado.Endereco.Cidade),
        Cob001e104::Estado(350, sacado.Endereco.Estado),
        Campo::Data(352, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(358, 10),
        Campo::Brancos(368, 22),
        Campo::Zeros(390, 2),
        !rapida ? Campo::Zeros(392, 2)
        : protestar ? Cob001e104::DiasProtesto(392, cedente.RemessaProtestarDias)
                    : Campo::Literal(392, QStringLiteral("30")),
        Campo::Literal(394, QStringLiteral("1")),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

// ---- return

namespace Cabecalho {
constexpr Posicao NomeCedente{47, 30};
constexpr Posicao DataArquivo{95, 6};
constexpr Posicao NumeroArquivo{390, 5};
} // namespace Cabecalho

namespace Detalhe {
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

struct Motivo {
    int codigo;
    const char16_t *texto;
};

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
    const qint64 numero = ConverterInteiro(codigo);
    for (const Motivo &m : motivos)
        if (m.codigo == numero)
            return QString::fromUtf16(m.texto);
    return codigo + QStringLiteral(" - Outros motivos");
}

Currency valorOpcional(const QString &linha, Posicao posicao)
{
    return Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, posicao)));
}

void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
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
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.TipoOcorrencia = tipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = Cob001e104::LerDataOpcional(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    titulo.ValorOutrosCreditos = valorOpcional(linha, Detalhe::OutrosCreditos);
    titulo.DataCredito = Cob001e104::LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
    if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado
        || titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoComandoRecusado)
        titulo.MotivoRejeicaoComando = motivoRecusa(LerTexto(linha, Detalhe::Motivo));
}

} // namespace

QStringList Remessa(const TcbCobranca &cobranca)
{
    QStringList linhas;
    Cnab400Comum::GerarRemessa(cobranca, linhas, banco, NomeBanco104.toString(), cabecalho,
                               [](const TcbTitulo &titulo, QStringList &remessa) {
        const int sequencia = int(remessa.size()) + 1;
        remessa.append(Carteira104::Sigcb(titulo)
                           ? detalheSigcb(titulo, sequencia)
                           : detalheAntigo(titulo, TcbBanco104().CalcularDigitoNossoNumero(titulo), sequencia));
    });
    return linhas;
}

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    cobranca.Titulos.Clear();
    Cob001e104::ExigirCabecalho400(cobranca, retorno, banco, NomeBanco104, 3);
    const QString &cabecalho = retorno.first();
    const QString nomeCedente = LerTextoAparado(cabecalho, Cabecalho::NomeCedente);
    cobranca.DataArquivo = Cob001e104::LerDataOpcional(cabecalho, Cabecalho::DataArquivo, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTexto(cabecalho, Cabecalho::NumeroArquivo)));

    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        lerDetalhe(titulo, linha, nomeCedente);
    });
    return true;
}

} // namespace Cob104Cnab400
