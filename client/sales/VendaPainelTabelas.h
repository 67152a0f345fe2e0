#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class CalculoPagamento;
class DataBinder;
class QLineEdit;
class TabelasPersonalizadas;
struct VendaContexto;

namespace Ui {
class VendaPainelTabelas;
}

// The custom tables of a sale with their edit panel and the payment clause: on the financing page
// ("Tabela personalizada") and on the instalment-plan page of a sale that only earns a commission,
// which computes a table more simply and leaves its total alone. The rules are TabelasPersonalizadas';
// the clause is written into the rich-text box and kept in the sale as RTF.
class VendaPainelTabelas : public QWidget {
    Q_OBJECT
public:
    enum class Uso { Financiamento, Parcelamento };

    VendaPainelTabelas(VendaContexto &contexto, TabelasPersonalizadas &tabelas, QWidget *parent = nullptr);
    ~VendaPainelTabelas() override;

    Ui::VendaPainelTabelas &ui() const { return *m_ui; }
    // After the form's binder exists: the fields' exits run the rules through it.
    void Ligar(DataBinder &binder, std::function<void()> atualizar);
    void UsoDefinir(Uso uso);
    Uso UsoAtual() const { return m_uso; }

    void Incluir();
    void Alterar();
    void Remover();
    // OK on the edit panel; the clause question when the balance is then financed in full.
    void Confirmar();
    void Cancelar();
    void DescricaoExibir();
    // The clause written again from the tables (the text replaced).
    void DescricaoGerar();
    // The clause into the sale (RTF), when the box changed.
    void DescricaoGuardar();
    // The clause of the sale into the box; the panels hidden.
    void Recarregar();
    void Bloquear(bool bloquear);
    void BaseRegrasAplicar();

private:
    void aoSair(QLineEdit *campo, std::function<void()> regra);
    void editorMostrar(bool mostrar);
    void estiloAplicar();
    void estiloMostrar();
    void saldoMostrar();

    VendaContexto &m_c;
    TabelasPersonalizadas &m_tabelas;
    std::unique_ptr<Ui::VendaPainelTabelas> m_ui;
    DataBinder *m_binder = nullptr;
    std::function<void()> m_atualizar;
    Uso m_uso = Uso::Financiamento;
};
