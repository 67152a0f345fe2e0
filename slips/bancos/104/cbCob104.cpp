/*
 * Turns a title into the digits and printed texts of its slip and passes whole files on to the
 * CNAB 240 or CNAB 400 code. Each step is chosen by comparing the title's carteira with the known
 * texts, so the check digit, the free field and the printed form must be kept in agreement for
 * each carteira. Formatting first computes the our-number digit and then writes its results into
 * the title and its assignor. An unknown carteira raises no error for being unknown: it gets an
 * empty free field and no new printed numbers.
 */
#include "slips/bancos/104/cbCob104.h"

#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/104/cbCob104Retorno.h"
#include "slips/bancos/104/cbCob104Remessa.h"
#include "slips/cbCobranca.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Carteira104 {

bool Sigcb(const TcbTitulo &titulo)
{
    // indexOf gives -1 when the text is absent and 0 when the carteira begins with it, so both
    // count as not SIGCB. This test is looser than the exact comparisons elsewhere: it also
    // accepts SIGCB texts that are not in the list of carteiras.
    return titulo.Carteira.indexOf(u"SIGCB") >= 1;
}

QString NossoNumeroSemRegistro(const TcbTitulo &titulo)
{
    const QString numero = titulo.NossoNumero.trimmed();
    // Both conditions are needed. "8000000123" becomes "000000123", but the nine-digit "812345678"
    // is a plain number whose own first digit is 8 and stays whole.
    if (numero.size() == 10 && numero.startsWith(u'8'))
        return numero.mid(1);
    return numero;
}

} // namespace Carteira104

namespace {

QString zeros(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

// The one modulo 11 setting used for the digits in this driver: our number, assignor code and free
// field. Changing it changes all of them together.
QString dv11(const QString &digitos)
{
    return Modulo11(digitos, 9, false);
}

QString numeroCodigoBarra(const QString &valor, int largura)
{
    return NumeroCodigoBarra(valor, largura, QStringLiteral("nosso número"));
}

// The 24 digits of a SIGCB free field and their check digit: agreement, its digit, and the our
// number split by the two constants of the carteira ("1" or "2" and "4").
QString campoLivreSigcb(const TcbTitulo &titulo, QChar modalidade)
{
    // The code and number are brought to exactly 6 and 15 digits first, because the cuts below go
    // by position and a shorter text would shift them.
    const QString convenio = NumeroCodigoBarra(titulo.Cedente.CodigoCedente, 6, QStringLiteral("código do cedente"));
    const QString nosso = numeroCodigoBarra(titulo.NossoNumero, 15);
    // The lengths are 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24. For code 123456, number 111222333333333 and
    // modality "1", the part after the code's digit is "111" "1" "222" "4" "333333333". The last
    // digit covers all 24, so it has to be computed once they are joined.
    const QString campo = convenio + dv11(titulo.Cedente.CodigoCedente) + nosso.mid(0, 3) + modalidade + nosso.mid(3, 3)
                        + u'4' + nosso.mid(6, 9);
    return campo + dv11(campo);
}

// The base of the our-number check digit of each carteira; empty for texts of no carteira.
QString baseDigito(const TcbTitulo &titulo)
{
    const QString &c = titulo.Carteira;
    // The leading "8" is part of the number the digit protects, and the slip prints it too: 1 + 14
    // digits here, 1 + 9 in the next case.
    if (c == Carteira104::SemRegistro16)
        return u'8' + zeros(titulo.NossoNumero, 14);
    if (c == Carteira104::SemRegistro)
        return u'8' + zeros(Carteira104::NossoNumeroSemRegistro(titulo), 9);
    if (c == Carteira104::Simples18)
        return zeros(titulo.NossoNumero, 18);
    // "2" and "4" are the same two constants that campoLivreSigcb places between the parts of the
    // number; the registered carteira uses "1" and "4". The slip prints them before the slash, as
    // "24/" or "14/".
    if (c == Carteira104::SemRegistroSigcb)
        return QStringLiteral("24") + zeros(titulo.NossoNumero, 15);
    if (c == Carteira104::Rapida)
        return u'9' + zeros(titulo.NossoNumero, 10);
    if (c == Carteira104::ComRegistroSigcb)
        return QStringLiteral("14") + zeros(titulo.NossoNumero, 15);
    return {};
}

} // namespace

QString TcbBanco104::GetNomeBanco() const
{
    return NomeBanco104.toString();
}

QString TcbBanco104::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    // The base is empty for an unknown carteira and the digit is still computed, so the result has
    // meaning only for the carteiras listed in baseDigito.
    return dv11(baseDigito(ATitulo));
}

QString TcbBanco104::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    const QString &c = ATitulo.Carteira;
    // Checked before the carteira is looked at, so the agency must fit four digits even for
    // Simples18 and the SIGCB carteiras, whose free fields do not contain it.
    const QString agencia = NumeroCodigoBarra(cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"));
    // 1 + 9 + 4 + 11 = 25 digits. This is the only free field here that carries the account
    // number. The our number goes through NossoNumeroSemRegistro so that a stored "8" is not
    // written twice.
    if (c == Carteira104::SemRegistro)
        return u'8' + numeroCodigoBarra(Carteira104::NossoNumeroSemRegistro(ATitulo), 9) + agencia
             + NumeroCodigoBarra(cedente.ContaBancaria.NumeroConta, 11, QStringLiteral("conta"));
    // 5 + 4 + 2 + 14 = 25 digits, with the assignor code at five digits instead of the six used by
    // the other carteiras.
    if (c == Carteira104::SemRegistro16)
        return NumeroCodigoBarra(cedente.CodigoCedente, 5, QStringLiteral("código do cedente")) + agencia
             + QStringLiteral("87") + numeroCodigoBarra(ATitulo.NossoNumero, 14);
    // 1 + 6 + 18 = 25 digits.
    if (c == Carteira104::Simples18)
        return u'1' + NumeroCodigoBarra(cedente.CodigoCedente, 6, QStringLiteral("código do cedente"))
             + numeroCodigoBarra(ATitulo.NossoNumero, 18);
    if (c == Carteira104::ComRegistroSigcb)
        return campoLivreSigcb(ATitulo, u'1');
    if (c == Carteira104::SemRegistroSigcb)
        return campoLivreSigcb(ATitulo, u'2');
    // The assignor code and our number of this carteira's configuration make 23 digits, and the bar
    // code needs 25: a slip completed by guesswork would be paid into the wrong account.
    if (c == Carteira104::Rapida)
        throw SlipError(QStringLiteral("Boletos da carteira \"%1\" não estão disponíveis: o código de barras dessa "
                                       "carteira não pode ser formado com os dados da configuração.")
                            .arg(c));
    return {};
}

void TcbBanco104::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Preferencialmente nas casas lotéricas a agências da Caixa");
    const QString agencia = zeros(conta.CodigoAgencia, 4);
    const QString convenio6 = zeros(cedente.CodigoCedente, 6);
    // Computed before any output is written; the lambda below puts this same digit after the our
    // number in every branch.
    const QString digito = CalcularDigitoNossoNumero(ATitulo);
    const QString &c = ATitulo.Carteira;
    // Sets the three outputs together, so that a branch cannot fill one and leave another from an
    // earlier formatting.
    const auto saida = [&](const QString &agenciaCodigo, const QString &nossoNumero, const QString &carteira) {
        cedente.AgenciaCodigoCedente = agenciaCodigo;
        ATitulo.NossoNumeroSaida = nossoNumero + u'-' + digito;
        ATitulo.CarteiraSaida = carteira;
    };
    if (c == Carteira104::Simples18) {
        // The assignor's digit is printed as configured here, while the SIGCB and Rapida branches
        // compute it from the code.
        saida(agencia + QStringLiteral(" / ") + convenio6 + u'-' + cedente.DigitoCodigoCedente, zeros(ATitulo.NossoNumero, 18),
              QStringLiteral("01"));
    } else if (c == Carteira104::SemRegistro) {
        // Number 123 prints as "8000000123-" and its digit. If that ten-digit form comes back as
        // the title's number, the "8" is removed first, so the slip and its digit come out the
        // same.
        saida(agencia + u'.' + zeros(conta.NumeroConta, 11) + u'-' + conta.DigitoConta,
              u'8' + zeros(Carteira104::NossoNumeroSemRegistro(ATitulo), 9), QStringLiteral("SR"));
    } else if (c == Carteira104::SemRegistro16) {
        const QString convenio5 = zeros(cedente.CodigoCedente, 5);
        // The digit covers the 15 digits without the dots. Agency 1234 and code 567 print
        // "1234.870.00000567-", with the digit taken over "123487000000567".
        saida(agencia + QStringLiteral(".870.000") + convenio5 + u'-' + dv11(agencia + QStringLiteral("870000") + convenio5),
              u'8' + zeros(ATitulo.NossoNumero, 14), QStringLiteral("SR"));
    } else if (c == Carteira104::ComRegistroSigcb) {
        saida(agencia + u'/' + convenio6 + u'-' + dv11(cedente.CodigoCedente),
              QStringLiteral("14/") + zeros(ATitulo.NossoNumero, 15), QStringLiteral("CR"));
    } else if (c == Carteira104::SemRegistroSigcb) {
        saida(agencia + u'/' + convenio6 + u'-' + dv11(cedente.CodigoCedente),
              QStringLiteral("24/") + zeros(ATitulo.NossoNumero, 15), QStringLiteral("SR"));
    } else if (c == Carteira104::Rapida) {
        saida(agencia + u' ' + convenio6 + u'-' + dv11(cedente.CodigoCedente),
              u'9' + zeros(ATitulo.NossoNumero, 9), QStringLiteral("12"));
    }
}

bool TcbBanco104::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The cases name each layout and there is no default, so a compiler can warn when a new layout
    // is added. laOutro returns false and leaves Remessa untouched.
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240:
        Remessa = Cob104Cnab240::Remessa(ACobranca);
        return true;
    case TLayoutArquivo::laCNAB400:
        Remessa = Cob104Cnab400::Remessa(ACobranca);
        return true;
    case TLayoutArquivo::laOutro:
        break;
    }
    return false;
}

bool TcbBanco104::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // Both readers are handed over, and the shared routine picks between them.
    return Cob001e104::LerRetorno(ACobranca, Retorno, Cob104Cnab240::Ler, Cob104Cnab400::Ler);
}
