// Bradesco CNAB 400 remittance: header, a detail and a message record per title, trailer.
#include "slips/bancos/237/cbCob237.h"

#include "platform/core/BrFormat.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {

const QString nomeBanco = QStringLiteral("BRADESCO");

// Street types the bank wants abbreviated in the payer's address.
QString ruaAbreviada(const QString &rua)
{
    // inicio picks the entry by the first three letters, palavra is the word to replace and
    // abreviada what replaces it.
    struct Tipo {
        const char16_t *inicio;
        const char16_t *palavra;
        const char16_t *abreviada;
    };
    static constexpr Tipo tipos[] = {
        {u"RUA", u"RUA", u"R"},       {u"AVE", u"AVENIDA", u"AV"}, {u"PRA", u"PRACA", u"PR"},
        {u"ALA", u"ALAMEDA", u"AL"},  {u"QUA", u"QUADRA", u"QD"},  {u"EST", u"ESTRADA", u"EST"},
        {u"OUT", u"OUTROS", u"OUT"},
    };
    // The comparison needs upper case, and the result keeps it: "Rua das Flores" comes back as "R
    // DAS FLORES".
    QString maiusculas = BrFormat::toUpper(rua);
    for (const Tipo &tipo : tipos) {
        if (maiusculas.left(3) != QStringView(tipo.inicio))
            continue;
        const QStringView palavra(tipo.palavra);
        const qsizetype i = maiusculas.indexOf(palavra, 0, Qt::CaseInsensitive);
        // Three matching letters don't prove that the whole word is there: "Estancia Velha" starts
        // with EST but holds no ESTRADA, so it goes back in upper case with nothing replaced.
        if (i >= 0)
            maiusculas.replace(i, palavra.size(), QString::fromUtf16(tipo.abreviada));
        return maiusculas;
    }
    // No entry matched, so the text goes back as it came, in its own case.
    return rua;
}

QString inscricao(TTipoInscricao tipo)
{
    // The code fills columns 219 and 220 of the detail. A value outside the three cases gives an
    // empty string.
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    case TTipoInscricao::tiOutro: return QStringLiteral("98");
    }
    return {};
}

// The bank reads 1 (it prints and posts the slips) or 2 (the agency prints them, as this system
// does); an account saved without the condition, or of a wallet whose screen offers none, writes 2
// rather than a blank the bank refuses.
QString condicaoEmissao(const TcbCedente &cedente)
{
    // Trimmed so that a field holding only spaces also falls to 2.
    const QString condicao = cedente.RemessaBoletoEmissao.trimmed();
    return condicao.isEmpty() ? QStringLiteral("2") : condicao;
}

QString sequencia(int numero)
{
    return QString::number(numero);
}

QString cabecalho(const TcbCobranca &cobranca)
{
    // The header takes its cedente from the first title, so the list must hold at least one; the
    // cedentes of later titles are not looked at here.
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // Columns count from 1 and each field starts where the one before it ends: 12 + 15 = 27, 27 +
    // 20 = 47. Changing a width means moving the fields after it, with the last one still ending
    // at column 400.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 20, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, QStringLiteral("237")),
        Campo::Texto(80, 15, nomeBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 8),
        Campo::Literal(109, QStringLiteral("MX")),
        Campo::Numero(111, 7, cedente.RemessaNumero, QStringLiteral("número da remessa")),
        Campo::Brancos(118, 277),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

QString detalhe(const TcbTitulo &titulo, const QString &digitoNossoNumero, int numeroSequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // Only the exact text "Sim" turns protest on; any other value writes 00 and two more zeros at
    // columns 157 to 160.
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    // With a discount, the date at column 174 is the due date; without one, six zeros keep those
    // columns filled.
    const bool comDesconto = !titulo.ValorDesconto.isZero();
    // Empty parts keep their separator: with no Complemento, Numero and Bairro end up two spaces
    // apart. The whole text goes to a field of 40 columns, so a shortened street type leaves more
    // room for the rest.
    const QString enderecoSacado = QStringList{ruaAbreviada(endereco.Rua), endereco.Numero, endereco.Complemento,
                                               endereco.Bairro, endereco.Cidade, endereco.Estado}
                                       .join(u' ');
    // Both arms of a conditional field must cover the same columns, two at 157 and at 159 and six
    // at 174, or the record would have a gap or an overlap.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Zeros(2, 19),
        Campo::Literal(21, QStringLiteral("0")),
        Campo::Numero(22, 3, TcbBanco237::CodigoCarteira(titulo), QStringLiteral("carteira")),
        Campo::Numero(25, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(30, 7, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(37, 1, conta.DigitoConta),
        Campo::Texto(38, 25, titulo.SeuNumero),
        Campo::Literal(63, QStringLiteral("000")),
        Campo::Literal(66, QStringLiteral("2")),
        Campo::Valor(67, 4, titulo.ValorMulta, QStringLiteral("multa")),
        Campo::Numero(71, 11, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Numero(82, 1, digitoNossoNumero, QStringLiteral("dígito do nosso número")),
        Campo::Zeros(83, 10),
        Campo::Texto(93, 1, condicaoEmissao(cedente)),
        Campo::Texto(94, 1, cedente.RemessaDebitoAutomatico),
        Campo::Brancos(95, 11),
        Campo::Literal(106, QStringLiteral("0")),
        Campo::Brancos(107, 2),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Zeros(140, 8),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, protestar ? QStringLiteral("06") : QStringLiteral("00")),
        protestar ? DiasProtesto(159, cedente.RemessaProtestarDias) : Campo::Zeros(159, 2),
        Campo::Valor(161, 13, CamposComuns::JurosPorDia(titulo), QStringLiteral("juros por dia")),
        comDesconto ? Campo::Data(174, titulo.DataVencimento, FormatoData::DDMMAA) : Campo::Zeros(174, 6),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Zeros(193, 26),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Campo::Texto(275, 40, enderecoSacado),
        Campo::Brancos(315, 12),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Brancos(335, 60),
        Campo::Numero(395, 6, sequencia(numeroSequencia), QStringLiteral("sequência")),
    });
}

QString mensagem(const TcbTitulo &titulo, const QString &digitoNossoNumero, int numeroSequencia)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    // value() gives an empty string for a missing index, so a title with fewer than four
    // instructions still fills the four texts of 80 columns.
    const auto instrucao = [&](int i) { return titulo.Instrucoes.value(i); };
    // Columns 367 to 394 repeat the wallet, agency, account, our number and digit of the detail,
    // which ties this record to its title.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("2")),
        Campo::Texto(2, 80, instrucao(0)),
        Campo::Texto(82, 80, instrucao(1)),
        Campo::Texto(162, 80, instrucao(2)),
        Campo::Texto(242, 80, instrucao(3)),
        Campo::Brancos(322, 45),
        Campo::Numero(367, 3, TcbBanco237::CodigoCarteira(titulo), QStringLiteral("carteira")),
        Campo::Numero(370, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(375, 7, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(382, 1, conta.DigitoConta),
        Campo::Numero(383, 11, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Numero(394, 1, digitoNossoNumero, QStringLiteral("dígito do nosso número")),
        Campo::Numero(395, 6, sequencia(numeroSequencia), QStringLiteral("sequência")),
    });
}

} // namespace

bool TcbBanco237::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // Refused before any record is built. CNAB 240 has its own message; the check after it stops
    // the remaining layouts.
    if (ACobranca.LayoutArquivo == TLayoutArquivo::laCNAB240)
        throw SlipError(QStringLiteral("A geração de arquivo de remessa para o %1 não está está disponível para o layout laCNAB240")
                            .arg(nomeBanco));
    if (ACobranca.LayoutArquivo != TLayoutArquivo::laCNAB400)
        throw SlipError(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));

    Cnab400Comum::GerarRemessa(ACobranca, Remessa, QStringLiteral("237"), nomeBanco, cabecalho,
                               [this](const TcbTitulo &titulo, QStringList &remessa) {
        // Computed once, so the detail and the message of a title can't carry different digits.
        const QString digito = CalcularDigitoNossoNumero(titulo);
        // The sequence number comes from the lines already in the list: with just the header
        // present the detail gets 2 and, once it is appended, the message gets 3. Working out both
        // numbers before appending would repeat one.
        remessa.append(detalhe(titulo, digito, int(remessa.size()) + 1));
        remessa.append(mensagem(titulo, digito, int(remessa.size()) + 1));
    });
    // Refusals leave as exceptions; false is not returned here.
    return true;
}
