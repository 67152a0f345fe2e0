#include "platform/core/NamePositions.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

int procurar(NamePositions &posicoes, const QStringList &nomes, const QString &nome)
{
    return posicoes.find(nome, int(nomes.size()), [&nomes](int i) -> const QString & { return nomes[i]; });
}

// Every answer is the search through the list: whatever the spelling, the first of equal names,
// and still after the list changed in place or in length.
TEST(NamePositions, AnswersAsTheSearchThroughTheList)
{
    QStringList nomes{QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("valor"), QStringLiteral("id")};
    NamePositions posicoes;
    const struct {
        const char *nome;
        int posicao;
    } casos[] = {{"ID", 0}, {"id", 0}, {"Id", 0}, {"nome", 1}, {"NOME", 1}, {"nOmE", 1}, {"VALOR", 2}, {"valor", 2}, {"preco", -1}, {"", -1}};
    for (const auto &caso : casos)
        EXPECT_EQ(procurar(posicoes, nomes, QString::fromLatin1(caso.nome)), caso.posicao) << caso.nome;

    nomes[1] = QStringLiteral("PRECO"); // renamed in place, same length
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("NOME")), -1);
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("preco")), 1);
    nomes.swapItemsAt(0, 2); // moved in place
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("VALOR")), 0);
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("ID")), 2);
    nomes.prepend(QStringLiteral("Nome")); // grown
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("NOME")), 0);
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("valor")), 1);
    nomes.clear();
    EXPECT_EQ(procurar(posicoes, nomes, QStringLiteral("valor")), -1);
}

} // namespace
