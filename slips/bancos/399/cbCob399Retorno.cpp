/*
 * Reads the settlements of a bank 399 return file and adds one title to the collection for each.
 * The header is checked first; its product text selects the Forma with the positions that differ
 * between CNR and CSB. The assignor's name and, for CSB, the credit date exist only once in the
 * header and are copied into every title. File date and number are stored before the details are
 * read, so a failure in a later line leaves them and the titles already added in place.
 */
#include "slips/bancos/399/cbCob399.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields that the CNR and CSB returns place differently.
struct Forma {
    Posicao numeroDocumento;
    Posicao nossoNumero;
    Posicao agencia;
    Posicao conta;
    const char16_t *carteira;
};

// Both numbers of a CNR line come from the same 16 positions, so NumeroDocumento and NossoNumero
// receive the same text.
constexpr Forma formaCNR{{63, 16}, {63, 16}, {18, 5}, {4, 12}, u"CNR"};
constexpr Forma formaCSB{{63, 11}, {127, 10}, {19, 4}, {25, 11}, u"CSB"};

// The credit date of a CSB file (header 120-125), whose two-digit year is always 20yy.
QDate dataCreditoCSB(const QString &cabecalho)
{
    const QString texto = LerTexto(cabecalho, {120, 6});
    // Offsets count from 0 within the six characters. "150324" gives day 15 at 0, month 3 at 2 and
    // year 2000 + 24 at 4.
    const auto parte = [&](int inicio) { return int(ConverterInteiro(texto.mid(inicio, 2))); };
    // A text of another length becomes an invalid date without being split, and an impossible one
    // such as "310224" also yields an invalid QDate; both reach the throw below.
    const QDate data = texto.size() == 6 ? QDate(2000 + parte(4), parte(2), parte(0)) : QDate();
    if (!data.isValid())
        throw SlipDateError(u"Data inválida: '%1'"_s.arg(texto));
    return data;
}

// Only settlement lines are read: "06", "31" and "38" (kept as "06").
bool linhaDeLiquidacao(const QString &codigo)
{
    return codigo == u"06" || codigo == u"31" || codigo == u"38";
}

} // namespace

bool Banco399::LerRetorno(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Needs at least one line, as first() has no result for an empty list.
    const QString &cabecalho = retorno.first();
    if (LerTexto(cabecalho, {1, 19}) != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança"_s);
    const QString banco = QString::fromUtf16(codigo);
    CobrancaComum::ExigirBancoRetorno(cabecalho, banco, QString::fromUtf16(nome));

    // "02RETORNO01" takes 11 characters, so the product starts at 12. "COBRANCA" alone means CSB;
    // a longer text such as "COBRANCA CNR" passes the check above too and means CNR.
    const bool csb = LerTextoAparado(cabecalho, {12, 15}) == u"COBRANCA";
    const Forma &forma = csb ? formaCSB : formaCNR;
    const QString nomeCedente = LerTextoAparado(cabecalho, {47, 30});
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, csb ? Posicao{389, 5} : Posicao{395, 6})));
    // Read before the details, so a CSB file with a bad credit date is refused before any title is
    // added.
    const QDate creditoDoArquivo = csb ? dataCreditoCSB(cabecalho) : QDate();

    CobrancaComum::ParaCadaDetalhe(retorno, [&](const QString &linha) {
        const QString ocorrencia = LerTexto(linha, {109, 2});
        // Leaves only the lambda: the line is skipped and reading goes on with the next detail.
        if (!linhaDeLiquidacao(ocorrencia))
            return;
        TcbTitulo titulo;
        TcbCedente &cedente = titulo.Cedente;
        cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, {2, 2}));
        cedente.ContaBancaria.Banco.setCodigo(banco);
        cedente.Nome = nomeCedente;
        titulo.OcorrenciaOriginal = ocorrencia == u"38" ? u"06"_s : ocorrencia;
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
        titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
        titulo.ValorDocumento = LerValor(linha, {153, 13});
        titulo.ValorPago = LerValorOpcional(linha, {254, 13});
        titulo.ValorDesconto = LerValor(linha, {241, 13});
        titulo.ValorMoraJuros = LerValor(linha, {267, 13});
        // The field is taken as whole cents: "0000000000250" becomes 2.50.
        titulo.ValorDespesaCobranca = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, {176, 13})));
        titulo.NumeroDocumento = LerTexto(linha, forma.numeroDocumento);
        titulo.NossoNumero = LerTexto(linha, forma.nossoNumero);
        titulo.Carteira = QString::fromUtf16(forma.carteira);
        cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, forma.agencia);
        cedente.ContaBancaria.NumeroConta = LerTexto(linha, forma.conta);
        // CSB lines get a fixed "0"; CNR lines have two digits at 16, right after the account at 4
        // to 15.
        cedente.ContaBancaria.DigitoConta = csb ? u"0"_s : LerTexto(linha, {16, 2});
        titulo.DataCredito = csb ? creditoDoArquivo : LerData(linha, {83, 6}, FormatoData::DDMMAA);
        cobranca.Titulos.Add(titulo);
    });
    return true;
}
