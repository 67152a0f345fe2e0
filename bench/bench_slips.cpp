/*
 * Times three jobs on bank 237 slips: the bar code and typed line of one title, the remittance
 * text for 10 000 titles, and the reading of a return file with as many. PreencherTitulo fills the
 * titles for the first two. For the third, Retorno237 builds the file's bytes from fixed-width
 * lines laid out by Linha, and the benchmark saves them in a temporary folder for LerRetorno. All
 * this preparation happens before the timed loops, and throughput is counted in titles, not files.
 */
#include "slips/cbCobranca.h"

#include <QTemporaryDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int titulosPorArquivo = 10000;

// n varies the numbers, the due date and the amount, so titles differ within a file. For n = 301
// the NossoNumero is 1301, the due date 11 March 2026 (301 % 300 = 1 day after the 10th) and the
// amount 1503.01.
void PreencherTitulo(TcbTitulo &t, int n)
{
    t.Cedente.Nome = QStringLiteral("Imobiliária Vila Nova Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4271593");
    t.Cedente.RemessaNumero = QStringLiteral("37");
    t.Cedente.RemessaProtestar = QStringLiteral("Sim");
    t.Cedente.RemessaProtestarDias = QStringLiteral("5");
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("4");
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QString::number(1000 + n);
    t.SeuNumero = QStringLiteral("ALUG-%1").arg(n);
    t.NumeroDocumento = QStringLiteral("2026/%1").arg(n);
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10).addDays(n % 300);
    t.ValorDocumento = Currency::fromCents(150000 + n);
    t.ValorMulta = Currency::fromUnits(2);
    t.ValorMoraJuros = Currency::fromRaw(333);
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Avenida Brasil");
    t.Sacado.Endereco.Numero = QString::number(n);
    t.Sacado.Endereco.Bairro = QStringLiteral("Jardim América");
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = QStringLiteral("SP");
    t.Sacado.Endereco.CEP = QStringLiteral("01430000");
    t.Instrucoes = {QStringLiteral("Após o vencimento cobrar multa de 2%"), QStringLiteral("Juros de 0,0333% ao dia")};
}

void CodigoBarraELinhaDigitavel237(benchmark::State &state)
{
    TcbTitulo titulo;
    PreencherTitulo(titulo, 1);
    for (auto _ : state) {
        // Both steps run from the title's fields in each iteration; the title itself is filled
        // once, outside the loop.
        const QString linha = titulo.CodigoBarra().LinhaDigitavel();
        benchmark::DoNotOptimize(linha);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CodigoBarraELinhaDigitavel237);

void Remessa237DezMilTitulos(benchmark::State &state)
{
    TcbCobranca cobranca;
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo titulo;
    for (int n = 0; n < titulosPorArquivo; ++n) {
        PreencherTitulo(titulo, n);
        cobranca.Titulos.Add(titulo);
    }
    for (auto _ : state) {
        const QString texto = cobranca.RemessaArquivoObter();
        benchmark::DoNotOptimize(texto);
    }
    state.SetItemsProcessed(state.iterations() * titulosPorArquivo);
}
BENCHMARK(Remessa237DezMilTitulos)->Unit(benchmark::kMillisecond);

// Builds one 400-column record. Positions count from 1, and each text overwrites as many blanks as
// it is long: six digits at 395 fill columns 395 to 400. A text must end by column 400, or the
// record grows.
QString Linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString linha(400, u' ');
    for (const auto &[posicao, texto] : campos)
        linha.replace(posicao - 1, texto.size(), texto);
    return linha;
}

QByteArray Retorno237(int titulos)
{
    // Record numbers run through the whole file: the header is 1, title n is n + 2 and the trailer
    // is titulos + 2, so 10 000 titles end at 010002.
    const auto seq = [](int n) { return QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')); };
    // Amounts are cents, zero-padded to 13 digits without a decimal mark: 150005 becomes
    // 0000000150005.
    const auto valor = [](qint64 centavos) { return QStringLiteral("%1").arg(centavos, 13, 10, QChar(u'0')); };
    QByteArray arquivo;
    // Latin-1 gives one byte per character, which keeps the columns aligned in the file.
    const auto adicionar = [&](const QString &linha) { arquivo += linha.toLatin1() + "\r\n"; };
    adicionar(Linha({{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("IMOBILIARIA VILA NOVA LTDA")},
                     {77, QStringLiteral("237BRADESCO")}, {95, QStringLiteral("090326")}, {109, QStringLiteral("00412")},
                     {395, seq(1)}}));
    // Every third title gets code 03 and the others 06, so 10 000 titles hold 3334 and 6666 of
    // them.
    for (int n = 0; n < titulos; ++n) {
        const QString zero = valor(0);
        adicionar(Linha({{1, QStringLiteral("102123456780001950000009012340098765")},
                         {38, QStringLiteral("ALUG-%1").arg(n)}, {71, QStringLiteral("%1").arg(1000 + n, 11, 10, QChar(u'0'))},
                         {109, n % 3 == 0 ? QStringLiteral("03") : QStringLiteral("06")}, {111, QStringLiteral("100326")},
                         {153, valor(150000 + n)}, {176, valor(250)}, {189, zero}, {215, zero}, {228, zero}, {241, zero},
                         {267, valor(62)}, {280, zero}, {296, QStringLiteral("110326")}, {319, QStringLiteral("48")},
                         {395, seq(n + 2)}}));
    }
    adicionar(Linha({{1, QStringLiteral("9201237")}, {395, seq(titulos + 2)}}));
    return arquivo;
}

void Retorno237DezMilTitulos(benchmark::State &state)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(Retorno237(titulosPorArquivo)) < 0) {
        state.SkipWithError("não gravou o retorno");
        return;
    }
    // Closing writes out what QFile still buffers; LerRetorno opens the file by its name and needs
    // all of it.
    arquivo.close();
    TcbCobranca cobranca;
    cobranca.NomeArquivo = caminho;
    for (auto _ : state) {
        cobranca.LerRetorno();
        benchmark::DoNotOptimize(cobranca.Titulos.Count());
    }
    // The same object reads the file in every iteration, so over several iterations the count is
    // right only if each reading replaces the titles of the one before.
    if (cobranca.Titulos.Count() != titulosPorArquivo)
        state.SkipWithError("o retorno não rendeu os títulos esperados");
    state.SetItemsProcessed(state.iterations() * titulosPorArquivo);
}
BENCHMARK(Retorno237DezMilTitulos)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
