/*
 * Shapes short texts: fixed-width fields, document numbers without their mask, abbreviated names
 * and generated passwords. The mask functions share one strict matcher, which answers a mismatch
 * with an empty text, so callers can use that as the sign of a bad layout. Letter and digit tests
 * cover ASCII only, so an accented letter counts as neither.
 */
#include "common/Textos.h"

#include "common/Acentos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

bool LetraAscii(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool DigitoAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool CaracterPermitido(QChar c)
{
    static const QString pontuacao = QStringLiteral(" `~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    return LetraAscii(c) || DigitoAscii(c) || pontuacao.contains(c);
}

// The digits of a text laid out as the mask ('N' a digit, anything else that character), or an
// empty text when the text does not follow the mask.
QString DigitosDaMascara(const QString &texto, QStringView mascara)
{
    // Equal lengths let one index walk both the text and the mask.
    if (texto.size() != mascara.size())
        return {};
    QString digitos;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (mascara[i] == u'N' ? !DigitoAscii(texto[i]) : texto[i] != mascara[i])
            return {};
        if (mascara[i] == u'N')
            digitos.append(texto[i]);
    }
    return digitos;
}

QChar Sortear(QStringView caracteres)
{
    // The upper bound is exclusive, so each character can be drawn; the text must not be empty.
    return caracteres[QRandomGenerator::system()->bounded(int(caracteres.size()))];
}

} // namespace

QString TextoLarguraFixa(const QString &Texto, int TamanhoDesejado, bool AcrescentarADireita,
                         QChar CaracterAcrescentar, bool TransformarParaMaiusculo, bool RemoverCaracterEspecial)
{
    const QChar preenchimento =
        LetraAscii(CaracterAcrescentar) || DigitoAscii(CaracterAcrescentar) ? CaracterAcrescentar : QChar(u' ');
    // A negative width counts as zero and gives an empty text.
    const qsizetype tamanho = qMax(TamanhoDesejado, 0);
    QString texto = Texto.trimmed();
    if (RemoverCaracterEspecial) {
        // Accents go first, so that "ã" becomes a plain letter rather than a blank.
        texto = AcentosSubstituir(texto);
        for (QChar &c : texto)
            if (!CaracterPermitido(c))
                c = u' ';
    }
    // With width 5, '0' and filling on the left, "123" becomes "00123" and "1234567" becomes
    // "34567".
    if (texto.size() < tamanho) {
        const QString enchimento(tamanho - texto.size(), preenchimento);
        texto = AcrescentarADireita ? texto + enchimento : enchimento + texto;
    } else {
        texto = AcrescentarADireita ? texto.left(tamanho) : texto.right(tamanho);
    }
    return TransformarParaMaiusculo ? BrFormat::toUpper(texto) : texto;
}

QString CpfCnpjSemMascara(const QString &texto)
{
    // Length 14 picks the first mask; any other length but 18 fails the second one's size test.
    if (texto.size() == 14)
        return DigitosDaMascara(texto, u"NNN.NNN.NNN-NN");
    return DigitosDaMascara(texto, u"NN.NNN.NNN/NNNN-NN");
}

QString CepSemMascara(const QString &texto)
{
    return DigitosDaMascara(texto, u"NNNNN-NNN");
}

QString ZerosEsquerdaRemover(const QString &texto)
{
    qsizetype i = 0;
    // A text of zeros only, such as "000", ends up empty.
    while (i < texto.size() && texto[i] == u'0')
        ++i;
    return texto.mid(i);
}

bool TextoContemNumero(const QString &texto)
{
    return std::any_of(texto.begin(), texto.end(), DigitoAscii);
}

QString NomeAbreviar(const QString &Nome, int TamanhoMaximo)
{
    if (Nome.isEmpty())
        throw SilentAbort();
    static const QStringList particulas = {QStringLiteral("de"), QStringLiteral("do"), QStringLiteral("dos"),
                                           QStringLiteral("da"), QStringLiteral("das")};
    const QStringList palavras = Nome.split(u' ');
    QString nome = palavras.first();
    if (palavras.size() > 1) {
        // A particle is skipped only if a word follows it, so "Maria da" stays as it is.
        const bool pulaParticula = palavras.size() > 2 && particulas.contains(palavras[1].toLower());
        nome += u' ' + palavras[pulaParticula ? 2 : 1];
    }
    // "Maria Silva" with a maximum of 8 keeps 7 characters and becomes "Maria S.".
    if (nome.size() > TamanhoMaximo)
        nome = nome.left(qMax(TamanhoMaximo - 1, 0)) + u'.';
    return nome;
}

QString SenhaAleatoriaGerar()
{
    static const QString consoantes = QStringLiteral("BCDFGHJKLMNPQRSTVWXYZbcdfghjklmnpqrstvwxyz");
    static const QString vogais = QStringLiteral("AEIOUaeiou");
    static const QString digitos = QStringLiteral("1234567890");
    QString senha;
    // Three pairs and two digits make eight characters with letters and digits, which satisfies
    // ValidarSenha.
    for (int par = 0; par < 3; ++par)
        senha += QString(Sortear(consoantes)) + Sortear(vogais);
    return senha + Sortear(digitos) + Sortear(digitos);
}
