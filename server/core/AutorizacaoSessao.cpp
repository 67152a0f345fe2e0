/*
 * Keeps the authorisation state as texts in a session, so nothing is held here between calls. The
 * failure counter and Registrar act on the calling session, while Concedida and Ultima read
 * whichever session they are given. Registrar leaves two records, which those two read separately:
 * the latest authorisation and one mark per purpose.
 */
#include "server/core/AutorizacaoSessao.h"

#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"

namespace {
const QString ChaveFalhas = QStringLiteral("autorizacaofalhas");
const QString ChaveFinalidade = QStringLiteral("autorizacaofinalidade");
const QString ChaveUsuario = QStringLiteral("autorizacaousuarioid");
const QString ChaveMomento = QStringLiteral("autorizacaomomento");
const QString ChaveConcedida = QStringLiteral("autorizacaoconcedida:");
} // namespace

namespace AutorizacaoSessao {

int Falhas()
{
    // Text that is empty or not a number converts to 0, which is how the value FalhasZerar leaves
    // is counted.
    return CallContext::session().text(ChaveFalhas).toInt();
}

int RegistrarFalha()
{
    const int falhas = Falhas() + 1;
    CallContext::session().setText(ChaveFalhas, QString::number(falhas));
    return falhas;
}

void FalhasZerar()
{
    CallContext::session().setText(ChaveFalhas, QString());
}

void Registrar(const Autorizacao &autorizacao)
{
    Session &sessao = CallContext::session();
    sessao.setText(ChaveFinalidade, autorizacao.finalidade);
    sessao.setText(ChaveUsuario, QString::number(autorizacao.usuarioId));
    sessao.setText(ChaveMomento, autorizacao.momento.toString(Qt::ISODateWithMs));
    // The purpose is part of this key, so after "Administrador" and then "Anotacao" Ultima answers
    // only the second, while Concedida holds for both.
    sessao.setText(ChaveConcedida + autorizacao.finalidade, QString::number(autorizacao.usuarioId));
}

bool Concedida(const Session &sessao, const QString &finalidade)
{
    return !finalidade.isEmpty() && !sessao.text(ChaveConcedida + finalidade).isEmpty();
}

std::optional<Autorizacao> Ultima(const Session &sessao)
{
    const QString finalidade = sessao.text(ChaveFinalidade);
    if (finalidade.isEmpty())
        return std::nullopt;
    return Autorizacao{finalidade, sessao.text(ChaveUsuario).toInt(),
                       QDateTime::fromString(sessao.text(ChaveMomento), Qt::ISODateWithMs)};
}

} // namespace AutorizacaoSessao
