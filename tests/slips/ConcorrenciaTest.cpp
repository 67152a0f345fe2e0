#include "tests/slips/SlipsTestSupport.h"

#include "tests/slips/AmostrasPorBanco.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// The server computes slips and remittances on several job threads at once: the engine must keep no
// shared mutable state, so every thread gets what one thread alone gets.
TEST(Concorrencia, BoletosERemessasEmVariasThreads)
{
    const auto calcular = [] {
        TcbCobranca cobranca;
        AmostraCobranca237(cobranca);
        QString resultado;
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
            TcbTitulo &titulo = cobranca.Titulos.Items(i);
            titulo.CapturarCodigo();
            resultado += titulo.NossoNumeroSaida + titulo.CodigoBarra().LinhaDigitavel();
        }
        return resultado + cobranca.RemessaArquivoObter();
    };
    const QString esperado = calcular();
    std::vector<QString> resultados(8);
    std::vector<std::thread> threads;
    for (QString &resultado : resultados)
        threads.emplace_back([&resultado, &calcular] {
            for (int vez = 0; vez < 50; ++vez) {
                const QString agora = calcular();
                if (agora != resultado && !resultado.isEmpty())
                    resultado = QStringLiteral("diferente");
                else
                    resultado = agora;
            }
        });
    for (std::thread &t : threads)
        t.join();
    for (const QString &resultado : resultados)
        EXPECT_EQ(resultado, esperado);
}

} // namespace
