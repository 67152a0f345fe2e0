/*
 * Works out the text an item merges into a document. DadoValorObter takes the first source the
 * item has set up, in a fixed order, and the helpers read the records and format dates, numbers
 * and units. CamposDaTela runs that same code over records that only note what is asked of them,
 * so the list of fields follows the reading rules by itself.
 */
#include "common/editor/DadoValor.h"

#include "common/Extenso.h"
#include "common/Rtf.h"
#include "common/editor/MergeRecords.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

namespace {

// Raises only when a field is really read, so items fed by a handler, an edit box or the clock
// work without records.
const MergeRecords &registrosDe(const MergeRecords *Registros, const QString &Campo)
{
    if (!Registros)
        throw AppError(QStringLiteral("A tela não tem dados de onde ler o campo \"%1\".").arg(Campo));
    return *Registros;
}

QString campoTexto(const MergeRecords *Registros, const QString &Campo)
{
    return registrosDe(Registros, Campo).text(Campo);
}

double campoNumero(const MergeRecords *Registros, const QString &Campo)
{
    return mergeValueNumber(registrosDe(Registros, Campo).value(Campo), Campo);
}

// One blank, the unit and one blank, before or after the value.
QString comUnidade(const QString &Valor, const TUnidadeMedida &Unidade)
{
    if (Unidade.Valor.isEmpty())
        return Valor;
    const QString unidade = u' ' + Unidade.Valor + u' ';
    return Unidade.Inserir == TUnidadeMedidaFlag::Inicio ? unidade + Valor : Valor + unidade;
}

bool temOperacao(const TOperacaoMatematica &Operacao)
{
    return !Operacao.Field1.isEmpty() && !Operacao.Field2.isEmpty();
}

double operacaoResultado(const TOperacaoMatematica &Operacao, const MergeRecords *Registros)
{
    const double a = campoNumero(Registros, Operacao.Field1);
    const double b = campoNumero(Registros, Operacao.Field2);
    switch (Operacao.Operador) {
    case TOperadores::Somar:
        return a + b;
    case TOperadores::Subtrair:
        return a - b;
    case TOperadores::Multiplicar:
        return a * b;
    case TOperadores::Dividir:
        // A zero on either side gives 0, so no infinity or NaN reaches the text.
        return a != 0 && b != 0 ? a / b : 0;
    }
    return 0;
}

QString dataValor(const TDado &Dado, const MergeRecords *Registros)
{
    // With DataAtual the records are not touched and may be null.
    const std::optional<QDate> data =
        Dado.Data.DataAtual ? std::optional<QDate>(Clock::today())
                            : mergeValueDate(registrosDe(Registros, Dado.FieldName).value(Dado.FieldName), Dado.FieldName);
    // No date is an empty text, not the calendar's day zero.
    if (!data || !data->isValid())
        return {};
    switch (Dado.Data.Modo) {
    case TDataModoFlag::DiaMesAno:
        return Dado.Data.Extenso ? data->toString(QStringLiteral("dd")) + QStringLiteral(" de ")
                                       + BrFormat::monthName(data->month()) + QStringLiteral(" de ")
                                       + data->toString(QStringLiteral("yyyy"))
                                 : BrFormat::date(*data);
    case TDataModoFlag::SomenteDia:
    case TDataModoFlag::SomenteMes:
    case TDataModoFlag::SomenteAno: {
        const QString parte = data->toString(Dado.Data.Modo == TDataModoFlag::SomenteDia   ? QStringLiteral("dd")
                                             : Dado.Data.Modo == TDataModoFlag::SomenteMes ? QStringLiteral("MM")
                                                                                           : QStringLiteral("yyyy"));
        return Dado.Data.Extenso ? NumeroPorExtenso(parte, Dado.Numerico.Extenso) : parte;
    }
    case TDataModoFlag::Nenhum:
        break;
    }
    return {};
}

QString numeroValor(const TDado &Dado, const MergeRecords *Registros)
{
    const TNumerico &numerico = Dado.Numerico;
    const bool operacao = temOperacao(numerico.OperacaoMatematica);
    // Words are made from the field's text, digits below from its numeric value; the rounding to
    // two decimals applies only to the digits.
    if (numerico.Extenso != TExtensoFlag::Nenhum_) {
        const QString numero = operacao ? mergeValueText(operacaoResultado(numerico.OperacaoMatematica, Registros))
                                        : campoTexto(Registros, Dado.FieldName);
        return comUnidade(NumeroPorExtenso(numero, numerico.Extenso), numerico.Unidade);
    }
    const double numero = operacao ? operacaoResultado(numerico.OperacaoMatematica, Registros)
                                   : campoNumero(Registros, Dado.FieldName);
    return comUnidade(BrFormat::number(numero, 2), numerico.Unidade);
}

} // namespace

// Spells a number given as text. Porcentagem names the decimals as hundredths, Monetario as
// centavos.
QString NumeroPorExtenso(const QString &Numero, TExtensoFlag Extenso)
{
    TExtenso extenso;
    switch (Extenso) {
    case TExtensoFlag::Normal:
        extenso.setExibirMoeda(false);
        break;
    case TExtensoFlag::Monetario:
        extenso.setExibirMoeda(true);
        extenso.setFracao(QStringLiteral("centavo"));
        extenso.setPluralFracao(QStringLiteral("centavos"));
        break;
    case TExtensoFlag::Porcentagem:
        extenso.setExibirMoeda(false);
        extenso.setFracao(QStringLiteral("centésima"));
        extenso.setPluralFracao(QStringLiteral("centésimas"));
        break;
    case TExtensoFlag::Nenhum_:
        break;
    }
    // An empty field is spelled as zero.
    extenso.setNumero(Numero.isEmpty() ? QStringLiteral("0") : Numero);
    return extenso.ExtensoValor();
}

// The order of the tests is the precedence: handler, edit box, address, pair of fields, date,
// number, plain text. An item with several sources set uses the first and ignores the rest.
DadoValor DadoValorObter(TDado &Dado, const MergeRecords *Registros)
{
    if (Dado.OnNovoValor) {
        DadoValor valor;
        Dado.OnNovoValor(Dado, valor.Texto, valor.Rtf);
        if (valor.Rtf)
            valor.Texto = RtfLimpar(valor.Texto);
        // Runs after the RTF is cleaned, so that the words are made from the bare number.
        if (Dado.Numerico.Formatar && Dado.Numerico.Extenso != TExtensoFlag::Nenhum_)
            valor.Texto = NumeroPorExtenso(valor.Texto, Dado.Numerico.Extenso);
        return valor;
    }
    if (Dado.Outros.Edit)
        return {Dado.Outros.Edit()};
    const TEndereco &endereco = Dado.Endereco;
    // Fields are read in the order named, so the first missing one is the one reported.
    if (!endereco.FieldEndereco.isEmpty() && !endereco.FieldNumero.isEmpty() && !endereco.FieldComplemento.isEmpty()) {
        // Kept in locals because C++ leaves open which operand of + is evaluated first; one long
        // expression could read the fields in another order.
        const QString rua = campoTexto(Registros, endereco.FieldEndereco);
        const QString numero = campoTexto(Registros, endereco.FieldNumero);
        return {rua + QStringLiteral(", ") + numero + u' ' + campoTexto(Registros, endereco.FieldComplemento)};
    }
    const TValorEntre &entre = Dado.ValorEntre;
    if (!entre.Field1.isEmpty() && !entre.Field2.isEmpty()) {
        // Read ahead for the same reason as the address.
        const QString primeiro = campoTexto(Registros, entre.Field1);
        return {primeiro + entre.ValorEntre + campoTexto(Registros, entre.Field2)};
    }
    if (Dado.Data.Modo != TDataModoFlag::Nenhum)
        return {dataValor(Dado, Registros)};
    if (Dado.Numerico.Formatar)
        return {numeroValor(Dado, Registros)};
    return {campoTexto(Registros, Dado.FieldName)};
}

namespace {

// Records that note the fields asked of them and hold nothing.
class CamposLidos : public MergeRecords {
public:
    // Notes each name once, ignoring case and keeping the first spelling, and answers with no
    // value.
    QVariant value(const QString &fieldName) const override
    {
        if (!campos.contains(fieldName, Qt::CaseInsensitive))
            campos.append(fieldName);
        return {};
    }
    int recordCount() const override { return 1; }
    int recNo() const override { return 1; }
    void first() override {}
    void next() override {}
    bool eof() const override { return false; }
    bool locate(const QString &, const QVariant &) override { return false; }

    // Mutable because value() is const in the interface.
    mutable QStringList campos;
};

} // namespace

// Lists the fields in the order first read. This works with empty values because the choice of
// fields depends on the item's settings, never on what a field holds: an operation, for one, reads
// both operands before testing for zero.
QStringList CamposDaTela(TTela &Tela)
{
    CamposLidos lidos;
    // Handlers and edit boxes are skipped so that listing fields does not run the printer's code.
    // The computed texts are dropped; only the notes in lidos count.
    for (TDado &dado : Tela.Dados)
        if (!dado.SomenteEditor && !dado.OnNovoValor && !dado.Outros.Edit)
            DadoValorObter(dado, &lidos);
    return lidos.campos;
}
