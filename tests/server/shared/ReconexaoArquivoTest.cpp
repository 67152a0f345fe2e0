/*
 * Checks a one-shot token file: Gravar writes it into a folder, Consumir returns its text and
 * removes it, and the removal happens even when the reading fails. Both file tests work in their
 * own temporary folder, so no token is left over between them. A last test, with no file involved,
 * checks that the computer number is positive and stable within a run.
 */
#include "server/shared/ReconexaoArquivo.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReconexaoArquivoTest, TokenIsReadOnceFromAFileOnlyTheUserCanRead)
{
    QTemporaryDir pasta;
    EXPECT_FALSE(ReconexaoArquivo::Consumir(pasta.path()).has_value());
    ReconexaoArquivo::Gravar(pasta.path(), QStringLiteral("abc-123"));
    // Qt reports the owner's rights twice, as Owner and as User, when the process owns the file.
    // The comparison is exact, so a single group or other bit fails it.
    EXPECT_EQ(QFile::permissions(ReconexaoArquivo::Caminho(pasta.path())), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(ReconexaoArquivo::Consumir(pasta.path()), QStringLiteral("abc-123"));
    EXPECT_FALSE(ReconexaoArquivo::Existe(pasta.path()));
}

TEST(ReconexaoArquivoTest, AnUnreadableFileIsDeletedAnyway)
{
    QTemporaryDir pasta;
    ReconexaoArquivo::Gravar(pasta.path(), QStringLiteral("abc"));
    QFile::setPermissions(ReconexaoArquivo::Caminho(pasta.path()), QFileDevice::WriteOwner);
    // An administrator account can read the file in spite of its permissions, and then the failure
    // below cannot be provoked.
    if (QFile(ReconexaoArquivo::Caminho(pasta.path())).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_THROW(ReconexaoArquivo::Consumir(pasta.path()), AppError);
    EXPECT_FALSE(ReconexaoArquivo::Existe(pasta.path()));
}

} // namespace

#include "server/shared/ComputadorId.h"

namespace {

TEST(ComputadorIdTest, SamePositiveNumberOnEveryCall)
{
    const qint32 id = ComputadorIdentificador();
    EXPECT_GT(id, 0);
    EXPECT_EQ(ComputadorIdentificador(), id);
}

} // namespace
