#pragma once

#include <QString>

// The network test of a start after a lost connection (cloud mode, "reconexao.pwd" present): the
// server first; when it does not answer, the automatic re-login is given up (the file goes) and the
// internet itself is tried, to tell the user which of the two is missing. Blocking: the reconnection
// form runs it on a thread of its own.
class TConexaoTeste {
public:
    struct Destino {
        QString host;
        quint16 porta = 0;
    };
    enum class Resultado { Conectado, ServidorIndisponivel, SemInternet };

    TConexaoTeste(Destino servidor, Destino internet, QString pastaReconexao, QString nomeSistema = QStringLiteral("Tavrel"));

    Resultado Executar(int tempoLimiteMs = 5000) const;
    // The label's text on success, or the message that ends the program.
    QString Mensagem(Resultado resultado) const;

private:
    Destino m_servidor;
    Destino m_internet;
    QString m_pastaReconexao;
    QString m_nomeSistema;
};
