/*
 * Chooses the reader of a return file by the length of its first line and holds the small checks
 * and field formats used around that choice. Control goes from the dispatcher to one of two reader
 * functions passed in by the bank, whose result is handed back unchanged. The outcome of the
 * choice is left in the billing's layout field, while refusals are raised as SlipError.
 */
#include "slips/bancos/comum/cbCob001e104.h"

#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cob001e104 {

namespace {

QString naoCabe(const QString &nome, const QString &documento)
{
    return QStringLiteral("Valor não cabe no arquivo de remessa: %1 do título %2").arg(nome, documento);
}

} // namespace

bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno, LeitorRetorno cnab240, LeitorRetorno cnab400)
{
    // Emptied before any check, so a refused file leaves no titles from an earlier reading.
    cobranca.Titulos.Clear();
    // Must come before `first()`, which may not be called on an empty list.
    ExigirLinhas(retorno, 1);
    const qsizetype tamanho = retorno.first().size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return cnab240(cobranca, retorno);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return cnab400(cobranca, retorno);
    }
    // Set before the throw, so whoever catches the error finds the layout already marked.
    cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

void ExigirLinhas(const QStringList &retorno, int minimoLinhas)
{
    // A file that is merely too short gets the same message as an empty one.
    if (retorno.size() < minimoLinhas)
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void ExigirCabecalho400(TcbCobranca &cobranca, const QStringList &retorno, const QString &banco,
                        QStringView nomeBanco, int minimoLinhas)
{
    // `minimoLinhas` has to be at least 1, because the first line is taken right after.
    ExigirLinhas(retorno, minimoLinhas);
    const QString &cabecalho = retorno.first();
    Cnab400Comum::ExigirTamanho400(cobranca, cabecalho);
    Cnab400Comum::ExigirCabecalho(cobranca, cabecalho, banco, nomeBanco.toString(), u" com layout CNAB400");
}

QString InscricaoCnab400(TTipoInscricao tipo)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    case TTipoInscricao::tiOutro: return QStringLiteral("03");
    }
    // Reached only by a value outside the three enumerators; the result is then an empty string.
    return {};
}

TTipoInscricao TipoInscricaoLida(const QString &codigo, QStringView fisica, QStringView juridica)
{
    // The comparison is exact, so "1" does not match "01" and each layout passes its own spelling.
    if (codigo == fisica)
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == juridica)
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

QString CodigoBancoTitulo(const TcbTitulo &titulo)
{
    // A code "1" becomes "001".
    return FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, Alinhamento::Direita, u'0');
}

Campo DiasProtesto(int inicio, const QString &dias)
{
    if (dias.trimmed().isEmpty())
        return Campo::Zeros(inicio, 2);
    // The leading :: picks the global function; without it this one would call itself without end.
    return ::DiasProtesto(inicio, dias);
}

Campo NumeroADireita(int inicio, int largura, const QString &valor, QChar preenchimento, const QString &nome,
                     const QString &documento)
{
    // Tested before formatting, so the refusal can name the field and the title. With width 5 and
    // zeros, "123" passes and becomes "00123", while "123456" is refused.
    if (!CabeNaLargura(valor, largura))
        throw SlipError(naoCabe(nome, documento));
    return Campo::Literal(inicio, FormatarCampo(valor, largura, Alinhamento::Direita, preenchimento));
}

} // namespace Cob001e104
