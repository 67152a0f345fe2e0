/*
 * Checks the handover of row parts from a maker to a writer: delivery order, joining of waiting
 * parts, and how a failure or an abandoned write reaches the other side. Everything runs on one
 * thread, so all parts are already waiting when the first is taken.
 */
#include "server/services/documents/LinhasEmPartes.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

LinhasEmPartes::Parte parte(const QStringList &colunas, std::initializer_list<int> ids)
{
    // Each row holds just the id, even when the part names two columns; ids() reads back that
    // first value.
    LinhasEmPartes::Parte p{colunas, {}};
    for (int id : ids)
        p.linhas.push_back({id});
    return p;
}

std::vector<int> ids(const LinhasEmPartes::Parte &p)
{
    std::vector<int> r;
    for (const QVariantList &linha : p.linhas)
        r.push_back(linha.value(0).toInt());
    return r;
}

} // namespace

TEST(LinhasEmPartesTest, PartsComeOneByOneOrThoseWaitingWithTheSameColumnsAsOneInOrder)
{
    const auto entregar = [](LinhasEmPartes &partes) {
        // Seven is the sum of the rows delivered below: 2 + 1 + 2 + 2.
        partes.Prever(7);
        partes.Entregar(parte({"id", "nome"}, {1, 2}));
        partes.Entregar(parte({"id", "nome"}, {3}));
        partes.Entregar(parte({"id", "valor"}, {4, 5}));
        partes.Entregar(parte({"id", "nome"}, {6, 7}));
        partes.Concluir();
    };
    const auto tiradas = [](LinhasEmPartes &partes, bool juntas) {
        std::vector<std::pair<QStringList, std::vector<int>>> r;
        // An empty result ends the loop, which relies on Concluir having been called.
        while (const auto p = juntas ? partes.ProximasJuntas() : partes.Proxima())
            r.emplace_back(p->colunas, ids(*p));
        return r;
    };
    const QStringList nome{"id", "nome"}, valor{"id", "valor"};
    LinhasEmPartes umaAUma;
    entregar(umaAUma);
    EXPECT_EQ(tiradas(umaAUma, false), (std::vector<std::pair<QStringList, std::vector<int>>>{
                                           {nome, {1, 2}}, {nome, {3}}, {valor, {4, 5}}, {nome, {6, 7}}}));
    LinhasEmPartes juntas;
    entregar(juntas);
    // Rows 6 and 7 have the first part's columns but stay apart, because joining them across the
    // part between would change the order.
    EXPECT_EQ(tiradas(juntas, true),
              (std::vector<std::pair<QStringList, std::vector<int>>>{{nome, {1, 2, 3}}, {valor, {4, 5}}, {nome, {6, 7}}}));
    EXPECT_EQ(juntas.Total(), 7u);
}

TEST(LinhasEmPartesTest, TheMakersFailureReachesTheWriterAndAnAbandonedWriteStopsTheMaker)
{
    LinhasEmPartes falha;
    falha.Entregar(parte({"id"}, {1}));
    falha.Falhar(std::make_exception_ptr(AppError(QStringLiteral("Configuração de boleto não encontrada: 9"))));
    // The failure is thrown on the first take, although a delivered part is still waiting.
    EXPECT_THROW(falha.Proxima(), AppError);

    LinhasEmPartes abandonada;
    abandonada.Abandonar();
    EXPECT_THROW(abandonada.Entregar(parte({"id"}, {1})), AppError);
}
