/*
 * Translates an occurrence into its Portuguese text for the collection listing. The enumeration
 * value is the index into a constant table of UTF-16 literals, and an empty slot leads to one
 * shared fallback text. Table and enumeration therefore have to change together, entry by entry.
 */
#include "slips/cbTipoOcorrencia.h"

#include <array>

namespace {

// By ordinal; nullptr where the occurrence has no text of its own.
constexpr std::array<const char16_t *, 71> textos = {
    u"Registrar o título no banco",
    u"Baixar o título no banco",
    u"Debitar em conta",
    u"Conceder abatimento",
    u"Cancelar abatimento",
    u"Conceder desconto",
    u"Cancelar desconto",
    u"Alterar vencimento",
    u"Protestar o título",
    u"Cancelar instrução de protesto",
    u"Dispensar juros",
    u"Alterar nome e endereço do sacado",
    nullptr,
    u"Outras ocorrências de remessa",
    u"Registro do título foi confirmado",
    u"Registro do título foi recusado",
    u"Comando recusado",
    u"O título foi liquidado",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    u"O título foi baixado",
    nullptr,
    nullptr,
    nullptr,
    u"Recebimento de instrução para baixar título",
    u"Baixa / liquidação estornada",
    u"Título em ser",
    u"Recebimento de instrução para conceder abatimento",
    u"Abatimento concedido",
    u"Recebimento de instrução para cancelar abatimento",
    u"Abatimento cancelado",
    u"Recebimento de instrução para conceder desconto",
    u"Desconto concedido",
    u"Recebimento de instrução para cancelar desconto",
    u"Desconto cancelado",
    u"Recebimento de instrução para alterar dados",
    u"Dados alterados",
    u"Recebimento de instrução para alterar vencimento",
    u"Vencimento alterado",
    nullptr,
    nullptr,
    u"Recebimento de instrução para protestar título",
    u"Título protestado",
    u"Recebimento de instrução para sustar protesto",
    u"Protesto sustado",
    nullptr,
    u"Debitado em conta",
    u"Recebimento de instrução para alterar nome do sacado",
    u"Nome do sacado alterado",
    u"Recebimento instrução para alterar endereço do sacado",
    u"Endereço do sacado alterado",
    u"Título encaminhado para cartório",
    u"Título retirado do cartório",
    u"Recebimento de instrucão para dispensar juros",
    u"Juros dispensados",
    u"Manutenção de título vencido",
    u"Recebimento de instrução para alterar tipo de cobrança",
    u"Tipo de cobrança alterado",
    u"Despesas com protesto",
    u"Despesas com sustação de protesto",
    nullptr,
    nullptr,
    nullptr,
    u"Protesto ou sustação estornado",
    u"Débito de tarifas",
    nullptr,
    u"Outra ocorrência de retorno",
};

// The last member has ordinal 70, so the table needs 71 entries. Only the size is compared: an
// entry in the wrong place still compiles and shifts the texts after it, and entries missing at
// the end would be filled with nullptr by the array.
static_assert(textos.size() == std::size_t(TTipoOcorrencia::toRetornoOutrasOcorrencias) + 1);

} // namespace

QString TextoTipoOcorrencia(TTipoOcorrencia tipo)
{
    // The index is not checked, so tipo must be a declared member; a number read from outside has
    // to be validated before it is cast. For example, toRetornoLiquidado is 17 and gives "O título
    // foi liquidado", while toRetornoLiquidadoEmCartorio is 18, has nullptr and gives the
    // fallback.
    const char16_t *texto = textos[std::size_t(tipo)];
    return texto ? QString::fromUtf16(texto) : QStringLiteral("Outra ocorrência não identificada");
}
