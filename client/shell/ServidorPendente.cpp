#include "client/shell/ServidorPendente.h"

#include "platform/rpc/client/RemoteError.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// The name the server's "not found" refusal gives: "TServidorUsuario" (class), "TServidorUsuario.Logado"
// (method) or "dspUsuario" (provider); empty for any other message.
QString nomeAusente(const QString &mensagem)
{
    static const QRegularExpression recusa(
        QStringLiteral("^(?:Classe remota não encontrada|Método remoto não encontrado|Provedor não encontrado): (\\S+)$"));
    const QRegularExpressionMatch m = recusa.match(mensagem);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool pendente(const QString &ausente)
{
    for (const QString &recurso : ServidorPendente::Recursos()) {
        const QString classe = recurso.section(QLatin1Char('.'), 0, 0);
        const QString membro = recurso.section(QLatin1Char('.'), 1);
        if (ausente == recurso || ausente == classe || ausente.compare(membro, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

namespace ServidorPendente {

const QStringList &Recursos()
{
    static const QStringList recursos{
        // The data sets the shell opens, from the modules' provider tables.
        QStringLiteral("TDMF.dspContaParaBaixa"),
    };
    return recursos;
}

bool Tolerar(const std::function<void()> &chamada)
{
    try {
        chamada();
        return true;
    } catch (const RemoteError &e) {
        const QString ausente = nomeAusente(e.serverMessage());
        if (ausente.isEmpty() || !pendente(ausente))
            throw;
        qWarning().noquote() << QStringLiteral("O servidor ainda não oferece %1: passo ignorado.").arg(ausente);
        return false;
    }
}

} // namespace ServidorPendente
