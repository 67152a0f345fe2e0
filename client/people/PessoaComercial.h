#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PessoaComercial;
}

// The employer of a tenant or a guarantor (the DC... columns).
// Laid out in Designer; the register's binder reaches its fields through "campo".
class PessoaComercial : public QWidget {
    Q_OBJECT
public:
    explicit PessoaComercial(QWidget *parent = nullptr);
    ~PessoaComercial() override;

    Ui::PessoaComercial &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::PessoaComercial> m_ui;
};
