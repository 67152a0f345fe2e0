#include "server/core/PesquisaPadraoAcesso.h"

#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "server/core/DireitosProvider.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"

#include <QSet>
#include <QSqlRecord>
#include <optional>

namespace PesquisaPadraoAcesso {

namespace {

const QSet<QString> Tabelas{QStringLiteral("proprietarios"), QStringLiteral("fiadoravalistas"), QStringLiteral("corretors"),
                            QStringLiteral("outros"),        QStringLiteral("inquilinocompradors"), QStringLiteral("precadastros")};

QSet<qint64> ids(const QString &sql, const QVariantMap &parametros)
{
    Reader linhas = SessaoServidor::ConexaoPrincipal().query(sql, parametros);
    QSet<qint64> saida;
    while (linhas.next())
        saida.insert(linhas.value(0).toLongLong());
    return saida;
}

// The owners the user may see; nothing for all of them.
std::optional<QSet<qint64>> proprietarios(const DireitosUsuario &d)
{
    const QVariantMap usuario{{QStringLiteral("usuario_id"), d.usuarioId}};
    switch (DireitosProvider::AcessoProprietarios(d)) {
    case DireitosProvider::ProprietarioAcesso::Administrador:
        return std::nullopt;
    case DireitosProvider::ProprietarioAcesso::Corretor:
        return ids(QStringLiteral("SELECT id FROM proprietarios WHERE id IN (SELECT imovel_partilhas.proprietario_id"
                                  " FROM imovel_comissaos INNER JOIN imovel_partilhas"
                                  " ON imovel_comissaos.imovel_id = imovel_partilhas.imovel_id"
                                  " WHERE imovel_comissaos.corretor_id = :corretor_id) OR usuario_id = :usuario_id"),
                   {{QStringLiteral("usuario_id"), d.usuarioId}, {QStringLiteral("corretor_id"), d.corretorId}});
    default:
        return ids(QStringLiteral("SELECT id FROM proprietarios WHERE confidencial = 'Não' OR usuario_id = :usuario_id"), usuario);
    }
}

// The leads the user may see (his own and those of no broker); nothing for all of them.
std::optional<QSet<qint64>> preCadastros(const DireitosUsuario &d)
{
    if (d.administrador)
        return std::nullopt;
    if (d.corretorId > 0)
        return ids(QStringLiteral("SELECT id FROM precadastros WHERE corretor_id = :corretor_id OR corretor_id IS NULL"),
                   {{QStringLiteral("corretor_id"), d.corretorId}});
    return ids(QStringLiteral("SELECT id FROM precadastros WHERE corretor_id IS NULL"), {});
}

} // namespace

bool Regida(const QString &provider)
{
    return provider.compare(QLatin1String("dspPesquisaPadrao"), Qt::CaseInsensitive) == 0;
}

QByteArray Abrir(Provider &provider, const QCborMap &request)
{
    const OpenRequest pedido = OpenRequest::fromCbor(request);
    if (pedido.cursor) // the rows after the first packet were filtered with it
        return provider.open(pedido).encode();
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    provider.setRowFilter([donos = proprietarios(direitos), leads = preCadastros(direitos), id = -2,
                           tipo = -2](const Reader &linha) mutable {
        if (id == -2) {
            const QSqlRecord r = linha.record();
            id = r.indexOf(QStringLiteral("id"));
            tipo = r.indexOf(QStringLiteral("tipocadastro"));
        }
        if (id < 0 || tipo < 0)
            return false; // (the provider refuses a text without its fields first)
        const QString tabela = linha.value(tipo).toString().trimmed().toLower();
        const qint64 chave = linha.value(id).toLongLong();
        if (tabela == QLatin1String("proprietarios"))
            return !donos || donos->contains(chave);
        if (tabela == QLatin1String("precadastros"))
            return !leads || leads->contains(chave);
        return Tabelas.contains(tabela);
    });
    return provider.open(pedido).encode();
}

} // namespace PesquisaPadraoAcesso
