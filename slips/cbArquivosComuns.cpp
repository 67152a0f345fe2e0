/*
 * Holds the checks, codes and dispatch that bank drivers put around their files. A remittance goes
 * to the writer of the collection's layout; a return is sorted by the length of its first line
 * before a reader sees it, and the reader can then walk the details through ParaCadaDetalhe.
 * Refusals with a message are thrown as SlipError, while a plain false means that the layout is
 * not handled.
 */
#include "slips/cbArquivosComuns.h"

#include "platform/core/Clock.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbModelo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace CobrancaComum {

QString EnderecoSacado(const TcbEndereco &endereco)
{
    // An empty part still leaves its blank, so an address without a complement ends in one.
    return endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento;
}

QString Inscricao(TTipoInscricao tipo, const QString &outro)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    case TTipoInscricao::tiOutro: break;
    }
    return outro;
}

TTipoInscricao InscricaoLida(const QString &codigo)
{
    if (codigo == u"01")
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == u"02")
        return TTipoInscricao::tiPessoaJuridica;
    // The comparison is exact: "1" or " 1" also ends here.
    return TTipoInscricao::tiOutro;
}

QString TextoDoCodigo(qint64 codigo, std::initializer_list<TextoDeCodigo> textos)
{
    // The first match wins if a code is listed twice.
    for (const TextoDeCodigo &t : textos)
        if (t.codigo == codigo)
            return QString::fromUtf16(t.texto);
    return {};
}

QString DocumentoCobranca(const TcbTitulo &titulo)
{
    // A SeuNumero of blanks alone counts as none; one with text is returned untrimmed.
    return titulo.SeuNumero.trimmed().isEmpty() ? titulo.NossoNumero : titulo.SeuNumero;
}

QDate DataEmissao(const TcbTitulo &titulo)
{
    return titulo.DataDocumento.isValid() ? titulo.DataDocumento : Clock::today();
}

QString OcorrenciaInvalida(const TcbTitulo &titulo)
{
    // Passing both values in one arg() call fills the places in a single pass, so a "%2" inside
    // the first value is not taken for a placeholder.
    return QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
        .arg(titulo.NossoNumero, titulo.SeuNumero);
}

QString OcorrenciaInvalidaNossonumero(const TcbTitulo &titulo)
{
    return QStringLiteral("Ocorrência inválida em remessa - Nossonúmero: %1 / Seu número: %2")
        .arg(titulo.NossoNumero, titulo.SeuNumero);
}

void ExigirRegistro(const TcbTitulo &titulo)
{
    if (titulo.TipoOcorrencia != TTipoOcorrencia::toRemessaRegistrar)
        throw SlipError(OcorrenciaInvalida(titulo));
}

void ExigirBanco(const TcbTitulo &titulo, const QString &banco, const QString &nome)
{
    // The title's code is filled with zeros to three digits before the comparison, so "1" matches
    // "001"; `banco` must come in that three-digit form.
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, Alinhamento::Direita, u'0') != banco)
        throw SlipError(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco, nome));
}

void ExigirRetornoNaoVazio(const QStringList &retorno)
{
    if (retorno.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void ExigirBancoRetorno(const QString &cabecalho, const QString &banco, const QString &nome)
{
    // mid() counts from 0, so 76 is position 77. A header too short for the field yields fewer
    // characters and is refused as well.
    if (cabecalho.mid(76, 3) != banco)
        throw SlipError(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco, nome));
}

bool GerarRemessaPorLayout(TcbCobranca &cobranca, QStringList &remessa, Escritor cnab240, Escritor cnab400)
{
    switch (cobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240:
        // The null test must come first: a bank without this layout passes no writer. The CNAB 400
        // writer has no such test and must be given.
        return cnab240 && cnab240(cobranca, remessa);
    case TLayoutArquivo::laCNAB400:
        return cnab400(cobranca, remessa);
    case TLayoutArquivo::laOutro:
        break;
    }
    return false;
}

bool LerRetornoSoCNAB400(TcbCobranca &cobranca, const QStringList &retorno, Leitor cnab400)
{
    // Cleared before any check, so a refused return does not leave titles of an earlier one
    // behind.
    cobranca.Titulos.Clear();
    // Must precede first(), which needs at least one line.
    ExigirRetornoNaoVazio(retorno);
    const qsizetype tamanho = retorno.first().size();
    if (tamanho == 240) {
        // The layout is recorded before each way out, so it tells what was found even when the
        // return is refused.
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return false;
    }
    if (tamanho != 400) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    return cnab400(cobranca, retorno);
}

void ParaCadaDetalhe(const QStringList &retorno, const std::function<void(const QString &)> &ler, QStringView tipos)
{
    // Header and trailer are left out by position: three lines give one candidate, two or fewer
    // give none. Writing i + 1 < size() avoids subtracting from the size of an empty list.
    for (qsizetype i = 1; i + 1 < retorno.size(); ++i)
        if (!retorno[i].isEmpty() && tipos.contains(retorno[i].front()))
            ler(retorno[i]);
}

} // namespace CobrancaComum
