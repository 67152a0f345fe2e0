#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBalaoContato;
}

// "Contato": a speech balloon beside a control with a person's name, telephones and e-mail. The
// caller sets the fields, places it (PosicaoDefinir) and shows it (Exibir); it hides when it loses
// the focus or its close button is pressed, and frees itself when closed. Open by class name: the
// fields are properties and the two steps invokable.
class TfrmBalaoContato : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString FNome MEMBER FNome)
    Q_PROPERTY(QString FEmail MEMBER FEmail)
    Q_PROPERTY(QString FTelefone1 MEMBER FTelefone1)
    Q_PROPERTY(QString FTelefone2 MEMBER FTelefone2)
    Q_PROPERTY(QString FTelefone3 MEMBER FTelefone3)
public:
    explicit TfrmBalaoContato(QWidget *parent = nullptr);
    ~TfrmBalaoContato() override;

    QString FNome;
    QString FEmail;
    QString FTelefone1;
    QString FTelefone2;
    QString FTelefone3;

    Ui::TfrmBalaoContato &ui() const { return *m_ui; }

    // Above the control: its client origin on screen, the balloon's height and 8 more pixels up.
    Q_INVOKABLE void PosicaoDefinir(QWidget *ExibirPertoDe);
    Q_INVOKABLE void Exibir();

    // The telephones that are filled, joined by " / ".
    static QString TelefonesMontar(const QString &telefone1, const QString &telefone2, const QString &telefone3);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmBalaoContato> m_ui;
};
