/*
 * Tidies and checks the municipality rows ahead of a save. MunicipiosNormalizar rewrites name and
 * state in the dataset, while MunicipiosRecusa only reads: it counts all listed rows by name and
 * state, then walks the pending changes and returns its first objection as text. The check trims
 * its own copies of the values, so its answer does not depend on the rows having been tidied.
 */
#include "client/property/registros/MunicipioRegras.h"

#include "common/Endereco.h"
#include "platform/dataset/ClientDataSet.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString Nome = QStringLiteral("NOME"), Uf = QStringLiteral("UF");

// An empty code passes, which is what makes both codes optional. With limits 1 and 4, "123" passes
// and "12345" or "12A" does not.
bool digitos(const QString &codigo, int minimo, int maximo)
{
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    return codigo.isEmpty() || (codigo.size() >= minimo && codigo.size() <= maximo && soDigitos.match(codigo).hasMatch());
}

// Spelling variants fall on one key: " Campinas" with "sp" and "CAMPINAS" with "SP" both give
// "campinas|SP". Accents still count, so "São" and "Sao" differ.
QString chave(const QString &nome, const QString &uf)
{
    return nome.trimmed().toCaseFolded() + QLatin1Char('|') + uf.trimmed().toUpper();
}

} // namespace

QString MunicipiosRecusa(const ClientDataSet &municipios)
{
    // These positions serve the newValues of a change; valueAt below takes those from fieldIndex.
    // The two sets must not be mixed.
    const int nome = municipios.dataFieldIndex(Nome), uf = municipios.dataFieldIndex(Uf),
              codigo = municipios.dataFieldIndex(QStringLiteral("CODIGO")), codigoNovo = municipios.dataFieldIndex(QStringLiteral("CODIGONOVO"));
    QHash<QString, int> vezes;
    const int colunaNome = municipios.fieldIndex(Nome), colunaUf = municipios.fieldIndex(Uf);
    for (int linha = 0; linha < municipios.recordCount(); ++linha)
        ++vezes[chave(municipios.valueAt(linha, colunaNome).toString(), municipios.valueAt(linha, colunaUf).toString())];
    for (const ClientDataSet::Change &mudanca : municipios.changes()) {
        if (mudanca.kind == ClientDataSet::UpdateKind::Delete)
            continue;
        const auto texto = [&](int campo) { return mudanca.newValues.value(campo).toString().trimmed(); };
        const QString municipio = texto(nome), estado = texto(uf).toUpper();
        if (municipio.isEmpty())
            return QStringLiteral("Informe o nome do município.");
        if (!EstadosBrasil().contains(estado))
            return QStringLiteral("Informe a UF do município \"%1\" (duas letras, como SP ou PR).").arg(municipio);
        if (!digitos(texto(codigo), 1, 4))
            return QStringLiteral("O código Dimob do município \"%1\" deve ter até 4 dígitos.").arg(municipio);
        if (!digitos(texto(codigoNovo), 7, 7))
            return QStringLiteral("O código IBGE do município \"%1\" deve ter 7 dígitos.").arg(municipio);
        // The row being checked is itself in the count, so 1 is normal and 2 means another row has
        // the same name and state. Unchanged rows were counted too, so a new row is also compared
        // with them.
        if (vezes.value(chave(municipio, estado)) > 1)
            return QStringLiteral("O município \"%1 - %2\" já está cadastrado.").arg(municipio, estado);
    }
    return {};
}

void MunicipiosNormalizar(ClientDataSet &municipios)
{
    // Record numbers start at 1 here, unlike the row index of valueAt. The loop moves the current
    // row and does not put it back.
    for (int linha = 1; linha <= municipios.recordCount(); ++linha) {
        municipios.setRecNo(linha);
        const QString nome = municipios.value(Nome).toString(), uf = municipios.value(Uf).toString();
        // Rows already tidy are not edited, so they do not go through an edit and post for
        // nothing.
        if (nome == nome.trimmed() && uf == uf.trimmed().toUpper())
            continue;
        municipios.edit();
        municipios.setValue(Nome, nome.trimmed());
        municipios.setValue(Uf, uf.trimmed().toUpper());
        municipios.post();
    }
}
