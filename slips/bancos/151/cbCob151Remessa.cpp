// Nossa Caixa CNAB 240 remittance: file header, one batch with segments P and Q per title, batch and
// file trailers. Segment P follows the positions of the CNAB 240 segment P (sequence of fields from
// 63 on, protest and write-off at 221-227, currency at 228-229), 240 characters like every record.
#include "slips/bancos/151/cbCob151.h"

#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab240Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("151");
const QString nomeBanco = QStringLiteral("Nossa Caixa");

using Cnab240Comum::InscricaoCedente;
using Cnab240Comum::InscricaoSacado;

// The bank takes fewer movements than the other CNAB 240 files: no discount nor interest waiver.
QString codigoMovimento(const TcbTitulo &titulo)
{
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaConcederDesconto:
    case TTipoOcorrencia::toRemessaCancelarDesconto:
    case TTipoOcorrencia::toRemessaDispensarJuros: throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
    default: return Cnab240Comum::CodigoMovimento(titulo);
    }
}

QString emissao(const TcbTitulo &titulo)
{
    switch (titulo.EmissaoBoleto) {
    case TEmissaoBoleto::ebBancoEmite: return QStringLiteral("10");
    case TEmissaoBoleto::ebClienteEmite: return QStringLiteral("20");
    default:
        throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(titulo.NossoNumero, titulo.SeuNumero));
    }
}

QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edApoliceSeguro: return QStringLiteral("20");
    case TEspecieDocumento::edDuplicataMercantil: return QStringLiteral("02");
    case TEspecieDocumento::edDuplicataServico: return QStringLiteral("04");
    case TEspecieDocumento::edDuplicataRural: return QStringLiteral("06");
    case TEspecieDocumento::edLetraCambio: return QStringLiteral("07");
    case TEspecieDocumento::edNotaPromissoria: return QStringLiteral("12");
    case TEspecieDocumento::edNotaPromissoriaRural: return QStringLiteral("13");
    case TEspecieDocumento::edNotaSeguro: return QStringLiteral("16");
    case TEspecieDocumento::edRecibo: return QStringLiteral("17");
    case TEspecieDocumento::edFatura: return QStringLiteral("18");
    case TEspecieDocumento::edNotaDebito: return QStringLiteral("19");
    case TEspecieDocumento::edTriplicataMercantil: return QStringLiteral("22");
    case TEspecieDocumento::edTriplicataServico: return QStringLiteral("23");
    default: return QStringLiteral("99");
    }
}

QString cabecalhoArquivo(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0000")),
        Campo::Literal(8, QStringLiteral("0")),
        Campo::Brancos(9, 9),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Brancos(33, 20),
        Campo::Numero(53, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(58, 1, conta.DigitoAgencia),
        Campo::Literal(59, QStringLiteral("0000")),
        Campo::Literal(63, QStringLiteral("13")),
        Campo::Numero(65, 6, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(71, 1, conta.DigitoConta),
        Campo::Brancos(72, 1),
        Campo::Texto(73, 30, cedente.Nome),
        Campo::Texto(103, 30, QStringLiteral("NOSSA CAIXA-NOSSO BANCO")),
        Campo::Brancos(133, 10),
        Campo::Literal(143, QStringLiteral("1")),
        Campo::Data(144, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        // The collection's file date carries no time of day.
        Campo::Zeros(152, 6),
        Campo::Numero(158, 6, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(164, QStringLiteral("020")),
        Campo::Literal(167, QStringLiteral("00000")),
        Campo::Brancos(172, 69),
    });
}

QString cabecalhoLote(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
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
        Campo::Brancos(34, 20),
        Campo::Numero(54, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(59, 1, conta.DigitoAgencia),
        Campo::Literal(60, QStringLiteral("0000")),
        Campo::Literal(64, QStringLiteral("13")),
        Campo::Numero(66, 6, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(72, 1, conta.DigitoConta),
        Campo::Brancos(73, 1),
        Campo::Texto(74, 30, cedente.Nome),
        Campo::Literal(104, QStringLiteral("000000")),
        Campo::Brancos(110, 74),
        Campo::Numero(184, 8, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Data(192, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(200, QStringLiteral("00000000")),
        Campo::Brancos(208, 33),
    });
}

// Protest and write-off days after the due date, as the CNAB 240 segment P writes them.
Campo diasAposVencimento(int inicio, int largura, const TcbTitulo &titulo, const QDate &data, const QString &nome)
{
    if (!data.isValid() || data <= titulo.DataVencimento)
        return Campo::Zeros(inicio, largura);
    return Campo::Numero(inicio, largura, QString::number(DiasEntreDatas(titulo.DataVencimento, data)), nome);
}

QString segmentoP(const TcbTitulo &titulo, const QString &movimento, const QString &digito, int sequencia)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    const Currency juros = CamposComuns::JurosPorDia(titulo);
    const bool comJuros = juros > Currency();
    const bool comDesconto = titulo.ValorDesconto > Currency();
    const bool protestar = titulo.DataProtesto.isValid() && titulo.DataProtesto > titulo.DataVencimento;
    const bool baixar = titulo.DataBaixa.isValid() && titulo.DataBaixa > titulo.DataVencimento;
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("3")),
        Campo::Numero(9, 5, QString::number(sequencia), QStringLiteral("sequência")),
        Campo::Literal(14, QStringLiteral("P")),
        Campo::Brancos(15, 1),
        Campo::Literal(16, movimento),
        Campo::Numero(18, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(23, 1, conta.DigitoAgencia),
        Campo::Literal(24, QStringLiteral("0000")),
        Campo::Literal(28, QStringLiteral("13")),
        Campo::Numero(30, 6, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(36, 1, conta.DigitoConta),
        Campo::Literal(37, QStringLiteral("00")),
        Campo::Brancos(39, 3),
        Campo::Literal(42, QStringLiteral("000000")),
        Campo::Numero(48, 9, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(57, digito),
        Campo::Literal(58, QStringLiteral("06")),
        Campo::Literal(60, QStringLiteral("2")),
        Campo::Literal(61, emissao(titulo)),
        Campo::Brancos(63, 2),
        Campo::Numero(65, 13, titulo.SeuNumero, QStringLiteral("seu número")),
        Campo::Data(78, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(86, 15, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(101, QStringLiteral("00000")),
        Campo::Brancos(106, 1),
        Campo::Literal(107, especie(titulo.EspecieDocumento)),
        Campo::Literal(109, titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N")),
        Campo::Data(110, titulo.DataDocumento, FormatoData::DDMMAAAA),
        Campo::Literal(118, comJuros ? QStringLiteral("1") : QStringLiteral("3")),
        Campo::Brancos(119, 8),
        Campo::Valor(127, 15, comJuros ? juros : Currency(), QStringLiteral("juros")),
        Campo::Literal(142, QStringLiteral("1")),
        Campo::Data(143, comDesconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(151, 15, comDesconto ? titulo.ValorDesconto : Currency(), QStringLiteral("desconto")),
        Campo::Brancos(166, 30),
        Campo::Texto(196, 25, titulo.SeuNumero),
        Campo::Literal(221, protestar ? QStringLiteral("1") : QStringLiteral("3")),
        diasAposVencimento(222, 2, titulo, titulo.DataProtesto, QStringLiteral("dias de protesto")),
        Campo::Literal(224, baixar ? QStringLiteral("1") : QStringLiteral("2")),
        diasAposVencimento(225, 3, titulo, titulo.DataBaixa, QStringLiteral("dias para baixa")),
        Campo::Literal(228, QStringLiteral("09")),
        Campo::Brancos(230, 11),
    });
}

QString segmentoQ(const TcbTitulo &titulo, const QString &movimento, int sequencia)
{
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("3")),
        Campo::Numero(9, 5, QString::number(sequencia), QStringLiteral("sequência")),
        Campo::Literal(14, QStringLiteral("Q")),
        Campo::Brancos(15, 1),
        Campo::Literal(16, movimento),
        Campo::Literal(18, InscricaoSacado(sacado.TipoInscricao)),
        Campo::Numero(19, 15, sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(34, 40, sacado.Nome),
        Campo::Texto(74, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(114, 15, endereco.Bairro),
        Campo::Texto(129, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(137, 15, endereco.Cidade),
        Cob001e104::Estado(152, endereco.Estado),
        Campo::Literal(154, QStringLiteral("0")),
        Campo::Zeros(155, 15),
        Campo::Brancos(170, 71),
    });
}

QString trailerLote(const TcbCobranca &cobranca)
{
    return MontarRegistro(240, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("5")),
        Campo::Brancos(9, 9),
        Campo::Numero(18, 6, QString::number(2 + 2 * cobranca.Titulos.Count()), QStringLiteral("registros do lote")),
        Campo::Brancos(24, 217),
    });
}

QString trailerArquivo(const TcbCobranca &cobranca)
{
    return MontarRegistro(240, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("9999")),
        Campo::Literal(8, QStringLiteral("9")),
        Campo::Brancos(9, 9),
        Campo::Literal(18, QStringLiteral("000001")),
        Campo::Numero(24, 6, QString::number(4 + 2 * cobranca.Titulos.Count()), QStringLiteral("registros do arquivo")),
        Campo::Literal(30, QStringLiteral("000000")),
        Campo::Brancos(36, 205),
    });
}

void gerarCnab240(const TcbCobranca &cobranca, QStringList &remessa, const TcbBanco151 &driver)
{
    remessa.clear();
    Cnab240Comum::ExigirBanco(cobranca.Titulos.Items(0), banco, nomeBanco);
    remessa.append(cabecalhoArquivo(cobranca));
    remessa.append(cabecalhoLote(cobranca));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        Cnab240Comum::ExigirBanco(titulo, banco, nomeBanco);
        const QString movimento = codigoMovimento(titulo);
        remessa.append(segmentoP(titulo, movimento, driver.CalcularDigitoNossoNumero(titulo), 2 * i + 1));
        remessa.append(segmentoQ(titulo, movimento, 2 * i + 2));
    }
    remessa.append(trailerLote(cobranca));
    remessa.append(trailerArquivo(cobranca));
}

[[noreturn]] void recusar(const char *operacao)
{
    throw SlipError(QStringLiteral("Processamento de arquivo %1 não está disponível para o banco %2 - %3")
                        .arg(QString::fromLatin1(operacao), banco, nomeBanco));
}

} // namespace

bool TcbBanco151::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240:
        gerarCnab240(ACobranca, Remessa, *this);
        return true;
    case TLayoutArquivo::laCNAB400:
        recusar("remessa CNAB400");
    case TLayoutArquivo::laOutro:
        break;
    }
    return false;
}

bool TcbBanco151::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    ACobranca.Titulos.Clear();
    CobrancaComum::ExigirRetornoNaoVazio(Retorno);
    const qsizetype tamanho = Retorno.first().size();
    if (tamanho == 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        recusar("retorno CNAB240");
    }
    if (tamanho == 400) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        recusar("retorno CNAB400");
    }
    ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}
