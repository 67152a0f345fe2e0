#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSenhaAlterar;
}
class TSM;

// The change of the default password the server obliges before anything else: current, new and
// confirmation; the new one must follow the password rule (the server checks it again). OK stores it;
// Cancel leaves it, and the program ends.
class TfrmSenhaAlterar : public QDialog {
    Q_OBJECT
public:
    TfrmSenhaAlterar(TSM &sm, const QString &senhaAtual, QWidget *parent = nullptr);
    ~TfrmSenhaAlterar() override;

    Ui::TfrmSenhaAlterar &controles() { return *ui; }
    void btnOkClick();

private:
    std::unique_ptr<Ui::TfrmSenhaAlterar> ui;
    TSM &m_sm;
};
