/*
 * Turns the four charge columns of one instalment row into description and value lines, appended
 * to the caller's lists, and returns their sum. The lists grow together, so lists that come in
 * with equal length keep one charge per index.
 */
#include "server/services/documents/EncargosParcela.h"

namespace {

// Found by position once per statement (a job asks them of every instalment), per thread: a
// column's position is not shared between threads.
struct ColunasEncargos {
    const LinhaConsulta::Coluna descricao{QStringLiteral("DIFERENCADESCRICAO")};
    const LinhaConsulta::Coluna diferenca{QStringLiteral("DIFERENCA")};
    const LinhaConsulta::Coluna multa{QStringLiteral("MULTA")};
    const LinhaConsulta::Coluna juros{QStringLiteral("JUROS")};
    const LinhaConsulta::Coluna atualizacao{QStringLiteral("ATUALIZACAOMONETARIA")};
};

} // namespace

Currency EncargosAcrescentar(const LinhaConsulta &parcela, QStringList &descricao, QStringList &valores)
{
    // Each thread keeps its own set, because a Coluna rewrites its remembered position when it
    // meets another statement's rows.
    thread_local const ColunasEncargos colunas;
    const QString diferenca = parcela.Texto(colunas.descricao);
    Currency total;
    for (const auto &[coluna, nome] : std::initializer_list<std::pair<const LinhaConsulta::Coluna &, QString>>{
             {colunas.diferenca, diferenca.isEmpty() ? QStringLiteral("Diferença") : diferenca},
             {colunas.multa, QStringLiteral("Multa")},
             {colunas.juros, QStringLiteral("Juros")},
             {colunas.atualizacao, QStringLiteral("Atualização Monetária")}}) {
        const Currency valor = parcela.Dinheiro(coluna);
        // Only an exact zero is left out: a negative amount gets its two lines and lowers the
        // total.
        if (!valor.isZero()) {
            descricao << nome;
            valores << valor.toBrMoney();
        }
        total += valor;
    }
    return total;
}
