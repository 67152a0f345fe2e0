#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The rules of the property search's screen that need no widgets: what each "Procurar por" item
// shows, the value lists, the typing of dates, the option list's rules, the grid's colours and how
// many availability calendars fit beside the grid.
namespace PesquisaImovelTela {

// How the screen takes an item.
struct ItemLayout {
    bool periodo = false; // the date pickers and "à" instead of the search box
    bool numero = false;  // the street-number edit
    QString aviso;        // the prompt above the search box
    bool bairros = false; // "Clique para selecionar o(s) bairro(s):" instead of the prompt
    bool periodoMesAtual = false;
    bool temporada = false; // "Somente imóveis p/ temporada" checked, the form expanded
    std::optional<int> modo; // the match mode set (0 exact, 1 starting); nothing: unchanged
    enum class Lista { Limpar, Carregar, CarregarSeVazia } lista = Lista::Limpar;
    QString listaCampo;
    QString listaTabela;
    QString texto; // the search text the item starts with
};
ItemLayout Layout(int procurarPor, bool mysql);

// The search box's list from the server's answer (one value per line): for the country column
// "(Todos os imóveis no exterior)" comes first.
QStringList ListaValores(const QString &campo, const QString &linhas);

// A key typed in the search box while a date item is chosen.
struct Digitacao {
    enum Acao { Descartar, Normal, Substituir } acao = Normal;
    QString texto; // Substituir: the box's new text (the caret at its end)
};
// Digits and backspace only; "/" comes by itself after the day and the month; ten characters at most.
Digitacao DataDigitar(const QString &texto, QChar tecla, bool apagar);

// The option list after a click on line `clicada` (options holds the states after the click).
struct OpcoesRegra {
    QList<bool> opcoes;
    QString mensagem; // shown when the click went against a rule
};
OpcoesRegra OpcoesAplicar(QList<bool> opcoes, int clicada, bool performance, bool temPendente, const QString &imovelAcesso);
// What the broker's property access fixes when the screen is shown.
QList<bool> OpcoesAcesso(QList<bool> opcoes, const QString &imovelAcesso);

// The grid's colours; invalid when the cell keeps its own.
QColor CorVenda(const QString &financiamentoSinalizacao);
QColor CorLocacao(const QString &fiador, const QString &opcaoSf, const QString &deposito);
QColor CorFundo(const QString &status);

// The calendars that fit one under the other beside a grid of that height (the first always).
int CalendariosQuantidade(int alturaGrade, int alturaCalendario);

} // namespace PesquisaImovelTela
