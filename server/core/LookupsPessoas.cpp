/*
 * Sets the row rule by which a person lookup shows or masks each person. tabelaDo maps the
 * provider's name to a person table, and that table decides the path: owners are judged row by row
 * against the set the user may see, the other persons all at once by the right to consult their
 * screen. Both paths share the column masks of mascaras.
 */
#include "server/core/LookupsPessoas.h"

#include "common/SimNao.h"
#include "platform/data/Provider.h"
#include "platform/data/Reader.h"
#include "server/core/DireitosProvider.h"
#include "server/core/DireitosSessao.h"
#include "server/core/PessoasTelas.h"

#include <QSqlRecord>

namespace LookupsPessoas {

namespace {

// Empty for a provider that is not one of these lookups, which is what Regido tests.
QString tabelaDo(const QString &provider)
{
    const QString p = provider.toLower();
    if (p == QLatin1String("dsplookupproprietario"))
        return QStringLiteral("proprietarios");
    if (p == QLatin1String("dsplookupinquilinocomprador"))
        return QStringLiteral("inquilinocompradors");
    if (p == QLatin1String("dsplookupfiadoravalista"))
        return QStringLiteral("fiadoravalistas");
    if (p == QLatin1String("dsplookupoutros"))
        return QStringLiteral("outros");
    return {};
}

// Keys are lower-case column names; a column not listed here, such as the name, has no mask.
QHash<QString, ColumnMask> mascaras()
{
    QHash<QString, ColumnMask> m;
    for (const char *documento : {"cpfcnpj", "rgie"})
        m.insert(QString::fromLatin1(documento), ColumnMask::LastFour);
    for (const char *contato : {"telefone1", "telefone2", "telefone3", "tipotelefone1", "tipotelefone2", "tipotelefone3", "email1",
                                "email2", "recado", "endereco", "numero", "complemento", "bairro", "cep", "cidade", "uf"})
        m.insert(QString::fromLatin1(contato), ColumnMask::Empty);
    return m;
}

} // namespace

bool Regido(const QString &provider)
{
    return !tabelaDo(provider).isEmpty();
}

// Meant for a provider that Regido accepts. When it returns without a rule, the rows travel whole.
void AntesAbrir(Provider &provider)
{
    const QString tabela = tabelaDo(provider.name());
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    if (tabela == QLatin1String("proprietarios")) {
        const auto acesso = DireitosProvider::AcessoProprietarios(direitos);
        if (acesso == DireitosProvider::ProprietarioAcesso::Administrador)
            return;
        // Without access the set is empty, so each owner is masked.
        const QSet<qint64> visiveis = acesso == DireitosProvider::ProprietarioAcesso::SemAcesso
                                          ? QSet<qint64>()
                                          : DireitosProvider::ProprietariosVisiveis(acesso, direitos);
        // The id column is looked up at the first row and kept: -2 means not yet looked up, -1
        // that the result has none. In that case each row is masked.
        provider.setRowRule({[visiveis, coluna = -2](const Reader &linha) mutable {
                                 if (coluna == -2)
                                     coluna = linha.record().indexOf(QStringLiteral("id"));
                                 return coluna >= 0 && visiveis.contains(linha.value(coluna).toLongLong()) ? RowVerdict::Keep
                                                                                                           : RowVerdict::Mask;
                             },
                             mascaras()});
        return;
    }
    // Only an explicit "Não" masks, and then all rows alike.
    if (direitos.Direito(PessoaTela(tabela), QStringLiteral("CONSULTA")) == Nao)
        provider.setRowRule({[](const Reader &) { return RowVerdict::Mask; }, mascaras()});
}

} // namespace LookupsPessoas
