/*
 * Builds the header and detail lines of a CNAB 240 remittance as fixed-width text, from the
 * billing, a title and the parts the bank supplies. Records grow from left to right: a shorter
 * record holding the leading positions is made first, then the bank's callback supplies its run,
 * and both enter the wider record as literals. Nothing is kept between calls, so the result
 * depends on the arguments and on what the callbacks return. Both segment builders start from the
 * same 17-position prefix, and the caller is the one who numbers the lines.
 */
#include "slips/bancos/comum/cbCnab240Registros.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab240Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;

namespace Cnab240Registros {

using Cnab240Comum::InscricaoCedente;

namespace {

// Bank, lot and record kind at 1-8, what the record writes up to 17, the assignor's kind of
// registration at 18 and his CPF/CNPJ from 19 on, `largura` digits.
QString inicioCabecalho(const QString &banco, const QString &ate17, const TcbTitulo &primeiro, int largura)
{
    const TcbCedente &cedente = primeiro.Cedente;
    // The width ends the record exactly at the CPF/CNPJ: 18 + 14 = 32 for the file header and 18 +
    // 15 = 33 for the batch header, so the caller's next field starts at 33 or 34. `ate17` has to
    // fill 4-17, since 18 follows it directly.
    return MontarRegistro(18 + largura, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco + ate17),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, largura, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
    });
}

QString cabecalhoArquivo(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                         const CabecalhosBanco &doBanco)
{
    // Three characters of bank code, "00000" at 4-8 and nine blanks at 9-17 make up the 17
    // positions, so `banco` must already have three digits.
    const QString inicio = inicioCabecalho(banco, u"00000"_s + QString(9, u' '), primeiro, 14);
    // Called only once positions 1-32 exist, so an error in the CPF/CNPJ is raised before one in
    // the account.
    const QString conta = doBanco.contaArquivo();
    // The bank's literals must fill their runs: 40 characters of account for 33-72, six for the
    // hour, three for the version and 69 for 172-240.
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, inicio),
        Campo::Literal(33, conta),
        Campo::Texto(73, 30, primeiro.Cedente.Nome),
        Campo::Texto(103, 30, doBanco.nomeBanco),
        Campo::Brancos(133, 10),
        Campo::Literal(143, u"1"_s),
        Campo::Data(144, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(152, doBanco.hora),
        Campo::Numero(158, 6, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s),
        Campo::Literal(164, doBanco.versaoArquivo),
        Campo::Zeros(167, 5),
        Campo::Literal(172, doBanco.final172),
    });
}

QString cabecalhoLote(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                      const CabecalhosBanco &doBanco)
{
    // "0001" is the lot at 4-7, "1" the record kind at 8 and "R01" stands at 9-11; two characters
    // of service, three of version and a blank then reach 17.
    const QString inicio = inicioCabecalho(banco, u"00011R01"_s + doBanco.servico + doBanco.versaoLote + u' ', primeiro, 15);
    const QString conta = doBanco.contaLote();
    // The account field starts one position later than in the file header because the CPF/CNPJ is
    // one digit wider here. `final104` covers 80 positions and `final200` eight.
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, inicio),
        Campo::Literal(34, conta),
        Campo::Texto(74, 30, primeiro.Cedente.Nome),
        Campo::Literal(104, doBanco.final104),
        Campo::Numero(184, 8, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s),
        Campo::Data(192, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(200, doBanco.final200),
        Campo::Brancos(208, 33),
    });
}

} // namespace

QStringList Cabecalhos(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                       const CabecalhosBanco &doBanco)
{
    // Finished, callback included, before the batch header is begun, so when both would fail the
    // error raised is the file header's.
    const QString arquivo = cabecalhoArquivo(banco, cobranca, primeiro, doBanco);
    return {arquivo, cabecalhoLote(banco, cobranca, primeiro, doBanco)};
}

QString InicioSegmento(const QString &banco, int sequencia, QChar segmento, const QString &movimento,
                       const QString &documento)
{
    return MontarRegistro(17, documento, {
        Campo::Literal(1, banco + u"00013"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, segmento + u" "_s + movimento),
    });
}

QString SegmentoP(const QString &banco, int sequencia, const TcbTitulo &titulo, const SegmentoPBanco &doBanco)
{
    const QString &documento = titulo.NumeroDocumento;
    // The movement code comes from the bank's structure here, while segment Q receives it as an
    // argument; a caller that writes both has to pass the same code to each.
    const QString inicio = InicioSegmento(banco, sequencia, u'P', doBanco.movimento, documento);
    // Must return 60 characters, as the due date follows at 78.
    const QString conta = doBanco.conta();
    // Stops at 117, where the issue date (110-117) ends, so that these fields are built before the
    // bank's last callback runs. Any acceptance value other than adSim is written as "N".
    const QString ateEmissao = MontarRegistro(117, documento, {
        Campo::Literal(1, inicio),
        Campo::Literal(18, conta),
        Campo::Data(78, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(86, 15, titulo.ValorDocumento, u"valor do documento"_s),
        Campo::Zeros(101, 5),
        Campo::Literal(106, doBanco.posicao106),
        Campo::Literal(107, doBanco.especie),
        Campo::Literal(109, titulo.AceiteDocumento == TAceiteDocumento::adSim ? u"A"_s : u"N"_s),
        Campo::Data(110, titulo.DataDocumento, FormatoData::DDMMAAAA),
    });
    // Has to return 240 - 117 = 123 characters, the length of the record FinalSegmentoP builds.
    const QString final118 = doBanco.final118();
    return MontarRegistro(240, documento, {Campo::Literal(1, ateEmissao), Campo::Literal(118, final118)});
}

QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const Campo &cep, const QString &final170)
{
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    const QString &documento = titulo.NumeroDocumento;
    const QString inicio = InicioSegmento(banco, sequencia, u'Q', movimento, documento);
    // `cep` arrives as a finished field, so each bank decides how its digits are checked and
    // filled; it must cover 129-136, between the district and the city. Positions 154-169 are
    // zeros whatever the title holds.
    return MontarRegistro(240, documento, {
        Campo::Literal(1, inicio),
        Campo::Literal(18, Cnab240Comum::InscricaoSacado(sacado.TipoInscricao)),
        Campo::Numero(19, 15, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(34, 40, sacado.Nome),
        Campo::Texto(74, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(114, 15, endereco.Bairro),
        cep,
        Campo::Texto(137, 15, endereco.Cidade),
        CamposComuns::Estado(152, endereco.Estado),
        Campo::Literal(154, u"0"_s),
        Campo::Zeros(155, 15),
        Campo::Literal(170, final170),
    });
}

} // namespace Cnab240Registros
