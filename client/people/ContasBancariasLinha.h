#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class ContasBancariasLinha;
}

// The two bank accounts kept in the person's row (checking and savings).
// Laid out in Designer; the register's binder reaches its fields through "campo".
class ContasBancariasLinha : public QWidget {
    Q_OBJECT
public:
    explicit ContasBancariasLinha(QWidget *parent = nullptr);
    ~ContasBancariasLinha() override;

    Ui::ContasBancariasLinha &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::ContasBancariasLinha> m_ui;
};
