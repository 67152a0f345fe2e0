/*
 * Builds the text of one SELECT over precadastros and returns it without running it. Columns and
 * conditions are collected in two string lists and joined at the end, so a column or a condition
 * can be added without touching the separators. The caller still has to give values to
 * :datainicial and :datafinal before the query is opened.
 */
#include "client/people/central/PreCadastrosSemRetorno.h"

#include "client/people/GerenciamentoFiltro.h"

#include <QStringList>

QString PreCadastrosSemRetorno::Sql(const PreCadastroRegras::Usuario &usuario, int CorretorItem, const QList<int> &ArrayCorretor,
                                    DatabaseKind kind)
{
    QStringList colunas{"precadastros.id", "corretor_id", "veiculocomunicacao_id", "nomerazao", "cpfcnpj", "rgie", "inscmunicipal",
                        "datanascimento", "codigo", "recado", "endereco", "numero", "complemento", "bairro", "cep", "cidade", "uf",
                        "inativo", "tfj", "sexo", "apelidofantasia", "email1", "email2", "tipotelefone1", "telefone1",
                        "tipotelefone2", "telefone2", "tipotelefone3", "telefone3", "dataatualizacao", "datagravacao",
                        // what the provider's rows carry beside the list's columns
                        "origem", "status", "rede_parceiro_id", "rede_parceiro_registro_codigo", "rede_parceiro_registro_id"};
    // The first profile's values, one sub-select each.
    for (const char *perfil : {"interessado", "tipoimovel", "dormitorio", "valorinicial", "valorfinal", "areainicial", "areafinal",
                               "areaterinicial", "areaterfinal", "areautilinicial", "areautilfinal"}) {
        const QString campo = QString::fromLatin1(perfil);
        // The two forms differ only in where the row limit stands: for dormitorio, MySQL ends its
        // sub-select with LIMIT 1, the other database starts it with FIRST 1. The one argument
        // fills both %1 marks, so the value comes back under the field's own name.
        colunas << (kind == DatabaseKind::MySQL
                        ? QStringLiteral("(SELECT %1 FROM precadastro_perfils WHERE precadastro_id = precadastros.id LIMIT 1) AS %1")
                        : QStringLiteral("(SELECT FIRST 1 %1 FROM precadastro_perfils WHERE precadastro_id = precadastros.id) AS %1"))
                           .arg(campo);
    }
    QStringList condicoes;
    const QString corretor = GerenciamentoFiltro::CorretorCondicao(usuario, CorretorItem, ArrayCorretor);
    // An empty condition means no restriction by broker; appended anyway, it would leave the WHERE
    // starting with a bare AND.
    if (!corretor.isEmpty())
        condicoes << corretor;
    condicoes << QStringLiteral("(precadastros.dataatualizacao BETWEEN :datainicial AND :datafinal)")
              << QStringLiteral("(precadastros.inativo = 'Não')");
    // The alias interessado of the sub-select breaks ties between leads with the same update date.
    return QStringLiteral("SELECT %1 FROM precadastros WHERE %2 ORDER BY dataatualizacao ASC, interessado ASC")
        .arg(colunas.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" AND ")));
}
