#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <vector>

// Statements already rewritten for one user's rights (DireitosLeitura), so that a screen reopening
// the same statement does not parse it again. It lives inside the rights it was made for: changed
// rights are a new object with an empty memo, and a copy of the rights starts empty too, since
// whoever copies them may change them.
class ConsultasMemo {
public:
    ConsultasMemo() = default;
    ConsultasMemo(const ConsultasMemo &) {}
    ConsultasMemo &operator=(const ConsultasMemo &) { return *this; }

    // The statement kept for `chave`, or a null string.
    QString Valor(const QString &chave) const;
    void Guardar(const QString &chave, const QString &consulta) const;

private:
    mutable QMutex m_trava;
    mutable QHash<QString, QString> m_consultas;
};

// What the methods' declared rights (Direito) decided for one user's rights, by the declaration's
// number: each asked once per session and rights. Used by the session's calls, one at a time; a
// copy starts empty, as the statements' memo does.
class DecisoesMemo {
public:
    enum Decisao : qint8 { Desconhecida = 0, Permitida = 1, Recusada = 2 };

    DecisoesMemo() = default;
    DecisoesMemo(const DecisoesMemo &) {}
    DecisoesMemo &operator=(const DecisoesMemo &) { return *this; }

    Decisao Valor(int indice) const { return indice < int(m_decisoes.size()) ? Decisao(m_decisoes[size_t(indice)]) : Desconhecida; }
    void Guardar(int indice, Decisao decisao) const;

private:
    mutable std::vector<qint8> m_decisoes;
};

// The logged-in user's rights as the server checks them, read once per session and read again
// after any write to the users, groups, screens, rights rows or settings row (DireitosAlterados).
struct DireitosUsuario {
    qint32 usuarioId = 0;
    bool administrador = false;        // ADMINISTRADOR "Sim"
    bool administradorFuncao = false;  // ADMINISTRADORLIBERARFUNCAO "Sim"
    qint32 corretorId = 0;             // 0: not a broker
    qint32 grupoId = 0;                // 0 or less: no group
    bool corretorFreeLancer = false;   // the settings' IMOVELCONSULTASOMENTECAPTADOS "Sim"
    // Per screen name, the rights row that counts (the group's when the user has a group; the
    // first by screen id when there are several): column ("CONSULTA" ...) -> "Sim" / "Não" / other.
    QHash<QString, QHash<QString, QString>> telas;
    quint64 geracao = 0;
    ConsultasMemo consultas;
    DecisoesMemo decisoes;

    bool AdmOuAdmFuncao() const { return administrador || administradorFuncao; }
    // The screen's right, empty when the user has no row for the screen.
    QString Direito(const QString &tela, const QString &coluna) const;
};

namespace DireitosSessao {

// The calling session's user's rights; AppError when the session has not logged in. Kept in the
// session's access cache (a session's user never changes once logged in): every call asks them.
const DireitosUsuario &Atuais();
// Rights rows, users, groups, screens or settings changed: every session reads them again.
void DireitosAlterados();

} // namespace DireitosSessao
