/*
 * Shortens an address by running a fixed list of words over it, one entry after another. Each
 * entry works on the text left by the entries before it and replaces at most one standing
 * occurrence, whatever its case. "Avenida Doutor Silva" becomes "Av Dr Silva".
 */
#include "slips/cbModelo.h"

namespace {

// Plain UTF-16 pointers let the whole table be a compile-time constant, with no QString built at
// start-up.
struct Abreviatura {
    const char16_t *palavra;
    const char16_t *abreviada;
};

// In order of application; a word that begins with another of the list comes before it.
constexpr Abreviatura abreviaturas[] = {
    {u"ALAMEDA", u"Al"}, {u"ALMIRANTE", u"Alm"}, {u"AVENIDA", u"Av"}, {u"BACHAREL", u"Bel"},
    {u"BARAO", u"Br"}, {u"BECO", u"B"}, {u"BRIGADEIRO", u"Brig"}, {u"CALCADA", u"Cal"},
    {u"CAPITAO", u"Cap"}, {u"CARDEAL", u"Card"}, {u"COMENDADOR", u"Comend"}, {u"COMANDANTE", u"Com"},
    {u"CONSELHEIRO", u"Cons"}, {u"CORONEL", u"Cel"}, {u"DEPUTADA", u"Dep"}, {u"DEPUTADO", u"Dep"},
    {u"DESEMBARGADORA", u"Desa"}, {u"DESEMBARGADOR", u"Des"}, {u"DISTRITO", u"D"}, {u"DOUTORA", u"Dra"},
    {u"DOUTOR", u"Dr"}, {u"DUQUE", u"Dq"}, {u"ENGENHEIRO", u"Eng"}, {u"ESTRADA", u"Est"},
    {u"GALERIA", u"Gal"}, {u"GENERAL", u"Gen"}, {u"GOVERNADOR", u"Gov"}, {u"JARDIM", u"Jd"},
    {u"LARGO", u"Lg"}, {u"MARECHAL", u"Mar"}, {u"MARQUES", u"Mq"}, {u"NOSSA", u"N"},
    {u"OUTROS", u"Out"}, {u"PADRE", u"Pe"}, {u"PARADA", u"Pd"}, {u"PARQUE", u"Prq"},
    {u"PRACA", u"Pç"}, {u"PRAIA", u"Pr"}, {u"PREFEITO", u"Pref"}, {u"PROFESSORA", u"Profa"},
    {u"PROFESSOR", u"Prof"}, {u"PRESIDENTE", u"Pres"}, {u"PROMOTOR", u"Prom"}, {u"RETORNO", u"Rtn"},
    {u"REVERENDO", u"Rev"}, {u"RODOVIARIA", u"Rdv"}, {u"RODOVIA", u"Rod"}, {u"RUA", u"R"},
    {u"QUADRA", u"Qd"}, {u"SANTA", u"Sta"}, {u"SANTO", u"Sto"}, {u"SAO", u"S"},
    {u"SARGENTO", u"Sarg"}, {u"SENADOR", u"Sen"}, {u"SENHORA", u"Sra"}, {u"SENHOR", u"Sr"},
    {u"TENENTE", u"Ten"}, {u"TRAVESSA", u"Tv"}, {u"TREVO", u"T"}, {u"VEREADOR", u"Ver"},
    {u"VIADUTO", u"Vd"}, {u"VIA", u"V"}, {u"VISCONDE", u"Vde"},
};

bool letraEm(const QString &texto, qsizetype i)
{
    // A position before the start or past the end counts as no letter, so a word at either edge of
    // the text stands alone. Digits, blanks and punctuation end a word too.
    return i >= 0 && i < texto.size() && texto[i].isLetter();
}

// First occurrence of the word standing alone (letters, accented ones included, make up a word),
// so "Rua Santana" keeps "Santana" whole.
qsizetype palavraInteira(const QString &texto, QStringView palavra)
{
    for (qsizetype i = texto.indexOf(palavra, 0, Qt::CaseInsensitive); i >= 0;
         i = texto.indexOf(palavra, i + 1, Qt::CaseInsensitive)) {
        // Looking for VIA in "Viaduto Via Norte", the match at 0 is rejected because a letter
        // follows it; the search resumes at 1 and answers 8.
        if (!letraEm(texto, i - 1) && !letraEm(texto, i + palavra.size()))
            return i;
    }
    return -1;
}

} // namespace

QString TcbEndereco::Abreviar(const QString &Endereco)
{
    QString texto = Endereco;
    for (const Abreviatura &a : abreviaturas) {
        const QStringView palavra(a.palavra);
        // Searched afresh for each entry, because an earlier replacement may have changed the
        // length of the text and moved every later position.
        const qsizetype i = palavraInteira(texto, palavra);
        if (i >= 0)
            texto.replace(i, palavra.size(), QString::fromUtf16(a.abreviada));
    }
    return texto;
}
