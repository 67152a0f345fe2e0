/*
 * Checks how IniFile reads, changes and writes INI text, from files through load() and save() and
 * in memory through fromBytes() and toBytes(). Most checks compare whole byte sequences, because
 * an edit must leave comments, spacing, line breaks and unrelated lines as they were. Names of
 * sections and keys are matched without regard to case. A refused change or a failed save is
 * expected as an AppError.
 */
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path is joined to the macro at compile time, so TAVREL_FIXTURES must be defined as a string
// literal.
const QString windows1252Fixture = QStringLiteral(TAVREL_FIXTURES "/platform/core/tavrel-windows1252.ini");

} // namespace

TEST(IniFile, ReadsAWindows1252FileWithAccentedAndNumberedSections)
{
    const IniFile ini = IniFile::load(windows1252Fixture);
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Banco de Dados"), QStringLiteral("Banco de Dados2"),
                                           QStringLiteral("Último usuário logado")}));
    EXPECT_EQ(ini.value(QStringLiteral("Último usuário logado"), QStringLiteral("Usuário")), u"José");
    // Names are found whatever their case, accented letters included.
    EXPECT_EQ(ini.value(QStringLiteral("ÚLTIMO USUÁRIO LOGADO"), QStringLiteral("usuário")), u"José");
    EXPECT_EQ(ini.value(QStringLiteral("Banco de Dados2"), QStringLiteral("Servidor")), u"192.168.0.10");
    EXPECT_EQ(ini.value(QStringLiteral("Banco de Dados"), QStringLiteral("Caminho")), u"C:\\Tavrel\\Dados\\TAVREL.FDB");
    // There is no third section, so the given default comes back.
    EXPECT_EQ(ini.value(QStringLiteral("Banco de Dados3"), QStringLiteral("Servidor"), QStringLiteral("-")), u"-");
    EXPECT_EQ(ini.keys(QStringLiteral("banco de dados2")), QStringList({QStringLiteral("Servidor"), QStringLiteral("Caminho")}));
}

TEST(IniFile, RewriteChangesOnlyWhatWasSetAndWritesUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavrel.ini"));
    // The test rewrites its own copy, which keeps the fixture in Windows-1252 for the other test.
    QFile::copy(windows1252Fixture, path);

    IniFile ini = IniFile::load(path);
    // The names differ in case from those in the file; the existing line is changed and keeps its
    // own spelling, "Usuário".
    ini.setValue(QStringLiteral("último usuário logado"), QStringLiteral("USUÁRIO"), QStringLiteral("Conceição"));
    // A new key goes after the last line of its section, before the blank line that separates it
    // from the next one.
    ini.setValue(QStringLiteral("Banco de Dados"), QStringLiteral("Porta"), QStringLiteral("3050"));
    // The section does not exist yet, so it is added at the end of the file; true is written as 1.
    ini.setBool(QStringLiteral("Options"), QStringLiteral("MultipleInstance"), true);
    ini.save(path);

    const QByteArray expected = QStringLiteral(
        "; Tavrel - configuração da estação\r\n"
        "[Banco de Dados]\r\n"
        "Servidor=localhost\r\n"
        "Caminho=C:\\Tavrel\\Dados\\TAVREL.FDB\r\n"
        "Porta=3050\r\n"
        "\r\n"
        "[Banco de Dados2]\r\n"
        "Servidor = 192.168.0.10 \r\n"
        "Caminho=D:\\Filial\\TAVREL.FDB\r\n"
        "linha sem sinal de igual\r\n"
        "\r\n"
        "[Último usuário logado]\r\n"
        "Usuário=Conceição\r\n"
        "[Options]\r\n"
        "MultipleInstance=1\r\n").toUtf8();
    EXPECT_EQ(readAll(path), expected);

    // Read back as UTF-8 now.
    const IniFile again = IniFile::load(path);
    EXPECT_EQ(again.value(QStringLiteral("Último usuário logado"), QStringLiteral("Usuário")), u"Conceição");
    EXPECT_TRUE(again.boolValue(QStringLiteral("Options"), QStringLiteral("MultipleInstance"), false));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("Tavrel.ini")})); // no temporary left
}

TEST(IniFile, KeepsLineBreaksByteOrderMarkAndFirstOfDuplicates)
{
    // "[A]" and "[a]" are the same section to a search, and the key k occurs three times in all.
    const QByteArray lf = "\xEF\xBB\xBF[A]\nk=1\nk=2\n[a]\nk=3\n";
    IniFile ini = IniFile::fromBytes(lf);
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("K")), u"1");
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("A")}));
    // Only the line that a read would find is changed, k=1; the later k=2 and k=3 stay.
    ini.setValue(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("9"));
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF[A]\nk=9\nk=2\n[a]\nk=3\n"));
}

TEST(IniFile, ValuesAndDefaults)
{
    const IniFile ini = IniFile::fromBytes("[Options]\r\nA=0\r\nB=-1\r\nC=true\r\nD=sim\r\nE= 42 \r\nF=\r\n");
    struct Case { const char *key; bool defaultValue; bool expected; };
    // "0" is false, "-1" and "true" are true. "sim" is not recognised, so D gives whichever
    // default is passed, and the missing Z gives its default too.
    const Case cases[] = {{"A", true, false}, {"B", false, true}, {"C", false, true},
                          {"D", true, true}, {"D", false, false}, {"Z", true, true}, {"F", false, false}};
    for (const auto &c : cases)
        EXPECT_EQ(ini.boolValue(QStringLiteral("Options"), QString::fromLatin1(c.key), c.defaultValue), c.expected) << c.key;
    EXPECT_EQ(ini.intValue(QStringLiteral("Options"), QStringLiteral("E"), 0), 42);
    // "sim" is no number, so the default 7 is returned.
    EXPECT_EQ(ini.intValue(QStringLiteral("Options"), QStringLiteral("D"), 7), 7);
    // A key with nothing after the equals sign still exists: its value is the empty text, not the
    // default "x".
    EXPECT_TRUE(ini.hasKey(QStringLiteral("Options"), QStringLiteral("F")));
    EXPECT_EQ(ini.value(QStringLiteral("Options"), QStringLiteral("F"), QStringLiteral("x")), u"");
}

TEST(IniFile, RefusesWhatWouldBreakTheFile)
{
    IniFile ini = IniFile::fromBytes("[S]\nk=v\n");
    const QByteArray before = ini.toBytes();
    // Each of these would be read back as something else: a line break would start a new line, "]"
    // would end the section name early, "a=b" would become key a, and "[x" would look like a
    // section header. An empty section name is refused as well.
    EXPECT_THROW(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\nb")), AppError);
    EXPECT_THROW(ini.setValue(QStringLiteral("S]"), QStringLiteral("k"), QStringLiteral("v")), AppError);
    EXPECT_THROW(ini.setValue(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("v")), AppError);
    EXPECT_THROW(ini.setValue(QStringLiteral("S"), QStringLiteral("[x"), QStringLiteral("v")), AppError);
    EXPECT_THROW(ini.setValue(QString(), QStringLiteral("k"), QStringLiteral("v")), AppError);
    // None of the refused calls may have changed part of the content before throwing.
    EXPECT_EQ(ini.toBytes(), before);
}

TEST(IniFile, RemovesKeysAndSections)
{
    IniFile ini = IniFile::fromBytes("[A]\nx=1\ny=2\n[B]\nz=3\n");
    ini.removeKey(QStringLiteral("a"), QStringLiteral("X"));
    // Takes away the header together with the keys under it, so z=3 goes too.
    ini.removeSection(QStringLiteral("b"));
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\ny=2\n"));
}

TEST(IniFile, MissingFileIsEmptyAndAFailedSaveSaysSo)
{
    QTemporaryDir dir;
    // A missing file is not an error when loading; it acts as one without sections.
    EXPECT_TRUE(IniFile::load(dir.filePath(QStringLiteral("nada.ini"))).sections().isEmpty());
    IniFile ini;
    ini.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    try {
        ini.save(dir.filePath(QStringLiteral("sem-pasta/Tavrel.ini")));
        FAIL() << "saved into a folder that does not exist";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível gravar o arquivo")) << e.what();
    }
}
