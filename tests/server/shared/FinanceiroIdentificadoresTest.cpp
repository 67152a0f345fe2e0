/*
 * Checks the gate that table and column names pass before they are used in SQL statements. Names
 * are accepted only from fixed sets and in fitting combinations, and come back in one normal
 * spelling; anything else raises AppError. The first test feeds bare sets of identifiers, and the
 * second feeds the financial records, whose own fields supply those identifiers and decide which
 * ones are required.
 */
#include "server/shared/FinanceiroIdentificadores.h"

#include "platform/core/Errors.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using I = IdentificadoresFinanceiros;

// The members are optional, so an absent identifier equals only another absent one; one holding an
// empty text is different.
bool iguais(const I &a, const I &b)
{
    return a.tabela == b.tabela && a.tabelaDetalhe == b.tabelaDetalhe && a.chaveCadastro == b.chaveCadastro
           && a.tipoFinanceiro == b.tipoFinanceiro && a.chave == b.chave;
}

// Used for failure messages only: the five identifiers in a fixed order, with "-" for an absent
// one.
std::string texto(const I &i)
{
    QStringList partes;
    for (const std::optional<QString> &p : {i.tabela, i.tabelaDetalhe, i.chaveCadastro, i.tipoFinanceiro, i.chave})
        partes << p.value_or(QStringLiteral("-"));
    return partes.join(u'|').toStdString();
}

TEST(FinanceiroIdentificadores, OnlyTheFixedSetsPassInTheirStatementForm)
{
    // Members left out of an initializer stay absent. Accepted names return trimmed and in lower
    // case, so " CONTAPAGARS " becomes "contapagars". Among the refused are valid names in the
    // wrong pair, such as the receivables table with the payables' instalments, names valid only
    // in another role, and texts that carry extra SQL. A present but blank name is refused too,
    // unlike an absent one.
    const struct {
        I dados;
        I esperado; // all empty: refused
    } casos[] = {
        {{.tabela = "contarecebers", .tabelaDetalhe = "contareceber_parcelas"},
         {.tabela = "contarecebers", .tabelaDetalhe = "contareceber_parcelas"}},
        {{.tabela = " CONTAPAGARS ", .tabelaDetalhe = "ContaPagar_Parcelas", .tipoFinanceiro = "TIPODESPESA"},
         {.tabela = "contapagars", .tabelaDetalhe = "contapagar_parcelas", .tipoFinanceiro = "tipodespesa"}},
        {{.tabelaDetalhe = "contapagar_parcelas"}, {.tabelaDetalhe = "contapagar_parcelas"}},
        {{.chaveCadastro = "PROPRIETARIO_ID"}, {.chaveCadastro = "proprietario_id"}},
        {{.chaveCadastro = "precadastro_id"}, {.chaveCadastro = "precadastro_id"}},
        {{.chave = "LOCACAO_ID"}, {.chave = "locacao_id"}},
        {{.chave = "ID"}, {.chave = "id"}},
        // refused
        {{.tabela = "contarecebers", .tabelaDetalhe = "contapagar_parcelas"}, {}},
        {{.tabela = "contapagars", .tipoFinanceiro = "tiporeceita"}, {}},
        {{.tabela = "usuarios"}, {}},
        {{.tabela = "contarecebers; DROP TABLE usuarios"}, {}},
        {{.tabelaDetalhe = "contarecebers"}, {}},
        {{.chaveCadastro = "usuario_id"}, {}},
        {{.chaveCadastro = "proprietario_id = 1 OR 1"}, {}},
        {{.tipoFinanceiro = "status"}, {}},
        {{.chave = "status"}, {}},
        {{.chave = "1=1 OR id"}, {}},
        {{.tabela = ""}, {}},
        {{.chave = " "}, {}},
    };
    for (const auto &caso : casos) {
        // An all-absent expectation marks a refusal, so this table cannot describe a call that
        // succeeds with nothing in it.
        const bool recusar = iguais(caso.esperado, I{});
        try {
            const I certos = IdentificadoresFinanceirosVerificar(caso.dados);
            EXPECT_FALSE(recusar) << texto(caso.dados) << " was taken";
            EXPECT_TRUE(iguais(certos, caso.esperado)) << texto(caso.dados) << " gave " << texto(certos);
        } catch (const AppError &e) {
            EXPECT_TRUE(recusar) << texto(caso.dados) << ": " << e.what();
            // The message must go on to quote a value after "inválido", which tells the caller
            // which text was refused.
            EXPECT_TRUE(e.message().contains(u"inválido: \"")) << e.what();
        }
    }
}

TEST(FinanceiroIdentificadores, RecordsBringEveryIdentifierTheyUse)
{
    // In this record FCadastroId holds the name of the person's key column, not an id, and ends up
    // in chaveCadastro.
    TContaReceberPagarInsert insercao;
    insercao.FTabela = QStringLiteral("contarecebers");
    insercao.FCadastroId = QStringLiteral("inquilinocomprador_id");
    insercao.FTipoFinanceiro = QStringLiteral("tiporeceita");
    EXPECT_TRUE(iguais(IdentificadoresFinanceirosVerificar(insercao),
                       {.tabela = "contarecebers", .chaveCadastro = "inquilinocomprador_id", .tipoFinanceiro = "tiporeceita"}));
    // FTabela is still contarecebers here, so a column that is valid by itself is refused for its
    // table.
    insercao.FTipoFinanceiro = QStringLiteral("tipodespesa");
    EXPECT_THROW(IdentificadoresFinanceirosVerificar(insercao), AppError) << "the kind column of the other table";
    insercao.FTipoFinanceiro.clear();
    EXPECT_THROW(IdentificadoresFinanceirosVerificar(insercao), AppError) << "an insertion needs its kind column";

    TContaReceberPagarParcela parcela;
    // For this record the main table alone is not enough; once the matching instalment table is
    // set, the same object passes.
    parcela.FTabela = QStringLiteral("contapagars");
    EXPECT_THROW(IdentificadoresFinanceirosVerificar(parcela), AppError) << "without its instalment table";
    parcela.FTabelaDetalhe = QStringLiteral("contapagar_parcelas");
    EXPECT_EQ(IdentificadoresFinanceirosVerificar(parcela).tabelaDetalhe.value_or(QString()), QStringLiteral("contapagar_parcelas"));

    TContaPagar documento;
    EXPECT_THROW(IdentificadoresFinanceirosVerificar(documento), AppError) << "a document names its person key";
    // The person's key comes from FCadastroIdNome here, and upper case is still brought to lower
    // case.
    documento.FCadastroIdNome = QStringLiteral("CORRETOR_ID");
    EXPECT_EQ(IdentificadoresFinanceirosVerificar(documento).chaveCadastro.value_or(QString()), QStringLiteral("corretor_id"));

    // Here FTabela names the instalment table, so its value returns in tabelaDetalhe and not in
    // tabela. Left empty it counts as absent, but a name outside the set is still refused.
    TContaReceberParcela instalment;
    EXPECT_NO_THROW(IdentificadoresFinanceirosVerificar(instalment)) << "an instalment's table text is optional";
    instalment.FTabela = QStringLiteral("contareceber_parcelas");
    EXPECT_EQ(IdentificadoresFinanceirosVerificar(instalment).tabelaDetalhe.value_or(QString()), QStringLiteral("contareceber_parcelas"));
    instalment.FTabela = QStringLiteral("imovels");
    EXPECT_THROW(IdentificadoresFinanceirosVerificar(instalment), AppError);
}

} // namespace
