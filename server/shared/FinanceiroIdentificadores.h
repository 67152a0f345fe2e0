#pragma once

#include "server/shared/ModuloFinanceiro.h"

#include <QString>
#include <optional>

// Table and column names that finance records and finance calls bring from the client and that
// statements must name (an identifier cannot be a bound parameter). Only these sets are taken:
//   tabela          contarecebers | contapagars
//   tabelaDetalhe   the instalment table of tabela: contareceber_parcelas | contapagar_parcelas
//   chaveCadastro   a person key: corretor_id, fiadoravalista_id, inquilinocomprador_id, outro_id,
//                   precadastro_id, proprietario_id
//   tipoFinanceiro  the kind column of tabela: tiporeceita (contarecebers) | tipodespesa (contapagars)
//   chave           the key that links a document to what it belongs to: id | locacao_id | venda_id
struct IdentificadoresFinanceiros {
    std::optional<QString> tabela = std::nullopt;
    std::optional<QString> tabelaDetalhe = std::nullopt;
    std::optional<QString> chaveCadastro = std::nullopt;
    std::optional<QString> tipoFinanceiro = std::nullopt;
    std::optional<QString> chave = std::nullopt;
};

// Checks every identifier given (an empty text is refused; one not given is not asked for) and
// answers them as statements write them: lower case, without blanks around. An instalment table or
// a kind column that does not belong to the document table given with it is refused too. AppError
// names the value refused.
//
//   const auto ids = IdentificadoresFinanceirosVerificar({.tabela = TabelaLancamento, .chave = Chave});
//   "UPDATE " + *ids.tabela + " SET status = 'Quitado' WHERE " + *ids.chave + " = :valor"
IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const IdentificadoresFinanceiros &identificadores);

// The identifiers a record carries, each required: the person key of a document; the document
// table, person key and kind column of an insertion; the document and instalment tables of an
// instalment insertion. An instalment's FTabela may be empty (none given), or one of the four tables.
IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TFinanceiroTabela &documento);
IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TFinanceiroTabelaParcela &parcela);
IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TContaReceberPagarInsert &insercao);
IdentificadoresFinanceiros IdentificadoresFinanceirosVerificar(const TContaReceberPagarParcela &parcela);
