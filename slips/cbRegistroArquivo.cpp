/*
 * Writes remittance records from lists of fields and reads fields back from return lines. On the
 * way out, the Campo factories fix type, width and filler, and MontarRegistro checks each
 * position, lets the field append itself through escrever and then checks the total width. On the
 * way in, the Ler functions cut text at a Posicao and convert it, raising an error rather than
 * guessing. A record with a wrong position, width or number is never returned.
 */
#include "slips/cbRegistroArquivo.h"

#include "slips/cbErros.h"
#include "slips/cbRotinas.h"

QString FormatarData(const QDate &data, FormatoData formato)
{
    switch (formato) {
    case FormatoData::DDMMAA:
        return data.isValid() ? data.toString(u"ddMMyy") : QStringLiteral("000000");
    case FormatoData::DDMMAAAA:
        return data.isValid() ? data.toString(u"ddMMyyyy") : QStringLiteral("00000000");
    case FormatoData::AAAAMMDD:
        return data.isValid() ? data.toString(u"yyyyMMdd") : QStringLiteral("00000000");
    }
    return {};
}

// Private, so fields come from the factories. The filler matters only to Texto and Codigo;
// escrever fills the numeric types with zeros itself.
Campo::Campo(int inicio, int largura, Tipo tipo, QString valor, QChar preenchimento, QString nome, bool aDireita)
    : m_inicio(inicio), m_largura(largura), m_tipo(tipo), m_valor(std::move(valor)),
      m_preenchimento(preenchimento), m_nome(std::move(nome)), m_aDireita(aDireita)
{
}

Campo Campo::Numero(int inicio, int largura, const QString &valor, const QString &nome)
{
    return Campo(inicio, largura, Tipo::Numero, valor, u'0', nome);
}

Campo Campo::Valor(int inicio, int largura, Currency valor, const QString &nome)
{
    // 12.34 becomes "1234" and, in a field of 13, "0000000001234". A negative amount keeps its
    // sign here and is refused when written.
    return Numero(inicio, largura, QString::number(valor.toCents()), nome);
}

Campo Campo::Texto(int inicio, int largura, const QString &valor, QChar preenchimento)
{
    return Campo(inicio, largura, Tipo::Texto, valor, preenchimento);
}

Campo Campo::UltimosDigitos(int inicio, int largura, const QString &valor)
{
    return Campo(inicio, largura, Tipo::UltimosDigitos, valor, u'0');
}

Campo Campo::Codigo(int inicio, int largura, const QString &valor, const QString &nome, QChar preenchimento)
{
    return Campo(inicio, largura, Tipo::Codigo, valor, preenchimento, nome);
}

Campo Campo::CodigoADireita(int inicio, int largura, const QString &valor, const QString &nome, QChar preenchimento)
{
    return Campo(inicio, largura, Tipo::Codigo, valor, preenchimento, nome, true);
}

Campo Campo::Literal(int inicio, const QString &texto)
{
    // The width is taken from the text, so a literal cannot be cut or padded; a wrong length shows
    // up in MontarRegistro's position checks.
    return Campo(inicio, int(texto.size()), Tipo::Literal, texto);
}

Campo Campo::Brancos(int inicio, int largura)
{
    return Literal(inicio, QString(largura, u' '));
}

Campo Campo::Zeros(int inicio, int largura)
{
    return Literal(inicio, QString(largura, u'0'));
}

Campo Campo::Data(int inicio, const QDate &data, FormatoData formato)
{
    return Literal(inicio, FormatarData(data, formato));
}

QString Campo::naoCabe(const QString &documento) const
{
    // Reached only from Numero and Codigo fields, which is why their factories ask for a name.
    return QStringLiteral("Valor não cabe no arquivo de remessa: %1 do título %2").arg(m_nome, documento);
}

QString Campo::formatado(const QString &documento) const
{
    QString texto;
    texto.reserve(m_largura);
    escrever(texto, documento);
    return texto;
}

void Campo::escrever(QString &registro, const QString &documento) const
{
    switch (m_tipo) {
    case Tipo::Numero:
        // A sign cannot be written in a digits-only field: a negative amount does not fit either.
        if (!CabeNaLargura(m_valor, m_largura) || QStringView(m_valor).trimmed().startsWith(u'-'))
            throw SlipError(naoCabe(documento));
        // The check above leaves only leading zeros to lose: "00123" in a field of 3 is written as
        // "123".
        AcrescentarCampo(registro, m_valor, m_largura, Alinhamento::Direita, u'0');
        return;
    case Tipo::Codigo:
        // Counts every character, leading zeros included, unlike Numero: "00123" does not fit a
        // field of 4 here.
        if (QStringView(m_valor).trimmed().size() > m_largura)
            throw SlipError(naoCabe(documento));
        AcrescentarCampo(registro, m_valor, m_largura, m_aDireita ? Alinhamento::Direita : Alinhamento::Esquerda,
                         m_preenchimento);
        return;
    case Tipo::UltimosDigitos:
        // Cutting is intended and raises nothing: "12345678" in a field of 5 gives "45678".
        AcrescentarCampo(registro, m_valor, m_largura, Alinhamento::Direita, u'0');
        return;
    case Tipo::Texto:
        AcrescentarCampo(registro, m_valor, m_largura, Alinhamento::Esquerda, m_preenchimento);
        return;
    case Tipo::Literal:
        registro += m_valor;
        return;
    }
}

namespace {
// One per thread, so an observer sees no records of other threads and no lock is needed.
thread_local ObservadorDeRegistros *observadorAtual = nullptr;
} // namespace

ObservadorDeRegistros::ObservadorDeRegistros(
    std::function<void(const QString &registro, std::initializer_list<Campo> campos)> ver)
    : m_ver(std::move(ver)), m_anterior(observadorAtual)
{
    // Observers nest: the newest one alone is called, and the one it replaced returns when it is
    // destroyed. They must therefore be destroyed in reverse order on the thread that made them,
    // or the pointer could be left on a dead observer.
    observadorAtual = this;
}

ObservadorDeRegistros::~ObservadorDeRegistros()
{
    observadorAtual = m_anterior;
}

QString MontarRegistro(int tamanho, const QString &documento, std::initializer_list<Campo> campos)
{
    QString registro;
    registro.reserve(tamanho);
    for (const Campo &campo : campos) {
        // Positions count from 1, so with nine characters written the next field must start at 10.
        // Checking before writing reports a gap or an overlap at the field where it appears.
        if (campo.inicio() != registro.size() + 1)
            throw SlipError(QStringLiteral("Registro de remessa mal formado: campo na posição %1, esperada %2.")
                                .arg(campo.inicio())
                                .arg(registro.size() + 1));
        campo.escrever(registro, documento);
    }
    if (registro.size() != tamanho)
        throw SlipError(QStringLiteral("Registro de remessa com %1 posições em vez de %2.")
                            .arg(registro.size())
                            .arg(tamanho));
    // Runs after both checks, so observers see only records of the full width. The field list is
    // valid only during the call and must not be kept.
    if (observadorAtual)
        observadorAtual->m_ver(registro, campos);
    return registro;
}

Campo DiasProtesto(int inicio, const QString &dias)
{
    // The trip through an integer drops extra zeros, so "005" also gives "05". Bad text fails
    // here, as the field is built; "100" fails later, when it is written.
    return Campo::Numero(inicio, 2, QString::number(ConverterInteiro(dias.trimmed())), QStringLiteral("dias de protesto"));
}

QString LerTexto(const QString &linha, Posicao posicao)
{
    // Posicao counts from 1 and mid from 0, hence the subtraction: position 109 starts at index
    // 108.
    return linha.mid(posicao.inicio - 1, posicao.largura);
}

QString LerTextoAparado(const QString &linha, Posicao posicao)
{
    QString texto = LerTexto(linha, posicao);
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Strips everything up to the blank, so NUL characters go too, which trimmed() would keep; a
    // non-breaking space stays. In an all-blank field the two ends meet and the result is empty.
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

Currency LerValor(const QString &linha, Posicao posicao)
{
    // "0000000001234" is 1234 cents, that is 12.34.
    return Currency::fromCents(ConverterInteiro(LerTexto(linha, posicao)));
}

Currency LerValorOpcional(const QString &linha, Posicao posicao)
{
    const QString texto = LerTextoAparado(linha, posicao);
    // Blanks are trimmed before conversion, so a partly filled field such as "  150" reads as
    // 1.50.
    return texto.isEmpty() ? Currency() : Currency::fromCents(ConverterInteiro(texto));
}

QDate LerData(const QString &linha, Posicao posicao, FormatoData formato)
{
    const QString texto = LerTexto(linha, posicao);
    // A piece with anything but digits raises SlipConversionError before the date itself is
    // judged.
    const auto parte = [&](int inicio, int largura) { return int(ConverterInteiro(texto.mid(inicio, largura))); };
    QDate data;
    const int esperado = formato == FormatoData::DDMMAA ? 6 : 8;
    // A field cut by a short line skips the conversion and leaves the date invalid, so it ends as
    // SlipDateError instead of a conversion error on a missing piece.
    if (texto.size() == esperado) {
        switch (formato) {
        case FormatoData::DDMMAA: {
            const int ano = parte(4, 2);
            // "150625" gives 15/06/2025; year 69 is read as 2069 and 70 as 1970.
            data = QDate(ano > 69 ? 1900 + ano : 2000 + ano, parte(2, 2), parte(0, 2));
            break;
        }
        case FormatoData::DDMMAAAA:
            data = QDate(parte(4, 4), parte(2, 2), parte(0, 2));
            break;
        case FormatoData::AAAAMMDD:
            data = QDate(parte(0, 4), parte(4, 2), parte(6, 2));
            break;
        }
    }
    // QDate accepts any three numbers and reports here whether they make a day: "310299" becomes
    // 31/02/1999 and is refused.
    if (!data.isValid())
        throw SlipDateError(QStringLiteral("Data inválida: '%1'").arg(texto));
    return data;
}

QDate LerDataOpcional(const QString &linha, Posicao posicao, FormatoData formato)
{
    const QString texto = LerTexto(linha, posicao);
    // A line too short to reach the field gives an empty text, which SoZeros rejects but the blank
    // test catches. Zeros mixed with blanks meet neither test and go on to LerData.
    if (SoZeros(texto) || texto.trimmed().isEmpty())
        return {};
    return LerData(linha, posicao, formato);
}

bool SoZeros(const QString &texto)
{
    for (QChar c : texto)
        if (c != u'0')
            return false;
    // The loop finds nothing wrong in an empty text, so this test keeps a missing field from
    // passing as zeros.
    return !texto.isEmpty();
}
