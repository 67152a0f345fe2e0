#include "server/core/AnotacoesRegras.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "platform/packet/Delta.h"
#include "platform/rpc/server/CallContext.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"

#include <QSet>
#include <QSqlRecord>

namespace AnotacoesRegras {

namespace {

bool vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

void definir(DeltaRecord &registro, int campo, const QVariant &valor)
{
    registro.newValues[campo] = valor;
    registro.unchanged[campo] = false;
}

} // namespace

bool Regida(const QString &tabela)
{
    return tabela.trimmed().compare(QLatin1String("anotacaos"), Qt::CaseInsensitive) == 0;
}

void AntesAbrir(Connection &conexao, Provider &provider)
{
    if (DireitosSessao::Atuais().administrador)
        return;
    Reader ocultas = conexao.query(
        QStringLiteral("SELECT id FROM anotacaos WHERE privado = 'Sim' AND (usuario_id IS NULL OR usuario_id <> :usuario_id)"
                       " AND NOT EXISTS (SELECT 1 FROM anotacao_enviados WHERE anotacao_enviados.anotacao_id = anotacaos.id"
                       " AND anotacao_enviados.usuario_id = :usuario_id)"),
        {{QStringLiteral("usuario_id"), SessaoServidor::UsuarioId()}});
    QSet<qint64> ids;
    while (ocultas.next())
        ids.insert(ocultas.value(0).toLongLong());
    if (ids.isEmpty())
        return;
    provider.setRowFilter([ids = std::move(ids), coluna = -2](const Reader &linha) mutable {
        if (coluna == -2)
            coluna = linha.record().indexOf(QStringLiteral("id"));
        return coluna >= 0 && !ids.contains(linha.value(coluna).toLongLong());
    });
}

void AntesGravar(Delta &delta)
{
    const int autor = delta.fieldIndex(QStringLiteral("usuariode_id"));
    const int destinatario = delta.fieldIndex(QStringLiteral("usuariopara_id"));
    const int lido = delta.fieldIndex(QStringLiteral("lido"));
    const qint64 usuario = SessaoServidor::UsuarioId();
    const bool autorizado = AutorizacaoSessao::Concedida(CallContext::session(), QStringLiteral("Anotacao"));
    for (DeltaRecord &registro : delta.records) {
        if (registro.kind == DeltaKind::Delete)
            continue;
        if (autor >= 0) {
            const QVariant de = registro.currentValue(autor);
            const bool outroAutor = registro.kind == DeltaKind::Insert
                                        ? !vazio(de) && de.toLongLong() != usuario
                                        : !registro.isUnchanged(autor) && de != registro.oldValues.value(autor);
            if (outroAutor && !autorizado)
                throw AppError(QStringLiteral("O autor da anotação só pode ser alterado com a autorização de um administrador."));
            if (registro.kind == DeltaKind::Insert && vazio(de))
                definir(registro, autor, usuario);
        }
        if (lido < 0 || destinatario < 0)
            continue;
        const QVariant para = registro.currentValue(destinatario);
        const bool deOutro = !vazio(para) && para.toLongLong() != usuario;
        if (registro.kind == DeltaKind::Insert)
            definir(registro, lido, deOutro ? QStringLiteral("Não") : QStringLiteral("Sim"));
        else if (deOutro)
            definir(registro, lido, QStringLiteral("Não"));
    }
}

} // namespace AnotacoesRegras
