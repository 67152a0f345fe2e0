#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PessoaDadosGerais;
}

// A person's documents, the natural-person and legal-person details and the contacts.
// Laid out in Designer; the register's binder reaches its fields through "campo".
class PessoaDadosGerais : public QWidget {
    Q_OBJECT
public:
    explicit PessoaDadosGerais(QWidget *parent = nullptr);
    ~PessoaDadosGerais() override;

    Ui::PessoaDadosGerais &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::PessoaDadosGerais> m_ui;
};
