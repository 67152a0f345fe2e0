// The desktop client's start: from the shell's start-up object to the main window's first paint
// (a prepared installation and database; the child server started, the login typed into the
// login form's own controls), beside a bare QMainWindow shown until its first paint and beside the
// same local server started alone and connected once (a session opened as the client's probe opens
// it), in the same run. The summary at the end gives the ratios.

#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/server/core/UsuarioTeste.h"

#include "client/shell/Login.h"
#include "client/shell/PortaLocal.h"
#include "client/shell/Principal.h"
#include "client/shell/ServidorLocal.h"
#include "client/shell/TSM.h"
#include "ui_Login.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Paint events of one widget, for the bare window's first paint.
class PrimeiraPintura : public QObject {
public:
    bool pintou = false;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            pintou = true;
        return false;
    }
};

void BM_JanelaVazia(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        QMainWindow janela;
        PrimeiraPintura filtro;
        janela.installEventFilter(&filtro);
        janela.resize(1024, 768);
        janela.show();
        while (!filtro.pintou)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_JanelaVazia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

InstalacaoLocal &instalacao()
{
    static InstalacaoLocal inst(false);
    static const bool usuario = [] {
        UsuarioTesteCriar(inst.banco(), 10, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
        return true;
    }();
    (void)usuario;
    return inst;
}

void BM_PartidaAtePrimeiraPintura(benchmark::State &state)
{
    InstalacaoLocal &inst = instalacao();
    for (auto _ : state) {
        inst.prompts().enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
        QElapsedTimer relogio;
        qint64 ate = -1;
        QuandoAparecer<TfrmLogin>([](TfrmLogin &login) {
            login.controles().txtUsuario->setText(QStringLiteral("MARIA"));
            login.controles().txtSenha->setText(QStringLiteral("maria-123"));
            login.controles().btnOk->click();
        }, 1);
        QuandoAparecer<TfrmPrincipal>([&](TfrmPrincipal &principal) {
            const auto medir = [&] {
                ate = relogio.nsecsElapsed();
                principal.close();
            };
            if (principal.PrimeiraPinturaFeita())
                medir();
            else
                QObject::connect(&principal, &TfrmPrincipal::pintado, &principal, medir, Qt::SingleShotConnection);
        }, 1);
        relogio.start();
        ProgramaCliente programa(inst.opcoes());
        if (programa.Executar() != 0 || ate < 0) {
            state.SkipWithError("a partida não chegou à janela principal");
            return;
        }
        state.SetIterationTime(double(ate) / 1e9);
    }
}
BENCHMARK(BM_PartidaAtePrimeiraPintura)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of the start: the client's own local server started alone, its port tried every
// millisecond until a session opens once, then stopped (outside the time).
void BM_ServidorSozinhoConectado(benchmark::State &state)
{
    InstalacaoLocal &inst = instalacao();
    const ProgramaCliente::Opcoes opcoes = inst.opcoes();
    const int porta = PortaLocal::PortaLocalObter(opcoes.arquivoIni);
    RemoteConnection::Options sonda = TSM::ParametrosObter(opcoes.arquivoIni, QString::number(porta), {}).conexao;
    sonda.connectTimeoutMs = 1000;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        QProcess servidor;
        servidor.start(opcoes.servidorPrograma, ServidorLocal::Argumentos(quint16(porta)));
        bool conectou = false;
        while (!conectou && servidor.state() != QProcess::NotRunning && relogio.elapsed() < 30000) {
            try {
                RemoteConnection conexao;
                conexao.open(sonda);
                conectou = true;
            } catch (const AppError &) {
                QThread::msleep(1);
            }
        }
        const qint64 ate = relogio.nsecsElapsed();
        servidor.terminate();
        servidor.waitForFinished(10000);
        if (!conectou) {
            state.SkipWithError("o servidor local não respondeu");
            return;
        }
        state.SetIterationTime(double(ate) / 1e9);
    }
}
BENCHMARK(BM_ServidorSozinhoConectado)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

class RazaoReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_tempos[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto partida = m_tempos.find("BM_PartidaAtePrimeiraPintura");
        const auto vazia = m_tempos.find("BM_JanelaVazia");
        const auto servidor = m_tempos.find("BM_ServidorSozinhoConectado");
        if (partida == m_tempos.end() || vazia == m_tempos.end() || vazia->second <= 0)
            return;
        std::printf("\n%-46s %12.1f ms\n%-46s %12.1f ms\n%-46s %12.1fx\n", "start-up to the main window's first paint",
                    partida->second, "bare QMainWindow to its first paint", vazia->second, "ratio", partida->second / vazia->second);
        if (servidor != m_tempos.end() && servidor->second > 0)
            std::printf("%-46s %12.1f ms\n%-46s %12.2fx (aim within 1.5)\n", "local server started alone, connected once",
                        servidor->second, "start-up against it", partida->second / servidor->second);
    }

private:
    std::map<std::string, double> m_tempos;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ClienteAplicacao();
    benchmark::Initialize(&argc, argv);
    RazaoReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0); // the embedded database engine's exit-time tear-down is not needed here
}
