/*
 * Brings a person's record into a consistent state by filling defaults and clearing fields that do
 * not fit the kind of person. It changes the current record but does not post it; that is left to
 * the caller.
 */
#include "client/people/PessoaNormalizacao.h"

#include "client/people/PessoaDefinicao.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

bool tem(const ClientDataSet &pessoa, const QString &campo)
{
    return pessoa.fieldIndex(campo) >= 0;
}

// An empty text counts as null here, while a number 0 reads as "0" and is kept.
bool nulo(const ClientDataSet &pessoa, const QString &campo)
{
    return pessoa.value(campo).toString().isEmpty();
}

// Skips columns the data set lacks, so one list of defaults can serve differing tables.
void padrao(ClientDataSet &pessoa, const QString &campo, const QString &valor)
{
    if (tem(pessoa, campo) && nulo(pessoa, campo))
        pessoa.setValue(campo, valor);
}

void limpar(ClientDataSet &pessoa, const QString &campo)
{
    if (tem(pessoa, campo) && !pessoa.isNull(campo))
        pessoa.setValue(campo, QVariant());
}

} // namespace

void PessoaNormalizar(ClientDataSet &pessoa, const PessoaDefinicao &definicao)
{
    // A record already being inserted or edited keeps its state.
    if (pessoa.state() == ClientDataSet::State::Browse)
        pessoa.edit();
    padrao(pessoa, QStringLiteral("INATIVO"), QStringLiteral("Não"));
    for (const auto &[campo, valor] : definicao.padroes)
        padrao(pessoa, campo, valor);
    if (!definicao.pessoaTipo)
        return;
    if (pessoa.value(QStringLiteral("TFJ")).toString() == QLatin1String("J")) {
        for (const char *campo : {"SEXO", "NATURALIDADE", "NACIONALIDADE", "PROFISSAO", "ESTADOCIVIL"})
            limpar(pessoa, QString::fromLatin1(campo));
        return;
    }
    // Anything but "J" ends as a natural person: null, empty or a lower-case "j" all become "F".
    if (pessoa.value(QStringLiteral("TFJ")).toString() != QLatin1String("F"))
        pessoa.setValue(QStringLiteral("TFJ"), QStringLiteral("F"));
    padrao(pessoa, QStringLiteral("SEXO"), QStringLiteral("M"));
    limpar(pessoa, QStringLiteral("APELIDOFANTASIA"));
    limpar(pessoa, QStringLiteral("INSCMUNICIPAL"));
}
