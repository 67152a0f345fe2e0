/*
 * Withholds property addresses from freelance brokers in the answers of the property search. Abrir
 * judges the client's statement at the first packet and keeps the verdict for the later ones. For
 * each packet it then lets the caller read the rows, decodes them, drops or masks the hidden ones
 * and encodes the answer again. The condition check and the masking share one set of address
 * columns, held in lower case, so names are lowered before they are looked up.
 */
#include "server/core/PesquisaImovelAcesso.h"

#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "platform/data/SqlWords.h"
#include "platform/packet/ProviderMessages.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"

#include <QHash>

namespace PesquisaImovelAcesso {

namespace {

const QSet<QString> &Enderecos()
{
    static const QSet<QString> colunas{QStringLiteral("endereco"),  QStringLiteral("numero"),   QStringLiteral("complemento"),
                                       QStringLiteral("cep"),       QStringLiteral("tipoendereco"), QStringLiteral("latitude"),
                                       QStringLiteral("longitude")};
    return colunas;
}

} // namespace

bool EnderecosRetidos()
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    return direitos.corretorFreeLancer && !direitos.AdmOuAdmFuncao();
}

bool ColunaEndereco(const QString &tabela, const QString &coluna)
{
    const QString t = tabela.toLower();
    const QString c = coluna.toLower();
    return (t == QLatin1String("imovels") && Enderecos().contains(c)) || (t == QLatin1String("empreendimentos") && c == QLatin1String("nome"));
}

// Everything outside the column lists counts, ORDER BY included, because sorting by an address
// would also reveal something about it.
bool CondicaoNomeiaEndereco(const QString &sql, bool mysql)
{
    const QList<SqlWord> palavras = SqlWords::of(sql, mysql ? DatabaseKind::MySQL : DatabaseKind::Firebird).words;
    int profundidade = 0;
    QList<int> listas; // the depths of the column lists being read
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const SqlWord &p = palavras[i];
        if (p.isSymbol(u'(')) {
            ++profundidade;
        } else if (p.isSymbol(u')')) {
            --profundidade;
        } else if (p.is("select")) {
            // A list ends only at a FROM of its own depth, so the one inside EXTRACT(YEAR FROM x)
            // does not close it. In "SELECT a, (SELECT cep FROM t) FROM imovels WHERE numero = 1"
            // the depths 0 and 1 are pushed, 1 and then 0 are popped, cep is skipped and numero is
            // found.
            listas.append(profundidade);
        } else if (p.is("from") && !listas.isEmpty() && listas.last() == profundidade) {
            listas.removeLast();
        } else if (listas.isEmpty() && p.kind == SqlWord::Word) {
            const bool qualificada = i >= 2 && palavras[i - 1].isSymbol(u'.');
            // A name without its table is the property's (or the derived tables' columns of it).
            if (ColunaEndereco(qualificada ? palavras[i - 2].text : QStringLiteral("imovels"), p.text)
                || (!qualificada && p.text == QLatin1String("nome")))
                return true;
        }
    }
    return false;
}

// A property is hidden when it has broker rows and none is the session's. With brokers 2 and 3 on
// property 5, broker 3 does not get id 5 in the set and broker 4 does; a property without broker
// rows is never in it.
QSet<qint64> ImoveisOcultos()
{
    Reader linhas = SessaoServidor::ConexaoPrincipal().query(
        QStringLiteral("SELECT DISTINCT c.imovel_id FROM imovel_comissaos c WHERE c.imovel_id IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM imovel_comissaos m WHERE m.imovel_id = c.imovel_id AND m.corretor_id = :corretor_id)"),
        {{QStringLiteral("corretor_id"), DireitosSessao::Atuais().corretorId}});
    QSet<qint64> ids;
    while (linhas.next())
        ids.insert(linhas.value(0).toLongLong());
    return ids;
}

void EnderecosOcultar(DataPacket &pacote, const std::function<bool(const QVariantList &)> &oculta)
{
    QList<int> colunas;
    int endereco = -1;
    for (int c = 0; c < pacote.fields.size(); ++c) {
        const QString nome = pacote.fields[c].name.toLower();
        if (nome == QLatin1String("endereco"))
            endereco = c;
        else if (Enderecos().contains(nome) || nome == QLatin1String("nome")) // the search's development is "nome"
            colunas.append(c);
    }
    for (QVariantList &linha : pacote.rows) {
        if (!oculta(linha))
            continue;
        // The size tests allow for rows shorter than the field list, and endereco stays -1 when
        // the packet has no such column.
        if (endereco >= 0 && endereco < linha.size())
            linha[endereco] = QStringLiteral("Não informado");
        for (int c : std::as_const(colunas))
            if (c < linha.size())
                linha[c] = QString();
    }
}

bool Regida(const QString &provider)
{
    return provider.compare(QLatin1String("dspPesquisaImovel"), Qt::CaseInsensitive) == 0;
}

QByteArray Abrir(const Provider &provider, const QCborMap &request, const std::function<QByteArray()> &ler)
{
    if (!EnderecosRetidos())
        return ler();
    // Whether the statement names an address, from its first packet to its last (a session's calls
    // run on its own thread, with its own providers).
    thread_local QHash<const Provider *, bool> deixarFora;
    const OpenRequest pedido = OpenRequest::fromCbor(request);
    // Only a request without a cursor starts a read, so only it sets the verdict, replacing the
    // one from this provider's previous read.
    if (!pedido.cursor)
        deixarFora[&provider] = CondicaoNomeiaEndereco(pedido.commandText, provider.connection()->kind() == DatabaseKind::MySQL);
    const QSet<qint64> ocultos = ImoveisOcultos();
    OpenAnswer resposta = OpenAnswer::decode(ler());
    const int coluna = resposta.packet.fieldIndex(QStringLiteral("imovel_id"));
    // Without an imovel_id column no row can be tied to a property, so all of them count as
    // hidden.
    const auto oculta = [&](const QVariantList &linha) { return coluna < 0 || ocultos.contains(linha.value(coluna).toLongLong()); };
    if (deixarFora.value(&provider))
        resposta.packet.rows.removeIf(oculta);
    EnderecosOcultar(resposta.packet, oculta);
    // These encoded forms date from before the rows were changed, so they are emptied before the
    // packet is encoded again.
    resposta.encoded.clear();
    resposta.encodedRows = {};
    return resposta.encode();
}

} // namespace PesquisaImovelAcesso
