// The payable screens' own data answers only to their screen's rights; the rental-event lines a
// settlement from either screen reads stay open to both.
#include "tests/server/services/users/DireitosTeste.h"
#include "tests/support/LinhasFinanceiras.h"

namespace {

// These names serve twice: as the key under which a right is granted and as the screen named in
// the refusal message.
const QString Editor = QStringLiteral("Contas a Pagar");
const QString EmAberto = QStringLiteral("Contas a Pagar em aberto");

class TelasPagarTest : public DireitosTeste {};

TEST_P(TelasPagarTest, EachPayableScreenReadsItsOwnDataOnly)
{
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    // The open list names each row's person: he reads the people registers.
    for (const char *pessoas : {"Corretor", "Inquilino e Comprador", "Proprietário", "Pré-Cadastro", "Outros", "Fiador e Avalista"})
        usuarioDireitos(2, QString::fromUtf8(pessoas), "CONSULTA", "Sim");
    documentoCriar(banco(), "contapagars", 1, {{"proprietario_id", 5}, {"documento", "Luz"}});
    // The due date of 01/03/2016 lies inside the period used below, so the open list has exactly
    // one row to return.
    parcelaCriar(banco(), "contapagar_parcelas", 1, 1, {{"valorparcela", 80}, {"vencimento", QDate(2016, 3, 1)}});
    const QVariantMap pessoa{{"corretor_id", 0}, {"fiadoravalista_id", 0}, {"inquilinocomprador_id", 0},
                             {"outro_id", 0},    {"precadastro_id", 0},    {"proprietario_id", 5}};
    const QVariantMap periodo{{"DATAINICIAL", QDate(2000, 1, 1)}, {"DATAFINAL", QDate(2016, 5, 1)}};
    const QVariantMap linhas{{"LOCACAO_ID", 1}, {"PARCELA", 1}, {"PROPRIETARIO_ID", 5}, {"TIPODESPESA", "REPASSE"},
                             {"TIPODESPESADIFERENTE", "DEPOSITO"}};
    struct Caso {
        const char *provider;
        QVariantMap parametros;
        QString tela; // empty: open to both screens
    };
    const Caso casos[] = {
        {"dspCtaPagar", pessoa, Editor},
        {"dspCtaPagarExpandirLocacao", {{"id", 1}}, Editor},
        {"dspCtaPagarExpandirVenda", {{"id", 1}}, Editor},
        {"MdspCtaPagarAberto", periodo, EmAberto},
        {"dspCtaPagarExpandirTodosLocacao", {{"id", 1}}, EmAberto},
        {"dspCtaPagarExpandirTodosVenda", {{"id", 1}}, EmAberto},
        {"MdspCtaPagarEventoLocacao", linhas, QString()},
    };
    // Each round grants one screen and withdraws the other. The withdrawal matters in the second
    // round, where the editor still holds the "*" right from the first.
    for (const QString &permitida : {Editor, EmAberto}) {
        const QString outra = permitida == Editor ? EmAberto : Editor;
        usuarioDireitos(2, permitida, "*", "Sim");
        usuarioDireitos(2, outra, "CONSULTA", "Não");
        // The login follows the change of rights, here and further down, so no check depends on a
        // session begun under the earlier ones.
        auto jose = logar("JOSE");
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.provider) + " with " + permitida.toStdString());
            // A provider open to both screens, or belonging to the permitted one, must be
            // accepted; otherwise the message must name the provider's own screen, not the one the
            // user holds.
            const QString esperado = caso.tela.isEmpty() || caso.tela == permitida
                                         ? QStringLiteral("(aceita)")
                                         : QStringLiteral("Você não tem permissão para 'Consulta' de registros de '%1'!").arg(caso.tela);
            EXPECT_EQ(recusa([&] { abrir(*jose, "TDMF", QString::fromLatin1(caso.provider), caso.parametros); }), esperado);
        }
    }
    auto jose = logar("JOSE");
    // Being accepted is not enough, so the rows are counted too. This uses the rights left by the
    // last round, in which the open list is the permitted screen.
    EXPECT_EQ(abrir(*jose, "TDMF", "MdspCtaPagarAberto", periodo).packet.rows.size(), 1) << "the bill of 01/03, read with the right";

    // Neither screen: the event lines a settlement reads belong to the payables' screens too, so
    // without either of them they are refused like the rest.
    usuarioDireitos(2, EmAberto, "CONSULTA", "Não");
    jose = logar("JOSE");
    const QString eventos = recusa([&] { abrir(*jose, "TDMF", "MdspCtaPagarEventoLocacao", linhas); });
    // Only the start is compared, because the event lines belong to more than one screen and the
    // test does not fix which of them the message names.
    EXPECT_TRUE(eventos.startsWith(QStringLiteral("Você não tem permissão para 'Consulta' de registros de '"))) << eventos.toStdString();
    EXPECT_EQ(recusa([&] { abrir(*jose, "TDMF", "MdspCtaPagarAberto", periodo); }),
              QStringLiteral("Você não tem permissão para 'Consulta' de registros de '%1'!").arg(EmAberto));
}

// Runs the suite above, which as a TEST_P suite needs to be instantiated.
TAVREL_ON_BOTH_DATABASES(TelasPagarTest);

} // namespace
