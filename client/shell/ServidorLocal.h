#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <iterator>
#include <memory>

// The local service of a desktop client in local mode: TavrelServidor from the client's own folder,
// started as a child process with "-multi -min -<port>" and known by its process id only, so
// nothing else is ever ended in its place. It is stopped with SIGTERM, and killed when it has not
// ended after a grace period; it also ends when this client dies.
class ServidorLocal {
public:
    // The child process (tests give their own).
    class Processo {
    public:
        virtual ~Processo() = default;
        virtual bool iniciar(const QString &programa, const QStringList &argumentos) = 0;
        virtual bool vivo() = 0;
        virtual qint64 id() const = 0;
        // SIGTERM, then SIGKILL when it has not ended after prazoMs.
        virtual void encerrar(int prazoMs) = 0;
    };

    // How the start waits, and how it knows the server answers.
    struct Ambiente {
        std::function<bool(quint16 porta)> responde; // a session with the server opens
        std::function<void(int ms)> aguardar;        // waits while the screen goes on
        std::function<qint64()> agoraMs;             // a monotonic clock
        std::function<void(bool)> preparando;        // shows (true) or hides the "preparing" notice
        std::function<bool()> desistiu;              // the user gave up waiting
    };

    enum class Resultado { Pronto, NaoIniciou, Terminou, TempoEsgotado, Desistiu };

    // The quick tries: the first at once, then every millisecond, about a second in all (a server
    // that answers after 80 ms is found within a millisecond of it, not after a fixed wait; a
    // refused connection on loopback costs next to nothing).
    static constexpr auto EsperasMs = [] {
        std::array<int, 1001> esperas{0};
        for (std::size_t i = 1; i < esperas.size(); ++i)
            esperas[i] = 1;
        return esperas;
    }();
    static constexpr int Tentativas = int(EsperasMs.size());
    static constexpr int IntervaloPreparoMs = 250;      // while a new database is being made
    static constexpr qint64 LimitePreparoMs = 15 * 60 * 1000;
    static constexpr int PrazoEncerramentoMs = 5000;

    ServidorLocal(std::unique_ptr<Processo> processo, Ambiente ambiente);
    ~ServidorLocal(); // stops the server when it still runs
    ServidorLocal(const ServidorLocal &) = delete;
    ServidorLocal &operator=(const ServidorLocal &) = delete;

    // Starts the server on the port and waits until it answers: the quick tries first; then, while
    // the process lives (a new database takes a minute), the "preparing" notice until it answers, the
    // process ends, the user gives up or the limit passes. Anything but Pronto leaves no process.
    Resultado iniciar(const QString &programa, quint16 porta);
    void parar();
    bool ativo();
    qint64 id() const;

    // TavrelServidor beside this program, by its absolute path.
    static QString ProgramaCaminho();
    static QStringList Argumentos(quint16 porta);
    // The real child process and environment: a transport session with the server as the probe, the
    // application's events going on while waiting.
    static std::unique_ptr<Processo> ProcessoFilho();
    static Ambiente AmbientePadrao(std::function<bool(quint16)> responde, std::function<void(bool)> preparando,
                                   std::function<bool()> desistiu);

private:
    std::unique_ptr<Processo> m_processo;
    Ambiente m_ambiente;
    bool m_iniciado = false;
};
