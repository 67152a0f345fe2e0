/*
 * Turns the lines of a CNAB 400 return into titles of the collection. The header is checked first,
 * then supplies the file's date, number and assignor name; each detail line becomes one title,
 * filled with the shared fields and then by the bank's own reader. The bank's code, name, text
 * table and reader arrive in one BancoRetorno, so the frame holds no rule of a single bank.
 */
#include "slips/bancos/comum/cbCob409e422Retorno.h"

#include "slips/bancos/001/cbCob001Ocorrencias.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace Cobranca409e422 {

TTipoOcorrencia TipoOcorrenciaRetorno(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return TTipoOcorrencia::toRetornoOutrasOcorrencias;
    return Ocorrencias001::TipoOcorrencia(codigo);
}

QString TextoPorNumero(const QString &codigo, QString (*texto)(int numero))
{
    if (codigo.trimmed().isEmpty())
        return {};
    // Blanks have to be answered before this conversion. The lookup goes by number, so "02" and
    // "002" find the same text.
    return texto(int(ConverterInteiro(codigo)));
}

bool LerCNAB400(TcbCobranca &cobranca, const QStringList &retorno, const BancoRetorno &banco)
{
    // first() needs a non-empty list; LerRetornoSoCNAB400 checks that, and the header's length of
    // 400, before it calls a reader.
    const QString &cabecalho = retorno.first();
    const QString codigo = QString::fromUtf16(banco.codigo);
    if (!cabecalho.startsWith(u"02RETORNO01COBRANCA"))
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança com layout CNAB400"_s);
    CobrancaComum::ExigirBancoRetorno(cabecalho, codigo, QString::fromUtf16(banco.nome));
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = Cnab400Comum::NumeroArquivoLido(cabecalho, {392, 3});
    // The name stands only in the header, so it is read once and copied into every title.
    const QString nomeCedente = LerTextoAparado(cabecalho, {47, 30});

    CobrancaComum::ParaCadaDetalhe(retorno, [&](const QString &linha) {
        TcbTitulo titulo;
        TcbCedente &cedente = titulo.Cedente;
        cedente.Nome = nomeCedente;
        cedente.ContaBancaria.Banco.setCodigo(codigo);
        cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, {2, 2}));
        cedente.NumeroCPFCGC = LerTexto(linha, {4, 14});
        titulo.SeuNumero = LerTexto(linha, {38, 25});
        titulo.Carteira = LerTexto(linha, {108, 1});
        titulo.OcorrenciaOriginal = LerTexto(linha, {109, 2});
        titulo.DescricaoOcorrenciaOriginal = TextoPorNumero(titulo.OcorrenciaOriginal, banco.textoOcorrencia);
        titulo.TipoOcorrencia = TipoOcorrenciaRetorno(titulo.OcorrenciaOriginal);
        titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
        // The shared layout gives the credit date no position of its own here, so it starts as the
        // occurrence date.
        titulo.DataCredito = titulo.DataOcorrencia;
        titulo.NumeroDocumento = LerTexto(linha, {117, 10});
        titulo.ValorDocumento = LerValor(linha, {153, 13});
        titulo.ValorPago = LerValorOpcional(linha, {254, 13});
        titulo.ValorDespesaCobranca = LerValor(linha, {176, 13});
        titulo.ValorAbatimento = LerValor(linha, {228, 13});
        titulo.ValorDesconto = LerValor(linha, {241, 13});
        titulo.ValorMoraJuros = LerValor(linha, {267, 13});
        // Runs after the shared fields are set and before the title is added, so the bank's reader
        // can use or replace any of them.
        banco.lerProprios(linha, titulo);
        cobranca.Titulos.Add(titulo);
    });
    return true;
}

} // namespace Cobranca409e422
