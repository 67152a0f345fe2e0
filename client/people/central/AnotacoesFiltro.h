#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TMelroSqlConstrutor;

// The relationship centre's inbox: the notes addressed to the user (or, by the selector "Ler
// anotações de", to another user), by status, occurrence, kind of record and warning date, as the
// conditions and parameters of the inbox statement.
namespace AnotacoesFiltro {

// "Ler anotações de": 0 own notes, 1 own unread, 2 own read, 3 the separator, 4 on another user.
enum Ler { Minhas = 0, NaoLidas = 1, Lidas = 2, Separador = 3, OutroUsuario = 4 };
// "Exibir".
enum Exibir { TodosPeriodos, Posteriores30, Posteriores7, Amanha, DefinirPeriodo, DoDia, Ontem, Anteriores7, Anteriores30 };

const QStringList &StatusItens();
const QStringList &OcorrenciaItens();
const QStringList &TelaItens();
const QStringList &ExibirItens();

struct Selecao {
    int ler = Minhas;
    QVariant outroUsuarioId; // the user behind an item from 4 on
    QString status = QStringLiteral("(Todos)");
    QString ocorrencia = QStringLiteral("(Todas)");
    QString tela = QStringLiteral("(Todos)");
    int exibir = DoDia;
    QDate inicial, final_; // the period panel's dates for "(Definir período)"
};

struct Usuario {
    qint64 id = 0;
    bool administrador = false;
    bool corretor = false; // the user has a broker
};

// A broker reading another user's notes is held to his "Atendimento" notes when he asked for all
// screens or the leads: the message to show (empty when nothing changes) and the screen then chosen.
QString Restringir(Selecao &selecao, const Usuario &usuario);

// Empties the builder's first query and adds the conditions of the choice in both dialects.
void CondicoesMontar(TMelroSqlConstrutor &construtor, const Selecao &selecao, const Usuario &usuario);

// STATUS, OCORRENCIA, LIDO, USUARIOPARA_ID, DATAINICIAL (at 00:00:00.000) and DATAFINAL (23:59:59.999).
QVariantMap Parametros(const Selecao &selecao, const Usuario &usuario, const QDate &hoje);

} // namespace AnotacoesFiltro
