#pragma once

#include "common/MelroSqlConstrutor.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The property search's "Procurar por" items, by their position in the list.
namespace ProcurarPor {
enum : int {
    Codigo,
    CodigoAnuncio,
    Endereco,
    Bairro,
    Empreendimento,
    Cidade,
    Estado,
    Pais,
    Cep,
    Descricao,
    Captador,
    Indicador,
    ColocadorPlaca,
    Exclusividade,
    TerminoContrato,
    UltimaAlteracao,
    DataCaptacao,
    Disponibilidade,
    VeiculoComunicacao,
};
const QStringList &Itens();
// The items a partner network does not search (they read the agency's own brokers or calendars).
bool ForaDasRedes(int item);
} // namespace ProcurarPor

// The options of the search's option list, by position.
namespace OpcaoPesquisa {
enum : int {
    Disponivel,
    Venda,
    Locacao,
    SomenteVenda,
    SomenteLocacao,
    Reservado,
    Inativo,
    FixarResultado,
    SomenteInativos,
    Placa,
    Lancamentos,
    Temporada,
    AltoPadrao,
    Publicados,
    ComFoto,
    PendenteAprovacao,
    Quantidade,
};
const QStringList &Itens();
} // namespace OpcaoPesquisa

// The property types in the order of the screen's list, and the subtype list's parameter of each.
namespace TipoImovel {
const QStringList &Itens();
const QStringList &Parametros();
} // namespace TipoImovel

// What the search screen holds when the search button is pressed.
struct PesquisaImovelCriterios {
    int procurarPor = ProcurarPor::Endereco;
    QString texto;
    QString numero;        // with "Endereço" only
    int modo = 1;          // 0 the exact text, 1 starting with it, 2 anywhere
    QDate periodoDe, periodoAte;
    QStringList tipos;     // the checked types, in the list's order
    QVariant subtipoId;    // null: any
    QList<bool> opcoes = QList<bool>(OpcaoPesquisa::Quantidade, false);
    bool temPendente = false; // the list offers "Pendente aprovação (site)"
    Currency vendaMin, vendaMax, locacaoMin, locacaoMax;
    qint64 construidaMin = 0, construidaMax = 0, utilMin = 0, utilMax = 0, totalMin = 0, totalMax = 0;
    qint64 dormitorios = 0, banheiros = 0, suites = 0, vagas = 0;
    QString origem; // PesquisaImovelOrigem

    bool opcao(int indice) const { return opcoes.value(indice); }
};

// Who searches: a freelance broker (the agency's "captured only" setting) whose access to owners is
// a broker's sees other brokers' addresses hidden.
struct PesquisaImovelUsuario {
    bool corretorFreeLancer = false;
    bool acessoCorretor = false;
    qint32 corretorId = 0;
};

struct PesquisaImovelInstrucao {
    QString sql;
    QString linhaWhere; // the WHERE of the query used
    int consulta = 1;   // 0 brokers, 1 general, 2 availability
};

// The statements of the property search in the dialect of the server's database, built with the
// SQL builder's three queries (0: through the property's brokers, 1: general, 2: availability in a
// period, as a derived table), and the texts the partner networks accept. Every typed text becomes a
// literal through SqlTexto; numbers and dates are written from their values: nothing typed changes
// a statement. A date criterion whose text is not a date raises "Data inválida.".
class PesquisaImovelSql {
public:
    static inline const QString Exterior = QStringLiteral("(Todos os imóveis no exterior)");

    // The column the text criterion of an item compares; empty for "Disponibilidade".
    static QString Coluna(int procurarPor, bool mysql);
    static int ConsultaNumero(int procurarPor);
    // The first range whose minimum passes its maximum, as the screen says it; nothing when all fit.
    static std::optional<QString> FaixaRecusa(const PesquisaImovelCriterios &criterios);

    PesquisaImovelInstrucao Montar(const PesquisaImovelCriterios &criterios, const PesquisaImovelUsuario &usuario, bool mysql);
    // The general query as a partner network runs it (its MySQL SELECT and FROM, the criteria, no
    // order); refused for the items a network does not search.
    QString RedeSql(const PesquisaImovelCriterios &criterios);
    // The count of the same, as the server counts the own database and each network.
    QString ContagemSql(const PesquisaImovelCriterios &criterios);

    TMelroSqlConstrutor &construtor() { return m_construtor; }

private:
    void consultasPreparar(const PesquisaImovelUsuario &usuario, bool mysql);
    void condicoes(const PesquisaImovelCriterios &criterios, bool mysql);

    TMelroSqlConstrutor m_construtor;
};
