#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

class TMelroSqlConstrutor;
enum class TProprietarioAcesso;

// What the person search's controls ask for.
struct PesquisaPadraoCriterios {
    QString tela;           // the caller's mode
    int procurar = 0;       // "Procurar por": 0 Nome ... 11 Data Aniversário, 12 Recados
    int pesquisar = 2;      // 0 the exact text, 1 starting with, 2 anywhere
    int cadastro = 0;       // the table by the builder's query index; 6 all six
    bool mostrarInativos = false;
    QString texto;
    QDate inicio, termino;  // the birthday window (criterion 11)
};

// Who searches: the owners he may see and the leads of his own.
struct PesquisaPadraoUsuario {
    TProprietarioAcesso proprietarios;
    qint64 usuarioId = 0;
    qint64 corretorId = 0;  // 0: not a broker
    bool administrador = false;
};

struct PesquisaPadraoInstrucao {
    QString sql;
    QVariantMap parametros;
};

// The statement of the person search over the six person queries of TDMO.mscPesquisaPadrao (items
// 0 to 5: proprietarios, fiadoravalistas, corretors, outros, inquilinocompradors, precadastros).
// Every typed value is a bound parameter: the search text (whose "%" and "_" stay wildcards), the
// birthday window and the user's ids.
namespace PesquisaPadraoConsulta {

// The conditions of the six queries rebuilt in both dialects (inactive persons, birthday window or
// text criterion, the user's access), and the statement of the dialect with its parameters.
PesquisaPadraoInstrucao Montar(TMelroSqlConstrutor &construtor, const PesquisaPadraoCriterios &criterios,
                              const PesquisaPadraoUsuario &usuario, bool mysql);

// The owners query's conditions as one filter (without "WHERE"), for the owner register's reopening.
QString FiltroProprietarios(TMelroSqlConstrutor &construtor, bool mysql);

// The ORDER BY of one table for a criterion ("ORDER BY nomerazao" ...).
QString Ordem(int procurar);

// The pattern a text gives for the match kind: "T", "T%" or "%T%". MySQL reads a backslash in a
// pattern as an escape: there it is doubled, so the text means the same on both databases.
QString Padrao(const QString &texto, int pesquisar, bool mysql);

} // namespace PesquisaPadraoConsulta
