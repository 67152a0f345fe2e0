/*
 * Builds and reads CNAB 400 files around functions that each bank supplies for its own records.
 * Going out, GerarRemessa collects the header, the lines that `detalhes` appends for each title
 * and the trailer, and hands the list over at the end. Coming in, LerRetorno checks the header,
 * stores its date and number in the collection and passes each detail line with the assignor's
 * name to the bank's reader, which can use LerCedente and LerValores for the shared positions.
 * LerRetorno does not check the record width; ExigirTamanho400 is a separate call. Refusals travel
 * as exceptions.
 */
#include "slips/cbCnab400Comum.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cnab400Comum {

namespace {

namespace Detalhe {
// Each pair is a start, counted from 1, and a width: {2, 2} covers positions 2-3 and {4, 14}
// covers 4-17.
constexpr Posicao TipoInscricao{2, 2};
constexpr Posicao NumeroCPFCGC{4, 14};
// From here the six amounts lie end to end, 13 positions each, from 215 to 292.
constexpr Posicao IOF{215, 13};
constexpr Posicao Abatimento{228, 13};
constexpr Posicao Desconto{241, 13};
constexpr Posicao ValorPago{254, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
} // namespace Detalhe

namespace CabecalhoRetorno {
constexpr Posicao Tipo{1, 19};
constexpr Posicao NomeCedente{47, 30};
constexpr Posicao DataArquivo{95, 6};
} // namespace CabecalhoRetorno

} // namespace

void GerarRemessa(const TcbCobranca &cobranca, QStringList &remessa, const QString &banco, const QString &nomeBanco,
                  Cabecalho cabecalho, const Detalhes &detalhes, const Partes &partes)
{
    // The header is already in the list when the first title comes, so a detail numbered size() +
    // 1 starts at 2. Lines gather in this local list because an exception halfway must leave
    // `remessa` as it was.
    QStringList linhas{cabecalho(cobranca)};
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        CobrancaComum::ExigirBanco(titulo, banco, nomeBanco);
        // Tested before `detalhes` runs, so a bank's detail writer meets only occurrences its
        // Partes accept.
        if (!partes.ocorrenciaAceita(titulo))
            throw SlipError(partes.ocorrenciaInvalida(titulo));
        detalhes(titulo, linhas);
    }
    // The number comes from the lines written, not from the titles, because a title may append
    // several: a header and four detail lines give the trailer 6.
    if (partes.trailer)
        linhas.append(partes.trailer(cobranca, int(linhas.size()) + 1));
    remessa = linhas;
}

Currency SomaDosTitulos(const TcbCobranca &cobranca)
{
    Currency soma;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        soma += cobranca.Titulos.Items(i).ValorDocumento;
    return soma;
}

bool SoRegistro(const TcbTitulo &titulo)
{
    return titulo.TipoOcorrencia == TTipoOcorrencia::toRemessaRegistrar;
}

QString Trailer(const TcbCobranca &cobranca, int sequencia)
{
    // The first title lends its document number for the message about a sequence that does not
    // fit, so the collection must hold at least one title.
    return MontarRegistro(400, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("9")),
        Campo::Brancos(2, 393),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

// The widths 40 + 12 + 8 + 15 + 2 make the 77 positions. With `inicio` 275 the address starts at
// 275, the district at 315, the CEP at 327, the city at 335 and the state at 350.
Campo EnderecoSacado(int inicio, const TcbEndereco &endereco)
{
    // Written as a record of its own, so the positions below are those of the detail less inicio - 1.
    return Campo::Literal(inicio, MontarRegistro(77, {}, {
        Campo::Texto(1, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(41, 12, endereco.Bairro),
        Campo::Texto(53, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(61, 15, endereco.Cidade),
        CamposComuns::Estado(76, endereco.Estado),
    }));
}

void ExigirTamanho400(TcbCobranca &cobranca, const QString &cabecalho)
{
    if (cabecalho.size() != 400) {
        // Set before the throw, so the collection shows laOutro even to a caller that catches the
        // exception.
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(cabecalho.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
}

void ExigirCabecalho(const TcbCobranca &cobranca, const QString &cabecalho, const QString &banco,
                     const QString &nomeBanco, QStringView complemento)
{
    if (LerTexto(cabecalho, CabecalhoRetorno::Tipo) != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança") + complemento.toString());
    CobrancaComum::ExigirBancoRetorno(cabecalho, banco, nomeBanco);
}

int NumeroArquivoLido(const QString &cabecalho, Posicao posicao)
{
    const QString numero = LerTextoAparado(cabecalho, posicao);
    // Blanks are answered before the conversion, which expects digits.
    return numero.isEmpty() ? 0 : int(ConverterInteiro(numero));
}

QString LerCabecalho(TcbCobranca &cobranca, const QString &cabecalho, Posicao numeroArquivo)
{
    cobranca.DataArquivo = LerData(cabecalho, CabecalhoRetorno::DataArquivo, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = NumeroArquivoLido(cabecalho, numeroArquivo);
    return LerTextoAparado(cabecalho, CabecalhoRetorno::NomeCedente);
}

void LerTitulos(TcbCobranca &cobranca, const QStringList &retorno,
                const std::function<void(TcbTitulo &titulo, const QString &linha)> &ler, QStringView tipos)
{
    // Each line gets a fresh title, added only after `ler` returns: a line that throws adds none,
    // while those before it stay. The list is not cleared here, so titles it already holds remain.
    CobrancaComum::ParaCadaDetalhe(retorno, [&](const QString &linha) {
        TcbTitulo titulo;
        ler(titulo, linha);
        cobranca.Titulos.Add(titulo);
    }, tipos);
}

bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno, const QString &banco, const QString &nomeBanco,
                Posicao numeroArquivo, const LeitorDetalhe &ler, QStringView complemento, QStringView tipos)
{
    // The list must have at least one line, since first() has no answer for an empty one.
    const QString &cabecalho = retorno.first();
    // Comes before LerCabecalho so that a refused file does not overwrite the collection's date
    // and number.
    ExigirCabecalho(cobranca, cabecalho, banco, nomeBanco, complemento);
    const QString nomeCedente = LerCabecalho(cobranca, cabecalho, numeroArquivo);
    // The detail lines are read without the assignor's name, so the lambda adds the one kept from
    // the header.
    LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) { ler(titulo, linha, nomeCedente); },
               tipos);
    return true;
}

void LerCedente(TcbCedente &cedente, const QString &linha, const QString &banco, const QString &nome)
{
    cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, Detalhe::TipoInscricao));
    cedente.NumeroCPFCGC = LerTexto(linha, Detalhe::NumeroCPFCGC);
    cedente.ContaBancaria.Banco.setCodigo(banco);
    cedente.Nome = nome;
}

void LerValores(TcbTitulo &titulo, const QString &linha)
{
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    // The amount paid goes through the optional reader, unlike its neighbours.
    titulo.ValorPago = LerValorOpcional(linha, Detalhe::ValorPago);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    // The digits count cents: "0000000001250" becomes 12.50.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::OutrosCreditos)));
}

} // namespace Cnab400Comum
