#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PessoaCabecalho;
}

// The common head of the person registers: the button bar ("Imprimir", "Anotações",
// "Pesquisar", "Novo", "Gravar", "Excluir", "Imprimir Contratos & Cartas", "Sair"), the code, the
// name box between the arrows, the person kind and "Inativo".
// Laid out in Designer; the register's binder reaches its fields through "campo".
class PessoaCabecalho : public QWidget {
    Q_OBJECT
public:
    explicit PessoaCabecalho(QWidget *parent = nullptr);
    ~PessoaCabecalho() override;

    Ui::PessoaCabecalho &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::PessoaCabecalho> m_ui;
};
