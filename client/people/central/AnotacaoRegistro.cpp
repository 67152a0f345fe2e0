/*
 * Turns the record keys of a note into the place it leads to. ChaveObter and JanelaDaChave work in
 * sequence to choose a notes window, while Registro alone finds the record's own form. The two
 * searches keep separate key orders, so a note with several keys may resolve to a different one in
 * each.
 */
#include "client/people/central/AnotacaoRegistro.h"

namespace AnotacaoRegistro {

QString ChaveObter(const Valor &valor)
{
    // The order is the precedence: with CORRETOR_ID 5 and IMOVEL_ID 12 the result is CORRETOR_ID.
    static const char *const ordem[] = {"CORRETOR_ID", "FIADORAVALISTA_ID", "INQUILINOCOMPRADOR_ID", "OUTRO_ID", "PRECADASTRO_ID",
                                        "PROPRIETARIO_ID", "IMOVEL_ID", "CONTAPAGAR_ID", "CONTARECEBER_ID", "LOCACAO_ID",
                                        "VENDA_ID", "CONTACORRENTE_LANCAMENTO_ID", "CONTACORRENTE_ID", "EMPREENDIMENTO_ID"};
    // toLongLong gives 0 for null or non-numeric values, so these are passed over like a zero key.
    for (const char *chave : ordem)
        if (valor(QString::fromLatin1(chave)).toLongLong() > 0)
            return QString::fromLatin1(chave);
    return {};
}

Janela JanelaDaChave(const QString &chave)
{
    if (chave == QLatin1String("CONTAPAGAR_ID") || chave == QLatin1String("CONTARECEBER_ID"))
        return Janela::Financeiro;
    if (chave == QLatin1String("PRECADASTRO_ID"))
        return Janela::Visita;
    // Also the answer for the empty key ChaveObter returns when it finds none.
    return Janela::Anotacao;
}

// The first row of the table with a set key wins: a note with both PROPRIETARIO_ID and IMOVEL_ID
// opens the owner. An account entry comes before its account, so chave names the entry although
// both lead to the same form.
std::optional<Destino> Registro(const Valor &valor)
{
    struct Linha {
        const char *chave, *tela, *classe, *operacao;
    };
    // A sale's note asks for the sale administration's right.
    static const Linha tabela[] = {
        {"PROPRIETARIO_ID", "Proprietário", "TfrmProprietario", "CadastroExibir"},
        {"PRECADASTRO_ID", "Pré-Cadastro", "TfrmPreCadastro", "AbrirUnicoPreCadastro"},
        {"INQUILINOCOMPRADOR_ID", "Inquilino e Comprador", "TfrmInquilinoComprador", "CadastroExibir"},
        {"OUTRO_ID", "Outros", "TfrmOutros", "CadastroExibir"},
        {"FIADORAVALISTA_ID", "Fiador e Avalista", "TfrmFiador", "CadastroExibir"},
        {"CORRETOR_ID", "Corretor", "TfrmCorretor", "CadastroExibir"},
        {"IMOVEL_ID", "Imóvel", "TfrmImovel", "AbrirImovel"},
        {"CONTAPAGAR_ID", "Contas a Pagar", "TfrmContaPagar", "ContaPagarLocalizar"},
        {"CONTARECEBER_ID", "Contas a Receber", "TfrmContaReceber", "AbrirParcelamento"},
        {"LOCACAO_ID", "Administração de Locação", "TfrmAdministracaoLocacao", "ContratoLocalizar"},
        {"VENDA_ID", "Administração de Venda", "TfrmAdministracaoVenda", "ContratoLocalizar"},
        {"CONTACORRENTE_LANCAMENTO_ID", "Contas", "TfrmContaCorrente", "ContaCorrenteLocalizar"},
        {"CONTACORRENTE_ID", "Contas", "TfrmContaCorrente", "ContaCorrenteLocalizar"},
    };
    for (const Linha &l : tabela) {
        const QVariant v = valor(QString::fromLatin1(l.chave));
        // Set means not null here, with no test of the number as in ChaveObter. For IMOVEL_ID the
        // operation becomes "TfrmImovel.AbrirImovel".
        if (v.isValid() && !v.isNull())
            return Destino{QString::fromLatin1(l.chave), QString::fromUtf8(l.tela), QString::fromLatin1(l.classe),
                           QString::fromLatin1(l.classe) + QLatin1Char('.') + QString::fromLatin1(l.operacao)};
    }
    return std::nullopt;
}

} // namespace AnotacaoRegistro
