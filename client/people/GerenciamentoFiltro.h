#pragma once

#include "client/people/PreCadastroRegras.h"
#include "platform/packet/DatabaseKind.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The follow-up list's filter: the conditions on leads and profiles and the period parameters the
// page's choices give. A plain broker sees his leads and those without broker; anyone else any
// broker's, or all.
struct GerenciamentoFiltro {
    QString Interesse = QStringLiteral("(Todos)"); // "(Todos)", "Alugar", "Comprar"
    int CorretorItem = 0;                          // the broker list's index
    QList<int> ArrayCorretor;                      // broker of item i + 2
    bool ExibirInativos = false;
    QString Cadastrados = QStringLiteral("(Todos)"); // "A 7 dias" .. "A 60 dias", "Definir período"
    QString SemRetorno = QStringLiteral("(Todos)");  // "Entre 7 e 60 dias" .. , "Definir período"
    // The period panels' dates, for "Definir período".
    QDate CadastradoInicial, CadastradoFinal, RetornoInicial, RetornoFinal;

    static const QStringList &CadastradosItens();
    static const QStringList &SemRetornoItens();
    // The broker list's items: a plain user his own name and "(Sem corretor)"; an administrator or a
    // user with released functions "(Todos)", "(Sem corretor)" and the active brokers.
    static QStringList CorretorItens(const PreCadastroRegras::Usuario &usuario, const QString &usuarioNome,
                                     const QStringList &corretoresAtivos);

    // The broker list's condition: a plain broker's item 0 his leads; item 1 those without broker; an
    // administrator's item i from 2 on the leads of broker ArrayCorretor[i - 2]; empty for all.
    static QString CorretorCondicao(const PreCadastroRegras::Usuario &usuario, int item, const QList<int> &ArrayCorretor);
    QStringList Condicoes(const PreCadastroRegras::Usuario &usuario, DatabaseKind kind) const;
    // The list's statement: one row per lead and profile (a lead without profile is not listed),
    // the conditions joined with AND, by interest and registration time.
    QString Sql(const PreCadastroRegras::Usuario &usuario, DatabaseKind kind) const;
    // datainicial/datafinal and dataatualizacaoinicial/dataatualizacaofinal for the chosen periods:
    // a start at 00:00:00.000 of its day, an end at 23:59:59.999.
    QVariantMap Parametros(const QDate &hoje) const;
};
