/*
 * Checks table and column names against closed sets before they are placed in SQL text, and
 * returns them normalised. The overloads for records only choose which fields to hand over; the
 * one taking IdentificadoresFinanceiros does the checking. When a document table is given, it is
 * resolved first, because the instalment table and kind column are then matched against its row
 * alone. The first name outside its set raises AppError, so a caller gets either a fully checked
 * result or none.
 */
#include "server/shared/FinanceiroIdentificadores.h"

#include "platform/core/Errors.h"
#include "server/shared/CadastroTabelas.h"

#include <QStringList>

namespace {

// A document table with the tables and columns that belong to it.
struct TabelaDocumento {
    QString tabela;
    QString detalhe;
    QString tipo;
};

// Tables, instalment tables and kind columns come from these rows; a name in lower case is
// required, since input is lowered before comparing.
const QList<TabelaDocumento> &Documentos()
{
    static const QList<TabelaDocumento> documentos{
        {QStringLiteral("contarecebers"), QStringLiteral("contareceber_parcelas"), QStringLiteral("tiporeceita")},
        {QStringLiteral("contapagars"), QStringLiteral("contapagar_parcelas"), QStringLiteral("tipodespesa")}};
    return documentos;
}

// Built once from the person tables, so a table added there is accepted here too: PROPRIETARIOS
// gives PROPRIETARIO_ID, stored as proprietario_id.
const QStringList &ChavesCadastro()
{
    static const QStringList chaves = [] {
        QStringList lista;
        for (const QString &tabela : CadastroTabelas())
            lista.append(ChaveEstrangeiraNome(tabela).toLower());
        return lista;
    }();
    return chaves;
}

const QStringList &Chaves()
{
    static const QStringList chaves{QStringLiteral("id"), QStringLiteral("locacao_id"), QStringLiteral("venda_id")};
    return chaves;
}

QString normalizado(const QString &valor)
{
    return valor.trimmed().toLower();
}

[[noreturn]] void recusar(const QString &oQue, const QString &valor)
{
    throw AppError(QStringLiteral("%1 inválido: \"%2\".").arg(oQue, valor));
}

// Expects an already normalised name. The pointer refers to an element of the static list, so it
// stays valid and can be compared by address.
const TabelaDocumento *documentoDe(const QString &tabela)
{
    for (const TabelaDocumento &d : Documentos())
        if (d.tabela == tabela)
            return &d;
    return nullptr;
}

// The value when it is the member campo of a document table (of the one given, when one is).
QString daTabela(const QString &valor, const TabelaDocumento *documento, QString TabelaDocumento::*campo,
                 const QString &oQue)
{
    const QString nome = normalizado(valor);
    // Without a document either row may match. With contarecebers given, "contapagar_parcelas" is
    // refused although it is a known instalment table.
    for (const TabelaDocumento &d : Documentos())
        if ((!documento || documento == &d) && d.*campo == nome)
            return nome;
    recusar(oQue, valor);
}

// The error quotes the value as received, not its normalised form.
QString doConjunto(const QString &valor, const QStringList &conjunto, const QString &oQue)
{
    const QString nome = normalizado(valor);
    if (!conjunto.contains(nome))
        recusar(oQue, valor);
    return nome;
}

} // namespace

IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const IdentificadoresFinanceiros &identificadores)
{
    // Starts with nothing set, so a name that was not given stays absent in the answer.
    IdentificadoresFinanceiros certos;
    const TabelaDocumento *documento = nullptr;
    if (identificadores.tabela) {
        certos.tabela = normalizado(*identificadores.tabela);
        documento = documentoDe(*certos.tabela);
        if (!documento)
            recusar(QStringLiteral("Nome de tabela financeira"), *identificadores.tabela);
    }
    if (identificadores.tabelaDetalhe)
        certos.tabelaDetalhe = daTabela(*identificadores.tabelaDetalhe, documento, &TabelaDocumento::detalhe,
                                        QStringLiteral("Nome de tabela de parcelas"));
    if (identificadores.tipoFinanceiro)
        certos.tipoFinanceiro = daTabela(*identificadores.tipoFinanceiro, documento, &TabelaDocumento::tipo,
                                         QStringLiteral("Campo de tipo financeiro"));
    if (identificadores.chaveCadastro)
        certos.chaveCadastro = doConjunto(*identificadores.chaveCadastro, ChavesCadastro(), QStringLiteral("Campo de cadastro"));
    if (identificadores.chave)
        certos.chave = doConjunto(*identificadores.chave, Chaves(), QStringLiteral("Campo chave"));
    return certos;
}

IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TFinanceiroTabela &documento)
{
    // The field is always passed as given, even when empty, so a document without a person key is
    // refused instead of skipped.
    return IdentificadoresFinanceirosVerificar({.chaveCadastro = documento.FCadastroIdNome});
}

// FTabela may name either level. "contapagars" comes back in tabela and "contapagar_parcelas" in
// tabelaDetalhe; a name that is neither fails in the second check and is reported as an instalment
// table.
IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TFinanceiroTabelaParcela &parcela)
{
    if (parcela.FTabela.trimmed().isEmpty())
        return {};
    if (documentoDe(normalizado(parcela.FTabela)))
        return IdentificadoresFinanceirosVerificar({.tabela = parcela.FTabela});
    return IdentificadoresFinanceirosVerificar({.tabelaDetalhe = parcela.FTabela});
}

IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TContaReceberPagarInsert &insercao)
{
    return IdentificadoresFinanceirosVerificar(
        {.tabela = insercao.FTabela, .chaveCadastro = insercao.FCadastroId, .tipoFinanceiro = insercao.FTipoFinanceiro});
}

IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TContaReceberPagarParcela &parcela)
{
    // Passing both names together also checks that they belong to the same document.
    return IdentificadoresFinanceirosVerificar({.tabela = parcela.FTabela, .tabelaDetalhe = parcela.FTabelaDetalhe});
}
