// Bank 341 CNAB 400 remittance, with the flash collection's slip-data and message records.
#include "slips/bancos/341/cbCob341.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using namespace Banco341;

namespace {

// QString copies of the char16_t constants, made once because the bank check and the file header
// both take a QString.
const QString banco = QString::fromUtf16(codigo);
const QString nomeBanco = QString::fromUtf16(nome);

// Columns 395 to 400, the end of each 400-character record built here; the number is the record's
// position in the file, counted from 1.
Campo Sequencia(int numero)
{
    return Campo::Numero(395, 6, QString::number(numero), u"sequência"_s);
}

// The account alone, in five digits; callers write its check digit as a separate one-column field
// right after it.
Campo Conta(int inicio, const TcbContaBancaria &conta)
{
    return Campo::Numero(inicio, 5, conta.NumeroConta, u"conta"_s);
}

// Two columns whatever the address holds: a shorter state is padded with blanks on the left, so
// the fields after it stay in place.
Campo EstadoSacado(int inicio, const TcbEndereco &endereco)
{
    return Campo::Literal(inicio, FormatarCampo(endereco.Estado.texto(), 2, Alinhamento::Direita, u' '));
}

// Any value other than adSim, an unset one included, goes out as "N".
QString Aceite(const TcbTitulo &titulo)
{
    return titulo.AceiteDocumento == TAceiteDocumento::adSim ? u"A"_s : u"N"_s;
}

// Translates the title's occurrence into the bank's two-digit order. An occurrence without a case
// throws, which stops the whole remittance rather than sending a wrong order. Only Detalhe calls
// this, so titles of carteira 173 are written without looking at their occurrence.
QString Instrucao(const TcbTitulo &titulo)
{
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaRegistrar: return u"01"_s;
    case TTipoOcorrencia::toRemessaBaixar: return u"02"_s;
    case TTipoOcorrencia::toRemessaConcederAbatimento: return u"04"_s;
    case TTipoOcorrencia::toRemessaCancelarAbatimento: return u"05"_s;
    case TTipoOcorrencia::toRemessaAlterarVencimento: return u"06"_s;
    case TTipoOcorrencia::toRemessaProtestar: return u"09"_s;
    case TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto: return u"18"_s;
    case TTipoOcorrencia::toRemessaDispensarJuros: return u"47"_s;
    default: break;
    }
    throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
}

// The assignor's data come from the first title alone, so the titles of one file are expected to
// share agency and account. The bank name has 15 columns; carteira 109 gets it in capitals without
// an accent, matched against the title's raw text and not through CodigoCarteira. The sequence is
// a literal because this is the first record.
QString Cabecalho(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 15, u"COBRANCA"_s),
        Campo::Numero(27, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Literal(31, u"00"_s),
        Conta(33, conta),
        Campo::Texto(38, 1, conta.DigitoConta),
        Campo::Brancos(39, 8),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Numero(77, 3, conta.Banco.Codigo(), u"banco"_s),
        Campo::Texto(80, 15, primeiro.Carteira == u"109" ? u"BANCO ITAU SA"_s : nomeBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 294),
        Campo::Literal(395, u"000001"_s),
    });
}

// Each field starts where the one before ends (63 + 8 = 71, 71 + 13 = 84), so changing a width
// means moving all later positions. Two settings act on separate places that must agree: without
// RemessaExibirJurosMulta the interest at 161 is zero and the date at 386 is null; without
// RemessaProtestar both the instruction at 159 and the days at 392 are "00". An empty
// RemessaBoletoReceberAte gives "24" at 157.
QString Detalhe(int sequencia, const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    const bool jurosMulta = cedente.RemessaExibirJurosMulta == u"Sim";
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, Inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Numero(18, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Literal(22, u"00"_s),
        Conta(24, conta),
        Campo::Texto(29, 1, conta.DigitoConta),
        Campo::Brancos(30, 4),
        Campo::Literal(34, u"0000"_s),
        Campo::Texto(38, 25, titulo.NossoNumero),
        Campo::Numero(63, 8, titulo.NossoNumero, u"nosso número"_s),
        Campo::Zeros(71, 13),
        Campo::Literal(84, TcbBanco341::CodigoCarteira(titulo.Carteira)),
        Campo::Brancos(87, 21),
        Campo::Literal(108, u"I"_s),
        Campo::Literal(109, Instrucao(titulo)),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Numero(140, 3, conta.Banco.Codigo(), u"banco"_s),
        Campo::Zeros(143, 5),
        Campo::Literal(148, Especie(titulo.EspecieDocumento)),
        Campo::Literal(150, Aceite(titulo)),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        cedente.RemessaBoletoReceberAte.isEmpty()
            ? Campo::Literal(157, u"24"_s)
            : Campo::Numero(157, 2, cedente.RemessaBoletoReceberAte, u"prazo de recebimento"_s),
        Campo::Literal(159, protestar ? u"09"_s : u"00"_s),
        Campo::Valor(161, 13, jurosMulta ? CamposComuns::JurosPorDia(titulo) : Currency(), u"juros"_s),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Valor(193, 13, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, Inscricao(sacado.TipoInscricao)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 30, sacado.Nome),
        Campo::Brancos(265, 10),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(315, 12, endereco.Bairro),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        EstadoSacado(350, endereco),
        Campo::Brancos(352, 34),
        Campo::Data(386, jurosMulta ? titulo.DataMoraJuros : QDate(), FormatoData::DDMMAA),
        protestar ? DiasProtesto(392, cedente.RemessaProtestarDias) : Campo::Literal(392, u"00"_s),
        Campo::Brancos(394, 1),
        Sequencia(sequencia),
    });
}

// Whether this record is written at all depends on ComplementoMultaEnviar, tested by the caller;
// RemessaExibirJurosMulta only decides its content. With the first at "Sim" and the second not,
// the record still goes out, with code "0", a null date and a zero amount. The date takes eight
// columns here, with a four-digit year, against six in the detail.
QString Multa(int sequencia, const TcbTitulo &titulo)
{
    const bool jurosMulta = titulo.Cedente.RemessaExibirJurosMulta == u"Sim";
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"2"_s),
        Campo::Literal(2, jurosMulta ? u"2"_s : u"0"_s),
        Campo::Data(3, jurosMulta ? titulo.DataMulta : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(11, 13, jurosMulta ? titulo.ValorMulta : Currency(), u"multa"_s),
        Campo::Brancos(24, 371),
        Sequencia(sequencia),
    });
}

// Takes the place of the detail record for carteira 173, so it carries the title, the payer and
// the two payment-place sentences itself. The payer's document has 15 columns here against 14 in
// the detail, and its kind and number are repeated at 347 and 349. The check digit of our number
// is computed now, not read from the title.
QString DadosBoleto(int sequencia, const TcbTitulo &titulo)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"61"_s),
        Campo::Numero(3, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Literal(7, u"00"_s),
        Conta(9, conta),
        Campo::Texto(14, 1, conta.DigitoConta),
        Campo::Literal(15, TcbBanco341::CodigoCarteira(titulo.Carteira)),
        Campo::Numero(18, 8, titulo.NossoNumero, u"nosso número"_s),
        Campo::Literal(26, DigitoNossoNumero(titulo)),
        Campo::Literal(27, u"0"_s),
        Campo::Brancos(28, 4),
        Campo::Valor(32, 13, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Texto(45, 10, titulo.SeuNumero),
        Campo::Data(55, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Literal(61, Especie(titulo.EspecieDocumento)),
        Campo::Literal(63, Aceite(titulo)),
        Campo::Data(64, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(70, Inscricao(sacado.TipoInscricao)),
        Campo::Numero(72, 15, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(87, 30, sacado.Nome),
        Campo::Brancos(117, 9),
        Campo::Texto(126, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(166, 12, endereco.Bairro),
        Campo::Texto(178, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(186, 15, endereco.Cidade),
        EstadoSacado(201, endereco),
        Campo::Brancos(203, 34),
        Campo::Texto(237, 55, u"ATE O VCTO., PAGUE PREFERENCIALMENTE NO ITAU"_s),
        Campo::Texto(292, 55, u"APOS O VENCIMENTO, PAGUE SOMENTE NO ITAU"_s),
        Campo::Literal(347, Inscricao(sacado.TipoInscricao)),
        Campo::Numero(349, 15, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Brancos(364, 31),
        Sequencia(sequencia),
    });
}

// Lines 1 to 5 of the instructions, each right-aligned in 69 characters.
QString Instrucoes(int sequencia, const TcbTitulo &titulo)
{
    // value(i) yields an empty string past the end of the list, so a title with two instruction
    // lines gets three blank fields. Lines from the sixth on are not sent.
    const auto linha = [&](int inicio, int i) {
        return Campo::Literal(inicio, FormatarCampo(titulo.Instrucoes.value(i), 69, Alinhamento::Direita, u' '));
    };
    // Five fields of 69 columns from column 3 end at 347 (3 + 5 * 69 = 348), where the blanks take
    // over.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"62"_s),
        linha(3, 0),
        linha(72, 1),
        linha(141, 2),
        linha(210, 3),
        linha(279, 4),
        Campo::Brancos(348, 47),
        Sequencia(sequencia),
    });
}

// Must be built last, since its sequence number is also the total of records in the file.
QString Trailer(int sequencia, const QString &documento)
{
    return MontarRegistro(400, documento, {
        Campo::Literal(1, u"9"_s),
        Campo::Brancos(2, 393),
        Sequencia(sequencia),
    });
}

// CodigoCarteira answers "00" for a text it does not know. That value must not reach the records,
// where the carteira field has three columns and the choice of records depends on it.
void ExigirCarteira(const TcbTitulo &titulo)
{
    if (TcbBanco341::CodigoCarteira(titulo.Carteira) == u"00")
        throw SlipError(u"Carteira \"%1\" do título %2 não é uma carteira do banco 341."_s
                            .arg(titulo.Carteira, titulo.NumeroDocumento));
}

} // namespace

// The records of each title depend on its carteira: 173 writes the bank's slip data and either the
// flash messages or the instruction lines; 109, 112 and 175 write the detail, 109 and 112 the fine
// record when it is wanted, 175 the instruction lines and 112 the flash messages.
bool Banco341::GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    // The sequence numbers are derived from the size of this list, so lines left from an earlier
    // call would shift them. When a title is refused by an exception, the list keeps the records
    // built up to then.
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    // Needs at least one title, as the header and the trailer are both built from the first.
    remessa << Cabecalho(cobranca, titulos.Items(0));
    // Number of the next record. It must be called before that record is appended: after the
    // header the size is 1, so the first title's first record gets 2.
    const auto proxima = [&] { return int(remessa.size()) + 1; };
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // Both checks come before any record of this title is added.
        CobrancaComum::ExigirBanco(titulo, banco, nomeBanco);
        ExigirCarteira(titulo);
        const QString carteira = TcbBanco341::CodigoCarteira(titulo.Carteira);
        // In this bank CodigoCedente holds the flash code. Being filled is enough to choose the
        // messages; MensagensFlash then insists on three characters.
        const bool flash = !titulo.Cedente.CodigoCedente.isEmpty();
        if (carteira == u"173") {
            remessa << DadosBoleto(proxima(), titulo);
            // A separate statement from the one above, so that proxima() already counts the "61"
            // record. For a first title the slip data is record 2 and the messages run from 3;
            // with the minimum of five messages they end at 7 and the next title starts at 8.
            remessa << (flash ? MensagensFlash(titulo, proxima()) : QStringList{Instrucoes(proxima(), titulo)});
            continue;
        }
        remessa << Detalhe(proxima(), titulo);
        // Ends here for carteira 175: the fine setting and the flash code have no effect on it.
        if (carteira == u"175") {
            remessa << Instrucoes(proxima(), titulo);
            continue;
        }
        // Reached by carteiras 109 and 112 only. A 112 title with fine and flash code as first
        // title gives detail 2, fine 3 and messages from 4.
        if (titulo.Cedente.ComplementoMultaEnviar == u"Sim")
            remessa << Multa(proxima(), titulo);
        if (carteira == u"112" && flash)
            remessa << MensagensFlash(titulo, proxima());
    }
    remessa << Trailer(proxima(), titulos.Items(0).NumeroDocumento);
    return true;
}

using namespace Qt::Literals::StringLiterals;

namespace {

// Zero gives an empty string, which Largo relies on for a line that already fills its field.
QString brancos(int n)
{
    return QString(n, u' ');
}

// The fixed width keeps whatever is appended after the value in the same column for every title.
QString texto(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Esquerda, u' ');
}

// The typeable line of the title's slip, or blanks in carteira 112 when the bank number is not shown.
QString LinhaDigitavel(const TcbTitulo &titulo)
{
    // The 54 blanks stand in for the typeable line, so the due date that follows it does not move
    // to the left.
    if (titulo.Carteira == u"112" && titulo.Cedente.RemessaExibirNumeroBancario != u"Sim")
        return brancos(54);
    // CodigoBarra is called on a copy, so the const title of the caller is left alone.
    TcbTitulo copia;
    copia.Assign(titulo);
    // Set separately, so the copy has the title's value whatever Assign does with this field.
    copia.ContraApresentacao = titulo.ContraApresentacao;
    return copia.CodigoBarra().LinhaDigitavel();
}

// The message lines: the title's instruction lines (an empty first line when it has none) with the
// slip's typeable line and due date, payer and document, amount and address after the first one.
// The title's own lines are not changed.
QStringList LinhasFlash(const TcbTitulo &titulo)
{
    QStringList linhas = titulo.Instrucoes;
    // Without this line the four inserted ones would start at index 0, and MensagensFlash, which
    // picks lines by fixed index, would put each under the wrong code.
    if (linhas.isEmpty())
        linhas << QString();
    const TcbPessoa &sacado = titulo.Sacado;
    // The leading blanks and padded widths place the texts on the printed slip: the document
    // number, for example, starts after 7 + 60 + 9 = 76 characters.
    const QStringList inseridas = {
        brancos(10) + LinhaDigitavel(titulo) + brancos(13) + titulo.DataVencimento.toString(u"dd/MM/yy"),
        brancos(7) + texto(sacado.Nome, 60) + brancos(9) + titulo.NumeroDocumento,
        FormatarCampo(titulo.ValorDocumento.toBrMoney(), 60, Alinhamento::Direita, u' '),
        brancos(13) + texto(CobrancaComum::EnderecoSacado(sacado.Endereco), 60),
    };
    // Instructions A, B, C become A, the four inserted lines at indices 1 to 4, then B and C:
    // seven lines.
    return linhas.mid(0, 1) + inseridas + linhas.mid(1);
}

// A narrow field: the code and the line right-aligned in 98 characters, upper-cased, and two blanks.
// A wide field: the code and the line as it stands in 100 characters.
QString Estreito(const QString &codigo, const QStringList &linhas, int i)
{
    // Gives 2 + 98 + 2 = 102 characters, the same as Largo, so either kind fits the columns 5 to
    // 106. An index past the end gives a blank field.
    return codigo + FormatarCampo(linhas.value(i), 98, Alinhamento::Direita, u' ') + brancos(2);
}

QString Largo(const QString &codigo, const QStringList &linhas, int i)
{
    // Cut first, so that the padding count below cannot be negative.
    const QString linha = linhas.value(i).left(100);
    return codigo + linha + brancos(100 - int(linha.size()));
}

} // namespace

QStringList Banco341::MensagensFlash(const TcbTitulo &titulo, int sequencia)
{
    const QStringList linhas = LinhasFlash(titulo);
    const QString flash = titulo.Cedente.CodigoCedente;
    // The code fills columns 2 to 4 and the message starts at 5, so another length would not fit
    // the layout.
    if (flash.size() != 3)
        throw SlipError(u"O código flash do título %1 deve ter 3 caracteres: \"%2\"."_s.arg(titulo.NumeroDocumento, flash));
    QStringList registros;
    const auto registro = [&](std::initializer_list<Campo> campos) {
        registros << MontarRegistro(400, titulo.NumeroDocumento, campos);
    };
    // The field is built before registro appends its record, so the size counts only the earlier
    // ones: the first record gets `sequencia` itself, the second `sequencia` + 1.
    const auto final = [&](int inicio) {
        return Campo::Numero(inicio, 6, QString::number(sequencia + int(registros.size())), u"sequência"_s);
    };
    // Index 0 is the first instruction and 1 to 4 are the inserted lines. The typeable line, payer
    // and address use wide fields because right-aligning them would undo their leading blanks; the
    // amount is meant to be right-aligned.
    const QString primeiros[] = {
        Estreito(u"09"_s, linhas, 0), Largo(u"01"_s, linhas, 1), Largo(u"03"_s, linhas, 2),
        Estreito(u"38"_s, linhas, 3), Largo(u"05"_s, linhas, 4),
    };
    for (const QString &campo : primeiros)
        registro({Campo::Literal(1, u"7"_s), Campo::Literal(2, flash), Campo::Literal(5, campo),
                  Campo::Brancos(107, 287), Campo::Literal(394, u"0"_s), final(395)});
    for (int k = 6; k - 1 < linhas.size(); k += 3) {
        const auto codigo = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
        // Three fields of 102 characters with blanks between them: 5 + 102 = 107, 107 + 28 = 135,
        // and so on up to the "0" at 394.
        registro({Campo::Literal(1, u"7"_s), Campo::Literal(2, flash),
                  Campo::Literal(5, Estreito(codigo(k + 4), linhas, k - 1)), Campo::Brancos(107, 28),
                  Campo::Literal(135, Estreito(codigo(k + 5), linhas, k)), Campo::Brancos(237, 28),
                  Campo::Literal(265, Estreito(codigo(k + 6), linhas, k + 1)), Campo::Brancos(367, 27),
                  Campo::Literal(394, u"0"_s), final(395)});
    }
    return registros;
}
