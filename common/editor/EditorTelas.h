#pragma once

#include <QString>
#include <array>
#include <deque>
#include <functional>

class MergeRecords;
class TDado;

enum class TDataModoFlag { Nenhum, DiaMesAno, SomenteDia, SomenteMes, SomenteAno };
enum class TUnidadeMedidaFlag { Inicio, Fim };
enum class TOperadores { Somar, Subtrair, Multiplicar, Dividir };
enum class TExtensoFlag { Nenhum_, Normal, Monetario, Porcentagem };

// Screen name, record number and item label of one merge tag.
using TPalavraChave = std::array<QString, 3>;

// The owning form computes the value; IsRtf says it is rich text.
using TDadoValorEvent = std::function<void(TDado &Sender, QString &Valor, bool &IsRtf)>;

// The unit written with a number: before it (Inicio) or after it (Fim).
struct TUnidadeMedida {
    QString Valor;
    TUnidadeMedidaFlag Inserir = TUnidadeMedidaFlag::Inicio;
};

// A value computed from two fields of the screen's records.
struct TOperacaoMatematica {
    QString Field1;
    QString Field2;
    TOperadores Operador = TOperadores::Somar;
};

struct TNumerico {
    TExtensoFlag Extenso = TExtensoFlag::Nenhum_; // words, applied only with Formatar
    bool Formatar = false;
    TUnidadeMedida Unidade;
    TOperacaoMatematica OperacaoMatematica;
};

// The value is the text of an edit box of the owning form.
struct TOutros {
    std::function<QString()> Edit;
};

struct TData {
    bool DataAtual = false; // today rather than the field's date
    bool Extenso = false;
    TDataModoFlag Modo = TDataModoFlag::Nenhum;
};

// Street, number and complement joined into one address.
struct TEndereco {
    QString FieldEndereco;
    QString FieldNumero;
    QString FieldComplemento;
};

// Two fields with a text between them.
struct TValorEntre {
    QString Field1;
    QString Field2;
    QString ValorEntre;
};

// One item that a screen can merge: its label in the tags, the field that supplies it and how its
// value is formed.
class TDado {
public:
    bool SomenteEditor = false; // offered by the template editor only; the merge leaves its tags
    QString DisplayLabel;
    QString FieldName;
    TOutros Outros;
    TData Data;
    TNumerico Numerico;
    TEndereco Endereco;
    TValorEntre ValorEntre;
    TDadoValorEvent OnNovoValor;
};

// An ordered collection whose items keep their place in memory while others are added after them.
template <class Item>
class TColecao {
public:
    int Count() const { return int(m_items.size()); }
    Item &operator[](int index) { return m_items.at(index); }
    const Item &operator[](int index) const { return m_items.at(index); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    Item &Append()
    {
        m_items.emplace_back();
        return m_items.back();
    }

private:
    std::deque<Item> m_items;
};

class TDados : public TColecao<TDado> {
public:
    TDado &Add(const QString &DisplayLabel)
    {
        TDado &dado = Append();
        dado.DisplayLabel = DisplayLabel;
        return dado;
    }
};

// A screen of the vocabulary: its name in the tags, its items, and the records it merges from
// (set by the owning form).
class TTela {
public:
    QString Nome;
    TDados Dados;
    MergeRecords *DataSet = nullptr;
    bool UsarSpinNumero = false; // the template editor offers a record number for its tags
};

class TTelas : public TColecao<TTela> {
public:
    TTela &Add(const QString &Nome)
    {
        TTela &tela = Append();
        tela.Nome = Nome;
        return tela;
    }
};
