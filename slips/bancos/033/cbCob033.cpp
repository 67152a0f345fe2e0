/*
 * Computes the check digits, free field and printed fields of bank 033 slips and hands the files
 * over to the CNAB 400 writer and reader. Everything on the slip depends on the carteira, which is
 * recognised by its full text and then chosen by switch; COB has its own digit and free field, and
 * the others that have a free field share one form. The same number digit goes into the print,
 * that shared form and the remittance, so a change to it reaches all three.
 */
#include "slips/bancos/033/cbCob033.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace {

// `Outra` stands for a text that matches none of the known ones.
enum class Carteira { COB, ECR, CSR, RCR101, CSR102, Outra };

// By the exact text of the title's carteira. The configuration screen offers the CSR carteira as
// "... (antiga)"; stored configurations hold that text, so both spellings are the CSR carteira.
Carteira CarteiraDe(const QString &texto)
{
    if (texto == u"COB - Cobrança simples, sem registro (antiga)")
        return Carteira::COB;
    if (texto == u"ECR - Cobrança simples, com registro")
        return Carteira::ECR;
    if (texto == u"CSR - Cobrança simples, sem registro" || texto == u"CSR - Cobrança simples, sem registro (antiga)")
        return Carteira::CSR;
    if (texto == u"101 - Cobrança simples rápida com registro - RCR")
        return Carteira::RCR101;
    if (texto == u"102 - Cobrança simples sem registro - CSR")
        return Carteira::CSR102;
    // An unknown text raises nothing here: its number digit comes from Modulo11, its free field is
    // empty and most printed fields stay as they were.
    return Carteira::Outra;
}

int digito(QChar c)
{
    return int(ConverterInteiro(QString(c)));
}

// COB: the last digit of each product by 7, 3, 1, 9 from the left, added; 10 - (sum mod 10).
QString DigitoCob(const QString &codigoCedente, const QString &nossoNumero)
{
    static constexpr int pesos[] = {7, 3, 1, 9};
    const QString digitos = Zeros(codigoCedente.left(3), 3) + Zeros(nossoNumero, 7);
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += digito(digitos[i]) * pesos[i % 4] % 10;
    // The outer modulo turns 10 into 0 when the sum ends in 0. Assignor 123 and number 1: the
    // products end in 7, 6, 3 and, for the last digit, 3; the sum 19 gives 10 - 9 = 1.
    return QString::number((10 - soma % 10) % 10);
}

// Weights 2 to 7 from the right; the remainder of the sum by 11.
int Resto11Base7(const QString &digitos)
{
    int soma = 0;
    int peso = 2;
    for (auto c = digitos.crbegin(); c != digitos.crend(); ++c) {
        soma += digito(*c) * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    return soma % 11;
}

} // namespace

QString TcbBanco033::DigitosLivre(const QString &Valor)
{
    int d1 = int(ConverterInteiro(Modulo10(Valor)));
    int resto = Resto11Base7(Valor + QString::number(d1));
    // A remainder of 1 would make the second digit 10, which does not fit one position. The digit
    // d1 weighs 2, so raising it moves the remainder to 3, or to 5 when 9 wraps to 0, and one step
    // is enough.
    while (resto == 1) {
        d1 = (d1 + 1) % 10;
        resto = Resto11Base7(Valor + QString::number(d1));
    }
    // With 1 ruled out, remainders 2 to 10 give 9 to 1, so the result is two characters long.
    return QString::number(d1) + QString::number(resto == 0 ? 0 : 11 - resto);
}

QString TcbBanco033::GetNomeBanco() const
{
    return QString::fromUtf16(Banco033::nome);
}

QString Banco033::DigitoNossoNumero(const TcbTitulo &titulo)
{
    if (CarteiraDe(titulo.Carteira) == Carteira::COB)
        return DigitoCob(titulo.Cedente.CodigoCedente, titulo.NossoNumero);
    // The number goes in as stored, without the filling with zeros that the COB digit applies.
    return Modulo11(titulo.NossoNumero, 9, false);
}

QString TcbBanco033::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return Banco033::DigitoNossoNumero(ATitulo);
}

QString TcbBanco033::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    // 1 + 7 + 12 + 1 + 4 = 25 digits. The last four tell the registered product from the
    // unregistered one; the number's check digit is inside, and no further digit closes the field.
    const auto rapida = [&](const QString &produto) {
        return u'9' + Zeros(cedente.CodigoCedente, 7) + Zeros(ATitulo.NossoNumero, 12)
             + Banco033::DigitoNossoNumero(ATitulo) + produto;
    };
    switch (CarteiraDe(ATitulo.Carteira)) {
    case Carteira::COB: {
        // 10 + 1 + 7 + 5 = 23 digits before the double digit. The assignor's digit is added as it
        // stands, so it must be one character for the field to come to 25.
        const QString campo = Zeros(cedente.CodigoCedente, 10) + cedente.DigitoCodigoCedente
                            + Zeros(ATitulo.NossoNumero, 7) + u"00033"_s;
        return campo + DigitosLivre(campo);
    }
    case Carteira::CSR:
    case Carteira::CSR102:
        return rapida(u"0102"_s);
    case Carteira::RCR101:
        return rapida(u"0101"_s);
    // ECR has printed fields below but no free field, so it ends with the empty text like an
    // unknown carteira.
    case Carteira::ECR:
    case Carteira::Outra:
        break;
    }
    return {};
}

void TcbBanco033::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    // A reference, so that the text set below reaches the title and not a copy of the bank.
    TcbBanco &banco = cedente.ContaBancaria.Banco;
    ATitulo.LocalPagamento = u"Pagável em qualquer banco até o vencimento"_s;
    ATitulo.CarteiraSaida = ATitulo.Carteira.left(3);
    const QString digito = Banco033::DigitoNossoNumero(ATitulo);
    switch (CarteiraDe(ATitulo.Carteira)) {
    case Carteira::COB:
        banco.UsoBanco.clear();
        cedente.AgenciaCodigoCedente = Zeros(cedente.CodigoCedente, 10) + u' ' + Zeros(cedente.DigitoCodigoCedente, 1);
        // The three characters of the assignor code printed here are the ones the COB digit is
        // calculated over.
        ATitulo.NossoNumeroSaida = cedente.CodigoCedente.left(3) + u' ' + Zeros(ATitulo.NossoNumero, 7) + u' ' + digito;
        break;
    case Carteira::ECR:
    case Carteira::CSR:
    case Carteira::RCR101:
    case Carteira::CSR102:
        banco.UsoBanco = u"Cobrança simples "_s + ATitulo.Carteira.left(3);
        cedente.AgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + u" / "_s
                                     + Zeros(cedente.CodigoCedente, 7);
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 12) + u'-' + digito;
        break;
    // The bank-use text, assignor code and printed number keep whatever the title already held.
    case Carteira::Outra:
        break;
    }
}

bool TcbBanco033::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // CNAB 400 is the one writer supplied; the null pointer fills the place of the layout that has
    // none.
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, Banco033::GerarRemessaCNAB400);
}

bool TcbBanco033::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return Banco033::LerRetornoCNAB400(ACobranca, Retorno);
}
