#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PessoaEndereco;
}

// A person's address, with the postal-code lookup ("Cep.:") and the city list.
// Laid out in Designer; the register's binder reaches its fields through "campo".
class PessoaEndereco : public QWidget {
    Q_OBJECT
public:
    explicit PessoaEndereco(QWidget *parent = nullptr);
    ~PessoaEndereco() override;

    Ui::PessoaEndereco &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::PessoaEndereco> m_ui;
};
