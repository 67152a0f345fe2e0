/*
 * Answers the property screens' small questions and writes, mostly one SQL statement per method on
 * the session's main connection. Values travel as bound parameters; the few pieces put into the
 * SQL text are chosen by the code or checked against a fixed list first. Where MySQL and Firebird
 * differ, the method asks the connection for its kind and picks the wording. Two methods work
 * instead on the query text held by the session's TDMC instance, so their effect lasts beyond the
 * call. Registrar, at the end, gives each method its call name and the right it needs.
 */
#include "server/services/property/TServidorImovel.h"

#include "platform/core/Clock.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/Session.h"
#include "schema/IdSource.h"
#include "server/core/ConsultaServidor.h"
#include "common/TelasSistema.h"
#include "server/core/DMDC.h"
#include "server/core/Direito.h"
#include "common/imagem/Miniatura.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/core/TscServerContainer.h"
#include "server/core/PesquisaImovelAcesso.h"
#include "server/services/property/AutoCompletar.h"

#include <QStringList>

namespace {

// Looked up again at each use, so no connection is kept between calls. Methods that need the same
// connection for several steps, or its kind, hold the reference in a local named banco.
Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// Serves the statements whose only placeholder is :imovel_id; one with further placeholders builds
// its own map.
QVariantMap imovel(qint32 ImovelId)
{
    return {{QStringLiteral("imovel_id"), ImovelId}};
}

// Where in the country: in Brazil, or abroad.
QString condicaoPais(bool Exterior)
{
    // The text starts with WHERE, so it fits only a SELECT that has no condition yet and ends in a
    // space. A property whose pais is NULL falls on neither side, because SQL compares NULL as
    // neither equal nor different.
    return Exterior ? QStringLiteral("WHERE pais <> 'Brasil'") : QStringLiteral("WHERE pais = 'Brasil'");
}

// The last day of a rental: VIGENCIA counts days for a holiday let charged by the day, months for
// every other kind.
QString datafinalLocacao(DatabaseKind tipo)
{
    // The first day counts as part of the term, hence the day taken off. Starting on 10 January, a
    // daily let of 5 ends on 14 January (10 + 4), and a rental of 12 months ends on 9 January of
    // the next year.
    if (tipo == DatabaseKind::MySQL)
        return QStringLiteral("CASE WHEN tipolocacao = 'Temporada (cobrar por dia)' THEN DATE_ADD(datavigorar, INTERVAL (vigencia - 1) DAY) "
                              "ELSE DATE_SUB(DATE_ADD(datavigorar, INTERVAL vigencia MONTH), INTERVAL 1 DAY) END");
    // The same dates in Firebird's form, where DATEADD takes the unit, the amount and the date.
    return QStringLiteral("CASE WHEN tipolocacao = 'Temporada (cobrar por dia)' THEN DATEADD(DAY, vigencia - 1, datavigorar) "
                          "ELSE DATEADD(DAY, -1, DATEADD(MONTH, vigencia, datavigorar)) END");
}

// The calling session's instance of the registers' data module.
TDMC &moduloCadastros()
{
    // The name looked up and the type of the cast must stay in step, as static_cast checks nothing
    // at run time.
    const auto &classe = TscServerContainer::instancia().registro().requireClass(QStringLiteral("TDMC"));
    return *static_cast<TDMC *>(CallContext::session().instance(classe));
}

// Shared by SqlExisteWhere and SQLAlterar, so the text one inspects is the text the other
// replaces.
const QString ProvedorImovel = QStringLiteral("dspImovel");

// Videos and links keep their address where a photo keeps its picture.
bool MultimidiaEndereco(const QString &categoria)
{
    // The match is exact, accent and capitals included; any other category is handled as a
    // picture.
    return categoria == QStringLiteral("Vídeo YouTube") || categoria == QLatin1String("Link");
}

} // namespace

bool TServidorImovel::SqlExisteWhere()
{
    return moduloCadastros().SelecaoTexto(ProvedorImovel).contains(QLatin1String("Where"));
}

void TServidorImovel::SQLAlterar(QString SQL)
{
    moduloCadastros().SelecaoSubstituir(ProvedorImovel, SQL);
}

// A free function with the connection as a parameter, so that it can run on a database other than
// the session's; FotoExiste is the same check on the session's own.
bool ImovelFotoExiste(Connection &conexao, qint32 ImovelId)
{
    return ConsultaServidor::Inteiro(conexao, QStringLiteral("SELECT COUNT(*) AS total FROM imovel_multimidias WHERE imovel_id = :imovel_id"),
                                     imovel(ImovelId)) > 0;
}

void TServidorImovel::StatusDefinir(QString Status, qint32 ImovelId)
{
    // Compared letter for letter: "Alugado" passes, "alugado" does not. The check comes before the
    // update, so a refused status leaves the row as it was.
    static const QStringList status{QStringLiteral("Disponível"), QStringLiteral("Alugado"), QStringLiteral("Vendido"),
                                    QStringLiteral("Reservado"), QStringLiteral("Pendente")};
    if (!status.contains(Status))
        throw AppError(QStringLiteral("Situação de imóvel inválida: \"%1\".").arg(Status));
    conexao().execute(QStringLiteral("UPDATE imovels SET status = :status WHERE id = :imovel_id"),
                      {{QStringLiteral("status"), Status}, {QStringLiteral("imovel_id"), ImovelId}});
}

bool TServidorImovel::SubtipoEmUso(qint32 SubtipoId)
{
    // True from the first property that uses the subtype, whether that property is active or not.
    return ConsultaServidor::Inteiro(conexao(),
                                     QStringLiteral("SELECT COUNT(imovel_subtipo_id) AS total FROM imovels WHERE imovel_subtipo_id = :imovel_subtipo_id"),
                                     {{QStringLiteral("imovel_subtipo_id"), SubtipoId}}) > 0;
}

DataPacket TServidorImovel::Empreendimentos()
{
    // The inner join keeps only developments with at least one property, and DISTINCT reduces a
    // development with 30 properties to one row.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT empreendimentos.id, empreendimentos.nome FROM empreendimentos "
                                                              "INNER JOIN imovels ON empreendimentos.id = imovels.empreendimento_id"));
}

QString TServidorImovel::EnderecoCompleto(qint32 ImovelId)
{
    Reader linha = conexao().query(QStringLiteral("SELECT tipoendereco, endereco, numero, complemento, bairro, cidade, uf FROM imovels WHERE id = :id"),
                                   {{QStringLiteral("id"), ImovelId}});
    // An unknown id gives an empty text, not an error.
    if (!linha.next())
        return {};
    // Reads a column of the current row as text; a NULL column becomes an empty text, which the
    // test on complemento relies on.
    const auto campo = [&](const char *nome) { return linha.value(QLatin1String(nome)).toString(); };
    QString endereco = campo("tipoendereco") + QLatin1Char(' ') + campo("endereco") + QStringLiteral(", ") + campo("numero");
    // The separators depend on the complement: with one, "Rua das Flores, 10 - Apto 2 Centro
    // Santos SP"; without one, "Rua das Flores, 10 Centro - Santos - SP".
    if (!campo("complemento").isEmpty())
        endereco += QStringLiteral(" - ") + campo("complemento") + QLatin1Char(' ') + campo("bairro") + QLatin1Char(' ') + campo("cidade") +
                    QLatin1Char(' ') + campo("uf");
    else
        endereco += QLatin1Char(' ') + campo("bairro") + QStringLiteral(" - ") + campo("cidade") + QStringLiteral(" - ") + campo("uf");
    return endereco;
}

void TServidorImovel::ExcluirReservaExpiradas()
{
    // One reference for the transaction and both updates inside it, so they are committed or
    // undone together.
    Connection &banco = conexao();
    // Properties first, while their expired reservations still exist. A property rented or sold
    // since its reservation keeps its status; a failure must not look like a clean-up done.
    const QVariantMap hoje{{QStringLiteral("hoje"), Clock::today()}};
    TransacaoExecutarPropagar(banco, [&] {
        // A single reservation still valid keeps the property reserved. With today the 10th,
        // reservations valid until the 9th and the 12th leave the status alone, while one until
        // the 9th alone frees it. A reservation valid until today has not expired yet.
        banco.execute(QStringLiteral("UPDATE imovels SET status = 'Disponível' WHERE status = 'Reservado' AND id IN (SELECT DISTINCT imovel_id "
                                     "FROM reservas WHERE datavalidade < :hoje AND imovel_id NOT IN(SELECT imovel_id FROM reservas "
                                     "WHERE datavalidade >= :hoje) AND expirarautomatico = 'Sim')"),
                      hoje);
        // Uses the same date value as the update above, so a call that runs past midnight does not
        // delete reservations the update did not consider.
        banco.execute(QStringLiteral("DELETE FROM reservas WHERE datavalidade < :hoje AND expirarautomatico = 'Sim'"), hoje);
    });
}

void TServidorImovel::VencidosInativar()
{
    // The agency's rule, which every desktop applies as it starts: only when the settings ask for it.
    if (ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT imoveldataterminoinativar FROM parametrizacaos ORDER BY id")) != QLatin1String("Sim"))
        return;
    // The comparison is strict: a contract that ends today stays active until tomorrow. A property
    // without a final date is left alone, as NULL is not less than any date.
    conexao().execute(QStringLiteral("UPDATE imovels SET inativo = 'Sim' WHERE datafinalcontrato < :hoje"),
                      {{QStringLiteral("hoje"), Clock::today()}});
}

DataPacket TServidorImovel::Cidades(bool Exterior)
{
    // The trailing space before condicaoPais's WHERE is needed. There is no ORDER BY, so the
    // caller cannot count on an order.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT(cidade) FROM imovels ") + condicaoPais(Exterior));
}

DataPacket TServidorImovel::Bairros(QString Cidade)
{
    // Cidade matches anywhere in the city's name: "Paulo" finds both "São Paulo" and "Paulo
    // Afonso". An empty Cidade becomes "%%" and so takes in every named city. A neighbourhood name
    // found in several of the matching cities appears once.
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT distinct(bairros.nome) as bairro FROM bairros INNER JOIN municipios "
                                                   "ON bairros.municipio_id = municipios.id WHERE municipios.nome LIKE :cidade ORDER BY bairros.nome"),
                                    {{QStringLiteral("cidade"), QLatin1Char('%') + Cidade + QLatin1Char('%')}});
}

DataPacket TServidorImovel::Estados(bool Exterior)
{
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT(uf) FROM imovels ") + condicaoPais(Exterior));
}

DataPacket TServidorImovel::Paises()
{
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT(pais) FROM imovels WHERE pais <> 'Brasil'"));
}

bool TServidorImovel::FotoExiste(qint32 ImovelId)
{
    return ImovelFotoExiste(conexao(), ImovelId);
}

void TServidorImovel::FotosClonar(qint32 ImovelOrigemId, qint32 ImovelDestinoId)
{
    Connection &banco = conexao();
    // Decides three pieces of the statement below: the id column, the expression that fills it and
    // the form of the destination parameter.
    const bool mysql = banco.kind() == DatabaseKind::MySQL;
    // MySQL wants the id of a row copied by INSERT ... SELECT before the insert trigger could draw
    // it; Firebird must be told the type of a parameter in a select list.
    const QString id = mysql ? QStringLiteral("ObterId('%1'), ").arg(IdSource::name(QStringLiteral("imovel_multimidias"), banco.kind()))
                             : QString();
    const QString destino = mysql ? QStringLiteral(":imovel_destino_id") : QStringLiteral("CAST(:imovel_destino_id AS INTEGER)");
    // On MySQL this reads INSERT ... (id, imovel_id, ...) SELECT ObterId('...'),
    // :imovel_destino_id, ...; on Firebird both id pieces are empty. They must appear or vanish
    // together, or the two column lists differ in length. Rows the destination already has are
    // kept, so calling it twice copies the photos twice.
    banco.execute(QStringLiteral("INSERT INTO imovel_multimidias (%1imovel_id, rede_parceiro_registro_id, descricao, categoria, multimidia, posicao, capa) "
                                 "SELECT %2%3, rede_parceiro_registro_id, descricao, categoria, multimidia, posicao, capa "
                                 "FROM imovel_multimidias WHERE imovel_id = :imovel_origem_id")
                      .arg(mysql ? QStringLiteral("id, ") : QString(), id, destino),
                  {{QStringLiteral("imovel_destino_id"), ImovelDestinoId}, {QStringLiteral("imovel_origem_id"), ImovelOrigemId}});
}

DataPacket TServidorImovel::Caracteristicas(QString ImovelTipo)
{
    // The type becomes part of a column name, which cannot be a bound parameter, so only these
    // words may reach the SQL. A new type needs an entry here and a column tipo... in the options
    // table.
    static const QStringList tipos{QStringLiteral("casa"), QStringLiteral("apartamento"), QStringLiteral("rural"),
                                   QStringLiteral("flat"), QStringLiteral("comercial"), QStringLiteral("terreno")};
    // " Casa " becomes "casa" and selects on the column tipocasa; the message of a refusal shows
    // the text as it was received.
    const QString tipo = ImovelTipo.trimmed().toLower();
    if (!tipos.contains(tipo))
        throw AppError(QStringLiteral("Tipo de imóvel inválido: \"%1\".").arg(ImovelTipo));
    // The groups in their order, any other group last, in both dialects.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT id, nome, referente, tipocasa, tipoapartamento ,tiporural ,tipoflat ,tipocomercial ,"
                                                          "tipoterreno ,inativo , COALESCE(url, '') AS url ,atribuirdescricao "
                                                          "FROM imovel_caracteristica_opcaos WHERE tipo%1 = 'Sim' AND inativo = 'Não' "
                                                          "ORDER BY CASE referente WHEN 'Imóvel' THEN 1 WHEN 'Áreas Comuns' THEN 2 "
                                                          "WHEN 'Proximidades' THEN 3 WHEN 'Informações Complementares' THEN 4 ELSE 5 END, nome")
                                               .arg(tipo));
}

void TServidorImovel::MultimidiaAvulsaGravar(QByteArray Multimidia, qint32 ImovelId)
{
    conexao().execute(QStringLiteral("UPDATE imovel_multimidias SET multimidia = :multimidia WHERE id = :id"),
                      {{QStringLiteral("multimidia"), Multimidia}, {QStringLiteral("id"), ImovelId}});
}

void TServidorImovel::DeletarCaracteristica(qint32 ImovelId)
{
    // Removes all the property's characteristics at once.
    conexao().execute(QStringLiteral("DELETE FROM imovel_caracteristicas WHERE imovel_id = :imovel_id"), imovel(ImovelId));
}

QString TServidorImovel::Codigo(qint32 ImovelId)
{
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT codigo FROM imovels WHERE id = :imovel_id"), imovel(ImovelId));
}

bool TServidorImovel::CodigoExiste(qint32 ImovelId, qint32 ImovelCodigo)
{
    // Leaving out the property's own id lets it be saved again with the code it already has; only
    // another property with that code counts.
    return ConsultaServidor::Inteiro(conexao(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM imovels WHERE codigo = :codigo AND id <> :imovel_id"),
                                     {{QStringLiteral("codigo"), ImovelCodigo}, {QStringLiteral("imovel_id"), ImovelId}}) > 0;
}

bool TServidorImovel::ConsultaApenasCaptados()
{
    // Only the exact text "Sim" turns the restriction on; any other value reads as off.
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT imovelconsultasomentecaptados FROM parametrizacaos")) == QLatin1String("Sim");
}

bool TServidorImovel::HistoricoExiste(qint32 ImovelId)
{
    // Only contracts that have come to an end count, settled or rescinded; a property whose one
    // rental is still running gives false.
    return ConsultaServidor::Existe(conexao(),
                                    QStringLiteral("SELECT DISTINCT(imovels.id) FROM imovels INNER JOIN locacaos ON imovels.id = locacaos.imovel_id "
                                                   "WHERE (locacaos.status = 'Liquidado' OR (locacaos.status = 'Rescindido')) AND imovels.id = :imovel_id"),
                                    imovel(ImovelId));
}

DataPacket TServidorImovel::IndisponibilidadeObservacaos()
{
    // COALESCE turns NULL into an empty text before DISTINCT, so rows without a remark yield a
    // single empty entry together with the blank ones.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT(COALESCE(observacoes, '')) AS observacoes FROM imovel_indisponibilidades"));
}

DataPacket TServidorImovel::CalendarioDisponibilidade(qint32 ImovelId)
{
    Connection &banco = conexao();
    // The first SELECT names the columns for all three parts, so the others must keep its order:
    // start, end, overdue count, kind. The count is of unpaid instalments due before today; one
    // due today is not included, and reservations and unavailability carry 0. UNION, unlike UNION
    // ALL, merges identical rows, so two equal periods of the same kind appear once.
    return ConsultaServidor::Leitor(
        banco,
        QStringLiteral("SELECT datavigorar , %1 AS datafinal , (SELECT COUNT(ok) FROM contarecebers INNER JOIN contareceber_parcelas "
                       "ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE tiporeceita = 'LOCACAO' AND ok = 'Não' "
                       "AND locacao_id = locacaos.id AND vencimento < :hoje) AS parcelaemaberto , 'Locação' AS tipo "
                       "FROM locacaos WHERE locacaos.imovel_id = :imovel_id "
                       "UNION SELECT temporadade, temporadaate, 0 , 'Reserva' AS tipo FROM reservas WHERE imovel_id = :imovel_id "
                       "UNION SELECT datainicio, datafim, 0 , 'Indisponibilidade' AS tipo FROM imovel_indisponibilidades WHERE imovel_id = :imovel_id")
            .arg(datafinalLocacao(banco.kind())),
        {{QStringLiteral("imovel_id"), ImovelId}, {QStringLiteral("hoje"), Clock::today()}});
}

// Finds properties at a given address, comparing without regard to letter case; street type,
// street and number must match in full, not in part.
DataPacket TServidorImovel::LocalizarEndereco(QString TipoEndereco, QString Endereco, QString Numero, QString Complemento)
{
    // The values go in upper case already: a parameter inside UPPER has no type for Firebird.
    QVariantMap parametros{{QStringLiteral("tipoendereco"), BrFormat::toUpper(TipoEndereco)},
                           {QStringLiteral("endereco"), BrFormat::toUpper(Endereco)},
                           {QStringLiteral("numero"), BrFormat::toUpper(Numero)}};
    QString sql = QStringLiteral("SELECT id, tipoendereco, endereco, numero, coalesce(complemento, '') AS complemento FROM imovels "
                                 "WHERE UPPER(tipoendereco) = :tipoendereco AND UPPER(endereco) = :endereco AND UPPER(numero) = :numero ");
    // Without a complement, only properties whose complement is NULL match, so a flat in the same
    // building is not returned for the bare address.
    if (Complemento.isEmpty()) {
        sql += QStringLiteral("AND (complemento IS NULL)");
    } else {
        // With a complement, a property recorded without one is returned too: searching "Apto 2"
        // finds "APTO 2" and the bare address, but not "Apto 3".
        sql += QStringLiteral("AND (UPPER(complemento) = :complemento OR (complemento IS NULL))");
        parametros.insert(QStringLiteral("complemento"), BrFormat::toUpper(Complemento));
    }
    return ConsultaServidor::Leitor(conexao(), sql, parametros);
}

void TServidorImovel::DestaqueIncluir(qint32 ImovelId)
{
    // 1 marks the property as featured and 0, in DestaqueRemover, takes the mark away; both go
    // through AtualizarDestaque.
    AtualizarDestaque(1, ImovelId);
}

void TServidorImovel::DestaqueRemover(qint32 ImovelId)
{
    AtualizarDestaque(0, ImovelId);
}

bool TServidorImovel::UsuarioCaptador(qint32 ImovelID, qint32 UsuarioID)
{
    Connection &banco = conexao();
    // The commission rows name a broker, not a user, so the user's broker is looked up first.
    const QVariant corretor = ConsultaServidor::Valor(banco, QStringLiteral("select corretor_id from usuarios where id = :usuario_id"),
                                                      {{QStringLiteral("usuario_id"), UsuarioID}});
    // When the user has no broker the value is NULL, which equals nothing in SQL, so the count is
    // 0 and the answer false. A broker listed on the property in another role than "Captador" does
    // not count either.
    return ConsultaServidor::Inteiro(banco,
                                     QStringLiteral("SELECT COUNT(id) as existe FROM imovel_comissaos WHERE imovel_id = :imovel_id "
                                                    "AND corretor_id = :corretor_id AND colaboradortipo = 'Captador'"),
                                     {{QStringLiteral("imovel_id"), ImovelID}, {QStringLiteral("corretor_id"), corretor}}) > 0;
}

DataPacket TServidorImovel::MultimidiaCategoria()
{
    // As with the remarks above, NULL and blank categories come back as one empty entry.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT DISTINCT(COALESCE(categoria, '')) AS categoria FROM imovel_multimidias"));
}

DataPacket TServidorImovel::MultimidiaMiniaturas(qint32 ImovelId)
{
    DataPacket galeria;
    // The rows below are appended by position, so their three values must follow the order of
    // these fields.
    galeria.fields = {FieldDef{QStringLiteral("ID"), FieldType::Integer}, FieldDef{QStringLiteral("MINIATURA"), FieldType::Blob},
                      FieldDef{QStringLiteral("ENDERECO"), FieldType::Memo}};
    // One row's picture in memory at a time.
    Reader linhas = conexao().query(QStringLiteral("SELECT id, categoria, multimidia FROM imovel_multimidias WHERE imovel_id = :imovel_id "
                                                   "ORDER BY categoria, posicao"),
                                    imovel(ImovelId));
    while (linhas.next()) {
        // Columns are read by position too: 0 is id, 1 categoria and 2 multimidia, as in the
        // SELECT.
        const QByteArray conteudo = linhas.value(2).toByteArray();
        const bool endereco = MultimidiaEndereco(linhas.value(1).toString());
        // Each row fills one of the two last columns and leaves the other null: a photo gets a
        // reduced picture, a link gets its address decoded from UTF-8. The full picture is never
        // put in the packet.
        galeria.rows.append({linhas.value(0), endereco ? QVariant() : QVariant(Miniatura::Gerar(conteudo)),
                             endereco ? QVariant(QString::fromUtf8(conteudo)) : QVariant()});
    }
    return galeria;
}

bool TServidorImovel::Neutro(qint32 ImovelId)
{
    // A property is neutral when it has no commission row at all, whatever the collaborator's
    // role; UsuarioCaptador looks only at the "Captador" rows of the same table.
    return ConsultaServidor::Inteiro(conexao(), QStringLiteral("SELECT COUNT(id) AS total FROM imovel_comissaos WHERE imovel_id = :imovel_id"),
                                     imovel(ImovelId)) <= 0;
}

QString TServidorImovel::AnuncioTipos()
{
    // The left join keeps advertisements without a communication vehicle, and the IS NULL test is
    // needed to let them through, since NULL <> 'integracaoportal' is not true in SQL. Portal
    // integrations are dropped. The types come back in one text such as "Placa;Faixa", empty when
    // there are none.
    return ConsultaServidor::Textos(conexao(),
                                    QStringLiteral("SELECT DISTINCT(COALESCE(imovel_anuncios.tipo, '')) AS tipo FROM imovel_anuncios "
                                                   "LEFT JOIN veiculocomunicacaos ON imovel_anuncios.veiculocomunicacao_id = veiculocomunicacaos.id "
                                                   "WHERE (veiculocomunicacaos.tipo <> 'integracaoportal' OR veiculocomunicacaos.tipo IS NULL) "
                                                   "AND imovel_anuncios.tipo <> ''"))
        .join(QLatin1Char(';'));
}

// Stores the position as given, so a caller may use values other than the 1 and 0 of
// DestaqueIncluir and DestaqueRemover.
void TServidorImovel::AtualizarDestaque(qint32 PosicaoDestaque, qint32 ImovelId)
{
    conexao().execute(QStringLiteral("UPDATE imovels SET destaque = :destaque WHERE id = :imovel_id"),
                      {{QStringLiteral("destaque"), PosicaoDestaque}, {QStringLiteral("imovel_id"), ImovelId}});
}

// The address check needs the bare column name, so Campo is cut at its first space and then after
// its last dot: "imovels.endereco COLLATE X" becomes "imovels.endereco" and then "endereco". It
// runs before the query, and a withheld column gives the same empty text as a list without values.
QString TServidorImovel::AutoCompletar(QString Campo, QString Tabela, bool ExibirInativos)
{
    // A freelance broker sees no list of the addresses he may not see.
    if (PesquisaImovelAcesso::EnderecosRetidos()
        && PesquisaImovelAcesso::ColunaEndereco(Tabela.trimmed(), Campo.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), -1)))
        return {};
    // Campo goes on uncut, as AutoCompletarValores does its own reading of the table prefix and
    // the COLLATE clause.
    return AutoCompletarValores(conexao(), Campo, Tabela, ExibirInativos);
}

// Lists the methods under the text names used to register them, each with its right. A renamed C++
// method keeps its registered name as long as the text here stays the same.
void TServidorImovel::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using A = Direito::Acao;
    // A property's status follows its contracts' settlement, from the receivables' screens and the
    // administrations, as well as its own screen.
    const Direito Recebimento = Direito({TelasSistema::ContasReceber, TelasSistema::ContasReceberAberto, TelasSistema::AdministracaoLocacao,
                                         TelasSistema::AdministracaoVenda, TelasSistema::Imovel},
                                        A::Alteracao);
    // Asked by the methods that change a property's photos, characteristics or featured position.
    const Direito Alteracao(TelasSistema::Imovel, A::Alteracao);
    // Either right is enough: the unavailability screen's own or that of the property screen.
    const Direito Indisponibilidade = Direito(TelasSistema::ImovelIndisponibilidade, A::Consulta).Ou(TelasSistema::Imovel, A::Consulta);
    const Direito Consulta(TelasSistema::Imovel, A::Consulta);
    // The pick lists and both clean-ups carry Direito::Livre(), so they do not depend on the
    // rights to the property screen. Reads that belong to that screen ask for Consulta.
    // StatusDefinir alone uses the wider Recebimento, because the settlement of a contract changes
    // the status from other screens.
    registro.registerClass<TServidorImovel>(nome)
        .method(QStringLiteral("StatusDefinir"), &TServidorImovel::StatusDefinir, Recebimento)
        .method(QStringLiteral("SubtipoEmUso"), &TServidorImovel::SubtipoEmUso, Direito(TelasSistema::SubtipoImovel, A::Consulta))
        .method(QStringLiteral("Empreendimentos"), &TServidorImovel::Empreendimentos, Direito::Livre())
        .method(QStringLiteral("EnderecoCompleto"), &TServidorImovel::EnderecoCompleto, Direito::Livre())
        .method(QStringLiteral("ExcluirReservaExpiradas"), &TServidorImovel::ExcluirReservaExpiradas, Direito::Livre())
        .method(QStringLiteral("VencidosInativar"), &TServidorImovel::VencidosInativar, Direito::Livre())
        .method(QStringLiteral("SqlExisteWhere"), &TServidorImovel::SqlExisteWhere, Consulta)
        .method(QStringLiteral("SQLAlterar"), &TServidorImovel::SQLAlterar, Consulta)
        .method(QStringLiteral("Cidades"), &TServidorImovel::Cidades, Direito::Livre())
        .method(QStringLiteral("Bairros"), &TServidorImovel::Bairros, Direito::Livre())
        .method(QStringLiteral("Estados"), &TServidorImovel::Estados, Direito::Livre())
        .method(QStringLiteral("Paises"), &TServidorImovel::Paises, Direito::Livre())
        .method(QStringLiteral("FotoExiste"), &TServidorImovel::FotoExiste, Consulta)
        .method(QStringLiteral("FotosClonar"), &TServidorImovel::FotosClonar, Alteracao)
        .method(QStringLiteral("Caracteristicas"), &TServidorImovel::Caracteristicas, Consulta)
        .method(QStringLiteral("MultimidiaAvulsaGravar"), &TServidorImovel::MultimidiaAvulsaGravar, Alteracao)
        .method(QStringLiteral("DeletarCaracteristica"), &TServidorImovel::DeletarCaracteristica, Alteracao)
        .method(QStringLiteral("Codigo"), &TServidorImovel::Codigo, Direito::Livre())
        .method(QStringLiteral("CodigoExiste"), &TServidorImovel::CodigoExiste, Consulta)
        .method(QStringLiteral("ConsultaApenasCaptados"), &TServidorImovel::ConsultaApenasCaptados, Consulta)
        .method(QStringLiteral("HistoricoExiste"), &TServidorImovel::HistoricoExiste, Consulta)
        .method(QStringLiteral("IndisponibilidadeObservacaos"), &TServidorImovel::IndisponibilidadeObservacaos, Indisponibilidade)
        .method(QStringLiteral("CalendarioDisponibilidade"), &TServidorImovel::CalendarioDisponibilidade, Consulta)
        .method(QStringLiteral("LocalizarEndereco"), &TServidorImovel::LocalizarEndereco, Consulta)
        .method(QStringLiteral("DestaqueIncluir"), &TServidorImovel::DestaqueIncluir, Alteracao)
        .method(QStringLiteral("DestaqueRemover"), &TServidorImovel::DestaqueRemover, Alteracao)
        .method(QStringLiteral("UsuarioCaptador"), &TServidorImovel::UsuarioCaptador, Consulta)
        .method(QStringLiteral("MultimidiaCategoria"), &TServidorImovel::MultimidiaCategoria, Consulta)
        .method(QStringLiteral("MultimidiaMiniaturas"), &TServidorImovel::MultimidiaMiniaturas, Consulta)
        .method(QStringLiteral("Neutro"), &TServidorImovel::Neutro, Consulta)
        .method(QStringLiteral("AnuncioTipos"), &TServidorImovel::AnuncioTipos, Consulta)
        .method(QStringLiteral("AtualizarDestaque"), &TServidorImovel::AtualizarDestaque, Alteracao)
        .method(QStringLiteral("AutoCompletar"), &TServidorImovel::AutoCompletar, Consulta);
}
