#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

// Keeps a second copy of a program (TavrelServidor, Tavrel) from starting beside the first on one
// computer. The first instance holds a lock file and listens on a local socket, both named after the
// executable; a later one (unless "sig_gen.ini" [Options] MultipleInstance is true) asks the first
// to come to the front and ends before doing anything else.
class GuardaInstanciaUnica : public QObject {
    Q_OBJECT
public:
    enum class Resultado {
        Desligada,        // "-multi": nothing checked
        Primeira,         // this instance holds the guard
        AoLado,           // another runs; MultipleInstance lets this one run too
        OutraFoiChamada,  // another runs and was asked to show itself: end now
    };

    // nomeInstancia: the executable's file name; pastaExecucao: where the lock and socket live;
    // pastaPrograma: where "sig_gen.ini" is read.
    GuardaInstanciaUnica(const QString &nomeInstancia, const QString &pastaExecucao, const QString &pastaPrograma,
                         QObject *parent = nullptr);

    Resultado verificar(bool guardaLigada);

signals:
    // A later instance asked this one to be restored and brought to the front.
    void mostrarSolicitado();

private:
    bool instanciasMultiplasPermitidas() const;
    void avisarPrimeira() const;
    void escutar();

    QString m_caminhoBase;
    QString m_pastaPrograma;
    std::unique_ptr<QLockFile> m_trava;
    std::unique_ptr<QLocalServer> m_servidor;
};
