/*
 * Checks that TEditor writes a document to Relatorio.rtf and opens it in an outside program. Each
 * test works in temporary program and data folders, with an ini file that names an editor or with
 * none. The program started is a small shell script that leaves its argument in a file; since it
 * runs on its own, the test polls for that file to learn what was opened.
 */
#include "common/editor/ModuloEditor.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/core/Windows1252.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// When the file cannot be opened, ASSERT_TRUE leaves only this function, and the calling test goes
// on with the failure noted.
void gravar(const QString &caminho, const QByteArray &conteudo, bool executavel = false)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
    arquivo.close();
    if (executavel)
        arquivo.setPermissions(arquivo.permissions() | QFileDevice::ExeOwner);
}

// A program that writes the argument it was started with into "chamado" beside itself.
QString programaQueAnota(const QString &pasta, const QString &nome)
{
    const QString caminho = pasta + u'/' + nome;
    // printf adds no line end, so the file holds exactly the argument.
    gravar(caminho, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/chamado\"\n", true);
    return caminho;
}

// What the detached program wrote, once it has.
QString argumentoAnotado(const QString &pasta)
{
    QFile anotado(pasta + QStringLiteral("/chamado"));
    // The shell creates the file before printf fills it, so an empty one is not an answer yet.
    // After ten seconds an empty text is returned, and the caller's comparison fails.
    for (QDeadlineTimer prazo(10000); !prazo.hasExpired(); QThread::msleep(20))
        if (anotado.exists() && anotado.size() > 0 && anotado.open(QIODevice::ReadOnly))
            return QString::fromUtf8(anotado.readAll());
    return {};
}

class EditorExterno : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programa.isValid() && dados.isValid());
        editor.NomeSistema = QStringLiteral("Tavrel");
        editor.PastaPrograma = programa.path();
        // The fixture does not create this subfolder, though the tests expect the document in it.
        editor.PastaDados = dados.path() + QStringLiteral("/Tavrel");
    }

    void configurarEditor(const QString &caminho)
    {
        gravar(programa.filePath(QStringLiteral("Tavrel.ini")),
               "[Tavrel]\r\nRemoto=Sim\r\n[Caminho do Editor de Texto]\r\nCaminho=" + caminho.toUtf8() + "\r\n");
    }

    QTemporaryDir programa;
    QTemporaryDir dados;
    TEditor editor;
    // One ã is an escape and the other a raw character, so the written file shows whether the text
    // is encoded to Windows-1252.
    const QString contrato = QStringLiteral("{\\rtf1 Loca\\'e7\\'e3o de S\u00e3o Paulo}");
};

TEST_F(EditorExterno, EditorPathFromTheSystemsIniFile)
{
    EXPECT_EQ(editor.CaminhoEditor(), QString());
    configurarEditor(QStringLiteral("/opt/editor/bin/editor"));
    EXPECT_EQ(editor.CaminhoEditor(), QStringLiteral("/opt/editor/bin/editor"));
    // The answer follows NomeSistema and the ini file at each call; a name ending in .exe still
    // leads to Tavrel.ini.
    editor.NomeSistema = QStringLiteral("Tavrel.exe");
    EXPECT_EQ(editor.CaminhoEditor(), QStringLiteral("/opt/editor/bin/editor"));
    editor.NomeSistema = QStringLiteral("Outro");
    EXPECT_EQ(editor.CaminhoEditor(), QString());
}

TEST_F(EditorExterno, ConfiguredEditorGetsTheDocument)
{
    configurarEditor(programaQueAnota(programa.path(), QStringLiteral("editor com espaço")));
    editor.AbrirNoEditorPadrao(contrato);

    const QString relatorio = editor.PastaDados + QStringLiteral("/Relatorio.rtf");
    EXPECT_EQ(argumentoAnotado(programa.path()), relatorio);
    QFile arquivo(relatorio);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), Windows1252::encode(contrato) + "\r\n");
}

TEST_F(EditorExterno, MissingEditorIsToldAndNothingStarts)
{
    auto roteiro = std::make_shared<ScriptedPrompts>();
    ScopedPrompts instalado(roteiro);
    configurarEditor(programa.filePath(QStringLiteral("nao-existe")));
    editor.AbrirNoEditorPadrao(contrato);
    EXPECT_EQ(roteiro->texts(), QStringList{QStringLiteral("O Editor de Texto escolhido, não foi encontrado. Verifique\r\n"
                                                           "se o caminho está correto no menu \"Ajuda -> Configurações\".")});
    // The document is written even when the editor is not found.
    EXPECT_TRUE(QFile::exists(editor.PastaDados + QStringLiteral("/Relatorio.rtf")));
}

// Without an editor the desktop's program for the file opens it.
TEST_F(EditorExterno, WithoutEditorTheDesktopOpensTheDocument)
{
    programaQueAnota(programa.path(), QStringLiteral("xdg-open"));
    const QByteArray caminhoAnterior = qgetenv("PATH");
    // The folder goes in front so that its xdg-open is found first; the old path stays because the
    // script calls dirname.
    qputenv("PATH", programa.path().toUtf8() + ':' + caminhoAnterior);
    editor.AbrirNoEditorPadrao(contrato);
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    qputenv("PATH", caminhoAnterior);
    EXPECT_EQ(argumentoAnotado(programa.path()), editor.PastaDados + QStringLiteral("/Relatorio.rtf"));
}

} // namespace
