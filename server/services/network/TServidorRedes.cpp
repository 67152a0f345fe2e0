/*
 * Serves the partner network calls of a session from two databases: the directory, which lists
 * networks and members, and the database of the network a call names. Calls that read network data
 * go through rede(), which checks membership and repoints the session's network connection, so
 * such a call also changes what RedeSessao::Atual returns. Searches and counts take the client's
 * SQL, have RedeCondicao check and rebuild it on the connection it will run on, and execute only
 * the rebuilt text. GetDataSet then empties withheld columns in the result. Registrar binds each
 * method to its public name and the right it requires.
 */
#include "server/services/network/TServidorRedes.h"

#include "common/TelasSistema.h"
#include "common/RedeConsultas.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConexaoCentral.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"
#include "server/services/network/RedeCondicao.h"
#include "server/services/network/RedeMascara.h"
#include "server/services/network/RedeSessao.h"
#include "server/services/property/AutoCompletar.h"
#include "server/services/property/BairrosConsultas.h"
#include "server/services/property/TServidorImovel.h"

#include <QStringList>

namespace {

// Builds the one-entry map of a bound parameter, so that values reach the statement as parameters
// and are not pasted into its text.
QVariantMap parametro(const char *nome, const QVariant &valor)
{
    return {{QString::fromLatin1(nome), valor}};
}

// The column part of an auto-complete's Campo ("imovels.endereco COLLATE PT_BR" gives "endereco").
QString colunaDoCampo(const QString &Campo)
{
    // The trim comes first because a leading space would make the first word empty. The part after
    // the last dot also works for a bare column name, and the lower case matches the names kept in
    // ColunasRetidas.
    return Campo.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), -1).toLower();
}

} // namespace

// Defined here, where Connection is a complete type: the header only declares it, and destroying
// the unique_ptr member needs the full definition.
TServidorRedes::TServidorRedes() = default;
TServidorRedes::~TServidorRedes() = default;

Connection &TServidorRedes::diretorio()
{
    // Called for its exceptions, on each use and not just the first: a session without a login or
    // a cloud account is refused even when the directory connection already exists.
    RedeSessao::ContaDaSessao();
    // Opened at the first use and then kept as long as this object lives.
    if (!m_diretorio)
        m_diretorio = ConexaoCentralConfigurar();
    return *m_diretorio;
}

// Repeats the directory lookup on each call, so a network or membership turned inactive is refused
// from the next call on. The connection and the RedeAberta behind Atual belong together; read
// Atual after this call, not before.
Connection &TServidorRedes::rede(const QString &RedeNome)
{
    return RedeSessao::Abrir(diretorio(), RedeNome);
}

void TServidorRedes::AlterarRedeConexao(QString RedeNome)
{
    // The returned connection is dropped on purpose: the effect wanted is the session's network
    // connection now pointing at this network.
    rede(RedeNome);
}

QString TServidorRedes::AutoCompletar(QString RedeNome, QString Campo, QString Tabela, bool ExibirInativos)
{
    Connection &conexao = rede(RedeNome);
    // The values of an address some member withholds would show it: only a network whose members all
    // show addresses lists them.
    const RedeAberta &aberta = RedeSessao::Atual();
    // The values come as one list with no member id per entry, so they cannot be filtered by
    // member as rows can. With 5 members of which 4 show addresses, 4 < 5 and the list is empty;
    // columns outside the withheld set skip this test.
    if (RedeCondicao::ColunasRetidas(QStringLiteral("imovels")).contains(colunaDoCampo(Campo))
        && (aberta.retidosDeTodos.contains(QStringLiteral("imovels"))
            || aberta.parceirosQueExibem(QStringLiteral("imovels")).size() < aberta.parceiros.size()))
        return {};
    return AutoCompletarValores(conexao, Campo, Tabela, ExibirInativos);
}

// Hands back the text of the statement only; nothing is run and no network is opened.
QString TServidorRedes::GetImovelComissaosSql(qint32 ImovelId)
{
    return RedeConsultas::ImovelComissaosSql(ImovelId);
}

QString TServidorRedes::GetImovelProprietarioSql(qint32 ImovelId)
{
    return RedeConsultas::ImovelProprietariosSql(ImovelId);
}

QString TServidorRedes::GetPreCadastroCorretor(QString RedeNome, qint32 PreCadastroId)
{
    // The inner query finds the lead's broker and the outer one requires inativo = 'Não', so a
    // lead whose broker is inactive matches no row.
    return ConsultaServidor::Texto(rede(RedeNome),
                                   QStringLiteral("SELECT nomerazao FROM corretors WHERE id = (SELECT corretor_id FROM precadastros "
                                                  "WHERE id = :precadastro_id) AND inativo = 'Não' ORDER BY nomerazao ASC"),
                                   parametro("precadastro_id", PreCadastroId));
}

DataPacket TServidorRedes::GetPreCadastroPerfil(QString RedeNome, qint32 PreCadastroId)
{
    return ConsultaServidor::Leitor(rede(RedeNome),
                                    QStringLiteral("SELECT id, interessado, tipoimovel, valorinicial, valorfinal, suite, dormitorio, vaga, "
                                                   "areainicial, areafinal, areaterinicial, areaterfinal, areautilinicial, areautilfinal "
                                                   "FROM precadastro_perfils WHERE precadastro_id = :precadastro_id"),
                                    parametro("precadastro_id", PreCadastroId));
}

QString TServidorRedes::GetPreCadastroPerfilBairros(QString RedeNome, qint32 PerfilId)
{
    // Takes the id of a profile, not of a lead. Two rows "Centro" and "Jardim" come back as
    // "Centro, Jardim", in alphabetical order.
    return ConsultaServidor::Textos(rede(RedeNome),
                                    QStringLiteral("SELECT bairro FROM precadastro_perfil_bairros WHERE precadastro_perfil_id = :precadastro_perfil_id "
                                                   "ORDER BY bairro"),
                                    parametro("precadastro_perfil_id", PerfilId))
        .join(QStringLiteral(", "));
}

QString TServidorRedes::GetPreCadastroVeiculoComunicacao(QString RedeNome, qint32 PreCadastroId)
{
    return ConsultaServidor::Texto(rede(RedeNome),
                                   QStringLiteral("SELECT nome FROM veiculocomunicacaos WHERE id = (SELECT veiculocomunicacao_id "
                                                  "FROM precadastros WHERE id = :precadastro_id)"),
                                   parametro("precadastro_id", PreCadastroId));
}

DataPacket TServidorRedes::GetBairros(QString RedeNome, QString Cidades)
{
    return BairrosConsultar(rede(RedeNome), Cidades);
}

DataPacket TServidorRedes::GetCidades(QString RedeNome)
{
    return CidadesConsultar(rede(RedeNome));
}

QString TServidorRedes::GetCidadeUf(QString RedeNome, qint32 BairroId)
{
    return CidadeUfConsultar(rede(RedeNome), BairroId);
}

QString TServidorRedes::GetRedeNomeByRedeId(qint32 RedeId)
{
    // Asks the directory alone, so the session's network connection stays where it was.
    return ConsultaServidor::Texto(diretorio(), QStringLiteral("SELECT nome FROM redes WHERE id = :rede_id"), parametro("rede_id", RedeId));
}

// Runs a client's search on one network. The account is checked before anything is opened, and the
// network is opened before the SQL is judged, because RedeCondicao looks up columns on that
// connection and montar needs the members' settings.
DataPacket TServidorRedes::GetDataSet(QString ContaLogada, QString RedeNome, QString SQL, bool WhereParceiroAdd)
{
    RedeSessao::ExigirContaDaSessao(ContaLogada);
    Connection &conexao = rede(RedeNome);
    const RedeAberta &aberta = RedeSessao::Atual();
    const RedeCondicao condicao(conexao, SQL);
    // With WhereParceiroAdd and a caller whose member id is 7, the rows of member 7 are left out;
    // without it nullopt keeps them in.
    DataPacket pacote = ConsultaServidor::Leitor(
        conexao, condicao.montar(&aberta, WhereParceiroAdd ? std::optional<qint32>(aberta.parceiroId) : std::nullopt));
    // The statement drops a withholding member's rows only when the condition names a withheld
    // column. Otherwise those rows are in the packet, and their withheld columns must be emptied
    // before it is returned.
    RedeMascarar(pacote, aberta, condicao.consulta().dadosDe);
    return pacote;
}

QString TServidorRedes::GetDados(QString RedeNome)
{
    // Reads the row with member id 0, which GetParceiros leaves out by asking for ids above 0.
    Reader dados = rede(RedeNome).query(QStringLiteral("SELECT sitedominio, empresaemail FROM parametrizacaos WHERE rede_parceiro_id = 0"));
    // Without a row the separator is still returned, so the answer keeps its two parts, both
    // empty.
    if (!dados.next())
        return QStringLiteral(";");
    return ConsultaServidor::TextoServidor(dados.value(0)) + QLatin1Char(';') + ConsultaServidor::TextoServidor(dados.value(1));
}

DataPacket TServidorRedes::GetParceiros(QString RedeNome)
{
    // The trade name is used when it is neither null nor empty, otherwise the registered name; the
    // alias gives both the same column name.
    return ConsultaServidor::Leitor(rede(RedeNome),
                                    QStringLiteral("SELECT rede_parceiro_id, (IF (COALESCE(empresaapelidofantasia, '') <> '', "
                                                   "empresaapelidofantasia, empresanomerazao)) AS empresanomerazao , empresatelefone1, "
                                                   "empresaemail FROM parametrizacaos WHERE rede_parceiro_id > 0"));
}

DataPacket TServidorRedes::GetParceiroDefinicoes(QString RedeNome)
{
    // Only a member sees the other members' settings.
    rede(RedeNome);
    // The settings are stored in the directory, so the query runs there; the network was opened
    // above just to refuse callers who are not active members.
    return ConsultaServidor::Leitor(diretorio(),
                                    QStringLiteral("SELECT rede_parceiros.id AS rede_parceiro_id, definicoes, rede_parceiros.conta AS "
                                                   "rede_parceiro_conta FROM redes INNER JOIN rede_parceiros ON redes.id = "
                                                   "rede_parceiros.rede_id WHERE redes.nome = :rede_nome"),
                                    parametro("rede_nome", RedeNome));
}

QString TServidorRedes::ContaByRedeNome(QString RedeNome)
{
    const QString conta = ConsultaServidor::Texto(diretorio(), QStringLiteral("SELECT redes.conta AS conta FROM redes WHERE redes.nome = :rede_nome "),
                                                  parametro("rede_nome", RedeNome));
    // An unknown network and one with a blank account give the same "Sem conta"; any other account
    // is returned untrimmed.
    return conta.trimmed().isEmpty() ? QStringLiteral("Sem conta") : conta;
}

qint32 TServidorRedes::RedeIdByRedeNome(QString RedeNome)
{
    // The join passes over networks without members, and MIN settles a shared name: ids 4 and 9
    // give 4.
    return qint32(ConsultaServidor::Inteiro(diretorio(),
                                            QStringLiteral("SELECT MIN(redes.id) AS rede_id FROM redes INNER JOIN rede_parceiros ON redes.id = "
                                                           "rede_parceiros.rede_id WHERE redes.nome = :nome"),
                                            parametro("nome", RedeNome)));
}

qint32 TServidorRedes::RedeParceiroId(QString RedeNome, QString ContaLogada)
{
    // Must precede the query, which looks up the membership by the account the client sent.
    RedeSessao::ExigirContaDaSessao(ContaLogada);
    return qint32(ConsultaServidor::Inteiro(diretorio(),
                                            QStringLiteral("SELECT rede_parceiros.id AS parceiroid FROM rede_parceiros INNER JOIN redes ON "
                                                           "rede_parceiros.rede_id = redes.id WHERE redes.nome = :rede_nome AND "
                                                           "rede_parceiros.conta = :conta"),
                                            {{QStringLiteral("rede_nome"), RedeNome}, {QStringLiteral("conta"), ContaLogada}}));
}

// Counts the same search on the caller's own database and then on each named network, for example
// "minha:12;RedeA:30;RedeB:5". An error in one network ends the whole call with no partial totals,
// and after a full run the session stays on the last network of the list.
QString TServidorRedes::GetSQLCount(QString ContaLogada, QString RedesNomes, QString SQL)
{
    RedeSessao::ExigirContaDaSessao(ContaLogada);
    Connection &propria = SessaoServidor::ConexaoPrincipal();
    // A null network means the caller's own database: no member's settings apply and no rows are
    // excluded.
    QStringList totais{ContaLogada + QLatin1Char(':')
                       + QString::number(ConsultaServidor::Inteiro(propria, RedeCondicao(propria, SQL).montar(nullptr)))};
    // Splitting an empty string would give one empty name, and the loop would try to open a
    // network called "".
    if (RedesNomes.isEmpty())
        return totais.join(QLatin1Char(';'));
    for (const QString &nome : RedesNomes.split(QLatin1Char(';'))) {
        Connection &conexao = rede(nome);
        // Fetched again in each round, since opening a network stores a new RedeAberta in the
        // session.
        const RedeAberta &aberta = RedeSessao::Atual();
        // The SQL is judged anew for each network because columns are looked up per connection.
        // The caller's own rows are excluded here, as the first total already counts the caller's
        // own database.
        const QString sql = RedeCondicao(conexao, SQL).montar(&aberta, aberta.parceiroId);
        totais.append(nome + QLatin1Char(':') + QString::number(ConsultaServidor::Inteiro(conexao, sql)));
    }
    return totais.join(QLatin1Char(';'));
}

bool TServidorRedes::ImovelFotoExiste(QString RedeNome, qint32 ImovelId)
{
    // The leading :: selects the free function; the bare name would find this method instead.
    return ::ImovelFotoExiste(rede(RedeNome), ImovelId);
}

void TServidorRedes::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using A = Direito::Acao;
    // The partners' properties and leads come to the searches of the agency's own; the partner network's
    // definitions, lookups and connection need no right (what a partner sees of another agency is the
    // network's own rule).
    const Direito Pesquisas = Direito(TelasSistema::Imovel, A::Consulta).Ou(TelasSistema::PreCadastro, A::Consulta);
    // Narrower than Pesquisas, which accepts either right: these two guard methods that serve only
    // properties or only leads, while GetDataSet and GetSQLCount take statements about both kinds.
    const Direito Imoveis(TelasSistema::Imovel, A::Consulta);
    const Direito PreCadastros(TelasSistema::PreCadastro, A::Consulta);
    // Clients call by these strings, so renaming a C++ method must leave its string unchanged. A
    // new method needs its own entry here, with a right chosen to fit the data it returns.
    registro.registerClass<TServidorRedes>(nome)
        .method(QStringLiteral("AutoCompletar"), &TServidorRedes::AutoCompletar, Direito::Livre())
        .method(QStringLiteral("ImovelFotoExiste"), &TServidorRedes::ImovelFotoExiste, Imoveis)
        .method(QStringLiteral("GetImovelProprietarioSql"), &TServidorRedes::GetImovelProprietarioSql, Imoveis)
        .method(QStringLiteral("GetImovelComissaosSql"), &TServidorRedes::GetImovelComissaosSql, Imoveis)
        .method(QStringLiteral("GetPreCadastroPerfil"), &TServidorRedes::GetPreCadastroPerfil, PreCadastros)
        .method(QStringLiteral("GetPreCadastroPerfilBairros"), &TServidorRedes::GetPreCadastroPerfilBairros, PreCadastros)
        .method(QStringLiteral("GetPreCadastroCorretor"), &TServidorRedes::GetPreCadastroCorretor, PreCadastros)
        .method(QStringLiteral("GetPreCadastroVeiculoComunicacao"), &TServidorRedes::GetPreCadastroVeiculoComunicacao, PreCadastros)
        .method(QStringLiteral("GetBairros"), &TServidorRedes::GetBairros, Direito::Livre())
        .method(QStringLiteral("GetCidades"), &TServidorRedes::GetCidades, Direito::Livre())
        .method(QStringLiteral("GetCidadeUf"), &TServidorRedes::GetCidadeUf, Direito::Livre())
        .method(QStringLiteral("GetDados"), &TServidorRedes::GetDados, Direito::Livre())
        .method(QStringLiteral("GetDataSet"), &TServidorRedes::GetDataSet, Pesquisas)
        .method(QStringLiteral("GetParceiros"), &TServidorRedes::GetParceiros, Direito::Livre())
        .method(QStringLiteral("GetParceiroDefinicoes"), &TServidorRedes::GetParceiroDefinicoes, Direito::Livre())
        .method(QStringLiteral("GetRedeNomeByRedeId"), &TServidorRedes::GetRedeNomeByRedeId, Direito::Livre())
        .method(QStringLiteral("GetSQLCount"), &TServidorRedes::GetSQLCount, Pesquisas)
        .method(QStringLiteral("ContaByRedeNome"), &TServidorRedes::ContaByRedeNome, Direito::Livre())
        .method(QStringLiteral("RedeIdByRedeNome"), &TServidorRedes::RedeIdByRedeNome, Direito::Livre())
        .method(QStringLiteral("RedeParceiroId"), &TServidorRedes::RedeParceiroId, Direito::Livre())
        .method(QStringLiteral("AlterarRedeConexao"), &TServidorRedes::AlterarRedeConexao, Direito::Livre());
}
