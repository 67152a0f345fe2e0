#include "slips/bancos/comum/cbCob756e748Remessa.h"

#include "platform/core/Clock.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;

namespace Cnab240Cooperativas {

namespace {

// Days from the due date to a later date as "1" followed by `largura` digits; otherwise `senao`.
QString prazoAposVencimento(const TcbTitulo &titulo, const QDate &data, int largura, const QString &senao,
                            const QString &nome)
{
    if (!data.isValid() || data <= titulo.DataVencimento)
        return senao;
    const QString dias = QString::number(DiasEntreDatas(titulo.DataVencimento, data));
    return u'1' + Campo::Numero(1, largura, dias, nome).formatado(titulo.NumeroDocumento);
}

} // namespace

QString CabecalhoArquivo(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                         const QString &nomeBanco, const QString &versao, const QString &final172)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0000"_s),
        Campo::Literal(8, u"0"_s),
        Campo::Brancos(9, 9),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Numero(33, 20, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Numero(53, 5, conta.CodigoAgencia, u"agência"_s),
        Campo::Numero(58, 1, conta.DigitoAgencia, u"dígito da agência"_s),
        Campo::Numero(59, 12, conta.NumeroConta, u"conta"_s),
        Campo::Numero(71, 1, conta.DigitoConta, u"dígito da conta"_s),
        Campo::Brancos(72, 1),
        Campo::Texto(73, 30, cedente.Nome),
        Campo::Texto(103, 30, nomeBanco),
        Campo::Brancos(133, 10),
        Campo::Literal(143, u"1"_s),
        Campo::Data(144, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(152, Clock::time().toString(u"HHmmss")),
        Campo::Numero(158, 6, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s),
        Campo::Literal(164, versao),
        Campo::Literal(167, u"00000"_s),
        Campo::Literal(172, final172),
    });
}

QString CabecalhoLote(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                      const QString &servico, const QString &versao)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"1"_s),
        Campo::Literal(9, u"R"_s),
        Campo::Literal(10, u"01"_s),
        Campo::Literal(12, servico),
        Campo::Literal(14, versao),
        Campo::Brancos(17, 1),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 15, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Numero(34, 20, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Numero(54, 5, conta.CodigoAgencia, u"agência"_s),
        Campo::Numero(59, 1, conta.DigitoAgencia, u"dígito da agência"_s),
        Campo::Numero(60, 12, conta.NumeroConta, u"conta"_s),
        Campo::Numero(72, 1, conta.DigitoConta, u"dígito da conta"_s),
        Campo::Brancos(73, 1),
        Campo::Texto(74, 30, cedente.Nome),
        Campo::Brancos(104, 80),
        Campo::Numero(184, 8, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s),
        Campo::Data(192, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(200, u"0"_s),
        Campo::Brancos(201, 7),
        Campo::Brancos(208, 33),
    });
}

QString SegmentoP(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &nossoNumero, const QString &carteira58, const QString &especie,
                  const QString &final230)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    const Currency jurosPorDia = CamposComuns::JurosPorDia(titulo);
    const bool juros = jurosPorDia > Currency();
    const bool desconto = titulo.ValorDesconto > Currency();
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"3"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, u"P"_s),
        Campo::Brancos(15, 1),
        Campo::Literal(16, movimento),
        Campo::Numero(18, 5, conta.CodigoAgencia, u"agência"_s),
        Campo::Numero(23, 1, conta.DigitoAgencia, u"dígito da agência"_s),
        Campo::Numero(24, 12, conta.NumeroConta, u"conta"_s),
        Campo::Numero(36, 1, conta.DigitoConta, u"dígito da conta"_s),
        Campo::Brancos(37, 1),
        Campo::Texto(38, 20, nossoNumero, u'0'),
        Campo::Literal(58, carteira58),
        Campo::Literal(61, Emissao(titulo.EmissaoBoleto)),
        Campo::Codigo(63, 15, CobrancaComum::DocumentoCobranca(titulo), u"número do documento"_s),
        Campo::Data(78, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(86, 15, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Literal(101, u"00000"_s),
        Campo::Brancos(106, 1),
        Campo::Literal(107, especie),
        Campo::Literal(109, titulo.AceiteDocumento == TAceiteDocumento::adSim ? u"A"_s : u"N"_s),
        Campo::Data(110, titulo.DataDocumento, FormatoData::DDMMAAAA),
        Campo::Literal(118, juros ? u"1"_s : u"0"_s),
        Campo::Data(119, juros ? titulo.DataMoraJuros : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(127, 15, juros ? jurosPorDia : Currency(), u"juros"_s),
        Campo::Literal(142, desconto ? u"1"_s : u"0"_s),
        Campo::Data(143, desconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(151, 15, desconto ? titulo.ValorDesconto : Currency(), u"desconto"_s),
        Campo::Valor(166, 15, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(181, 15, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Texto(196, 25, titulo.SeuNumero),
        Campo::Literal(221, prazoAposVencimento(titulo, titulo.DataProtesto, 2, u"300"_s, u"dias de protesto"_s)),
        Campo::Literal(224, prazoAposVencimento(titulo, titulo.DataBaixa, 3, u"2000"_s, u"dias para baixa"_s)),
        Campo::Literal(228, u"09"_s),
        Campo::Literal(230, final230),
    });
}

QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &final170)
{
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"3"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, u"Q"_s),
        Campo::Brancos(15, 1),
        Campo::Literal(16, movimento),
        Campo::Literal(18, InscricaoSacado(sacado.TipoInscricao)),
        Campo::Numero(19, 15, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(34, 40, sacado.Nome),
        Campo::Texto(74, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(114, 15, endereco.Bairro),
        Campo::Texto(129, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(137, 15, endereco.Cidade),
        Campo::Literal(152, FormatarCampo(endereco.Estado.texto(), 2, Alinhamento::Direita, u' ')),
        Campo::Literal(154, u"0"_s),
        Campo::Zeros(155, 15),
        Campo::Literal(170, final170),
    });
}

} // namespace Cnab240Cooperativas
