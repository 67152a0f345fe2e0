// The shell's Help dialogs on a real server, both databases: the user's settings (the password the
// server checks, the theme previewed and undone, the INI keys, the cloud's tab), the about box and
// the release notes with the user's flag.
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"

#include "client/shell/Configuracoes.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/Principal.h"
#include "client/shell/RelatorioAtualizacao.h"
#include "client/shell/Sobre.h"
#include "client/shell/SobreRegras.h"
#include "common/ConfiguracaoJson.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Configuracoes.h"
#include "ui_RelatorioAtualizacao.h"
#include "ui_Sobre.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The JSON path shared by the user's desktop settings; a test appends the last group, such as
// "Tema" or "Agenda", and passes the key apart.
const QStringList Windows{QStringLiteral("Aplicacao"), QStringLiteral("Windows")};

class AjudaTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        if (IsSkipped())
            return;
        ArquivoIniPastaDefinir(pasta.path());
        // Keeps the theme names in the order they were asked for, so a preview and its undoing
        // show up as two entries.
        FormulariosAbertos::Registrar(&principal, QStringLiteral("TfrmPrincipal.AplicarTema"), [this](const QVariantList &a) -> QVariant {
            temas.append(a.value(0).toString());
            return true;
        });
        FormulariosAbertos::Registrar(&principal, QStringLiteral("TfrmPrincipal.PapelParedeCarregar"), [this] { papeis++; });
    }
    void TearDown() override
    {
        // The folder setting is global and the temporary folder goes away with the fixture, so the
        // setting is put back here.
        ArquivoIniPastaDefinir(QString());
        ClienteUsuariosTeste::TearDown();
    }
    void configuracoesGravar(const QString &json)
    {
        // Writes straight to the table, behind the client's back; conectar follows so that the
        // session starts from the new value.
        banco().execute(QStringLiteral("UPDATE usuarios SET configuracoes = :c WHERE id = 1"), {{QStringLiteral("c"), json}});
        conectar();
    }
    // Asks the database and not the client's row, so it shows what was really stored.
    QString configuracoesLidas() { return valores(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = 1")).value(0); }

    QTemporaryDir pasta;
    QObject principal;
    QStringList temas;
    int papeis = 0;
};

// The password: the current one checked by the server before the new fields open, the confirmation
// and the strength checked before anything is sent; a good one logs in at once. The INI keys are
// written first, whatever the password check says.
TEST_P(AjudaTest, SettingsChangeThePasswordOnlyThroughTheServersChecks)
{
    TfrmConfiguracoes form(*sm, *modulos);
    form.show();
    QApplication::processEvents();
    auto &ui = form.controles();
    // Returns just the messages shown while the action runs, by remembering how many there were
    // before it.
    const auto textos = [&](auto &&acao) {
        const qsizetype antes = prompts->texts().size();
        acao();
        return textosDesde(antes);
    };

    ui.txtSenhaAtual->setText(QStringLiteral("errada-123"));
    // The exit handler is called directly, so the check does not depend on keyboard focus moving
    // between the fields.
    EXPECT_EQ(textos([&] { form.txtSenhaAtualExit(); }),
              QStringList{QStringLiteral("A senha atual não é válida!\r\nPor favor, verifique para continuar...")});
    EXPECT_TRUE(ui.txtSenhaNova->isReadOnly());

    ui.txtSenhaAtual->setText(senhaUsuario());
    form.txtSenhaAtualExit();
    // The rest of the test types into these fields, so it stops here if they did not open.
    ASSERT_FALSE(ui.txtSenhaNova->isReadOnly());

    struct Caso {
        QString nova, confirmacao, mensagem;
    };
    // One case per refusal: a confirmation differing in its last digit, a password of six
    // characters, and a long one without digits. "horizonte2025", accepted further down, has both
    // length and digits. The messages are matched by a part of their text.
    const Caso recusas[] = {
        {QStringLiteral("horizonte2025"), QStringLiteral("horizonte2026"),
         QStringLiteral("A senha de confirmação, não é igual a senha digitada!")},
        {QStringLiteral("curta1"), QStringLiteral("curta1"), QStringLiteral("Atenção, sua senha foi caracterizada como uma senha fraca.")},
        {QStringLiteral("somenteletras"), QStringLiteral("somenteletras"), QStringLiteral("senha fraca")},
    };
    for (const Caso &caso : recusas) {
        // The path changes with each case, for example "/usr/bin/editor-curta1", so a value left
        // by the previous round cannot satisfy the INI check below.
        ui.txtEditor->setText(QStringLiteral("/usr/bin/editor-") + caso.nova);
        ui.txtSenhaNova->setText(caso.nova);
        ui.txtSenhaConfirmacao->setText(caso.confirmacao);
        const QStringList ditos = textos([&] { ui.btnGravar->click(); });
        ASSERT_EQ(ditos.size(), 1) << caso.nova.toStdString();
        EXPECT_TRUE(ditos[0].contains(caso.mensagem)) << ditos[0].toStdString();
        EXPECT_TRUE(loginAceito(QStringLiteral("MARIA"), senhaUsuario())) << "the password is unchanged";
        EXPECT_EQ(IniFile::load(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))).value(QStringLiteral("Caminho do Editor de Texto"), QStringLiteral("Caminho")),
                  QStringLiteral("/usr/bin/editor-") + caso.nova)
            << "the computer's keys are written before the password is checked";
    }

    // The current password is not typed again: the check passed before the refusals still holds
    // for this form.
    ui.txtSenhaNova->setText(QStringLiteral("horizonte2025"));
    ui.txtSenhaConfirmacao->setText(QStringLiteral("horizonte2025"));
    EXPECT_EQ(textos([&] { ui.btnGravar->click(); }), QStringList{QStringLiteral("Configurações gravadas com sucesso!")});
    EXPECT_TRUE(loginAceito(QStringLiteral("MARIA"), QStringLiteral("horizonte2025")));
    EXPECT_FALSE(loginAceito(QStringLiteral("MARIA"), senhaUsuario()));
    // The emptied field is what lets the next save go through as one without a password change.
    EXPECT_TRUE(ui.txtSenhaNova->text().isEmpty());

    // Saved again without touching the password: it stays.
    EXPECT_EQ(textos([&] { ui.btnGravar->click(); }), QStringList{QStringLiteral("Configurações gravadas com sucesso!")});
    EXPECT_TRUE(loginAceito(QStringLiteral("MARIA"), QStringLiteral("horizonte2025")));
}

// The theme is shown at once and undone on closing unless saved; what is saved keeps the rest of the
// user's settings, and the main window reads it back.
TEST_P(AjudaTest, SettingsPreviewTheThemeAndKeepTheRestOfTheUsersSettings)
{
    // The seed holds the opposite of what the test will save ("Agenda" is "Não") and a group
    // outside the desktop's path, "Outro", which has to survive the save.
    configuracoesGravar(QStringLiteral("{\"Aplicacao\":{\"Windows\":{\"Tema\":{\"Nome\":\"Whidbey\"},\"Agenda\":{\"Exibir\":\"Não\"},"
                                       "\"Atualizacao\":{\"Exibir\":\"Não\"}}},\"Outro\":{\"Valor\":\"1\"}}"));
    {
        // The inner block destroys this form before the second one is opened on the same session.
        TfrmConfiguracoes form(*sm, *modulos);
        form.show();
        QApplication::processEvents();
        auto &ui = form.controles();
        EXPECT_EQ(ui.lblTemaAtual->text(), QStringLiteral("Whidbey"));
        const QString outro = ui.ComboBoxTema->itemText(ui.ComboBoxTema->count() - 1);
        // With the same theme on both sides, a preview could not be told from its undoing.
        ASSERT_NE(outro, QStringLiteral("Whidbey"));
        ui.ComboBoxTema->setCurrentText(outro);
        // The list is expected to hold exactly one entry after this call, so setting the combo's
        // text must not preview the theme a second time.
        form.ComboBoxTemaClick();
        EXPECT_EQ(temas, QStringList{outro}) << "previewed at once";
        form.reject();
        EXPECT_EQ(temas, (QStringList{outro, QStringLiteral("Whidbey")})) << "undone on closing";
        // Closing without saving leaves the stored theme alone, not just the one on screen.
        EXPECT_EQ(JsonValorObter(configuracoesLidas(), QStringLiteral("Nome"), Windows + QStringList{QStringLiteral("Tema")}),
                  QStringLiteral("Whidbey"));
    }
    // Drops the first form's preview and undo, so the last entry checked at the end belongs to the
    // second form.
    temas.clear();
    TfrmConfiguracoes form(*sm, *modulos);
    form.show();
    QApplication::processEvents();
    auto &ui = form.controles();
    const QString outro = ui.ComboBoxTema->itemText(ui.ComboBoxTema->count() - 1);
    ui.ComboBoxTema->setCurrentText(outro);
    form.ComboBoxTemaClick();
    ui.ckbCentralRelacionamentoExibir->setChecked(true);
    ui.btnGravar->click();
    const QString gravadas = configuracoesLidas();
    EXPECT_EQ(JsonValorObter(gravadas, QStringLiteral("Nome"), Windows + QStringList{QStringLiteral("Tema")}), outro);
    // The check box for the relationship centre is stored under "Agenda", and goes from "Não" to
    // "Sim".
    EXPECT_EQ(JsonValorObter(gravadas, QStringLiteral("Exibir"), Windows + QStringList{QStringLiteral("Agenda")}), QStringLiteral("Sim"));
    EXPECT_EQ(JsonValorObter(gravadas, QStringLiteral("Valor"), {QStringLiteral("Outro")}), QStringLiteral("1"));
    // One reload for one save: the first form, closed without saving, must not have added to the
    // count.
    EXPECT_EQ(papeis, 1) << "the wallpaper is reloaded";
    form.reject();
    // An undo would have appended "Whidbey" as the last entry.
    EXPECT_EQ(temas.last(), outro) << "a saved theme stays";
    // The main window reads what the form wrote, through the user's row.
    EXPECT_EQ(JsonValorObter(LoginPassos::UsuarioCampo(*modulos, QStringLiteral("CONFIGURACOES")).toString(), QStringLiteral("Nome"),
                             Windows + QStringList{QStringLiteral("Tema")}),
              outro);
}

// The Firebird run stands for the local mode: the server group is enabled and shows a database.
// The MySQL run expects the group disabled and the information panel in its place.
TEST_P(AjudaTest, TheServerGroupIsTheLocalModesOnly)
{
    TfrmConfiguracoes form(*sm, *modulos);
    form.show();
    QApplication::processEvents();
    auto &ui = form.controles();
    EXPECT_EQ(ui.groupServidor->isEnabled(), tipo() == DatabaseKind::Firebird);
    // Asks whether the panel would be visible within the form, whatever the state of the form's
    // own window.
    EXPECT_EQ(ui.pnServidorInformacao->isVisibleTo(&form), tipo() == DatabaseKind::MySQL);
    if (tipo() == DatabaseKind::Firebird) {
        EXPECT_FALSE(ui.txtBancoDados->text().isEmpty()) << "the session's database";
    }
    const qsizetype antes = prompts->texts().size();
    form.reject();
    // Nothing was edited, so closing must not bring up a message.
    EXPECT_EQ(textosDesde(antes), QStringList{}) << "no question about the database path";
}

// The wallpaper chosen in the settings is stored with the user's row, and what the main window reads
// at the next login through the row's long texts; cleared, it is gone.
TEST_P(AjudaTest, TheWallpaperChosenInTheSettingsIsWhatTheMainWindowReadsAtTheNextLogin)
{
    // JPEG does not keep exact pixels, so the checks further down compare the size, 320 by 200,
    // and not the colours.
    QImage foto(320, 200, QImage::Format_RGB32);
    foto.fill(QColor(0x2a, 0x3d, 0x6b));
    const QString arquivo = pasta.filePath(QStringLiteral("papel.jpg"));
    ASSERT_TRUE(foto.save(arquivo, "JPEG"));
    // Takes the place of the file dialog, which would wait for a user. The hook is static, so the
    // test empties it at the end.
    TfrmPrincipal::JpegEscolher = [arquivo] { return arquivo; };
    // Reads the column directly; a missing row gives an empty array, the same as no wallpaper.
    const auto armazenado = [&] {
        Reader r = banco().query(QStringLiteral("SELECT papelparede FROM usuarios WHERE id = 1"));
        return r.next() ? r.value(0).toByteArray() : QByteArray();
    };
    {
        TfrmConfiguracoes form(*sm, *modulos);
        form.show();
        QApplication::processEvents();
        form.controles().pcGrade->setCurrentWidget(form.controles().tsPapelParede);
        form.mnuIncluir1Click();
        EXPECT_FALSE(form.controles().ImagePapelParede->pixmap().isNull());
        form.controles().btnGravar->click();
    }
    EXPECT_EQ(QImage::fromData(armazenado()).size(), QSize(320, 200));
    EXPECT_EQ(papeis, 1);

    // A new session, so the picture read next comes from the server and not from what the form
    // left in memory.
    conectar();
    // The long texts are read in a step of their own, which has to succeed before PAPELPAREDE is
    // looked at.
    ASSERT_TRUE(LoginPassos::UsuarioLongosLer(*modulos));
    EXPECT_EQ(QImage::fromData(LoginPassos::UsuarioCampo(*modulos, QStringLiteral("PAPELPAREDE")).toByteArray()).size(), QSize(320, 200));

    TfrmConfiguracoes form(*sm, *modulos);
    form.show();
    QApplication::processEvents();
    form.mnuLimpar1Click();
    // Clearing counts only once saved; the column is expected to be empty after this click.
    form.controles().btnGravar->click();
    EXPECT_TRUE(armazenado().isEmpty());
    TfrmPrincipal::JpegEscolher = {};
}

// The about box warns when the program needs another database version; its memory line is in
// Portuguese with two decimals.
TEST_P(AjudaTest, TheAboutBoxShowsBothVersionsAndWarnsWhenTheyDiffer)
{
    // 471859 bytes are 0.45 of a megabyte of 1048576 bytes, so 16370 MB plus that remainder reads
    // "16370,45", with a decimal comma and no thousands separator.
    EXPECT_EQ(SobreRegras::Memoria(qint64(16370) * 1024 * 1024 + 471859), QStringLiteral("Memória física: 16370,45 MB"));
    EXPECT_EQ(SobreRegras::Plataforma(QStringLiteral("6.1.0-18-amd64")), QStringLiteral("Linux 6.1.0-18-amd64"));
    const QString versao = AgencySchema::versionText();
    // The first round gives the program the database's own version and expects silence; the second
    // gives it "99" and expects the warning.
    for (const QString &programa : {versao, QStringLiteral("99")}) {
        TfrmSobre::EsquemaTeste = programa;
        // Counted before the box is constructed, because the warning comes from the constructor:
        // the box is never shown here.
        const qsizetype antes = prompts->texts().size();
        TfrmSobre sobre(*sm, *modulos);
        // The label shows the database's version in both rounds, even when the program claims
        // another.
        EXPECT_EQ(sobre.controles().lblversaobd->text(), versao);
        EXPECT_EQ(textosDesde(antes), programa == versao ? QStringList{} : QStringList{SobreRegras::AvisoVersoes()}) << programa.toStdString();
    }
    TfrmSobre::EsquemaTeste.clear();
}

// The release notes read the shipped file, or say where to get the program without it; closed with
// the user's flag "Sim", the server stores "Não" once and the row takes it.
TEST_P(AjudaTest, TheReleaseNotesClearTheUsersFlagOnce)
{
    const QString notas = pasta.filePath(QStringLiteral("RelatorioAtualizacao.rtf"));
    QFile rtf(notas);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    // In RTF, \'e3 is the byte for "ã", so finding "Versão 2.0" below shows that the escapes were
    // decoded and the markup was removed.
    rtf.write("{\\rtf1\\ansi {\\b Vers\\'e3o 2.0}\\par Novidades do Tavrel.\\par}");
    rtf.close();
    // A name that does not exist in the temporary folder leads to the text shown when the notes
    // are missing.
    TfrmRelatorioAtualizacao::ArquivoTeste = pasta.filePath(QStringLiteral("nao-existe.rtf"));
    {
        auto *form = new TfrmRelatorioAtualizacao(*sm, *modulos);
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(form->controles().reRelatorio->toPlainText().startsWith(QStringLiteral("Atualize seu tavrel, entrando em nosso site: ")));
        form->close();
    }
    // Both starting values must end as "Não": "Sim" is turned by closing the form, and "Não" stays
    // as it was.
    for (const QString &exibir : {QStringLiteral("Sim"), QStringLiteral("Não")}) {
        configuracoesGravar(QStringLiteral("{\"Aplicacao\":{\"Windows\":{\"Atualizacao\":{\"Exibir\":\"%1\"}}},\"Outro\":\"x\"}").arg(exibir));
        TfrmRelatorioAtualizacao::ArquivoTeste = notas;
        auto *form = new TfrmRelatorioAtualizacao(*sm, *modulos);
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(form->controles().reRelatorio->toPlainText().contains(QStringLiteral("Versão 2.0")));
        form->close();
        const QString gravadas = configuracoesLidas();
        EXPECT_EQ(JsonValorObter(gravadas, QStringLiteral("Exibir"), Windows + QStringList{QStringLiteral("Atualizacao")}), QStringLiteral("Não"));
        // An empty path looks the key up at the top level; this neighbour shows that the flag was
        // changed without rewriting the rest.
        EXPECT_EQ(JsonValorObter(gravadas, QStringLiteral("Outro"), {}), QStringLiteral("x"));
        // The client's copy is checked too, since it was loaded before the form closed and could
        // still say "Sim".
        EXPECT_EQ(JsonValorObter(LoginPassos::UsuarioCampo(*modulos, QStringLiteral("CONFIGURACOES")).toString(), QStringLiteral("Exibir"),
                                 Windows + QStringList{QStringLiteral("Atualizacao")}),
                  QStringLiteral("Não"))
            << "the row holds what is stored";
    }
    // The path is static, so it is emptied for whatever test opens the notes next.
    TfrmRelatorioAtualizacao::ArquivoTeste.clear();
}

// TEST_P bodies run only once instantiated; this gives each of them a run per database, and tipo()
// tells them which one it is.
TAVREL_ON_BOTH_DATABASES(AjudaTest);

} // namespace
