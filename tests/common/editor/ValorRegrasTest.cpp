/*
 * Checks how one item description, a TDado, becomes merged text when DadoValorObter reads it
 * against a single in-memory row. Small builders set the options a case needs, and a table pairs
 * each item with its exact text and rich-text flag. Several items carry two or three competing
 * sources at once, so the resulting text shows which source wins. The other tests cover input that
 * must end in an AppError and the list of record fields that CamposDaTela collects from a whole
 * screen.
 */
#include "common/editor/DadoValor.h"
#include "common/editor/MergeRecords.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

// Values are matched to columns by position, so a new column needs its value at the same place in
// the row. VAZIO holds a null QVariant, TEXTONUMERO a number written as text, and ZERO a real
// zero; the null and zero cases below depend on that difference.
MemoryRecords registro()
{
    MemoryRecords registros(QStringLiteral("cdsTeste"),
                            {QStringLiteral("NOME"), QStringLiteral("AREA"), QStringLiteral("DATA"), QStringLiteral("VAZIO"),
                             QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"),
                             QStringLiteral("INICIO"), QStringLiteral("FIM"), QStringLiteral("DOIS"), QStringLiteral("TRES"),
                             QStringLiteral("ZERO"), QStringLiteral("TEXTONUMERO"), QStringLiteral("VALOR")});
    registros.append({QStringLiteral("Ana"), 1234.5, QDate(2016, 3, 5), QVariant(), QStringLiteral("Rua A"),
                      QStringLiteral("10"), QStringLiteral("Casa 2"), QDate(2024, 1, 1), QDate(2024, 12, 31), 2.0, 3.0,
                      0.0, QStringLiteral("1.234,56"), 1500.0});
    return registros;
}

TDado comCampo(const char *campo)
{
    TDado dado;
    dado.FieldName = QString::fromLatin1(campo);
    return dado;
}

// With an empty field name and DataAtual set afterwards, the same builder also serves the items
// that print today's date.
TDado comData(const char *campo, TDataModoFlag modo, bool extenso = false)
{
    TDado dado = comCampo(campo);
    dado.Data.Modo = modo;
    dado.Data.Extenso = extenso;
    return dado;
}

// Formatar is switched on here, so a case for the unformatted path has to switch it off again
// afterwards. The unit is read as UTF-8 because "m²" goes beyond ASCII.
TDado comNumero(const char *campo, TExtensoFlag extenso = TExtensoFlag::Nenhum_, const char *unidade = "",
                TUnidadeMedidaFlag onde = TUnidadeMedidaFlag::Fim)
{
    TDado dado = comCampo(campo);
    dado.Numerico.Formatar = true;
    dado.Numerico.Extenso = extenso;
    dado.Numerico.Unidade = {QString::fromUtf8(unidade), onde};
    return dado;
}

// The item's own field name stays empty, so the result can come only from the two operand fields.
TDado comOperacao(TOperadores operador, const char *a, const char *b, TExtensoFlag extenso = TExtensoFlag::Nenhum_)
{
    TDado dado = comNumero("", extenso);
    dado.Numerico.OperacaoMatematica = {QString::fromLatin1(a), QString::fromLatin1(b), operador};
    return dado;
}

// The item also names the field NOME, so "Ana" would appear if the handler's answer were not used.
// The lambda captures its values by copy because it runs after this function has returned.
TDado comEvento(const QString &valor, bool rtf, TExtensoFlag extenso = TExtensoFlag::Nenhum_, bool formatar = false)
{
    TDado dado = comCampo("NOME");
    dado.Numerico.Extenso = extenso;
    dado.Numerico.Formatar = formatar;
    dado.OnNovoValor = [valor, rtf](TDado &, QString &Valor, bool &IsRtf) {
        // The handler must start from a blank text and a cleared flag, not from the field's own
        // value.
        EXPECT_TRUE(Valor.isEmpty());
        EXPECT_FALSE(IsRtf);
        Valor = valor;
        IsRtf = rtf;
    };
    return dado;
}

// The label is used only in failure messages. The rtf flag defaults to false, so only the rich
// text case has to set it.
struct Caso {
    const char *nome;
    TDado dado;
    const char *valor;
    bool rtf = false;
};

TEST(ValorDoDado, EachRuleInItsOrder)
{
    // Fixes today's date for the items with DataAtual, and has to stay in scope until the loop
    // below has run.
    FixedClock relogio(QDate(2024, 7, 9));
    // Three sources compete here: the field would give "Ana" and the address "Rua A, 10 Casa 2",
    // but the edit's text is expected.
    TDado edit = comCampo("NOME");
    edit.Outros.Edit = [] { return QStringLiteral("do edit"); };
    edit.Endereco = {QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO")};
    TDado endereco = comData("DATA", TDataModoFlag::DiaMesAno);
    endereco.Endereco = {QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO")};
    // The third address field is named but its value is null. The address still applies and keeps
    // the blank before the missing part: "Rua A, 10 ".
    TDado semComplemento = comCampo("NOME");
    semComplemento.Endereco = {QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("VAZIO")};
    // Here the third field has no name at all, so the address does not count and the item falls
    // back to its own field, "Ana".
    TDado enderecoIncompleto = comCampo("NOME");
    enderecoIncompleto.Endereco = {QStringLiteral("RUA"), QStringLiteral("NUMERO"), QString()};
    // As a plain number AREA would give "1.234,50"; the two dates joined by " a " must come first.
    TDado entre = comNumero("AREA");
    entre.ValorEntre = {QStringLiteral("INICIO"), QStringLiteral("FIM"), QStringLiteral(" a ")};
    TDado hoje = comData("", TDataModoFlag::DiaMesAno, true);
    hoje.Data.DataAtual = true;
    TDado anoAtual = comData("", TDataModoFlag::SomenteAno);
    anoAtual.Data.DataAtual = true;
    // With Formatar off, neither the wording nor the unit applies: the 2.0 in DOIS comes out as
    // plain "2", not "dois" or "2 %".
    TDado extensoSemFormatar = comNumero("DOIS", TExtensoFlag::Porcentagem, "%");
    extensoSemFormatar.Numerico.Formatar = false;

    // A complete rich text document. The expected text starts at \fs16, after the header, the font
    // table and \f0, and ends at the last \par, without the closing brace and the line breaks
    // around it.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs16 Um\\par\r\n"
                                       "dois\\par\r\n}\r\n");
    // The same value differs by rule: AREA is "1234,5" as a plain field and "1.234,50" as a
    // formatted number. A null gives an empty text as a field or in words, but "0,00" as a
    // formatted number. A unit brings a blank on both of its sides, hence "1.234,50 m² " and " R$
    // 1.234,50". Dividing by zero gives "0,00" instead of an error, and 3 / 2 in words reads the
    // decimals as a second number, "um e cinqüenta".
    const Caso casos[] = {
        {"campo de texto", comCampo("NOME"), "Ana"},
        {"campo numérico", comCampo("AREA"), "1234,5"},
        {"campo de data", comCampo("DATA"), "05/03/2016"},
        {"campo nulo", comCampo("VAZIO"), ""},
        {"evento", comEvento(QStringLiteral("calculado"), false), "calculado"},
        {"evento em rich text", comEvento(rtf, true), "\\fs16 Um\\par\r\ndois\\par", true},
        {"evento por extenso", comEvento(QStringLiteral("1500"), false, TExtensoFlag::Monetario, true),
         "um mil quinhentos reais"},
        {"evento sem formatar", comEvento(QStringLiteral("1500"), false, TExtensoFlag::Monetario), "1500"},
        {"edit antes do endereço", edit, "do edit"},
        {"endereço antes da data", endereco, "Rua A, 10 Casa 2"},
        {"endereço sem complemento", semComplemento, "Rua A, 10 "},
        {"endereço sem o terceiro campo", enderecoIncompleto, "Ana"},
        {"valor entre antes do número", entre, "01/01/2024 a 31/12/2024"},
        {"data", comData("DATA", TDataModoFlag::DiaMesAno), "05/03/2016"},
        {"data por extenso", comData("DATA", TDataModoFlag::DiaMesAno, true), "05 de março de 2016"},
        {"dia", comData("DATA", TDataModoFlag::SomenteDia), "05"},
        {"mês", comData("DATA", TDataModoFlag::SomenteMes), "03"},
        {"ano", comData("DATA", TDataModoFlag::SomenteAno), "2016"},
        {"dia por extenso", comData("DATA", TDataModoFlag::SomenteDia, true), "cinco"},
        {"mês por extenso", comData("DATA", TDataModoFlag::SomenteMes, true), "três"},
        {"data de hoje por extenso", hoje, "09 de julho de 2024"},
        {"ano de hoje", anoAtual, "2024"},
        {"sem data", comData("VAZIO", TDataModoFlag::DiaMesAno, true), ""},
        {"número", comNumero("AREA"), "1.234,50"},
        {"número com unidade depois", comNumero("AREA", TExtensoFlag::Nenhum_, "m²"), "1.234,50 m² "},
        {"número com unidade antes", comNumero("AREA", TExtensoFlag::Nenhum_, "R$", TUnidadeMedidaFlag::Inicio),
         " R$ 1.234,50"},
        {"número de um texto", comNumero("TEXTONUMERO"), "1.234,56"},
        {"número nulo", comNumero("VAZIO"), "0,00"},
        {"por extenso", comNumero("TRES", TExtensoFlag::Normal), "três"},
        {"por extenso com unidade", comNumero("TRES", TExtensoFlag::Normal, "metros"), "três metros "},
        {"valor por extenso", comNumero("VALOR", TExtensoFlag::Monetario), "um mil quinhentos reais"},
        {"porcentagem por extenso", comNumero("DOIS", TExtensoFlag::Porcentagem), "dois"},
        {"extenso sem formatar", extensoSemFormatar, "2"},
        {"extenso de nulo", comNumero("VAZIO", TExtensoFlag::Normal), ""},
        {"soma", comOperacao(TOperadores::Somar, "DOIS", "TRES"), "5,00"},
        {"subtração", comOperacao(TOperadores::Subtrair, "DOIS", "TRES"), "-1,00"},
        {"multiplicação", comOperacao(TOperadores::Multiplicar, "DOIS", "TRES"), "6,00"},
        {"divisão", comOperacao(TOperadores::Dividir, "TRES", "DOIS"), "1,50"},
        {"divisão por zero", comOperacao(TOperadores::Dividir, "TRES", "ZERO"), "0,00"},
        {"divisão de zero", comOperacao(TOperadores::Dividir, "ZERO", "TRES"), "0,00"},
        {"divisão por extenso", comOperacao(TOperadores::Dividir, "TRES", "DOIS", TExtensoFlag::Normal),
         "um e cinqüenta"},
    };
    MemoryRecords registros = registro();
    // Each entry is copied, so the call gets a modifiable item while the table stays const.
    for (Caso caso : casos) {
        const DadoValor valor = DadoValorObter(caso.dado, &registros);
        EXPECT_EQ(valor.Texto, QString::fromUtf8(caso.valor)) << caso.nome;
        EXPECT_EQ(valor.Rtf, caso.rtf) << caso.nome;
    }
}

// The text "Ana" can be neither a number nor a date, unlike TEXTONUMERO, whose "1.234,56"
// converts. A null value does not throw either, as the table above shows. Naming a field without
// any records to read it from is an error too.
TEST(ValorDoDado, ValuesThatAreNoNumberOrDateStopTheMerge)
{
    MemoryRecords registros = registro();
    TDado numero = comNumero("NOME");
    EXPECT_THROW(DadoValorObter(numero, &registros), AppError);
    TDado data = comData("NOME", TDataModoFlag::DiaMesAno);
    EXPECT_THROW(DadoValorObter(data, &registros), AppError);
    TDado semRegistros = comCampo("NOME");
    EXPECT_THROW(DadoValorObter(semRegistros, nullptr), AppError);
}

TEST(ValorDoDado, FieldsOfAScreen)
{
    TTela tela;
    tela.Dados.Add(QStringLiteral("a")).FieldName = QStringLiteral("NOME");
    TDado &endereco = tela.Dados.Add(QStringLiteral("b"));
    // A complete address takes the place of the item's own field, so this name must not appear in
    // the list.
    endereco.FieldName = QStringLiteral("IGNORADO");
    endereco.Endereco = {QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO")};
    TDado &operacao = tela.Dados.Add(QStringLiteral("c"));
    operacao.Numerico.Formatar = true;
    // The lower-case "nome" repeats the first item's NOME. Names are compared without regard to
    // case, and the first spelling is kept.
    operacao.Numerico.OperacaoMatematica = {QStringLiteral("DOIS"), QStringLiteral("nome"), TOperadores::Somar};
    // Collecting the fields must not run the handler, and an item that has only a handler adds no
    // name.
    tela.Dados.Add(QStringLiteral("d")).OnNovoValor = [](TDado &, QString &, bool &) { FAIL() << "event called"; };
    TDado &somenteEditor = tela.Dados.Add(QStringLiteral("e"));
    // An item marked this way is left out, so TAXA is not asked of the records.
    somenteEditor.SomenteEditor = true;
    somenteEditor.FieldName = QStringLiteral("TAXA");
    // The expected order is that of first mention across the items.
    EXPECT_EQ(CamposDaTela(tela), (QStringList{QStringLiteral("NOME"), QStringLiteral("RUA"), QStringLiteral("NUMERO"),
                                               QStringLiteral("COMPLEMENTO"), QStringLiteral("DOIS")}));
}

} // namespace
