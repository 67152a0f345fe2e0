/*
 * Checks and completes changes to the tables of people before they are written. AntesGravar works
 * on the delta in place: first it refuses an invalid CPF or CNPJ with an AppError, then it gives a
 * codigo to inserted rows that came without one. Regida answers which tables these rules are for;
 * AntesGravar does not ask it, so the caller must.
 */
#include "server/core/GravacoesPessoas.h"

#include "common/NumeroDocumento.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/packet/Delta.h"

namespace GravacoesPessoas {

namespace {

enum class Documento { CpfOuCnpj, Cpf, Cnpj };

struct Campo {
    const char *nome;
    Documento tipo;
};

// One list serves all the tables: a column the delta does not have is skipped.
const Campo Documentos[] = {
    {"cpfcnpj", Documento::CpfOuCnpj},
    {"conjugecpf", Documento::Cpf},
    {"dccnpj", Documento::Cnpj},
    {"conjugedccnpj", Documento::Cnpj},
};

bool valido(const QString &texto, Documento tipo)
{
    // The number of digits chooses the check: 11 for a CPF, 14 for a CNPJ, when the field takes
    // that kind. Fourteen digits in conjugecpf are refused without looking at them, and so is any
    // other length. Blank text passes: filling the field in is not required here.
    const QString digitos = NumeroDocumento::Digitos(texto);
    if (texto.trimmed().isEmpty())
        return true;
    if (digitos.size() == 11 && tipo != Documento::Cnpj)
        return NumeroDocumento::CPFValido(digitos);
    if (digitos.size() == 14 && tipo != Documento::Cpf)
        return NumeroDocumento::CNPJValido(digitos);
    return false;
}

QString recusa(Documento tipo, const QString &texto)
{
    const QString nome = tipo == Documento::Cpf ? QStringLiteral("CPF") : tipo == Documento::Cnpj ? QStringLiteral("CNPJ")
                                                                                                  : QStringLiteral("CPF ou CNPJ");
    return QStringLiteral("Esse não é um número válido de %1: %2.\r\nPor Favor, Verifique para continuar...").arg(nome, texto);
}

void documentosConferir(const Delta &delta)
{
    // Only numbers that this change brings in are checked, so a record with an old invalid number
    // can still be saved when another field is edited.
    for (const Campo &campo : Documentos) {
        const int indice = delta.fieldIndex(QString::fromLatin1(campo.nome));
        if (indice < 0)
            continue;
        for (const DeltaRecord &registro : delta.records) {
            if (registro.kind == DeltaKind::Delete || registro.isUnchanged(indice))
                continue;
            const QString novo = registro.currentValue(indice).toString();
            // A client may send a field again with the same text; that does not count as a change.
            if (registro.kind == DeltaKind::Modify && novo == registro.oldValues.value(indice).toString())
                continue;
            if (!valido(novo, campo.tipo))
                throw AppError(recusa(campo.tipo, novo));
        }
    }
}

// A new row's codigo is its id when that number is free in the table, otherwise one more than the
// largest. With id 57 already used as a codigo and 80 the largest, the row gets 81.
void codigosAtribuir(Connection &conexao, const QString &tabela, Delta &delta)
{
    const int id = delta.fieldIndex(QStringLiteral("id"));
    const int codigo = delta.fieldIndex(QStringLiteral("codigo"));
    if (id < 0 || codigo < 0)
        return;
    for (DeltaRecord &registro : delta.records) {
        const QVariant chave = registro.currentValue(id);
        const QVariant atual = registro.currentValue(codigo);
        // Left alone are edits and deletions, rows without an id, and rows whose codigo was filled
        // in.
        if (registro.kind != DeltaKind::Insert || !chave.isValid() || chave.isNull() || (atual.isValid() && !atual.isNull()))
            continue;
        const QVariantMap parametros{{QStringLiteral("codigo"), chave}};
        Reader usado = conexao.query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = :codigo").arg(tabela), parametros);
        QVariant novo = chave;
        if (usado.next() && usado.value(0).toLongLong() > 0) {
            Reader maior = conexao.query(QStringLiteral("SELECT MAX(codigo) FROM %1").arg(tabela));
            novo = (maior.next() ? maior.value(0).toLongLong() : 0) + 1;
        }
        // The flags may be fewer than the fields; the ones added say unchanged, so that only
        // codigo is marked as changed below.
        if (registro.unchanged.size() < delta.fields.size())
            registro.unchanged.resize(delta.fields.size(), true);
        registro.newValues[codigo] = novo;
        registro.unchanged[codigo] = false;
    }
}

} // namespace

bool Regida(const QString &tabela)
{
    // Names are in lower case because the argument is trimmed and lowered before the comparison: "
    // Corretors" matches.
    static const QStringList tabelas{QStringLiteral("proprietarios"), QStringLiteral("inquilinocompradors"),
                                     QStringLiteral("fiadoravalistas"), QStringLiteral("corretors"), QStringLiteral("outros")};
    return tabelas.contains(tabela.trimmed().toLower());
}

void AntesGravar(Connection &conexao, const QString &tabela, Delta &delta)
{
    // The check comes first, so a refused delta costs no query and is not altered.
    documentosConferir(delta);
    codigosAtribuir(conexao, tabela.trimmed().toLower(), delta);
}

} // namespace GravacoesPessoas
