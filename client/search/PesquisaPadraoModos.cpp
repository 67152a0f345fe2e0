/*
 * Looks up the settings of a person-search mode by the mode's name. modos() builds the whole
 * table, and PesquisaPadraoModoDe keeps one copy of it and answers from that copy. The names are
 * plain strings shared with the callers, so a misspelt one is not an error: it yields default
 * settings.
 */
#include "client/search/PesquisaPadraoModos.h"

#include "common/TelasSistema.h"

#include <QHash>

namespace {

const QString Corretor = QStringLiteral("Corretor");
const QString Outros = QStringLiteral("Outros");
const QString Inquilino = QStringLiteral("Inquilino e Comprador");
const QString Fiador = QStringLiteral("Fiador e Avalista");

// Each row follows the field order of PesquisaPadraoModo: cadastro, amplo, telaRelatorio,
// chamadores. Index 6 and amplo = true go together here, and every row names at least one caller.
// A repeated key would silently replace the earlier row.
QHash<QString, PesquisaPadraoModo> modos()
{
    const QString &proprietario = TelasSistema::Proprietario;
    // Lists rather than single strings, so that + can join them: LocacaoBeneficiario takes locacao
    // + administracao and so has two callers.
    const QStringList locacao{QStringLiteral("TfrmLocacaoImovel")};
    const QStringList administracao{QStringLiteral("TfrmAdministracaoLocacao")};
    const QStringList venda{QStringLiteral("TfrmVendaImovel")};
    const QStringList reserva{QStringLiteral("TfrmReservaImovel")};
    const QStringList dimob{QStringLiteral("TfrmDimob")};
    return {
        {QStringLiteral("ContasAPagar"), {6, true, {}, {QStringLiteral("TfrmContaPagar")}}},
        {QStringLiteral("ContasAReceber"), {6, true, {}, {QStringLiteral("TfrmContaReceber")}}},
        {QStringLiteral("EnviarEmail"), {6, true, {}, {QStringLiteral("TfrmEnviarEmail")}}},
        {QStringLiteral("CentralRelacionamento"), {6, true, {}, {QStringLiteral("TfrmCentralRelacionamento")}}},
        {QStringLiteral("Proprietario"), {0, false, proprietario, {QStringLiteral("TfrmProprietario")}}},
        {QStringLiteral("Fiador"), {1, false, Fiador, {QStringLiteral("TfrmFiador")}}},
        {QStringLiteral("Corretor"), {2, false, Corretor, {QStringLiteral("TfrmCorretor")}}},
        {QStringLiteral("Outros"), {3, false, Outros, {QStringLiteral("TfrmOutros")}}},
        {QStringLiteral("InquilinoComprador"), {4, false, Inquilino, {QStringLiteral("TfrmInquilinoComprador")}}},
        {QStringLiteral("ProprietarioRepasse"), {0, false, proprietario, {QStringLiteral("TfrmRepasse")}}},
        {QStringLiteral("ProprietarioDimob"), {0, false, {}, dimob}},
        {QStringLiteral("ContadorDimob"), {3, false, {}, dimob}},
        {QStringLiteral("ImovelProprietario"), {0, false, proprietario, {QStringLiteral("TfrmImovel")}}},
        {QStringLiteral("AdmLocacaoProprietario"), {0, false, {}, administracao}},
        {QStringLiteral("LocacaoBeneficiario"), {0, false, {}, locacao + administracao}},
        {QStringLiteral("LocacaoSeguroIncendio"), {3, false, {}, locacao}},
        {QStringLiteral("RenovarSeguroIncendio"), {3, false, {}, administracao + QStringList{QStringLiteral("TfrmSeguroRenovacao")}}},
        {QStringLiteral("InquilinoLocacao"), {4, false, Inquilino, locacao}},
        {QStringLiteral("FiadorLocacao"), {1, false, Fiador, locacao}},
        {QStringLiteral("AvalistaVenda"), {1, false, Fiador, venda}},
        {QStringLiteral("CompradorVenda"), {4, false, Inquilino, venda}},
        {QStringLiteral("ReservaProponente"), {4, false, Inquilino, reserva}},
        {QStringLiteral("ReservaCorretor"), {2, false, Corretor, reserva}},
    };
}

} // namespace

// An unknown tela gives cadastro 0, amplo false, no report screen and no callers. Index 0 is also
// a real query, so the empty chamadores is what tells an unknown mode from a known one.
PesquisaPadraoModo PesquisaPadraoModoDe(const QString &tela)
{
    // Built at the first call and then shared, so later searches pay only for the hash lookup.
    static const QHash<QString, PesquisaPadraoModo> todos = modos();
    return todos.value(tela);
}
