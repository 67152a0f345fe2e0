/*
 * Applies one ownership test, Visivel, to leads both on the way out and on the way in. On reads, a
 * row mask empties the contact columns and a condition on precadastros narrows some lists; on
 * writes, each changed or deleted lead is looked up in the database before it is accepted.
 * Registrar combines these pieces differently for each provider. Administrators and holders of
 * released functions pass through all of them unaffected.
 */
#include "server/services/people/PreCadastroAcesso.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "platform/packet/Delta.h"
#include "server/core/DireitosSessao.h"
#include "server/core/RegrasProvider.h"

namespace PreCadastroAcesso {

namespace {

const QString CorretorId = QStringLiteral("corretor_id");

// Every row of another broker's lead travels without its contacts; a statement without the
// broker's column masks every row.
void contatosDosOutrosMascarar(Provider &provider)
{
    // Copied and not held by reference, because the mask keeps it and runs after this function has
    // returned.
    const DireitosUsuario direitos = DireitosSessao::Atuais();
    if (direitos.AdmOuAdmFuncao())
        return;
    provider.setRowMask(
        [direitos, coluna = -2](const Reader &linha) mutable {
            // -2 means not looked up yet, as indexOf already uses -1 for a missing column. The
            // position is found on the first row and reused for the following ones.
            if (coluna == -2)
                coluna = linha.record().indexOf(CorretorId);
            return coluna < 0 || !Visivel(direitos, linha.value(coluna));
        },
        [](const QString &campo) -> std::optional<QVariant> {
            // An empty QVariant replaces the field's value, while nullopt further down leaves the
            // field as it was read.
            if (ColunasContato().contains(campo, Qt::CaseInsensitive))
                return QVariant();
            return std::nullopt;
        });
}

void contatosDeTodosMascarar(Provider &provider)
{
    if (DireitosSessao::Atuais().AdmOuAdmFuncao())
        return;
    // The row test is true for every row, so in this search even a broker's own leads lose their
    // contacts.
    provider.setRowMask([](const Reader &) { return true; },
                        [](const QString &campo) -> std::optional<QVariant> {
                            if (ColunasContato().contains(campo, Qt::CaseInsensitive))
                                return QVariant();
                            return std::nullopt;
                        });
}

// A broker's lists: his leads and those without broker.
QHash<QString, QString> dosSeusLeads()
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    // A user without a broker gets no condition here and so keeps the full list; the mask
    // registered beside this rule still empties the contacts of leads that have a broker.
    if (direitos.AdmOuAdmFuncao() || direitos.corretorId <= 0)
        return {};
    return {{QStringLiteral("precadastros"), QStringLiteral("(corretor_id = %1 OR corretor_id IS NULL)").arg(direitos.corretorId)}};
}

// A change or deletion of a stored lead is checked against the broker stored with it, not the one
// the client says it had.
void alteracaoVerificar(Connection &conexao, const Delta &delta)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    if (direitos.AdmOuAdmFuncao())
        return;
    const int id = delta.fieldIndex(QStringLiteral("id"));
    for (const DeltaRecord &registro : delta.records) {
        // A new lead has no stored row to compare with.
        if (registro.kind == DeltaKind::Insert)
            continue;
        Reader lead = conexao.query(QStringLiteral("SELECT corretor_id FROM precadastros WHERE id = :id"),
                                    {{QStringLiteral("id"), id < 0 ? QVariant() : registro.oldValues.value(id)}});
        // Reads and writes share the same test, so a lead whose contacts are masked for a user is
        // also one he cannot change. The first refused record throws and ends the check.
        if (lead.next() && !Visivel(direitos, lead.value(0)))
            throw AppError(QStringLiteral("Você não possui permissão para alterar este cadastro, pois ele pertence a outro corretor."));
    }
}

} // namespace

// Both masks read this list, so a contact column added to precadastros stays visible until it is
// named here.
const QStringList &ColunasContato()
{
    static const QStringList colunas{
        QStringLiteral("nomerazao"),     QStringLiteral("apelidofantasia"), QStringLiteral("cpfcnpj"),       QStringLiteral("rgie"),
        QStringLiteral("inscmunicipal"), QStringLiteral("endereco"),        QStringLiteral("numero"),        QStringLiteral("complemento"),
        QStringLiteral("bairro"),        QStringLiteral("cep"),             QStringLiteral("cidade"),        QStringLiteral("uf"),
        QStringLiteral("email1"),        QStringLiteral("email2"),          QStringLiteral("tipotelefone1"), QStringLiteral("tipotelefone2"),
        QStringLiteral("tipotelefone3"), QStringLiteral("telefone1"),       QStringLiteral("telefone2"),     QStringLiteral("telefone3"),
        QStringLiteral("recado")};
    return colunas;
}

bool Visivel(const DireitosUsuario &direitos, const QVariant &corretorId)
{
    // A lead without a broker belongs to nobody and is open to everyone.
    if (direitos.AdmOuAdmFuncao() || corretorId.isNull() || !corretorId.isValid())
        return true;
    // For a user with broker 5, a lead of broker 5 is visible and one of broker 8 is not. The test
    // above zero keeps a user without a broker from matching a lead stored with 0.
    return direitos.corretorId > 0 && corretorId.toLongLong() == direitos.corretorId;
}

void Registrar()
{
    // This provider has no row condition, so other brokers' leads are listed with their contacts
    // emptied, whereas the next two providers leave them out.
    RegrasProvider::RegraRegistrar(QStringLiteral("dspPreCadastro"), {contatosDosOutrosMascarar, {}, alteracaoVerificar});
    RegrasProvider::RegraRegistrar(QStringLiteral("dspPreCadastroGerencimento"), {contatosDosOutrosMascarar, dosSeusLeads, alteracaoVerificar});
    RegrasProvider::RegraRegistrar(QStringLiteral("dspPreCadastroNotificacao"), {contatosDosOutrosMascarar, dosSeusLeads, alteracaoVerificar});
    RegrasProvider::RegraRegistrar(QStringLiteral("dspPesquisaPreCadastro"), {contatosDeTodosMascarar, {}, {}});
}

} // namespace PreCadastroAcesso
