#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmSplash;
}

// The start's progress between the login and the main window: a borderless picture centred on the
// screen with the version, the installation's owner and company ([Instalacao] Nome and Companhia of
// the INI file) and a progress bar; laid out for the mode.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    TfrmSplash(bool nuvem, const QString &arquivoIni, QWidget *parent = nullptr);
    ~TfrmSplash() override;

    Ui::TfrmSplash &controles() { return *ui; }
    // Sets the bar and paints at once (the start works on the main thread meanwhile).
    void ProgressoDefinir(int valor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmSplash> ui;
    bool m_nuvem;
};
