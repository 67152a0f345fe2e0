// The permission gate and the usage log over a screen's rights, one table of cases.
#include "client/forms/Utils.h"
#include "client/shell/Globais.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Runs each row of a case table through TUtils, with in-memory datasets for the rights, the
// screen's record and the usage log, then compares the answer, the prompt text and the logged row.
// The test body resets the globals, builds the three datasets and points the TUtils fields at them
// before it makes the call the row asks for. A refusal arrives as SilentAbort and is turned into
// the text "abort", so the three outcomes compare as plain strings.
struct Direitos {
    const char *consulta, *inclusao, *alteracao, *exclusao, *relatorio;
};

// ocorrencia is passed to VerificaPermissao, except for the two values "ExistePermissao Consulta"
// and "LogUsuario Sair", which make the test call those methods instead.
struct Caso {
    // Becomes the end of the test's name, so it must be unique in the table and made of ASCII
    // letters and digits.
    const char *nome;
    Direitos direitos;
    const char *tela;        // the screen of the rights row ("Departamentos": this screen's)
    // New means that the record's ID stays null; a stored record gets ID 10.
    bool registroNovo;
    const char *ocorrencia;
    const char *chaveLigada; // the usage-log switch turned on, if any
    QVariant textoLog;
    const char *esperado;    // "true", "false" or "abort"
    const char *mensagem;    // "" when none
    QString registroLogado;  // null when no log row
};

const Direitos Tudo{"Sim", "Sim", "Sim", "Sim", "Sim"};
const QString Codigo = QStringLiteral("D-01");

class UtilsGate : public ::testing::TestWithParam<Caso> {};

TEST_P(UtilsGate, Decides)
{
    const Caso &c = GetParam();
    // The globals outlive a case: a log switch left at "Sim" by one row would make the next one
    // log.
    GlobaisLimpar();
    Globais().UsuarioId = 3;
    if (*c.chaveLigada) {
        const QString chave = QString::fromUtf8(c.chaveLigada);
        // A pointer to member picks the one switch to turn on; a name not compared here selects
        // the report switch.
        QString ClienteGlobais::*alvo = chave == QStringLiteral("Consulta")    ? &ClienteGlobais::UsuarioLogConsulta
                                        : chave == QStringLiteral("Alteração") ? &ClienteGlobais::UsuarioLogAlteracao
                                        : chave == QStringLiteral("Exclusão")  ? &ClienteGlobais::UsuarioLogExclusao
                                        : chave == QStringLiteral("Inclusão")  ? &ClienteGlobais::UsuarioLogInclusao
                                                                               : &ClienteGlobais::UsuarioLogRelatorio;
        Globais().*alvo = QStringLiteral("Sim");
    }
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);

    ClientDataSet permissoes;
    for (const char *campo : {"CONSULTA", "INCLUSAO", "ALTERACAO", "EXCLUSAO", "RELATORIO"})
        permissoes.addField(ClientField::data(campo, FieldType::FixedString, 3));
    permissoes.addField(ClientField::data("lookupTela", FieldType::String, 40));
    permissoes.createDataSet();
    // A row of another screen that refuses everything, with the cursor left on it.
    const auto linha = [&](const Direitos &d, const char *tela) {
        permissoes.append();
        permissoes.setValue("CONSULTA", QString::fromUtf8(d.consulta));
        permissoes.setValue("INCLUSAO", QString::fromUtf8(d.inclusao));
        permissoes.setValue("ALTERACAO", QString::fromUtf8(d.alteracao));
        permissoes.setValue("EXCLUSAO", QString::fromUtf8(d.exclusao));
        permissoes.setValue("RELATORIO", QString::fromUtf8(d.relatorio));
        permissoes.setValue("lookupTela", QString::fromUtf8(tela));
        permissoes.post();
    };
    linha(c.direitos, c.tela);
    // This row goes in last so that the cursor rests on it. A gate that read the current row
    // instead of finding the screen's own would refuse every case.
    linha({"Não", "Não", "Não", "Não", "Não"}, "Bancos");

    ClientDataSet tela;
    tela.addField(ClientField::data("ID", FieldType::Integer));
    tela.addField(ClientField::data("CODIGO", FieldType::String, 80));
    tela.createDataSet();
    // The record stays unposted for stored and new cases alike, so the ID is the one thing that
    // tells them apart.
    tela.append();
    if (!c.registroNovo)
        tela.setValue("ID", 10);
    tela.setValue("CODIGO", c.textoLog);

    ClientDataSet log;
    log.addField(ClientField::data("usuario_id", FieldType::Integer));
    log.addField(ClientField::data("ocorrencia", FieldType::String, 10));
    log.addField(ClientField::data("registro", FieldType::String, 50));
    log.addField(ClientField::data("tela", FieldType::String, 40));
    log.createDataSet();

    // Declared after the datasets it points to, so it is destroyed before them.
    TUtils utils;
    utils.Tela = QStringLiteral("Departamentos");
    utils.FieldLog = QStringLiteral("CODIGO");
    utils.DataSetTela = &tela;
    utils.DataSetPermissaoUsuario = &permissoes;
    utils.DataSetUsuarioLog = &log;

    QString resultado;
    const QString ocorrencia = QString::fromUtf8(c.ocorrencia);
    // Just SilentAbort is expected; another exception fails the test. For LogUsuario, "true" means
    // no more than that it returned.
    try {
        if (ocorrencia == QStringLiteral("ExistePermissao Consulta"))
            resultado = utils.ExistePermissao(TUtilsPermissaoTipo::uptConsulta) ? "true" : "false";
        else if (ocorrencia == QStringLiteral("LogUsuario Sair"))
            utils.LogUsuario(QStringLiteral("Sair")), resultado = "true";
        else
            resultado = utils.VerificaPermissao(ocorrencia) ? "true" : "false";
    } catch (const SilentAbort &) {
        resultado = "abort";
    }
    EXPECT_EQ(resultado, c.esperado);
    // The join gives "" when nothing was asked, and a second, unexpected prompt would show as
    // "first|second".
    EXPECT_EQ(prompts->texts().join('|'), QString::fromUtf8(c.mensagem));
    // {} in the table builds a null QString, which asks for no log row; an empty but non-null text
    // would ask for one.
    if (c.registroLogado.isNull()) {
        EXPECT_EQ(log.recordCount(), 0);
    } else {
        // Stops the test here on a wrong count, so that the reads below have a row to work on.
        ASSERT_EQ(log.recordCount(), 1);
        log.first();
        EXPECT_EQ(log.value("registro").toString(), c.registroLogado);
        EXPECT_EQ(log.value("tela").toString(), "Departamentos");
        EXPECT_EQ(log.value("usuario_id").toInt(), 3);
        EXPECT_FALSE(log.value("ocorrencia").toString().isEmpty());
    }
}

// Longer than the log's 50-character registro field but within CODIGO's 80, so the logged text has
// to be cut to its first 50.
const QString Sessenta = QString(60, QLatin1Char('x'));

// The five rights are in the order of Direitos. A new record is judged by inclusao: "Alteração"
// aborts with the 'inclusão' message although alteracao is "Sim", and "Sair" gives true with
// alteracao "Não". A stored record is judged by alteracao, and there "Sair" answers false without
// a message where "Alteração" aborts. An empty right passes VerificaPermissao without logging, yet
// makes ExistePermissao answer false. "Consulta" leaves no log row at the gate; ExistePermissao
// writes it.
INSTANTIATE_TEST_SUITE_P(
    Casos, UtilsGate,
    ::testing::Values(
        Caso{"AlteracaoDeNovoSemInclusao", {"Sim", "Não", "Sim", "Sim", "Sim"}, "Departamentos", true, "Alteração", "Alteração", Codigo, "abort",
             "Não há permissão para 'inclusão' de registros!", {}},
        Caso{"AlteracaoGuardadoLoga", {"Sim", "Não", "Sim", "Sim", "Sim"}, "Departamentos", false, "Alteração", "Alteração", Codigo, "true", "",
             Codigo},
        Caso{"AlteracaoSemChaveNaoLoga", {"Sim", "Não", "Sim", "Sim", "Sim"}, "Departamentos", false, "Alteração", "", Codigo, "true", "", {}},
        Caso{"AlteracaoRecusada", {"Sim", "Sim", "Não", "Sim", "Sim"}, "Departamentos", false, "Alteração", "", Codigo, "abort",
             "Não há permissão para 'alteração' de registros!", {}},
        Caso{"SairGuardadoSemAlteracao", {"Sim", "Sim", "Não", "Sim", "Sim"}, "Departamentos", false, "Sair", "Alteração", Codigo, "false", "", {}},
        Caso{"SairNovoComInclusao", {"Sim", "Sim", "Não", "Sim", "Sim"}, "Departamentos", true, "Sair", "", Codigo, "true", "", {}},
        Caso{"SairNovoSemInclusao", {"Sim", "Não", "Sim", "Sim", "Sim"}, "Departamentos", true, "Sair", "", Codigo, "false", "", {}},
        Caso{"DireitoVazioNemRecusaNemLoga", {"Sim", "Sim", "Sim", "", "Sim"}, "Departamentos", false, "Exclusão", "Exclusão", Codigo, "true", "",
             {}},
        Caso{"ConsultaRecusadaNomeiaATela", {"Não", "Sim", "Sim", "Sim", "Sim"}, "Departamentos", false, "Consulta", "Consulta", Codigo, "abort",
             "Você não tem permissão para 'Consulta' de registros de 'Departamentos'!", {}},
        Caso{"ConsultaNuncaLogadaNoPortao", Tudo, "Departamentos", false, "Consulta", "Consulta", Codigo, "true", "", {}},
        Caso{"RelatorioRecusado", {"Sim", "Sim", "Sim", "Sim", "Não"}, "Departamentos", false, "Relatório", "", Codigo, "abort",
             "Não há permissão para 'impressão' de relatórios!", {}},
        Caso{"ExclusaoRecusada", {"Sim", "Sim", "Sim", "Não", "Sim"}, "Departamentos", false, "Exclusão", "", Codigo, "abort",
             "Não há permissão para 'exclusão' de registros!", {}},
        // No row of this screen: empty rights, whatever the row under the cursor says.
        Caso{"TelaSemLinha", Tudo, "Moeda", false, "Exclusão", "Exclusão", Codigo, "true", "", {}},
        Caso{"TextoDe60Caracteres", Tudo, "Departamentos", false, "Exclusão", "Exclusão", Sessenta, "true", "", Sessenta.left(50)},
        Caso{"TextoNulo", Tudo, "Departamentos", false, "Exclusão", "Exclusão", QVariant(), "true", "", {}},
        Caso{"TextoEmBranco", Tudo, "Departamentos", false, "Exclusão", "Exclusão", QStringLiteral("   "), "true", "", {}},
        Caso{"ExistePermissaoLogaConsulta", Tudo, "Departamentos", false, "ExistePermissao Consulta", "Consulta", Codigo, "true", "", Codigo},
        Caso{"ExistePermissaoSemDireito", {"", "Sim", "Sim", "Sim", "Sim"}, "Departamentos", false, "ExistePermissao Consulta", "Consulta", Codigo,
             "false", "", {}},
        Caso{"LogDeSairNada", Tudo, "Departamentos", false, "LogUsuario Sair", "Consulta", Codigo, "true", "", {}}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

} // namespace
