/*
 * Exercises the property service by calling its methods by name and comparing either the answer or
 * the rows left in the database. Each test inserts its own rows, mixing those that should match
 * with near misses, so an expected value is explained by the inserts above it. Where a rule
 * depends on today, a fixed clock is set before dates are computed from it. The reservation expiry
 * is also run with a provoked failure, and texts that could alter an SQL statement must be refused
 * or match nothing.
 */
#include "tests/server/services/ServicoTeste.h"

#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/packet/ProviderMessages.h"

#include <QDate>

namespace {

const QVariant novecentos = QVariant::fromValue(Currency::fromUnits(900));

class TServidorImovelTest : public ServicoTeste {
protected:
    // Answers "<nenhum>" for a missing property, so an absent row can't pass for one whose status
    // is empty.
    QString status(int imovel)
    {
        Reader r = banco().query("SELECT status FROM imovels WHERE id = :id", {{"id", imovel}});
        return r.next() ? r.value(0).toString() : QString("<nenhum>");
    }
    // Reads the first column of the first row, so the query must yield one: a COUNT(*) does so
    // even over no rows, and the destaque lookup relies on property 1 existing.
    int contar(const QString &sql)
    {
        Reader r = banco().query(sql);
        r.next();
        return r.value(0).toInt();
    }
};

TEST_P(TServidorImovelTest, StatusAndFeaturedSlot)
{
    imovelCriar(1);
    chamar("TServidorImovel.StatusDefinir", QString("Alugado"), 1);
    EXPECT_EQ(status(1), "Alugado");
    // The names are matched exactly: "alugado" differs from the accepted "Alugado" only in its
    // first letter and is refused. The message quotes the refused text, and the status read
    // afterwards shows that none of these calls wrote anything.
    for (const char *invalido : {"Ativo", "alugado", "Disponível' WHERE 1=1 --", ""})
        EXPECT_EQ(erro("TServidorImovel.StatusDefinir", QString::fromUtf8(invalido), 1),
                  QString("Situação de imóvel inválida: \"%1\".").arg(QString::fromUtf8(invalido)));
    EXPECT_EQ(status(1), "Alugado");

    const auto destaque = [&] { return contar("SELECT destaque FROM imovels WHERE id = 1"); };
    chamar("TServidorImovel.DestaqueIncluir", 1);
    EXPECT_EQ(destaque(), 1);
    chamar("TServidorImovel.AtualizarDestaque", 3, 1);
    EXPECT_EQ(destaque(), 3);
    chamar("TServidorImovel.DestaqueRemover", 1);
    EXPECT_EQ(destaque(), 0);
}

TEST_P(TServidorImovelTest, PickListsAndChecks)
{
    imovelCriar(1, {{"complemento", "Apto 3"}, {"bairro", "Batel"}, {"empreendimento_id", 7}, {"imovel_subtipo_id", 4}});
    imovelCriar(2, {{"cidade", "Lisboa"}, {"uf", "LX"}, {"pais", "Portugal"}, {"codigo", 20}});
    imovelCriar(3, {{"cidade", "Londrina"}, {"inativo", "Sim"}, {"endereco", "Sete"}});
    inserir("empreendimentos", {{"id", 7}, {"nome", "Torre"}});
    inserir("empreendimentos", {{"id", 8}, {"nome", "Sem imóveis"}});
    inserir("municipios", {{"id", 1}, {"nome", "Curitiba"}, {"uf", "PR"}});
    inserir("bairros", {{"id", 1}, {"municipio_id", 1}, {"nome", "Batel"}});
    inserir("bairros", {{"id", 2}, {"municipio_id", 1}, {"nome", "Ahú"}});
    inserir("imovel_indisponibilidades", {{"id", 1}, {"imovel_id", 1}, {"observacoes", "Pintura"}});
    inserir("imovel_indisponibilidades", {{"id", 2}, {"imovel_id", 1}, {"observacoes", QVariant()}});
    inserir("imovel_multimidias", {{"imovel_id", 1}, {"categoria", "Fotos"}});
    inserir("imovel_multimidias", {{"imovel_id", 1}, {"categoria", "Link"}});
    inserir("veiculocomunicacaos", {{"id", 1}, {"nome", "Portal"}, {"tipo", "integracaoportal"}});
    inserir("veiculocomunicacaos", {{"id", 2}, {"nome", "Jornal"}, {"tipo", "jornal"}});
    inserir("imovel_anuncios", {{"id", 1}, {"imovel_id", 1}, {"veiculocomunicacao_id", 1}, {"tipo", "Destaque portal"}});
    inserir("imovel_anuncios", {{"id", 2}, {"imovel_id", 1}, {"veiculocomunicacao_id", 2}, {"tipo", "Classificado"}});
    // An ad without any vehicle must still have its kind listed, so leaving out the portal ads
    // must not depend on finding a vehicle row.
    inserir("imovel_anuncios", {{"id", 3}, {"imovel_id", 1}, {"tipo", "Faixa"}});
    inserir("imovel_anuncios", {{"id", 4}, {"imovel_id", 1}, {"veiculocomunicacao_id", 2}, {"tipo", ""}});
    inserir("corretors", {{"id", 5}, {"nomerazao", "Bia"}, {"inativo", "Não"}});
    inserir("corretors", {{"id", 6}, {"nomerazao", "Caio"}, {"inativo", "Sim"}});
    // Ties user 1 to broker 5. UsuarioCaptador is asked about a user while the commission rows
    // name a broker, so without this link the {1, 1} case below would have nothing to find.
    banco().execute("UPDATE usuarios SET corretor_id = 5 WHERE id = 1");
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 1}, {"corretor_id", 5}, {"colaboradortipo", "Captador"}});
    inserir("imovel_comissaos", {{"id", 2}, {"imovel_id", 2}, {"corretor_id", 5}, {"colaboradortipo", "Indicador"}});
    inserir("locacaos", {{"id", 1}, {"imovel_id", 2}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2020, 1, 1)}, {"valorlocacao", novecentos},
                         {"vencto1aluguel", QDate(2020, 2, 1)}, {"vigencia", 12}, {"tipogarantia", "Fiador"}, {"status", "Rescindido"}});
    inserir("locacaos", {{"id", 2}, {"imovel_id", 1}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2020, 1, 1)}, {"valorlocacao", novecentos},
                         {"vencto1aluguel", QDate(2020, 2, 1)}, {"vigencia", 12}, {"tipogarantia", "Fiador"}, {"status", "Ativo"}});
    banco().execute("UPDATE parametrizacaos SET imovelconsultasomentecaptados = 'Sim'");

    // False asks for the domestic places and true for the foreign ones. Londrina appears although
    // its one property is inactive, so this list does not filter on inativo. Sorting here keeps
    // the row order out of the comparison.
    QStringList cidades = coluna(resultado<DataPacket>("TServidorImovel.Cidades", false), 0);
    cidades.sort();
    EXPECT_EQ(cidades, (QStringList{"Curitiba", "Londrina"}));
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Cidades", true), 0), QStringList{"Lisboa"});
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Estados", false), 0), QStringList{"PR"});
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Estados", true), 0), QStringList{"LX"});
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Paises"), 0), QStringList{"Portugal"});
    // The city is matched by a fragment, "urit" inside "Curitiba". Ahú is listed though no
    // property lies there, so the names come from bairros and not from the addresses of the
    // properties.
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Bairros", QString("urit")), "bairro"), (QStringList{"Ahú", "Batel"}));
    EXPECT_TRUE(resultado<DataPacket>("TServidorImovel.Bairros", QString("' OR 1=1 --")).rows.isEmpty());
    // "Sem imóveis" is left out because no property refers to it.
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Empreendimentos"), "nome"), QStringList{"Torre"});
    QStringList observacoes = coluna(resultado<DataPacket>("TServidorImovel.IndisponibilidadeObservacaos"), "observacoes");
    observacoes.sort();
    EXPECT_EQ(observacoes, (QStringList{"", "Pintura"}));
    QStringList categorias = coluna(resultado<DataPacket>("TServidorImovel.MultimidiaCategoria"), "categoria");
    categorias.sort();
    EXPECT_EQ(categorias, (QStringList{"Fotos", "Link"}));
    QStringList anuncios = resultado<QString>("TServidorImovel.AnuncioTipos").split(';');
    anuncios.sort();
    EXPECT_EQ(anuncios, (QStringList{"Classificado", "Faixa"})) << "no portal integration, no empty kind";

    // The arguments travel as a CBOR array in the order the method takes them, and the return
    // value is the last element of the answer. In CodigoExiste the first number is the property to
    // leave out: code 20 belongs to property 2, so {2, 20} is false and {1, 20} true.
    // HistoricoExiste answers true for property 2, whose rental is "Rescindido", and false for
    // property 1, whose rental is "Ativo".
    struct Verdade {
        const char *metodo;
        QCborArray entradas;
        bool esperado;
    } verdades[] = {
        {"SubtipoEmUso", {4}, true},
        {"SubtipoEmUso", {5}, false},
        {"CodigoExiste", {2, 20}, false}, // the property itself
        {"CodigoExiste", {1, 20}, true},
        {"CodigoExiste", {1, 99}, false},
        {"HistoricoExiste", {2}, true},
        {"HistoricoExiste", {1}, false},
        {"Neutro", {3}, true},
        {"Neutro", {1}, false},
        {"UsuarioCaptador", {1, 1}, true},
        {"UsuarioCaptador", {2, 1}, false}, // an "Indicador" only
        {"FotoExiste", {1}, true},
        {"FotoExiste", {2}, false},
        {"ConsultaApenasCaptados", {}, true},
    };
    for (const Verdade &v : verdades)
        EXPECT_EQ(cliente().call(QString("TServidorImovel.") + v.metodo, v.entradas).last().toBool(), v.esperado)
            << v.metodo << " " << v.entradas.toCborValue().toDiagnosticNotation().toStdString();

    EXPECT_EQ(resultado<QString>("TServidorImovel.Codigo", 2), "20");
    EXPECT_EQ(resultado<QString>("TServidorImovel.Codigo", 99), "");
    // The dashes move with the complement: when there is one, a dash precedes it and blanks
    // separate the rest; without one, dashes separate neighbourhood, city and state. An unknown id
    // answers an empty text.
    EXPECT_EQ(resultado<QString>("TServidorImovel.EnderecoCompleto", 1), "Rua das Flores, 10 - Apto 3 Batel Curitiba PR");
    EXPECT_EQ(resultado<QString>("TServidorImovel.EnderecoCompleto", 3), "Rua Sete, 10 Centro - Londrina - PR");
    EXPECT_EQ(resultado<QString>("TServidorImovel.EnderecoCompleto", 99), "");
}

TEST_P(TServidorImovelTest, SameAddressIgnoresCaseAndTakesANullComplement)
{
    imovelCriar(1, {{"complemento", "Apto 3"}});
    imovelCriar(2);
    imovelCriar(3, {{"complemento", "Apto 4"}});
    imovelCriar(4, {{"endereco", "Águia"}, {"complemento", "Sala Ê"}});
    // A property stored without a complement matches whatever complement is asked for, so "apto 3"
    // finds 1 and 2 but not 3, which holds "Apto 4". An empty complement finds only 2. The "águia"
    // case needs case folding beyond ASCII, for "Á" and "Ê" alike.
    struct Caso {
        const char *tipo, *endereco, *numero, *complemento;
        QStringList ids;
    } casos[] = {
        {"RUA", "DAS FLORES", "10", "apto 3", {"1", "2"}},
        {"Rua", "das Flores", "10", "", {"2"}},
        {"Rua", "das Flores", "11", "", {}},
        {"rua", "águia", "10", "sala ê", {"4"}},
        {"Rua", "das Flores' OR '1'='1", "10", "", {}},
    };
    for (const Caso &c : casos) {
        QStringList ids = coluna(resultado<DataPacket>("TServidorImovel.LocalizarEndereco", QString::fromUtf8(c.tipo), QString::fromUtf8(c.endereco),
                                                       QString::fromUtf8(c.numero), QString::fromUtf8(c.complemento)),
                                 "id");
        ids.sort();
        EXPECT_EQ(ids, c.ids) << c.endereco << " / " << c.complemento;
    }
    const DataPacket linha = resultado<DataPacket>("TServidorImovel.LocalizarEndereco", QString("Rua"), QString("das Flores"), QString("10"),
                                                   QString("x"));
    EXPECT_EQ(coluna(linha, "complemento"), QStringList{""}) << "a null complement reads as empty";
}

TEST_P(TServidorImovelTest, FeaturesOfATypeInGroupOrder)
{
    const auto opcao = [&](int id, const char *nome, const char *referente, const char *casa, const char *inativo) {
        inserir("imovel_caracteristica_opcaos", {{"id", id}, {"nome", nome}, {"referente", referente}, {"tipocasa", casa},
                                                 {"tipoapartamento", "Sim"}, {"inativo", inativo}});
    };
    opcao(1, "Piscina", "Áreas Comuns", "Sim", "Não");
    opcao(2, "Escola", "Proximidades", "Sim", "Não");
    opcao(3, "Sacada", "Imóvel", "Sim", "Não");
    opcao(4, "Churrasqueira", "Imóvel", "Sim", "Não");
    opcao(5, "Outra", "Diversos", "Sim", "Não");
    opcao(6, "Portaria", "Informações Complementares", "Sim", "Não");
    opcao(7, "Antiga", "Imóvel", "Sim", "Sim");
    opcao(8, "Elevador", "Áreas Comuns", "Não", "Não");
    // The groups run Imóvel, Áreas Comuns, Proximidades, Informações Complementares, Diversos, and
    // names sort within a group: Churrasqueira, id 4, precedes Sacada, id 3. Antiga drops out as
    // inactive and Elevador because its tipocasa is "Não". For apartments Elevador counts, which
    // leaves eight options less the inactive one.
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorImovel.Caracteristicas", QString("casa")), "nome"),
              (QStringList{"Churrasqueira", "Sacada", "Piscina", "Escola", "Portaria", "Outra"}));
    EXPECT_EQ(resultado<DataPacket>("TServidorImovel.Caracteristicas", QString("apartamento")).rows.size(), 7);
    for (const char *tipo : {"box", "casa = 'Sim' OR 1=1 --", ""})
        EXPECT_EQ(erro("TServidorImovel.Caracteristicas", QString::fromUtf8(tipo)),
                  QString("Tipo de imóvel inválido: \"%1\".").arg(QString::fromUtf8(tipo)));
}

TEST_P(TServidorImovelTest, AutoCompleteOnlyOfTheSearchColumns)
{
    imovelCriar(1, {{"bairro", "Batel"}});
    imovelCriar(2, {{"bairro", "Ahú"}, {"inativo", "Sim"}});
    inserir("corretors", {{"id", 1}, {"nomerazao", "Bia"}, {"inativo", "Não"}});
    inserir("corretors", {{"id", 2}, {"nomerazao", "Caio"}, {"inativo", "Sim"}});
    inserir("empreendimentos", {{"id", 1}, {"nome", "Torre"}});
    // A field may come with or without its table, in another letter case or with the PT_BR
    // collation suffix, and still lead to the same column. With inativos true the inactive rows
    // join the active ones and do not replace them. Each value ends in CRLF, the last included,
    // and a table without rows gives an empty text, not an error.
    struct Caso {
        const char *campo, *tabela;
        bool inativos;
        const char *linhas;
    } casos[] = {
        {"imovels.BAIRRO COLLATE PT_BR", "imovels", true, "Ahú\r\nBatel\r\n"},
        {"imovels.bairro", "imovels", false, "Batel\r\n"},
        {"bairro", "IMOVELS", true, "Ahú\r\nBatel\r\n"},
        {"CORRETORS.NOMERAZAO", "corretors", false, "Bia\r\n"},
        {"corretors.nomerazao", "corretors", true, "Bia\r\nCaio\r\n"},
        {"empreendimentos.NOME COLLATE PT_BR", "empreendimentos", false, "Torre\r\n"},
        {"veiculocomunicacaos.nome", "veiculocomunicacaos", true, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(resultado<QString>("TServidorImovel.AutoCompletar", QString::fromUtf8(c.campo), QString::fromUtf8(c.tabela), c.inativos),
                  QString::fromUtf8(c.linhas))
            << c.campo;
    // Field and table are checked as a pair: corretors.nomerazao is accepted above with its own
    // table and refused here with imovels. Belonging to an accepted table is not enough either, as
    // imovels.status shows.
    struct Recusa {
        const char *campo, *tabela;
    } recusas[] = {
        {"senha", "usuarios"},
        {"imovels.status", "imovels"},
        {"corretors.nomerazao", "imovels"},
        {"nomerazao", "proprietarios"},
        {"bairro) FROM imovels UNION SELECT senha FROM usuarios --", "imovels"},
        {"imovels.bairro", "imovels; DELETE FROM imovels"},
    };
    for (const Recusa &r : recusas)
        EXPECT_EQ(erro("TServidorImovel.AutoCompletar", QString::fromUtf8(r.campo), QString::fromUtf8(r.tabela), true),
                  QString("Não há lista de valores para o campo \"%1\" da tabela \"%2\".")
                      .arg(QString::fromUtf8(r.campo), QString::fromUtf8(r.tabela)));
}

TEST_P(TServidorImovelTest, ExpiredReservationsFreeOnlyPropertiesStillReserved)
{
    // Must exist before Clock::today() is read, or hoje would be the real date. The offsets below
    // count from 2031-05-20: -1 is 19 May and has expired, while 0 is still valid, since a
    // reservation holds through its last day.
    FixedClock relogio(QDate(2031, 5, 20)); // the server's clock, not the database's date
    const QDate hoje = Clock::today();
    struct Caso {
        const char *nome;
        const char *statusAntes;
        QList<std::pair<int, const char *>> reservas; // days from today, expirarautomatico
        const char *statusDepois;
        int reservasDepois;
    } casos[] = {
        {"expired automatic", "Reservado", {{-1, "Sim"}}, "Disponível", 0},
        {"another still valid", "Reservado", {{-3, "Sim"}, {0, "Sim"}}, "Reservado", 1},
        {"without automatic expiry", "Reservado", {{-5, "Não"}}, "Reservado", 1},
        {"rented since", "Alugado", {{-2, "Sim"}}, "Alugado", 0},
        {"valid until tomorrow", "Reservado", {{1, "Sim"}}, "Reservado", 1},
    };
    int id = 0, reserva = 0;
    for (const Caso &c : casos) {
        imovelCriar(++id, {{"status", c.statusAntes}});
        for (const auto &[dias, expirar] : c.reservas)
            inserir("reservas", {{"id", ++reserva}, {"imovel_id", id}, {"interesse", "Locação"}, {"datavalidade", hoje.addDays(dias)},
                                 {"expirarautomatico", expirar}});
    }
    // One call covers the five properties, and deleting a reservation does not by itself free its
    // property. The rented one loses its expired reservation but keeps "Alugado"; the one with two
    // reservations loses the older and stays "Reservado" because of the other.
    chamar("TServidorImovel.ExcluirReservaExpiradas");
    id = 0;
    for (const Caso &c : casos) {
        ++id;
        EXPECT_EQ(status(id), QString::fromUtf8(c.statusDepois)) << c.nome;
        EXPECT_EQ(contar(QString("SELECT COUNT(*) FROM reservas WHERE imovel_id = %1").arg(id)), c.reservasDepois) << c.nome;
    }

    // This property's single reservation has expired, so a completed run would turn it to
    // "Disponível". Finding it still "Reservado" after the failed deletion shows that both steps
    // stand or fall together.
    imovelCriar(++id, {{"status", "Reservado"}});
    inserir("reservas", {{"id", ++reserva}, {"imovel_id", id}, {"interesse", "Venda"}, {"datavalidade", hoje.addDays(-1)}, {"expirarautomatico", "Sim"}});
    falhaProvocar("reservas", "DELETE");
    EXPECT_TRUE(erro("TServidorImovel.ExcluirReservaExpiradas").contains("falha provocada")) << "the failure reaches the caller";
    EXPECT_EQ(status(id), "Reservado") << "the property's update was undone with the failed deletion";
}

TEST_P(TServidorImovelTest, CalendarEndsARentalAfterItsMonthsOrDays)
{
    imovelCriar(1);
    FixedClock relogio(QDate(2031, 5, 20)); // the server's clock, not the database's date
    const QDate hoje = Clock::today();
    const auto locacao = [&](int id, QDate inicio, int vigencia, const char *tipo) {
        inserir("locacaos", {{"id", id}, {"imovel_id", 1}, {"indicereajuste_id", 1}, {"datacontrato", inicio}, {"valorlocacao", novecentos},
                             {"vencto1aluguel", inicio}, {"vigencia", vigencia}, {"tipogarantia", "Fiador"}, {"datavigorar", inicio},
                             {"tipolocacao", tipo}});
    };
    // The last day is the start plus the term, less one day: 30 months from 2024-01-15 reach
    // 2026-07-15, so the rental ends on 2026-07-14. The "cobrar por dia" kind counts days instead:
    // 10 from 2024-07-01 end on 2024-07-10, while 2 months from 2024-08-01 end on 2024-09-30.
    locacao(1, QDate(2024, 1, 15), 30, "Normal (cobrar por mês)");
    locacao(2, QDate(2024, 7, 1), 10, "Temporada (cobrar por dia)");
    locacao(3, QDate(2024, 8, 1), 2, "Temporada (cobrar por mês)");
    const auto conta = [&](int id, const char *tipo) {
        inserir("contarecebers", {{"id", id}, {"locacao_id", 1}, {"tiporeceita", tipo}, {"documento", QString("D%1").arg(id)}});
    };
    conta(1, "LOCACAO");
    conta(2, "EVENTO");
    const auto parcela = [&](int conta, int dias, const char *ok) {
        inserir("contareceber_parcelas", {{"contareceber_id", conta}, {"vencimento", hoje.addDays(dias)}, {"valorparcela", novecentos}, {"ok", ok}});
    };
    // An instalment counts as open when it is overdue, unpaid and in the "LOCACAO" account: those
    // of 40 and 10 days ago do, giving 2. The paid one, the one due in 5 days and the one of the
    // "EVENTO" account do not.
    parcela(1, -40, "Não");
    parcela(1, -10, "Não");
    parcela(1, -70, "Sim");
    parcela(1, 5, "Não");
    parcela(2, -10, "Não");
    inserir("reservas", {{"id", 1}, {"imovel_id", 1}, {"interesse", "Locação"}, {"temporadade", QDate(2025, 12, 20)},
                         {"temporadaate", QDate(2026, 1, 5)}});
    inserir("imovel_indisponibilidades", {{"id", 1}, {"imovel_id", 1}, {"datainicio", QDate(2026, 3, 1)}, {"datafim", QDate(2026, 3, 10)}});
    imovelCriar(2);
    inserir("reservas", {{"id", 2}, {"imovel_id", 2}, {"interesse", "Locação"}, {"temporadade", QDate(2025, 1, 1)}, {"temporadaate", QDate(2025, 1, 2)}});

    const DataPacket calendario = resultado<DataPacket>("TServidorImovel.CalendarioDisponibilidade", 1);
    QStringList linhas;
    // Rentals, reservations and unavailabilities share the same columns, so datavigorar and
    // datafinal also carry the dates of the other two kinds. With an ISO date leading each line,
    // sorting the texts orders them by start.
    for (const QVariantList &linha : calendario.rows)
        linhas.append(QString("%1 %2 %3 %4")
                          .arg(linha[calendario.fieldIndex("datavigorar")].toDate().toString(Qt::ISODate),
                               linha[calendario.fieldIndex("datafinal")].toDate().toString(Qt::ISODate),
                               linha[calendario.fieldIndex("parcelaemaberto")].toString(), linha[calendario.fieldIndex("tipo")].toString().trimmed()));
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"2024-01-15 2026-07-14 2 Locação", "2024-07-01 2024-07-10 0 Locação", "2024-08-01 2024-09-30 0 Locação",
                                   "2025-12-20 2026-01-05 0 Reserva", "2026-03-01 2026-03-10 0 Indisponibilidade"}));
}

TEST_P(TServidorImovelTest, PhotoBytesArriveAsSentAndAreCloned)
{
    imovelCriar(1);
    imovelCriar(2);
    // A conversion to text anywhere on the way could alter such bytes, so they are compared as raw
    // QByteArray values. The empty photo matters too: its row must survive the cloning.
    const QList<QByteArray> fotos{
        QByteArray(1, '\xFF'),
        QByteArray::fromHex("FFD8FFE000104A46494600"),                   // odd size, a JPEG start
        QByteArray::fromHex("00D800DC3DD8FFDFFFFE0000"),                 // pairs that read as lone or swapped UTF-16 surrogates
        QByteArray(),
    };
    for (int i = 0; i < fotos.size(); ++i)
        inserir("imovel_multimidias", {{"imovel_id", 1}, {"descricao", QString("Foto %1").arg(i)}, {"categoria", "Fotos"}, {"posicao", i}});
    QList<int> ids;
    // The rows were inserted without ids, so the generated ones are read back in posicao order,
    // which lines ids[i] up with fotos[i]. Property 2 has no media yet, so no filter is needed.
    Reader r = banco().query("SELECT id FROM imovel_multimidias ORDER BY posicao");
    while (r.next())
        ids.append(r.value(0).toInt());
    ASSERT_EQ(ids.size(), fotos.size());
    for (int i = 0; i < fotos.size(); ++i)
        chamar("TServidorImovel.MultimidiaAvulsaGravar", fotos[i], ids[i]);

    chamar("TServidorImovel.FotosClonar", 1, 2);
    // Source and copy go through the same check: bytes, descriptions and order must agree, and the
    // last next() shows that cloning added no extra row to either property.
    for (int imovel : {1, 2}) {
        Reader gravadas = banco().query("SELECT multimidia, descricao FROM imovel_multimidias WHERE imovel_id = :id ORDER BY posicao",
                                        {{"id", imovel}});
        for (int i = 0; i < fotos.size(); ++i) {
            ASSERT_TRUE(gravadas.next()) << imovel;
            EXPECT_EQ(gravadas.value(0).toByteArray(), fotos[i]) << imovel << " photo " << i;
            EXPECT_EQ(gravadas.value(1).toString(), QString("Foto %1").arg(i));
        }
        EXPECT_FALSE(gravadas.next());
    }
}

TEST_P(TServidorImovelTest, ExpiredListingsAndFeatureSelections)
{
    FixedClock relogio(QDate(2031, 5, 20)); // the server's clock, not the database's date
    const QDate hoje = Clock::today();
    // Property 1's contract ended yesterday. Property 2's ends today and still counts as running,
    // so a single property is to be made inactive.
    imovelCriar(1, {{"datafinalcontrato", hoje.addDays(-1)}});
    imovelCriar(2, {{"datafinalcontrato", hoje}});
    imovelCriar(3);
    // Only where the agency's settings ask for it.
    banco().execute("UPDATE parametrizacaos SET imoveldataterminoinativar = 'Não'");
    chamar("TServidorImovel.VencidosInativar");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM imovels WHERE inativo = 'Sim'"), 0);
    banco().execute("UPDATE parametrizacaos SET imoveldataterminoinativar = 'Sim'");
    chamar("TServidorImovel.VencidosInativar");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM imovels WHERE inativo = 'Sim'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM imovels WHERE inativo = 'Sim' AND id = 1"), 1);

    // The option id is 1 in each row, and property 1 holds it twice. The argument of
    // DeletarCaracteristica is the property: both rows of property 1 go, while property 2 keeps
    // its row with the same option.
    for (int imovel : {1, 1, 2})
        inserir("imovel_caracteristicas", {{"imovel_id", imovel}, {"imovel_caracteristica_opcao_id", 1}});
    chamar("TServidorImovel.DeletarCaracteristica", 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM imovel_caracteristicas WHERE imovel_id = 1"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM imovel_caracteristicas WHERE imovel_id = 2"), 1);
}

// The property query of the session's TDMC answers the client's SELECT from then on, for that
// session only; a text the provider would refuse as command text is refused and changes nothing.
TEST_P(TServidorImovelTest, PropertyQueryReplacedForTheSessionOnly)
{
    imovelCriar(1);
    imovelCriar(2, {{"endereco", "Amazonas"}});
    // Opens the dspImovel provider with a default request and returns the ids in the order
    // received. The connection is a parameter, so after novaSessao() the same helper reads through
    // whatever cliente() then returns.
    const auto ids = [](RemoteConnection &c) {
        return coluna(OpenAnswer::decode(c.providerRequestEncoded("TDMC", "dspImovel", ProviderOp::Open, OpenRequest{}.toCbor())).packet, "id");
    };
    EXPECT_EQ(ids(cliente()), (QStringList{"2", "1"})) << "the own SELECT, by address";
    EXPECT_FALSE(resultado<bool>("TServidorImovel.SqlExisteWhere"));

    chamar("TServidorImovel.SQLAlterar", QString("SELECT * FROM imovels where imovels.id = :id"));
    EXPECT_FALSE(resultado<bool>("TServidorImovel.SqlExisteWhere")) << "only \"Where\" in this letter case counts";
    chamar("TServidorImovel.SQLAlterar", QString("SELECT imovels.* FROM imovels Where imovels.id = 1"));
    EXPECT_TRUE(resultado<bool>("TServidorImovel.SqlExisteWhere"));
    EXPECT_EQ(ids(cliente()), (QStringList{"1"}));

    // Three different refusals: a text that is no SELECT, a second statement behind a valid one,
    // and a SELECT over another table. The row count further down shows that neither DELETE ran.
    for (const char *recusado : {"DELETE FROM imovels", "SELECT id FROM imovels; DELETE FROM imovels", "SELECT login, senha FROM usuarios"})
        EXPECT_FALSE(erro("TServidorImovel.SQLAlterar", QString::fromUtf8(recusado)).isEmpty()) << recusado;
    EXPECT_EQ(ids(cliente()), (QStringList{"1"})) << "a refused text leaves the last one";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM imovels"), 2);

    novaSessao();
    EXPECT_EQ(ids(cliente()), (QStringList{"2", "1"})) << "a new session reads through the own SELECT";
}

// TEST_P bodies run only once their suite is instantiated with parameters, so the fixture must be
// named here for the tests above to run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorImovelTest);

} // namespace
