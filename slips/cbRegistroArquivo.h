#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>

// Records of remittance and return files, declared as tables of fields in position order.

enum class FormatoData { DDMMAA, DDMMAAAA, AAAAMMDD };

// ddmmyy, ddmmyyyy or yyyymmdd; a missing date gives zeros of the same width.
QString FormatarData(const QDate &data, FormatoData formato);

class Campo {
public:
    enum class Tipo {
        Numero,         // right-aligned, zero-filled; a value with more digits than the width, or negative, refuses the file
        Texto,          // left-aligned, filled (blanks by default), upper-cased and folded; cut at the width
        UltimosDigitos, // right-aligned, zero-filled, keeps the last digits when longer
        Literal,        // written as it stands; its length is the width
        Codigo,         // a code written as text: like Texto (or right-aligned), but refused like a number when longer
    };

    // `nome` names the field in the refusal message ("Valor não cabe no arquivo de remessa: <nome> ...").
    static Campo Numero(int inicio, int largura, const QString &valor, const QString &nome);
    // The amount in cents (rounded half away from zero), as a Numero field.
    static Campo Valor(int inicio, int largura, Currency valor, const QString &nome);
    static Campo Texto(int inicio, int largura, const QString &valor, QChar preenchimento = u' ');
    static Campo UltimosDigitos(int inicio, int largura, const QString &valor);
    // A code or number the layout writes as text, left-aligned and filled (blanks unless told otherwise):
    // refused like a number when longer than its field, instead of losing its last characters.
    static Campo Codigo(int inicio, int largura, const QString &valor, const QString &nome, QChar preenchimento = u' ');
    // The same right-aligned, filled on the left.
    static Campo CodigoADireita(int inicio, int largura, const QString &valor, const QString &nome, QChar preenchimento);
    static Campo Literal(int inicio, const QString &texto);
    static Campo Brancos(int inicio, int largura);
    static Campo Zeros(int inicio, int largura);
    static Campo Data(int inicio, const QDate &data, FormatoData formato);

    int inicio() const { return m_inicio; }
    int largura() const { return m_largura; }
    Tipo tipo() const { return m_tipo; }
    // The field's text, exactly largura() characters; `documento` names the title in a refusal.
    QString formatado(const QString &documento) const;
    // The same appended to a record.
    void escrever(QString &registro, const QString &documento) const;

private:
    Campo(int inicio, int largura, Tipo tipo, QString valor, QChar preenchimento = u' ', QString nome = {},
          bool aDireita = false);
    QString naoCabe(const QString &documento) const;

    int m_inicio;
    int m_largura;
    Tipo m_tipo;
    QString m_valor;
    QChar m_preenchimento;
    QString m_nome;
    bool m_aDireita;
};

// One record of `tamanho` characters from fields that must follow each other from position 1 on.
// `documento` is the NumeroDocumento of the title the record belongs to (the first title for headers
// and trailers). Raises SlipError when a number does not fit or the record is not `tamanho` wide.
QString MontarRegistro(int tamanho, const QString &documento, std::initializer_list<Campo> campos);

// Sees every record MontarRegistro writes on the thread that installed it, with the record's fields:
// the structural tests check through it that numeric positions hold digits only.
class ObservadorDeRegistros {
public:
    explicit ObservadorDeRegistros(std::function<void(const QString &registro, std::initializer_list<Campo> campos)> ver);
    ~ObservadorDeRegistros();
    ObservadorDeRegistros(const ObservadorDeRegistros &) = delete;
    ObservadorDeRegistros &operator=(const ObservadorDeRegistros &) = delete;

private:
    friend QString MontarRegistro(int, const QString &, std::initializer_list<Campo>);
    std::function<void(const QString &, std::initializer_list<Campo>)> m_ver;
    ObservadorDeRegistros *m_anterior;
};

// Protest days as two digits: "5" -> "05"; not a number raises SlipConversionError, above 99 refuses the file.
Campo DiasProtesto(int inicio, const QString &dias);

// Positions of a field in a return line (1-based, inclusive width).
struct Posicao {
    int inicio;
    int largura;
};

// The characters at the position; a short line gives what it has (possibly nothing).
QString LerTexto(const QString &linha, Posicao posicao);
// The same with blanks and control characters at both ends removed.
QString LerTextoAparado(const QString &linha, Posicao posicao);
// A whole number of cents; anything but digits raises SlipConversionError.
Currency LerValor(const QString &linha, Posicao posicao);
// The same where a bank may leave the field blank: blanks are 0.
Currency LerValorOpcional(const QString &linha, Posicao posicao);
// A date; a two-digit year above 69 is 19yy, else 20yy. No date raises SlipDateError.
QDate LerData(const QString &linha, Posicao posicao, FormatoData formato);
// The same, but a field of zeros or blanks is no date (an invalid QDate).
QDate LerDataOpcional(const QString &linha, Posicao posicao, FormatoData formato);
// True when the field holds only zeros (an absent date).
bool SoZeros(const QString &texto);
