#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class TMelroSqlConstrutor;

// What the finance search's controls ask for.
struct PesquisaFinanceiroCriterios {
    bool pagar = false;    // payables ("contapagars") instead of receivables
    QString texto;
    int pesquisar = 2;     // 0 the exact text, 1 starting with, 2 anywhere
    int procurar = 0;      // 0 the document, 1 the instalment's control number (its id)
    QString pessoaChave;   // "INQUILINOCOMPRADOR_ID" ...; empty: every person
    qint32 pessoaId = 0;
};

struct PesquisaFinanceiroInstrucao {
    QString sql;
    QVariantMap parametros;
};

// The statement of the finance search over TDMO.mscPesquisaFinanceiro (item 0 receivables, item 1
// payables). The typed text is a bound parameter matched literally: "%", "_" and the escape
// character itself are escaped, so a document "10%" is found as typed. Instalments of rental events
// are never searched; a control number is compared as text, so "34" finds 345 when searching anywhere.
namespace PesquisaFinanceiroConsulta {

PesquisaFinanceiroInstrucao Montar(TMelroSqlConstrutor &construtor, const PesquisaFinanceiroCriterios &criterios, bool mysql);

// The LIKE pattern of a text for the match kind: "T", "T%" or "%T%", with the text's own wildcard
// and escape characters escaped by "!".
QString Padrao(const QString &texto, int pesquisar);

} // namespace PesquisaFinanceiroConsulta
