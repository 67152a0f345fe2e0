/*
 * Holds the table of what each bank's carteira demands of a slip account and answers questions
 * about it. The table is written as compile-time rows, turned once into Qt strings on first use
 * and then only read. Lookups scan it in order and match bank code and carteira by their exact
 * text, which is also the text the account form stores. Two further checks serve that form: the
 * length an edit may take, which combines the carteira's maximum with the bank's limits, and the
 * validity of the assignor's document.
 */
#include "client/finance/slips/CarteiraRegras.h"

#include "common/NumeroDocumento.h"

#include <QVector>
#include <algorithm>

namespace CarteiraRegras {

namespace {

// Uses plain pointers, numbers and flags so that the table can be constexpr. Rows are filled by
// position, so the member order is part of the table's format. Reading bank 341's "109": agency of
// up to 4 without a digit, account of up to 5 with a digit of 1, no assignor code or caption,
// nosso número of up to 8, and protest as the only remittance option.
struct Linha {
    const char16_t *banco, *carteira, *cedenteDescricao;
    CarteiraCampo agencia, agenciaDigito, conta, contaDigito, cedente, cedenteDigito;
    int nossoNumeroMax;
    bool remessaNumero, remessaBoletoEmissao, remessaDebitoAutomatico, remessaProtestar;
};

// Each bank's carteiras as its slips and files need them: shown/maximum of agency, its digit,
// account, its digit, assignor code and its digit; the nosso número's length; which remittance
// options the carteira has.
constexpr Linha linhas[] = {
        {u"001", u"18-019, sem convênio - Cobrança sem registro", u"", {true, 4}, {true, 1}, {true, 8}, {true, 1}, {false, 0}, {false, 0}, 11, false, false, false, false},
        {u"001", u"18-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança sem registro", u"Convênio:", {true, 4}, {true, 1}, {true, 8}, {true, 1}, {true, 7}, {false, 0}, 10, false, false, false, false},
        {u"001", u"17-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança com registro", u"Convênio:", {true, 4}, {true, 1}, {true, 8}, {true, 1}, {true, 7}, {false, 0}, 10, false, false, false, false},
        {u"001", u"17-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança com registro (Impressão Terceirizada)", u"Convênio:", {true, 4}, {true, 1}, {true, 8}, {true, 1}, {true, 7}, {false, 0}, 10, false, false, false, false},
        {u"001", u"17-051", u"Convênio:", {true, 4}, {true, 1}, {true, 8}, {true, 1}, {true, 7}, {false, 0}, 7, false, false, false, false},
        {u"021", u"11", u"", {false, 0}, {false, 0}, {true, 11}, {false, 0}, {false, 0}, {false, 0}, 8, false, false, false, false},
        {u"027", u"25", u"Convênio:", {true, 3}, {false, 0}, {true, 6}, {true, 1}, {true, 5}, {false, 0}, 13, false, false, false, false},
        {u"033", u"101 - Cobrança simples rápida com registro - RCR", u"Código de cedente:", {true, 4}, {true, 1}, {true, 8}, {true, 1}, {true, 7}, {true, 1}, 12, false, true, false, true},
        {u"033", u"102 - Cobrança simples sem registro - CSR", u"Código do cedente:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 7}, {false, 0}, 7, false, true, false, false},
        {u"033", u"COB - Cobrança simples, sem registro (antiga)", u"Código do cedente:", {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 10}, {true, 1}, 7, false, false, false, false},
        {u"033", u"CSR - Cobrança simples, sem registro (antiga)", u"Código do cedente:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 7}, {false, 0}, 12, false, false, false, false},
        {u"041", u"CCB - Cobrança simples, sem registro", u"Código do cedente:", {true, 3}, {true, 2}, {false, 0}, {false, 0}, {true, 7}, {true, 2}, 8, false, true, false, false},
        {u"041", u"CCB - Cobrança simples, com registro", u"Código do cedente:", {true, 3}, {true, 2}, {false, 0}, {false, 0}, {true, 7}, {true, 2}, 8, false, true, false, false},
        {u"070", u"Tipo 1 - Cobrança direta sem registro", u"Código do cedente:", {true, 3}, {false, 0}, {false, 7}, {false, 0}, {true, 6}, {true, 1}, 6, false, false, false, false},
        {u"070", u"Tipo 2 - Cobrança direta com registro", u"Código do cedente:", {true, 3}, {false, 0}, {false, 7}, {false, 0}, {true, 6}, {true, 1}, 6, false, false, false, false},
        {u"085", u"01 - Cobrança Simples", u"Convênio:", {true, 5}, {true, 1}, {true, 7}, {true, 1}, {true, 7}, {false, 0}, 9, false, false, false, false},
        {u"097", u"18-019", u"Convênio:", {true, 4}, {true, 1}, {true, 7}, {true, 1}, {true, 4}, {false, 0}, 6, false, true, false, false},
        {u"104", u"SR - Cobrança sem registro", u"", {true, 4}, {false, 0}, {true, 11}, {true, 1}, {false, 0}, {false, 0}, 9, false, false, false, false},
        {u"104", u"SR, Nosso número de 16 dígitos - Cobrança sem registro", u"Código do cedente:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 5}, {false, 0}, 14, false, false, false, false},
        {u"104", u"01, Nosso Número de 18 dígitos - Cobrança simples", u"Código do cedente:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 6}, {false, 0}, 18, false, false, false, false},
        {u"104", u"01, Cobrança com registro - SIGCB", u"Código do cedente:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 6}, {false, 0}, 15, false, true, true, true},
        {u"104", u"02, Cobrança sem registro - SIGCB", u"Código do cedente:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 6}, {false, 0}, 15, false, true, false, true},
        {u"104", u"12, Cobrança Rápida", u"Código do cedente:", {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 16}, {false, 0}, 9, false, false, false, true},
        {u"151", u"Carteira Identificada", u"Modalidade da conta:", {true, 4}, {false, 0}, {true, 6}, {true, 1}, {true, 2}, {false, 0}, 7, false, false, false, false},
        {u"237", u"06 - Cobrança sem registro", u"", {true, 4}, {true, 1}, {true, 7}, {true, 1}, {false, 0}, {false, 0}, 11, false, false, false, false},
        {u"237", u"09", u"Código de Remessa:", {true, 4}, {true, 1}, {true, 7}, {true, 1}, {true, 20}, {false, 0}, 11, true, true, true, true},
        {u"237", u"02", u"Código da Empresa:", {true, 4}, {true, 1}, {true, 7}, {true, 1}, {true, 0}, {false, 0}, 11, true, false, false, false},
        {u"341", u"109", u"", {true, 4}, {false, 0}, {true, 5}, {true, 1}, {false, 0}, {false, 0}, 8, false, false, false, true},
        {u"341", u"112", u"Código Flash", {true, 4}, {false, 0}, {true, 5}, {true, 1}, {true, 3}, {false, 0}, 8, false, false, false, false},
        {u"341", u"175 - Cobrança sem registro", u"", {true, 4}, {false, 0}, {true, 5}, {true, 1}, {false, 0}, {false, 0}, 8, false, false, false, false},
        {u"341", u"173", u"", {true, 4}, {false, 0}, {true, 5}, {true, 1}, {false, 0}, {false, 0}, 8, false, false, false, false},
        {u"341", u"173 - Com Código Flash", u"Código flash:", {true, 4}, {false, 0}, {true, 5}, {true, 1}, {true, 3}, {false, 0}, 8, false, false, false, false},
        {u"356", u"20 - Cobrança com registro", u"", {true, 4}, {false, 0}, {true, 7}, {false, 0}, {false, 0}, {false, 0}, 7, false, false, false, false},
        {u"356", u"57 - Cobrança sem registro", u"", {true, 4}, {false, 0}, {true, 7}, {false, 0}, {false, 0}, {false, 0}, 13, false, false, false, false},
        {u"389", u"Simples com registro", u"Código do cedente:", {true, 4}, {true, 1}, {false, 0}, {false, 0}, {true, 9}, {false, 0}, 11, false, false, false, false},
        {u"399", u"CNR - Cobrança sem registro", u"Código do cedente:", {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 7}, {false, 0}, 13, false, false, false, false},
        {u"399", u"CSB - Cobrança com registro", u"Código do cliente: ", {true, 4}, {false, 0}, {true, 6}, {true, 2}, {true, 0}, {false, 0}, 10, false, true, false, true},
        {u"409", u"Especial - Cobrança sem registro", u"Nº de referência:", {true, 4}, {false, 0}, {true, 6}, {true, 1}, {true, 6}, {true, 1}, 14, false, false, false, false},
        {u"409", u"Simples", u"Nº de referência:", {true, 4}, {false, 0}, {true, 6}, {true, 1}, {true, 6}, {true, 1}, 14, false, false, false, false},
        {u"422", u"EXPRESS - Cobrança sem registro", u"Identificação cedente:", {true, 5}, {false, 0}, {true, 8}, {true, 1}, {true, 5}, {true, 1}, 17, false, false, false, false},
        {u"745", u"611 - Cobrança sem registro", u"Código do cedente:", {true, 3}, {false, 0}, {false, 0}, {false, 0}, {true, 10}, {false, 0}, 11, false, false, false, false},
        {u"748", u"Simples - Cobrança sem registro", u"Código do cedente:", {true, 6}, {false, 0}, {false, 0}, {false, 0}, {true, 7}, {false, 0}, 5, false, false, false, false},
        {u"748", u"Simples - Cobrança com registro", u"Código do cedente:", {true, 6}, {false, 0}, {false, 0}, {false, 0}, {true, 7}, {false, 0}, 5, false, true, false, false},
        {u"756", u"001-002", u"", {true, 4}, {false, 0}, {true, 6}, {true, 1}, {true, 8}, {true, 1}, 7, false, false, false, false},
        {u"756", u"001-002 - Sem Registro", u"Código do Cedente:", {true, 4}, {false, 0}, {true, 6}, {true, 1}, {true, 8}, {true, 1}, 7, false, false, false, false},
        {u"756", u"01", u"Código do cedente:", {true, 4}, {true, 0}, {true, 6}, {true, 1}, {true, 8}, {true, 0}, 6, false, false, false, false},
        {u"756", u"01 - CNAB 240", u"Código do cedente:", {true, 4}, {true, 0}, {true, 6}, {true, 1}, {true, 8}, {true, 0}, 6, false, false, false, false},
        {u"756", u"SI", u"Nº. Contra cobrança:", {true, 4}, {false, 0}, {false, 0}, {false, 0}, {true, 10}, {false, 0}, 10, false, false, false, false},
};

// Converts the rows in table order, which is the order the carteira lists show.
QVector<CarteiraRegra> montar()
{
    QVector<CarteiraRegra> regras;
    // Values are passed by position and must follow the member order of CarteiraRegra. Several
    // neighbours share a type, so two swapped flags or two swapped fields would still compile and
    // quietly give a carteira the wrong options. A new member has to be added to Linha, to the
    // rows, here and to CarteiraRegra, in the same place in each.
    for (const Linha &l : linhas)
        regras.append({QString::fromUtf16(l.banco), QString::fromUtf16(l.carteira), QString::fromUtf16(l.cedenteDescricao),
                       l.agencia, l.agenciaDigito, l.conta, l.contaDigito, l.cedente, l.cedenteDigito, l.nossoNumeroMax,
                       l.remessaNumero, l.remessaBoletoEmissao, l.remessaDebitoAutomatico, l.remessaProtestar});
    return regras;
}

} // namespace

// The span refers to storage that lasts until the program ends, so callers may keep it, or
// pointers to its rules, without owning anything.
std::span<const CarteiraRegra> Todas()
{
    // Built on the first call only, and C++ makes that initialisation happen once even if several
    // threads arrive together. It is const because handed out pointers rely on the elements never
    // moving.
    static const QVector<CarteiraRegra> regras = montar();
    // The size is converted explicitly because Qt counts with a signed type and std::span with an
    // unsigned one.
    return {regras.constData(), static_cast<std::size_t>(regras.size())};
}

// The form cuts each entry to its first three characters to find the carteiras, so a new entry
// must begin with the bank's three-digit code.
QStringList Bancos()
{
    // The codes here and those in the rules table are the same set. A bank added here without a
    // row in the table would offer an empty carteira list, and its account could not be saved
    // because Localizar() would find nothing. RemessaOpcoesAjustar() in the account form compares
    // the 341 entry word for word, so that text has to stay equal in both places.
    return {QStringLiteral("001 - Banco do Brasil S/A"), QStringLiteral("021 - BANESTES S/A"), QStringLiteral("027 - Banco Besc S/A"),
            QStringLiteral("033 - Santander Banespa S/A"), QStringLiteral("041 - Banco Banrisul S/A"),
            QStringLiteral("070 - Banco de Brasília S/A"), QStringLiteral("085 - CECRED"), QStringLiteral("097 - CREDISIS"),
            QStringLiteral("104 - CEF - Caixa Econômica Federal S/A"), QStringLiteral("151 - Banco Nossa Caixa S/A"),
            QStringLiteral("237 - Banco Bradesco S/A"), QStringLiteral("341 - Banco Itaú S/A"), QStringLiteral("356 - Banco Real S/A"),
            QStringLiteral("389 - Banco Mercantil do Brasil"), QStringLiteral("399 - HSBC Bank Brasil S/A"),
            QStringLiteral("409 - Banco Unibanco S/A"), QStringLiteral("422 - Banco Safra S/A"),
            QStringLiteral("745 - Banco CitiBank S/A"), QStringLiteral("748 - SICREDI S/A"), QStringLiteral("756 - BANCOOB S/A")};
}

// An unknown or empty code gives an empty list rather than an error. For "341" the result is
// "109", "112", "175 - Cobrança sem registro", "173" and "173 - Com Código Flash".
QStringList CarteiraListar(const QString &banco)
{
    QStringList carteiras;
    for (const CarteiraRegra &regra : Todas())
        if (regra.Banco == banco)
            carteiras.append(regra.Carteira);
    return carteiras;
}

// Returns a pointer into the static table, which the caller must not delete, or null when the pair
// does not exist; both callers in the account form test for null. The whole carteira text has to
// match: "173" and "173 - Com Código Flash" are separate rules, and only the second shows an
// assignor code.
const CarteiraRegra *Localizar(const QString &banco, const QString &carteira)
{
    // The loop variable must remain a reference, since its address is returned; a copy would be
    // gone when the function ends. The first match wins, so a bank and carteira pair must appear
    // only once in the table.
    for (const CarteiraRegra &regra : Todas())
        if (regra.Banco == banco && regra.Carteira == carteira)
            return &regra;
    return nullptr;
}

// Starts from one width and only ever lowers it. The nosso número does not pass through here: the
// form applies the rule's NossoNumeroMax directly.
int MaximoEfetivo(const QString &banco, CampoConfiguracao campo, int maximoCarteira, int larguraColuna)
{
    // The column's width counts only when the carteira gives no maximum: 4 with a column of 10
    // gives 4, while 0 with a column of 20 gives 20. A carteira's maximum is not compared with the
    // column, so a new row must stay within it. The table's largest assignor code, 20, just equals
    // the width the form passes.
    int maximo = maximoCarteira > 0 ? maximoCarteira : larguraColuna;
    // A limit applies when both the field and the bank match, and if several do the smallest
    // remains. Starting from 20, a bank limit of 7 would give 7; starting from 4, the same limit
    // would leave 4.
    for (const LimiteConfiguracao &limite : LimitesConfiguracao())
        if (limite.campo == campo && banco == QStringView(limite.banco))
            maximo = std::min(maximo, limite.maximo);
    return maximo;
}

// Returns the message instead of throwing, which leaves the caller to decide how to refuse;
// Gravar() in the account form turns it into an AppError. An empty text is refused as well, so the
// document is mandatory.
QString CedenteDocumentoRecusa(const QString &texto)
{
    // Length is judged on the digits alone. A CPF typed with its two dots and dash has 14
    // characters, and counting those would take it for a CNPJ.
    const QString digitos = NumeroDocumento::Digitos(texto);
    // The size picks which validation applies, 11 for a CPF and 14 for a CNPJ, and the number must
    // then pass it. An empty result means accepted.
    if (digitos.size() == 11 && NumeroDocumento::CPFValido(digitos))
        return {};
    if (digitos.size() == 14 && NumeroDocumento::CNPJValido(digitos))
        return {};
    // Reached by a wrong number of digits and by a number of the right size that fails its
    // validation; both get the same message.
    return QStringLiteral("CPF/CNPJ do Cedente inválido: digite os 11 números do CPF ou os 14 do CNPJ, sem pontos e traços.");
}

} // namespace CarteiraRegras
