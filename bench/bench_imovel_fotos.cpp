// The property form's photos over TCP, on Firebird and MariaDB: the media page of a property with
// 40 photos of about 250 KB, from its show until every tile has its picture, beside a bare read of
// the 40 blobs on a server connection with their decode scaled to tile size; and the client's heap
// growth while the page shows, beside the pixels of 40 tiles (no full photo is kept).
// Firebird first (/0/), then MariaDB (/1/, under test-services), one server at a time.

#include "bench/support/BenchDatabaseKinds.h"
#include "bench/support/ClientBenchMain.h"
#include "bench/support/ClienteBench.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/shell/Globais.h"
#include "common/imagem/Miniatura.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "ui_Imovel.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

constexpr int Fotos = 40;
const QString Senha = QStringLiteral("bench-2024");

// A photo-like JPEG of about 250 KB: gradients under noise, as a camera's picture compresses.
QByteArray foto(int semente)
{
    QImage imagem(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator gerador(semente);
    for (int y = 0; y < imagem.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const int ruido = int(gerador.bounded(48));
            linha[x] = qRgb((x / 7 + ruido + semente * 9) % 256, (y / 5 + ruido) % 256, (x + y) / 13 % 256);
        }
    }
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPG", 35);
    return bytes;
}

struct Ambiente {
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<ClienteBench> cliente;
    std::unique_ptr<TfrmImovel> form;
    qint64 bytesFotos = 0;
};

void preparar(Ambiente &a)
{
    Connection &b = a.servidor->banco();
    UsuarioTesteCriar(b, 1, QStringLiteral("MARIA"), Senha);
    b.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    b.execute(QStringLiteral("INSERT INTO imovel_subtipos (id, tipo, subtipo) VALUES (1, 'Apartamento', 'Padrão')"));
    b.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, pais,"
                             " tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, valorvenda, status, inativo)"
                             " VALUES (1, 1, 1, 'Rua', 'das Flores', '10', 'Centro', 'São Paulo', 'SP', 'Brasil', 'Apartamento', 0, 0, 0,"
                             " 350000, 'Disponível', 'Não')"));
    b.begin();
    for (int i = 1; i <= Fotos; ++i) {
        const QByteArray bytes = foto(i);
        a.bytesFotos += bytes.size();
        b.execute(QStringLiteral("INSERT INTO imovel_multimidias (id, imovel_id, categoria, posicao, descricao, multimidia)"
                                 " VALUES (:id, 1, 'Fotos', :id, 'Foto', :m)"),
                  {{QStringLiteral("id"), i}, {QStringLiteral("m"), bytes}});
    }
    b.commit();
}

// One server and one logged-in desktop per database kind, the form open on the property; the
// benchmarks of one kind run before those of the other.
Ambiente &ambiente(DatabaseKind tipo)
{
    static Ambiente a;
    static DatabaseKind atual = DatabaseKind::Firebird;
    if (a.form && atual == tipo)
        return a;
    // The session and the form go before their server.
    a.form.reset();
    a.cliente.reset();
    a.servidor.reset();
    a.bytesFotos = 0;
    atual = tipo;
    a.servidor = std::make_unique<ServidorAgenciaTeste>(tipo);
    preparar(a);
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    a.cliente = std::make_unique<ClienteBench>(*a.servidor, Senha);
    a.form = std::make_unique<TfrmImovel>(a.cliente->sm, a.cliente->modulos);
    a.form->resize(1180, 760);
    a.form->show();
    QApplication::processEvents();
    a.form->AbrirImovel(1);
    return a;
}

DatabaseKind tipoDe(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::Firebird : DatabaseKind::MySQL;
}

// The page as a user finds it: its rows and pictures read again, every tile drawn.
int galeriaMostrar(Ambiente &a)
{
    a.form->Gravacao().trabalho.close();
    a.form->Gravacao().multimidia.close();
    a.form->PaginaMultimidia().Mostrar();
    QApplication::processEvents();
    int comFoto = 0;
    for (int i = 1; i <= Fotos; ++i)
        if (a.form->PaginaMultimidia().findChild<QWidget *>(QStringLiteral("tileMultimidia%1").arg(i)))
            ++comFoto;
    return comFoto;
}

void BM_Galeria(benchmark::State &state)
{
    Ambiente &a = ambiente(tipoDe(state));
    a.form->ui().pagImovel->setCurrentIndex(TfrmImovel::Multimidia);
    for (auto _ : state)
        if (galeriaMostrar(a) != Fotos)
            state.SkipWithError("not every tile was shown");
    // The heap a form showing the page holds beyond the same form before the page showed.
    a.form->Gravacao().trabalho.close();
    a.form->Gravacao().multimidia.close();
    auto outro = std::make_unique<TfrmImovel>(a.cliente->sm, a.cliente->modulos);
    outro->resize(1180, 760);
    outro->show();
    outro->AbrirImovel(1);
    QApplication::processEvents();
    malloc_trim(0);
    const size_t antes = mallinfo2().uordblks;
    outro->ui().pagImovel->setCurrentIndex(TfrmImovel::Multimidia);
    QApplication::processEvents();
    const size_t depois = mallinfo2().uordblks;
    outro.reset();
    state.counters["heap_kb"] = double(qint64(depois) - qint64(antes)) / 1024.0;
    state.counters["tiles_kb"] = double(Fotos) * Miniatura::Galeria.width() * Miniatura::Galeria.height() * 4 / 1024.0;
    state.counters["fotos_kb"] = double(a.bytesFotos) / 1024.0;
}

// The 40 blobs read on a server connection and decoded scaled to fit a tile.
void BM_LeituraDecodificacao(benchmark::State &state)
{
    Ambiente &a = ambiente(tipoDe(state));
    for (auto _ : state) {
        Reader r = a.servidor->banco().query(QStringLiteral("SELECT id, multimidia FROM imovel_multimidias WHERE imovel_id = 1"));
        int n = 0;
        while (r.next()) {
            QByteArray bytes = r.value(1).toByteArray();
            QBuffer entrada(&bytes);
            QImageReader leitor(&entrada);
            leitor.setScaledSize(leitor.size().scaled(Miniatura::Galeria, Qt::KeepAspectRatio));
            const QImage tile = leitor.read();
            benchmark::DoNotOptimize(tile.constBits());
            n += tile.isNull() ? 0 : 1;
        }
        if (n != Fotos)
            state.SkipWithError("not every photo was decoded");
    }
}

void printSummary(const SummaryReporter &r)
{
    for (const auto &[arg, nome] : {std::pair{"0", "Firebird"}, std::pair{"1", "MariaDB"}}) {
        const auto m = [&](const char *bench) {
            return r.median(QStringLiteral("%1/%2/iterations:10/real_time").arg(QLatin1String(bench), QLatin1String(arg)).toStdString());
        };
        const double galeria = m("BM_Galeria"), direto = m("BM_LeituraDecodificacao");
        if (galeria <= 0)
            continue;
        std::printf("%s: the media page of 40 photos %.1f ms, the bare read and scaled decode %.1f ms (ratio %.2f, aim 2)\n", nome, galeria,
                    direto, direto > 0 ? galeria / direto : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    for (const DatabaseKind kind : benchDatabaseKinds()) {
        const int tipo = benchDatabaseArg(kind);
        for (const auto &[nome, funcao] : {std::pair{"BM_Galeria", &BM_Galeria}, std::pair{"BM_LeituraDecodificacao", &BM_LeituraDecodificacao}})
            benchmark::RegisterBenchmark(nome, funcao)->Arg(tipo)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
    }
    runWithClient(
        argc, argv,
        [] {
            ImovelNavegador::SemMotor = true;
            Prompts::setCurrent(std::make_shared<ScriptedPrompts>());
        },
        printSummary);
}
