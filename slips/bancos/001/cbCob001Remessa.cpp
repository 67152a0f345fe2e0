#include "slips/bancos/001/cbCob001Remessa.h"

#include "platform/core/Clock.h"
#include "slips/bancos/001/cbCob001.h"
#include "slips/bancos/001/cbCob001Ocorrencias.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cob001Cnab400 {

namespace {

const QString banco = QStringLiteral("001");

// The print-data records of the outsourced-printing carteira (a "4" line of up to 401 characters
// and unnumbered "5" lines of 81) do not fit the 400-position file, and the bank's layout for
// them is not at hand: such titles are refused instead of sending the bank a malformed file.
void exigirSemImpressaoTerceirizada(const TcbTitulo &titulo)
{
    if (titulo.Carteira == Carteira001::ImpressaoTerceirizada)
        throw SlipError(QStringLiteral("A remessa CNAB 400 não está disponível para a carteira \"%1\" (título %2): "
                                       "os registros de impressão terceirizada não cabem no arquivo de 400 posições.")
                            .arg(titulo.Carteira, titulo.NumeroDocumento));
}

// Positions 64-80: for carteira 17 the agreement and the last ten digits of the bank's number,
// for the others the agreement alone.
QString convenioNossoNumero(const TcbTitulo &titulo, const QString &carteira)
{
    const QString convenio = QStringLiteral("convênio");
    if (carteira != u"17")
        return MontarRegistro(17, titulo.NumeroDocumento, {Campo::Numero(1, 17, titulo.Cedente.CodigoCedente, convenio)});
    return MontarRegistro(17, titulo.NumeroDocumento, {
        Campo::Numero(1, 7, titulo.Cedente.CodigoCedente, convenio),
        Campo::Numero(8, 10, titulo.NossoNumero, QStringLiteral("nosso número")),
    });
}

QString detalhe(const TcbTitulo &titulo, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    const QString &documento = titulo.NumeroDocumento;
    const QString carteira = Carteira001::Codigo(titulo);
    const bool comDesconto = titulo.ValorDesconto > Currency();
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("7")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(22, 1, conta.DigitoAgencia),
        Campo::Numero(23, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(31, 1, conta.DigitoConta),
        Campo::Codigo(32, 7, cedente.CodigoCedente, QStringLiteral("convênio"), u'0'),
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
        Campo::Codigo(327, 8, endereco.CepDigitos(), QStringLiteral("CEP do sacado"), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        Cob001e104::Estado(350, endereco.Estado),
        Campo::Brancos(352, 43),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

// ---- return

namespace Cabecalho {
constexpr Posicao NumeroArquivo{101, 7};
} // namespace Cabecalho

namespace Detalhe {
constexpr Posicao Agencia{18, 4};
constexpr Posicao DigitoConta{22, 1};
constexpr Posicao SeuNumero{39, 25};
constexpr Posicao NossoNumero{71, 10};
constexpr Posicao Motivo{81, 2};
constexpr Posicao Carteira{107, 2};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao NumeroDocumento{117, 10};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{189, 13};
constexpr Posicao NomeSacado{347, 30};
} // namespace Detalhe

} // namespace

void LerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &banco, const QString &nomeCedente,
                LeitorData lerDataOcorrencia)
{
    TcbCedente &cedente = titulo.Cedente;
    Cnab400Comum::LerCedente(cedente, linha, banco, nomeCedente);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.DigitoConta = LerTexto(linha, Detalhe::DigitoConta);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.MotivoRejeicaoComando = LerTexto(linha, Detalhe::Motivo);
    titulo.DescricaoMotivoRejeicaoComando = Ocorrencias001::DescricaoMotivoRejeicao(titulo.MotivoRejeicaoComando);
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DescricaoOcorrenciaOriginal = Ocorrencias001::DescricaoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.TipoOcorrencia = Ocorrencias001::TipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = lerDataOcorrencia(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.DataCredito = titulo.DataOcorrencia;
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroDocumento);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    Cnab400Comum::LerValores(titulo, linha);
    titulo.Sacado.Nome = LerTexto(linha, Detalhe::NomeSacado);
}

QString CabecalhoRemessa(const TcbCobranca &cobranca, const QString &banco, const QString &nomeConvenio)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString &documento = primeiro.NumeroDocumento;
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
        Campo::Texto(77, 18, banco),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Numero(101, 7, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Brancos(108, 22),
        Campo::Numero(130, 7, cedente.CodigoCedente, nomeConvenio),
        Campo::Brancos(137, 258),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

QStringList Remessa(const TcbCobranca &cobranca)
{
    QStringList linhas;
    const auto cabecalho = [](const TcbCobranca &c) {
        return CabecalhoRemessa(c, QStringLiteral("001BANCODOBRASIL"), QStringLiteral("convênio"));
    };
    Cnab400Comum::GerarRemessa(cobranca, linhas, banco, NomeBanco001.toString(), cabecalho,
                               [](const TcbTitulo &titulo, QStringList &remessa) {
        exigirSemImpressaoTerceirizada(titulo);
        remessa.append(detalhe(titulo, int(remessa.size()) + 1));
    });
    return linhas;
}

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    cobranca.Titulos.Clear();
    Cob001e104::ExigirCabecalho400(cobranca, retorno, banco, NomeBanco001, 1);
    const QString nomeCedente = Cnab400Comum::LerCabecalho(cobranca, retorno.first(), Cabecalho::NumeroArquivo);
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        LerDetalhe(titulo, linha, banco, nomeCedente, Cob001e104::LerDataOpcional);
    }, u"719");
    return true;
}

} // namespace Cob001Cnab400
