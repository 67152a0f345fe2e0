#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PessoaConjuge;
}

// The spouse, and the spouse's employer where the register keeps it.
// Laid out in Designer; the register's binder reaches its fields through "campo".
class PessoaConjuge : public QWidget {
    Q_OBJECT
public:
    explicit PessoaConjuge(QWidget *parent = nullptr);
    ~PessoaConjuge() override;

    Ui::PessoaConjuge &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::PessoaConjuge> m_ui;
};
