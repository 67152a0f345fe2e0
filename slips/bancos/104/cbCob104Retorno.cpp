#include "slips/bancos/104/cbCob104Retorno.h"

#include "platform/core/Clock.h"
#include "slips/bancos/comum/cbCob001e104Retorno.h"
#include "slips/bancos/104/cbCob104.h"
#include "slips/cbCobranca.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cob104Cnab240 {

namespace {

using namespace Cnab240_001e104;

const QString banco = QStringLiteral("104");

// The check digit the bank gives the pair agency and account.
QString digitoAgenciaConta(const TcbContaBancaria &conta)
{
    return Modulo11(FormatarCampo(conta.CodigoAgencia, 5, Alinhamento::Direita, u'0')
                        + FormatarCampo(conta.NumeroConta, 12, Alinhamento::Direita, u'0'),
                    9, false);
}

QString cabecalhoArquivo(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const bool teste = cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0000")),
        Campo::Literal(8, QStringLiteral("0")),
        Campo::Brancos(9, 9),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(33, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(37, 11, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Texto(48, 1, cedente.DigitoCodigoCedente),
        Campo::Brancos(49, 4),
        Campo::Numero(53, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(58, 1, conta.DigitoAgencia),
        Campo::Numero(59, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(71, 1, conta.DigitoConta),
        Campo::Literal(72, digitoAgenciaConta(conta)),
        Campo::Texto(73, 30, cedente.Nome),
        Campo::Texto(103, 30, QStringLiteral("CAIXA ECONOMICA FEDERAL")),
        Campo::Brancos(133, 10),
        Campo::Literal(143, QStringLiteral("1")),
        Campo::Data(144, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        // The collection keeps the file's date only: the time is that of writing the file.
        Campo::Literal(152, Clock::time().toString(u"HHmmss")),
        Campo::Numero(158, 6, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(164, QStringLiteral("030")),
        Campo::Zeros(167, 5),
        Campo::Brancos(172, 20),
        Campo::Texto(192, 20, teste ? QStringLiteral("REMESSA-TESTE") : QString()),
        Campo::Brancos(212, 29),
    });
}

QString cabecalhoLote(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("1")),
        Campo::Literal(9, QStringLiteral("R")),
        Campo::Literal(10, QStringLiteral("01")),
        Campo::Literal(12, QStringLiteral("00")),
        Campo::Literal(14, QStringLiteral("020")),
        Campo::Brancos(17, 1),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 15, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(34, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(38, 11, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Texto(49, 1, cedente.DigitoCodigoCedente),
        Campo::Brancos(50, 4),
        Campo::Numero(54, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(59, 1, conta.DigitoAgencia),
        Campo::Numero(60, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(72, 1, conta.DigitoConta),
        Campo::Literal(73, digitoAgenciaConta(conta)),
        Campo::Texto(74, 30, cedente.Nome),
        Campo::Brancos(104, 80),
        Campo::Numero(184, 8, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Data(192, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Data(200, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Brancos(208, 33),
    });
}

QString segmentoP(int sequencia, const TcbTitulo &titulo)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("3")),
        Campo::Numero(9, 5, QString::number(sequencia), QStringLiteral("sequência")),
        Campo::Literal(14, QStringLiteral("P")),
        Campo::Brancos(15, 1),
        Campo::Literal(16, CodigoMovimento(titulo)),
        Campo::Numero(18, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(23, 1, conta.DigitoAgencia),
        Campo::Numero(24, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(36, 1, conta.DigitoConta),
        Campo::Literal(37, digitoAgenciaConta(conta)),
        Campo::Brancos(38, 9),
        Campo::Numero(47, 11, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(58, QStringLiteral("112")),
        Campo::Literal(61, Emissao(titulo.EmissaoBoleto)),
        Campo::Numero(63, 11, titulo.SeuNumero, QStringLiteral("seu número")),
        Campo::Brancos(74, 4),
        Campo::Data(78, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(86, 15, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Zeros(101, 5),
        Campo::Literal(106, QStringLiteral("0")),
        Campo::Literal(107, Especie(titulo.EspecieDocumento, true)),
        Campo::Literal(109, titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N")),
        Campo::Data(110, titulo.DataDocumento, FormatoData::DDMMAAAA),
        Campo::Literal(118, FinalSegmentoP(titulo, u'4', true)),
    });
}

struct Motivo {
    int codigo;
    const char16_t *texto;
};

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
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    if (numero)
        for (const Motivo &m : motivos)
            if (m.codigo == valor)
                return QString::fromUtf16(m.texto);
    return codigo + QStringLiteral(" - Outros motivos");
}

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

QStringList Remessa(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    ExigirBanco(primeiro, banco, NomeBanco104);
    return Cnab240_001e104::Remessa(cobranca, banco, NomeBanco104,
                                    {cabecalhoArquivo(cobranca, primeiro), cabecalhoLote(cobranca, primeiro)}, segmentoP,
                                    FinalTrailerLoteSimples());
}

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    return Cnab240_001e104::Ler(cobranca, retorno, leiauteRetorno());
}

} // namespace Cob104Cnab240
