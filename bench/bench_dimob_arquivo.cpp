// "Dimob.txt" from 10 000 ticked rows (rentals and sales alternating, accented names, masked
// documents) through the declaration file's writer, beside writing 10 000 lines of the same widths
// with plain string formatting (no fitting, no accent folding, no checks). The summary prints both
// times and the ratio (aim: within 2x).

#include "client/finance/taxfiles/DimobArquivo.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

// Times two ways of turning the same rows into one text joined with CRLF: the declaration writer
// and plain padded concatenation. Both benchmarks build their rows before the loop and write
// nothing to disk. Besides the framework's timing, each iteration takes its own with a steady
// clock and leaves it in a global, from which main prints the comparison after the run.
constexpr int Linhas = 10000;

// The rows depend only on their index, so both benchmarks work on equal input. Even rows are
// rentals and odd rows are sales, 5000 of each.
QList<DimobRegistro> registros()
{
    QList<DimobRegistro> lista;
    for (int i = 0; i < Linhas; ++i) {
        DimobRegistro r;
        r.tipoNegocio = i % 2 ? QStringLiteral("VENDA") : QStringLiteral("LOCACAO");
        r.cpfCnpjProprietario = QStringLiteral("111.444.777-35");
        r.nomeProprietario = QStringLiteral("João da Conceição %1").arg(i);
        r.cpfCnpjInquilinoComprador = QStringLiteral("11.222.333/0001-81");
        r.nomeInquilinoComprador = QStringLiteral("Inquilina Ângela %1").arg(i);
        r.numeroContrato = QString::number(i);
        // The remainder keeps the day between 1 and 28, so the date is valid for any row.
        r.dataContrato = QDate(2026, 1, 1 + i % 28);
        r.tipoImovel = QStringLiteral("Casa");
        r.endereco = QStringLiteral("Rua das Araucárias, %1").arg(i);
        r.cep = QStringLiteral("80010-000");
        r.municipio = QStringLiteral("Curitiba");
        r.uf = QStringLiteral("PR");
        for (int m = 0; m < 12; ++m) {
            // Each row adds one cent to 1500.00, so row 7 has 1500.07 in all its months.
            r.valorMes[m] = Currency::fromCents(150000 + i);
            r.valorComissaoMes[m] = Currency::fromCents(15000);
            r.valorImpostoMes[m] = Currency::fromCents(2250);
        }
        lista << r;
    }
    return lista;
}

const DimobDeclarante Declarante{QStringLiteral("11.222.333/0001-81"), QStringLiteral("Imobiliária Vila Nova Ltda"),
                                 QStringLiteral("529.982.247-25"), QStringLiteral("Rua XV de Novembro"), QStringLiteral("1000"),
                                 QString(), QStringLiteral("Centro"), QStringLiteral("Curitiba"), QStringLiteral("PR")};

// Each iteration overwrites these, so they hold the last one's time. A value still at 0 means that
// benchmark did not run.
double arquivoMs = 0, simplesMs = 0;

void BM_DimobArquivo(benchmark::State &state)
{
    const QList<DimobRegistro> lista = registros();
    // Built once outside the loop, so only looking up the municipality is timed, not making the
    // table. The plain version writes the same code as a literal.
    const auto municipio = DimobArquivo::MunicipioTabela({{QStringLiteral("Curitiba"), QStringLiteral("PR"), QStringLiteral("7535")}});
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const QString texto = DimobArquivo::Linhas(Declarante, 2026, lista, municipio).join(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(texto);
        // Read while the text is still alive, so freeing it is not counted here.
        arquivoMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }
}
BENCHMARK(BM_DimobArquivo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same widths padded as they come: what writing the lines costs without the layout's rules.
void BM_LinhasSimples(benchmark::State &state)
{
    const QList<DimobRegistro> lista = registros();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        QStringList linhas;
        for (const DimobRegistro &r : lista) {
            // The last argument cuts longer values, so the widths hold for any input: the 18
            // characters of the company number become "11.222.333/000". Only the amount of text
            // matters here, not its meaning.
            QString linha = QStringLiteral("R02") + r.cpfCnpjProprietario.leftJustified(14, u' ', true)
                            + r.nomeProprietario.leftJustified(60, u' ', true) + r.cpfCnpjInquilinoComprador.leftJustified(14, u' ', true)
                            + r.nomeInquilinoComprador.leftJustified(60, u' ', true) + r.numeroContrato.leftJustified(6, u' ', true)
                            + r.dataContrato.toString(QStringLiteral("ddMMyyyy"));
            // A rental carries twelve groups of three amounts, 504 characters, and a sale one
            // group of 42. Each amount is in cents with leading zeros, so 150000 becomes
            // "00000000150000".
            const int meses = r.tipoNegocio == QStringLiteral("LOCACAO") ? 12 : 1;
            for (int m = 0; m < meses; ++m)
                linha += QString::number(r.valorMes[m].toCents()).rightJustified(14, u'0')
                         + QString::number(r.valorComissaoMes[m].toCents()).rightJustified(14, u'0')
                         + QString::number(r.valorImpostoMes[m].toCents()).rightJustified(14, u'0');
            // With this tail a rental line comes to 773 characters and a sale line to 311.
            linha += r.endereco.leftJustified(60, u' ', true) + r.cep.leftJustified(8, u' ', true) + QStringLiteral("7535")
                     + QString(20, u' ') + r.uf + QString(10, u' ');
            linhas << linha;
        }
        const QString texto = linhas.join(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(texto);
        simplesMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }
}
BENCHMARK(BM_LinhasSimples)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter on the command line can leave the plain version out; its time then stays
    // 0 and the ratio could not be computed.
    if (simplesMs > 0)
        std::printf("Dimob.txt of %d rows: %.1f ms; plain lines: %.1f ms; ratio %.2fx (aim: within 2x)\n", Linhas, arquivoMs, simplesMs,
                    arquivoMs / simplesMs);
    return 0;
}
