/*
 * Builds the CNAB 400 remittance of bank 356 as a list of lines: a header, one detail per title
 * and a trailer. GerarRemessa checks the layout, lets the first title's carteira choose the
 * registered or the unregistered form, then checks and writes each title while it adds up the
 * document values for the trailer. The line builders describe a record as fields placed by a
 * 1-based start position and leave the assembly to MontarRegistro. Sequence numbers come from the
 * size of the list being built, so lines must be appended in file order.
 */
#include "slips/bancos/356/cbCob356.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CamposComuns;

namespace {

// Converted once at program start from the constexpr arrays in the header, so these strings depend
// on no other file's start-up order.
const QString codigoBanco = QString::fromUtf16(Banco356::codigo);
const QString nomeBanco = QString::fromUtf16(Banco356::nome);

// The comparison takes the whole carteira text: "20" alone, or the same words with another accent
// or space, counts as unregistered.
bool registrada(const TcbTitulo &titulo)
{
    return titulo.Carteira == QStringView(Banco356::carteiraRegistrada);
}

// The first title's carteira chooses the form of the whole file, so a file holds one form.
bool remessaRegistrada(const TcbTituloList &titulos)
{
    // The list must hold at least one title, because the first one is read before the loop. The
    // loop then starts at 1 to compare the others with it.
    const bool primeiro = registrada(titulos.Items(0));
    for (int i = 1; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // Only the registered or unregistered answer is compared, not the carteira text. Two
        // titles with different unregistered carteiras may therefore share a file, while one
        // registered title among them refuses it.
        if (registrada(titulo) != primeiro)
            throw SlipError(u"Os títulos da carteira \"20 - Cobrança com registro\" e os das demais carteiras do banco 356 "
                            "não podem ir no mesmo arquivo de remessa: título %1 da carteira \"%2\"."_s
                                .arg(titulo.NumeroDocumento, titulo.Carteira));
    }
    return primeiro;
}

// Used for both the cedente (position 2) and the sacado (position 219), so a change here affects
// both codes of the detail.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, u"03"_s);
}

// An individual's CPF as its first nine digits, "000" and its two check digits; any other number
// zero-filled to 14.
Campo inscricao14(int inicio, const TcbPessoa &pessoa, const QString &nome, const TcbTitulo &titulo)
{
    if (pessoa.TipoInscricao != TTipoInscricao::tiPessoaFisica)
        return Campo::Numero(inicio, 14, pessoa.NumeroCPFCGC, nome);
    // The number is fitted to 11 digits first, because the split below counts from the left. For
    // example 12345678909 becomes "123456789" + "000" + "09", which fills the 14 positions
    // exactly.
    const QString cpf = NumeroQueCabe(pessoa.NumeroCPFCGC, 11, nome, titulo);
    return Campo::Literal(inicio, cpf.left(9) + u"000"_s + cpf.mid(9));
}

// The rural and "indicação" variants share the code of their base document. A kind without a case
// of its own falls through to "99", so a new enum value is written as "99" until it gets a case.
QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edDuplicataMercantil:
    case TEspecieDocumento::edDuplicataMercantialIndicacao:
    case TEspecieDocumento::edDuplicataRural: return u"01"_s;
    case TEspecieDocumento::edDuplicataServico:
    case TEspecieDocumento::edDuplicataServicoIndicacao: return u"08"_s;
    case TEspecieDocumento::edNotaPromissoria:
    case TEspecieDocumento::edNotaPromissoriaRural: return u"02"_s;
    case TEspecieDocumento::edNotaSeguro: return u"03"_s;
    case TEspecieDocumento::edRecibo: return u"05"_s;
    default: break;
    }
    return u"99"_s;
}

// Unregistered form: the days from the due date to the protest date; below 4 "00", otherwise the
// number left-aligned ("4 ", "10"). More than 99 days does not fit and refuses the file.
Campo diasProtesto(const TcbTitulo &titulo)
{
    // Counted from the due date to the protest date, so a protest date before the due date gives a
    // negative number and ends in "00" too.
    const qint64 dias = DiasEntreDatas(titulo.DataVencimento, titulo.DataProtesto);
    if (dias < 4)
        return Campo::Literal(157, u"00"_s);
    // Numero is used here because it refuses a number wider than its field. Texto would cut it
    // instead: 100 days would go out as "10". This test must therefore stay before the Texto line.
    if (dias > 99)
        return Campo::Numero(157, 2, QString::number(dias), u"dias de protesto"_s);
    return Campo::Texto(157, 2, QString::number(dias));
}

// The cedente's data come from the first title alone and stand for the whole file. The header is
// the same in both forms, and its sequence is the fixed "000001", which is why details start at 2.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"0"_s),
        Campo::Texto(2, 25, u"1REMESSA01COBRANCA"_s),
        Campo::Literal(27, u"0"_s),
        Campo::Numero(28, 4, cedente.ContaBancaria.CodigoAgencia, u"agência"_s),
        Campo::Literal(32, u"0"_s),
        Campo::Numero(33, 7, cedente.ContaBancaria.NumeroConta, u"conta"_s),
        Campo::Brancos(40, 7),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, codigoBanco),
        Campo::Texto(80, 15, nomeBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Literal(101, u"01600BPI"_s),
        Campo::Brancos(109, 286),
        Campo::Literal(395, u"000001"_s),
    });
}

// One table for both forms: the rows that differ take the registered or the unregistered value.
QString detalhe(const TcbTitulo &titulo, bool comRegistro, qsizetype numeroLinha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    const QString nossoNumero = u"nosso número"_s;
    const QString cpfCedente = u"CPF/CNPJ do cedente"_s;
    // The fields run without a gap from 1 to 400, and both values of a conditional row have the
    // same start and width, so the choice of form never moves a later field. The our number goes
    // to 38 and 111 in the registered form, but to 65 and 111 in the unregistered one, where 38
    // carries SeuNumero instead. At 65 it must fit 7 digits. Daily interest at 162 passes through
    // Milesimos only in the registered form. Position 174 tells only whether a discount date
    // exists: "888888" if it is valid, "999999" if not.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        comRegistro ? Campo::Numero(4, 14, cedente.NumeroCPFCGC, cpfCedente) : inscricao14(4, cedente, cpfCedente, titulo),
        Campo::Literal(18, u"0"_s),
        Campo::Numero(19, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Literal(23, u"0"_s),
        Campo::Numero(24, 7, conta.NumeroConta, u"conta"_s),
        Campo::Brancos(31, 7),
        comRegistro ? Campo::Numero(38, 25, titulo.NossoNumero, nossoNumero)
                    : Campo::Numero(38, 25, titulo.SeuNumero, u"seu número"_s),
        Campo::Literal(63, u"00"_s),
        comRegistro ? Campo::Zeros(65, 7) : Campo::Numero(65, 7, titulo.NossoNumero, nossoNumero),
        Campo::Literal(72, u"0000"_s),
        comRegistro ? Campo::Valor(76, 13, titulo.ValorMulta, u"multa"_s) : Campo::Zeros(76, 13),
        Campo::Brancos(89, 7),
        comRegistro ? Campo::Zeros(96, 9) : Campo::Brancos(96, 9),
        comRegistro ? Campo::Brancos(105, 3) : Campo::Literal(105, u" 00"_s),
        Campo::Literal(108, u"5"_s),
        Campo::Literal(109, u"01"_s),
        comRegistro ? Campo::Numero(111, 10, titulo.NossoNumero, nossoNumero)
                    : Campo::CodigoADireita(111, 10, titulo.NossoNumero, nossoNumero, u'9'),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do documento"_s),
        Campo::Literal(140, codigoBanco),
        Campo::Literal(143, u"00000"_s),
        Campo::Literal(148, especie(titulo.EspecieDocumento)),
        Campo::Literal(150, titulo.AceiteDocumento == TAceiteDocumento::adSim ? u"A"_s : u"N"_s),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        comRegistro ? Campo::Literal(157, u"99"_s) : diasProtesto(titulo),
        Campo::Brancos(159, 2),
        Campo::Literal(161, u"0"_s),
        comRegistro ? Campo::Numero(162, 12, Milesimos(JurosPorDia(titulo)), u"juros"_s)
                    : Campo::Valor(162, 12, JurosPorDia(titulo), u"juros"_s),
        Campo::Literal(174, titulo.DataDesconto.isValid() ? u"888888"_s : u"999999"_s),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Zeros(193, 13),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        inscricao14(221, titulo.Sacado, u"CPF/CNPJ do sacado"_s, titulo),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(315, 12, endereco.Bairro),
        Campo::Texto(327, 8, endereco.CepDigitos()),
        Campo::Texto(335, 15, endereco.Cidade),
        comRegistro ? Campo::Texto(350, 2, endereco.Estado) : TextoADireita(350, 2, endereco.Estado),
        Campo::Brancos(352, 40),
        Campo::Literal(392, u"0"_s),
        Campo::Literal(393, u"07"_s),
        Campo::Numero(395, 6, QString::number(numeroLinha), u"sequência"_s),
    });
}

// The count is the number of titles, without header and trailer, while the sequence at 395 counts
// every line. With 3 titles the count is 3 and the sequence is 5.
QString trailer(const TcbCobranca &cobranca, Currency soma, qsizetype numeroLinha)
{
    return MontarRegistro(400, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, u"9"_s),
        Campo::Numero(2, 6, QString::number(cobranca.Titulos.Count()), u"quantidade de títulos"_s),
        Campo::Valor(8, 13, soma, u"soma dos títulos"_s),
        Campo::Brancos(21, 374),
        Campo::Numero(395, 6, QString::number(numeroLinha), u"sequência"_s),
    });
}

} // namespace

// Every detail carries the movement "01" (registration), so any other occurrence is refused.
bool Banco356::GerarRemessa(TcbCobranca &cobranca, QStringList &remessa)
{
    // Tested before any title is read, so a wrong layout is reported ahead of problems in the
    // titles.
    if (cobranca.LayoutArquivo != TLayoutArquivo::laCNAB400)
        throw SlipError(u"CNAB400 é o único layout de cobrança disponível para o banco 356 - BANCO REAL"_s);
    const TcbTituloList &titulos = cobranca.Titulos;
    // Settled before the first line is built, because each detail needs the form and a mixed list
    // must be refused as a whole.
    const bool comRegistro = remessaRegistrada(titulos);
    // The header goes in first, so the size of the list plus one is the sequence of the next line:
    // 2 for the first detail.
    QStringList linhas{cabecalho(cobranca)};
    Currency soma;
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // Both checks run for each title before its line is built, so a title of another bank or
        // with another occurrence stops the whole remittance.
        CobrancaComum::ExigirBanco(titulo, codigoBanco, nomeBanco);
        CobrancaComum::ExigirRegistro(titulo);
        linhas.append(detalhe(titulo, comRegistro, linhas.size() + 1));
        // Adds the same ValorDocumento that the detail writes at 127, which keeps the trailer's
        // total equal to the sum of the details.
        soma += titulo.ValorDocumento;
    }
    linhas.append(trailer(cobranca, soma, linhas.size() + 1));
    // The caller's list is replaced only here, so an exception at any earlier step leaves it as it
    // was.
    remessa = linhas;
    return true;
}
