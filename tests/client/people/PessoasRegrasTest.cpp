// The person registers' and the broker queue's rules that are not about the screen.
#include "client/people/BalaoContato.h"
#include "ui_BalaoContato.h"
#include "client/people/FilaCorretorRegras.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/PessoaNormalizacao.h"
#include "client/people/ProprietarioContas.h"
#include "client/people/SiteSenhaRegras.h"
#include "common/TextoCriptografar.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/core/Json.h"
#include "tests/support/JanelasTeste.h"

#include <gtest/gtest.h>

namespace {

// A person row in memory with the fields the registers' tables share.
std::unique_ptr<ClientDataSet> pessoa(const QStringList &extras = {})
{
    // The row is left pending: append() has no post() after it, so a test can go on setting fields
    // and hand the same open row to PessoaNormalizar().
    auto ds = std::make_unique<ClientDataSet>();
    QStringList campos{"ID", "TFJ", "SEXO", "NATURALIDADE", "NACIONALIDADE", "PROFISSAO", "ESTADOCIVIL", "APELIDOFANTASIA",
                       "INSCMUNICIPAL", "INATIVO", "CONFIDENCIAL", "TFC"};
    campos += extras;
    for (const QString &campo : campos)
        ds->addField(ClientField::data(campo, campo == "ID" ? FieldType::Integer : FieldType::String, 50));
    ds->createDataSet();
    ds->append();
    return ds;
}

// Every case fills all six kind-dependent fields with "x" before the call, so a null found
// afterwards is the normalisation's doing. Each kind keeps its own group and loses the other: "J"
// empties the four personal fields, "F" the trade name and the municipal registration.
TEST(PessoaNormalizacao, EachKindKeepsOnlyItsOwnFields)
{
    struct Caso {
        const char *tfj;
        const char *sexo;
        const char *esperadoTfj;
        const char *esperadoSexo;
        bool fisica;
    };
    const Caso casos[] = {
        {"J", "F", "J", "", false},  // legal: no sex, birthplace, nationality, profession, marital status
        {"F", nullptr, "F", "M", true}, // natural without sex: "M"
        {nullptr, "F", "F", "F", true}, // no kind: natural, its sex kept
        {"F", "F", "F", "F", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tfj ? c.tfj : "null") + "/" + (c.sexo ? c.sexo : "null"));
        auto ds = pessoa();
        ds->setValue("TFJ", c.tfj ? QVariant(c.tfj) : QVariant());
        ds->setValue("SEXO", c.sexo ? QVariant(c.sexo) : QVariant());
        for (const char *campo : {"NATURALIDADE", "NACIONALIDADE", "PROFISSAO", "ESTADOCIVIL", "APELIDOFANTASIA", "INSCMUNICIPAL"})
            ds->setValue(campo, "x");
        PessoaNormalizar(*ds, PessoasDefinicoes::Outros());
        EXPECT_EQ(ds->value("TFJ").toString(), c.esperadoTfj);
        EXPECT_EQ(ds->value("SEXO").toString(), c.esperadoSexo);
        EXPECT_EQ(ds->value("INATIVO").toString(), "Não");
        EXPECT_EQ(ds->value("TFC").toString(), "Cliente") << "the other contacts' default";
        for (const char *campo : {"NATURALIDADE", "NACIONALIDADE", "PROFISSAO", "ESTADOCIVIL"})
            EXPECT_EQ(ds->isNull(campo), !c.fisica) << campo;
        for (const char *campo : {"APELIDOFANTASIA", "INSCMUNICIPAL"})
            EXPECT_EQ(ds->isNull(campo), c.fisica) << campo;
    }
}

TEST(PessoaNormalizacao, RegistersFillTheirOwnDefaultsAndBrokersHaveNoKind)
{
    auto dono = pessoa();
    dono->setValue("INATIVO", "Sim");
    PessoaNormalizar(*dono, PessoasDefinicoes::Proprietario());
    EXPECT_EQ(dono->value("CONFIDENCIAL").toString(), "Não");
    EXPECT_EQ(dono->value("INATIVO").toString(), "Sim") << "a value given stays";
    EXPECT_TRUE(dono->isNull("TFC")) << "not an owner's default";

    // The five role columns come as extras because the shared row lacks them. Four stay null and
    // must come back as "Não"; PLANTONISTA is given "Sim" and must keep it.
    auto corretor = pessoa({"CORRETOR", "CAPTADOR", "INDICADOR", "PLANTONISTA", "PROMOTOR"});
    corretor->setValue("APELIDOFANTASIA", "Zé");
    corretor->setValue("PLANTONISTA", "Sim");
    PessoaNormalizar(*corretor, PessoasDefinicoes::Corretor());
    EXPECT_TRUE(corretor->isNull("TFJ")) << "a broker has no person kind";
    EXPECT_EQ(corretor->value("APELIDOFANTASIA").toString(), "Zé") << "the nickname stays";
    EXPECT_EQ(corretor->value("SEXO").toString(), "M");
    for (const char *papel : {"CORRETOR", "CAPTADOR", "INDICADOR", "PROMOTOR"})
        EXPECT_EQ(corretor->value(papel).toString(), "Não") << papel;
    EXPECT_EQ(corretor->value("PLANTONISTA").toString(), "Sim");
}

TEST(PessoasDefinicoes, EachRegisterNamesAScreenForEveryReference)
{
    for (const PessoaDefinicao *d : PessoasDefinicoes::Todas()) {
        EXPECT_EQ(d->referenciasNome.size(), d->referenciasTela.size()) << d->classe.toStdString();
        EXPECT_FALSE(d->referenciasNome.isEmpty()) << d->classe.toStdString();
    }
    EXPECT_TRUE(PessoasDefinicoes::Fiador().chaveFinanceiro.isEmpty()) << "guarantors never return to the finance forms";
}

// One of three grants is enough to administer passwords: ADMINISTRADOR,
// ADMINISTRADORLIBERARFUNCAO, or the "Administrador" key deep in the CONFIGURACOES JSON. The
// second half follows a password from its stored, encrypted form to what AoSair() answers when the
// box is left.
TEST(SiteSenhaRegras, WhoAdministersPasswordsAndWhatLeavingTheBoxWrites)
{
    ClientDataSet usuario;
    for (const char *campo : {"ADMINISTRADOR", "ADMINISTRADORLIBERARFUNCAO", "CONFIGURACOES"})
        usuario.addField(ClientField::data(campo, FieldType::String, 200));
    usuario.createDataSet();
    struct Caso {
        const char *administrador, *liberada, *configuracoes;
        bool administra;
    };
    // From the third case on both flags are "Não", so CONFIGURACOES decides alone. A path that
    // stops short, a text that is not JSON and a null must each answer false without failing.
    const Caso casos[] = {
        {"Sim", "Não", nullptr, true},
        {"Não", "Sim", nullptr, true},
        {"Não", "Não", R"({"Aplicacao":{"Windows":{"ClienteArea":{"Administrador":"Sim"}}}})", true},
        {"Não", "Não", R"({"Aplicacao":{"Windows":{"ClienteArea":{"Administrador":"Não"}}}})", false},
        {"Não", "Não", R"({"Aplicacao":{}})", false},
        {"Não", "Não", "não é json", false},
        {"Não", "Não", nullptr, false},
    };
    for (const Caso &c : casos) {
        usuario.append();
        usuario.setValue("ADMINISTRADOR", c.administrador);
        usuario.setValue("ADMINISTRADORLIBERARFUNCAO", c.liberada);
        usuario.setValue("CONFIGURACOES", c.configuracoes ? QVariant(QString::fromUtf8(c.configuracoes)) : QVariant());
        usuario.post();
        EXPECT_EQ(SiteSenhaRegras::Administra(usuario), c.administra) << (c.configuracoes ? c.configuracoes : "");
    }

    const QString cifrada = TextoCriptografar("ab12cd34", true);
    EXPECT_EQ(SiteSenhaRegras::Decifrar(cifrada), "ab12cd34");
    EXPECT_EQ(SiteSenhaRegras::Decifrar("*****"), "") << "the marker of a user who may not see it";
    EXPECT_EQ(SiteSenhaRegras::Decifrar(QVariant()), "");
    // AoSair() has three answers: no value means write nothing, a null variant means clear the
    // field, and a text is the encrypted password to store. An empty box over a field already null
    // has nothing to clear, so it gives no value.
    EXPECT_FALSE(SiteSenhaRegras::AoSair("ab12cd34", cifrada).has_value()) << "the same password writes nothing";
    // The expected text is encrypted anew here, so the check holds as long as the same password
    // encrypts to the same text each time.
    EXPECT_EQ(SiteSenhaRegras::AoSair("outra123", cifrada)->toString(), TextoCriptografar("outra123", true));
    EXPECT_TRUE(SiteSenhaRegras::AoSair("", cifrada)->isNull()) << "an emptied box clears it";
    EXPECT_FALSE(SiteSenhaRegras::AoSair("", QVariant()).has_value());
}

TEST(BalaoContato, TelephonesFilledJoinedBySlashes)
{
    struct Caso {
        const char *t1, *t2, *t3, *texto;
    };
    // The slash belongs to the second and third numbers: each brings its own " / " when filled,
    // even with nothing before it. That is why the second alone gives " / 2222" and not "2222".
    const Caso casos[] = {
        {"1111", "", "3333", "1111 / 3333"},
        {"", "2222", "", " / 2222"},
        {"", "", "", ""},
        {"1111", "2222", "3333", "1111 / 2222 / 3333"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfrmBalaoContato::TelefonesMontar(c.t1, c.t2, c.t3), QString::fromUtf8(c.texto));

    aplicacaoJanelas();
    auto *balao = new TfrmBalaoContato;
    balao->FNome = "Marta Ribeiro";
    balao->FTelefone2 = "(41) 3333-1234";
    balao->FEmail = "marta@exemplo.com.br";
    balao->Exibir();
    // The first number was left unset, so two spaces meet in the label: one ends "Tel.: ", the
    // other opens " / (41) 3333-1234".
    EXPECT_EQ(balao->ui().lblTelefone->text(), "Tel.:  / (41) 3333-1234");
    EXPECT_EQ(balao->ui().lblEmail->text(), "Email: marta@exemplo.com.br");
    capturaSalvar(*balao, "balao-contato");
    balao->close();
}

TEST(FilaCorretorRegras, WeekDatesLabelAndRosterJson)
{
    using namespace FilaCorretorRegras;
    // A week runs from Monday at index 0 to Sunday at index 6. From Wednesday the 6th it goes back
    // two days to the 4th and ends on the 10th.
    const Semana semana = SemanaDe(QDate(2024, 3, 6)); // a Wednesday
    EXPECT_EQ(semana[0], QDate(2024, 3, 4));
    EXPECT_EQ(semana[6], QDate(2024, 3, 10));
    EXPECT_EQ(SemanaDe(QDate(2024, 3, 10))[0], QDate(2024, 3, 4)) << "a Sunday belongs to the week it ends";
    // The label takes its month from the Monday: 3 March 2024 is a Sunday whose week began on 26
    // February, hence "Fevereiro" though the week ends in March.
    EXPECT_EQ(SemanaPeriodo(SemanaDe(QDate(2024, 3, 3))), "Fevereiro - 26/02 à 03/03");
    EXPECT_EQ(SemanaPeriodo(semana), "Março - 04/03 à 10/03");
    EXPECT_EQ(SemanaDiaData(semana, "Segunda"), QDate(2024, 3, 4));
    EXPECT_EQ(SemanaDiaData(semana, "Sabado"), QDate(2024, 3, 9));
    EXPECT_EQ(SemanaDiaData(semana, "Domingo"), QDate(2024, 3, 10));
    EXPECT_FALSE(SemanaDiaData(semana, "Sábado").isValid()) << "only the roster's names";

    // These seven flags start on Sunday, while Semana starts on Monday: index 1 is "Segunda" here
    // but Tuesday there. An index carried from one to the other would shift the roster by a day.
    const QString json = SemanaJson({false, true, false, true, false, false, true});
    EXPECT_EQ(json, R"({"SemanaDias":{"Domingo":"Não","Segunda":"Sim","Terca":"Não","Quarta":"Sim","Quinta":"Não","Sexta":"Não","Sabado":"Sim"}})");
    EXPECT_EQ(SemanaLer(json), (std::array<bool, 7>{false, true, false, true, false, false, true}));

    EXPECT_EQ(FilaRodape(0), "Nenhum corretor logado.");
    EXPECT_EQ(FilaRodape(1), "1 corretor logado.");
    EXPECT_EQ(FilaRodape(3), "3 corretores logados.");

    // Cards step 206 across and 38 down from (10, 30): index 2 lands at 10 + 2 x 206 = 422, index
    // 3 at 30 + 38 = 68. The panel's height grows by the same 38 a line, from 118 for three cards
    // to 156 for four.
    EXPECT_EQ(CartaoPosicao(0), QPoint(10, 30));
    EXPECT_EQ(CartaoPosicao(2), QPoint(422, 30));
    EXPECT_EQ(CartaoPosicao(3), QPoint(10, 68)) << "three to a line";
    EXPECT_EQ(PainelAltura(3), 118);
    EXPECT_EQ(PainelAltura(4), 156);
}

TEST(ProprietarioContas, OnlyTheChosenOwnersPayoutAccountsShowInTheContractForms)
{
    ClientDataSet adm, lookup;
    for (ClientDataSet *ds : {&adm, &lookup}) {
        ds->addField(ClientField::data("ID", FieldType::Integer));
        ds->addField(ClientField::data("PROPRIETARIO_ID", FieldType::Integer));
        ds->createDataSet();
        for (int i = 1; i <= 4; ++i) {
            ds->append();
            ds->setValue("ID", i);
            // Owners alternate: IDs 1 and 3 go to owner 2, IDs 2 and 4 to owner 1. With two
            // accounts each, a count of 2 shows that rows were left out but not whose, so the
            // owner of the first row is read as well.
            ds->setValue("PROPRIETARIO_ID", i % 2 + 1);
            ds->post();
        }
    }
    AdmContaBancariaExibir(2, adm, lookup);
    EXPECT_EQ(adm.recordCount(), 2);
    EXPECT_EQ(lookup.recordCount(), 2);
    lookup.first();
    EXPECT_EQ(lookup.value("PROPRIETARIO_ID").toInt(), 2);
}

} // namespace
